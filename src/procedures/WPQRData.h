#pragma once
// The WPQR document and the WPQR list.
//
// A WPQR is a tree of data nodes whose fields come from the field
// catalogues ("WPQR2Data", "WPQR2Head", "WDRData", "MDRData", "QTest",
// "WPQR2ScopeArea"); these classes add what the catalogues can't say: the
// parts a new document makes for itself, the values computed when they are
// read (signs of the process entries, the labels of the passes, the
// undersign statement, the process types of the head) and the rules that
// run when a value changes (welding speed and heat input of a pass,
// wire-speed units, numbering, the aggregation of the passes into the
// process entries, the AWS references of the tests). Every rule that needs
// an ancestor or a child it can't find skips its step silently.

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "data/catalogue/DataVersion.h"
#include "data/node/BaseItem.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"

namespace morv {

class TItemList;
class TWPSData;
class TWDRData;
class TQProcessData;

// ------------------------------------------------------------ list

// The collection of WPQR list entries ("WPQR", saved in "WPQR.index").
class TWPQR : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TWPQR"); }
  // The list "WPQRFileList"; none when missing.
  TItemList* GerWPQRFiles() const;
};

class TWPQRData;

// One entry of the WPQR list: the summary of a WPQR file; while the WPQR is
// open its document hangs below it as "WPQRData".
class TWPQRFile : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TWPQRFile"); }
  // The entry's own "EA".
  TWorldNorm GetWorldNorm() const override;
  // Writes the entry without a loaded document: the list file holds the
  // summaries only, also while documents are open.
  void SaveToXMLNode(pugi::xml_node Node) override;
  // The loaded document; none while the WPQR is not open.
  TWPQRData* GetWPQRData() const;
};

// ------------------------------------------------------------ document

class TWPQRDataA;
class TWPQRScopeArea;
class TMDRData;
class TWPQRTestData;

// A WPQR document. Its norm letter is the value "EA": "E" ISO/EN, "A" ASME,
// "W" AWS.
class TWPQRData : public TBaseItem, public IFileDataVersion, public IMainData {
 public:
  MORV_DATA_ATTRIBUTES(TWPQRData, "10.0", "WPQR2Data")
  TWPQRData();
  TWPQRData(TBaseData* AParentData, const QString& ANodeName);
  ~TWPQRData() override;
  QString ClassName() const override { return QStringLiteral("TWPQRData"); }

  // The values of "WPQR2Data" (among them the head "DataA"), then, made by
  // node name and catalogue, the range of approval, the embedded WPS, the
  // weld data record, the weld test record and the tests; last the
  // computed undersign statement of the head.
  void AfterCreate() override;
  // The document's own "EA".
  TWorldNorm GetWorldNorm() const override;
  // A value of the head or the WPS that the WDR head restates: the WDR
  // head follows it (TWPQR_to_WDR::SourceChanged).
  void ValueChanged(TValueData* Value) override;

  // ------------------------------------------------------------ document root
  const QString& GetDataName() const override { return TBaseData::GetDataName(); }
  IDataVersion* GetDataVersion() const override { return FDataVersion.get(); }
  TMorvDataVersion& DataVersion() const { return *FDataVersion; }
  bool GetReadOnly() const override { return FReadOnly; }
  void SetReadOnly(bool Value) override { FReadOnly = Value; }
  bool GetModified() const override { return TBaseData::GetModified(); }
  void SetModified(bool Value) override { TBaseData::SetModified(Value); }
  // The WPQR domain.
  TMorvDataDomain GetDataDomain() const override;
  // Nothing: the generic reader and writer handle the document node by node.
  void ReadFromXML(pugi::xml_node) override {}
  void SaveToXML(pugi::xml_node) override {}
  void AfterReadData() override {}

  // ------------------------------------------------------------ parts
  TWPQRDataA* GetWPQRHead() const;
  TWPQRScopeArea* GetScopeArea() const;
  TWPSData* GetWPS() const;
  TWDRData* GetWDR() const;
  TMDRData* GetMDRData() const;
  TWPQRTestData* GetTestData() const;

  // Replaces the embedded WPS by a new, empty one; the new WPS, or none
  // when the exchange did not take place.
  TWPSData* NewWPS();

 private:
  // The range of approval, the embedded WPS, the weld data record, the
  // weld test record and the tests, each unless the document has it.
  void AddParts();
  std::shared_ptr<TMorvDataVersion> FDataVersion;
  bool FReadOnly = false;
};

// The head of a WPQR ("DataA" of "WPQR2Head").
class TWPQRDataA : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TWPQRDataA"); }
  // The values of the catalogue; "WeldProcessTypes" reads the processes of
  // the weld data record with their execution ("135 (Manual), 141"), or
  // while it names none those of the passes of the record's own WPS,
  // "wqsUndersignStatement" the declaration of an ASME or AWS document
  // while it holds no text. A value still to be made is wired when it is
  // made (PendingChildMade).
  void AfterCreate() override;
  void PendingChildMade(TBaseData* AChild) override;
  // The test standard and the WPS number are also the range of approval's
  // and the weld data record's: a change of either is carried there at once.
  void ValueChanged(TValueData* Value) override;
  // The text "TestDate", "Examiner" or "ExamBody" held before its last
  // change ("" before any).
  QString TextBefore(const QString& AName) const;

 private:
  static const QString* ProcessTypesName();
  static const QString* StatementName();
  // "TestDate", "Examiner", "ExamBody": the values the test overview takes
  static const QString* TakenName(int AIndex);
  // AName: the value's name as the name table holds it
  void WireValue(TValueData* AValue, const QString* AName);

  QHash<QString, QString> FTextsBefore;
};

// The range of approval.
class TWPQRScopeArea : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TWPQRScopeArea"); }
  // The values of the catalogue, then the list "WPQRScopeList" of
  // "WPQRScopeItem" entries, whose catalogue entry is the matrix
  // "WPQR2ScopeList" (the catalogue would name the list after its items).
  void AfterCreate() override;
  // The list "WPQRScopeList"; none when missing.
  TItemList* GetScopeList() const;
};

// The items of the range of approval: a new list has one item.
class TWPQRScopeList : public TItemList {
 public:
  using TItemList::TItemList;
  QString ClassName() const override { return QStringLiteral("TWPQRScopeList"); }
  void AfterCreate() override;
};

// ------------------------------------------------------------ weld data record

class TWDRSettings;

// The welding data record of the test weld ("WDR").
class TWDRData : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TWDRData"); }
  // After reading, the head's "UseWorkShopRecord" is announced as changed,
  // so that a workshop record is aggregated from its passes and any other
  // record recomputes the heat input of its process entries.
  void AfterReadXMLNode() override;

  TBaseData* GetDataA() const;
  TItemList* GetDataListP() const;
  // The pass list "QPassList"; none when missing.
  TItemList* GetPassList() const;
  TWDRSettings* GetSettings() const;
  // The first process entry whose "GID" is AGID exactly; none without a
  // list or a match.
  TQProcessData* GetProcessbyGID(const QString& AGID) const;

  // Aggregates the passes into the process entries (a workshop record
  // only); while the aggregation is held, the request is remembered and
  // carried out once when the last hold ends. Work on every pass holds it,
  // so that a list of passes is aggregated once, not after every pass.
  // The aggregation asked for when the record was read in keeps the
  // temperatures its entries hold (TQPass_to_QProcess::TransferData).
  void AggregatePasses();
  void HoldAggregation() { ++FAggregationHolds; }
  void ReleaseAggregation();

 private:
  int FAggregationHolds = 0;
  bool FAggregationPending = false;
  // set while the record's own rules run after it was read
  bool FAfterLoad = false;
  // a request remembered during a hold came from an edit
  bool FPendingEdit = false;
};

// Holds the aggregation of the record above a node (a pass, the pass list,
// the settings) for its lifetime.
class TWDRAggregationHold {
 public:
  explicit TWDRAggregationHold(const TBaseData* ANode);
  ~TWDRAggregationHold();
  TWDRAggregationHold(const TWDRAggregationHold&) = delete;
  TWDRAggregationHold& operator=(const TWDRAggregationHold&) = delete;

 private:
  TWeak<TWDRData> FRecord;
};

// The head of a weld data record.
class TWDRDataA : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TWDRDataA"); }
  // "UseWorkShopRecord": on aggregates the passes into the process entries,
  // off recomputes each entry's heat input from its own values.
  void ValueChanged(TValueData* Value) override;
};

// One welding process of the record; the passes refer to it by its "GID".
class TQProcessData : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TQProcessData"); }
  // The values of the catalogue; a new identity when "GID" is empty; "Sign"
  // reads "A", "B", ... by the position in the list, "SignedWeldProcess"
  // "A) 135".
  void AfterCreate() override;
  // A new "WeldProcess" sets the wire-speed units of "DrahtSpeed"; outside a
  // workshop record the inputs of the heat input recompute it.
  void ValueChanged(TValueData* Value) override;
  // "A" for the first entry of its list, "@" outside a list.
  QString Sign() const;
  // An entry made for a load whose element holds no "GID" text gets a new
  // identity before it reads, as a new entry has one.
  void ReadFromXMLNode(pugi::xml_node ParentNode, int idx) override;
  void PendingChildMade(TBaseData* AChild) override;

 private:
  void GiveIdentity();
  void WireValue(TValueData* AValue);
  static const QString* SignName();
  static const QString* SignedProcessName();
  bool FIdentityFromFile = false;
};

// One recorded pass.
class TQPass : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TQPass"); }
  // The values of the catalogue; in an ASME or AWS document "WeldProcess"
  // (the "GID" of a process entry) reads as the label of that entry.
  // A "WeldProcess" still to be made is wired when it is made
  // (PendingChildMade): nothing shows it during a load.
  void AfterCreate() override;
  void PendingChildMade(TBaseData* AChild) override;
  // Wire-speed units, welding speed, heat input and the aggregation of the
  // record, as the settings of the record say.
  void ValueChanged(TValueData* Value) override;
  // The process entry whose "GID" is the stored "WeldProcess"; none
  // without a record or a match.
  TQProcessData* GetLinkedProcess() const;
  // What a process typed into the pass's "WeldProcess" is stored as: the
  // "GID" of the first process entry of the record it names, by the
  // entry's letter ("A"), its label ("A) GTAW"), its "GID" or (outside an
  // ISO record) its process as stored ("GTAW"), letter case ignored. In an
  // ISO record any other text stays as typed: its passes may name their
  // process by number ("135"). Empty where the text names no entry, and
  // for an empty text.
  QString TypedProcessLink(const QString& ATyped) const;
  // The labels of the record's process entries ("A) GTAW"), in list order.
  QStringList ProcessLabels() const;
  // "WeldProcess" as the name table holds it.
  static const QString* ProcessLinkName();

 private:
  void WireProcessLabel(TValueData* AValue);
};

// Display and calculation switches of a record.
class TWDRSettings : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TWDRSettings"); }
  // The values of the catalogue with the defaults of a new record.
  void AfterCreate() override;
  // Switching a calculation on runs it over every pass of the record.
  void ValueChanged(TValueData* Value) override;
  bool Switch(const QString& AName) const;
};

// A welder of the record: "Fullname" reads first name and surname.
class TQWelder : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TQWelder"); }
  void AfterCreate() override;
};

// ------------------------------------------------------------ weld test record and tests

// The weld test record, derived from the rest of the document.
class TMDRData : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TMDRData"); }
  // The pass list "QPassList"; none when missing.
  TItemList* GetListPass() const;
};

class TQTestItem;

// The tests: general data, test centres and the nine test kinds in their
// fixed order.
class TWPQRTestData : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TWPQRTestData"); }
  void AfterCreate() override;
  // The nine test kinds in document order (not owned).
  const std::vector<TQTestItem*>& Tests() const { return FTests; }
  // The node names of the nine test kinds in document order.
  static const QStringList& TestNodeNames();

 private:
  std::vector<TQTestItem*> FTests;
};

// One test kind: "QTestType", the head "QTestDataA" and the runs.
class TQTestItem : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TQTestItem"); }
  // The values of the catalogue; "QTestType" is always enabled;
  // "QTestTypeAdd" reads the ASME section of the kind ("(QW-150)").
  void AfterCreate() override;
  void PendingChildMade(TBaseData* AChild) override;

 private:
  static const QString* TypeName();
  static const QString* SectionName();
  void WireValue(TValueData* AValue);
};

// The head of a test kind.
class TQTestDataA : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TQTestDataA"); }
  // AWS: a tensile sub-type sets its figure and acceptance references.
  void ValueChanged(TValueData* Value) override;
};

// One requirement or result row of a test.
class TQTestRun : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TQTestRun"); }
  // AWS references of the test method and bend type, the impact mean, the
  // cross-section and dimension text of a tensile specimen.
  void ValueChanged(TValueData* Value) override;
};

// Registers the WPQR classes with the class factory.
void registerWPQRDataClasses();

}  // namespace morv
