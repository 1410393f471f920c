#pragma once
// TffExamAValuesDlg01: asks for the measured values of a performed test of
// an ASME/AWS qualification, on one of two cards: a fracture test
// ("vaExamA_fracture1", "vaExamA_fracture2") its length and percentage, a
// macro examination ("vaExamA_macro1", "vaExamA_macro2") the two fillet
// sizes and the concavity or convexity. The numbers are typed in the user's
// number format and kept as decimal texts with a point among the sub-values
// of the test's "TypeOfTest" value ("Length", "Percentage", "FilletSize1",
// "FilletSize2", "ConValue", and "ConType" "Concav" or "Convex"); an empty
// box keeps no sub-value. Cancel keeps nothing.

#include "views/BaseDlg.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

namespace morv {

class TBaseData;

class TffExamAValuesDlg01 : public TffBaseDlg {
  Q_OBJECT
 public:
  explicit TffExamAValuesDlg01(QWidget* AParent = nullptr);

  // Whether a test type asks for values here.
  static bool AsksValues(const QString& ATypeOfTest);
  // Runs the dialog on AExam; true for OK (the values are then stored).
  static bool Execute1(TBaseData* AExam);

  // Chooses the card by the test's "TypeOfTest"; the boxes start empty.
  void SetExam(TBaseData* AExam);
  // The boxes of the card shown into the test's sub-values.
  void StoreValues();
  bool IsFracture() const;
  // The captions in the user's language (English where a text is missing).
  void InitLang() override;
  // OK: refused with a word while a box of the card shown holds no single
  // number.
  void OkClicked();

  QStackedWidget* CardPanel1;
  QWidget* CardFracture;
  QWidget* CardMacro;
  QLineEdit* eFractureLengt;
  QLineEdit* eFracturePercentage;
  QLineEdit* eMacroFilletSize1;
  QLineEdit* eMacroFilletSize2;
  QLineEdit* eMacroConValue;
  QRadioButton* rbConcavity;
  QRadioButton* rbConvexity;
  QLabel* imgConcave;
  QLabel* imgConvex;
  QLabel* lblLength;
  QLabel* lblPercent;
  QGroupBox* gbFilletSize;
  QGroupBox* gbConcavity;

 protected:
  void showEvent(QShowEvent* AEvent) override;

 private:
  TWeak<TBaseData> FExam;
};

}  // namespace morv
