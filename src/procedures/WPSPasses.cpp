#include "procedures/WPSPasses.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <pugixml.hpp>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/EntryCache.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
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

// Gives the catalogue value AName of AData, still to be made and holding
// no text, the kind letter AKind as a load keeps a file's text: the value
// made later holds it unmodified, the writers write it, and a read of the
// node replaces it as it replaces a value's text. True when the value so
// holds a text; false when it is made or can't hold one that way (then
// make it).
bool KeepUnlessSet(TBaseData* AData, const QString* AName, char16_t AKind) {
  if (const std::optional<QString> kept = AData->StoredTextOf(AName); kept && !kept->isEmpty()) return true;
  return AData->KeepStoredText(AName, QString(QChar(AKind)));
}

// The child AName of AData when it is made (procnode::MadeChild).
TBaseData* MadeChildOf(const TBaseData* AData, const QString* AName) { return procnode::MadeChild(AData, AName); }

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
  std::vector<TBaseData*> made;
  MakeOwnValues(made);
}

TSZW::TSZW() { MarkAsItem(); }

void TSZW::AfterCreate() {
  TBaseData::AfterCreate();
  if (!isItemNode()) return;  // made by the class: its pass fills it
  // the factory gives the node the matrix its entry names; the filler
  // keeps the pass's entry, as the slot gives a node it completes
  if (TMatrixItem* declaring = DeclaringMaItem(); declaring && declaring != MaItem()) {
    SetMaItem(declaring);
    SetDeclaringMaItem(declaring);
  }
  // the class's own values come on top of what the catalogue fills
  TListServices::CreateValues(this);
  PutOwnValuesFirst();
}

void TSZW::MakeOwnValues(std::vector<TBaseData*>& AMade) {
  // made by their names in the name table, every filler of a load makes them
  static const QString* const zero = TNameTable::Intern(QStringLiteral("0"));
  const auto make = [this](const QString* AName, const QString* ADefault) {
    auto* v = new TValueData(this, AName, TValueTypeEnum::vtString);
    AddToValueList(v);
    if (ADefault) {
      v->SetSilent(*ADefault);
      v->SetInternedDefault(ADefault);
    }
    return v;
  };
  const std::vector<const QString*>& names = OwnValueNames();
  AMade.clear();
  AMade.push_back(make(names[0], zero));
  AMade.back()->AsValue()->SetIsAttribute(true);
  for (size_t i = 1; i + 1 < names.size(); ++i) AMade.push_back(make(names[i], nullptr));
  AMade.push_back(make(names.back(), zero));
}

const std::vector<const QString*>& TSZW::OwnValueNames() {
  static const std::vector<const QString*> names = {
      TNameTable::Intern(QStringLiteral("Group")), TNameTable::Intern(QStringLiteral("WNR")),
      TNameTable::Intern(QStringLiteral("DIN")),   TNameTable::Intern(QStringLiteral("EN")),
      TNameTable::Intern(QStringLiteral("AM")),    TNameTable::Intern(QStringLiteral("AA")),
      TNameTable::Intern(QStringLiteral("SHOW"))};
  return names;
}

void TSZW::PutOwnValuesFirst() {
  MakePendingChildren();
  // the list of the values made, kept: every filler of a load
  // makes one (nothing below makes another filler)
  static auto& own = *new std::vector<TBaseData*>;
  MakeOwnValues(own);
  // a catalogue value of one of these names gives its place to the class's,
  // as the catalogue completes a value that exists instead of making another
  for (TBaseData* value : own) {
    for (TBaseData* child : MadeChildren())
      if (child != value && &child->GetDataName() == &value->GetDataName()) {
        TakeChild(value);
        ExchangeData(child, value);
        break;
      }
  }
  MoveToFront(own);
  // the catalogue completes them (type, units, attribute form, save flag)
  TListServices::CreateValues(this);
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
  // the filler first, before the catalogue fills the pass
  if (!ChildByName(names.szw)) AddToValueList(new TSZW(this, *names.szw));
  TBaseItem::AfterCreate();
  const std::array<const QString*, 4>& gasNames = procnode::GasNames();
  for (size_t i = 0; i < kGasKinds.size(); ++i) {
    TGas* gas = NodeCast<TGas>(ChildByName(gasNames[i]));
    if (!gas) {
      // a pass made outside the catalogue makes its gases itself
      gas = new TGas(this, *gasNames[i]);
      AddToValueList(gas);
      gas->BindDescr();
    }
    if (KeepUnlessSet(gas, names.gasKind, kGasKinds[i])) continue;
    TValueData* gasKind = procnode::OwnValue(gas, names.gasKind);
    if (!gasKind) gasKind = NewValue(gas, *names.gasKind);
    if (gasKind->GetValue().isEmpty()) gasKind->SetSilent(QString(QChar(kGasKinds[i])));
  }
  if (auto* filler = NodeCast<TSZW>(ChildByName(names.szw))) filler->BindDescr();
  // a value still to be made is wired when it is made
  const std::array<const QString*, 4> wired = {names.procedure, names.useSZW, names.pulsing, names.sign};
  for (const QString* name : wired)
    if (TBaseData* child = MadeChildOf(this, name)) WireValue(child);
  // a pass made for a load computes its heat input once it has read its
  // values (ReadFromXMLNode)
  if (!TListServices::MakingForRead()) CalcHeatInput();
}

void TLageElement::PendingChildMade(TBaseData* AChild) {
  TBaseItem::PendingChildMade(AChild);
  WireValue(AChild);
}

void TLageElement::WireValue(TBaseData* AChild) {
  const TPassNames& names = PassNames();
  const QString* name = &AChild->GetDataName();
  TValueData* value = AChild->AsValue();
  if (!value) return;
  if (name == names.procedure) {
    // the read reads without the process-change rules
    if (!FReading) BindProcedureValue(value, true);
  } else if (name == names.useSZW) {
    value->SetDefault(QStringLiteral("1"));
    value->SetSilent(QStringLiteral("1"));
  } else if (name == names.pulsing) {
    value->SetOnGetValue([this](TValueData* AValue) {
      // the current type of older files and of the constant-current rule
      // sits in "StromVer"/"Ver" until the next read takes it over
      const TPassNames& n = PassNames();
      if (TValueData* ver = procnode::ValueAt(this, n.current, n.ver); ver && !ver->GetValue().isEmpty()) {
        AValue->SetSilent(ver->GetValue());
        ver->SetSilent(QString());
      }
      return AValue->GetValue();
    });
  } else if (name == names.wireSpeed) {
    if (FReadWireSpeedUnits) {
      value->AUnit().SI_Unit.U = FReadWireSpeedUnits->first;
      value->AUnit().US_Unit.U = FReadWireSpeedUnits->second;
      FReadWireSpeedUnits.reset();
    }
  } else if (name == names.sign) {
    value->SetOnGetValue([this](TValueData* AValue) {
      const QString stored = AValue->GetValue();
      if (!stored.isEmpty() || !ParentList()) return stored;
      // A to Z, then AA, AB, ... as columns of a sheet are named
      QString sign;
      for (int n = Index(); n >= 0; n = n / 26 - 1) sign.prepend(QChar(char16_t(u'A' + n % 26)));
      return sign.isEmpty() ? stored : sign;
    });
  }
}

void TLageElement::BindProcedure(bool AAttach) {
  TBaseData* node = MadeChildOf(this, PassNames().procedure);
  if (TValueData* procedure = node ? node->AsValue() : nullptr) BindProcedureValue(procedure, AAttach);
}

void TLageElement::BindProcedureValue(TValueData* AProcedure, bool AAttach) {
  if (AAttach) {
    AProcedure->SetOnBeforeChange([this](TObject*) { DoVerBeforeChange(); });
    AProcedure->SetOnChange([this](TObject*) { DoWeldMethodChanged(); });
  } else {
    AProcedure->SetOnBeforeChange(nullptr);
    AProcedure->SetOnChange(nullptr);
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
  FReading = true;
  try {
    TBaseItem::ReadFromXMLNode(ParentNode, idx);
  } catch (...) {
    FReading = false;
    BindProcedure(true);
    throw;
  }
  FReading = false;
  // the heat input and the wire-speed units ask the process read
  const TWeldMethod* method = GetWeldMethod();
  TMorvEnergyCalcer::CalcAfterRead(this, method);
  BindProcedure(true);
  SetDrahtSpeedUnitAfterRead(method);
}

void TLageElement::CalcHeatInput() { TMorvEnergyCalcer::Calc(this); }

TWeldMethod* TLageElement::GetWeldMethod() const {
  // a process the load kept as the file's text is not made for this
  return Methods().byID(procnode::TextOf(this, PassNames().procedure));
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
  // nothing goes without a word; and the pass tree names what stays but does
  // not fit the new process, so it hears of every change
  const bool strong = FOnRequireStrongData && FOnRequireStrongData();
  const QStringList removed = strong ? ClearSomeValues() : QStringList();
  if (FOnFieldsRemoved) FOnFieldsRemoved(removed);
}

void TLageElement::SetDrahtSpeedUnit() {
  const TWeldMethod* method = GetWeldMethod();
  if (!method) return;
  // the units of the process now replace any a read left for first use
  FReadWireSpeedUnits.reset();
  TValueData* speed = procnode::OwnValue(this, PassNames().wireSpeed);
  if (!speed) return;
  speed->AUnit().SI_Unit.U = method->WireSpeedEUnit();
  speed->AUnit().US_Unit.U = method->WireSpeedIUnit();
}

void TLageElement::SetDrahtSpeedUnitAfterRead(const TWeldMethod* AMethod) {
  if (!isUnmade(PassNames().wireSpeed)) return SetDrahtSpeedUnit();
  // a wire speed still to be made takes them when it is made (WireValue)
  if (AMethod) FReadWireSpeedUnits = std::make_pair(AMethod->WireSpeedEUnit(), AMethod->WireSpeedIUnit());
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

namespace {

// The pass catalogue's root entry; none before the catalogues are loaded.
const TMatrixItem* PassRootEntry() { return TMatrixUtils::GetMatrixFromName(QStringLiteral("WPSLage")); }

// The entry of the field AName below AParent (a group's entries include
// those of its own catalogue).
const TMatrixItem* FieldEntry(const TMatrixItem* AParent, const QString& AName) {
  if (const TMatrixItem* entry = AParent->Items().byDataName(AName)) return entry;
  for (const TMatrixItem* child : AParent->Items())
    if (child->GetDataName() == AName) return child;
  return nullptr;
}

// Whether the pass table shows the field AData of APass enabled by its own
// entry (its parent aside).
bool FieldEnabled(const TMatrixItem* AEntry, const TLageElement* APass, const TBaseData* AData) {
  if (AEntry->Enabled(APass, AData)) return true;
  return !AData->isValue() && TMatrixUtils::CalcGUIEnableState(AEntry, APass->GetWorldNorm());
}

// A value the user entered: a text other than its default. A gas's kind and
// its number in the printout's gas list are the program's, not entries.
bool HoldsData(const TBaseData* AData) {
  if (const TValueData* v = AData->AsValue()) {
    const QString& name = v->GetDataName();
    if (name == u"GasKind" || name == u"GasNo") return false;
    const QString text = v->GetValue();
    if (text.isEmpty() || text == v->Default()) return false;
    const TMatrixItem* entry = v->DeclaringMaItem();
    return !entry || text != entry->S(QStringLiteral("Default"));
  }
  for (const TBaseData* child : AData->ChildDatas())
    if (HoldsData(child)) return true;
  return false;
}

void ClearField(TBaseData* AData) {
  if (auto* gas = dynamic_cast<TGas*>(AData)) return gas->Clear();
  if (auto* filler = dynamic_cast<TSZW*>(AData)) return filler->Clear();
  if (TValueData* v = AData->AsValue()) return v->SetValue(QString());
  for (TBaseData* child : AData->ChildDatas()) ClearField(child);
}

}  // namespace

bool TLageElement::Applies(const TBaseData* AData) const {
  std::vector<const TBaseData*> chain;
  const TBaseData* node = AData;
  for (; node && node != this; node = node->ParentData()) chain.push_back(node);
  const TMatrixItem* entry = PassRootEntry();
  if (node != this || !entry) return true;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    entry = FieldEntry(entry, (*it)->GetDataName());
    if (!entry) return true;  // a value the class makes itself goes with its group
    if (!FieldEnabled(entry, this, *it)) return false;
  }
  return true;
}

bool TLageElement::PathApplies(const QString& APath) {
  TBaseData* node = this;
  for (const QString& name : APath.split(u'/', Qt::SkipEmptyParts)) {
    node = node->DatabyName(name);
    if (!node) return true;
  }
  return Applies(node);
}

std::unique_ptr<TLageElement> TLageElement::ForProcess(const QString& AProcess) {
  std::unique_ptr<TBaseData> made = DataFactory().CreateDataB(QStringLiteral("Lage"), false);
  auto* pass = dynamic_cast<TLageElement*>(made.get());
  if (!pass) return nullptr;
  made.release();
  std::unique_ptr<TLageElement> owned(pass);
  // as the pass table sets it: the process-change rules run (with nothing to clear)
  if (TValueData* procedure = owned->ValueD(QStringLiteral("Procedure"))) procedure->SetValue(AProcess);
  return owned;
}

QStringList TLageElement::ClearSomeValues() {
  QStringList removed;
  const TMatrixItem* root = PassRootEntry();
  if (!root) return removed;
  const QString norm = GetWorldNorm();
  std::function<void(const TMatrixItem*, TBaseData*, const QString&)> visit =
      [&](const TMatrixItem* AEntry, TBaseData* ANode, const QString& APath) {
        for (const TMatrixItem* entry : AEntry->Items()) {
          TBaseData* node = ANode->DatabyName(entry->GetDataName());
          if (!node) continue;
          // a field of another norm's form (the SFA number, the AWS
          // classification, F- and A-number of an ISO pass) is hidden by the
          // norm whatever the process: a catalogue pick stores it, and a
          // process change is no reason to take it away
          if (const QString& norms = entry->SRef(QStringLiteral("WorldNorm")); !norms.isEmpty() && !norm.isEmpty() &&
                                                                              !norms.contains(norm))
            continue;
          const QString path = APath.isEmpty() ? entry->GetDataName() : APath + u'/' + entry->GetDataName();
          if (FieldEnabled(entry, this, node)) {
            if (!node->isValue()) visit(entry, node, path);
          } else if (HoldsData(node)) {
            ClearField(node);
            if (!removed.contains(path)) removed << path;
          }
        }
      };
  visit(root, this, QString());
  return removed;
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
