/*
 * Lists the files of one folder in a tree and opens them with the system's program. SetDir stores
 * the folder or the reason it was refused, and ListFiles rebuilds everything from that: label,
 * entries, rows, icons and action states. FDocInfoList owns the entries; its callbacks OnAdded and
 * OnRemoved have the helper HH add and remove the matching rows, so a row must not outlive its
 * entry. A double click or Return goes to OpenDocument, which checks the file at that moment
 * before handing it to the shell. The disk isn't watched: changes show after the next ListFiles.
 */
#include "views/docfolder/MorvDocs.h"

#include <QAction>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "controls/ImageList.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"
#include "controls/tree/VTreeHelper.h"
#include "data/io/DataPaths.h"
#include "framework/Platform.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "views/DMImages.h"

namespace morv {

namespace {

// A label that shortens its text in the middle when it is too long (a path
// keeps its start and its file name) and shows the whole text as its hint.
class TPathLabel : public QLabel {
 public:
  explicit TPathLabel(QWidget* AParent) : QLabel(AParent) {
    // Ignored width lets the label shrink below its text; otherwise a long path would keep the
    // form wide.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setTextInteractionFlags(Qt::NoTextInteraction);
  }
  QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

 protected:
  void paintEvent(QPaintEvent* AEvent) override {
    if (wordWrap()) return QLabel::paintEvent(AEvent);  // a message, shown whole
    QPainter p(this);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width()));
  }
};

// The text with every invisible or control character shown as U+FFFD, so
// that a file name can't pass for another (a right-to-left override turning
// "exe" into "pdf").
QString VisibleName(QString AName) {
  // Each pass replaces every occurrence of one hidden character, so the loop runs once per
  // different one. U+FFFD must not count as hidden in FirstHiddenChar, or it would never end.
  while (const auto hidden = FirstHiddenChar(AName)) {
    const QString what = QString::fromUcs4(&*hidden, 1);
    AName.replace(what, QString(QChar(0xFFFD)));
  }
  return AName;
}

QString Tx(const char* AID, const char* AFallback) {
  const QString text = Lingua().TextN(QLatin1String(AID));
  return text.isEmpty() ? QString::fromUtf8(AFallback) : text;
}

// Why the folder can't be made: a file in its place, or a parent that
// takes no new entries.
QString CreateFailureReason(const QString& AFolder) {
  QFileInfo info(AFolder);
  // Climbs to the nearest existing ancestor, which decides whether a folder can be made: for
  // /a/b/c with only /a present, /a is tested.
  while (!info.exists() && !info.isRoot()) {
    const QString parent = info.absolutePath();
    if (parent == info.absoluteFilePath()) break;
    info = QFileInfo(parent);
  }
  if (info.exists() && !info.isDir())
    return QStringLiteral("\"%1\" is a file, not a folder").arg(QDir::toNativeSeparators(info.absoluteFilePath()));
  if (info.exists() && !info.isWritable())
    return QStringLiteral("no right to write in \"%1\"").arg(QDir::toNativeSeparators(info.absoluteFilePath()));
  return QStringLiteral("the system refused it");
}

// The canonical form of the folder with "/" at its end; empty when it
// does not exist.
QString CanonicalFolder(const QString& AFolder) {
  const QString c = QFileInfo(AFolder).canonicalFilePath();
  // The closing slash makes OpenDocument's prefix test exact: "/docs/" doesn't match
  // "/docs2/a.pdf".
  return c.isEmpty() || c.endsWith(u'/') ? c : c + u'/';
}

}  // namespace

// --- TDocInfo, TDocInfoList ---------------------------------------------------

QString TDocInfo::FileExt() const {
  const QString name = FileNameOnly();
  // From the last dot on, dot included: "a.tar.gz" gives ".gz", "README" an empty text. Case is
  // kept, so ".PDF" and ".pdf" are two keys in FExtIcons.
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot >= 0 ? name.mid(dot) : QString();
}

QString TDocInfo::FileNameOnly() const {
  const qsizetype slash = FileNameFull.lastIndexOf(u'/');
  return slash >= 0 ? FileNameFull.mid(slash + 1) : FileNameFull;
}

TDocInfo* TDocInfoList::Add(std::unique_ptr<TDocInfo> AInfo) {
  TDocInfo* info = AInfo.get();
  // The key is the bare name, so an entry of the same name is replaced. Its row has to go while
  // the old entry still lives, and OnAdded comes once the list owns the new one. AInfo must not be
  // null.
  auto& slot = FItems[info->FileNameOnly()];
  if (slot && OnRemoved) OnRemoved(slot.get());
  slot = std::move(AInfo);
  if (OnAdded) OnAdded(info);
  return info;
}

TDocInfo* TDocInfoList::Find(const QString& AFileName) const {
  const auto it = FItems.find(AFileName);
  return it == FItems.end() ? nullptr : it->second.get();
}

void TDocInfoList::Clear() {
  if (OnRemoved)
    for (auto& [name, info] : FItems) OnRemoved(info.get());
  FItems.clear();
}

// --- TffMorvDocs ---------------------------------------------------------------

TffMorvDocs::TffMorvDocs(QWidget* AParent) : TffBase(AParent) { FormCreate(); }

TffMorvDocs::~TffMorvDocs() {
  // the rows go before the entries they show
  FDocInfoList.OnRemoved = nullptr;
  HH.reset();
}

// Builds the form in a fixed order: InitLang and ListFiles come last because they use the actions,
// the tree, FIconList and HH, and the callbacks are set before the first entry is added.
void TffMorvDocs::FormCreate() {
  setObjectName(QStringLiteral("ffMorvDocs"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);

  auto* panel2 = new QWidget(this);
  panel2->setObjectName(QStringLiteral("Panel2"));
  auto* top = new QVBoxLayout(panel2);
  top->setContentsMargins(4, 4, 4, 0);
  top->setSpacing(2);
  FLabel1 = new TPathLabel(panel2);
  FLabel1->setObjectName(QStringLiteral("Label1"));
  top->addWidget(FLabel1);
  FtbFolder = new QToolBar(panel2);
  FtbFolder->setObjectName(QStringLiteral("tbFolder"));
  FtbFolder->setToolButtonStyle(Qt::ToolButtonIconOnly);
  top->addWidget(FtbFolder);
  layout->addWidget(panel2);

  auto action = [this](const char* AName, const char* ACaption, const char* AImage) {
    auto* a = new QAction(QString::fromLatin1(ACaption), this);
    a->setObjectName(QString::fromLatin1(AName));
    a->setToolTip(a->text());
    if (TDMImages* images = DMImages()) {
      const int index = images->GetImageIndex(ltSmall, QString::fromLatin1(AImage));
      QIcon icon = images->List(ltSmall, true)->Icon(index);
      const QIcon grey = images->List(ltSmall, false)->Icon(index);
      const QSize size = images->List(ltSmall, true)->Size();
      // The disabled look comes from the set's own grey images, at single and double pixel
      // density; without them the style would derive one from the coloured icon.
      for (qreal dpr : {1.0, 2.0}) icon.addPixmap(grey.pixmap(size, dpr), QIcon::Disabled);
      a->setIcon(icon);
    }
    FtbFolder->addAction(a);
    return a;
  };
  if (TDMImages* images = DMImages()) images->InitToolbar(FtbFolder, ltSmall);
  FacFolderCreate = action("acFolderCreate", "Create folder", "MenuIcon_folder_new");
  FacFolderOpen = action("acFolderOpen", "Open folder", "MenuIcon_folder_open");
  FacFolderRefresh = action("acFolderRefresh", "Refresh", "MenuIcon_folder_update");
  connect(FacFolderCreate, &QAction::triggered, this, [this] { acFolderCreateExecute(); });
  connect(FacFolderOpen, &QAction::triggered, this, [this] { acFolderOpenExecute(); });
  connect(FacFolderRefresh, &QAction::triggered, this, [this] { acFolderRefreshExecute(); });

  FDocTree = new TmyVTree(this);
  FDocTree->setObjectName(QStringLiteral("DocTree"));
  FDocTree->SetDefaultNodeHeight(21);
  FDocTree->SetPaintOptions({});  // a flat list: no root lines, no buttons
  FDocTree->SetSelectionOptions({toFullRowSelect});
  FDocTree->Header()->SetOptions({});  // one text per row, no header
  FIconList = new TmyImageList(16, 16, this);
  FDocTree->SetImageList(FIconList);
  layout->addWidget(FDocTree, 1);
  layout->setContentsMargins(0, 0, 0, 0);

  HH = std::make_unique<TMyVTreeHelper<TDocInfo>>(FDocTree);
  FDocInfoList.OnAdded = [this](TDocInfo* AInfo) { HH->AddData(AInfo); };
  FDocInfoList.OnRemoved = [this](TDocInfo* AInfo) { HH->DeleteData(AInfo); };
  FDocTree->OnGetText = [this](TmyVTree*, PVirtualNode ANode, int, TVSTTextType, QString& AText) {
    if (const TDocInfo* info = HH->Data(ANode)) AText = VisibleName(info->FileNameOnly());
  };
  FDocTree->OnGetHint = [this](TmyVTree*, PVirtualNode ANode, int, QString& AHint) {
    if (const TDocInfo* info = HH->Data(ANode)) AHint = QDir::toNativeSeparators(VisibleName(info->FileNameFull));
  };
  FDocTree->OnGetImageIndex = [this](TmyVTree*, PVirtualNode ANode, TVTImageKind, int, bool&, int& AIndex) {
    // Only looks up: ListFiles fills FExtIcons before the row is added, so painting never asks the
    // system for an icon. The index is -1 when none was found.
    if (const TDocInfo* info = HH->Data(ANode)) AIndex = FExtIcons.value(info->FileExt(), -1);
  };
  FDocTree->OnDblClick = [this](QObject*) {
    if (const TDocInfo* info = HH->Data(FDocTree->FocusedNode())) OpenDocument(info);
  };
  FDocTree->OnKeyDown = [this](QObject*, int& AKey, Qt::KeyboardModifiers) {
    if (AKey != Qt::Key_Return && AKey != Qt::Key_Enter) return;
    if (const TDocInfo* info = HH->Data(FDocTree->FocusedNode())) OpenDocument(info);
    AKey = 0;
  };

  InitLang();
  ListFiles();
}

void TffMorvDocs::SetDir(const QString& AFolder) {
  FDir = AFolder;
  FDirError.clear();
  ListFiles();
}

void TffMorvDocs::SetDir(const QString& AParent, const QString& AName) {
  QString error;
  const QString folder = TDataPaths::FileInFolder(AParent, AName, &error);
  // An empty name counts as no error, whatever FileInFolder returned. Only a name that
  // FileInFolder gives no folder for reaches the lines below.
  if (!folder.isEmpty() || AName.isEmpty()) return SetDir(folder);
  // An empty FDir keeps the actions away from a refused folder; FDirError alone marks the state as
  // refused.
  FDir.clear();
  FDirError = error;
  ListFiles();
}

void TffMorvDocs::ShowDirLabel(const QString& AText, const QString& AHint, bool AError) {
  FLabel1->setWordWrap(AError);
  // Starts from the form's palette each time, so the red of a refusal is gone with the next
  // accepted folder.
  QPalette pal = palette();
  if (AError) pal.setColor(QPalette::WindowText, QColor(0xC0, 0x20, 0x20));
  FLabel1->setPalette(pal);
  FLabel1->setText(AText);
  FLabel1->setToolTip(AHint);
}

void TffMorvDocs::ListFiles() {
  FDocTree->BeginUpdate();
  FDocTree->Clear();  // all rows at once; the entries follow
  FDocInfoList.Clear();
  const bool refused = !FDirError.isEmpty();
  const QString shown = refused ? VisibleName(FDirError) : QDir::toNativeSeparators(FDir);
  ShowDirLabel(shown, shown, refused);
  const QDir dir(FDir);
  // An empty path would make QDir mean the current directory and list the files there.
  if (!FDir.isEmpty() && dir.exists()) {
    const QFileInfoList files =
        dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo& file : files) {
      auto info = std::make_unique<TDocInfo>(file.absoluteFilePath());
      IconIndexFor(info->FileExt(), info->FileNameFull);
      info->State = true;
      FDocInfoList.Add(std::move(info));
    }
  }
  FDocTree->EndUpdate();
  ActionList1Update();
}

int TffMorvDocs::IconIndexFor(const QString& AExt, const QString& AFileNameFull) {
  // One request serves all files of an extension: 200 PDFs ask the provider once, and the first
  // file's icon stands for the rest. A result of -1 isn't stored, so the next file asks again.
  const auto found = FExtIcons.constFind(AExt);
  if (found != FExtIcons.cend()) return *found;
  ++FIconRequests;
  const QFileIconProvider provider;
  QIcon icon = provider.icon(QFileInfo(AFileNameFull));
  if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_FileIcon);
  if (icon.isNull()) return -1;
  const int index = FIconList->Add(icon);
  FExtIcons.insert(AExt, index);
  return index;
}

void TffMorvDocs::ActionList1Update() {
  // True only for a path that is set but isn't a directory yet; it switches create against open
  // and refresh, and a refused folder disables all three.
  const bool create = !FDir.isEmpty() && !QFileInfo(FDir).isDir();
  const bool refused = !FDirError.isEmpty();
  FacFolderCreate->setEnabled(create && !refused);
  FacFolderOpen->setEnabled(!create && !refused);
  FacFolderRefresh->setEnabled(!create && !refused);
  FDocTree->SetEmptyText(refused || FDir.isEmpty() ? QString()
                         : create                 ? Tx("xlDocFolderMissing", "The folder does not exist yet.")
                                                  : Tx("xlDocFolderEmpty", "The folder holds no documents."));
}

void TffMorvDocs::ReportError(const QString& ATextID, const QString& AFallback, const QStringList& AArgs) {
  QString text = Lingua().TextN(ATextID);
  if (text.isEmpty()) text = AFallback;
  MorvMsgDlg(ReplacePlaceholders(text, AArgs), mtError, {mbOK});
}

void TffMorvDocs::acFolderCreateExecute() {
  // Asked again here because the folder may have appeared since the action was last enabled.
  if (FDir.isEmpty() || !FDirError.isEmpty() || QFileInfo(FDir).isDir()) return;
  if (!QDir().mkpath(FDir))
    ReportError(QStringLiteral("xlDocFolderCreateError"), QStringLiteral("The folder \"%s\" can't be created: %s."),
                {QDir::toNativeSeparators(FDir), CreateFailureReason(FDir)});
  ListFiles();
}

void TffMorvDocs::acFolderOpenExecute() {
  // The action's state alone doesn't cover this: with no folder set it is enabled.
  if (FDir.isEmpty() || !FDirError.isEmpty()) return;
  QString reason;
  if (!TPFProcess::StartApp(QStringLiteral("open"), FDir, QString(), QString(), reason))
    ReportError(QStringLiteral("xlDocOpenError"), QStringLiteral("\"%s\" can't be opened: %s"),
                {QDir::toNativeSeparators(FDir), reason});
}

bool TffMorvDocs::OpenDocument(const TDocInfo* AInfo) {
  if (!AInfo) return false;
  const QString name = AInfo->FileNameOnly();
  QString reason;
  // Only a file that is still there and lies inside the folder, every link
  // followed; the shell check then decides by its real type.
  const QString folder = CanonicalFolder(FDir);
  // Resolves links and is empty for a missing file. This resolved path, not the listed one, is
  // tested and then opened, so both steps mean the same file.
  const QString file = QFileInfo(AInfo->FileNameFull).canonicalFilePath();
  // The first matching reason wins, and StartApp runs only if none does. With the folder "/docs/"
  // a link to "/other/a.pdf" fails the prefix test, and "/docs/sub/a.pdf" fails because a slash
  // follows at index 9. The code point is padded to four digits: a tab shows as U+0009.
  if (const auto hidden = FirstHiddenChar(name))
    reason = QStringLiteral("the name holds the invisible or control character U+%1")
                 .arg(QString::number(*hidden, 16).toUpper().rightJustified(4, QLatin1Char('0')));
  else if (file.isEmpty())
    reason = QStringLiteral("the file no longer exists");
  else if (folder.isEmpty() || !file.startsWith(folder) || file.indexOf(u'/', folder.size()) >= 0)
    reason = QStringLiteral("the file lies outside the document folder");
  else if (TPFProcess::StartApp(QStringLiteral("open"), file, QString(), QString(), reason))
    return true;
  ReportError(QStringLiteral("xlDocOpenError"), QStringLiteral("\"%s\" can't be opened: %s"),
              {VisibleName(name), reason});
  return false;
}

QStringList TffMorvDocs::RowNames() const {
  QStringList names;
  // Walks the tree, not the list, so the order is that of the rows; the names are the real ones,
  // without the replacement OnGetText makes.
  for (PVirtualNode n = FDocTree->GetFirst(); n; n = FDocTree->GetNext(n))
    if (const TDocInfo* info = HH->Data(n)) names << info->FileNameOnly();
  return names;
}

void TffMorvDocs::InitLang() {
  const std::pair<QAction*, const char*> hints[] = {{FacFolderCreate, "xlDocFolderCreate"},
                                                    {FacFolderOpen, "xlDocFolderOpen"},
                                                    {FacFolderRefresh, "xlDocFolderRefresh"}};
  for (const auto& [action, id] : hints) {
    const QString text = Lingua().TextN(QLatin1String(id));
    // Without a translation the action keeps the text it has.
    if (text.isEmpty()) continue;
    action->setText(text);
    action->setToolTip(text);
  }
  // The empty-list message is translated there, too.
  ActionList1Update();
  // the documents tab of the window the form sits in
  const QString caption = Lingua().TextN(QStringLiteral("xlDocFolder"));
  if (caption.isEmpty()) return;
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (w->objectName() != QLatin1String("TabDocs")) continue;
    // A tab page's direct parent is the stack inside the QTabWidget, so the search climbs to the
    // nearest tab widget.
    for (QWidget* up = w->parentWidget(); up; up = up->parentWidget())
      if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
        if (const int index = tabs->indexOf(w); index >= 0) tabs->setTabText(index, caption);
        break;
      }
  }
}

}  // namespace morv
