#pragma once
// TNormEditHelper: the designation box of the pickers.
//
// A catalogue record names its material in several standards (EN/ISO and
// ASME/AWS); the picker shows them in one combo box, the one of the chosen
// standard family first, and stores the box's text on OK. With two or more
// designations the box drops down a list and still takes free text; with
// one or none it is a plain edit field.

#include <QString>
#include <QStringList>

class QComboBox;

namespace morv {

class TPluginDataBase;

class TNormEditHelper {
 public:
  // Empties the list, sets the text and the style.
  void Exec(QComboBox* ACombo, const QString& AText);
  // The record's designations (those not empty) as the list, the first as the text, then the style.
  void Exec(QComboBox* ACombo, TPluginDataBase* AData);
  // The designations of a record in list order for the mode.
  static QStringList Designations(TPluginDataBase& AData, bool AASME);
  // Whether the box drops down a list (otherwise it is a plain edit field).
  static bool IsDropDown(const QComboBox* ACombo);

  QComboBox* cbNorm = nullptr;
  TPluginDataBase* Data = nullptr;
  bool isASME = false;

 private:
  static void SetStyle(QComboBox* ACombo);
};

}  // namespace morv
