#pragma once
// The welder's own property page and the remark panel of the welder page.
//
// TffPropsWelder2 ("ffWelderPropsWelder") edits the register's active
// welder: names, company and department, birth, identity document, welder
// number with its dates, notes, the photo and the document folder. The page
// follows "&ObsWelderActivated"; only another welder re-binds the editors.
// The photo is loaded from a picture file (chosen through the dialog
// service) and stored as JPEG fitted into 350 x 472 px, as picture text with
// its kind; a file that is no readable picture leaves the photo as it was
// and says so. With "FolderUse" ticked the document-folder browser lists
// the welder's folder below the welder folder; a "FolderName" that is no
// plain name shows why in the browser and nothing is created. A changed
// name points the browser at the new folder; the old one is left alone.
//
// TffWelderQualiPropsRemark ("ffWelderPropsRemark") edits the "Remark" of
// the focused welder or qualification and follows
// "&ObsWelderOrQualiFocused".
//
// With a read-only register every editor and command of both pages is
// read-only.

#include <QPointer>

#include "framework/Object.h"
#include "views/props/PropsBase.h"

class QAction;
class QLabel;
class QToolBar;
class QWidget;

namespace morv {

class TValueData;
class TffMorvDocs;
class TMorvCheckBox;
class TMorvComboBox;
class TMorvEditS;
class TMorvImageCtrl;
class TMorvKalenderEdit;
class TMorvMemo;
class TAllQualiData;
class TWelder;

class TffPropsWelder2 : public TffPropsBase {
  Q_OBJECT
 public:
  explicit TffPropsWelder2(QWidget* AParent = nullptr);
  ~TffPropsWelder2() override;

  // The register's active welder, when it is another one (see the header).
  void UpdateGUIData() override;
  void DoObserverUpdateObj(const QString& ANotice, TObject* AObj) override;
  void InitLang() override;
  void InitImages(IImages* AImages) override;

  // The photo from a picture file; false when nothing was stored.
  bool acPicLoadExecute();
  // Loads the picture file AFile as the photo (the command after its
  // dialog); false, with a message naming the file, when it is no picture.
  bool LoadPhotoFile(const QString& AFile);
  void acPicDeleteExecute();
  // The document panel from "FolderUse" and "FolderName".
  void UpdateDocumentsDir();

  TAllQualiData* AllQualiData() const;
  TWelder* Welder() const;
  bool ReadOnly() const;
  TffMorvDocs* Docs() const;

  TMorvCheckBox* cbActive = nullptr;
  TMorvEditS *eName = nullptr, *eSurName = nullptr, *eFirma = nullptr, *eDepart = nullptr, *eBirthplace = nullptr,
             *eLegiID = nullptr, *eWelderNo = nullptr, *eFolderName = nullptr;
  TMorvKalenderEdit *eBirthday = nullptr, *eWelderNoFrom = nullptr, *eWelderNoTo = nullptr;
  TMorvComboBox* cLegiType = nullptr;
  TMorvMemo* mNotes = nullptr;
  TMorvCheckBox* cbFolderUse = nullptr;
  TMorvImageCtrl* iPhoto = nullptr;
  QToolBar* tbPhoto = nullptr;
  QAction* acPicLoad = nullptr;
  QAction* acPicDelete = nullptr;
  QLabel *lblName = nullptr, *lblFirma = nullptr, *lblBirthday = nullptr, *lblLegi = nullptr,
         *lblWelderNo = nullptr, *lblRemark = nullptr;
  QWidget* pnlDocs = nullptr;

 private:
  void BindWelder(TWelder* AWelder);
  void UpdateEnabling();
  // The stored kind of identity document in the interface's words, unless
  // the user is typing one.
  void ShowIdKind(const TValueData* AValue);

  TWeak<TWelder> FWelder;
  bool FBound = false;
  QPointer<TffMorvDocs> ffDocs;
};

class TffWelderQualiPropsRemark : public TffPropsBase {
  Q_OBJECT
 public:
  explicit TffWelderQualiPropsRemark(QWidget* AParent = nullptr);

  // The memo on the register's focused item.
  void UpdateGUIData() override;
  void DoObserverUpdateObj(const QString& ANotice, TObject* AObj) override;

  TMorvMemo* Memo = nullptr;
};

}  // namespace morv
