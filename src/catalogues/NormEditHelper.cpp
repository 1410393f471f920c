#include "catalogues/NormEditHelper.h"

#include <QComboBox>
#include <QLineEdit>

#include "catalogues/PluginData.h"

namespace morv {

namespace {

// A and B joined by ASep; the separator only when both are present.
QString Join(const QString& A, const QString& ASep, const QString& B) {
  if (A.isEmpty()) return B;
  if (B.isEmpty()) return A;
  return A + ASep + B;
}

}  // namespace

QStringList TNormEditHelper::Designations(TPluginDataBase& AData, bool AASME) {
  const auto v = [&AData](const char* n) { return AData.FTreeParams.Text(QString::fromLatin1(n)); };
  QStringList list;
  switch (AData.Kind()) {
    case ptmSZW: {
      const QString asme = Join(v("SFA"), QStringLiteral(" "), v("AWS"));
      const QString n1 = Join(v("NORM1"), QStringLiteral(" - "), v("NORM1_TEXT"));
      const QString n2 = Join(v("NORM2"), QStringLiteral(" - "), v("NORM2_TEXT"));
      list = AASME ? QStringList{asme, n1, n2} : QStringList{n1, n2, asme};
      break;
    }
    case ptmGW: {
      // the name of the document's code first: an ISO WPS proposes the EN
      // name, an ASME or AWS one the specification and grade
      const QString asme = Join(v("Specification"), QStringLiteral(" "), v("Grade"));
      list = AASME ? QStringList{asme, v("NORM1_TEXT"), v("NORM2_TEXT"), v("NORM3_TEXT"), v("AM_TEXT")}
                   : QStringList{v("NORM1_TEXT"), v("NORM2_TEXT"), v("NORM3_TEXT"), asme, v("AM_TEXT")};
      break;
    }
    case ptmGas:
      list =
          AASME ? QStringList{v("DESCAWS"), v("DESCISO14175")} : QStringList{v("DESCISO14175"), v("DESCAWS")};
      break;
    case ptmTungsten:
      list = AASME ? QStringList{v("AWS"), v("ISO")} : QStringList{v("ISO"), v("AWS")};
      break;
    default:
      break;
  }
  list.removeAll(QString());
  return list;
}

void TNormEditHelper::Exec(QComboBox* ACombo, const QString& AText) {
  cbNorm = ACombo;
  ACombo->setEditable(true);
  ACombo->clear();
  ACombo->setEditText(AText);
  SetStyle(ACombo);
}

void TNormEditHelper::Exec(QComboBox* ACombo, TPluginDataBase* AData) {
  cbNorm = ACombo;
  Data = AData;
  ACombo->setEditable(true);
  ACombo->clear();
  ACombo->setEditText(QString());
  if (AData) {
    const QStringList list = Designations(*AData, isASME);
    ACombo->addItems(list);
    ACombo->setCurrentIndex(list.isEmpty() ? -1 : 0);
    ACombo->setEditText(list.value(0));
  }
  SetStyle(ACombo);
}

bool TNormEditHelper::IsDropDown(const QComboBox* ACombo) { return ACombo->property("dropDown").toBool(); }

void TNormEditHelper::SetStyle(QComboBox* ACombo) {
  const bool drop = ACombo->count() > 1;
  ACombo->setProperty("dropDown", drop);
  // a plain edit field: no arrow, no list
  ACombo->setStyleSheet(drop ? QString()
                             : QStringLiteral("QComboBox::drop-down { width: 0px; border: none; }"));
}

}  // namespace morv
