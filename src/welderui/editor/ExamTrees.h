#pragma once
// The type-of-test lists of the qualification editor.
//
// - TffWelderQualiExamETree ("ffWelderQualiExamETree"): the exam rows of an
//   ISO/EN welder qualification, one per kind of test ("TypeC") with
//   "Passed" and "Demanded".
// - TffDefaultExamTree ("ffDefaultExamTree"): four templates (fracture test,
//   macro examination, radiography, bend test) beside it; accepting one
//   fills every exam row at once by the row's kind of test.
// - TffWelderQualiExamATree ("ffWelderQualiExamATree"): the tests an
//   ASME/AWS test piece went through, with commands to add and delete one;
//   its rows grow to their text.
// A double click on a cell of a look-up list in either list steps the cell
// to the next entry of its list, from the last back to the first.

#include <QString>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "controls/tree/VTreeHelper.h"
#include "views/matrix/BaseTree.h"
#include "views/matrix/MatrixTreeRowData.h"

class QAction;
class QPushButton;
class QToolBar;

namespace morv {

class TItemList;
class TValueData;

namespace qualieditor {
// Sets AValue to the entry after its stored text in its look-up list (the
// first after the last); false, with nothing changed, when the value has no
// list, its text is no entry or the list holds fewer than two entries.
bool StepLookupValue(TValueData* AValue);
}  // namespace qualieditor

class TffWelderQualiExamETree : public TffMatrixTreeRowData {
  Q_OBJECT
 public:
  explicit TffWelderQualiExamETree(QWidget* AParent = nullptr);
  ~TffWelderQualiExamETree() override;
  // After the base: every column 200 pixels at 96 dpi, all but the first centred.
  void LoadData() override;
};

class TffWelderQualiExamATree : public TffMatrixTreeRowData {
  Q_OBJECT
 public:
  explicit TffWelderQualiExamATree(QWidget* AParent = nullptr);
  ~TffWelderQualiExamATree() override;
  // After the base: the test's name takes the width the other columns
  // leave, so that a long name needs no more than two lines.
  void LoadData() override;
  // Every row measured anew at the columns' present widths.
  void RemeasureRows();
  void InitImages(IImages* AImages) override;
  void InitLang() override;

  TItemList* ExamList() const;
  // A new "ExamA" after the focused one, else at the end.
  void acExamAAddExecute();
  // Deletes the focused one.
  void acExamADeleteExecute();

  QToolBar* ToolBar1;
  QAction* acExamAAdd;
  QAction* acExamADelete;
};

class TffDefaultExamTree : public TffBaseTree {
  Q_OBJECT
 public:
  // One template: the pair (Passed, Demanded) for each of the seven kinds of test.
  class TExamDefData {
   public:
    std::array<std::pair<QString, QString>, 7> FTests;
    QString CaptionLangID;
    QString Caption;
    TExamDefData();
  };

  // The kind of test (0 to 6) of an exam row's "TypeC" text; 0, the visual
  // test, for a text that is none of the seven.
  static int TestKind(const QString& ATypeC);
  // The seven "TypeC" texts in the order of their kinds.
  static const std::array<const char*, 7>& KindTexts();

  explicit TffDefaultExamTree(QWidget* AParent = nullptr);
  ~TffDefaultExamTree() override;
  void InitLang() override;

  // The focused template into every row of the exam list shown; nothing
  // without a focused template or without data.
  void Accept();
  TExamDefData* Template(int AIndex) const;
  int TemplateCount() const { return static_cast<int>(FExamDefDataList.size()); }
  // Focuses the row of a template.
  void FocusTemplate(int AIndex);

  QPushButton* btnOK;
  std::unique_ptr<TMyVTreeHelper<TExamDefData>> HH;

 private:
  std::vector<std::unique_ptr<TExamDefData>> FExamDefDataList;
};

}  // namespace morv
