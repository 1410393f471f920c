#pragma once
// The welder register: the root with its welder list, welders with their
// qualifications, and each qualification with its scopes, weld processes,
// exam rows, test centres and extension protocol. Values and sub-nodes come
// from the field catalogue "WelderQuali2"; these classes add the content new
// nodes get, the computed values (dates, alarm levels, captions) and the
// rules that run when a value changes. The date and alarm arithmetic lives
// in QualiNorm.h and Alarms.h.

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/catalogue/DataVersion.h"
#include "data/io/MainData.h"
#include "data/node/BaseItem.h"
#include "data/node/DataDefs.h"
#include "data/node/ItemList.h"
#include "data/node/SelDatas.h"
#include "data/node/TreeNav.h"
#include "welders/QualiNorm.h"

namespace morv {

class TWeldQualiScope;
class TWeldQuali;
class TWelder;

// ------------------------------------------------------------ scopes

// A scope of a qualification or of one of its weld processes, told apart by
// "wqsType": "T" the test piece, "R" the range stated on the certificate,
// "C" the range computed from "T" (never saved).
class TWeldQualiScope : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TWeldQualiScope"); }
  // Sets "wqsType" (made when missing) without a change notice and binds
  // the caption "wqsCaption" ("vawqsProof", "vawqsScope", "vawqsCalced").
  void Init(const QString& AType);
  // Init for a scope that a load reads right after it is made: "wqsType"
  // is left to the file (a value the read keeps as its text costs less
  // than one made and read over); FinishRead gives it AType when the file
  // held none, as Init's text would have stayed. AType is one letter.
  void InitForRead(const QString& AType);
  void FinishRead();
  // The text of "wqsType".
  QString ScopeType() const;
  // Below a weld process.
  bool isProcessScope() const;
  bool isNormalScope() const { return !isProcessScope(); }
  bool isScopeTest() const { return ScopeType() == u"T"; }
  // The nearest qualification above the scope; none when there is none.
  TWeldQuali* GetQuali() const;
  // The joint-type rules of test scopes, then the calculator (see the .cpp).
  void ValueChanged(TValueData* Value) override;
  // The caption of a scope set up by Init gets its getter when it is made.
  void PendingChildMade(TBaseData* AChild) override;

 private:
  friend class TWeldQualiScopeList;
  // Init or InitForRead for a scope whose list knows whether it lies
  // below a weld process (asked once for the scopes of a list).
  void InitAs(const QString& AType, bool AForRead, bool AProcessScope);
  void BindCaption(TValueData* ACaption);
  // The caption and the joint links of a scope of AType; AProcessScope
  // is isProcessScope().
  void SetUp(const QString& AType, bool AProcessScope);
  bool FInited = false;
  // The type InitForRead left to the file; 0 once it is settled.
  char16_t FTypeAfterRead = 0;
};

class TWeldQualiScopeList : public TItemList {
 public:
  TWeldQualiScopeList();
  TWeldQualiScopeList(TBaseData* AParentData, const QString& ANodeName);
  QString ClassName() const override { return QStringLiteral("TWeldQualiScopeList"); }
  // A new list holds "T", "R" and "C" in this order; "C" is not saved.
  void AfterCreate() override;
  // A list that a load made leaves the types of "T" and "R" to the file;
  // after the read, a scope the file gave no type gets the one of its
  // place.
  void ReadFromXMLNode(pugi::xml_node ParentNode, int idx) override;
  // Appends a scope of AType set up as a new list's scopes are (no change
  // notice); none when the catalogue makes no scope.
  TWeldQualiScope* MakeScope(const QString& AType);
  // The first scope whose "wqsType" equals AType, none when there is none.
  TWeldQualiScope* byType(const QString& AType) const;
  // Copies item by item into the items of Dest at the same positions (both
  // hold "T", "R", "C"); nothing when this list may not be copied.
  void AssignTo(TBaseData* Dest, TDataNoise ANoise) override;
  void AssignTo_N(TBaseData* Dest, TDataNoise ANoise, const TAssignNameMapRef& ANameMap) override;

 private:
  TWeldQualiScope* MakeScope(const QString& AType, bool AForRead, bool AProcessScope);
  // Whether the list's scopes lie below a weld process.
  bool ScopesOfProcess() const;
  // Set by an AfterCreate that a load runs: the scopes wait for the read.
  bool FTypesLeftToRead = false;
};

// ------------------------------------------------------------ processes

// A weld process of a qualification; its default list is its own scope
// list "WeldQualiScopeList".
class TWeldQualiProcess : public TBaseItem {
 public:
  TWeldQualiProcess();
  TWeldQualiProcess(TBaseData* AParentData, const QString& ANodeName);
  QString ClassName() const override { return QStringLiteral("TWeldQualiProcess"); }
  TWeldQualiScopeList* GetWQScopes() const;
};

class TWeldQualiProcessList : public TItemList {
 public:
  using TItemList::TItemList;
  QString ClassName() const override { return QStringLiteral("TWeldQualiProcessList"); }
  // A new list holds one process; a list that a load made gets it from the
  // file, and one only when the file has none (ReadFromXMLNode).
  void AfterCreate() override;
  void ReadFromXMLNode(pugi::xml_node ParentNode, int idx) override;

 private:
  void AddDefaultProcess();
  bool FProcessLeftToRead = false;
};

// ------------------------------------------------------------ exams

// One exam row of a qualification ("TypeC" the exam name, "Passed",
// "Demanded").
class TWeldQualiExamType : public TBaseItem {
 public:
  MORV_DATA_ATTRIBUTES(TWeldQualiExamType, "", "WelderQualiExam")
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TWeldQualiExamType"); }
};

class TWeldQualiExamList : public TItemList {
 public:
  MORV_DATA_ATTRIBUTES(TWeldQualiExamList, "", "WelderQualiExam")
  using TItemList::TItemList;
  QString ClassName() const override { return QStringLiteral("TWeldQualiExamList"); }
  // A new, empty list gets the seven default rows.
  void AfterCreate() override;
  // The stored rows replace the list; a file without rows leaves the
  // default rows.
  void ReadFromXMLNode(pugi::xml_node ParentNode, int idx) override;
  // The first row whose "TypeC" equals AType, none when there is none.
  TWeldQualiExamType* byType(const QString& AType) const;
  // Appends the default rows ("Sichtprüfung" ... "Makroskop. Untersuchg.*").
  void AddDefaultRows();
};

// The test centres of a qualification: who evaluated the films or
// specimens, who did the mechanical tests, who supervised ("Kind").
class TWeldQualiTestCenterList : public TItemList {
 public:
  using TItemList::TItemList;
  QString ClassName() const override { return QStringLiteral("TWeldQualiTestCenterList"); }
};

// ------------------------------------------------------------ protocol

// An entry of the extension protocol: "Type" "ExtSixMonth" or
// "ExtValidity", the dates "DateOfExtension" and "StartDateOfExt", "Name",
// "Title", "Reference", and the computed end "DateValidUntil".
class TProtocolItem : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TProtocolItem"); }
  void AfterCreate() override;
  // The end of the period the entry opens; null for another type.
  QDate DateValidUntil() const;
};

class TProtocolExtensionList : public TItemList {
 public:
  using TItemList::TItemList;
  QString ClassName() const override { return QStringLiteral("TProtocolExtensionList"); }
};

// ------------------------------------------------------------ qualifications

class TWeldQuali : public TBaseItem, public INavQualification {
 public:
  TWeldQuali();
  TWeldQuali(TBaseData* AParentData, const QString& ANodeName);
  QString ClassName() const override { return QStringLiteral("TWeldQuali"); }

  // The values and children of the catalogue, the three test centres (for
  // a load, after its read), the computed values (bound here; "Visible"
  // made when the catalogue has none, never saved).
  void AfterCreate() override;
  // A computed value the catalogue left to first use gets its getter now.
  void PendingChildMade(TBaseData* AChild) override;
  // The change rules of the qualification (see the .cpp).
  void ValueChanged(TValueData* Value) override;
  // A change of the extension protocol re-announces "SixMonth".
  void ListChanged(TBaseData* List) override;
  // After the read: the old exam name "Durchstrahlungsprüfung" becomes
  // "RT / UT" without marking the register modified. A qualification that
  // a load made gets the test centres the file lacks here (see AfterCreate).
  void AfterReadXMLNode() override;

  // The child "WeldQualiScopeList"; none when missing.
  TWeldQualiScopeList* GetWQScopes() const;
  // The child "WeldQualiProcessList"; none when missing.
  TWeldQualiProcessList* GetProcesses() const;
  // The child "ExamList"; none when missing.
  TWeldQualiExamList* GetExamList() const;
  // The child "ProtocolExtensionList"; none when missing.
  TItemList* GetProtocolList() const;
  // The parent node when it is a welder.
  TWelder* GetWelder() const;
  // Not "Filtered" itself, and not both scopes "T" and "R" "Filtered" (a
  // missing scope counts as not filtered).
  bool IsVisible() const;
  // "State" true.
  bool IsActive() const;

  TBaseData* NavScopeByType(const QString& AType) const override;
  // "X" when "WelderType" reads "X"; else the text of "EA".
  TWorldNorm GetWorldNorm() const override;

  // The stored "WelderType", else by the norm ("W" welders, "O" operators,
  // "X" other certificates, empty for no norm).
  QString WelderType() const;
  // The heading of ASME and AWS certificates; empty for the others.
  QString CertificateCaption() const;
  // The dates (null for none) and alarm levels (0 to 4).
  QDate SixMonth() const;
  QDate ValidUntil() const;
  QDate ValidUntilNext() const;
  QDate OtherCertUntil() const;
  int AlertSixM() const;
  int AlertValid() const;

  // Runs the range calculator on the own "T" scope and the "T" scope of
  // each process, only while QualiCalcingAllowed.
  void CalcQuali();
  // Hands a change of the own "T" scope to the "T" scope of every process.
  void NotifyProcessScopesValueChanged(TValueData* Value);
  // Whether an extension of the kind "ExtSixMonth" or "ExtValidity" may be
  // entered.
  bool isExtensionAllowed(const QString& AExtType) const;

  // The calculator runs only while this is on (the qualification editor
  // switches it on).
  bool QualiCalcingAllowed = false;

 private:
  // Binds the getter of the computed value AValue; false when AValue is
  // none of them.
  bool BindComputed(TValueData* AValue);
  // Appends the test centres of the three the list lacks (those past its
  // count); with AAfterRead, a centre the file gave no kind gets the one
  // of its place first.
  void AddTestCentres(bool AAfterRead);
  // Set by an AfterCreate that a load runs: the centres wait for the read.
  bool FCentresLeftToRead = false;

 public:
  // A number a view may give the qualification; never saved.
  int FTempID = 0;

  // The process-wide alarm-day thresholds, indexed by TAlarmDayType.
  static int GetSixMonth_Days(TAlarmDayType AType);
  static void SetSixMonth_Days(TAlarmDayType AType, int ADays);
  static int GetValidCertDays(TAlarmDayType AType);
  static void SetValidCertDays(TAlarmDayType AType, int ADays);
  static int GetOtherCertDays(TAlarmDayType AType);
  static void SetOtherCertDays(TAlarmDayType AType, int ADays);
  // Puts the three tables back to their defaults (0/14/28, 0/14/28,
  // 0/90/180).
  static void ResetAlarmDays();

 private:
  QString StoredText(const QString& AName) const;
};

class TWeldQualiList : public TItemList {
 public:
  using TItemList::TItemList;
  QString ClassName() const override { return QStringLiteral("TWeldQualiList"); }
  // After the list notice, the welder checks its alarm (not while the list
  // or the welder reads).
  void DoNotify(TObject* Sender, TBaseData* Item, TListNotification Action) override;
};

// ------------------------------------------------------------ welders

class TWelder : public TBaseItem {
 public:
  MORV_DATA_ATTRIBUTES(TWelder, "", "Welder")
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TWelder"); }
  // The values of the catalogue, the picture "Pic1", the computed values;
  // copying a welder copies neither its qualifications nor its alarms.
  void AfterCreate() override;
  // Binds a computed value the catalogue left to first use when it is made.
  void PendingChildMade(TBaseData* AChild) override;
  // "FolderUse" makes the folder name; a qualification's "SixMonth" or
  // "State" checks the alarm.
  void ValueChanged(TValueData* Value) override;
  // The child "QualificationList"; none when missing.
  TWeldQualiList* GetQualis() const;
  // "State" true.
  bool IsActive() const;
  // The alarm levels over the active qualifications.
  int AlertWelder() const;
  int AlertOperator() const;
  int AlertSixM() const;
  int AlertValid() const;
  // "AlertSixM" and "AlertValid" in one pass over the qualifications.
  void AlarmLevels(int& ASixMonth, int& AValid) const;
  // Writes the highest six-month level of the active qualifications into
  // "AlertSixM" (its getter computes it anew): the write is the change
  // notice that refreshes the welder's rows.
  void CheckAlarm();

 private:
  // Binds the computed value AValue (by its name) to its getter; false for
  // a value that is not computed.
  bool BindComputed(TValueData* AValue);
};

class TWelderList : public TItemList {
 public:
  using TItemList::TItemList;
  QString ClassName() const override { return QStringLiteral("TWelderList"); }
};

// A selection of welders for a printout: holds them weakly, owns none.
class TSelWelderList {
 public:
  void Add(TWelder* AWelder) { FItems.emplace_back(AWelder); }
  int Count() const { return static_cast<int>(FItems.size()); }
  // None when the welder died.
  TWelder* Items(int Index) const { return FItems.at(static_cast<size_t>(Index)).get(); }
  std::vector<TWeak<TWelder>>& Raw() { return FItems; }

 private:
  std::vector<TWeak<TWelder>> FItems;
};

// ------------------------------------------------------------ register

class TAllQualiData : public TMainData, public INavWelderRegister, public ISelDatas {
 public:
  MORV_DATA_ATTRIBUTES(TAllQualiData, "V4.0", "WelderQualiData")
  TAllQualiData();
  ~TAllQualiData() override;
  QString ClassName() const override { return QStringLiteral("TAllQualiData"); }

  // The values of the catalogue; "VisibleWelderCount" (made when missing,
  // never saved).
  void AfterCreate() override;
  // Every welder checks its alarm, then the modified flag is cleared.
  void AfterReadData() override;

  // The child "WelderList"; none when missing.
  TWelderList* GetWelders() const;
  TSelectionList* GetSelDatas() override { return FSelectionList.get(); }

  // The focused item, the active welder and qualification: held weakly, so
  // deleting their node leaves none.
  TBaseItem* FocusedData() const { return FFocusedData.get(); }
  TWelder* ActiveWelder() const { return FActiveWelder.get(); }
  TWeldQuali* ActiveQuali() const { return FActiveQuali.get(); }
  // Stores AWelder when it is another one and sends "&ObsWelderActivated".
  void SetActiveWelder(TWelder* AWelder);
  // Stores AQuali when it is another one and sends "&ObsQualiActivated".
  void SetActiveQuali(TWeldQuali* AQuali);
  // Focuses a welder, a qualification or none, activates what belongs to
  // it and sends "&ObsWelderOrQualiFocused"; nothing when unchanged.
  void SetFocusedData(TBaseItem* AItem);

  // The highest "AlertSixM" and "AlertValid" over the active welders as
  // text; "0" for none.
  QString GetAlarmValue() const;

  TBaseData* NavActiveWelder() const override;

 private:
  TWeak<TWelder> FActiveWelder;
  TWeak<TWeldQuali> FActiveQuali;
  TWeak<TBaseItem> FFocusedData;
  std::unique_ptr<TSelectionList> FSelectionList;
};

// ------------------------------------------------------------ helpers

class TWeldQualiHelper {
 public:
  // The norm named by the text of the qualification's "ProofNorm"; qnNone
  // for no qualification.
  static TMorvQualiNorm GetNorm(const TWeldQuali* AQuali);
  // How many weld processes a qualification may hold: 1, for ASME and AWS
  // 3 (welders) or 2 (operators).
  static int GetMaxProcessCount(const TWeldQuali* AQuali);
};

}  // namespace morv
