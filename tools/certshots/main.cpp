// Renders the certificate of a made-up qualification to PDF and the preview
// window to a PNG file (see CMakeLists.txt).

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <memory>

#include "CertFixture.h"
#include "data/RegisterData.h"
#include "data/catalogue/MatrixLoader.h"
#include "framework/MorvFileUtils.h"
#include "lang/LanguageData.h"
#include "lang/texts/MatrixTexte.h"
#include "print/preview/PrintPreview.h"
#include "views/editors/ValueCombo.h"
#include "welderui/print/WelderCertificateAll.h"
#include "welderui/print/WelderZeugnis.h"
#include "welders/RegisterWelders.h"
#include "../common/ShotArgs.h"

using namespace morv;
using namespace morv::shots;

namespace {

// The certificate's print form, named and given the qualification, its
// print languages chosen.
std::unique_ptr<TffPrintBase> certForm(TWelder* AWelder, TWeldQuali* AQuali, const QString& APrint) {
  // form owns the object while cert points to the same object through its certificate interface,
  // so cert must not be deleted.
  std::unique_ptr<TffPrintBase> form;
  IWelderCertificatePrint* cert = nullptr;
  // World norm "E" gets the ISO form; the "A" and "W" qualifications share the other one.
  if (AQuali->GetWorldNorm() == u"E") {
    auto* iso = new TffWelderZeugnis();
    form.reset(iso);
    cert = iso;
  } else {
    auto* asme = new TffPrintWelderCertificateAll();
    form.reset(asme);
    cert = asme;
  }
  // "de" prints German alone and "ende" English with German as second language; other texts give
  // English alone.
  form->cbLanguage1->SetValue(APrint == QLatin1String("de") ? QStringLiteral("de") : QStringLiteral("en"));
  form->cbLanguage2->SetValue(APrint == QLatin1String("ende") ? QStringLiteral("de") : QStringLiteral("none"));
  cert->SetWelder(AWelder);
  cert->SetQuali(AQuali);
  return form;
}

}  // namespace

// Exit codes tell a calling script what stopped the run: 3 no qualification, 4 an exception while
// preparing, 5 the PDF was not written, 6 the PNG was not saved.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("morvane"));
  QApplication::setOrganizationName(QStringLiteral("tarvo"));
  const QStringList args = app.arguments();
  const QString lang = arg(args, "--lang", QStringLiteral("en"));
  const QString print = arg(args, "--print", lang);
  const QString file = arg(args, "--shot");
  const QString pdf = arg(args, "--pdf");
  // A text that is not a number gives 0, which means no timing run.
  const int times = arg(args, "--time", QStringLiteral("0")).toInt();
  SetMorvConfigPaths();
  // the data library as start-up registers it: values print in their unit's format
  registerData();
  registerWelders();
  LoadAllMatrices();
  LoadLanguageData(lang, QString());
  InstallMatrixTexts();
  // The fixture creates nodes by class name, so the registrations above have to come first.
  certfixture::TCertFixture fixture;
  TWeldQuali* quali = fixture.Make(arg(args, "--kind", QStringLiteral("iso")));
  if (!quali) return 3;
  if (times > 0) {
    // the mean time of preparing the certificate and writing its PDF
    QElapsedTimer clock;
    clock.start();
    // Building and destroying the form counts towards the time, as each round makes a new one; the
    // qualification is shared by the rounds.
    for (int i = 0; i < times; ++i) {
      std::unique_ptr<TffPrintBase> form = certForm(fixture.Welder(), quali, print);
      form->Prepare();
      if (!form->PrintToPDF(pdf.isEmpty() ? QStringLiteral("/tmp/cert-time.pdf") : pdf)) return 5;
    }
    // Dividing by a double keeps the fraction: 1250 ms over 20 rounds prints 62.5.
    printf("prepare + pdf: %.1f ms mean of %d\n", clock.elapsed() / double(times), times);
    return 0;
  }
  std::unique_ptr<TffPrintBase> form = certForm(fixture.Welder(), quali, print);
  try {
    form->Prepare();
  } catch (const std::exception& e) {
    qWarning("%s", e.what());
    return 4;
  }
  if (!pdf.isEmpty() && !form->PrintToPDF(pdf)) return 5;
  if (file.isEmpty()) return 0;
  // Changing a window flag hides a widget in Qt, so show() has to follow.
  form->setWindowFlag(Qt::Window, true);
  form->resize(1000, 760);
  form->show();
  form->View()->SetZoom(TPrintPageView::ZoomPageWidth);
  // The delay gives the event loop time to lay out and paint before the grab. Capturing by
  // reference works because exec() returns only after this has run or the application quits.
  QTimer::singleShot(300, [&]() { app.exit(form->grab().save(file) ? 0 : 6); });
  return app.exec();
}
