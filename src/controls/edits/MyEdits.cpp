/*
 * Keeps a list of stored values parallel to the combo's items, joined by index, so items must come
 * in through Add or AddItem and leave through Clear; the number box here turns Enter into a focus
 * move.
 */
#include "controls/edits/MyEdits.h"

#include <QKeyEvent>

#include "controls/ControlsUtils.h"

namespace morv {

TmyValueCombo::TmyValueCombo(QWidget* Parent) : QComboBox(Parent) { setEditable(false); }

void TmyValueCombo::Add(const QString& Name, const QString& Value) {
  // The value goes in first: addItem on an empty combo selects the new item and signals it, and a
  // handler may already call GetValue.
  FValues << Value;
  addItem(Name);
}

void TmyValueCombo::AddItem(const QString& Item) {
  const qsizetype eq = Item.indexOf(QLatin1Char('='));
  if (eq < 0)
    Add(QString(), Item);
  else
    Add(Item.left(eq), Item.mid(eq + 1));
}

void TmyValueCombo::Clear() {
  FValues.clear();
  clear();
}

QString TmyValueCombo::GetValue() const {
  const int i = currentIndex();
  return i >= 0 && i < FValues.size() ? FValues[i] : QString();
}

void TmyValueCombo::SetValue(const QString& AValue, const QString& Default) {
  int i = int(FValues.indexOf(AValue));
  if (i < 0) i = int(FValues.indexOf(Default));
  setCurrentIndex(i);
}

TmyNumberBox::TmyNumberBox(QWidget* Parent) : QDoubleSpinBox(Parent) {
  setButtonSymbols(QAbstractSpinBox::NoButtons);
  setRange(-1e12, 1e12);
  setDecimals(0);
}

void TmyNumberBox::keyPressEvent(QKeyEvent* e) {
  if (FReturnIsTab && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
    e->accept();
    TmyVclControlsUtils::SelectNext(this);
    return;
  }
  QDoubleSpinBox::keyPressEvent(e);
}

}  // namespace morv
