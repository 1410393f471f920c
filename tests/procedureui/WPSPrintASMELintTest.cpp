// The field lint of the ASME/AWS WPS templates: every field follows the
// grammar; every caption and value field names, through its print name, an
// entry of the WPS or pass catalogue (or a value the printout works out);
// every print text and "xl" text exists in English and German.
#include "WPSPrintTestSupport.h"
#include "data/catalogue/MatrixUtils.h"
#include "framework/Resources.h"
#include "print/merge/FieldGrammar.h"
#include "procedureui/wps/print/WPSPrintASME.h"

using namespace morv;

namespace {

class WPSPrintASMELintTest : public wpstest::WPSCatalogueTest {};

TEST_F(WPSPrintASMELintTest, EveryTemplateFieldNamesACatalogueEntryOrAText) {
  // worked out by the printout or filled by its steps
  const QStringList own{"wpsProcesses", "wpsPrequalifiedMark", "wpsTestedMark", "PassGasKind", "PassParameter",
                        "wpsCaption2", "datacompanyname", "AdditionalPageWPS"};
  int fields = 0;
  for (const QString& name : {QStringLiteral("WPS_ASME"), QStringLiteral("WPS_ASMEHeader")}) {
    SCOPED_TRACE(name.toStdString());
    TPrintDoc doc;
    doc.LoadPart(TPrintPart::Body, LoadWPRResOrFile(name, QString()), name);
    ConvertMergeTokens(doc);
    QStringList problems;
    for (const TParagraph& f : MergeFieldsIn(doc.Body())) {
      ++fields;
      const QString field = FieldName(f);
      for (const QString& p : FieldNameProblems(field)) problems << field + QLatin1String(": ") + p;
      const TFieldInfo info = ParseFieldName(field);
      QString rest;
      const TFieldKind kind = FieldKindOf(info.Name, rest);
      if (own.contains(rest) || own.contains(info.Name) || info.Name.startsWith(QLatin1String("head"))) continue;
      if (kind == TFieldKind::Caption || kind == TFieldKind::Value) {
        const QString path = WPSPrintASMEPath(rest);
        const bool pass = rest.startsWith(QLatin1String("Pass"));
        TMatrixItem* root = TMatrixUtils::GetMatrixFromName(pass ? QStringLiteral("WPSLage") : QStringLiteral("WPSData"));
        if (path.isEmpty() || !TMatrixUtils::GetMatrixItemFromDataPath(path, root))
          problems << field + QLatin1String(": not in the catalogues");
      } else {
        const QString section = kind == TFieldKind::PrintText ? QStringLiteral("Print") : QStringLiteral("New");
        for (const char* lang : {"en", "de"})
          if (Lingua().Text(section, info.Name, QString::fromLatin1(lang)).isEmpty())
            problems << field + QLatin1String(": no text in ") + QLatin1String(lang);
      }
    }
    EXPECT_EQ(problems, QStringList());
  }
  EXPECT_GT(fields, 100);
  // the names the pass tables are filled with resolve as well
  for (TPrintListKind kind : {pltFiller, pltWeldData}) {
    TPrintList list;
    list.Init(kind);
    for (int i = 0; i < list.Count(); ++i)
      EXPECT_EQ(WPSPrintASMEPath(list.Items(i).FieldName), list.Items(i).DataName) << list.Items(i).FieldName.toStdString();
  }
}

}  // namespace
