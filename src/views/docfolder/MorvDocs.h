#pragma once
// TffMorvDocs: the document-folder browser. A welder and a held procedure
// qualification each can have a folder of their own documents (scans of
// certificates, test reports); the welder property page and the PQR window
// embed this small form and tell it the folder. It lists the files directly
// in the folder (no sub-folders), each with the desktop's icon for its type,
// sorted by name; a double click opens a file. Its tool bar creates the
// folder, opens it in the desktop's file browser and reads it again.
//
// The folder is read when it is set and on the refresh command only: files
// added outside the program show after a refresh.
//
// Everything handed to the desktop goes through the restricted shell "open"
// (framework/Platform.h): a file opens only when it lies inside the folder
// and its real type is a document, never a program; a refusal is reported
// with its reason. A folder name from user input or a document becomes a
// path only as a plain name (TDataPaths::FileInFolder).

#include <QHash>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "views/FormBase.h"

class QAction;
class QLabel;
class QToolBar;

namespace morv {

class TmyImageList;
class TmyVTree;
template <class T>
class TMyVTreeHelper;

// One file of the folder.
class TDocInfo {
 public:
  explicit TDocInfo(const QString& AFileNameFull) : FileNameFull(AFileNameFull) {}
  QString FileNameFull;
  bool State = false;  // seen in the last listing
  // The extension as the platform takes it: from the last dot on, with the
  // dot; empty without a dot.
  QString FileExt() const;
  QString FileNameOnly() const;
};

// The files of the folder by name (without folder), owning them; adding and
// removing tell the form, which adds and removes the rows.
class TDocInfoList {
 public:
  std::function<void(TDocInfo*)> OnAdded;
  std::function<void(TDocInfo*)> OnRemoved;  // before the entry is freed

  ~TDocInfoList() { Clear(); }
  TDocInfo* Add(std::unique_ptr<TDocInfo> AInfo);
  TDocInfo* Find(const QString& AFileName) const;
  void Clear();
  int Count() const { return int(FItems.size()); }

 private:
  std::map<QString, std::unique_ptr<TDocInfo>> FItems;
};

class TffMorvDocs : public TffBase {
  Q_OBJECT
 public:
  explicit TffMorvDocs(QWidget* AParent = nullptr);
  ~TffMorvDocs() override;

  // Shows AFolder (a full path; may be empty) and lists it.
  void SetDir(const QString& AFolder);
  // Shows the folder AName inside AParent. A name that is no plain name
  // (separators, "..", control characters) is refused: nothing is listed,
  // created or opened, and the label says why.
  void SetDir(const QString& AParent, const QString& AName);
  QString Dir() const { return FDir; }
  // Reads the folder anew (see the header).
  void ListFiles();

  // The three commands of the tool bar.
  void acFolderCreateExecute();
  void acFolderOpenExecute();
  void acFolderRefreshExecute() { ListFiles(); }
  // Enables the commands: "Create folder" exactly when a folder is set that
  // does not exist; "Open folder" and "Refresh" exactly when it is not.
  void ActionList1Update();
  // Opens a listed file through the restricted shell "open"; a refusal or
  // failure is reported with its reason. False when it was not opened.
  bool OpenDocument(const TDocInfo* AInfo);

  void InitLang() override;

  // --- for hosts and tests
  QAction* acFolderCreate() const { return FacFolderCreate; }
  QAction* acFolderOpen() const { return FacFolderOpen; }
  QAction* acFolderRefresh() const { return FacFolderRefresh; }
  TmyVTree* DocTree() const { return FDocTree; }
  QLabel* Label1() const { return FLabel1; }
  const TDocInfoList& DocInfoList() const { return FDocInfoList; }
  // The file names of the rows, in row order.
  QStringList RowNames() const;
  // The extensions that have an icon stored (case-sensitive keys).
  QStringList IconKeys() const { return FExtIcons.keys(); }
  // How often the desktop was asked for an icon (once per new extension).
  int IconRequests() const { return FIconRequests; }

 private:
  void FormCreate();
  int IconIndexFor(const QString& AExt, const QString& AFileNameFull);
  void ShowDirLabel(const QString& AText, const QString& AHint, bool AError);
  void ReportError(const QString& ATextID, const QString& AFallback, const QStringList& AArgs);

  QString FDir;
  QString FDirError;  // why the folder name was refused
  QLabel* FLabel1 = nullptr;
  QToolBar* FtbFolder = nullptr;
  QAction* FacFolderCreate = nullptr;
  QAction* FacFolderOpen = nullptr;
  QAction* FacFolderRefresh = nullptr;
  TmyVTree* FDocTree = nullptr;
  std::unique_ptr<TMyVTreeHelper<TDocInfo>> HH;
  // The icons by extension, kept for the life of the form.
  TmyImageList* FIconList = nullptr;
  QHash<QString, int> FExtIcons;
  int FIconRequests = 0;
  TDocInfoList FDocInfoList;
};

}  // namespace morv
