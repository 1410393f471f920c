#pragma once
// TMorvValueCombo: a choice among coded values, such as the print languages.
// Each item is a code, "=" and a caption; the box shows the caption (code
// and caption with ShowValues) and answers with the code. The fill
// routines take the items from a value list of the language table, in the
// current language.

#include <QComboBox>
#include <QStringList>

namespace morv {

class TMorvComboBox;

class TMorvValueCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit TMorvValueCombo(QWidget* AParent = nullptr);
  // The code of the selected item; empty when none is selected.
  QString GetValue() const;
  // Selects the first item whose code equals ACode, ignoring case; none
  // when there is no such item.
  void SetValue(const QString& ACode);
  bool ShowValues() const { return FShowValues; }
  void SetShowValues(bool Value);
  // Appends one item "code=caption" (without "=": the code alone, no caption).
  void AddItemLine(const QString& ALine);
  // Inserts one item "code=caption" before AIndex; the selected item stays selected.
  void InsertItemLine(int AIndex, const QString& ALine);
  // The items as "code=caption", in order.
  QStringList ItemLines() const;
  void ClearItems();
  // Raises OnChange.
  void DoChange() { emit OnChange(); }

 signals:
  void OnChange();

 private:
  QString ShownText(const QString& ALine) const;
  bool FShowValues = false;
};

// Fills ACombo from the value list AListID of the language table: one item
// per entry, its text followed by " (code)" when AWithCodes. A non-empty
// ASelect selects that code; with ASelectFirst and nothing selected the
// first item is selected and OnChange raised.
void _FillValueComboBox(TMorvValueCombo* ACombo, const QString& AListID, const QString& ASelect,
                        bool AWithCodes, bool ASelectFirst);
// The languages of the list AListID that the language table has texts in, with the codes
// shown after the texts (a language without texts would show English as if it worked).
void FillLinguaComboBox(TMorvValueCombo* ACombo, const QString& AListID, const QString& ASelect,
                        bool ASelectFirst);
// Fills a data-bound combo box (switched to name-value) with the entries of
// the value list: the text is shown, the code is the stored value. A
// non-empty ASelect is shown as the current code.
void FillPropValueComboBox(TMorvComboBox* ACombo, const QString& AListID, const QString& ASelect = QString());

// The entries "code=text" of a value list: section "New", else "Common".
QStringList ValueListLines(const QString& AListID, bool AWithCodes);
// The entries "code=text" of a list of languages that the language table has texts in.
QStringList LanguageListLines(const QString& AListID);

}  // namespace morv
