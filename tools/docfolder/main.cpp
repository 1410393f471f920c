// morvane-docfolder FOLDER [WPS] [WELDERS] [--every-field]
//
// Writes a data folder as the program keeps it after a while of real use,
// for timing the start of the program, the first show of the WPS page and
// of the welder page on a full folder: WPS documents (default 5000) in
// "Plans", each with three passes and every field of its head filled in,
// with the "WPS.index" the first scan leaves; a welder register
// "Welders.xml" (default 500 welders) of four to six qualifications each,
// spread over every norm world, welder type and alarm level
// (WelderRegisterText.h, dates around today). With --every-field the
// register's welders have four qualifications with every field holding a
// text instead (for timing the register's load). Every file is made by the
// program's own classes and written by its own writers.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/io/DataPaths.h"
#include "data/io/FileInfo.h"
#include "data/io/MorvIO.h"
#include "data/node/ItemList.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "procedureui/wps/page/WPSListLoader.h"
#include "shell/MorvEnvironment.h"
#include "welders/WelderData.h"
#include "../common/SampleWPS.h"
#include "WelderRegisterText.h"

using namespace morv;

namespace {

TBaseData* NewItem(TBaseData* AList) {
  TMatrixItem* ma = AList->MaItem();
  TBaseData* item = TListServices::CreateNode(ma ? ma->GetDataName() : QString(), ma);
  if (auto* list = dynamic_cast<TBaseListBBase*>(AList); list && item) list->Add(item);
  return item;
}

// The register as the IO centre makes it, AWelders welders of four
// qualifications each with every field holding a text, saved through the
// safe save.
bool WriteEveryFieldRegister(int AWelders) {
  std::unique_ptr<TBaseData> reg =
      DataFactory().CreateDataMI(QStringLiteral("AllQualiData"), QStringLiteral("WelderQualiData"), false);
  auto* all = dynamic_cast<TAllQualiData*>(reg.get());
  auto* welders = all ? all->GetWelders() : nullptr;
  if (!welders) return false;
  for (int w = 0; w < AWelders; ++w) {
    auto* welder = dynamic_cast<TWelder*>(NewItem(welders));
    if (!welder || !welder->GetQualis()) return false;
    shots::FillEmptyValues(welder, w);
    for (int q = 0; q < 4; ++q)
      if (TBaseData* quali = NewItem(welder->GetQualis())) shots::FillEmptyValues(quali, w + q);
  }
  all->GetFileInfo().SetFileState(TFileState::fsReadWrite);
  TIOFileResult result;
  return TMorvIO::SaveWelderData(reg.get(), result) && !result.isError();
}

// A coordinator's register of AWelders welders (every norm world, welder
// type and alarm level), read by the program's loader and written back by
// its safe save, so that the file is as the program keeps it.
bool WriteRegister(int AWelders) {
  {
    QSaveFile f(SC_WELDER_FILE);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(docfolder::WelderRegisterXml(AWelders, QDate::currentDate()).toUtf8());
    if (!f.commit()) return false;
  }
  std::unique_ptr<TBaseData> reg =
      DataFactory().CreateDataMI(QStringLiteral("AllQualiData"), QStringLiteral("WelderQualiData"), false);
  if (!reg) return false;
  TIOFileResult result;
  TMorvIO::LoadFromFile(reg.get(), SC_WELDER_FILE, result, TLoadFileOption::loAll);
  if (result.isError()) return false;
  return TMorvIO::SaveWelderData(reg.get(), result) && !result.isError();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QStringList args = app.arguments();
  const bool everyField = args.removeAll(QStringLiteral("--every-field")) > 0;
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: morvane-docfolder FOLDER [WPS] [WELDERS] [--every-field]\n");
    return 2;
  }
  const int wps = args.size() > 2 ? args[2].toInt() : 5000;
  const int welders = args.size() > 3 ? args[3].toInt() : 500;
  if (wps < 0 || welders < 0) {
    std::fprintf(stderr, "the counts must not be negative\n");
    return 2;
  }
  RegisterLibraries();
  TMatrixLoader::ClearAllMatrices();
  LoadAllMatrices();
  LoadLanguageData(QStringLiteral("en"), QString());
  SetMorvDataPath(QFileInfo(args[1]).absoluteFilePath());
  if (!QDir().mkpath(SC_PLAN_DIR)) {
    std::fprintf(stderr, "cannot make %s\n", qPrintable(SC_PLAN_DIR));
    return 1;
  }
  for (int i = 1; i <= wps; ++i)
    if (!shots::WriteSampleWPS(i, 3, true)) return 1;
  {
    // the index as the program leaves it after its first scan
    TMorvDataPool pool;
    TWPSListLoader loader;
    loader.Start(pool.WPSFiles());
    loader.Finish();
  }
  if (welders > 0 && !(everyField ? WriteEveryFieldRegister(welders) : WriteRegister(welders))) {
    std::fprintf(stderr, "cannot write the welder register\n");
    return 1;
  }
  std::printf("%d WPS, %d welders in %s\n", wps, welders, qPrintable(SC_DATA_PATH));
  return 0;
}
