#pragma once
// The welder register: the root with its welder list, welders with their
// qualifications, and each qualification with its scopes, weld processes
// and exam rows. Values and sub-nodes come from the field catalogues; these
// classes add the accessors, computed values and look-ups the program
// relies on.

#include <QString>

#include "data/node/BaseItem.h"
#include "data/catalogue/DataVersion.h"
#include "data/node/ItemList.h"
#include "data/io/MainData.h"
#include "data/node/TreeNav.h"
#include "welders/QualiNorm.h"

namespace morv {

class TWeldQualiScope;
class TWeldQuali;
class TWelder;

// ------------------------------------------------------------ scopes

// A scope of a qualification or of one of its weld processes, told apart by
// "wqsType": "T" the test piece, "R" the range stated on the certificate,
// "C" the range computed from "T".
class TWeldQualiScope : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TWeldQualiScope"); }
  // Sets "wqsType" (made when missing) without a change notice.
  void Init(const QString& AType);
  // The text of "wqsType".
  QString ScopeType() const;
};

class TWeldQualiScopeList : public TItemList {
 public:
  TWeldQualiScopeList();
  TWeldQualiScopeList(TBaseData* AParentData, const QString& ANodeName);
  QString ClassName() const override { return QStringLiteral("TWeldQualiScopeList"); }
  // The first scope whose "wqsType" equals AType, none when there is none.
  TWeldQualiScope* byType(const QString& AType) const;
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
  // The first row whose "TypeC" equals AType, none when there is none.
  TWeldQualiExamType* byType(const QString& AType) const;
};

// ------------------------------------------------------------ qualifications

class TWeldQuali : public TBaseItem, public INavQualification {
 public:
  TWeldQuali();
  TWeldQuali(TBaseData* AParentData, const QString& ANodeName);
  QString ClassName() const override { return QStringLiteral("TWeldQuali"); }

  // The values of the catalogue, then the computed "Visible" (made when the
  // catalogue has none; it is never saved).
  void AfterCreate() override;

  // The child "WeldQualiScopeList"; none when missing.
  TWeldQualiScopeList* GetWQScopes() const;
  // The child "ExamList"; none when missing.
  TWeldQualiExamList* GetExamList() const;
  // The parent node when it is a welder.
  TWelder* GetWelder() const;
  // Not "Filtered" itself, and not both scopes "T" and "R" "Filtered" (a
  // missing scope counts as not filtered).
  bool IsVisible() const;

  TBaseData* NavScopeByType(const QString& AType) const override;
  // "A" for ASME, "W" for AWS, "X" for other certificates, "E" for the
  // ISO and EN norms.
  TWorldNorm GetWorldNorm() const override;
};

class TWeldQualiList : public TItemList {
 public:
  using TItemList::TItemList;
  QString ClassName() const override { return QStringLiteral("TWeldQualiList"); }
};

// ------------------------------------------------------------ welders

class TWelder : public TBaseItem {
 public:
  MORV_DATA_ATTRIBUTES(TWelder, "", "Welder")
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TWelder"); }
  // The child "QualificationList"; none when missing.
  TWeldQualiList* GetQualis() const;
};

class TWelderList : public TItemList {
 public:
  using TItemList::TItemList;
  QString ClassName() const override { return QStringLiteral("TWelderList"); }
};

// ------------------------------------------------------------ register

class TAllQualiData : public TMainData, public INavWelderRegister {
 public:
  MORV_DATA_ATTRIBUTES(TAllQualiData, "V4.0", "WelderQualiData")
  TAllQualiData() = default;
  QString ClassName() const override { return QStringLiteral("TAllQualiData"); }

  // The child "WelderList"; none when missing.
  TWelderList* GetWelders() const;

  // The welder active in the welder window; none when there is none or it
  // has been deleted.
  TWelder* ActiveWelder() const { return FActiveWelder.get(); }
  // Stores AWelder when it is another one and sends "&ObsWelderActivated"
  // with it.
  void SetActiveWelder(TWelder* AWelder);

  TBaseData* NavActiveWelder() const override;

 private:
  TWeak<TWelder> FActiveWelder;
};

// ------------------------------------------------------------ helpers

class TWeldQualiHelper {
 public:
  // The norm named by the text of the qualification's "ProofNorm"; qnNone
  // for no qualification.
  static TMorvQualiNorm GetNorm(const TWeldQuali* AQuali);
};

class TMorvWelderUtils {
 public:
  // True when one qualification of the welder has its value "Visible"
  // true; false for no welder and for a welder without qualifications.
  static bool hasVisibleQualis(const TWelder* AWelder);
};

}  // namespace morv
