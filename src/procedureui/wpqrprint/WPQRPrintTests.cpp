#include "procedureui/wpqrprint/WPQRPrintTests.h"

#include <QRegularExpression>
#include <algorithm>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/UnitMan.h"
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
#include "lang/texts/Texte.h"
#include "procedures/WPQRData.h"

namespace morv {

namespace {

// The mark of the template's row that the head of a test fills.
constexpr const char* kTestHeadRow = "wp-testhead";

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
    DataFillHead(pars.table, test);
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
    KeepWithWhatItCertifies(
        MergeTableAt(QStringLiteral("tableTestGeneralSignature"), general, poNormalizeColWidth | poUpdateStyle));
  }
  // 6. the general test data
  MergeTableAt(QStringLiteral("Test_General_Table"), general, 0);
}

void TMorvWPRPrinterWPQRTests::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  TMorvWPRPrinterWPQRBase::WPRMailMergeGetText(AFieldName, AContents);
  const TFieldInfo info = ExtractTextInfo(AFieldName);
  QString rest;
  const TFieldKind kind = FieldKindOf(info.Name, rest);
  if (kind == TFieldKind::Value && rest == u"QTTDimension" && AContents.Html.trimmed().isEmpty() &&
      AContents.Text.trimmed().isEmpty()) {
    // a specimen described by its width and thickness alone: "25.00 x 10.00",
    // with its unit ("mm", "in") where the column's head doesn't name it
    const TBaseData* run = FPrintData.FData;
    const TValueData* a = run ? run->ValueD(QStringLiteral("A")) : nullptr;
    const TValueData* b = run ? run->ValueD(QStringLiteral("B")) : nullptr;
    const QString width = a ? TUnitMan::OutText(a, true) : QString();
    const QString thickness = b ? TUnitMan::OutText(b, true) : QString();
    if (!width.isEmpty() || !thickness.isEmpty()) {
      AContents.Clear();
      const QString unit = TUnitMan::Unit(a ? a : b);
      QStringList parts;
      for (const QString& part : {width, thickness})
        if (!part.isEmpty()) parts << InPrintNumberFormat(part, Lingua().GetPrintLangID1());
      // one piece, kept on one line (no-break spaces)
      const QChar nbsp(0x00A0);
      AContents.Text = parts.join(nbsp + QStringLiteral("x") + nbsp) + (unit.isEmpty() || !info.ValMitEinheit ? QString() : nbsp + unit);
      AContents.Options |= mmDeleteThisField;
    }
    return;
  }
  if (kind != TFieldKind::Value || rest != u"QRunNo") return;
  if (!AContents.Html.trimmed().isEmpty() || !AContents.Text.trimmed().isEmpty()) return;
  const TBaseData* run = FPrintData.FData;
  if (!run || WPQRPrintValue(run, QStringLiteral("QRunType")) != u"Requirement") return;
  AContents.Clear();
  AContents.Html = TPrintTextUtils::MakeText(Lingua().PrintCaptionTexte(QStringLiteral("New"), QStringLiteral("vaRunRequirement")),
                                             info.TextOptions, kCellFontSize);
  AContents.Options |= mmMergeAsHTML | mmDeleteThisField;
}

void TMorvWPRPrinterWPQRTests::DataFillHead(const TParagraph& ATable, TBaseData* ATest) {
  TParagraph marked;
  for (const TParagraph& row : TableRows(ATable))
    if (row.attribute(kTestHeadRow)) marked = row;
  if (!marked) return;
  marked.remove_attribute(kTestHeadRow);
  const TParagraphs cells = RowCells(marked);
  TBaseData* head = ATest ? ATest->GetData(QStringLiteral("QTestDataA")) : nullptr;
  TMatrixItem* own = head ? head->MaItem() : nullptr;
  TMatrixItem* catalogue = own && !own->Items().isEmpty() ? own : nullptr;
  if (own && !catalogue) catalogue = TMatrixUtils::GetMatrixFromName(own->GetMatrixName());
  // the filled values the norm prints, the remark apart
  QStringList names;
  for (int i = 0; catalogue && head && i < catalogue->Items().Count(); ++i) {
    const QString name = catalogue->Items()[i]->GetDataName();
    const TValueData* value = name == u"Remark" ? nullptr : head->ValueD(name);
    if (!value || !TMatrixUtils::isPrintEnabled(value)) continue;
    if (!WPQRPrintValue(head, name).trimmed().isEmpty()) names << name;
  }
  if (cells.size() != 4 || names.isEmpty()) {
    DeletePar(marked);
    return;
  }
  TParagraph last = marked;
  for (qsizetype i = 0; i < names.size(); i += 2) {
    last = TmyWPUtils::DuplicateTableRow(last, marked);
    const TParagraphs row = RowCells(last);
    // only what was written here becomes merge fields
    for (qsizetype k = 0; k < 2 && i + k < names.size(); ++k) {
      const QString field = QStringLiteral("QTestDataA.") + names[i + k];
      ConvertMergeTokens(SetCellText(row[size_t(2 * k)], QStringLiteral("<<Tx") + field + QStringLiteral("#>>")));
      ConvertMergeTokens(SetCellText(row[size_t(2 * k + 1)], QStringLiteral("<<Va") + field + QStringLiteral(">>")));
    }
    if (i + 1 < names.size()) continue;
    // an odd last value: its cell spans the pair that has none
    const auto span = [](const TParagraph& ACell) { return std::max(1, ACell.attribute("colspan").as_int(1)); };
    const auto width = [](const TParagraph& ACell) { return QString::fromUtf8(ACell.attribute("width").value()).remove(u'%').toInt(); };
    TParagraph value = row[1];
    const int spans = span(row[1]) + span(row[2]) + span(row[3]);
    const int percent = width(row[1]) + width(row[2]) + width(row[3]);
    last.remove_child(row[3]);
    last.remove_child(row[2]);
    if (!value.attribute("colspan")) value.append_attribute("colspan");
    value.attribute("colspan").set_value(spans);
    if (percent > 0) {
      if (!value.attribute("width")) value.append_attribute("width");
      value.attribute("width").set_value((QString::number(percent) + u'%').toUtf8().constData());
    }
  }
  DeletePar(marked);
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
