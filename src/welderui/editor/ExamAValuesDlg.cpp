/*
 * Collects the measured values of one fracture or macro test and writes them as sub-values of that
 * test's "TypeOfTest" value. Execute1 drives the sequence: SetExam keeps a weak reference to the
 * test and picks the card, the dialog stays open until OkClicked has accepted the boxes of that
 * card, and then StoreValues writes them. The check has to come before the store, because
 * EavDecimal turns a text it can't read into an empty one and EavStore skips empty texts silently.
 * Both cards are built in the constructor with English captions, which InitLang replaces where it
 * finds a translation.
 */
#include "welderui/editor/ExamAValuesDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/edits/IntegerEdit.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/NumberUtils.h"
#include "lang/Lingua.h"

namespace morv {

namespace {

QLineEdit* EavNumberBox(QWidget* AParent, const char* AName) {
  auto* box = new QLineEdit(AParent);
  box->setObjectName(QString::fromLatin1(AName));
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // what is typed is read by the one rule for typed numbers when OK is
  // pressed (accept), never dropped key by key
  box->setFixedWidth(80);
  return box;
}

QLabel* EavLabel(QWidget* AParent, const QString& AText) {
  auto* label = new QLabel(AText, AParent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

// AName serves twice: "konkav" gives the object name "img_konkav" and the resource
// ":/morvane/data/exam/konkav.svg", so renaming one means renaming the other.
QLabel* EavPicture(QWidget* AParent, const char* AName) {
  auto* label = new QLabel(AParent);
  label->setObjectName(QStringLiteral("img_%1").arg(QLatin1String(AName)));
  label->setPixmap(QIcon(QStringLiteral(":/morvane/data/exam/%1.svg").arg(QLatin1String(AName))).pixmap(64, 64));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// The box's number as a decimal text with a point; empty for an empty box
// or a text that is no number.
QString EavDecimal(const QLineEdit* ABox) {
  // Blanks around the number are dropped first. With a decimal comma in the user's format, " 2,5 "
  // is stored as "2.5", so the stored text doesn't depend on who typed it.
  const QString text = ABox->text().trimmed();
  double x = 0;
  if (text.isEmpty() || !StrToFloatLocale(text, x)) return {};
  return FloatToText(x, QLatin1Char('.'));
}

// An empty text writes nothing, so an unfilled box doesn't create a key with an empty value.
void EavStore(TValueInfo& AInfo, const QString& AKey, const QString& AText) {
  if (!AText.isEmpty()) AInfo.SetValue(AKey, AText);
}

}  // namespace

TffExamAValuesDlg01::TffExamAValuesDlg01(QWidget* AParent) : TffBaseDlg(AParent) {
  setObjectName(QStringLiteral("ffExamAValuesDlg01"));
  setWindowTitle(QStringLiteral("Input Values"));
  resize(343, 323 + 41);
  // Cuts whatever the base class connected from this button to the dialog, so that a click reaches
  // OkClicked alone. With a base handler still attached, the dialog could close before the numbers
  // are checked.
  disconnect(btnOK, &QPushButton::clicked, this, nullptr);
  connect(btnOK, &QPushButton::clicked, this, &TffExamAValuesDlg01::OkClicked);
  auto* client = new QVBoxLayout(ClientArea());
  CardPanel1 = new QStackedWidget(ClientArea());
  CardPanel1->setObjectName(QStringLiteral("CardPanel1"));
  client->addWidget(CardPanel1);

  CardFracture = new QWidget(CardPanel1);
  CardFracture->setObjectName(QStringLiteral("CardFracture"));
  auto* fracture = new QGridLayout(CardFracture);
  fracture->setContentsMargins(16, 16, 16, 16);
  eFractureLengt = EavNumberBox(CardFracture, "eFractureLengt");
  eFracturePercentage = EavNumberBox(CardFracture, "eFracturePercentage");
  lblLength = EavLabel(CardFracture, QStringLiteral("Length:"));
  lblPercent = EavLabel(CardFracture, QStringLiteral("Percent:"));
  fracture->addWidget(lblLength, 0, 0);
  fracture->addWidget(eFractureLengt, 0, 1);
  fracture->addWidget(lblPercent, 1, 0);
  fracture->addWidget(eFracturePercentage, 1, 1);
  // The unused column 2 and row 2 take the spare space, which keeps labels and boxes together at
  // the top left.
  fracture->setColumnStretch(2, 1);
  fracture->setRowStretch(2, 1);
  CardPanel1->addWidget(CardFracture);

  CardMacro = new QWidget(CardPanel1);
  CardMacro->setObjectName(QStringLiteral("CardMacro"));
  auto* macro = new QVBoxLayout(CardMacro);
  macro->setContentsMargins(16, 16, 16, 16);
  auto* sizeBox = gbFilletSize = new QGroupBox(QStringLiteral("Fillet size"), CardMacro);
  auto* sizeRow = new QHBoxLayout(sizeBox);
  eMacroFilletSize1 = EavNumberBox(sizeBox, "eMacroFilletSize1");
  eMacroFilletSize2 = EavNumberBox(sizeBox, "eMacroFilletSize2");
  sizeRow->addWidget(eMacroFilletSize1);
  sizeRow->addWidget(EavLabel(sizeBox, QStringLiteral("X")));
  sizeRow->addWidget(eMacroFilletSize2);
  sizeRow->addStretch(1);
  macro->addWidget(sizeBox);
  auto* conBox = gbConcavity = new QGroupBox(QStringLiteral("Concavity / Convexity"), CardMacro);
  auto* conGrid = new QGridLayout(conBox);
  imgConcave = EavPicture(conBox, "konkav");
  imgConvex = EavPicture(conBox, "konvex");
  rbConcavity = new QRadioButton(QStringLiteral("Concavity"), conBox);
  rbConcavity->setObjectName(QStringLiteral("rbConcavity"));
  // Both radio buttons have conBox as parent, so Qt makes them exclude each other. With this one
  // checked from the start, "ConType" is "Concav" unless the user picks the other.
  rbConcavity->setChecked(true);
  rbConvexity = new QRadioButton(QStringLiteral("Convexity"), conBox);
  rbConvexity->setObjectName(QStringLiteral("rbConvexity"));
  eMacroConValue = EavNumberBox(conBox, "eMacroConValue");
  conGrid->addWidget(imgConcave, 0, 0);
  conGrid->addWidget(imgConvex, 0, 1);
  conGrid->addWidget(rbConcavity, 1, 0, Qt::AlignHCenter);
  conGrid->addWidget(rbConvexity, 1, 1, Qt::AlignHCenter);
  // One box serves both choices and spans both columns; the radio button alone tells which of the
  // two the number measures.
  conGrid->addWidget(eMacroConValue, 2, 0, 1, 2, Qt::AlignHCenter);
  macro->addWidget(conBox);
  macro->addStretch(1);
  CardPanel1->addWidget(CardMacro);
}

void TffExamAValuesDlg01::InitLang() {
  TffBaseDlg::InitLang();
  // An empty answer, or the id itself, counts as a missing text, and the caption already in place
  // stays: "Length:" remains instead of the bare id "xlT_ExamAValuesLength".
  const auto text = [](const char* AId, const QString& AShown) {
    const QString id = QString::fromLatin1(AId);
    const QString t = Lingua().Text(QStringLiteral("New"), id);
    return t.isEmpty() || t == id ? AShown : t;
  };
  setWindowTitle(text("xlT_ExamAValuesTitle", windowTitle()));
  lblLength->setText(text("xlT_ExamAValuesLength", lblLength->text()));
  lblPercent->setText(text("xlT_ExamAValuesPercent", lblPercent->text()));
  gbFilletSize->setTitle(text("xlT_ExamAValuesFilletSize", gbFilletSize->title()));
  gbConcavity->setTitle(text("xlT_ExamAValuesConcavityConvexity", gbConcavity->title()));
  rbConcavity->setText(text("xlT_ExamAValuesConcavity", rbConcavity->text()));
  rbConvexity->setText(text("xlT_ExamAValuesConvexity", rbConvexity->text()));
  // both buttons as wide as the longer caption with room beside it ("Abbrechen")
  int width = 75;
  // Text width plus two average characters plus 16, and at least 75. A caption 70 wide with an
  // average character of 7 needs 70 + 14 + 16 = 100, so both buttons get 100.
  for (QPushButton* b : {btnOK, btnCancel})
    width = std::max(width, b->fontMetrics().horizontalAdvance(b->text()) + 2 * b->fontMetrics().averageCharWidth() + 16);
  for (QPushButton* b : {btnOK, btnCancel}) b->setMinimumWidth(width);
}

// The comparison ignores case but needs the whole text: "VAEXAMA_MACRO1" passes, "vaExamA_macro3"
// doesn't. StoreValues repeats this test before it writes.
bool TffExamAValuesDlg01::AsksValues(const QString& ATypeOfTest) {
  for (const char* t : {"vaExamA_fracture1", "vaExamA_fracture2", "vaExamA_macro1", "vaExamA_macro2"})
    if (ATypeOfTest.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Ask AsksValues before calling this: a type outside its four still gets the macro card, and
// StoreValues then writes nothing although the result is true. Any result other than OK returns
// before the test is touched.
bool TffExamAValuesDlg01::Execute1(TBaseData* AExam) {
  TffExamAValuesDlg01 dlg;
  dlg.SetExam(AExam);
  if (dlg.ShowModal() != mrOk) return false;
  dlg.StoreValues();
  return true;
}

// Without a test, or without a "TypeOfTest" value, the kind is empty and the answer is false,
// which leads to the macro card.
bool TffExamAValuesDlg01::IsFracture() const {
  const TBaseData* exam = FExam.get();
  const TValueData* type = exam ? exam->ValueD(QStringLiteral("TypeOfTest")) : nullptr;
  const QString kind = type ? type->GetS() : QString();
  return kind.compare(QLatin1String("vaExamA_fracture1"), Qt::CaseInsensitive) == 0 ||
         kind.compare(QLatin1String("vaExamA_fracture2"), Qt::CaseInsensitive) == 0;
}

void TffExamAValuesDlg01::SetExam(TBaseData* AExam) {
  // Has to precede IsFracture, which reads the type through FExam. The reference is weak, so if
  // the test is deleted while the dialog is open, StoreValues finds null and leaves.
  FExam = TWeak<TBaseData>(AExam);
  CardPanel1->setCurrentWidget(IsFracture() ? CardFracture : CardMacro);
}

void TffExamAValuesDlg01::showEvent(QShowEvent* AEvent) {
  TffBaseDlg::showEvent(AEvent);
  (CardPanel1->currentWidget() == CardFracture ? eFractureLengt : eMacroFilletSize1)->setFocus();
}

void TffExamAValuesDlg01::OkClicked() {
  // a box whose text is not one number keeps the dialog open, says why and
  // keeps the text for its correction
  const QList<QLineEdit*> boxes = CardPanel1->currentWidget() == CardFracture
                                      ? QList<QLineEdit*>{eFractureLengt, eFracturePercentage}
                                      : QList<QLineEdit*>{eMacroFilletSize1, eMacroFilletSize2, eMacroConValue};
  // Only the boxes of the visible card are checked, in the order they are laid out. The first
  // refusal ends the loop, so the user gets one message at a time with the cursor in the box
  // concerned.
  for (QLineEdit* box : boxes) {
    const QString refusal = EditNumberRefusal(box->text(), TNumberForm::Single);
    if (refusal.isEmpty()) continue;
    SayNumberRefused(refusal);
    box->setFocus();
    return;
  }
  SetModalResult(mrOk);
}

void TffExamAValuesDlg01::StoreValues() {
  TBaseData* exam = FExam.get();
  TValueData* type = exam ? exam->ValueD(QStringLiteral("TypeOfTest")) : nullptr;
  if (!type || !AsksValues(type->GetS())) return;
  // Held by reference, so the writes below go straight into the sub-values of the type value.
  TValueInfo& info = type->SubInfo();
  if (IsFracture()) {
    EavStore(info, QStringLiteral("Length"), EavDecimal(eFractureLengt));
    EavStore(info, QStringLiteral("Percentage"), EavDecimal(eFracturePercentage));
    return;
  }
  EavStore(info, QStringLiteral("FilletSize1"), EavDecimal(eMacroFilletSize1));
  EavStore(info, QStringLiteral("FilletSize2"), EavDecimal(eMacroFilletSize2));
  // Written without EavStore's test for an empty text, so "ConType" is there even when "ConValue"
  // is not.
  info.SetValue(QStringLiteral("ConType"), rbConcavity->isChecked() ? QStringLiteral("Concav") : QStringLiteral("Convex"));
  EavStore(info, QStringLiteral("ConValue"), EavDecimal(eMacroConValue));
}

}  // namespace morv
