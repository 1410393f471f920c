// The document service over all five kinds of document, as one table: the
// WPS and the WPQR (documents under a list row), the welder register, the
// PQR register and a cost file (documents of one file the service owns).
// For each kind: open, edit, save (the file changes), the close question
// with each answer, a close after printing only (no question), a damaged
// file (read-only or not opened, its bytes kept, no save offered), a window
// closed by its own button (deleted after the click, the document after the
// window; no use after free under the sanitizers), a file another program
// changed (asked, nothing lost unasked), and a file name that is a symbolic
// link (inside the data folder its target is written, a target outside is
// refused with the reason; the link stays a link).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "cost/CostData.h"
#include "cost/RegisterCost.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/catalogue/UnitMan.h"
#include "data/io/DataPaths.h"
#include "data/io/DocumentKind.h"
#include "data/io/MainData.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "lang/io/RegisterIO.h"
#include "pqr/PQRData.h"
#include "pqr/RegisterPqr.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPQRData.h"
#include "procedures/WPSData.h"
#include "support/TestSupport.h"
#include "views/documents/DocumentService.h"
#include "welders/RegisterWelders.h"
#include "welders/WelderData.h"

using namespace morv;

namespace {

QByteArray KindsHash(const QString& AFile) {
  QFile f(AFile);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QByteArray KindsRead(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void KindsWrite(const QString& AFile, const QByteArray& ABytes) {
  QFile f(AFile);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(ABytes);
}

TBaseData* KindsNewItem(TBaseData* AList) {
  TMatrixItem* ma = AList->MaItem();
  TBaseData* item = TListServices::CreateNode(ma ? ma->GetDataName() : QString(), ma);
  if (auto* list = dynamic_cast<TBaseListBBase*>(AList); list && item) list->Add(item);
  return item;
}

struct TServiceKind {
  const char* Kind;
  bool Rows;         // a document under a list row (else one of one file)
  bool OpensBroken;  // a damaged file opens read-only (else not at all)
};

const TServiceKind kServiceKinds[] = {
    {"WPS", true, true},       {"WPQR", true, true}, {"WelderRegister", false, true},
    {"PQR", false, true},      {"CostCalc", false, false},
};

class DocumentServiceKindsTest : public ::testing::TestWithParam<TServiceKind> {
 protected:
  static void SetUpTestSuite() {
    Register();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    TMatrixLoader::ClearAllMatrices();
    LoadAllMatrices();
  }
  static void TearDownTestSuite() { TMatrixLoader::ClearAllMatrices(); }
  static void Register() {
    registerDataFactoryClasses();
    registerItemListClasses();
    registerUnitConversion();
    registerWelders();
    registerProcedures();
    registerPqr();
    registerCost();
  }
  void SetUp() override {
    Register();
    ASSERT_TRUE(FDir.isValid());
    SetMorvDataPath(FDir.path());
    Kind = DocumentKind(QString::fromLatin1(GetParam().Kind));
    ASSERT_NE(Kind, nullptr);
    Pool = std::make_unique<TMorvDataPool>();
  }
  void TearDown() override {
    for (const TWeak<TBaseData>& doc : FOpened)
      if (doc) Documents().Close(doc.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Pool.reset();
  }

  bool Rows() const { return GetParam().Rows; }
  QString Name() const { return QString::fromLatin1(GetParam().Kind); }

  // The value a user edits in a document of the kind.
  TValueData* Mark(TBaseData* ADoc) const {
    if (Name() == u"WPS") return ADoc->ValueD(QStringLiteral("DataA/Kunde"));
    if (Name() == u"WPQR") return ADoc->ValueD(QStringLiteral("DataA/QNo"));
    if (auto* reg = dynamic_cast<TAllQualiData*>(ADoc)) {
      if (reg->GetWelders()->Count() == 0) KindsNewItem(reg->GetWelders());
      return reg->GetWelders()->ItemData(0)->ValueD(QStringLiteral("Name"));
    }
    if (auto* reg = dynamic_cast<TAllPQRData*>(ADoc)) {
      // a PQR with its scopes: one without is dropped when the register is read
      if (reg->PQRs()->GetCount() == 0)
        if (auto* pqr = dynamic_cast<TPQRData*>(reg->PQRs()->Add())) pqr->CreateFirstScopes();
      return reg->PQRs()->GetItems(0)->ValueD(QStringLiteral("PQRNo"));
    }
    if (auto* cost = dynamic_cast<TAllCostData*>(ADoc)) {
      if (cost->Calcs()->GetCount() == 0) cost->NewCalc();
      return cost->Calcs()->GetItems(0)->ValueD(QStringLiteral("OverView/Name"));
    }
    return nullptr;
  }
  QString MarkOf(TBaseData* ADoc) const {
    TValueData* v = Mark(ADoc);
    return v ? v->GetS() : QString();
  }
  void Edit(TBaseData* ADoc, const char* AText) const {
    TValueData* v = Mark(ADoc);
    ASSERT_NE(v, nullptr);
    v->SetValue(QString::fromLatin1(AText));
    ADoc->SetModified(true);
  }

  TBaseListBBase* List() const {
    TBaseData* files = Name() == u"WPS"
                           ? Pool->WPSFiles()
                           : static_cast<TBaseData*>(dynamic_cast<TWPQR*>(Pool->AllWPQR())->GerWPQRFiles());
    return dynamic_cast<TBaseListBBase*>(files);
  }
  // A list row naming the document "D-1", in no list.
  std::unique_ptr<TBaseData> NewRow() const {
    const bool wps = Name() == u"WPS";
    std::unique_ptr<TBaseData> row(TListServices::CreateNode(
        wps ? QStringLiteral("WPSFileData") : QStringLiteral("WPQRFile"), List()->MaItem()));
    row->ValueD(QStringLiteral("FileName"))->SetValue(wps ? QStringLiteral("D-1_A.xml") : QStringLiteral("D-1.wpqr"));
    return row;
  }

  // The kind's file (under a list row for WPS and WPQR) holding a document
  // marked "first"; the document is not open.
  QString MakeFile() {
    std::unique_ptr<TBaseData> doc = Kind->NewDocument();
    EXPECT_NE(doc, nullptr);
    if (auto* main = dynamic_cast<TMainData*>(doc.get()))
      main->FileInfo().SetFileState(TFileState::fsReadWrite);  // a new register, as the IO centre makes it
    Mark(doc.get())->SetValue(QStringLiteral("first"));
    if (Rows()) {
      FRow = NewRow().release();
      List()->Add(FRow);
      File = Kind->FileName(FRow);
      QDir().mkpath(QFileInfo(File).absolutePath());
      TBaseData* d = doc.release();
      FRow->AddToChildDatas(d);
      EXPECT_TRUE(Kind->Save(d));
      FRow->ExtractFromChildDatas(d);
      delete d;
    } else {
      File = Name() == u"WelderRegister" ? SC_WELDER_FILE
             : Name() == u"PQR"          ? SC_PQR_FILE
                                         : SC_COST_PATH + QStringLiteral("C-1.xml");
      QDir().mkpath(QFileInfo(File).absolutePath());
      EXPECT_TRUE(Kind->SaveTo(doc.get(), File));
    }
    return File;
  }
  // The document of the file, opened through the service.
  TBaseData* Open() {
    TBaseData* doc = Rows() ? Documents().Open(FRow, nullptr) : Documents().OpenFile(Name(), File, nullptr);
    FOpened.push_back(TWeak<TBaseData>(doc));
    return doc;
  }
  // A second load of the file as another program would, saved with ATheirs.
  void AnotherProgramSaves(const char* ATheirs) {
    std::unique_ptr<TBaseData> other = Kind->NewDocument();
    ASSERT_TRUE(Kind->Load(other.get(), File).IsSchonOK());
    Mark(other.get())->SetValue(QString::fromLatin1(ATheirs));
    if (Rows()) {
      std::unique_ptr<TBaseData> row = NewRow();
      TBaseData* theirs = other.release();
      row->AddToChildDatas(theirs);
      ASSERT_TRUE(Kind->Save(theirs));
    } else {
      ASSERT_TRUE(Kind->SaveTo(other.get(), File));
    }
  }

  QTemporaryDir FDir;
  const IDocumentKind* Kind = nullptr;
  std::unique_ptr<TMorvDataPool> Pool;
  TBaseData* FRow = nullptr;
  QString File;
  std::vector<TWeak<TBaseData>> FOpened;
  std::shared_ptr<TScriptedDialogService> Boxes = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope Scope{Boxes};
};

TEST_P(DocumentServiceKindsTest, OpenEditSaveAndTheCloseQuestionWithEachAnswer) {
  MakeFile();
  TBaseData* doc = Open();
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->GetModified()) << "a document just loaded is unmodified";
  EXPECT_EQ(MarkOf(doc), QStringLiteral("first"));
  EXPECT_EQ(Open(), doc) << "an open document is not read twice";
  EXPECT_TRUE(Documents().CantSaveReason(doc).isEmpty());

  QByteArray before = KindsHash(File);
  Edit(doc, "second");
  if (Name() == u"WPS") doc->ValueD(QStringLiteral("DataA/WPS"))->SetValue(QStringLiteral("W-77"));
  ASSERT_TRUE(Documents().Save(doc, nullptr));
  EXPECT_NE(KindsHash(File), before) << "the file changed";
  EXPECT_FALSE(doc->GetModified());
  // the list row shows what was written: the service writes its summary after the save
  if (Name() == u"WPS") EXPECT_EQ(FRow->ValueD(QStringLiteral("WPS_No"))->GetS(), QStringLiteral("W-77"));
  if (Name() == u"WPQR") EXPECT_EQ(FRow->ValueD(QStringLiteral("QNo"))->GetS(), QStringLiteral("second"));

  const struct {
    int Answer;
    bool Closes;
    bool Written;
  } answers[] = {{mrCancel, false, false}, {mrNo, true, false}, {mrYes, true, true}};
  for (const auto& a : answers) {
    Edit(doc, a.Answer == mrYes ? "yes" : "changed");
    before = KindsHash(File);
    Boxes->QueueBoxAnswer(a.Answer);
    const qsizetype asked = Boxes->Boxes.size();
    EXPECT_EQ(Documents().CloseQuery(doc, QStringLiteral("D-1"), QStringLiteral("Save?"), nullptr), a.Closes)
        << a.Answer;
    EXPECT_EQ(Boxes->Boxes.size(), asked + 1);
    EXPECT_EQ(KindsHash(File) != before, a.Written) << a.Answer;
    EXPECT_EQ(doc->GetModified(), !a.Written) << a.Answer;
  }
  TWeak<TBaseData> weak(doc);
  Documents().Close(doc);
  EXPECT_EQ(weak.get(), nullptr) << "without a window the document goes at once";
  // the next open reads the file: the answer Yes was saved
  TBaseData* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(MarkOf(again), QStringLiteral("yes"));
}

TEST_P(DocumentServiceKindsTest, PrintingNeverChangesTheDocumentSoClosingAsksNothing) {
  MakeFile();
  TBaseData* doc = Open();
  ASSERT_NE(doc, nullptr);
  TBaseData* printed = nullptr;
  ASSERT_TRUE(Documents().Print(
      doc,
      [&](TBaseData* APrintDoc) {
        printed = APrintDoc;
        Edit(APrintDoc, "print");
        return true;
      },
      nullptr));
  EXPECT_NE(printed, doc) << "the printout is made of a copy";
  EXPECT_FALSE(doc->GetModified());
  EXPECT_EQ(MarkOf(doc), QStringLiteral("first"));
  const qsizetype asked = Boxes->Boxes.size();
  EXPECT_TRUE(Documents().CloseQuery(doc, QStringLiteral("D-1"), QStringLiteral("Save?"), nullptr));
  EXPECT_EQ(Boxes->Boxes.size(), asked) << "nothing to ask after a print";
}

TEST_P(DocumentServiceKindsTest, ADamagedFileKeepsItsBytesAndOffersNoSave) {
  MakeFile();
  KindsWrite(File, "<Version V=\"V3.0\"><Broken attr=\"");
  const QByteArray bytes = KindsHash(File);
  TBaseData* doc = Open();
  ASSERT_FALSE(Boxes->Boxes.isEmpty()) << "the open says why";
  if (!GetParam().OpensBroken) {
    // the cost window keeps what it shows: a file it can't read opens not at all
    EXPECT_EQ(doc, nullptr);
    EXPECT_EQ(KindsHash(File), bytes);
    return;
  }
  ASSERT_NE(doc, nullptr) << "a damaged file opens read-only";
  EXPECT_FALSE(Documents().CantSaveReason(doc).isEmpty());
  Edit(doc, "lost");
  const qsizetype asked = Boxes->Boxes.size();
  EXPECT_TRUE(Documents().CloseQuery(doc, QStringLiteral("D-1"), QStringLiteral("Save?"), nullptr));
  EXPECT_EQ(Boxes->Boxes.size(), asked) << "no save is offered";
  EXPECT_FALSE(Documents().Save(doc, nullptr));
  EXPECT_EQ(Boxes->Boxes.size(), asked + 1) << "a save that writes nothing says why";
  EXPECT_EQ(KindsHash(File), bytes);
  Documents().Close(doc);
  EXPECT_EQ(KindsHash(File), bytes);
}

TEST_P(DocumentServiceKindsTest, AWindowClosedByItsOwnButtonGoesAfterTheClick) {
  MakeFile();
  TBaseData* doc = Open();
  ASSERT_NE(doc, nullptr);
  auto* window = new QWidget;
  auto* close = new QPushButton(QStringLiteral("Close"), window);
  (new QVBoxLayout(window))->addWidget(close);
  // the handler uses its window and the document after the close, as a real one may
  QObject::connect(close, &QPushButton::clicked, window, [this, doc, window] {
    Documents().Close(doc);
    window->setWindowTitle(MarkOf(doc));
  });
  Documents().SetWindow(doc, window);
  window->show();
  QPointer<QWidget> alive(window);
  TWeak<TBaseData> weak(doc);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_TRUE(alive) << "the window outlives its own click";
  EXPECT_NE(weak.get(), nullptr) << "the document outlives its window";
  EXPECT_EQ(window->windowTitle(), QStringLiteral("first"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(alive);
  EXPECT_EQ(weak.get(), nullptr);
}

// Two programs on one file: the save asks (Yes: read the file again, No:
// save anyway, Cancel) and never overwrites the other's change unasked.
TEST_P(DocumentServiceKindsTest, AFileAnotherProgramChangedIsNotOverwrittenUnasked) {
  TqorEnvObjects ioObjects;
  registerIO(ioObjects);  // the program's question, through the message boxes
  const struct {
    const char* What;
    int Answer;
    bool Saved;
    const char* FileHolds;
    const char* DocHolds;
  } answers[] = {
      {"cancel", mrCancel, false, "theirs", "mine"},
      {"save anyway", mrNo, true, "mine", "mine"},
      {"reload", mrYes, false, "theirs", "theirs"},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.What);
    MakeFile();
    TBaseData* doc = Open();
    ASSERT_NE(doc, nullptr);
    AnotherProgramSaves("theirs");
    Edit(doc, "mine");
    const qsizetype before = Boxes->Boxes.size();
    Boxes->QueueBoxAnswer(a.Answer);
    EXPECT_EQ(Documents().Save(doc, nullptr), a.Saved);
    ASSERT_GT(Boxes->Boxes.size(), before);
    const auto& question = Boxes->Boxes[before];
    EXPECT_EQ(question.DlgType, mtWarning);
    EXPECT_TRUE(question.Buttons.ContainsAll({mbYes, mbNo, mbCancel}));
    if (a.Answer == mrCancel) {
      ASSERT_EQ(Boxes->Boxes.size(), before + 2) << "cancel says that nothing was saved";
      EXPECT_TRUE(Boxes->Boxes.last().Text.contains(QStringLiteral("was not saved")))
          << Boxes->Boxes.last().Text.toStdString();
    }
    const QByteArray text = KindsRead(File);
    EXPECT_TRUE(text.contains(a.FileHolds));
    EXPECT_FALSE(text.contains(QByteArray(a.FileHolds) == "mine" ? "theirs" : "mine"));
    // a reload replaces the document once the save's event has returned
    QCoreApplication::processEvents();
    TBaseData* now = Open();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(MarkOf(now), QString::fromLatin1(a.DocHolds));
    EXPECT_EQ(now->GetModified(), a.Answer == mrCancel) << "nothing is lost unasked";
    now->SetModified(false);
    Documents().Close(now);
    if (Rows()) {
      List()->Delete(FRow);
      FRow = nullptr;
    }
    QFile::remove(File);
  }
}

// A file name that is a symbolic link: inside the data folder the link's
// target is written and the link stays; a target outside is refused with
// the reason, and neither the link nor the target changes.
TEST_P(DocumentServiceKindsTest, ALinkIsWrittenThroughInsideTheDataFolderAndRefusedOutside) {
  MakeFile();
  QTemporaryDir outside;
  ASSERT_TRUE(outside.isValid());
  const struct {
    const char* What;
    QString Target;
    bool Saved;
  } links[] = {
      {"inside", FDir.filePath(QStringLiteral("Kept/") + QFileInfo(File).fileName()), true},
      {"outside", outside.filePath(QFileInfo(File).fileName()), false},
  };
  const QByteArray original = KindsRead(File);
  for (const auto& l : links) {
    SCOPED_TRACE(l.What);
    QDir().mkpath(QFileInfo(l.Target).absolutePath());
    KindsWrite(l.Target, original);
    QFile::remove(File);
    ASSERT_TRUE(QFile::link(l.Target, File));
    TBaseData* doc = Open();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(MarkOf(doc), QStringLiteral("first"));
    Edit(doc, "through");
    const qsizetype before = Boxes->Boxes.size();
    EXPECT_EQ(Documents().Save(doc, nullptr), l.Saved);
    EXPECT_TRUE(QFileInfo(File).isSymLink()) << "the link is never replaced by a file";
    EXPECT_EQ(KindsRead(l.Target).contains("through"), l.Saved);
    if (!l.Saved) {
      ASSERT_EQ(Boxes->Boxes.size(), before + 1);
      EXPECT_TRUE(Boxes->Boxes.last().Text.contains(QStringLiteral("outside the data folder")))
          << Boxes->Boxes.last().Text.toStdString();
      EXPECT_TRUE(doc->GetModified()) << "the changes stay";
      EXPECT_EQ(KindsRead(l.Target), original);
    } else {
      EXPECT_EQ(Boxes->Boxes.size(), before);
      EXPECT_FALSE(doc->GetModified());
    }
    doc->SetModified(false);
    Documents().Close(doc);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentServiceKindsTest, ::testing::ValuesIn(kServiceKinds),
                         [](const ::testing::TestParamInfo<TServiceKind>& AInfo) {
                           return std::string(AInfo.param.Kind);
                         });

}  // namespace
