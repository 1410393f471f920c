#pragma once
// Small helpers the picker forms share: reading and writing the values of
// the edited document node by name (a value the node's field catalogue
// doesn't have is left alone), the "Show" mark of a printed value, and the
// labelled edits of the pickers' top panels.

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QString>

#include "data/node/BaseData.h"
#include "data/node/ValueData.h"

namespace morv::pickers {

inline TValueData* Val(const TBaseData* ANode, const QString& AName) {
  return ANode ? ANode->ValueNoL(AName) : nullptr;
}

// The value's text; empty when the node has no such value.
inline QString Get(const TBaseData* ANode, const char* AName) {
  TValueData* v = Val(ANode, QString::fromLatin1(AName));
  return v ? v->GetS() : QString();
}

inline bool Has(const TBaseData* ANode, const char* AName) {
  return Val(ANode, QString::fromLatin1(AName)) != nullptr;
}

// Writes the text when the node has that value; whether it has.
inline bool Set(const TBaseData* ANode, const char* AName, const QString& AText) {
  TValueData* v = Val(ANode, QString::fromLatin1(AName));
  if (!v) return false;
  if (v->GetS() != AText) v->SetValue(AText);
  return true;
}

// The "Show" mark of a value: whether it is printed.
inline bool GetShow(const TBaseData* ANode, const char* AName) {
  const TValueData* v = Val(ANode, QString::fromLatin1(AName));
  const TValueInfo* info = v ? v->FindSubInfo() : nullptr;
  return info && info->GetB(QStringLiteral("Show"));
}

inline void SetShow(const TBaseData* ANode, const char* AName, bool AShow) {
  if (TValueData* v = Val(ANode, QString::fromLatin1(AName))) v->SubInfo().SetB(QStringLiteral("Show"), AShow);
}

// A label and an edit in two cells of a grid row.
inline QLineEdit* LabeledEdit(QWidget* AParent, QGridLayout* AGrid, int ARow, int ACol, const char* AName,
                              QLabel** ALabel = nullptr) {
  auto* label = new QLabel(AParent);
  label->setObjectName(QStringLiteral("lbl_") + QString::fromLatin1(AName));
  auto* edit = new QLineEdit(AParent);
  edit->setObjectName(QString::fromLatin1(AName));
  label->setBuddy(edit);
  AGrid->addWidget(label, ARow, ACol);
  AGrid->addWidget(edit, ARow, ACol + 1);
  if (ALabel) *ALabel = label;
  return edit;
}

// The label of an edit made by LabeledEdit.
inline QLabel* LabelOf(QWidget* AForm, const QLineEdit* AEdit) {
  return AForm->findChild<QLabel*>(QStringLiteral("lbl_") + AEdit->objectName());
}

}  // namespace morv::pickers

#include <functional>
#include <vector>

#include "catalogues/MyGWLoader.h"
#include "catalogues/PluginMain.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"

namespace morv::pickers {

// Saves the rows of the user's tab through ASave when the tab was changed. A file that can't be
// written (or could not be read, and so is not written over) is reported; the tab stays changed,
// so the next closing tries again, and the old file stays as it was. Whether it was written.
inline bool SaveUserTab(TffPluginMainBase& AForm,
                        const std::function<void(const std::vector<const TPluginDataBase*>&)>& ASave) {
  TffPluginTreeBase* tree = AForm.PageDatas.GetUserTree();
  if (!tree || !tree->FModified) return false;
  try {
    ASave(tree->RowRecords());
  } catch (const std::exception& e) {
    MorvMsgDlg(Lingua().TextN(QStringLiteral("xlT_msg_UserCatalogueNotSaved")) + QStringLiteral("\n\n") +
                   QString::fromUtf8(e.what()),
               mtError, {mbOK});
    return false;
  }
  tree->FModified = false;
  return true;
}

}  // namespace morv::pickers
