#include "procedures/WPSData.h"

#include <QFileInfo>
#include <array>
#include <pugixml.hpp>

#include "data/catalogue/DataFactory.h"
#include "data/node/DataUtils.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/io/IOXML.h"
#include "data/node/ValueData.h"
#include "lang/Lingua.h"
#include "lang/WeldMethods.h"
#include "procedures/ProcedureNodes_p.h"
#include "procedures/WPSUtils.h"

namespace morv {

using procnode::NewValue;
using procnode::Read;

namespace {

// A derived list of a part: made when missing, never saved.
template <class L>
void MakeDerivedList(TBaseData* AParent, const QString& AName) {
  if (AParent->DatabyName(AName)) return;
  auto* list = new L(AParent, AName);
  list->SetXMLSave(false);
  static auto& empty = *new procnode::TKeptMatrix(QStringLiteral("MatrixEmpty"));
  list->SetMaItem(empty.Get());
}

// The names the parts ask of every new WPS (and every WPQR's), as the name
// table holds them: found by the pointer, no text hashed.
struct TPartNames {
  const QString* noRev = TNameTable::Intern(QStringLiteral("WPS_NoRev"));
  const QString* heating = TNameTable::Intern(QStringLiteral("Heating"));
  const QString* descrPr = TNameTable::Intern(QStringLiteral("DESCRPR"));
  const QString* show = TNameTable::Intern(QStringLiteral("SHOW"));
  const QString* desc = TNameTable::Intern(QStringLiteral("Desc"));
  const QString* masse = TNameTable::Intern(QStringLiteral("Masse"));
  const QString* pic1 = TNameTable::Intern(QStringLiteral("Pic1"));
  const QString* pic2 = TNameTable::Intern(QStringLiteral("Pic2"));
  const QString* normCaption = TNameTable::Intern(QStringLiteral("HH_WorldNormStr"));
  const QString* caption = TNameTable::Intern(QStringLiteral("WPS_Cap"));
  const QString* descr = TNameTable::Intern(QStringLiteral("Descr"));
};

const TPartNames& PartNames() {
  static const TPartNames names;
  return names;
}

// The names the conversions of older files ask of every pass of a load, as
// the name table holds them. A conversion acts only on a text its source
// holds and only while its target is empty: both are read without making
// them (procnode::TextOf), so a pass that needs no conversion makes none of
// its values.
struct TUpgradeNames {
  const QString* filler = TNameTable::Intern(QStringLiteral("SZW"));
  const QString* fnoAno = TNameTable::Intern(QStringLiteral("FNoANo"));
  const QString* fno = TNameTable::Intern(QStringLiteral("FNo"));
  const QString* ano = TNameTable::Intern(QStringLiteral("ANo"));
  const QString* tungsten = TNameTable::Intern(QStringLiteral("Tungsten"));
  const QString* typ = TNameTable::Intern(QStringLiteral("Typ"));
  const QString* descr = TNameTable::Intern(QStringLiteral("Descr"));
  const QString* flow = TNameTable::Intern(QStringLiteral("Flow"));
  const QString* menge = TNameTable::Intern(QStringLiteral("Menge"));
};

const TUpgradeNames& UpgradeNames() {
  static const TUpgradeNames names;
  return names;
}

// AChild when it is the value named AName (a name-table text): the value a
// part wires as it is made (PendingChildMade).
TValueData* ValueNamed(TBaseData* AChild, const QString* AName) {
  TValueData* value = AChild ? AChild->AsValue() : nullptr;
  return value && &value->GetDataName() == AName ? value : nullptr;
}

// Whether procnode::TextOf(ANode, AName) is not empty.
bool HoldsText(const TBaseData* ANode, const QString* AName) {
  return !procnode::TextOf(ANode, AName).isEmpty();
}

// Files written before the filler kept its F-No. and A-No. apart hold both in "FNoANo" ("F4 / A1",
// either alone, or as typed): split at the first "/" into "FNo" and "ANo"; a lone number beginning
// with "A" is the A-No. Only while both are empty; "FNoANo" is emptied, as it shows the two now.
void SplitFNoANo(TBaseData* AFiller) {
  const TUpgradeNames& n = UpgradeNames();
  // a filler that holds either number (any newer file) needs nothing read further
  if (!AFiller || HoldsText(AFiller, n.fno) || HoldsText(AFiller, n.ano)) return;
  const QString text = procnode::TextOf(AFiller, n.fnoAno);
  if (text.trimmed().isEmpty()) return;
  TValueData* both = AFiller->SharedValueD(n.fnoAno);
  TValueData* fno = AFiller->SharedValueD(n.fno);
  TValueData* ano = AFiller->SharedValueD(n.ano);
  if (!both || !fno || !ano) return;
  const qsizetype slash = text.indexOf(u'/');
  if (slash >= 0) {
    fno->SetValue(text.left(slash).trimmed());
    ano->SetValue(text.mid(slash + 1).trimmed());
  } else if (text.trimmed().startsWith(u'A', Qt::CaseInsensitive)) {
    ano->SetValue(text.trimmed());
  } else {
    fno->SetValue(text.trimmed());
  }
  both->SetValue(QString());
}

// Moves the text of ASource of ANode into its empty ATarget, emptying ASource.
void MoveText(TBaseData* ANode, const QString* ASource, const QString* ATarget) {
  // a target that holds a text (any newer file) ends it before the source is read
  if (!ANode || HoldsText(ANode, ATarget)) return;
  const QString text = procnode::TextOf(ANode, ASource);
  if (text.isEmpty()) return;
  TValueData* source = ANode->SharedValueD(ASource);
  TValueData* target = ANode->SharedValueD(ATarget);
  if (!source || !target) return;
  target->SetValue(text);
  source->SetValue(QString());
}

// Files written before the tungsten electrode had "Typ" hold its type in "Descr": moved while
// "Typ" is empty.
void MoveTungstenType(TBaseData* ATungsten) { MoveText(ATungsten, UpgradeNames().descr, UpgradeNames().typ); }

// A gas of a pass holds its flow rate in "Menge", which the printout and the WPQR read; files
// written while the pass page also showed the gas's "Flow" may hold it there: moved while "Menge" is
// empty.
void MoveGasFlow(TBaseData* APass) {
  for (const QString* name : procnode::GasNames())
    MoveText(APass->ChildByName(name), UpgradeNames().flow, UpgradeNames().menge);
}

}  // namespace

// ------------------------------------------------------------ parts

QString WPSNoRevText(const QString& ANo, const QString& ARev) {
  if (ARev.isEmpty()) return ANo;
  return ANo.isEmpty() ? ARev : ANo + u' ' + ARev;
}

void TDataA::AfterCreate() {
  TBaseItem::AfterCreate();
  // one still to be made is wired when it is made (PendingChildMade)
  if (isUnmade(PartNames().noRev)) return;
  if (TValueData* noRev = SharedValueD(PartNames().noRev)) WireNoRev(noRev);
}

void TDataA::PendingChildMade(TBaseData* AChild) {
  TBaseItem::PendingChildMade(AChild);
  if (TValueData* noRev = ValueNamed(AChild, PartNames().noRev)) WireNoRev(noRev);
}

void TDataA::WireNoRev(TValueData* ANoRev) {
  ANoRev->SetOnGetValue([this](TValueData*) {
    return WPSNoRevText(Read(this, QStringLiteral("WPS")), Read(this, QStringLiteral("REV")));
  });
  ANoRev->SetAssignValueType(QStringLiteral("S"));
}

void TDataA::ReadFromXMLNode(pugi::xml_node ParentNode, int idx) {
  TBaseItem::ReadFromXMLNode(ParentNode, idx);
  // a caption kind the file gave is looked at without making its value
  if (HoldsText(this, PartNames().caption)) return;
  if (TValueData* cap = ValueD(QStringLiteral("WPS_Cap")); cap && cap->GetS().isEmpty())
    cap->SetValue(QStringLiteral("WPS_L"));
}

QString TGW::ShortText() const {
  const QString descr = Read(this, QStringLiteral("Descr"));
  if (!descr.isEmpty()) return descr;
  const TValueData* show = ValueD(QStringLiteral("SHOW"));
  switch (show ? show->GetAsInteger() : 0) {
    case 0:
      return Read(this, QStringLiteral("EN"));
    case 1:
      return Read(this, QStringLiteral("DIN"));
    case 2:
      return Read(this, QStringLiteral("AM"));
    case 3:
      return Read(this, QStringLiteral("AA"));
    default:
      return QString();
  }
}

QString TGW::LongText() const {
  if (GetDataNamePath().contains(QStringLiteral("WPQRFile"))) return QString();
  const QString wnr = Read(this, QStringLiteral("WNR"));
  QString text = (wnr.isEmpty() ? QString() : u'[' + wnr + u']') + u' ' + ShortText();
  const TWPSData* wps = TMorvDataUtils::GetParent<TWPSData>(this);
  const QString norm = wps ? wps->GetWorldNorm() : QString();
  if (norm != u"A" && norm != u"W") return text;
  // as the ASME form names them ("P-No. 1, Group No. 2"); the list shows
  // these words in the language it is shown in
  auto append = [&](const char* AId, const char* AEnglish, const char* AValueName) {
    const QString value = Read(this, QString::fromLatin1(AValueName));
    if (value.isEmpty()) return;
    QString word = Lingua().TextN(QString::fromLatin1(AId));
    if (word.isEmpty()) word = QString::fromLatin1(AEnglish);
    text += QStringLiteral(", ") + word + u' ' + value;
  };
  if (norm == u"A") {
    append("xlT_GW_PNo", "P-No.", "ASMEPNo");
    append("xlT_GW_GrNo", "Group No.", "ASMEGrNo");
    if (const TValueData* show = ValueD(QStringLiteral("ASMEUNSShow")); show && show->GetAsBoolean())
      text += QStringLiteral(", UNS ") + Read(this, QStringLiteral("ASMEUNS"));
  } else {
    // AWS D1.1 groups its base metals by the groups I to IV of its table
    append("xlT_GW_D11Group", "Group", "AWSGroupNo");
  }
  return text;
}

void TGW::ReadFromXMLNode(pugi::xml_node ParentNode, int idx) {
  TBaseItem::ReadFromXMLNode(ParentNode, idx);
  if (!HoldsText(this, PartNames().descr)) return;
  const TWPSData* wps = TMorvDataUtils::GetParent<TWPSData>(this);
  if (!wps || !wps->EA()) return;
  const QString stored = wps->EA()->GetValue();
  const QChar norm = stored.isEmpty() ? QChar() : stored.at(0);
  if (norm != u'A' && norm != u'E') return;
  const bool asme = norm == u'A';
  for (const auto& [name, show] : {std::pair{"WNR", !asme}, std::pair{"GroupISO", !asme},
                                   std::pair{"ASMEPNo", asme}}) {
    TValueData* v = ValueD(QString::fromLatin1(name));
    if (v && !v->SubInfo().GetExists(QStringLiteral("Show"))) v->SubInfo().SetB(QStringLiteral("Show"), show);
  }
}

void TDataB::AfterCreate() {
  TBaseItem::AfterCreate();
  const TPartNames& names = PartNames();
  // a catalogue value still to be made is bound when it is made
  // (PendingChildMade): a new document and a load look at none of them
  if (!isUnmade(names.heating))
    if (TValueData* heating = SharedValueD(names.heating)) BindHeating(heating);
  for (TGW* gw : {GetGW1(), GetGW2()}) {
    if (!gw) continue;
    gw->FBoundByPart = true;
    // a "DESCRPR" the file never holds (no element to read or write) waits
    if (const std::optional<TUnmadeValue> descr = gw->Unmade(names.descrPr); !descr || descr->saved)
      if (TValueData* descr = gw->SharedValueD(names.descrPr)) descr->SetXMLSave(false);
    if (!gw->isUnmade(names.show))
      if (TValueData* show = gw->SharedValueD(names.show)) TGW::BindShow(show);
  }
}

void TDataB::PendingChildMade(TBaseData* AChild) {
  TBaseItem::PendingChildMade(AChild);
  if (TValueData* heating = ValueNamed(AChild, PartNames().heating)) BindHeating(heating);
}

void TDataB::BindHeating(TValueData* AHeating) {
  AHeating->SetOnChange([this](TObject*) {
    if (FOnHeatingChange) FOnHeatingChange(this);
  });
}

void TGW::PendingChildMade(TBaseData* AChild) {
  TBaseItem::PendingChildMade(AChild);
  if (!FBoundByPart || !AChild) return;
  if (&AChild->GetDataName() == PartNames().descrPr) AChild->SetXMLSave(false);
  if (TValueData* show = ValueNamed(AChild, PartNames().show)) BindShow(show);
}

void TGW::BindShow(TValueData* AShow) {
  if (!AShow->Default().isEmpty()) return;
  AShow->SetDefault(QStringLiteral("0"));
  if (AShow->GetValue().isEmpty()) AShow->SetSilent(QStringLiteral("0"));
}

void TDataB::ValueChanged(TValueData* Value) {
  TBaseItem::ValueChanged(Value);
  if (Value && Value->GetParentDataD() == this && Value->GetDataName() == u"NahtGeo")
    TDataWPSUtils::CalcJointType2(Value, ValueD(QStringLiteral("NahtGeo2")));
}

TGW* TDataB::GetGW1() const { return ChildAs<TGW>(this, QStringLiteral("GW1")); }
TGW* TDataB::GetGW2() const { return ChildAs<TGW>(this, QStringLiteral("GW2")); }

void TDataC::AfterCreate() {
  TBaseItem::AfterCreate();
  MakeDerivedList<TGasList>(this, QStringLiteral("WPSGasList"));
  MakeDerivedList<TSZWList>(this, QStringLiteral("WPSSZWList"));
}

TLageList* TDataC::GetLagen() const { return ChildAs<TLageList>(this, QStringLiteral("LageList")); }
TGasList* TDataC::GetGasList() const { return ChildAs<TGasList>(this, QStringLiteral("WPSGasList")); }
TSZWList* TDataC::GetSZWList() const { return ChildAs<TSZWList>(this, QStringLiteral("WPSSZWList")); }

void TDataD_Pics::AfterCreate() {
  TBaseItem::AfterCreate();
  const TPartNames& names = PartNames();
  // one still to be made gets them when it is made (PendingChildMade)
  for (const QString* name : {names.desc, names.masse})
    if (!isUnmade(name))
      if (TBaseData* node = ChildByName(name)) ShowAndEnable(node);
  for (const QString* name : {names.pic1, names.pic2})
    if (!ChildByName(name)) AddToValueList(new TPicData(this, name));
}

void TDataD_Pics::PendingChildMade(TBaseData* AChild) {
  TBaseItem::PendingChildMade(AChild);
  const TPartNames& names = PartNames();
  if (AChild && (&AChild->GetDataName() == names.desc || &AChild->GetDataName() == names.masse)) ShowAndEnable(AChild);
}

void TDataD_Pics::ShowAndEnable(TBaseData* ANode) {
  ANode->GUIStates().SetStates({TGUIState::gsVisible, TGUIState::gsEnable});
}

TPicData* TDataD_Pics::Pic1() const { return ChildAs<TPicData>(this, QStringLiteral("Pic1")); }
TPicData* TDataD_Pics::Pic2() const { return ChildAs<TPicData>(this, QStringLiteral("Pic2")); }

// ------------------------------------------------------------ document

TWPSData::TWPSData() { MakeEA(); }

TWPSData::TWPSData(TBaseData* AParentData, const QString& ANodeName) : TAllData(AParentData, ANodeName) {
  MakeEA();
}

void TWPSData::MakeEA() {
  TValueData* ea = NewValue(this, QStringLiteral("EA"));
  ea->SetOnGetValue([](TValueData* AValue) {
    const QString stored = AValue->GetValue();
    return stored == u"A" || stored == u"W" ? stored : QStringLiteral("E");
  });
  FEA = ea;
}

void TWPSData::ValueChanged(TValueData* Value) {
  TAllData::ValueChanged(Value);
  if (!Value) return;
  const QString& name = Value->GetDataName();
  if (name == u"NahtGeo2") {
    const TDataC* partC = GetDataC();
    if (TLageList* passes = partC ? partC->GetLagen() : nullptr)
      passes->NotifyTaskObservers(QStringLiteral("&ObsRefilter"), Value, true);
  } else if (Value == FEA.get()) {
    if (TValueData* caption = ValueD(QStringLiteral("HH_WorldNormStr")))
      caption->NotifyValueObserversChanged(Value->GetValue(), Value, false);
  }
}

void TWPSData::AfterCreate() {
  TAllData::AfterCreate();
  CreateValues(this);
  if (TValueData* caption = SharedValueD(PartNames().normCaption)) {
    caption->SetOnGetValue([this](TValueData*) {
      const TWorldNorm norm = GetWorldNorm();
      if (norm == u"A") return QStringLiteral("ASME");
      if (norm == u"W") return QStringLiteral("AWS");
      return QStringLiteral("ISO");
    });
  }
}

TWorldNorm TWPSData::GetWorldNorm() const { return FEA ? FEA->GetS() : QStringLiteral("E"); }

TIOFileResult TWPSData::Load(const QString& FileName, TLoadFileOption Option) {
  TIOFileResult result;
  auto fail = [&](TIOFileResultType AType, const QString& AMessage) {
    // what was read, if anything, must not be saved over the file
    SetReadOnly(true);
    // the number the part read holds, else the one the file is named by:
    // the window and the WPS list show it alike
    if (TValueData* wps =
            TMorvDataUtils::GetValue(this, QStringList{QStringLiteral("DataA"), QStringLiteral("WPS")});
        wps && wps->GetS().trimmed().isEmpty())
      wps->SetValue(QFileInfo(FileName).completeBaseName());
    result.SetResult(FileName, AType, AMessage);
    return result;
  };
  if (!FileName.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
    return fail(TIOFileResultType::iorFileReadError, QStringLiteral("not a WPS file (.xml)"));
  // a whole read finds out itself whether the file is there
  if (Option != TLoadFileOption::loAll && !QFileInfo(FileName).isFile())
    return fail(TIOFileResultType::iorFileNotExists, QString());
  try {
    if (Option != TLoadFileOption::loAll) {
      ReadFromXMLPart(FileName);
    } else {
      if (!ReadFromXML(FileName)) return fail(TIOFileResultType::iorFileNotExists, QString());
      UpdateWeldData();
      AfterLoad();
    }
  } catch (const std::exception& e) {
    // the document is marked as not loaded (FailedLoadFile), which the
    // window and the print commands tell in the user's language
    TMorvIOXML::MarkLoadFailed(this, FileName);
    return fail(TIOFileResultType::iorErrorReadingXml, QString::fromUtf8(e.what()));
  }
  if (DataVersion().GetVersionCheckResult() == TDataVersionCheckResult::vrFileDataNotCompatible)
    return fail(TIOFileResultType::iorFileDataWrongVersion, DataVersion().GetFileVersion());
  // a load that succeeds lifts the mark of one that failed before
  if (!FailedLoadFile().isEmpty()) ClearFailedLoad();
  result.SetResult(FileName, TIOFileResultType::iorOK);
  return result;
}

void TWPSData::UpdateWeldData() {
  const TDataC* partC = GetDataC();
  const TLageList* passes = partC ? partC->GetLagen() : nullptr;
  if (!passes) return;
  const double version = VersionD();
  const bool oldWireSpeed = version < 6.1;
  // files of version 7.0 keep the plasma injection as a value of its own
  const bool oldInjection = version < 7.0;
  for (int i = 0; i < passes->GetCount(); ++i) {
    TBaseData* pass = passes->ItemData(i);
    TValueData* inj = oldInjection ? pass->ValueD(QStringLiteral("PGas/PlasmaInj")) : nullptr;
    if (inj && !inj->GetS().isEmpty()) {
      if (TValueData* nozzle = pass->ValueD(QStringLiteral("Duese"))) {
        const QString held = nozzle->GetS();
        if (!held.isEmpty())
          nozzle->SetValue(held + QStringLiteral(" (") + inj->Text(false, false) + u')');
        else
          nozzle->SetValue(inj->GetValue());
      }
      inj->SetValue(QString());
    }
    SplitFNoANo(pass->ChildByName(UpgradeNames().filler));
    MoveTungstenType(pass->ChildByName(UpgradeNames().tungsten));
    MoveGasFlow(pass);
    if (oldWireSpeed) {
      TValueData* speed = pass->ValueD(QStringLiteral("DrahtSpeed"));
      if (speed && speed->hasData() &&
          TWeldMethodUtils::hasGroup(Read(pass, QStringLiteral("Procedure")), QStringLiteral("GTAW")))
        speed->SetasF(speed->GetasF() / 100.0);
    }
  }
}

void TWPSData::AfterLoad() {
  const TDataB* partB = GetDataB();
  if (!partB) return;
  TDataWPSUtils::CalcJointType2(partB->ValueD(QStringLiteral("NahtGeo")),
                                partB->ValueD(QStringLiteral("NahtGeo2")));
}

TDataA* TWPSData::GetDataA() const { return ChildAs<TDataA>(this, QStringLiteral("DataA")); }
TDataB* TWPSData::GetDataB() const { return ChildAs<TDataB>(this, QStringLiteral("DataB")); }
TDataC* TWPSData::GetDataC() const { return ChildAs<TDataC>(this, QStringLiteral("DataC")); }
TDataD_Pics* TWPSData::GetDataD_Pics() const { return ChildAs<TDataD_Pics>(this, QStringLiteral("DataD")); }
TDataE* TWPSData::GetDataE() const { return ChildAs<TDataE>(this, QStringLiteral("DataE")); }

TBaseData* TWPSData::GetAdditionalPage() const { return DatabyName(QStringLiteral("AdditionalPage")); }

TBaseData* TWPSData::NavWPSPart(const QString& AName) const {
  static const QStringList parts = {QStringLiteral("DataA"), QStringLiteral("DataB"), QStringLiteral("DataC"),
                                    QStringLiteral("DataD"), QStringLiteral("DataE")};
  return parts.contains(AName) ? DatabyName(AName) : nullptr;
}

// ------------------------------------------------------------ WPS list

void TWPSFile::AfterCreate() {
  TBaseData::AfterCreate();
  CreateValues(this);
  if (TValueData* noRev = ValueD(QStringLiteral("WPS_NoRev"))) {
    noRev->SetOnGetValue([this](TValueData*) {
      return WPSNoRevText(Read(this, QStringLiteral("WPS_No")), Read(this, QStringLiteral("WPS_Rev")));
    });
    noRev->SetAssignValueType(QStringLiteral("S"));
  }
}

TWPSData* TWPSFile::GetWPS() const { return ChildAs<TWPSData>(this, QStringLiteral("WPSData")); }

TWPSFiles::TWPSFiles() : FDataVersion(std::make_shared<TMorvDataVersion>(this)) {
  SetChildNodeName(QStringLiteral("WPSFileData"));
}

TWPSFiles::TWPSFiles(TBaseData* AParentData, const QString& ANodeName)
    : TBaseListB<TWPSFile>(AParentData, ANodeName), FDataVersion(std::make_shared<TMorvDataVersion>(this)) {
  SetChildNodeName(QStringLiteral("WPSFileData"));
}

bool _isAlu(int AGroup) { return AGroup >= 20 && AGroup <= 29; }
bool _isMetall(int AGroup) { return !_isAlu(AGroup); }

}  // namespace morv
