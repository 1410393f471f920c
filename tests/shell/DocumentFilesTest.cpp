// The document files stay the user's, for every kind of document through
// its own load and save: a save replaces a symbolic link instead of writing
// through it, a write-protected file is refused, a file another program
// changed since the load is not overwritten unasked, a file nested too deep
// is refused with its name, and a text in another encoding than it declares
// is never saved over.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "cost/CostCalcIO.h"
#include "cost/CostData.h"
#include "cost/RegisterCost.h"
#include "data/Hooks.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/catalogue/UnitMan.h"
#include "data/io/FileStamp.h"
#include "data/io/IOXML.h"
#include "data/io/MainData.h"
#include "data/io/MorvIO.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "lang/LanguageData.h"
#include "lang/io/RegisterIO.h"
#include "pqr/PQRData.h"
#include "pqr/PQRIO.h"
#include "pqr/RegisterPqr.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPQRData.h"
#include "procedures/WPSData.h"
#include "support/TestSupport.h"
#include "welders/RegisterWelders.h"
#include "welders/WelderData.h"

using namespace morv;

namespace {

using TDoc = std::unique_ptr<TBaseData>;

// The first value named AName anywhere in ADoc's tree.
TValueData* FindValue(TBaseData* ADoc, const QString& AName) {
  TValueData* found = nullptr;
  bool stopped = false;
  ADoc->IterateDataItems(
      [&](TBaseData* AData) {
        if (TValueData* v = AData->AsValue(); v && v->GetXMLName() == AName) found = v;
        return found != nullptr;
      },
      [](TBaseData*) { return false; }, stopped);
  return found;
}

TBaseData* NewItem(TBaseData* AList) {
  TMatrixItem* ma = AList->MaItem();
  TBaseData* item = TListServices::CreateNode(ma ? ma->GetDataName() : QString(), ma);
  if (auto* list = dynamic_cast<TBaseListBBase*>(AList); list && item) list->Add(item);
  return item;
}

// One kind of document: how it is made, loaded, saved, and where a test
// leaves its mark in it. Load and save answer an error text, empty when
// they did their work.
struct TDocKind {
  const char* name;
  const char* file;
  std::function<TDoc()> make;
  std::function<QString(TBaseData*, const QString&)> load;
  std::function<QString(TBaseData*, const QString&)> save;
  std::function<TValueData*(TBaseData*)> mark;
};

QString Guarded(const std::function<void()>& AStep) {
  try {
    AStep();
  } catch (const EDataFileChanged& e) {
    return (e.ReloadAsked() ? QStringLiteral("reload: ") : QStringLiteral("cancel: ")) +
           QString::fromUtf8(e.what());
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return QString();
}

QString ResultText(const TIOFileResult& AResult) {
  return AResult.IsSchonOK() ? QString() : QStringLiteral("failed: ") + AResult.FMsgException;
}

const std::vector<TDocKind>& Kinds() {
  static const std::vector<TDocKind> kinds = {
      {"register", "Welders.xml",
       [] {
         TDoc reg = DataFactory().CreateDataMI(QStringLiteral("AllQualiData"), QStringLiteral("WelderQualiData"),
                                               false);
         // a new register, writable as the IO centre makes it when there is no file yet
         if (auto* main = dynamic_cast<TMainData*>(reg.get()))
           main->FileInfo().SetFileState(TFileState::fsReadWrite);
         return reg;
       },
       [](TBaseData* d, const QString& f) {
         TIOFileResult r;
         TMorvIO::LoadFromFile(d, f, r, TLoadFileOption::loAll);
         return ResultText(r);
       },
       [](TBaseData* d, const QString& f) {
         TIOFileResult r;
         TMorvIO::SaveToFile(nullptr, d, r, f);
         return ResultText(r);
       },
       [](TBaseData* d) {
         auto* reg = dynamic_cast<TAllQualiData*>(d);
         if (reg->GetWelders()->Count() == 0) NewItem(reg->GetWelders());
         return reg->GetWelders()->ItemData(0)->ValueD(QStringLiteral("Name"));
       }},
      {"WPS", "W-1.xml", [] { return DataFactory().CreateDataB(QStringLiteral("WPSData"), false); },
       [](TBaseData* d, const QString& f) {
         return ResultText(dynamic_cast<TWPSData*>(d)->Load(f, TLoadFileOption::loAll));
       },
       [](TBaseData* d, const QString& f) {
         return Guarded([&] { dynamic_cast<TWPSData*>(d)->SaveToXML(f); });
       },
       [](TBaseData* d) { return d->ValueD(QStringLiteral("DataA/WPS")); }},
      {"WPQR", "Q-1.wpqr", [] { return DataFactory().CreateDataB(QStringLiteral("WPQRData"), false); },
       [](TBaseData* d, const QString& f) {
         TIOFileResult r;
         TMorvIOXML::LoadFromFile(d, f, r, TLoadFileOption::loAll);
         return ResultText(r);
       },
       [](TBaseData* d, const QString& f) { return Guarded([&] { TMorvIOXML::SaveToFile(d, f); }); },
       [](TBaseData* d) { return FindValue(d, QStringLiteral("QNo")); }},
      {"PQR", "PQRs.xml", [] { return TDoc(new TAllPQRData()); },
       [](TBaseData* d, const QString& f) {
         return ResultText(TPQRIO::LoadData(dynamic_cast<TAllPQRData*>(d), f));
       },
       [](TBaseData* d, const QString& f) {
         QString error;
         TPQRIO::SavePQRData(dynamic_cast<TAllPQRData*>(d), f, &error);
         return error;
       },
       [](TBaseData* d) {
         auto* reg = dynamic_cast<TAllPQRData*>(d);
         if (reg->PQRs()->GetCount() == 0) reg->PQRs()->Add();
         return reg->PQRs()->GetItems(0)->ValueD(QStringLiteral("PQRNo"));
       }},
      {"cost", "Cost.xml", [] { return TDoc(new TAllCostData()); },
       [](TBaseData* d, const QString& f) {
         TCostCalcIO io;
         io.AllCostData = dynamic_cast<TAllCostData*>(d);
         return Guarded([&] { io.Read(f); });
       },
       [](TBaseData* d, const QString& f) {
         TCostCalcIO io;
         io.AllCostData = dynamic_cast<TAllCostData*>(d);
         return Guarded([&] { io.Save(f); });
       },
       [](TBaseData* d) {
         auto* doc = dynamic_cast<TAllCostData*>(d);
         if (doc->Calcs()->GetCount() == 0) doc->NewCalc();
         return doc->Calcs()->GetItems(0)->ValueD(QStringLiteral("OverView/Name"));
       }},
  };
  return kinds;
}

QByteArray ReadAll(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DocumentFilesTest : public ::testing::Test {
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
    ASSERT_TRUE(QDir().mkpath(Data()));
  }
  QString Data() const { return FDir.path() + QStringLiteral("/Data"); }
  QString Outside() const { return FDir.path() + QStringLiteral("/outside.xml"); }

  // A document of AKind saved under its name in the data folder, with AMark.
  QString Saved(const TDocKind& AKind, const QString& AMark) {
    const QString file = Data() + u'/' + QString::fromLatin1(AKind.file);
    TDoc doc = AKind.make();
    EXPECT_NE(doc, nullptr);
    if (!doc) return file;
    AKind.mark(doc.get())->SetValue(AMark);
    EXPECT_EQ(AKind.save(doc.get(), file), QString());
    return file;
  }

  QTemporaryDir FDir;
};

}  // namespace

TEST_F(DocumentFilesTest, ASaveReplacesALinkAndNeverWritesThroughIt) {
  for (const TDocKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    const QString file = Saved(kind, QStringLiteral("first"));
    const QByteArray outside = "<Version V=\"V1.0\">not a document of this folder</Version>";
    {
      QFile f(Outside());
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(outside);
    }
    // a document whose file is replaced by a link before it is saved again
    TDoc doc = kind.make();
    ASSERT_EQ(kind.load(doc.get(), file), QString());
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::link(Outside(), file));
    // the register's safe save writes "<file>~" first: a link there is no way out either
    if (QByteArray(kind.name) == "register") {
      ASSERT_TRUE(QFile::link(Outside(), file + u'~'));
    }
    kind.mark(doc.get())->SetValue(QStringLiteral("second"));
    DataHooks().AskFileChanged = [](const QString&) { return TFileChangedAnswer::fcSaveAnyway; };
    EXPECT_EQ(kind.save(doc.get(), file), QString());
    EXPECT_EQ(ReadAll(Outside()), outside);
    EXPECT_FALSE(QFileInfo(file).isSymLink());
    EXPECT_TRUE(ReadAll(file).contains("second"));
    // nothing else was left in the data folder
    QStringList left = QDir(Data()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    left.removeAll(QString::fromLatin1(kind.file));
    // the link at "<file>~" is left as it was: no save writes that name now
    if (QByteArray(kind.name) == "register") {
      EXPECT_TRUE(QFileInfo(file + u'~').isSymLink());
      left.removeAll(QString::fromLatin1(kind.file) + u'~');
      QFile::remove(file + u'~');
    }
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
    QFile::remove(file);
  }
}

// A write-protected file, and a file in a folder that is not there, are
// refused by every save, saying what is wrong: no temporary file was
// involved, so none is named.
TEST_F(DocumentFilesTest, AWriteProtectedFileOrAMissingFolderIsRefusedByEverySaveSayingSo) {
  for (const TDocKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    const QString file = Saved(kind, QStringLiteral("kept"));
    TDoc doc = kind.make();
    ASSERT_EQ(kind.load(doc.get(), file), QString());
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = ReadAll(file);
    kind.mark(doc.get())->SetValue(QStringLiteral("changed"));
    QString error = kind.save(doc.get(), file);
    EXPECT_TRUE(error.contains(QStringLiteral("The file \"") + file + QStringLiteral("\" is write-protected")))
        << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("temporary"))) << error.toStdString();
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_EQ(
        (QFileInfo(file).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)).toInt(),
        0);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(file);
    // the folder gone
    const QString gone = Data() + QStringLiteral("/Gone");
    error = kind.save(doc.get(), gone + u'/' + QString::fromLatin1(kind.file));
    EXPECT_TRUE(error.contains(QStringLiteral("The folder \"") + gone + QStringLiteral("\" does not exist")))
        << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("temporary"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(gone));
  }
}

// Two programs on one file, played by two loads of it in this process: A
// saves first, then B. B's save asks, and the answer decides.
TEST_F(DocumentFilesTest, ASecondProgramsSaveAsksBeforeItOverwritesAChangedFile) {
  const struct {
    const char* what;
    TFileChangedAnswer answer;
    const char* fileHolds;  // the mark the file holds after B's save
    const char* error;      // the beginning of B's error
  } answers[] = {
      {"cancel", TFileChangedAnswer::fcCancel, "A", "changed by another program"},
      {"reload", TFileChangedAnswer::fcReload, "A", "changed by another program"},
      {"save anyway", TFileChangedAnswer::fcSaveAnyway, "B", ""},
  };
  for (const TDocKind& kind : Kinds())
    for (const auto& a : answers) {
      SCOPED_TRACE(std::string(kind.name) + ", " + a.what);
      const QString file = Saved(kind, QStringLiteral("loaded"));
      TDoc first = kind.make();
      TDoc second = kind.make();
      ASSERT_EQ(kind.load(first.get(), file), QString());
      ASSERT_EQ(kind.load(second.get(), file), QString());
      QStringList asked;
      DataHooks().AskFileChanged = [&](const QString& AFile) {
        asked << AFile;
        return a.answer;
      };
      kind.mark(first.get())->SetValue(QStringLiteral("mark of A"));
      ASSERT_EQ(kind.save(first.get(), file), QString());
      EXPECT_TRUE(asked.isEmpty());
      // A saves again: its own file, nothing to ask
      ASSERT_EQ(kind.save(first.get(), file), QString());
      EXPECT_TRUE(asked.isEmpty());

      kind.mark(second.get())->SetValue(QStringLiteral("mark of B"));
      const QString error = kind.save(second.get(), file);
      EXPECT_EQ(asked, QStringList({QFileInfo(file).absoluteFilePath()}));
      EXPECT_EQ(error.isEmpty(), QByteArray(a.error).isEmpty()) << error.toStdString();
      EXPECT_TRUE(error.contains(QString::fromLatin1(a.error))) << error.toStdString();
      EXPECT_TRUE(ReadAll(file).contains(QByteArray("mark of ") + a.fileHolds));
      QFile::remove(file);
    }
}

TEST_F(DocumentFilesTest, ChangedFilesAreRefusedWithoutAnAnswerAndAskedThroughTheDialogService) {
  const TDocKind& wps = Kinds()[1];
  const QString file = Saved(wps, QStringLiteral("loaded"));
  TDoc mine = wps.make();
  ASSERT_EQ(wps.load(mine.get(), file), QString());
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("<!-- another program -->\n");
  }
  const QByteArray theirs = ReadAll(file);
  // nobody to ask: refused
  EXPECT_TRUE(wps.save(mine.get(), file).startsWith(QStringLiteral("cancel: ")));
  EXPECT_EQ(ReadAll(file), theirs);
  // the program's question: a warning with yes (reload), no (save anyway), cancel
  registerIO();
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  dialogs->QueueBoxAnswer(mrYes);
  EXPECT_TRUE(wps.save(mine.get(), file).startsWith(QStringLiteral("reload: ")));
  ASSERT_EQ(dialogs->Boxes.size(), 1);
  EXPECT_EQ(dialogs->Boxes[0].DlgType, mtWarning);
  EXPECT_TRUE(dialogs->Boxes[0].Text.contains(file));
  EXPECT_TRUE(dialogs->Boxes[0].Buttons.ContainsAll({mbYes, mbNo, mbCancel}));
  EXPECT_EQ(ReadAll(file), theirs);
  dialogs->QueueBoxAnswer(mrNo);
  EXPECT_EQ(wps.save(mine.get(), file), QString());
  EXPECT_NE(ReadAll(file), theirs);
}

TEST_F(DocumentFilesTest, FilesNestedTooDeepAreRefusedWithTheirName) {
  for (const TDocKind& kind : Kinds())
    for (const int levels : {300, 100000}) {
      SCOPED_TRACE(std::string(kind.name) + ", " + std::to_string(levels));
      const QString file = Saved(kind, QStringLiteral("deep"));
      QByteArray text = ReadAll(file);
      const qsizetype end = text.lastIndexOf("</");
      ASSERT_GT(end, 0);
      QByteArray deep;
      for (int i = 0; i < levels; ++i) deep += "<Unknown>";
      for (int i = 0; i < levels; ++i) deep += "</Unknown>";
      text.insert(end, deep);
      {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
      }
      TDoc doc = kind.make();
      const QString error = kind.load(doc.get(), file);
      EXPECT_TRUE(error.contains(file)) << error.toStdString();
      EXPECT_TRUE(error.contains(QStringLiteral("nested deeper than 256 levels"))) << error.toStdString();
      // the document is not saved over its file (the cost file's reader
      // raises and leaves no document to save)
      const QByteArray before = ReadAll(file);
      if (QByteArray(kind.name) != "cost") kind.save(doc.get(), file);
      EXPECT_EQ(ReadAll(file), before);
      QFile::remove(file);
    }
}

namespace {

// Every kind of document, its text in Latin-1 while it declares UTF-8: the
// load refuses it naming the file and the byte where the bad bytes begin,
// and no save writes replacement characters over it. Declared as
// ISO-8859-1, the same bytes read as the letters they are.
TEST_F(DocumentFilesTest, ATextInAnotherEncodingIsNeverSavedOverAndADeclaredLatin1OneReads) {
  const QString name = QStringLiteral("Südwerft Müller");
  for (const TDocKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    const QString file = Saved(kind, name);
    const QByteArray utf8 = ReadAll(file);
    ASSERT_TRUE(utf8.contains("encoding=\"UTF-8\"")) << utf8.left(80).toStdString();
    const QByteArray latin1 = QString::fromUtf8(utf8).toLatin1();
    {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(latin1);
    }
    TDoc doc = kind.make();
    const QString error = kind.load(doc.get(), file);
    EXPECT_TRUE(error.contains(file + QStringLiteral(": bytes not valid in the encoding UTF-8 from byte ") +
                               QString::number(latin1.indexOf('\xfc'))))
        << error.toStdString();
    // the cost file's reader raises and leaves no document to save
    if (QByteArray(kind.name) != "cost") {
      kind.mark(doc.get())->SetValue(QStringLiteral("changed"));
      kind.save(doc.get(), file);
    }
    EXPECT_EQ(ReadAll(file), latin1);

    QByteArray declared = latin1;
    declared.replace("encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
    {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(declared);
    }
    TDoc read = kind.make();
    EXPECT_EQ(kind.load(read.get(), file), QString());
    // (the PQR register's load drops a PQR without scopes, as the mark's is)
    if (QByteArray(kind.name) != "PQR") EXPECT_EQ(kind.mark(read.get())->GetS(), name);
    QFile::remove(file);
  }
}

}  // namespace
