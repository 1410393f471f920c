#include "procedureui/wpqrprint/WPQRPrintTests.h"

#include <QRegularExpression>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintTexts.h"
#include "print/document/WPUtils.h"
#include "print/merge/FieldGrammar.h"
#include "print/merge/MailMerge.h"
#include "lang/Lingua.h"
#include "procedures/WPQRData.h"

namespace morv {

namespace {

// The table bookmark of a test kind by the node name of its test item.
const QHash<QString, QString>& testBookmarks() {
  static const QHash<QString, QString> names{
      {"QTestNonDes", "Test_NT_Table"},     {"QTestTensile", "Test_TT_Table"}, {"QTestBend", "Test_BT_Table"},
      {"QTestImpact", "Test_IT_Table"},     {"QTestFilletWeld", "Test_FT_Table"},
      {"QTestHardness", "Test_HT_Table"},   {"QTestTexture", "Test_XT_Table"}, {"QTestChemical", "Test_CT_Table"},
      {"QTestOther", "Test_OT_Table"},
  };
  return names;
}

QList<TBaseData*> testItems(const TBaseData* ATests) {
  QList<TBaseData*> items;
  if (auto* tests = dynamic_cast<const TWPQRTestData*>(ATests)) {
    for (TQTestItem* item : tests->Tests())
      if (item) items << item;
    return items;
  }
  if (ATests)
    for (const QString& name : TWPQRTestData::TestNodeNames())
      if (TBaseData* item = ATests->GetData(name)) items << item;
  return items;
}

}  // namespace

QString TMorvWPRPrinterWPQRTests::TestBookmark(const TBaseData* ATest) {
  const QString name = ATest ? ATest->XMLName() : QString();
  const auto it = testBookmarks().constFind(name);
  if (it == testBookmarks().constEnd()) throw EPrintError(QStringLiteral("Unknown Test"));
  return *it;
}

QStringList TMorvWPRPrinterWPQRTests::ChemicalElements(const QString& AList) {
  static const QRegularExpression separators(QStringLiteral(",\\s?"));
  QStringList elements;
  for (const QString& piece : AList.split(separators, Qt::SkipEmptyParts))
    if (!piece.trimmed().isEmpty()) elements << piece.trimmed();
  return elements;
}

void TMorvWPRPrinterWPQRTests::Print() {
  if (!FWPR || !FData) return;
  const QList<TBaseData*> tests = testItems(FData);
  // 1. a disabled test leaves no table and no spacer
  for (TBaseData* test : tests) {
    const TParagraph anchor = FindBookmark(*FWPR, TestBookmark(test), false);
    if (!anchor) continue;
    const TValueData* enable = test->ValueD(QStringLiteral("Enable"));
    if (enable && !enable->GetAsBoolean()) DeleteTable2(ParentTable(anchor), poDeleteParAfterTable);
  }
  // 2. the element columns of the chemical analysis
  DataFillElements(FData->GetData(QStringLiteral("QTestChemical")));
  // 3. one table per test, a row group per run
  for (TBaseData* test : tests) {
    const QString bookmark = TestBookmark(test);
    AddBookmark(bookmark);
    TTablePars pars;
    if (!TmyWPUtils::GetBookmarkPars2(*FWPR, bookmark, pars, poDeleteRowTempMarker | poDeleteHeadTempMarker)) continue;
    auto* runs = dynamic_cast<TBaseListBBase*>(test->GetData(QStringLiteral("QTestRunList")));
    if (pars.headerRow) {
      FPrintData = TPrintData(ItemCatalogue(runs), test->WorldNorm());
      MergePart(pars.headerRow);
    }
    TParagraphs musters = pars.musterRows;
    if (musters.empty() && pars.musterRow) musters.push_back(pars.musterRow);
    MergeListTableContentSimple2(musters, runs, 0);
    TmyWPStyles::NormalizeColWidth(pars.table);
    FPrintData = TPrintData(test);
    MergePart(pars.table);
    DeleteEmptyTableRowsButNotMuster(pars.table);
  }
  TBaseData* general = FData->GetData(QStringLiteral("QTestGeneral"));
  if (general) {
    // 4. the general remark, its table and the paragraph before it go when empty
    if (WPQRPrintValue(general, QStringLiteral("Remark")).trimmed().isEmpty()) {
      if (const TParagraph table = TmyWPUtils::GetBookmarkTable(*FWPR, QStringLiteral("tableTestGeneralRemark"), true))
        DeleteTable2(table, poDeleteParBeforeTable);
    } else {
      MergeTableAt(QStringLiteral("tableTestGeneralRemark"), general, poNormalizeColWidth | poUpdateStyle);
    }
    // 5. the signature of the test body
    MergeTableAt(QStringLiteral("tableTestGeneralSignature"), general, poNormalizeColWidth | poUpdateStyle);
  }
  // 6. the general test data
  MergeTableAt(QStringLiteral("Test_General_Table"), general, 0);
}

void TMorvWPRPrinterWPQRTests::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  TMorvWPRPrinterWPQRBase::WPRMailMergeGetText(AFieldName, AContents);
  const TFieldInfo info = ExtractTextInfo(AFieldName);
  QString rest;
  if (FieldKindOf(info.Name, rest) != TFieldKind::Value || rest != u"QRunNo") return;
  if (!AContents.Html.trimmed().isEmpty() || !AContents.Text.trimmed().isEmpty()) return;
  const TBaseData* run = FPrintData.FData;
  if (!run || WPQRPrintValue(run, QStringLiteral("QRunType")) != u"Requirement") return;
  AContents.Clear();
  AContents.Html = TPrintTextUtils::MakeText(Lingua().PrintCaptionTexte(QStringLiteral("New"), QStringLiteral("vaRunRequirement")),
                                             info.TextOptions, kCellFontSize);
  AContents.Options |= mmMergeAsHTML | mmDeleteThisField;
}

void TMorvWPRPrinterWPQRTests::DataFillElements(TBaseData* AChemical) {
  if (!AChemical) return;
  TTablePars pars;
  if (!TmyWPUtils::GetBookmarkParsKeep(*FWPR, QStringLiteral("Test_CT_Table"), pars) || !pars.musterRow) return;
  const TParagraph header = pars.musterRow.previous_sibling("tr") ? pars.musterRow.previous_sibling("tr") : pars.headerRow;
  TMatrixItem* catalogue = ItemCatalogue(AChemical->GetData(QStringLiteral("QTestRunList")));
  QStringList elements = ChemicalElements(WPQRPrintValue(AChemical, QStringLiteral("QTestDataA/QCTElements")));
  if (elements.isEmpty()) {
    // no list: the elements some run reports, in the order of the analysis
    auto* runs = dynamic_cast<TBaseListBBase*>(AChemical->GetData(QStringLiteral("QTestRunList")));
    for (const char* name : {"C", "Si", "Mn", "P", "S", "Cr", "Ni", "Mo", "Cu", "V", "Nb", "Ti", "Al", "N", "W", "Co", "CEV"})
      for (int i = 0; runs && i < runs->Count(); ++i)
        if (!WPQRPrintValue(runs->ItemData(i), QString::fromLatin1(name)).trimmed().isEmpty()) {
          elements << QString::fromLatin1(name);
          break;
        }
  }
  const TParagraphs values = RowCells(pars.musterRow);
  const TParagraphs captions = header ? RowCells(header) : TParagraphs();
  size_t column = 2;
  for (const QString& element : elements) {
    if (column >= values.size()) break;  // no further column
    // a piece that is no field of the runs prints as a caption over an empty column
    const bool field = catalogue && TMatrixUtils::GetMatrixItemFromPrintField(element, catalogue);
    // only what was written here becomes merge fields
    ConvertMergeTokens(SetCellText(values[column], field ? QStringLiteral("<<Va") + element + QStringLiteral(">>") : QString()));
    if (column < captions.size())
      ConvertMergeTokens(SetCellText(captions[column], field ? QStringLiteral("<<Tx") + element + QStringLiteral(">>") : element));
    ++column;
  }
}

}  // namespace morv
