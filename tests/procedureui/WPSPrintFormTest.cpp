// The print form of the EN ISO WPS printout, "ffPrintWPSEN_A": filed under its
// name, prepared from the WPS it is handed (derived lists, templates, section
// printers, pages), written as PDF; a WPS whose load failed opens no preview.
#include <QTemporaryDir>

#include "WPSPrintTestSupport.h"
#include "framework/Environment.h"
#include "framework/Settings.h"
#include "print/RegisterPrint.h"
#include "print/preview/PrintBase.h"
#include "procedureui/wps/print/WPSPrintForm.h"

using namespace morv;

namespace {

class WPSPrintFormTest : public wpsprinttest::WPSPrintFixture {
 protected:
  void SetUp() override {
    wpsprinttest::WPSPrintFixture::SetUp();
    registerPrint();
    settings = std::make_unique<TdmSettingsXML>(dir.filePath(QStringLiteral("morvane.config.xml")));
  }
  void TearDown() override {
    settings.reset();
    wpsprinttest::WPSPrintFixture::TearDown();
  }
  QTemporaryDir dir;
  std::unique_ptr<TdmSettingsXML> settings;
};

TEST_F(WPSPrintFormTest, IsFiledUnderItsName) {
  registerWPSPrint();
  EXPECT_TRUE(EnvObjects().Contains(QStringLiteral("ffPrintWPSEN_A")));
}

TEST_F(WPSPrintFormTest, PreparesTheWPSItIsHandedAndWritesItsPdf) {
  auto wps = MakeWPS({{"135", "24"}, {"141", "12", "90", "W2Si", "I1"}});
  TffPrintWPSEN_A form;
  EXPECT_EQ(form.LinguaPrintType(), lpAll);
  form.SetData(wps.get());
  // driven as the WPS print command drives it: by the printout interface
  IMorvPrintout& printout = form;
  printout.SetPrintNames({QStringLiteral("ReportWPSWin"), QStringLiteral("PrintWPS"), QStringLiteral("printwpsReport"),
                          QStringLiteral("printwpsReport.html")});
  EXPECT_EQ(form.XS_Names.XS_PAGE, QStringLiteral("PrintWPS"));
  printout.Prepare();
  EXPECT_GE(form.Pages().PageCount(), 1);
  // named as the WPS file is: number and revision
  EXPECT_EQ(form.Title(), QStringLiteral("W-101_B"));
  EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral("W-101_B")));
  const QString body = Words(form.WPR().Body());
  for (const char* t : {"Acme Welding Ltd", "P265GH", "G3Si1", "M21", "Process data"})
    EXPECT_TRUE(body.contains(QString::fromLatin1(t))) << t;
  EXPECT_TRUE(Words(form.WPR().Header()).contains(QStringLiteral("W-101")));
  const QString file = dir.filePath(QStringLiteral("form.pdf"));
  QString error;
  ASSERT_TRUE(form.PrintToPDF(file, &error)) << error.toStdString();
  const QString text = wpsprinttest::ReadPdfText(file).Pages.join(QLatin1Char(' ')).simplified();
  EXPECT_TRUE(text.contains(QStringLiteral("W-101"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of"))) << text.toStdString();
  EXPECT_EQ(wpsprinttest::ReadPdfTitle(file), QStringLiteral("W-101_B"));
  // the footer note with the day of printing, as the direct preparation writes it
  EXPECT_TRUE(text.contains(QStringLiteral("Created with morvane"))) << text.toStdString();
  EXPECT_TRUE(text.contains(WPSPrintFooterInfo())) << text.toStdString();
  form.SetData(nullptr);
}

TEST_F(WPSPrintFormTest, AWPSWhoseLoadFailedOpensNoPreview) {
  auto wps = MakeWPS({{"135", "24"}});
  wps->SetFailedLoad(QStringLiteral("/plans/W-101_B.xml"), true);
  TffPrintWPSEN_A form;
  form.SetData(wps.get());
  EXPECT_THROW(form.Prepare(), EPrintError);
  EXPECT_EQ(form.Pages().PageCount(), 0);
  form.SetData(nullptr);
}

}  // namespace
