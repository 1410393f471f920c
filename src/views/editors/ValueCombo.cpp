/*
 * Keeps the full line "code=caption" of each item under a role of its own and derives the shown
 * text from it, so the display can change without touching the codes. GetValue and SetValue work
 * on the stored line, not on the visible text. The fill routines read such lines from the language
 * table, replace the items and set the selection, raising OnChange only when they fall back to the
 * first item.
 */
#include "views/editors/ValueCombo.h"

#include <algorithm>

#include "lang/Lingua.h"
#include "views/editors/MorvCtrls2.h"

namespace morv {

namespace {

constexpr int kLineRole = Qt::UserRole + 1;

// Only the first "=" separates: "x=a=b" has the code "x" and the caption "a=b". A line without "="
// is all code.
QString CodeOf(const QString& ALine) { return ALine.section(u'=', 0, 0); }
QString CaptionOf(const QString& ALine) {
  const qsizetype at = ALine.indexOf(u'=');
  return at < 0 ? QString() : ALine.mid(at + 1);
}

}  // namespace

TMorvValueCombo::TMorvValueCombo(QWidget* AParent) : QComboBox(AParent) {
  setEditable(false);
  // Qt emits activated only for a choice by the user, so SetValue and other selections from code
  // do not raise OnChange.
  connect(this, &QComboBox::activated, this, [this] { DoChange(); });
}

QString TMorvValueCombo::ShownText(const QString& ALine) const {
  // "de=German" shows as "German", or as "de German" with ShowValues; "de=" shows as "de" either
  // way.
  const QString caption = CaptionOf(ALine);
  if (FShowValues) return caption.isEmpty() ? CodeOf(ALine) : CodeOf(ALine) + u' ' + caption;
  return caption.isEmpty() ? CodeOf(ALine) : caption;
}

QString TMorvValueCombo::GetValue() const {
  const int index = currentIndex();
  if (index < 0) return QString();
  return CodeOf(itemData(index, kLineRole).toString());
}

void TMorvValueCombo::SetValue(const QString& ACode) {
  for (int i = 0; i < count(); ++i) {
    if (CodeOf(itemData(i, kLineRole).toString()).compare(ACode, Qt::CaseInsensitive) == 0) {
      setCurrentIndex(i);
      return;
    }
  }
  setCurrentIndex(-1);
}

void TMorvValueCombo::SetShowValues(bool Value) {
  FShowValues = Value;
  for (int i = 0; i < count(); ++i) setItemText(i, ShownText(itemData(i, kLineRole).toString()));
}

void TMorvValueCombo::AddItemLine(const QString& ALine) {
  addItem(ShownText(ALine));
  // The line is stored only after addItem returns, so a slot called while the first item becomes
  // current still gets an empty code from GetValue.
  setItemData(count() - 1, ALine, kLineRole);
}

void TMorvValueCombo::InsertItemLine(int AIndex, const QString& ALine) {
  // Both calls below need the same valid row. With 3 items an AIndex of 9 becomes 3; unclamped,
  // the line would miss the new item and leave it without a code.
  AIndex = std::clamp(AIndex, 0, int(count()));
  insertItem(AIndex, ShownText(ALine));
  setItemData(AIndex, ALine, kLineRole);
}

QStringList TMorvValueCombo::ItemLines() const {
  QStringList lines;
  for (int i = 0; i < count(); ++i) lines << itemData(i, kLineRole).toString();
  return lines;
}

void TMorvValueCombo::ClearItems() { clear(); }

QStringList ValueListLines(const QString& AListID, bool AWithCodes) {
  QStringList lines;
  Lingua().ListValues(QStringLiteral("New"), AListID, lines, AWithCodes);
  // The sections are not merged: a single entry in "New" hides the whole list in "Common".
  if (lines.isEmpty()) Lingua().ListValues(QStringLiteral("Common"), AListID, lines, AWithCodes);
  return lines;
}

QStringList LanguageListLines(const QString& AListID) {
  QStringList lines = ValueListLines(AListID, true);
  lines.removeIf([](const QString& ALine) { return !Lingua().HasTexts(CodeOf(ALine)); });
  return lines;
}

namespace {
void FillComboLines(TMorvValueCombo* ACombo, const QStringList& ALines, const QString& ASelect, bool ASelectFirst) {
  if (!ACombo) return;
  const QSignalBlocker block(ACombo);
  ACombo->ClearItems();
  for (const QString& line : ALines) ACombo->AddItemLine(line);
  // Undoes the selection Qt makes when the first item enters the empty box, so that an unknown
  // ASelect ends with none selected.
  ACombo->setCurrentIndex(-1);
  if (!ASelect.isEmpty()) ACombo->SetValue(ASelect);
  if (ASelectFirst && ACombo->currentIndex() < 0 && ACombo->count() > 0) {
    ACombo->setCurrentIndex(0);
    // OnChange would be swallowed while the blocker is active, so signals are released before it
    // is raised.
    ACombo->blockSignals(false);
    ACombo->DoChange();
  }
}
}  // namespace

void _FillValueComboBox(TMorvValueCombo* ACombo, const QString& AListID, const QString& ASelect,
                        bool AWithCodes, bool ASelectFirst) {
  if (ACombo) FillComboLines(ACombo, ValueListLines(AListID, AWithCodes), ASelect, ASelectFirst);
}

void FillLinguaComboBox(TMorvValueCombo* ACombo, const QString& AListID, const QString& ASelect,
                        bool ASelectFirst) {
  FillComboLines(ACombo, LanguageListLines(AListID), ASelect, ASelectFirst);
}

void FillPropValueComboBox(TMorvComboBox* ACombo, const QString& AListID, const QString& ASelect) {
  if (!ACombo) return;
  ACombo->SetNameValue(true);
  ACombo->Clear();
  for (const QString& line : ValueListLines(AListID, false))
    ACombo->AddNameValue(CaptionOf(line), CodeOf(line));
  // Comes last because a list-only box looks the code up among the entries just added. An empty
  // ASelect also drops the selection left over from filling.
  ACombo->SetValueS(ASelect);
}

}  // namespace morv
