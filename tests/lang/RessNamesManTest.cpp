#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/node/BaseData.h"
#include "framework/ResourceIndex.h"
#include "lang/RessNamesMan.h"

using namespace morv;

namespace {

// A WPQR node of a given norm.
class TNormNode : public TBaseData {
 public:
  TNormNode(const QString& AName, const QString& ANorm) : TBaseData(nullptr, AName), m_norm(ANorm) {}
  TWorldNorm GetWorldNorm() const override { return m_norm; }

 private:
  QString m_norm;
};

// The WPQR templates that are built in, as resources of a fixture root.
class RessNamesManTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QStringList present = {"00_PRINTWPQR_REPORT_WPQR_ISO",
                                 "00_PRINTWPQR_REPORT_WPQR_ASW",
                                 "00_PRINTWPQR_REPORT_TESTS",
                                 "01_PRINTWPQROVERVIEW_ISO",
                                 "01_PRINTWPQROVERVIEW_ASME",
                                 "01_PRINTWPQROVERVIEW_AWS",
                                 "02_PRINT_WPQR_MDR_ISO",
                                 "02_PRINT_WPQR_MDR_ASW",
                                 "02_PRINT_WPQR_MDR_TEMPLATE_ASW",
                                 "PRINTWPQR_HEADER_ISO",
                                 "PRINTWPQR_HEADER_ASW",
                                 "PRINTWPQR_FOOTER_ASW",
                                 "PRINTWPQRSCOPE",
                                 "00_PRINTWPQR_REPORT_WDR",
                                 "PRINTWPQRWDRHEADER",
                                 "PRINTWPQR_TEST_RESULTS_ISO",
                                 "PRINTWPQR_TEST_RESULTS_ASW",
                                 "PRINTWPQR_TEST_RESULTS_HEADER",
                                 "PRINTWPQR_TEST_RESULTS_FOOTER_ASW"};
    QDir().mkpath(root.filePath("rcdata"));
    for (const QString& name : present) {
      QFile f(root.filePath("rcdata/" + name + ".html"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("<html/>");
    }
    TResourceIndex::Instance().AddRoot(root.path(), false);
  }
  void TearDown() override { TResourceIndex::Instance().RemoveRoot(root.path()); }

  QTemporaryDir root;
};

}  // namespace

TEST_F(RessNamesManTest, SectionsByNorm) {
  const struct {
    const char* norm;
    const char* section;
    const char* document;
    const char* auxiliary;
  } cases[] = {
      {"E", "res_wpqr_Report_WPQR", "00_printwpqr_Report_WPQR_iso", ""},
      {"A", "res_wpqr_Report_WPQR", "00_printwpqr_Report_WPQR_asw", ""},
      {"W", "res_wpqr_Report_WPQR", "00_printwpqr_Report_WPQR_asw", ""},
      {"X", "res_wpqr_Report_WPQR", "00_printwpqr_Report_WPQR", ""},
      {"A", "res_wpqr_Report_Tests", "00_printwpqr_Report_Tests", ""},
      {"E", "resOverview", "01_printwpqrOverview_iso", ""},
      {"A", "resOverview", "01_printwpqrOverview_asme", ""},
      {"W", "resOverview", "01_printwpqrOverview_aws", ""},
      {"EA", "resMDR", "02_print_wpqr_MDR_iso", "02_print_wpqr_MDR_template_iso"},
      {"AW", "resMDR", "02_print_wpqr_MDR_asw", "02_print_wpqr_MDR_template_asw"},
      {"A", "resHeader", "printwpqr_Header_asw", ""},
      {"E", "resFooter", "printwpqr_Footer_iso", ""},
      {"W", "resFooter", "printwpqr_Footer_asw", ""},
      {"E", "resScope", "printwpqrScope", ""},
      {"W", "resWDR", "00_printwpqr_Report_WDR", ""},
      {"A", "resWDRHeader", "printwpqrWDRHeader", ""},
      {"A", "resTestResults", "printwpqr_Test_Results_asw", ""},
      {"E", "resTestResultsHeader", "printWPQR_Test_Results_Header", ""},
      {"E", "resTestResultsFooter", "printWPQR_Test_Results_Footer_iso", ""},
      {"A", "resTestResultsFooter", "printWPQR_Test_Results_Footer_asw", ""},
      {"", "resScope", "printwpqrScope", ""},
  };
  for (const auto& c : cases) {
    TNormNode node(QStringLiteral("WPQRData"), QString::fromLatin1(c.norm));
    TPrintNames names;
    const bool found = TRessNamesMan::Get(&node, QString::fromLatin1(c.section), names);
    const QString doc = QString::fromLatin1(c.document);
    SCOPED_TRACE(std::string(c.norm) + " " + c.section);
    EXPECT_EQ(names.Document.RessName, doc);
    EXPECT_EQ(names.Document.FileName, doc + ".html");
    EXPECT_EQ(names.Template.RessName, QString::fromLatin1(c.auxiliary));
    EXPECT_EQ(names.Template.FileName, *c.auxiliary ? QString::fromLatin1(c.auxiliary) + ".html" : QString());
    // True exactly when the section's template is built in (no ISO footers).
    EXPECT_EQ(found, TResUtils::ResourceExists(doc, "rcdata"));
  }
  // The templates the fixture holds are found.
  TNormNode iso(QStringLiteral("WPQRData"), QStringLiteral("E"));
  TPrintNames names;
  EXPECT_TRUE(TRessNamesMan::Get(&iso, "resMDR", names));
  EXPECT_TRUE(TRessNamesMan::Get(&iso, "res_wpqr_Report_Tests", names));
}

TEST_F(RessNamesManTest, OnlyWpqrNodesAndKnownSections) {
  TPrintNames names;
  names.Document.RessName = QStringLiteral("stale");
  EXPECT_FALSE(TRessNamesMan::Get(nullptr, "resHeader", names));
  EXPECT_TRUE(names.Document.RessName.isEmpty());

  for (const char* served : {"wpqrdata", "WPQRTestData", "wdr"}) {
    TNormNode node(QString::fromLatin1(served), QStringLiteral("A"));
    EXPECT_TRUE(TRessNamesMan::Get(&node, "resHeader", names)) << served;
    EXPECT_EQ(names.Document.RessName, QStringLiteral("printwpqr_Header_asw"));
  }
  TNormNode wpqr(QStringLiteral("WPQRData"), QStringLiteral("A"));
  EXPECT_FALSE(TRessNamesMan::Get(&wpqr, "resheader", names));  // sections compare with case
  EXPECT_TRUE(names.Document.RessName.isEmpty());
  EXPECT_FALSE(TRessNamesMan::Get(&wpqr, "resUnknown", names));

  TNormNode wps(QStringLiteral("WPSData"), QStringLiteral("E"));
  EXPECT_FALSE(TRessNamesMan::Get(&wps, "resHeader", names));
  EXPECT_TRUE(names.Document.RessName.isEmpty());
  EXPECT_TRUE(names.Template.RessName.isEmpty());
}
