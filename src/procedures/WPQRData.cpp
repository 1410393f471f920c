#include "procedures/WPQRData.h"

#include <QSet>
#include <array>
#include <cstdint>
#include <pugixml.hpp>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/node/NameTable.h"
#include "lang/Lingua.h"
#include "lang/texts/Texte.h"
#include "procedures/ProcedureNodes_p.h"
#include "procedures/WDRSketches.h"
#include "procedures/WPQRDerived.h"
#include "procedures/WPQRUtils.h"
#include "procedures/WPSData.h"

namespace morv {

namespace {

using procnode::Child;
using procnode::Read;

// The declaration printed under an ASME or AWS record, always in American
// English: the codes require the wording of the code itself.
QString UndersignStatement(const TWorldNorm& ANorm) {
  if (ANorm == u"A") return Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_ASME_Declaration_PQR"), QStringLiteral("en-a"));
  if (ANorm == u"W") return Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_AWS_Declaration_PQR"), QStringLiteral("en-a"));
  return QString();
}

// The computed undersign statement: the text stored, else the declaration
// of the document's norm.
void WireStatement(TValueData* AStatement) {
  AStatement->SetOnGetValue([](TValueData* AValue) {
    const QString stored = AValue->GetValue();
    return stored.isEmpty() ? UndersignStatement(AValue->GetWorldNorm()) : stored;
  });
}

// The look-up code of a value's field, showing the texts of its codes.
QString ShownLookup(const TValueData* AValue) {
  const TMatrixItem* entry = GetWorkMaItem(AValue);
  const QString code = entry ? entry->DataLookupCode(AValue) : QString();
  if (code.isEmpty()) return QString();
  return code.contains(u'-') ? code : code + QStringLiteral("-D");
}

}  // namespace

// ------------------------------------------------------------ list

TItemList* TWPQR::GerWPQRFiles() const { return Child<TItemList>(this, QStringLiteral("WPQRFileList")); }

TWorldNorm TWPQRFile::GetWorldNorm() const { return Read(this, QStringLiteral("EA")); }

void TWPQRFile::SaveToXMLNode(pugi::xml_node Node) {
  if (TBaseData* document = DatabyName(QStringLiteral("WPQRData"))) document->SetXMLSave(false);
  TBaseItem::SaveToXMLNode(Node);
}

TWPQRData* TWPQRFile::GetWPQRData() const { return Child<TWPQRData>(this, QStringLiteral("WPQRData")); }

// ------------------------------------------------------------ document

TWPQRData::TWPQRData() : FDataVersion(std::make_shared<TMorvDataVersion>(this)) {}

TWPQRData::TWPQRData(TBaseData* AParentData, const QString& ANodeName)
    : TBaseItem(AParentData, ANodeName), FDataVersion(std::make_shared<TMorvDataVersion>(this)) {}

TWPQRData::~TWPQRData() = default;

namespace {

// A part the document makes by name with its catalogue. Every new document
// and every load makes them: the name is kept as a text of its own (the
// class factory finds its kept answer by those characters) and as the name
// table's text (the child is found by the pointer), and the catalogue's
// root is looked up again only after a catalogue changed.
struct TDocumentPart {
  TDocumentPart(const char* ANodeName, const char* AMatrixName)
      : nodeName(QString::fromLatin1(ANodeName)),
        interned(TNameTable::Intern(nodeName)),
        matrix(QString::fromLatin1(AMatrixName)) {}
  QString nodeName;
  const QString* interned;
  procnode::TKeptMatrix matrix;
};

}  // namespace

void TWPQRData::AddParts() {
  // the later catalogues can't be copied into "WPQR2Data": the document
  // makes these parts by name
  static auto& parts = *new std::array<TDocumentPart, 5>{
      TDocumentPart("WPQRScopeArea", "WPQR2ScopeArea"), TDocumentPart("WPSData", "WPSData"),
      TDocumentPart("WDR", "WDRData"), TDocumentPart("MDR", "MDRData"), TDocumentPart("WPQRTestData", "QTest")};
  for (TDocumentPart& part : parts)
    if (!ChildByName(part.interned)) DataFactory().CreateDataMI(part.nodeName, part.matrix.Get(), this, false);
}

void TWPQRData::AfterCreate() {
  TBaseItem::AfterCreate();
  AddParts();
  // the head of the class wires its statement itself, when it is made
  static const QString* const head = TNameTable::Intern(QStringLiteral("DataA"));
  if (NodeCast<const TWPQRDataA>(ChildByName(head))) return;
  if (TValueData* statement = ValueD(QStringLiteral("DataA/wqsUndersignStatement"))) WireStatement(statement);
}

TWorldNorm TWPQRData::GetWorldNorm() const { return Read(this, QStringLiteral("EA")); }

void TWPQRData::ValueChanged(TValueData* Value) {
  TBaseItem::ValueChanged(Value);
  if (Value && !DataReading() && !Updating()) {
    TWPQR_to_WDR::SourceChanged(this, Value);
    TWPQRHead_to_Tests::HeadChanged(this, Value);
  }
}

TMorvDataDomain TWPQRData::GetDataDomain() const { return TMorvDataUtils::GetDataDomain(this); }

TWPQRDataA* TWPQRData::GetWPQRHead() const { return Child<TWPQRDataA>(this, QStringLiteral("DataA")); }
TWPQRScopeArea* TWPQRData::GetScopeArea() const {
  return Child<TWPQRScopeArea>(this, QStringLiteral("WPQRScopeArea"));
}
TWPSData* TWPQRData::GetWPS() const { return Child<TWPSData>(this, QStringLiteral("WPSData")); }
TWDRData* TWPQRData::GetWDR() const { return Child<TWDRData>(this, QStringLiteral("WDR")); }
TMDRData* TWPQRData::GetMDRData() const { return Child<TMDRData>(this, QStringLiteral("MDR")); }
TWPQRTestData* TWPQRData::GetTestData() const {
  return Child<TWPQRTestData>(this, QStringLiteral("WPQRTestData"));
}

TWPSData* TWPQRData::NewWPS() {
  std::unique_ptr<TBaseData> made = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* wps = dynamic_cast<TWPSData*>(made.get());
  TBaseData* old = DatabyName(QStringLiteral("WPSData"));
  if (!wps || !old || !ExchangeData(old, wps)) return nullptr;
  made.release();  // the document owns it now
  return wps;
}

// ------------------------------------------------------------ head and range of approval

void TWPQRDataA::AfterCreate() {
  TBaseItem::AfterCreate();
  // a value the catalogue leaves to first use is wired when it is made
  // (PendingChildMade): nothing reads the computed texts during a load
  for (const QString* name : {ProcessTypesName(), StatementName(), TakenName(0), TakenName(1), TakenName(2)}) {
    if (isUnmade(name)) continue;
    TValueData* value = procnode::OwnValue(this, name);
    if (!value) value = ValueD(*name);  // a token or cross reference, as the path finds it
    if (value) WireValue(value, name);
  }
}

void TWPQRDataA::PendingChildMade(TBaseData* AChild) {
  TBaseItem::PendingChildMade(AChild);
  if (TValueData* value = AChild ? AChild->AsValue() : nullptr) WireValue(value, &value->GetDataName());
}

void TWPQRDataA::ValueChanged(TValueData* Value) {
  TBaseItem::ValueChanged(Value);
  if (!Value) return;
  const QString& name = Value->GetDataName();
  if (name != u"ProofNorm" && name != u"WPSNoRev") return;
  if (auto* document = TMorvDataUtils::GetParent<TWPQRData>(this)) {
    TWPQR2Scope::TransferData(document);
    TWPQR_to_WDR::TransferData(document);
  }
}

const QString* TWPQRDataA::ProcessTypesName() {
  static const QString* const name = TNameTable::Intern(QStringLiteral("WeldProcessTypes"));
  return name;
}

const QString* TWPQRDataA::StatementName() {
  static const QString* const name = TNameTable::Intern(QStringLiteral("wqsUndersignStatement"));
  return name;
}

const QString* TWPQRDataA::TakenName(int AIndex) {
  static const QString* const names[] = {TNameTable::Intern(QStringLiteral("TestDate")),
                                         TNameTable::Intern(QStringLiteral("Examiner")),
                                         TNameTable::Intern(QStringLiteral("ExamBody"))};
  return names[AIndex];
}

QString TWPQRDataA::TextBefore(const QString& AName) const { return FTextsBefore.value(AName); }

void TWPQRDataA::WireValue(TValueData* AValue, const QString* AName) {
  if (AName == TakenName(0) || AName == TakenName(1) || AName == TakenName(2)) {
    // the text a change replaces: the test overview follows a correction
    // of the head where it still holds what it took
    AValue->SetOnBeforeChange([this, AValue](TObject*) { FTextsBefore.insert(AValue->GetDataName(), AValue->GetS()); });
    return;
  }
  if (AName == StatementName()) return WireStatement(AValue);
  if (AName != ProcessTypesName()) return;
  AValue->SetOnGetValue([this](TValueData*) {
    const TWPQRData* document = TMorvDataUtils::GetParent<TWPQRData>(this);
    const TWDRData* wdr = document ? document->GetWDR() : nullptr;
    const TItemList* processes = wdr ? wdr->GetDataListP() : nullptr;
    QStringList parts;
    QSet<QString> taken;
    for (int i = 0; processes && i < processes->GetCount(); ++i) {
      const TBaseData* entry = processes->ItemData(i);
      QString part = Read(entry, QStringLiteral("WeldProcess"));
      if (const TValueData* execution = entry->ValueD(QStringLiteral("Ausfuehrung"))) {
        const QString shown = TMorvTexte::TreeText(execution, false, true, ShownLookup(execution));
        if (!shown.isEmpty()) part += QStringLiteral(" (") + shown + u')';
      }
      if (part.isEmpty() || taken.contains(part.toCaseFolded())) continue;
      taken.insert(part.toCaseFolded());
      parts << part;
    }
    // a record whose weld data record names no process yet has them in the
    // passes of its own WPS
    const TWPSData* wps = parts.isEmpty() && document ? document->GetWPS() : nullptr;
    const TDataC* partC = wps ? wps->GetDataC() : nullptr;
    if (const TLageList* passes = partC ? partC->GetLagen() : nullptr)
      for (int i = 0; i < passes->GetCount(); ++i) {
        const QString part = Read(passes->ItemData(i), QStringLiteral("Procedure")).trimmed();
        if (part.isEmpty() || taken.contains(part.toCaseFolded())) continue;
        taken.insert(part.toCaseFolded());
        parts << part;
      }
    return parts.join(QStringLiteral(", "));
  });
}

void TWPQRScopeArea::AfterCreate() {
  TBaseItem::AfterCreate();
  static const QString* const listName = TNameTable::Intern(QStringLiteral("WPQRScopeList"));
  if (ChildByName(listName)) return;
  static auto& items = *new procnode::TKeptMatrix(QStringLiteral("WPQR2ScopeList"), QStringLiteral("WPQRScopeItem"));
  TMatrixItem* entry = items.Get();
  auto* list = new TWPQRScopeList(this, QStringLiteral("WPQRScopeList"));
  list->SetChildNodeName(QStringLiteral("WPQRScopeItem"));
  list->SetMaItem(entry);
  list->AfterCreate();
}

TItemList* TWPQRScopeArea::GetScopeList() const {
  return Child<TItemList>(this, QStringLiteral("WPQRScopeList"));
}

void TWPQRScopeList::AfterCreate() {
  TItemList::AfterCreate();
  if (GetCount() > 0) return;
  if (!MaItem()) return;
  // a text of its own: the class factory finds its kept answer by these
  // characters (a literal's are looked up in the name table every time)
  static const QString itemName = QString::fromLatin1("WPQRScopeItem");
  if (TBaseData* item = TListServices::CreateNode(itemName, MaItem())) Add(item);
}

// ------------------------------------------------------------ tests

const QStringList& TWPQRTestData::TestNodeNames() {
  static const QStringList names = {
      QStringLiteral("QTestNonDes"),     QStringLiteral("QTestTensile"),  QStringLiteral("QTestBend"),
      QStringLiteral("QTestImpact"),     QStringLiteral("QTestFilletWeld"), QStringLiteral("QTestHardness"),
      QStringLiteral("QTestTexture"),    QStringLiteral("QTestChemical"), QStringLiteral("QTestOther")};
  return names;
}

void TWPQRTestData::AfterCreate() {
  TBaseItem::AfterCreate();
  FTests.clear();
  // the names as the name table holds them: the children are found by the
  // pointer, as every new document and every load asks for them
  static const std::vector<const QString*> names = [] {
    std::vector<const QString*> interned;
    for (const QString& name : TestNodeNames()) interned.push_back(TNameTable::Intern(name));
    return interned;
  }();
  FTests.reserve(names.size());
  for (const QString* name : names)
    if (auto* test = NodeCast<TQTestItem>(ChildByName(name))) FTests.push_back(test);
}

void TQTestItem::AfterCreate() {
  TBaseItem::AfterCreate();
  // a value the catalogue leaves to first use, with its default or a text
  // the file gave it, is wired when it is made (PendingChildMade): nothing
  // asks a test kind's type or section during a load
  for (const QString* name : {TypeName(), SectionName()})
    if (!isUnmade(name))
      if (TValueData* value = procnode::OwnValue(this, name)) WireValue(value);
}

void TQTestItem::PendingChildMade(TBaseData* AChild) {
  TBaseItem::PendingChildMade(AChild);
  if (TValueData* value = AChild ? AChild->AsValue() : nullptr) WireValue(value);
}

const QString* TQTestItem::TypeName() {
  static const QString* const name = TNameTable::Intern(QStringLiteral("QTestType"));
  return name;
}

const QString* TQTestItem::SectionName() {
  static const QString* const name = TNameTable::Intern(QStringLiteral("QTestTypeAdd"));
  return name;
}

void TQTestItem::WireValue(TValueData* AValue) {
  // node names are texts of the name table: the same text, the same pointer
  const QString* name = &AValue->GetDataName();
  if (name == TypeName()) {
    // the test pages switch a kind on and off by its type: never disabled
    AValue->GUIStates().IncludeState(TGUIState::gsEnable);
  } else if (name == SectionName()) {
    AValue->SetOnGetValue([this](TValueData* AShown) {
      if (AShown->GetWorldNorm() != u"A") return QString();
      const QString type = Read(this, QStringLiteral("QTestType"));
      if (type == u"Tensile") return QStringLiteral("(QW-150)");
      if (type == u"Bend") return QStringLiteral("(QW-160)");
      if (type == u"Impact") return QStringLiteral("(QW-170)");
      if (type == u"FilletWeld") return QStringLiteral("(QW-180)");
      return QString();
    });
  }
}

void TQTestDataA::ValueChanged(TValueData* Value) {
  TBaseItem::ValueChanged(Value);
  if (!Value || Value->ParentData() != this) return;
  if (Value->GetDataName() == u"QTTSubType" && Value->GetWorldNorm() == u"W")
    TWPQRUtils::HandleTTSubTypeChange(this);
}

void TQTestRun::ValueChanged(TValueData* Value) {
  TBaseItem::ValueChanged(Value);
  if (!Value || Value->ParentData() != this) return;
  const QString& name = Value->GetDataName();
  const bool aws = Value->GetWorldNorm() == u"W";
  if (name == u"QNTTestType") {
    if (aws) TWPQRUtils::HandleNTTestTypeChange(this);
  } else if (name == u"QITValue1" || name == u"QITValue2" || name == u"QITValue3") {
    TWPQRClacUtils::Calc_IT_Average(this);
  } else if (name == u"Shape" || name == u"A" || name == u"B") {
    TWPQRClacUtils::Calc_TT_Dimension(this);
    TWPQRClacUtils::Calc_TT_Dimension_Text(this);
  } else if (name == u"QBTType") {
    if (aws) TWPQRUtils::HandleBTTypeChange(this);
  }
}

// ------------------------------------------------------------ registration

void registerWPQRDataClasses() {
  using procnode::Register;
  TMorvDataFactory& f = DataFactory();
  Register<TWPQRFile>(f, QStringLiteral("WPQRFile"));
  Register<TWPQR>(f, QStringLiteral("WPQR"));
  Register<TWPQRData>(f, QStringLiteral("WPQRData"));
  Register<TWPQRScopeArea>(f, QStringLiteral("WPQRScopeArea"));
  Register<TWPQRScopeList>(f, QStringLiteral("WPQRScopeList"));
  // the processes of a range of approval
  Register<TBaseItem>(f, QStringLiteral("ScopeProcess"));
  Register<TWPQRDataA>(f, QStringLiteral("DataA"), QStringLiteral("WPQR2Head"));
  Register<TWPQRTestData>(f, QStringLiteral("WPQRTestData"));
  Register<TQTestDataA>(f, QStringLiteral("QTestDataA"));
  Register<TQTestRun>(f, QStringLiteral("QTestRun"));
  for (const QString& name : TWPQRTestData::TestNodeNames()) Register<TQTestItem>(f, name);
  Register<TItemList>(f, QStringLiteral("WPQRTestCenterList"));
  Register<TMDRData>(f, QStringLiteral("MDR"));
  Register<TWDRData>(f, QStringLiteral("WDR"));
  Register<TWDRDataA>(f, QStringLiteral("WDRDataA"));
  Register<TQProcessData>(f, QStringLiteral("QProcessData"));
  Register<TQWelder>(f, QStringLiteral("QWelder"));
  Register<TWDRSettings>(f, QStringLiteral("WDRSettings"));
  // the record's two sketches, saved only when they hold a picture
  Register<TWDRSketches>(f, QStringLiteral("Sketches"));
  Register<TQPass>(f, QStringLiteral("QPass"));
  Register<TBaseItem>(f, QStringLiteral("GW1"), QStringLiteral("AGas"));
  Register<TBaseItem>(f, QStringLiteral("GW2"), QStringLiteral("AGas"));
  for (const char* plain : {"WPQRScopeItem", "ProcessData", "Soaking", "PWHT", "WPQRTestCenter", "QTestGeneral",
                            "MDRDataA", "SZW", "HeatTreatment", "Tungsten"})
    Register<TBaseItem>(f, QString::fromLatin1(plain));
}

}  // namespace morv
