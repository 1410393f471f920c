#pragma once
// What both programs of the two-program tests do with a document of each
// kind: make, load and save it through the kind's own load and save, leave
// a mark in it, and answer the save's questions as a user who never saves
// over another program's change. The second program serves the commands
// of the first (ServeCommands).
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <vector>

#include "cost/CostCalcIO.h"
#include "cost/CostData.h"
#include "cost/RegisterCost.h"
#include "data/Hooks.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/catalogue/UnitMan.h"
#include "data/io/DocumentSave.h"
#include "data/io/FileStamp.h"
#include "data/io/IOXML.h"
#include "data/io/MainData.h"
#include "data/io/MorvIO.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "pqr/PQRData.h"
#include "pqr/PQRIO.h"
#include "pqr/RegisterPqr.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPQRData.h"
#include "procedures/WPSData.h"
#include "welders/RegisterWelders.h"
#include "welders/WelderData.h"

namespace twoprograms {

using namespace morv;
using TDoc = std::unique_ptr<TBaseData>;

// The first value named AName anywhere in ADoc's tree.
inline TValueData* FindValue(TBaseData* ADoc, const QString& AName) {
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

inline TBaseData* NewItem(TBaseData* AList) {
  TMatrixItem* ma = AList->MaItem();
  TBaseData* item = TListServices::CreateNode(ma ? ma->GetDataName() : QString(), ma);
  if (auto* list = dynamic_cast<TBaseListBBase*>(AList); list && item) list->Add(item);
  return item;
}

// How a save ended for its user.
enum class TSaveEnd { seSaved, seAsked, seFailed };

// The questions a save asked in this program.
struct TAsked {
  int changed = 0;
  int locked = 0;
  int total() const { return changed + locked; }
};

// One kind of document. Load and save give an error text, empty when they
// did their work.
struct TKind {
  const char* name;
  const char* file;
  bool big;  // grown to many items for the tests that want long saves
  std::function<TDoc()> make;
  std::function<QString(TBaseData*, const QString&)> load;
  std::function<QString(TBaseData*, const QString&)> save;
  std::function<TValueData*(TBaseData*)> mark;
  std::function<void(TBaseData*, int)> grow;  // adds items
};

inline QString Raised(const std::function<void()>& AStep) {
  try {
    AStep();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what()) + QStringLiteral(" ");
  }
  return QString();
}

inline QString ResultText(const TIOFileResult& AResult) {
  return AResult.IsSchonOK() ? QString() : QStringLiteral("failed: ") + AResult.FMsgException + u' ';
}

inline const std::vector<TKind>& Kinds() {
  static const std::vector<TKind> kinds = {
      {"register", "Welders.xml", true,
       [] {
         TDoc reg = DataFactory().CreateDataMI(QStringLiteral("AllQualiData"), QStringLiteral("WelderQualiData"),
                                               false);
         if (auto* main = dynamic_cast<TMainData*>(reg.get())) main->FileInfo().SetFileState(TFileState::fsReadWrite);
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
       },
       [](TBaseData* d, int n) {
         auto* reg = dynamic_cast<TAllQualiData*>(d);
         for (int i = 0; i < n; ++i)
           if (TBaseData* w = NewItem(reg->GetWelders()))
             w->ValueD(QStringLiteral("Name"))->SetValue(QStringLiteral("Welder %1").arg(i));
       }},
      {"WPS", "W-1.xml", false, [] { return DataFactory().CreateDataB(QStringLiteral("WPSData"), false); },
       [](TBaseData* d, const QString& f) {
         return ResultText(dynamic_cast<TWPSData*>(d)->Load(f, TLoadFileOption::loAll));
       },
       [](TBaseData* d, const QString& f) { return Raised([&] { dynamic_cast<TWPSData*>(d)->SaveToXML(f); }); },
       [](TBaseData* d) { return d->ValueD(QStringLiteral("DataA/WPS")); }, {}},
      {"WPQR", "Q-1.wpqr", false, [] { return DataFactory().CreateDataB(QStringLiteral("WPQRData"), false); },
       [](TBaseData* d, const QString& f) {
         TIOFileResult r;
         TMorvIOXML::LoadFromFile(d, f, r, TLoadFileOption::loAll);
         return ResultText(r);
       },
       [](TBaseData* d, const QString& f) { return Raised([&] { TMorvIOXML::SaveToFile(d, f); }); },
       [](TBaseData* d) { return FindValue(d, QStringLiteral("QNo")); }, {}},
      {"PQR", "PQRs.xml", false, [] { return TDoc(new TAllPQRData()); },
       [](TBaseData* d, const QString& f) {
         return ResultText(TPQRIO::LoadData(dynamic_cast<TAllPQRData*>(d), f));
       },
       [](TBaseData* d, const QString& f) {
         QString error;
         return TPQRIO::SavePQRData(dynamic_cast<TAllPQRData*>(d), f, &error) ? QString() : error + u' ';
       },
       [](TBaseData* d) {
         auto* reg = dynamic_cast<TAllPQRData*>(d);
         // a PQR without a scope is dropped by the load
         if (reg->PQRs()->GetCount() == 0) {
           reg->PQRs()->Add();
           reg->PQRs()->GetItems(0)->CreateFirstScopes();
         }
         return reg->PQRs()->GetItems(0)->ValueD(QStringLiteral("PQRNo"));
       },
       {}},
      {"cost", "Cost.xml", false, [] { return TDoc(new TAllCostData()); },
       [](TBaseData* d, const QString& f) {
         TCostCalcIO io;
         io.AllCostData = dynamic_cast<TAllCostData*>(d);
         return Raised([&] { io.Read(f); });
       },
       [](TBaseData* d, const QString& f) {
         TCostCalcIO io;
         io.AllCostData = dynamic_cast<TAllCostData*>(d);
         return Raised([&] { io.Save(f); });
       },
       [](TBaseData* d) {
         auto* doc = dynamic_cast<TAllCostData*>(d);
         if (doc->Calcs()->GetCount() == 0) doc->NewCalc();
         return doc->Calcs()->GetItems(0)->ValueD(QStringLiteral("OverView/Name"));
       },
       {}},
  };
  return kinds;
}

inline const TKind& KindNamed(const char* AName) {
  for (const TKind& k : Kinds())
    if (QByteArray(k.name) == AName) return k;
  return Kinds().front();
}

// The user of this program: never saves over another program's change and
// waits a little for another program's save, then gives up. Counts the
// questions in AAsked.
inline void AnswerLikeAUserWhoDoesNotSaveOver(TAsked& AAsked) {
  DataHooks().AskFileChanged = [&AAsked](const QString&) {
    ++AAsked.changed;
    return TFileChangedAnswer::fcCancel;
  };
  DataHooks().AskFileLocked = [&AAsked](const TFileLockHolder&) {
    ++AAsked.locked;
    return AAsked.locked % 4 != 0;  // three more waits, then no
  };
}

// ADoc saved to AFile: saved, asked (nothing saved after a question), or
// failed without a question.
inline TSaveEnd SaveAs(const TKind& AKind, TBaseData* ADoc, const QString& AFile, TAsked& AAsked) {
  const int before = AAsked.total();
  const QString error = AKind.save(ADoc, AFile);
  if (error.isEmpty()) return TSaveEnd::seSaved;
  if (AAsked.total() > before) return TSaveEnd::seAsked;
  ADD_FAILURE() << AKind.name << " save failed: " << error.toStdString();
  return TSaveEnd::seFailed;
}

// A document of AKind loaded from AFile; none when the load failed.
inline TDoc LoadKind(const TKind& AKind, const QString& AFile) {
  TDoc doc = AKind.make();
  if (!doc) return doc;
  const QString error = AKind.load(doc.get(), AFile);
  if (!error.isEmpty() || doc->FileStamp() == nullptr) {
    ADD_FAILURE() << AKind.name << " load failed: " << error.toStdString();
    return nullptr;
  }
  return doc;
}

// The mark AFile holds, read by a load of its own; "?" when it does not
// load whole.
inline QString MarkOf(const TKind& AKind, const QString& AFile) {
  TDoc doc = LoadKind(AKind, AFile);
  return doc ? AKind.mark(doc.get())->GetS() : QStringLiteral("?");
}

class TTwoProgramsFixture : public ::testing::Test {
 public:
  static void Register() {
    registerDataFactoryClasses();
    registerItemListClasses();
    registerUnitConversion();
    registerWelders();
    registerProcedures();
    registerPqr();
    registerCost();
  }
  static void SetUpTestSuite() {
    Register();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    TMatrixLoader::ClearAllMatrices();
    LoadAllMatrices();
  }
  static void TearDownTestSuite() { TMatrixLoader::ClearAllMatrices(); }

 protected:
  void SetUp() override { Register(); }

  TDoc Load(const TKind& AKind, const QString& AFile) { return LoadKind(AKind, AFile); }
  TSaveEnd Save(const TKind& AKind, TBaseData* ADoc, const QString& AFile) {
    return SaveAs(AKind, ADoc, AFile, FAskedHere);
  }
  // A new document of AKind with AMark and AItems more items, saved to AFile.
  void SaveNew(const TKind& AKind, const QString& AFile, const QString& AMark, int AItems) {
    TDoc doc = AKind.make();
    ASSERT_TRUE(doc);
    AKind.mark(doc.get())->SetValue(AMark);
    if (AItems > 0 && AKind.grow) AKind.grow(doc.get(), AItems);
    ASSERT_EQ(AKind.save(doc.get(), AFile), QString());
    // saved once more after a load: the form every later save keeps (a new
    // document writes some values a loaded one leaves out)
    TDoc loaded = LoadKind(AKind, AFile);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(AKind.save(loaded.get(), AFile), QString());
  }
  QString MarkInFile(const TKind& AKind, const QString& AFile) { return MarkOf(AKind, AFile); }

  TAsked FAskedHere;  // the questions of saves made through Save
};

// The second program: reads "load <kind> <file>", "mark <text>", "save",
// "loop <first number>" (marks "K<n>" and saves, n counting up, until it
// is killed) and "quit" from its input, one a line, and answers each on a
// line of its own that begins with "@@ ".
inline void ServeCommands() {
  TTwoProgramsFixture::SetUpTestSuite();
  TAsked asked;
  AnswerLikeAUserWhoDoesNotSaveOver(asked);
  const TKind* kind = nullptr;
  QString file;
  TDoc doc;
  const auto answer = [](const QString& AText) {
    std::printf("@@ %s\n", AText.toUtf8().constData());
    std::fflush(stdout);
  };
  QTextStream in(stdin);
  for (QString line; in.readLineInto(&line);) {
    const QString command = line.section(u' ', 0, 0);
    const QString rest = line.section(u' ', 1);
    if (command == u"quit") break;
    if (command == u"load") {
      kind = &KindNamed(rest.section(u' ', 0, 0).toLatin1().constData());
      file = rest.section(u' ', 1);
      doc = LoadKind(*kind, file);
      answer(doc ? QStringLiteral("loaded") : QStringLiteral("failed"));
    } else if (command == u"mark" && doc) {
      kind->mark(doc.get())->SetValue(rest);
      answer(QStringLiteral("marked"));
    } else if (command == u"save" && doc) {
      const TSaveEnd end = SaveAs(*kind, doc.get(), file, asked);
      answer(end == TSaveEnd::seSaved ? QStringLiteral("saved")
                                      : end == TSaveEnd::seAsked ? QStringLiteral("asked") : QStringLiteral("failed"));
    } else if (command == u"loop" && doc) {
      // bounded, in case nobody kills it
      for (int n = rest.toInt(), end = n + 200; n < end; ++n) {
        const QString mark = QStringLiteral("K%1").arg(n, 5, 10, QLatin1Char('0'));
        kind->mark(doc.get())->SetValue(mark);
        if (SaveAs(*kind, doc.get(), file, asked) != TSaveEnd::seSaved) break;
        answer(QStringLiteral("saved ") + mark);
      }
      answer(QStringLiteral("looped"));
    } else {
      answer(QStringLiteral("unknown"));
    }
  }
}

}  // namespace twoprograms
