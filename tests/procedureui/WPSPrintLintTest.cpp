// The field lint of the WPS print templates: every caption, value and unit
// field names, through its print name, an entry of the catalogues its section
// prints from (or a print text), and every "wps" and "xl" text of the
// templates exists in English and German.
#include <QHash>

#include "WPSPrintTestSupport.h"
#include "data/catalogue/MatrixUtils.h"
#include "framework/Resources.h"
#include "print/merge/FieldGrammar.h"
#include "procedureui/wps/print/WPSPrintSections.h"

using namespace morv;

namespace {

class WPSPrintLintTest : public wpstest::WPSCatalogueTest {};

TEST_F(WPSPrintLintTest, EveryTemplateFieldNamesACatalogueEntryOrAText) {
  // the catalogues each template's sections merge with
  const QHash<QString, QStringList> catalogues{
      {"printwpsReport", {}},
      {"printwpsHeader", {"WPSData"}},
      {"printwpsOverview", {"WPSDataA", "WPSDataB"}},
      {"printwpsDimension", {"WPSDataD"}},
      {"printwpsDetails", {"WPSDataA", "WPSDataB", "WPSDataE", "WPSLage", "PrSZW", "WPSGas"}},
      {"printwpsSignature", {"PrSignatureItem"}},
  };
  // fields the printers answer themselves
  const QStringList own{"VawpsDimensions", "VaPassGasNos"};
  for (auto it = catalogues.constBegin(); it != catalogues.constEnd(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    TPrintDoc doc;
    doc.LoadPart(TPrintPart::Body, LoadWPRResOrFile(it.key(), QString()), it.key());
    ConvertMergeTokens(doc);
    QStringList problems;
    for (const TParagraph& f : MergeFieldsIn(doc.Body())) {
      const QString field = FieldName(f);
      for (const QString& p : FieldNameProblems(field)) problems << field + QLatin1String(": ") + p;
      const TFieldInfo info = ParseFieldName(field);
      if (own.contains(info.Name)) continue;
      QString rest;
      const TFieldKind kind = FieldKindOf(info.Name, rest);
      if (kind == TFieldKind::Caption || kind == TFieldKind::Value || kind == TFieldKind::Unit) {
        const QString path = WPSPrintFieldPath(rest);
        if (path.startsWith(QLatin1Char('='))) {
          if (Lingua().Text(QStringLiteral("Print"), path.mid(1), QStringLiteral("de")).isEmpty())
            problems << field + QLatin1String(": no print text");
          continue;
        }
        bool found = false;
        for (const QString& matrix : it.value()) {
          TMatrixItem* root = TMatrixUtils::GetMatrixFromName(matrix);
          if (root && TMatrixUtils::GetMatrixItemFromDataPath(QString(path).replace(QLatin1Char('.'), QLatin1Char('/')),
                                                              root))
            found = true;
        }
        if (!found) problems << field + QLatin1String(": not in the catalogues");
      } else if (kind == TFieldKind::PrintText || info.Name.startsWith(QLatin1String("xl"))) {
        const QString section = kind == TFieldKind::PrintText ? QStringLiteral("Print") : QStringLiteral("New");
        for (const char* lang : {"en", "de"})
          if (Lingua().Text(section, info.Name, QString::fromLatin1(lang)).isEmpty())
            problems << field + QLatin1String(": no text in ") + QLatin1String(lang);
      }
    }
    EXPECT_EQ(problems, QStringList());
  }
}

}  // namespace
