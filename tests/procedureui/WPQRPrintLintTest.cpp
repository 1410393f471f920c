// The field lint of the WPQR print templates: every caption, value and unit
// field names, through one of its print paths, an entry of the catalogues its
// section prints from, and every "xl" and print text of the templates exists
// in English and German.
#include <QHash>

#include "WPQRPrintTestSupport.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "framework/Resources.h"
#include "print/document/MergeFields.h"
#include "print/merge/FieldGrammar.h"
#include "procedureui/wpqrprint/WPQRPrintBase.h"

using namespace morv;

namespace {

// Drives each print template through the same pipeline: load it as a document body, turn its merge
// tokens into fields, then judge each field by the kind its name parses to. Captions, values and
// units are resolved to data paths and searched in the catalogues listed for that template, while
// print texts and "xl" names are looked up in the language tables. Findings gather in one list per
// template, so a single run reports them all.
class WPQRPrintLintTest : public wpqrprinttest::WPQRPrintFixture {};

TEST_F(WPQRPrintLintTest, EveryTemplateFieldNamesACatalogueEntryOrAText) {
  const QStringList tests{"QTestGeneralData", "WPQRTestCenter"};
  // Maps a template's name to the catalogues its fields may come from; a template is checked only
  // if it has an entry here. With an empty list, a caption, value or unit field passes only when
  // one of its paths reduces to nothing.
  const QHash<QString, QStringList> catalogues{
      {"00_printwpqr_Report_WPQR_iso", {}},
      {"00_printwpqr_Report_WPQR_asw", {}},
      {"00_printwpqr_Report_Tests", {}},
      {"01_printwpqrOverview_iso", {"WPQR2Head"}},
      {"01_printwpqrOverview_asme", {"WPQR2Head"}},
      {"01_printwpqrOverview_aws", {"WPQR2Head"}},
      {"printwpqr_Header_iso", {"WPQR2Data"}},
      {"printwpqr_Header_asw", {"WPQR2Data"}},
      {"printWPQR_Test_Results_Header", {"WPQR2Data"}},
      {"printwpqr_Footer_asw", {}},
      {"printWPQR_Test_Results_Footer_asw", {}},
      {"printwpqr_Certification", {"WPQR2Data", "QWelder", "WPQRTestCenter"}},
      {"printwpqrScope", {"WPQR2ScopeHead", "WPQR2ScopeProcess", "WPQR2ScopeItem", "WPQR2Head"}},
      {"02_print_wpqr_MDR_iso",
       {"MDRHead", "QWelder", "WPSDataD", "QProcessData", "QSZW", "QGas", "QPass", "QSoaking", "QHeatTreatment"}},
      {"02_print_wpqr_MDR_asw", {"MDRHead", "WDRSketches", "WDRDataA", "QProcessData", "QHeatTreatment", "QGas"}},
      {"02_print_wpqr_MDR_template_asw", {"QProcessData"}},
      {"printwpqr_Test_Results_iso", tests},
      {"printwpqr_Test_Results_asw", tests},
      {"printwpqr_Test_ND", {"QTestNonDes", "QTestNonDesRun"}},
      {"printwpqr_Test_TT_iso", {"QTestTensile", "QTestTensileRun"}},
      {"printwpqr_Test_TT_asw", {"QTestTensile", "QTestTensileRun"}},
      {"printwpqr_Test_BT_iso", {"QTestBend", "QTestBendRun"}},
      {"printwpqr_Test_BT_asme", {"QTestBend", "QTestBendRun"}},
      {"printwpqr_Test_BT_aws", {"QTestBend", "QTestBendRun"}},
      {"printwpqr_Test_IT_iso", {"QTestImpact", "QTestImpactRun"}},
      {"printwpqr_Test_IT_asw", {"QTestImpact", "QTestImpactRun"}},
      {"printwpqr_Test_FT_asme", {"QTestFilletWeld", "QTestFilletWeldRun"}},
      {"printwpqr_Test_FT_aws", {"QTestFilletWeld", "QTestFilletWeldRun"}},
      {"printwpqr_Test_CT", {"QTestChemical", "QTestChemicalRun"}},
      {"printwpqr_Test_HT", {"QTestHardness", "QTestHardnessRun"}},
      {"printwpqr_Test_XT", {"QTestTexture", "QTestTextureRun"}},
      {"printwpqr_Test_OT", {"QTestOther", "QTestOtherRun"}},
  };
  // fields the printers answer themselves
  const QStringList own{"VawpsDimensions", "VawpqrScopeSoaking", "VawpqrScopePWHT", "VaText1", "VaText2"};
  // QHash has no fixed order, so failures may come in a different sequence from run to run; the
  // trace names the template.
  for (auto it = catalogues.constBegin(); it != catalogues.constEnd(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    TPrintDoc doc;
    doc.LoadPart(TPrintPart::Body, LoadWPRResOrFile(it.key(), QString()), it.key());
    // Has to run before the fields are collected below, since the loop sees only what
    // MergeFieldsIn returns.
    ConvertMergeTokens(doc);
    QStringList problems;
    for (const TParagraph& f : MergeFieldsIn(doc.Body())) {
      const QString field = FieldName(f);
      for (const QString& p : FieldNameProblems(field)) problems << field + QLatin1String(": ") + p;
      const TFieldInfo info = ParseFieldName(field);
      // These names skip only the lookups; problems with their spelling have already been noted
      // above.
      if (own.contains(info.Name) || info.Name == QLatin1String("RowHead") || info.Name == QLatin1String("RowTemp"))
        continue;
      QString rest;
      const TFieldKind kind = FieldKindOf(info.Name, rest);
      if (kind == TFieldKind::Caption || kind == TFieldKind::Value || kind == TFieldKind::Unit) {
        bool found = false;
        const QStringList paths = WPQRPrintFieldPaths(rest);
        for (const QString& candidate : paths) {
          QString path = candidate;
          // The cut at "+" comes before the dot is dropped, so "GW1.+X" becomes "GW1." and then
          // "GW1".
          if (path.contains(QLatin1Char('+'))) path = path.left(path.indexOf(QLatin1Char('+')));
          if (path.endsWith(QLatin1Char('.'))) path.chop(1);
          // Nothing is left to look up, as with a bare ".", so the field counts as found.
          if (path.isEmpty()) {
            found = true;
            break;
          }
          for (const QString& matrix : it.value()) {
            TMatrixItem* root = TMatrixUtils::GetMatrixFromName(matrix);
            // The lookup takes slashes: "GW1.Descr" is searched as "GW1/Descr". A catalogue name
            // that yields no root is passed over.
            if (root && TMatrixUtils::GetMatrixItemFromDataPath(QString(path).replace(QLatin1Char('.'), QLatin1Char('/')), root))
              found = true;
          }
        }
        // One hit for any candidate path in any listed catalogue is enough.
        if (!found) problems << field + QLatin1String(": not in the catalogues");
      } else if (kind == TFieldKind::PrintText || info.Name.startsWith(QLatin1String("xl"))) {
        // The section depends on the kind, but the key is the whole name, not the remainder used
        // for paths.
        const QString section = kind == TFieldKind::PrintText ? QStringLiteral("Print") : QStringLiteral("New");
        // Each language is tested by itself, so a text absent from both gives two entries.
        for (const char* lang : {"en", "de"})
          if (Lingua().Text(section, info.Name, QString::fromLatin1(lang)).isEmpty())
            problems << field + QLatin1String(": no text in ") + QLatin1String(lang);
      }
    }
    // EXPECT rather than ASSERT lets the loop go on to the remaining templates after a failure.
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1String("; ")).toStdString();
  }
}

}  // namespace
