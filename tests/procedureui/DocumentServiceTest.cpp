// The document service over the two kinds of the procedures library, the
// WPS and the WPQR, as one table: open, edit and save (the file changes),
// the close question with each answer, a close after printing only (no
// question), a damaged file (read-only, its bytes kept, no save offered),
// a refused save saying first what happened, a write-protected file opened
// read-only, and a window closed by its own button (deleted after the click, the
// document after the window; no use after free under the sanitizers).

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "WPSFixture.h"
#include "data/Hooks.h"
#include "data/io/DocumentSave.h"
#include "data/io/SafeSave.h"
#include "data/io/DocumentKind.h"
#include "data/io/MorvIO.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "lang/DataPool.h"
#include "lang/Lingua.h"
#include "lang/dialogs/Dialog2Data.h"
#include "lang/io/RegisterIO.h"
#include "procedures/WPQRData.h"
#include "procedures/WPSData.h"
#include "views/documents/DocumentService.h"

using namespace morv;

namespace {

struct TKindCase {
  const char* Kind;
  const char* Value;  // a value the user edits
};

const TKindCase kKinds[] = {{"WPS", "DataA/Kunde"}, {"WPQR", "DataA/QNo"}};

QByteArray Hash(const QString& AFile) {
  QFile f(AFile);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class DocumentServiceTest : public wpstest::WPSFixture, public ::testing::WithParamInterface<TKindCase> {
 protected:
  void SetUp() override {
    WPSFixture::SetUp();
    Kind = DocumentKind(QString::fromLatin1(GetParam().Kind));
    ASSERT_NE(Kind, nullptr);
    Pool = std::make_unique<TMorvDataPool>();
  }
  void TearDown() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Pool.reset();
  }

  TBaseListBBase* List() const {
    TBaseData* files = Kind->Name() == u"WPS"
                           ? Pool->WPSFiles()
                           : static_cast<TBaseData*>(dynamic_cast<TWPQR*>(Pool->AllWPQR())->GerWPQRFiles());
    return dynamic_cast<TBaseListBBase*>(files);
  }
  // A new row of the kind's list naming the file "D-1", in no list.
  std::unique_ptr<TBaseData> NewRow() const {
    const bool wps = Kind->Name() == u"WPS";
    TBaseListBBase* list = List();
    if (!list) return nullptr;
    std::unique_ptr<TBaseData> row(TListServices::CreateNode(
        wps ? QStringLiteral("WPSFileData") : QStringLiteral("WPQRFile"), list->MaItem()));
    row->ValueD(QStringLiteral("FileName"))->SetValue(wps ? QStringLiteral("D-1_A.xml") : QStringLiteral("D-1.wpqr"));
    return row;
  }
  // A list row of the kind with a saved document file "D-1"; the document
  // is not open.
  TBaseData* MakeRow() {
    std::unique_ptr<TBaseData> made = NewRow();
    if (!made) return nullptr;
    TBaseData* row = made.release();
    List()->Add(row);
    std::unique_ptr<TBaseData> doc = Kind->NewDocument();
    TBaseData* d = doc.release();
    row->AddToChildDatas(d);
    if (TValueData* v = d->ValueD(QString::fromLatin1(GetParam().Value))) v->SetValue(QStringLiteral("first"));
    EXPECT_TRUE(Kind->Save(d));
    row->ExtractFromChildDatas(d);
    delete d;
    File = Kind->FileName(row);
    return row;
  }
  void Edit(TBaseData* ADoc, const char* AText) {
    TValueData* v = ADoc->ValueD(QString::fromLatin1(GetParam().Value));
    ASSERT_NE(v, nullptr);
    v->SetValue(QString::fromLatin1(AText));
    ADoc->SetModified(true);
  }

  const IDocumentKind* Kind = nullptr;
  std::unique_ptr<TMorvDataPool> Pool;
  QString File;
  std::shared_ptr<TScriptedDialogService> Boxes = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope Scope{Boxes};
};

TEST_P(DocumentServiceTest, OpenEditSaveAndTheCloseQuestion) {
  TBaseData* row = MakeRow();
  ASSERT_NE(row, nullptr);
  TBaseData* doc = Documents().Open(row, nullptr);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->ParentDataD(), row);
  EXPECT_FALSE(doc->GetModified()) << "a document just loaded is unmodified";
  EXPECT_EQ(Documents().Open(row, nullptr), doc) << "an open document is not read twice";
  EXPECT_TRUE(Documents().CantSaveReason(doc).isEmpty());

  // edit and save: the file changes, the document is unmodified
  QByteArray before = Hash(File);
  Edit(doc, "second");
  ASSERT_TRUE(Documents().Save(doc, nullptr));
  EXPECT_NE(Hash(File), before);
  EXPECT_FALSE(doc->GetModified());

  // the close question: Cancel keeps everything, No writes nothing, Yes saves
  struct {
    int Answer;
    bool Closes;
    bool Written;
  } answers[] = {{mrCancel, false, false}, {mrNo, true, false}, {mrYes, true, true}};
  for (const auto& a : answers) {
    Edit(doc, a.Answer == mrYes ? "yes" : "changed");
    before = Hash(File);
    Boxes->QueueBoxAnswer(a.Answer);
    const qsizetype asked = Boxes->Boxes.size();
    EXPECT_EQ(Documents().CloseQuery(doc, QStringLiteral("D-1"), QStringLiteral("Save?"), nullptr), a.Closes)
        << a.Answer;
    EXPECT_EQ(Boxes->Boxes.size(), asked + 1);
    EXPECT_EQ(Hash(File) != before, a.Written) << a.Answer;
    EXPECT_EQ(doc->GetModified(), !a.Written) << a.Answer;
  }
  TWeak<TBaseData> weak(doc);
  Documents().Close(doc);
  EXPECT_EQ(weak.get(), nullptr) << "without a window the document goes at once";
  EXPECT_TRUE(row->ChildDatas().Count() == 0 || !Kind->IsDocument(row->ChildDatas().Items(0)));
}

TEST_P(DocumentServiceTest, PrintingNeverChangesTheDocumentSoClosingAsksNothing) {
  TBaseData* row = MakeRow();
  TBaseData* doc = Documents().Open(row, nullptr);
  ASSERT_NE(doc, nullptr);
  TBaseData* printed = nullptr;
  // the printout may touch what it prints: it gets a copy
  ASSERT_TRUE(Documents().Print(
      doc,
      [&](TBaseData* APrintDoc) {
        printed = APrintDoc;
        Edit(APrintDoc, "print");
        return true;
      },
      nullptr));
  EXPECT_NE(printed, doc);
  EXPECT_FALSE(doc->GetModified());
  EXPECT_EQ(doc->ValueD(QString::fromLatin1(GetParam().Value))->GetS(), QStringLiteral("first"));
  const qsizetype asked = Boxes->Boxes.size();
  EXPECT_TRUE(Documents().CloseQuery(doc, QStringLiteral("D-1"), QStringLiteral("Save?"), nullptr));
  EXPECT_EQ(Boxes->Boxes.size(), asked) << "nothing to ask after a print";
  Documents().Close(doc);
  // a row whose document is not open is read for the printout
  EXPECT_TRUE(Documents().Print(row, [](TBaseData* APrintDoc) { return APrintDoc != nullptr; }, nullptr));
}

TEST_P(DocumentServiceTest, ADamagedFileOpensReadOnlyKeepsItsBytesAndOffersNoSave) {
  TBaseData* row = MakeRow();
  QFile f(File);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("<Version V=\"V7.0\"><DataA WPS=\"broken");
  f.close();
  const QByteArray bytes = Hash(File);
  TBaseData* doc = Documents().Open(row, nullptr);
  ASSERT_NE(doc, nullptr) << "a damaged file opens read-only";
  EXPECT_FALSE(Documents().CantSaveReason(doc).isEmpty());
  Edit(doc, "lost");
  const qsizetype asked = Boxes->Boxes.size();
  EXPECT_TRUE(Documents().CloseQuery(doc, QStringLiteral("D-1"), QStringLiteral("Save?"), nullptr));
  EXPECT_EQ(Boxes->Boxes.size(), asked) << "no save is offered";
  EXPECT_FALSE(Documents().Save(doc, nullptr));
  ASSERT_EQ(Boxes->Boxes.size(), asked + 1) << "a save that writes nothing says why";
  EXPECT_EQ(Hash(File), bytes);
  // the printout is refused, naming the reason
  bool ran = false;
  EXPECT_FALSE(Documents().Print(doc, [&](TBaseData*) { return ran = true; }, nullptr));
  EXPECT_FALSE(ran);
  ASSERT_EQ(Boxes->Boxes.size(), asked + 2);
  EXPECT_TRUE(Boxes->Boxes.last().Text.contains(QStringLiteral("D-1"))) << Boxes->Boxes.last().Text.toStdString();
  Documents().Close(doc);
  EXPECT_EQ(Hash(File), bytes);
}

TEST_P(DocumentServiceTest, AWindowClosedByItsOwnButtonGoesAfterTheClick) {
  TBaseData* row = MakeRow();
  TBaseData* doc = Documents().Open(row, nullptr);
  ASSERT_NE(doc, nullptr);
  auto* window = new QWidget;
  auto* close = new QPushButton(QStringLiteral("Close"), window);
  (new QVBoxLayout(window))->addWidget(close);
  // the button's handler uses its window after the close, as a real one may
  QObject::connect(close, &QPushButton::clicked, window, [doc, window] {
    Documents().Close(doc);
    window->setWindowTitle(QStringLiteral("closing"));
  });
  Documents().SetWindow(doc, window);
  EXPECT_EQ(Documents().Window(doc), window);
  window->show();
  QPointer<QWidget> alive(window);
  TWeak<TBaseData> weak(doc);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_TRUE(alive) << "the window outlives its own click";
  EXPECT_NE(weak.get(), nullptr) << "the document outlives its window";
  EXPECT_EQ(Documents().Window(doc), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(alive);
  EXPECT_EQ(weak.get(), nullptr);
}

// Two programs on one file, played by the open document and a second load
// of its file that saves first: the save asks (Yes: reload, No: save
// anyway, Cancel) and never overwrites the other's change unasked.
TEST_P(DocumentServiceTest, AFileAnotherProgramChangedIsNotOverwrittenUnasked) {
  TqorEnvObjects ioObjects;
  registerIO(ioObjects);  // the program's question, through the message boxes
  const struct {
    const char* What;
    int Answer;
    bool Saved;
    const char* FileHolds;
    const char* DocHolds;  // the row's document after the save's event
    int Boxes;             // the question, and for cancel why nothing was saved
  } answers[] = {
      {"cancel", mrCancel, false, "theirs", "mine", 2},
      {"save anyway", mrNo, true, "mine", "mine", 1},
      {"reload", mrYes, false, "theirs", "theirs", 1},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.What);
    TBaseData* row = MakeRow();
    ASSERT_NE(row, nullptr);
    TBaseData* doc = Documents().Open(row, nullptr);
    ASSERT_NE(doc, nullptr);
    {
      std::unique_ptr<TBaseData> otherRow = NewRow();
      std::unique_ptr<TBaseData> loaded = Kind->NewDocument();
      ASSERT_TRUE(Kind->Load(loaded.get(), File).IsSchonOK());
      TBaseData* other = loaded.release();
      otherRow->AddToChildDatas(other);
      Edit(other, "theirs");
      ASSERT_TRUE(Kind->Save(other));
    }
    Edit(doc, "mine");
    const qsizetype before = Boxes->Boxes.size();
    Boxes->QueueBoxAnswer(a.Answer);
    EXPECT_EQ(Documents().Save(doc, nullptr), a.Saved);
    ASSERT_EQ(Boxes->Boxes.size(), before + a.Boxes);
    const auto& question = Boxes->Boxes[before];
    EXPECT_EQ(question.DlgType, mtWarning);
    EXPECT_TRUE(question.Text.contains(File)) << question.Text.toStdString();
    EXPECT_TRUE(question.Buttons.ContainsAll({mbYes, mbNo, mbCancel}));
    if (a.Boxes > 1) {
      EXPECT_TRUE(Boxes->Boxes.last().Text.contains(QStringLiteral("was not saved")))
          << Boxes->Boxes.last().Text.toStdString();
    }
    QFile f(File);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains(a.FileHolds));
    EXPECT_FALSE(text.contains(QByteArray(a.FileHolds) == "mine" ? "theirs" : "mine"));

    // a reload replaces the document once the save's event has returned
    TWeak<TBaseData> weak(doc);
    EXPECT_NE(weak.get(), nullptr);
    QCoreApplication::processEvents();
    const bool reload = a.Answer == mrYes;
    EXPECT_EQ(weak.get() == nullptr, reload);
    TBaseData* now = Documents().Open(row, nullptr);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->ValueD(QString::fromLatin1(GetParam().Value))->GetS(), QString::fromLatin1(a.DocHolds));
    EXPECT_EQ(now->GetModified(), a.Answer == mrCancel);
    now->SetModified(false);
    Documents().Close(now);
  }
}

// A file that can't be read is listed by the folder scan under its file
// name, so that the user finds it in the folder: the number column of a
// WPQR row; a WPS row shows the number its window shows, here the file's
// name without ".xml" (no number could be read).
TEST_P(DocumentServiceTest, ADamagedFileIsListedUnderItsFileName) {
  MakeRow();
  QFile f(File);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("<Version V=\"V7.0\"><DataA WPS=\"broken");
  f.close();
  const bool wps = Kind->Name() == u"WPS";
  std::unique_ptr<TBaseData> row = NewRow();
  ASSERT_NE(row, nullptr);
  if (wps)
    TMorvIO::HandleNewWPSData(row.get(), File);
  else
    TMorvIO::HandleNewWPQRData(row.get(), File);
  const TValueData* no = row->ValueD(wps ? QStringLiteral("WPS_No") : QStringLiteral("QNo"));
  ASSERT_NE(no, nullptr);
  EXPECT_EQ(no->GetS(), wps ? QFileInfo(File).completeBaseName() : QFileInfo(File).fileName());
}

// Records the IO messages the service shows.
class TIOShown : public TObject, public IOMessages {
 public:
  void ShowIOMessages(const TIOFileResult& AResult, const QString&) override { Shown << AResult; }
  void ShowIOMessages(const TIOFileResult& AResult, TMorvDataDomain) override { Shown << AResult; }
  void ShowIOMessages(TDataVersionCheckResult, TMorvDataDomain) override {}
  QList<TIOFileResult> Shown;
};

// A save refused before anything is written says first what happened, in
// German and English, the detail below it: the file was write-protected
// after it was opened, another program is saving it right now, a program
// that is gone left its lock and this user may not remove it. The file
// keeps its bytes.
TEST_P(DocumentServiceTest, ARefusedSaveSaysFirstWhatHappened) {
  TqorEnvObjects objects;
  TqorEnvironment env(objects);
  TIOShown io;
  env.Services.SetInterface(ServiceID<IOMessages>(), &io);
  const int wait = SetDocumentLockWait(50);
  std::unique_ptr<QLockFile> running;
  const struct {
    const char* What;
    int Make;  // 0: write-protected, 1: another save runs, 2: a lock left
    const char* En;
    const char* De;
    const char* Detail;
  } cases[] = {
      {"write-protected", 0, "Not saved: the file is write-protected.",
       "Nicht gespeichert: Die Datei ist schreibgeschützt.", "is write-protected"},
      {"another save", 1, "Not saved: another program is saving the file.",
       "Nicht gespeichert: Ein anderes Programm speichert die Datei gerade.", "Another program is saving"},
      {"lock left", 2, "Not saved: a program that is no longer running left a lock on the file.",
       "Nicht gespeichert: Ein Programm, das nicht mehr läuft, hat eine Sperre der Datei hinterlassen.",
       "left its lock"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TBaseData* row = MakeRow();
    ASSERT_NE(row, nullptr);
    TBaseData* doc = Documents().Open(row, &env);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(Documents().CantSaveReason(doc).isEmpty());
    const QString lock = DocumentLockFileName(File);
    if (c.Make == 0) {
      ASSERT_TRUE(QFile::setPermissions(File, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    } else if (c.Make == 1) {
      running = std::make_unique<QLockFile>(lock);
      ASSERT_TRUE(running->tryLock(0));
    } else {
      QFile left(lock);
      ASSERT_TRUE(left.open(QIODevice::WriteOnly));
      left.write("2147483600\nmorvane\n" + QSysInfo::machineHostName().toUtf8() + "\n");
      left.close();
      DataHooks().SafeSaveStep = [](TSafeSaveStep AStep, const QString&) { return AStep == TSafeSaveStep::ssRemoveLock; };
    }
    const QByteArray before = Hash(File);
    Edit(doc, "mine");
    io.Shown.clear();
    EXPECT_FALSE(Documents().Save(doc, &env));
    ASSERT_EQ(io.Shown.size(), 1);
    for (const char* language : {"en", "de"}) {
      Lingua().SetLingua(QString::fromLatin1(language));
      const TDialog2Data shown(io.Shown.first(), Kind->Domain());
      EXPECT_EQ(shown.Message, QString::fromUtf8(QByteArray(language) == "en" ? c.En : c.De)) << language;
    }
    Lingua().SetLingua(QStringLiteral("en"));
    EXPECT_TRUE(io.Shown.first().FMsgException.contains(QString::fromLatin1(c.Detail)))
        << io.Shown.first().FMsgException.toStdString();
    EXPECT_TRUE(io.Shown.first().FMsgException.contains(QFileInfo(File).fileName()));
    EXPECT_EQ(Hash(File), before);
    EXPECT_TRUE(doc->GetModified()) << "the changes stay to be saved";
    QFile::setPermissions(File, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    running.reset();
    DataHooks().SafeSaveStep = nullptr;
    QFile::remove(lock);
    doc->SetModified(false);
    Documents().Close(doc);
    List()->Delete(row);
  }
  SetDocumentLockWait(wait);
}

// A file the user write-protected opens read-only: the service says why
// (the reason the window's strip shows), in German and English, and a save
// is refused with it. Once the protection is lifted it opens for editing.
TEST_P(DocumentServiceTest, AWriteProtectedFileOpensReadOnlySayingWhy) {
  TBaseData* row = MakeRow();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(QFile::setPermissions(File, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  const QByteArray before = Hash(File);
  TBaseData* doc = Documents().Open(row, nullptr);
  ASSERT_NE(doc, nullptr);
  const QString why = Documents().CantSaveReason(doc);
  EXPECT_TRUE(why.startsWith(QStringLiteral("The file \"") + File + QStringLiteral("\" is write-protected.")))
      << why.toStdString();
  Lingua().SetLingua(QStringLiteral("de"));
  const QString warum = Documents().CantSaveReason(doc);
  Lingua().SetLingua(QStringLiteral("en"));
  EXPECT_TRUE(warum.startsWith(QStringLiteral("Die Datei \"") + File + QStringLiteral("\" ist schreibgeschützt.")))
      << warum.toStdString();
  Edit(doc, "mine");
  const qsizetype asked = Boxes->Boxes.size();
  EXPECT_FALSE(Documents().Save(doc, nullptr));
  ASSERT_EQ(Boxes->Boxes.size(), asked + 1);
  EXPECT_EQ(Boxes->Boxes.last().Text, why);
  EXPECT_EQ(Hash(File), before);
  // it reads whole: it prints
  bool printed = false;
  EXPECT_TRUE(Documents().Print(doc, [&](TBaseData*) { return printed = true; }, nullptr));
  EXPECT_TRUE(printed);
  doc->SetModified(false);
  Documents().Close(doc);
  QFile::setPermissions(File, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  doc = Documents().Open(row, nullptr);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(Documents().CantSaveReason(doc).isEmpty());
  Documents().Close(doc);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentServiceTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<TKindCase>& AInfo) {
                           return std::string(AInfo.param.Kind);
                         });

}  // namespace
