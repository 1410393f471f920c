#include "procedures/WPSPasses.h"

#include <QStringList>
#include <array>
#include <pugixml.hpp>

#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/Lingua.h"
#include "lang/WeldMethods.h"
#include "procedures/EnergyCalcer.h"
#include "procedures/ProcedureNodes_p.h"

namespace morv {

using procnode::NewValue;
using procnode::Read;
using procnode::THeldUpdates;

namespace {

// The value AName of AData itself (no search of the neighbourhood).
TValueData* Own(const TBaseData* AData, const QString& AName) {
  TBaseData* node = AData ? AData->DatabyName(AName) : nullptr;
  return node ? node->AsValue() : nullptr;
}

// The names a pass's wiring asks on every pass made or read, as the name
// table holds them: found by pointer, not by comparing texts.
struct TPassNames {
  const QString* szw = TNameTable::Intern(QStringLiteral("SZW"));
  const QString* gasKind = TNameTable::Intern(QStringLiteral("GasKind"));
  const QString* descr = TNameTable::Intern(QStringLiteral("Descr"));
  const QString* useSZW = TNameTable::Intern(QStringLiteral("UseSZW"));
  const QString* pulsing = TNameTable::Intern(QStringLiteral("Pulsing"));
  const QString* sign = TNameTable::Intern(QStringLiteral("Sign"));
  const QString* procedure = TNameTable::Intern(QStringLiteral("Procedure"));
  const QString* current = TNameTable::Intern(QStringLiteral("StromVer"));
  const QString* ver = TNameTable::Intern(QStringLiteral("Ver"));
  const QString* wireSpeed = TNameTable::Intern(QStringLiteral("DrahtSpeed"));
};

const TPassNames& PassNames() {
  static const TPassNames names;
  return names;
}

void Empty(TValueData* AValue) {
  if (AValue) AValue->SetValue(QString());
}

// The kind letter of each gas of procnode::GasNames(), in its order.
constexpr std::array<char16_t, 4> kGasKinds = {u'S', u'F', u'P', u'T'};

// The values whose change computes the heat input again.
bool isEnergyValue(const QString& AName) {
  static const QStringList names = {QStringLiteral("Procedure"), QStringLiteral("Ver"),
                                    QStringLiteral("Pulsing"),   QStringLiteral("WeldSpeed"),
                                    QStringLiteral("Spannung"),  QStringLiteral("Grund"),
                                    QStringLiteral("Impuls"),    QStringLiteral("Dauer1"),
                                    QStringLiteral("Dauer2")};
  return names.contains(AName);
}

}  // namespace

// ------------------------------------------------------------ gases

void TGas::AfterCreate() {
  TBaseItem::AfterCreate();
  BindDescr();
}

void TGas::BindDescr() {
  if (TValueData* descr = procnode::OwnValue(this, PassNames().descr))
    descr->SetOnGetValue([this](TValueData* AValue) {
      const QString stored = AValue->GetValue();
      return stored.isEmpty() ? Read(this, QStringLiteral("Group")) : stored;
    });
}

QString TGas::GetGasText() const {
  QString text = Read(this, QStringLiteral("Descr"));
  if (text.isEmpty()) return text;
  QStringList extra;
  for (const char* name : {"Marke", "Manuf"})
    if (const QString part = Read(this, QString::fromLatin1(name)); !part.isEmpty()) extra << part;
  if (!extra.isEmpty()) text += QStringLiteral(" (") + extra.join(QStringLiteral(", ")) + u')';
  return text;
}

QString TGas::GetLongText() const {
  const TValueData* yn = Own(this, QStringLiteral("YN"));
  if (!yn || yn->GetAsInteger() == 0) return Lingua().TextN(QStringLiteral("xlT_GasNone"), QStringLiteral("xx"));
  QString text = GetGasText();
  for (const char* name : {"Menge", "VorStrom", "NachStrom"}) {
    const TValueData* v = Own(this, QString::fromLatin1(name));
    if (!v || !v->hasData()) continue;
    if (!text.isEmpty()) text += QStringLiteral(", ");
    text += v->Text(false, false);
  }
  return text;
}

bool TGas::hasPrintData() const {
  for (const char* name : {"Descr", "Marke", "Manuf"})
    if (!Read(this, QString::fromLatin1(name)).isEmpty()) return true;
  return false;
}

void TGas::Clear() {
  for (const char* name : {"Group", "Descr", "PlasmaInj"}) Empty(Own(this, QString::fromLatin1(name)));
  for (TBaseData* node : ChildDatas()) {
    TValueData* v = node->AsValue();
    if (v && v->GetDataName() != u"YN" && v->GetDataName() != u"GasKind") Empty(v);
  }
}

TGas* TGasList::Gas(int AIndex) const {
  return AIndex >= 0 && AIndex < GasCount() ? FGases[static_cast<size_t>(AIndex)].get() : nullptr;
}

// ------------------------------------------------------------ fillers

TSZW::TSZW(TBaseData* AParentData, const QString& ANodeName) : TBaseData(AParentData, ANodeName) {
  NewValue(this, QStringLiteral("Group"), QStringLiteral("0"))->SetIsAttribute(true);
  for (const char* name : {"WNR", "DIN", "EN", "AM", "AA"}) NewValue(this, QString::fromLatin1(name));
  NewValue(this, QStringLiteral("SHOW"), QStringLiteral("0"));
}

void TSZW::BindDescr() {
  if (TValueData* descr = procnode::OwnValue(this, PassNames().descr))
    descr->SetOnGetValue([this](TValueData* AValue) {
      const QString stored = AValue->GetValue();
      if (!stored.isEmpty()) return stored;
      const TValueData* show = Own(this, QStringLiteral("SHOW"));
      static const char* designations[] = {"EN", "DIN", "AM", "AA"};
      const int pick = show ? show->GetAsInteger() : 0;
      return pick >= 0 && pick < 4 ? Read(this, QString::fromLatin1(designations[pick])) : QString();
    });
}

QString TSZW::GetGWLongText() const {
  const QString descr = Read(this, QStringLiteral("Descr"));
  const QString wnr = Read(this, QStringLiteral("WNR"));
  return wnr.isEmpty() ? descr : u'[' + wnr + QStringLiteral("] ") + descr;
}

QString TSZW::GetLongText() const {
  QString diameter;
  if (const TValueData* d = Own(this, QStringLiteral("DMesser")); d && !d->GetValue().isEmpty())
    diameter = d->GetValue() + u' ' + d->ValUnit();
  const QStringList parts = {GetGWLongText(), diameter, Read(this, QStringLiteral("Manuf")),
                             Read(this, QStringLiteral("Marke"))};
  for (const QString& part : parts)
    if (!part.isEmpty()) return parts.join(QStringLiteral(",  "));
  return QString();
}

void TSZW::Clear() {
  for (TBaseData* node : ChildDatas())
    if (TValueData* v = node->AsValue(); v && v->XMLSave()) Empty(v);
}

// ------------------------------------------------------------ passes

void TLageElement::AfterCreate() {
  THeldUpdates hold(this);
  const TPassNames& names = PassNames();
  if (!ChildByName(names.szw)) AddToValueList(new TSZW(this, *names.szw));
  TBaseItem::AfterCreate();
  for (size_t i = 0; i < kGasKinds.size(); ++i) {
    TGas* gas = dynamic_cast<TGas*>(ChildByName(procnode::GasNames()[i]));
    if (!gas) {
      // a pass made outside the catalogue makes its gases itself
      gas = new TGas(this, *procnode::GasNames()[i]);
      AddToValueList(gas);
      gas->BindDescr();
    }
    TValueData* gasKind = procnode::OwnValue(gas, names.gasKind);
    if (!gasKind) gasKind = NewValue(gas, *names.gasKind);
    if (gasKind->GetValue().isEmpty()) gasKind->SetSilent(QString(QChar(kGasKinds[i])));
  }
  if (auto* filler = dynamic_cast<TSZW*>(ChildByName(names.szw))) filler->BindDescr();
  BindProcedure(true);
  if (TValueData* useSZW = procnode::OwnValue(this, names.useSZW)) {
    useSZW->SetDefault(QStringLiteral("1"));
    useSZW->SetSilent(QStringLiteral("1"));
  }
  if (TValueData* pulsing = procnode::OwnValue(this, names.pulsing))
    pulsing->SetOnGetValue([this](TValueData* AValue) {
      // the current type of older files and of the constant-current rule
      // sits in "StromVer"/"Ver" until the next read takes it over
      const TPassNames& n = PassNames();
      if (TValueData* ver = procnode::ValueAt(this, n.current, n.ver); ver && !ver->GetValue().isEmpty()) {
        AValue->SetSilent(ver->GetValue());
        ver->SetSilent(QString());
      }
      return AValue->GetValue();
    });
  if (TValueData* sign = procnode::OwnValue(this, names.sign))
    sign->SetOnGetValue([this](TValueData* AValue) {
      const QString stored = AValue->GetValue();
      if (!stored.isEmpty() || !ParentList()) return stored;
      // A to Z, then AA, AB, ... as columns of a sheet are named
      QString sign;
      for (int n = Index(); n >= 0; n = n / 26 - 1) sign.prepend(QChar(char16_t(u'A' + n % 26)));
      return sign.isEmpty() ? stored : sign;
    });
  // a pass made for a load computes its heat input once it has read its
  // values (ReadFromXMLNode)
  if (!TListServices::MakingForRead()) CalcHeatInput();
}

void TLageElement::BindProcedure(bool AAttach) {
  TValueData* procedure = procnode::OwnValue(this, PassNames().procedure);
  if (!procedure) return;
  if (AAttach) {
    procedure->SetOnBeforeChange([this](TObject*) { DoVerBeforeChange(); });
    procedure->SetOnChange([this](TObject*) { DoWeldMethodChanged(); });
  } else {
    procedure->SetOnBeforeChange(nullptr);
    procedure->SetOnChange(nullptr);
  }
}

void TLageElement::ValueChanged(TValueData* Value) {
  if (Value && isEnergyValue(Value->GetDataName())) {
    const TBaseData* owner = Value->ParentData();
    if (owner == this || (owner && owner->ParentData() == this && owner->GetDataName() == u"StromVer"))
      CalcHeatInput();
  }
  TBaseItem::ValueChanged(Value);
}

void TLageElement::ReadFromXMLNode(pugi::xml_node ParentNode, int idx) {
  BindProcedure(false);
  try {
    TBaseItem::ReadFromXMLNode(ParentNode, idx);
  } catch (...) {
    BindProcedure(true);
    throw;
  }
  CalcHeatInput();
  BindProcedure(true);
  SetDrahtSpeedUnit();
}

void TLageElement::CalcHeatInput() { TMorvEnergyCalcer::Calc(this); }

TWeldMethod* TLageElement::GetWeldMethod() const {
  const TValueData* procedure = SharedValueD(PassNames().procedure);
  return Methods().byID(procedure ? procedure->GetS() : QString());
}

TGas* TLageElement::SGas() const { return ChildAs<TGas>(this, QStringLiteral("SGas")); }
TGas* TLageElement::FGas() const { return ChildAs<TGas>(this, QStringLiteral("FGas")); }
TGas* TLageElement::PGas() const { return ChildAs<TGas>(this, QStringLiteral("PGas")); }
TGas* TLageElement::TrGas() const { return ChildAs<TGas>(this, QStringLiteral("TGas")); }
TSZW* TLageElement::SZW() const { return ChildAs<TSZW>(this, QStringLiteral("SZW")); }

void TLageElement::DoVerBeforeChange() {
  if (isCopying) return;
  const TWeldMethod* method = GetWeldMethod();
  FOldMethodGroup = method ? method->Group() : QString();
}

void TLageElement::DoWeldMethodChanged() {
  if (isCopying) return;
  SetDrahtSpeedUnit();
  SetStromVerfahren();
  if (FOnRequireStrongData && FOnRequireStrongData()) ClearSomeValues();
}

void TLageElement::SetDrahtSpeedUnit() {
  const TWeldMethod* method = GetWeldMethod();
  TValueData* speed = procnode::OwnValue(this, PassNames().wireSpeed);
  if (!method || !speed) return;
  speed->AUnit().SI_Unit.U = method->WireSpeedEUnit();
  speed->AUnit().US_Unit.U = method->WireSpeedIUnit();
}

void TLageElement::SetStromVerfahren() {
  const TWeldMethod* method = GetWeldMethod();
  if (!method || !method->mustHaveConstCurrent()) return;
  if (TValueData* ver = ValueD(QStringLiteral("StromVer/Ver"))) ver->SetValue(QStringLiteral("2"));
}

bool TLageElement::WeldProcChanged() const {
  const TWeldMethod* method = GetWeldMethod();
  return (method ? method->Group() : QString()) != FOldMethodGroup;
}

void TLageElement::ClearSomeValues() {
  if (!WeldProcChanged()) return;
  if (TSZW* filler = SZW()) filler->Clear();
  for (TGas* gas : {SGas(), FGas()})
    if (gas) gas->Clear();
}

void TLageElement::CopyPassFrom(TLageElement* ASource) {
  if (!ASource || ASource == this) return;
  isCopying = true;
  try {
    Assign(ASource, TDataNoise::dnLoud);
  } catch (...) {
    isCopying = false;
    throw;
  }
  CalcHeatInput();
  isCopying = false;
}

}  // namespace morv
