// Renders the WPQR printouts of a fixture record to PDF and the preview window
// to a PNG file, or times them (see CMakeLists.txt).

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "../common/ShotArgs.h"
#include "WPQRSample.h"
#include "data/RegisterData.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/DataTypes.h"
#include "framework/MorvFileUtils.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "lang/texts/MatrixTexte.h"
#include "print/RegisterPrint.h"
#include "print/preview/PrintPreview.h"
#include "procedures/RegisterProcedures.h"
#include "procedureui/wpqrprint/WPQRPrintForms.h"
#include "views/editors/ValueCombo.h"

using namespace morv;
using namespace morv::shots;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("morvane"));
  QApplication::setOrganizationName(QStringLiteral("tarvo"));
  const QStringList args = app.arguments();
  const QString lang = arg(args, "--lang", QStringLiteral("en"));
  const QString print = arg(args, "--print", lang);
  const QString file = arg(args, "--shot");
  const QString pdf = arg(args, "--pdf");
  const int times = arg(args, "--time", QStringLiteral("0")).toInt();
  SetMorvConfigPaths();
  // the data library as start-up registers it: values print in their unit's format
  registerData();
  registerProcedures();
  registerPrint();
  LoadAllMatrices();
  // "--units us": the imperial units the application options offer
  if (arg(args, "--units", QStringLiteral("si")) == QLatin1String("us")) SetProgramUnitSystem(wuUS);
  LoadLanguageData(lang, QString());
  InstallMatrixTexts();
  wpqrsample::TSampleShape shape;
  shape.Norm = arg(args, "--norm", QStringLiteral("E"));
  shape.Processes = arg(args, "--procs", QStringLiteral("3")).toInt();
  auto record = wpqrsample::MakeSample(shape);
  if (!record) return 3;
  const bool tests = args.contains(QStringLiteral("--tests"));
  std::unique_ptr<TffPrintBase> form;
  if (tests) {
    form = std::make_unique<TffPrintWPQRTests>();
    form->SetData(record->GetTestData());
  } else {
    form = std::make_unique<TffPrintWPQRAll>();
    form->SetData(record.get());
  }
  form->AfterSetData();
  SetWPQRPrintNames(*form, form->GetData(), tests ? wpqrprint::kTestsKey : wpqrprint::kReportKey);
  // the print languages as the panel offers them (ASME and AWS: English first)
  if (form->LinguaPrintType() == lpAll) form->cbLanguage1->SetValue(print == QLatin1String("de") ? QStringLiteral("de") : QStringLiteral("en"));
  form->cbLanguage2->SetValue(print == QLatin1String("ende") ? QStringLiteral("de") : QStringLiteral("none"));
  if (times > 0) {
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < times; ++i) {
      form->Prepare();
      QString error;
      if (!form->PrintToPDF(pdf.isEmpty() ? QStringLiteral("/tmp/wpqr-time.pdf") : pdf, &error)) return 5;
    }
    printf("prepare + pdf: %.1f ms mean of %d, %d pages\n", clock.elapsed() / double(times), times,
           form->Pages().PageCount());
    form->SetData(nullptr);
    return 0;
  }
  try {
    form->Prepare();
  } catch (const std::exception& e) {
    qWarning("%s", e.what());
    form->SetData(nullptr);
    return 4;
  }
  if (!pdf.isEmpty() && !form->PrintToPDF(pdf)) return 5;
  if (file.isEmpty()) {
    form->SetData(nullptr);
    return 0;
  }
  form->setWindowFlag(Qt::Window, true);
  form->resize(1000, 760);
  form->show();
  form->View()->SetZoom(TPrintPageView::ZoomPageWidth);
  QTimer::singleShot(300, [&]() { app.exit(form->grab().save(file) ? 0 : 6); });
  const int result = app.exec();
  form->SetData(nullptr);
  return result;
}
