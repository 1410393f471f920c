#pragma once
// A combo box that maps display names to stored values, and a number box
// whose Enter key moves the focus on.

#include <QComboBox>
#include <QDoubleSpinBox>

namespace morv {

class TmyValueCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit TmyValueCombo(QWidget* Parent = nullptr);
  // Appends a display name and its stored value.
  void Add(const QString& Name, const QString& Value);
  // Appends an item "name=value" (split at the first "="; without "=" the
  // name is empty and the whole item is the value).
  void AddItem(const QString& Item);
  void Clear();
  // The value of the selected item; empty when none is selected.
  QString GetValue() const;
  // Selects the item of AValue, else the one of Default, else none.
  void SetValue(const QString& AValue, const QString& Default = QString());
  QStringList Values() const { return FValues; }

 private:
  QStringList FValues;
};

class TmyNumberBox : public QDoubleSpinBox {
  Q_OBJECT
 public:
  explicit TmyNumberBox(QWidget* Parent = nullptr);
  bool ReturnIsTab() const { return FReturnIsTab; }
  void SetReturnIsTab(bool Value) { FReturnIsTab = Value; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool FReturnIsTab = true;
};

}  // namespace morv
