// Renders one screen of the print framework to a PNG file (see CMakeLists.txt).

#include <QApplication>
#include <QTimer>

#include "framework/Resources.h"

#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "framework/MorvFileUtils.h"
#include "lang/LanguageData.h"
#include "print/config/PrintListConfigDlg.h"
#include "print/config/RegisterPrintConfigs.h"
#include "print/RegisterPrint.h"
#include "print/preview/PrintBase.h"
#include "views/AppData.h"
#include "views/editors/ValueCombo.h"
#include "views/DMImages.h"
#include "views/RegisterViews.h"
#include "../common/ShotArgs.h"

using namespace morv;
using namespace morv::shots;

namespace {

// A WPS-like sample printout through the preview form: a head table, a
// caption kept with the pass table, 40 passes (so that the header row
// repeats), the running header of every printout (logo or company lines,
// title, date, "Page X of Y") and the footer note.
class TffSamplePrint : public TffPrintBase {
 public:
  TffSamplePrint() {
    FPagination = true;
    FFooterText = QStringLiteral("WPS 001-2026, revision 0");
    FFooterInfo2 = QStringLiteral("Example Works");
  }
  void LoadBody() override {
    QString passes;
    for (int k = 1; k <= 40; ++k)
      passes += QStringLiteral("<tr><td>%1</td><td>141</td><td>2.4</td><td>%2-%3</td><td>%4-%5</td><td>DC-</td>"
                               "<td>%6-%7</td></tr>")
                    .arg(k).arg(90 + k % 5 * 10).arg(110 + k % 5 * 10).arg(10 + k % 3).arg(12 + k % 3)
                    .arg(60 + k % 4 * 5).arg(80 + k % 4 * 5);
    const QString head = QStringLiteral(
        "<table width=\"100%\" border=\"1\" cellpadding=\"3\"><tr><td><b>Welding procedure specification</b>"
        "</td><td>WPS No. 001-2026</td></tr><tr><td>Manufacturer: Example Works</td><td>Revision 0</td></tr>"
        "<tr><td>Welding process: 141 (TIG)</td><td>Joint type: BW, single V</td></tr>"
        "<tr><td>Parent material: 1.4301</td><td>Thickness: 3-12 mm</td></tr></table>"
        "<p> </p><p wp-keepnext=\"1\"><b>Welding details</b></p>"
        "<table width=\"100%\" border=\"1\" cellpadding=\"3\"><thead><tr><td><b>Pass</b></td><td><b>Process</b></td>"
        "<td><b>Filler size mm</b></td><td><b>Current A</b></td><td><b>Voltage V</b></td><td><b>Current type</b></td>"
        "<td><b>Travel speed mm/min</b></td></tr></thead>");
    WPR().LoadPart(TPrintPart::Body,
                   ("<html><body>" + head + passes + "</table><p>Remarks: none.</p><p></p><p></p></body></html>").toUtf8());
  }
  void LoadHeader() override {
    WPR().LoadPart(TPrintPart::Header, LoadWPRResOrFile(QStringLiteral("resHeader"), QString()));
  }
  void LoadFooter() override {
    WPR().LoadPart(TPrintPart::Footer, LoadWPRResOrFile(QStringLiteral("resFooter"), QString()));
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("morvane"));
  QApplication::setOrganizationName(QStringLiteral("tarvo"));
  const QStringList args = app.arguments();
  const QString lang = arg(args, "--lang", QStringLiteral("en"));
  const QString file = arg(args, "--shot");
  const QString page = arg(args, "--page", QStringLiteral("listconfig"));
  const QString list = arg(args, "--list", QStringLiteral("wps"));
  SetMorvConfigPaths();
  if (page == QLatin1String("preview") || page == QLatin1String("pagesetup") || page == QLatin1String("lingua")) {
    LoadLanguageData(lang, QString());
    registerPrint();
    CreateDMImages();
    AppData().Options.Text1 = QStringLiteral("Example Works Ltd.");
    AppData().Options.Text2 = QStringLiteral("Weld Street 1");
    AppData().Options.Text3 = QStringLiteral("12345 Steeltown");
    int rc = 0;
    {
      TffSamplePrint print;
      print.XS_Names = {QStringLiteral("PrtSample"), QStringLiteral("PrintSample"), QString(), QString()};
      print.SetTitle(QStringLiteral("WPS 001-2026"));
      if (page == QLatin1String("lingua")) {
        print.SetLinguaPrintType(lpAll);
        print.cbLanguage2->SetValue(lang == QLatin1String("de") ? QStringLiteral("en") : QStringLiteral("de"));
      }
      print.Prepare();
      if (page == QLatin1String("pagesetup")) {
        TPrintPageSetupDlg dlg(print.WPR().PageSetup);
        dlg.show();
        QTimer::singleShot(300, [&]() { app.exit(dlg.grab().save(file) ? 0 : 4); });
        rc = app.exec();
      } else {
        const QString pdf = arg(args, "--pdf");
        if (!pdf.isEmpty() && !print.PrintToPDF(pdf)) return 5;
        const QString zoom = arg(args, "--zoom", QStringLiteral("width"));
        print.setWindowFlag(Qt::Window, true);
        print.resize(1100, 800);
        print.show();
        print.View()->SetZoom(zoom == QLatin1String("page") ? TPrintPageView::ZoomWholePage
                              : zoom == QLatin1String("width") ? TPrintPageView::ZoomPageWidth
                                                                : zoom.toInt());
        QTimer::singleShot(300, [&]() { app.exit(print.grab().save(file) ? 0 : 4); });
        rc = app.exec();
      }
    }
    FreeDMImages();
    return rc;
  }
  if (page != QLatin1String("listconfig")) return 2;
  LoadAllMatrices();
  LoadLanguageData(lang, QString());
  registerViews();
  registerPrintConfigs();
  CreateDMImages();

  auto dialog = std::make_unique<TffPrintListConfigBase>();
  if (list == QLatin1String("welder")) {
    dialog->LoadWelderList(QStringLiteral("weldquali-printlist-iso-welder"));
  } else {
    const bool wpqr = list == QLatin1String("wpqr");
    const TMatrix* matrix = MatrixList().GetMatrix(wpqr ? QStringLiteral("WPQR2File") : QStringLiteral("WPSFileData"));
    if (!matrix) return 3;
    dialog->Load(TMorvPrintDest{wpqr ? dkWPQR : dkWPS}, {matrix->Root()});
  }
  dialog->setWindowFlags(Qt::Dialog);
  dialog->show();
  // a focused row in the middle, as while the user orders the columns
  dialog->FocusRow(3);
  QTimer::singleShot(300, [&]() {
    const QPixmap pm = dialog->window()->grab();
    app.exit(pm.save(file) ? 0 : 4);
  });
  const int rc = app.exec();
  dialog.reset();
  FreeDMImages();
  return rc;
}
