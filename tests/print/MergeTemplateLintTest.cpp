// The field lint of the print templates: every field of every built-in
// template follows the field grammar, every caption, value and unit field
// names an entry of the catalogue its printout prints from, and every print
// text ("wps*", "prPage*") exists in section "Print" in English and German.
#include <QHash>

#include "MergeTestSupport.h"
#include "framework/ResourceIndex.h"
#include "framework/Resources.h"
#include "lang/LanguageData.h"

using namespace morv;
using namespace printtest;

namespace {

// The catalogue (matrix name) each built-in template prints from; empty for
// templates that print no data fields. A new template must be listed.
const QHash<QString, QString>& templateCatalogues() {
  // Keys are in upper case because the lookup converts the template name. An empty value means no
  // catalogue, so any caption, value or unit field with a data name is reported. "*" turns only
  // the catalogue check off; grammar and print texts are still checked. Anything else is taken as
  // the name of a matrix. The table is static, so the returned reference stays valid.
  static const QHash<QString, QString> table{
      {QStringLiteral("RESHEADER"), QString()},
      {QStringLiteral("RESFOOTER"), QString()},
      // "*": printouts of a higher library, whose own lint checks their fields
      // against their catalogues (tests/procedureui/WPSPrintLintTest.cpp)
      {QStringLiteral("PRINTWPSREPORT"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPSHEADER"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPSOVERVIEW"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPSDIMENSION"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPSDETAILS"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPSSIGNATURE"), QStringLiteral("*")},
      {QStringLiteral("WPS_ASME"), QStringLiteral("*")},
      {QStringLiteral("WPS_ASMEHEADER"), QStringLiteral("*")},
      {QStringLiteral("WPSLIST"), QStringLiteral("*")},
      {QStringLiteral("PQRLIST"), QStringLiteral("*")},
      {QStringLiteral("COSTPRINT"), QStringLiteral("*")},
      {QStringLiteral("WELDERLIST"), QStringLiteral("*")},
      {QStringLiteral("WELDERTODO"), QStringLiteral("*")},
      // the welder certificates (tests/welderui/CertificateLintTest.cpp)
      {QStringLiteral("WELDERZERTIFICATE_EN"), QStringLiteral("*")},
      {QStringLiteral("PRINTCERTIFICATEASME"), QStringLiteral("*")},
      {QStringLiteral("PRINTCERTIFICATEASMEHEADER"), QStringLiteral("*")},
      {QStringLiteral("PRINTCERTIFICATEASMEOVERVIEW"), QStringLiteral("*")},
      {QStringLiteral("PRINTCERTIFICATEASMEOVERVIEW2"), QStringLiteral("*")},
      {QStringLiteral("PRINTCERTIFICATEASMEBASEMETALS"), QStringLiteral("*")},
      {QStringLiteral("PRINTCERTIFICATEASMEOPERATOR1"), QStringLiteral("*")},
      {QStringLiteral("PRINTCERTIFICATEASMEPROCESSDATA"), QStringLiteral("*")},
      {QStringLiteral("PRINTCERTIFICATEASMETESTRESULTS"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQRWPQRLIST"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQRLISTHEADER"), QStringLiteral("*")},
      // the WPQR printouts (tests/procedureui/WPQRPrintLintTest.cpp)
      {QStringLiteral("00_PRINTWPQR_REPORT_WPQR_ISO"), QStringLiteral("*")},
      {QStringLiteral("00_PRINTWPQR_REPORT_WPQR_ASW"), QStringLiteral("*")},
      {QStringLiteral("00_PRINTWPQR_REPORT_TESTS"), QStringLiteral("*")},
      {QStringLiteral("01_PRINTWPQROVERVIEW_ISO"), QStringLiteral("*")},
      {QStringLiteral("01_PRINTWPQROVERVIEW_ASME"), QStringLiteral("*")},
      {QStringLiteral("01_PRINTWPQROVERVIEW_AWS"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_HEADER_ISO"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_HEADER_ASW"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_FOOTER_ASW"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_CERTIFICATION"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQRSCOPE"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_TEST_RESULTS_HEADER"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_TEST_RESULTS_FOOTER_ASW"), QStringLiteral("*")},
      {QStringLiteral("02_PRINT_WPQR_MDR_ISO"), QStringLiteral("*")},
      {QStringLiteral("02_PRINT_WPQR_MDR_ASW"), QStringLiteral("*")},
      {QStringLiteral("02_PRINT_WPQR_MDR_TEMPLATE_ASW"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_TEST_RESULTS_ISO"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_TEST_RESULTS_ASW"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_TEST_ND"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_TEST_TT_ISO"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_TEST_TT_ASW"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_TEST_BT_ISO"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_TEST_BT_ASME"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_TEST_BT_AWS"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_TEST_IT_ISO"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_TEST_IT_ASW"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_TEST_FT_ASME"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_TEST_FT_AWS"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_TEST_CT"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_TEST_HT"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_TEST_XT"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQR_TEST_OT"), QStringLiteral("*")},
      // the workshop protocol: its sections are merged with several parts of the weld data record
      {QStringLiteral("00_PRINTWPQR_REPORT_WDR"), QStringLiteral("*")},
      {QStringLiteral("PRINTWPQRWDRHEADER"), QStringLiteral("*")},
  };
  return table;
}

TMatrixItem* entryOf(const QString& ADataName, TMatrixItem* ARoot) {
  // The name is tried as a print field first. Only if that fails is it read as a path, with dots
  // turned into slashes: "Passes.Current" becomes "Passes/Current". The result is null if neither
  // finds an entry.
  if (TMatrixItem* e = TMatrixUtils::GetMatrixItemFromPrintField(ADataName, ARoot)) return e;
  // The name is copied first because replace changes the string it is called on.
  return TMatrixUtils::GetMatrixItemFromDataPath(QString(ADataName).replace(QLatin1Char('.'), QLatin1Char('/')), ARoot);
}

// The problems of the fields of one template body.
QStringList lintFields(TPrintDoc& ADoc, TMatrixItem* ACatalogue, bool ACheckCatalogue = true) {
  QStringList problems;
  // The tokens must become fields before the loop, which collects fields and would pass over bare
  // "$...$" text. This changes the document, so a caller should hand in one it can spare.
  ConvertMergeTokens(ADoc);
  for (TPrintPart part : {TPrintPart::Body, TPrintPart::Header, TPrintPart::Footer})
    for (const TParagraph& f : MergeFieldsIn(ADoc.Part(part))) {
      const QString field = FieldName(f);
      // One field can add several problems. Each line starts with the full field name, options
      // included, so that it can be searched for in the template.
      for (const QString& p : FieldNameProblems(field)) problems << field + QLatin1String(": ") + p;
      // Splits off the options, so that the later checks see the bare name: "VaSize@ISOO" is
      // looked up as "Size", which exists, and only its option is reported.
      const TFieldInfo info = ParseFieldName(field);
      QString rest;
      const TFieldKind kind = FieldKindOf(info.Name, rest);
      // A field without a data name, such as "Tx", has already been reported by the grammar check;
      // testing rest keeps it from being listed a second time. A null catalogue counts as one
      // without entries, so every name is reported.
      if (ACheckCatalogue && (kind == TFieldKind::Unit || kind == TFieldKind::Caption || kind == TFieldKind::Value) &&
          !rest.isEmpty() &&
          (!ACatalogue || !entryOf(rest, ACatalogue)))
        problems << field + QLatin1String(": not in the catalogue");
      // Print texts are checked even when the catalogue check is off. Each language is tested on
      // its own: a missing entry yields two lines, an entry lacking only its German text yields
      // one.
      if (kind == TFieldKind::PrintText)
        for (const char* lang : {"en", "de"})
          if (!Lingua().GetLangItem(QStringLiteral("Print"), info.Name) ||
              Lingua().Text(QStringLiteral("Print"), info.Name, QString::fromLatin1(lang)).isEmpty())
            problems << field + QLatin1String(": no text in ") + QLatin1String(lang);
    }
  return problems;
}

}  // namespace

TEST(MergeTemplateLint, BuiltInTemplateFields) {
  // No second print language is loaded. The lint asks for each text by language code, so the
  // German texts are checked all the same.
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  int templates = 0;
  for (const TResourceEntry& e : TResourceIndex::Instance().Entries(QLatin1String(TResKind::RCDATA))) {
    // The resource type also admits entries that are not templates; only paths ending in .html or
    // .xhtml, in either case, are linted and counted.
    if (!e.Path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) &&
        !e.Path.endsWith(QLatin1String(".xhtml"), Qt::CaseInsensitive))
      continue;
    SCOPED_TRACE(e.Name.toStdString());
    ++templates;
    // An unlisted template stops the whole test at this point, so the templates after it are not
    // linted until it has been added to the table.
    ASSERT_TRUE(templateCatalogues().contains(e.Name.toUpper())) << "list the template's catalogue in the lint";
    const QString matrix = templateCatalogues().value(e.Name.toUpper());
    const bool elsewhere = matrix == QLatin1String("*");
    TMatrixItem* catalogue = matrix.isEmpty() || elsewhere ? nullptr : TMatrixUtils::GetMatrixFromName(matrix);
    // A named matrix must exist. Carrying on with a null catalogue would report each data field of
    // the template and hide the real cause, a wrong name in the table.
    if (!matrix.isEmpty() && !elsewhere) {
      ASSERT_TRUE(catalogue) << matrix.toStdString();
    }
    // A new document for each template keeps the fields of one from being reported under the name
    // of the next.
    TPrintDoc doc;
    doc.LoadPart(TPrintPart::Body, LoadWPRResOrFile(e.Name, QString()), e.Name);
    // Comparing with an empty list, not just testing for emptiness, makes a failure print every
    // problem of the template at once.
    EXPECT_EQ(lintFields(doc, catalogue, !elsewhere), QStringList());
  }
  // Guards against an empty pass: if the resource index held no templates, the loop would check
  // nothing and the test would still succeed.
  EXPECT_GE(templates, 2);
}

TEST_F(MergeFixture, TemplateLintSeesWhatIsWrong) {
  // The first paragraph is correct throughout and must add nothing, including the dotted path
  // "Passes.Current" and the break field, which has options but no name. The second has one
  // mistake in each of its four fields.
  pdoc.LoadPart(TPrintPart::Body,
                Xhtml("<p>$TxSize$ $VaPasses.Current@O$ $UuTemp$ $wpsTitle$ $headDate$ $@MBR@ASME$ $TxTemp@U@2#$</p>"
                      "<p>$VaNoSuch$ $Tx$ $VaSize@ISOO$ $wpsNoSuch$</p>"));
  // Problems come in document order. Four faulty fields make five lines, because the unknown print
  // text is missing in both languages.
  EXPECT_EQ(lintFields(pdoc, root),
            (QStringList{"VaNoSuch: not in the catalogue", "Tx: no data name", "VaSize@ISOO: unknown option \"ISOO\"",
                         "wpsNoSuch: no text in en", "wpsNoSuch: no text in de"}));
}
