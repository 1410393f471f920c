// The document-folder browser on a temporary folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>
#include <unistd.h>

#include "../support/TestSupport.h"
#include "controls/tree/VTree.h"
#include "framework/DialogService.h"
#include "framework/Hooks.h"
#include "lang/LanguageData.h"
#include "views/docfolder/MorvDocs.h"

using namespace morv;

namespace {

// ASSERT_TRUE in a void helper leaves the helper, not the calling test, which goes on with the
// failure recorded. The QFile closes at the end of scope, so the bytes are on disk when the call
// returns.
void WriteFile(const QString& APath, const QByteArray& ABytes = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n") {
  QFile f(APath);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << APath.toStdString();
  f.write(ABytes);
}

// Groups the three states so that one EXPECT_EQ checks them together. The values are given by
// position: {true, false, false} means Create alone is enabled.
struct TEnabled {
  bool Create, Open, Refresh;
  bool operator==(const TEnabled&) const = default;
};
TEnabled Enabled(const TffMorvDocs& ADocs) {
  return {ADocs.acFolderCreate()->isEnabled(), ADocs.acFolderOpen()->isEnabled(),
          ADocs.acFolderRefresh()->isEnabled()};
}

class DocFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    // Stands in for the desktop's opener: the URL is recorded and true reports success, so no
    // program starts while the tests run. The lambda writes into the fixture's own list.
    FrameworkHooks().ShellOpener = [this](const QUrl& AUrl) {
      opened << AUrl;
      return true;
    };
  }
  QString Path(const QString& AName) const { return tmp.filePath(AName); }

  QTemporaryDir tmp;
  QList<QUrl> opened;
  // Must be declared before scope, which is initialised from it. Members are destroyed in reverse,
  // so the scope ends while this pointer is still held.
  std::shared_ptr<TScriptedDialogService> dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope{dialogs};
};

}  // namespace

TEST_F(DocFolderTest, ListsTheFilesByNameWithAnIconPerExtension) {
  for (const char* name : {"b.pdf", "A.PDF", "c.pdf", "readme", "Zeugnis 2024.pdf", "scan.jpg"})
    WriteFile(Path(QLatin1String(name)));
  // The subfolder, the file in it and the dot file must all be missing from the rows expected
  // below.
  ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("sub")));
  WriteFile(Path(QStringLiteral("sub/hidden.pdf")));
  WriteFile(Path(QStringLiteral(".lock")));

  TffMorvDocs docs;
  docs.SetDir(tmp.path());
  // The order ignores case: A.PDF stands before b.pdf, and Zeugnis comes last although a capital Z
  // sorts before small letters by character code.
  EXPECT_EQ(docs.RowNames(), (QStringList{"A.PDF", "b.pdf", "c.pdf", "readme", "scan.jpg", "Zeugnis 2024.pdf"}));
  QStringList keys = docs.IconKeys();
  // Sorted because the order of the keys does not matter here; QStringList::sort puts capitals
  // first, hence ".PDF" before ".jpg".
  keys.sort();
  EXPECT_EQ(keys, (QStringList{"", ".PDF", ".jpg", ".pdf"}));  // case-sensitive keys, "" for no extension
  // Six files make four requests: b.pdf, c.pdf and Zeugnis 2024.pdf share ".pdf", while ".PDF",
  // ".jpg" and the empty extension of readme take one each.
  EXPECT_EQ(docs.IconRequests(), 4);                           // once per extension
  EXPECT_EQ(docs.Label1()->text(), QDir::toNativeSeparators(tmp.path()));
  EXPECT_EQ(docs.Label1()->toolTip(), QDir::toNativeSeparators(tmp.path()));
  EXPECT_EQ(Enabled(docs), (TEnabled{false, true, true}));
  for (const QString& name : docs.RowNames()) EXPECT_TRUE(docs.DocInfoList().Find(name)->State);

  // the cache lives with the form: a refresh asks for nothing new
  docs.ListFiles();
  EXPECT_EQ(docs.IconRequests(), 4);
}

// The rows are a snapshot. Changes on disk stay unseen until the refresh action reads the folder
// again.
TEST_F(DocFolderTest, FolderIsReadOnSetDirAndRefreshOnly) {
  WriteFile(Path(QStringLiteral("one.pdf")));
  TffMorvDocs docs;
  docs.SetDir(tmp.path());
  EXPECT_EQ(docs.RowNames(), QStringList{"one.pdf"});
  WriteFile(Path(QStringLiteral("two.pdf")));
  QFile::remove(Path(QStringLiteral("one.pdf")));
  EXPECT_EQ(docs.RowNames(), QStringList{"one.pdf"});
  docs.acFolderRefresh()->trigger();
  EXPECT_EQ(docs.RowNames(), QStringList{"two.pdf"});
  // One node, not two: the refresh replaces the old rows instead of adding to them.
  EXPECT_EQ(docs.DocTree()->RootNodeCount(), 1);
}

// Create is enabled when a folder is named but missing, and Open and Refresh are then off. An
// empty folder name gives the same states as an existing folder.
TEST_F(DocFolderTest, EnablingRule) {
  struct Case {
    const char* Name;
    QString Folder;
    TEnabled Expected;
  };
  const Case cases[] = {
      {"no folder", QString(), {false, true, true}},
      {"existing folder", tmp.path(), {false, true, true}},
      {"missing folder", Path(QStringLiteral("Welders/Brandt")), {true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TffMorvDocs docs;
    docs.SetDir(c.Folder);
    EXPECT_EQ(Enabled(docs), c.Expected);
    // No rows in any of the cases: nothing was written into the temporary folder, and setting a
    // missing folder does not create it.
    EXPECT_EQ(docs.DocTree()->RootNodeCount(), 0);
  }
}

TEST_F(DocFolderTest, CreatesTheFolderOrSaysWhyNot) {
  TffMorvDocs docs;
  // Both levels are missing, so Create has to make the parent WelderDocs as well as Brandt_K.
  docs.SetDir(Path(QStringLiteral("WelderDocs/Brandt_K")));
  docs.acFolderCreate()->trigger();
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("WelderDocs/Brandt_K"))).isDir());
  // The actions switch over as part of the creation, without another SetDir.
  EXPECT_EQ(Enabled(docs), (TEnabled{false, true, true}));
  EXPECT_TRUE(dialogs->Boxes.isEmpty());

  // a file stands where a folder of the path should be
  WriteFile(Path(QStringLiteral("PQRDocs")), "x");
  docs.SetDir(Path(QStringLiteral("PQRDocs/PQR-7")));
  docs.acFolderCreate()->trigger();
  // ASSERT, not EXPECT, since front() on an empty list would be undefined behaviour.
  ASSERT_EQ(dialogs->Boxes.size(), 1);
  EXPECT_EQ(dialogs->Boxes.front().DlgType, mtError);
  EXPECT_TRUE(dialogs->Boxes.front().Text.contains(QStringLiteral("is a file, not a folder")));
  // After a failed creation the folder is still missing, so Create stays enabled for another try.
  EXPECT_EQ(Enabled(docs), (TEnabled{true, false, false}));
  EXPECT_EQ(docs.DocTree()->RootNodeCount(), 0);
}

TEST_F(DocFolderTest, CreateBelowAReadOnlyFolderReportsIt) {
  // Permission bits do not stop root, so the creation would succeed and there would be no error to
  // check.
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  const QString parent = Path(QStringLiteral("locked"));
  ASSERT_TRUE(QDir().mkpath(parent));
  // Read and execute stay, so the folder can be listed and entered, but without the write bit no
  // entry can be made in it.
  QFile::setPermissions(parent, QFile::ReadOwner | QFile::ExeOwner);
  TffMorvDocs docs;
  docs.SetDir(parent + QStringLiteral("/new"));
  docs.acFolderCreate()->trigger();
  // The write right comes back before the first check, because a failing ASSERT leaves the test at
  // once and would skip this line.
  QFile::setPermissions(parent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_EQ(dialogs->Boxes.size(), 1);
  EXPECT_TRUE(dialogs->Boxes.front().Text.contains(QStringLiteral("no right to write")));
  EXPECT_EQ(Enabled(docs), (TEnabled{true, false, false}));
}

// The second argument of SetDir must be one plain name below the first. Anything else leaves Dir()
// empty and puts the reason into the label.
TEST_F(DocFolderTest, FolderNamesArePlainNames) {
  const QString outside = QFileInfo(tmp.path()).dir().absolutePath();
  // The last name holds U+202E, which turns the display of the following text round: "fdp.exe"
  // would show as "exe.pdf".
  for (const char* name : {"..", "../elsewhere", "a/b", "Brandt\u202Efdp.exe"}) {
    SCOPED_TRACE(name);
    TffMorvDocs docs;
    docs.SetDir(tmp.path(), QString::fromUtf8(name));
    EXPECT_TRUE(docs.Dir().isEmpty());
    // All three are off, unlike after SetDir with an empty folder, where Dir() is given no name to
    // refuse and Open and Refresh stay on.
    EXPECT_EQ(Enabled(docs), (TEnabled{false, false, false}));
    EXPECT_TRUE(docs.Label1()->text().contains(QStringLiteral("no plain file name")));
    // Called directly because QAction::trigger() does nothing on a disabled action; the handlers
    // themselves must do nothing for a refused name.
    docs.acFolderCreateExecute();
    docs.acFolderOpenExecute();
  }
  // "../elsewhere" would have landed beside the temporary folder, so that is where a wrongly
  // created folder would show.
  EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral("/elsewhere")));
  EXPECT_TRUE(opened.isEmpty());
  TffMorvDocs docs;
  docs.SetDir(tmp.path(), QStringLiteral("Brandt_K"));
  EXPECT_EQ(docs.Dir(), tmp.path() + QStringLiteral("/Brandt_K"));
  // The plain name is accepted and joined to the base, but the folder does not exist yet, so
  // Create alone is on.
  EXPECT_EQ(Enabled(docs), (TEnabled{true, false, false}));
}

// Documents open through the restricted shell "open"; programs, files that
// went and links out of the folder are refused with the reason.
TEST_F(DocFolderTest, OpensDocumentsOnlyInsideTheFolder) {
  WriteFile(Path(QStringLiteral("report.pdf")));
  WriteFile(Path(QStringLiteral("tool.sh")), "#!/bin/sh\necho hi\n");
  QFile::setPermissions(Path(QStringLiteral("tool.sh")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QTemporaryDir other;
  WriteFile(other.filePath(QStringLiteral("secret.pdf")));
  // The link lies inside the folder and ends in .pdf; just its target is elsewhere. The refusal
  // therefore depends on where the path leads, not on its name.
  ASSERT_TRUE(QFile::link(other.filePath(QStringLiteral("secret.pdf")), Path(QStringLiteral("link.pdf"))));
  WriteFile(Path(QStringLiteral("gone.pdf")));

  TffMorvDocs docs;
  docs.SetDir(tmp.path());
  // Removed after SetDir, so the list still holds gone.pdf and the loss has to be noticed at
  // opening time.
  QFile::remove(Path(QStringLiteral("gone.pdf")));
  struct Case {
    const char* File;
    bool Opens;
    const char* Reason;
  };
  const Case cases[] = {
      {"report.pdf", true, ""},
      {"tool.sh", false, "tool.sh"},
      {"link.pdf", false, "outside the document folder"},
      {"gone.pdf", false, "no longer exists"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    // Emptied in each round, so the counts below belong to the current case alone.
    dialogs->Boxes.clear();
    opened.clear();
    const TDocInfo* info = docs.DocInfoList().Find(QLatin1String(c.File));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(docs.OpenDocument(info), c.Opens);
    if (c.Opens) {
      ASSERT_EQ(opened.size(), 1);
      // The canonical path is expected, so the comparison also holds where the temporary folder is
      // itself reached through a symbolic link.
      EXPECT_EQ(opened.front(), QUrl::fromLocalFile(QFileInfo(Path(QLatin1String(c.File))).canonicalFilePath()));
      EXPECT_TRUE(dialogs->Boxes.isEmpty());
    } else {
      EXPECT_TRUE(opened.isEmpty());
      ASSERT_EQ(dialogs->Boxes.size(), 1);
      EXPECT_TRUE(dialogs->Boxes.front().Text.contains(QLatin1String(c.Reason)))
          << dialogs->Boxes.front().Text.toStdString();
    }
  }

  // the folder itself opens
  opened.clear();
  docs.acFolderOpen()->trigger();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened.front(), QUrl::fromLocalFile(QFileInfo(tmp.path()).canonicalFilePath()));
}

TEST_F(DocFolderTest, CaptionsFollowTheLanguage) {
  LoadLanguageData(QStringLiteral("de"), QStringLiteral("none"));
  QTabWidget tabs;
  auto* page = new QWidget;
  // The tab is captioned through the page that holds the form; the neighbouring PQR tab must keep
  // its text.
  page->setObjectName(QStringLiteral("TabDocs"));
  tabs.addTab(new QWidget, QStringLiteral("PQR"));
  tabs.addTab(page, QStringLiteral("TabDocs"));
  auto* layout = new QVBoxLayout(page);
  // Plain pointers are enough here: tabs takes over the page, and the page is the parent of the
  // form, so all go with tabs.
  auto* docs = new TffMorvDocs(page);
  layout->addWidget(docs);
  docs->InitLang();
  EXPECT_EQ(tabs.tabText(1), QStringLiteral("Dokumente"));
  EXPECT_EQ(tabs.tabText(0), QStringLiteral("PQR"));
  EXPECT_EQ(docs->acFolderCreate()->toolTip(), QStringLiteral("Ordner anlegen"));
  EXPECT_EQ(docs->acFolderRefresh()->toolTip(), QStringLiteral("Aktualisieren"));
  // The tab reads "Dokumente" by now, so the second InitLang cannot depend on finding the old text
  // "TabDocs" on it.
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  docs->InitLang();
  EXPECT_EQ(tabs.tabText(1), QStringLiteral("Documents"));
  EXPECT_EQ(docs->acFolderOpen()->toolTip(), QStringLiteral("Open folder"));
}
