/*
 * Fills the blank workshop protocol of a weld data record from a document template and shows it.
 * The print function runs the options dialog on the record's settings, then makes the form, whose
 * preparation refreshes derived values, runs the section printer over the body, fills the header
 * and lets a last printer handle the remaining fields. The section printer finds its tables by
 * bookmark, copies a pattern row for each entry and leaves rows to write in where a list is empty.
 * The data being merged is passed through the shared FPrintData, so it must be set before each
 * merge.
 */
#include "procedureui/wdr/WDRProtocol.h"

#include <vector>

#include <QApplication>
#include <exception>
#include <memory>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/Resources.h"
#include "framework/WorldNorm.h"
#include "lang/RessNamesMan.h"
#include "lang/dialogs/MorvDialogs.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintImages.h"
#include "print/document/PrintTexts.h"
#include "print/document/PrintTypes.h"
#include "print/document/WPUtils.h"
#include "print/merge/FieldGrammar.h"
#include "print/merge/MailMerge.h"
#include "print/merge/PrintoutRest.h"
#include "procedures/WPQRData.h"
#include "procedures/WPQRDerived.h"
#include "procedureui/UiTexts_p.h"
#include "procedureui/wps/print/WPSPrintSections.h"
#include "procedureui/wpqrprint/WPQRPrintHeader.h"

namespace morv {

namespace {

// For tables that are filled in one go. The pass table is looked up twice, by PassColumns and then
// Passes, so neither of them asks for its bookmark to be deleted.
constexpr TGetParaOptions kWdrTableOptions =
    poDeleteBookmark | poDeleteRowTempMarker | poDeleteHeadTempMarker | poAllText;
// rows to write in when a list is empty
constexpr int kWdrEmptyRows = 3;
// at most this many processes side by side
constexpr int kWdrProcessColumns = 3;

// Passes a null parent on as null, so lookups can be nested and only the last result needs a
// check.
TBaseData* WdrPart(const TBaseData* AParent, const char* AName) {
  return AParent ? AParent->DataD(QString::fromLatin1(AName)) : nullptr;
}

bool WdrFlag(const TBaseData* AParent, const char* APath) {
  // A missing parent or value reads as off, so a treatment the record doesn't have is treated like
  // one switched off.
  const TValueData* v = AParent ? AParent->ValueD(QString::fromLatin1(APath)) : nullptr;
  return v && v->GetAsBoolean();
}

QString WdrNormLetter(const TBaseData* AData) {
  const QChar c = AData ? TWorldNormHelper::C(AData->GetWorldNorm()).toUpper() : QChar();
  // Without a record or a letter for its norm, E is assumed, which is the letter PrepareFooter
  // gives the standard footer.
  return c.isNull() ? QStringLiteral("E") : QString(c);
}

// The catalogue entry of a list's items.
TMatrixItem* WdrItemEntry(const TBaseData* AList) {
  return AList ? TMatrixUtils::GetWorkMaItemA(AList->MaItem()) : nullptr;
}

// The table of the pass columns a switched-off setting removes: the setting,
// the text the column's field names contain, whether only ASME and AWS have it.
struct TWdrPassColumn {
  const char* Setting;
  const char* Field;
  bool USOnly;
};
constexpr TWdrPassColumn kWdrPassColumns[] = {
    {"wdrWSPassWeldLength", "VaJointLength", false}, {"wdrWSPassWeldTime", "VaTime", false},
    {"wdrWSPassWeldSpeed", "WeldSpeed", false},      {"wdrWSPassWireFeed", "DrahtSpeed", false},
    {"wdrWSPassHeatInput", "HeatInput", false},      {"wdrWSPassWelderNo", "VaWelderNo", false},
    {"wdrWSPassSGas", "SGasMenge", true},            {"wdrWSPassFGas", "FGasMenge", true},
    {"wdrWSPassTGas", "TGasMenge", true},            {"wdrWSPassPGas", "PGasMenge", true},
};

}  // namespace

// ------------------------------------------------------------ section printer

TWDRData* TMorvWPRPrinterWPQRProtocoll::WDR() const { return dynamic_cast<TWDRData*>(FData); }

// The order matters. Tables of the other norm go first, so the later steps see only those that
// remain. The pass columns are removed before Passes copies the pattern row, so each copied row
// already lacks them. The table styles come last, when all rows exist.
void TMorvWPRPrinterWPQRProtocoll::Print() {
  if (!WDR() || !FWPR) return;
  // one of each pair of ISO and ASME/AWS tables remains
  RemoveParagraphsNotMatchingTargetWorldNorm(WDR()->WorldNorm());
  PassColumns();
  Overview();
  ProcessData();
  Sketch();
  Fillers();
  Gases();
  Welders();
  Passes();
  HeatTreatment();
  TmyWPStyles::UpdateTabelStyleAll(FWPR->Body().first_child());
}

void TMorvWPRPrinterWPQRProtocoll::EmptyRows(const TTablePars& APars, int ACount) {
  EmptyFillRows(APars.musterRow, ACount);
}

// Merges one row per list entry, or leaves three blank rows when the list is missing or empty.
void TMorvWPRPrinterWPQRProtocoll::ListRows(const TTablePars& APars, TBaseListBBase* AList) {
  if (AList && AList->GetCount() > 0)
    MergeListTableContentSimple2(APars.musterRow, AList, poNormalizeColWidth);
  else
    EmptyRows(APars, kWdrEmptyRows);
}

void TMorvWPRPrinterWPQRProtocoll::PassColumns() {
  TTablePars pars;
  if (!TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("wdrtableWeldDetails"), pars, TGetParaOptions(poAllText)) ||
      !pars.musterRow)
    return;
  // the heading repeats on every page
  if (const TParagraph head = pars.musterRow.previous_sibling("tr")) SetAttrS(head, "wp-headrow", QStringLiteral("1"));
  const TWDRSettings* settings = WDR()->GetSettings();
  const bool us = TWorldNormHelper::isUSS(WDR()->GetWorldNorm());
  bool removed = false;
  for (const TWdrPassColumn& c : kWdrPassColumns) {
    // A setting that only ASME and AWS records use is ignored for other norms, whatever value it
    // holds.
    if (c.USOnly && !us) continue;
    const TValueData* v = settings ? settings->ValueD(QString::fromLatin1(c.Setting)) : nullptr;
    // Only a setting that exists and is off removes its column; one the record lacks leaves it in
    // place.
    if (!v || v->GetAsBoolean()) continue;
    const TParagraph par = TmyWPTableUtils::GetCellFromFieldName(pars.table, QString::fromLatin1(c.Field), false);
    // The lookup may give the cell itself or something inside it, and a whole column can only be
    // deleted from a cell.
    const TParagraph cell = par && mwpIsCell(par) ? par : ParentCell(par);
    if (cell) {
      TmyWPTableUtils::DeleteCol(cell);
      removed = true;
    }
  }
  if (!removed) return;
  // the rest fills the full width again; the number and the process keep theirs
  int rows = 0;
  // Counts the direct rows of the table, since the widths are then worked out row by row by index.
  for (TParagraph r = pars.table.child("tr"); r; r = r.next_sibling("tr")) ++rows;
  for (int i = 0; i < rows; ++i) TmyWPUtils::RecalcTableColWidth_PC(pars.table, i, 2);
}

// The base class fills in the value first; this only adds a unit the value's own text lacks.
void TMorvWPRPrinterWPQRProtocoll::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  TMorvWPRPrintoutBase::WPRMailMergeGetText(AFieldName, AContents);
  // An empty value stays empty, so no unit stands alone in a cell meant for writing.
  if (AContents.Html.isEmpty() || !FPrintData.FData) return;
  const TFieldInfo info = ExtractTextInfo(AFieldName);
  QString path;
  // Captions and other kinds of field, and values not marked to carry a unit, are left as the base
  // class made them.
  if (FieldKindOf(info.Name, path) != TFieldKind::Value || !info.ValMitEinheit) return;
  const QString unit = WPSPrintMissingUnit(FPrintData.FData->DataD(path));
  // The contents are HTML, so the unit is encoded, and the non-breaking space keeps it on the same
  // line as its number.
  if (!unit.isEmpty()) AContents.Html += QStringLiteral("&nbsp;") + HTMLEncode(unit);
}

void TMorvWPRPrinterWPQRProtocoll::Overview() {
  const TParagraph table = TmyWPUtils::GetBookmarkTable(*FWPR, QStringLiteral("wdrtableOverview"), false);
  AddBookmark(QStringLiteral("wdrtableOverview"));
  if (table) MergeTableSimple2(table, WDR()->GetDataA(), poNormalizeColWidth | poUpdateStyle);
}

// Builds a table turned on its side: one row per field, one column per process. It first picks the
// fields, then copies the pattern row for each, merges the caption cells from the catalogue, and
// last merges each process into its own column.
void TMorvWPRPrinterWPQRProtocoll::ProcessData() {
  TTablePars pars;
  if (!TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("wdrtableProcessData"), pars, kWdrTableOptions) ||
      !pars.musterRow)
    return;
  TItemList* processes = WDR()->GetDataListP();
  TMatrixItem* entry = WdrItemEntry(processes);
  // the fields the norm prints, in catalogue order
  QStringList wanted;
  if (entry)
    if (TMatrixItem* list = entry->Items().byDataName(QStringLiteral("ProtocolPrintFields")))
      wanted = list->GetMxParam(WDR()->GetWorldNorm(), QStringLiteral("Value")).split(u';', Qt::SkipEmptyParts);
  // The list is split at semicolons only, so "A; B" leaves a blank before B that would spoil the
  // comparison below.
  for (QString& w : wanted) w = w.trimmed();
  QStringList names;
  // The outer loop runs over the catalogue, which gives the rows its order. A wanted "SZW/DMesser"
  // belongs to the entry "SZW"; the slash in the test keeps an entry "SZ" from claiming it too.
  // Names matching no entry are dropped and repeated ones are taken once.
  for (int i = 0; entry && i < entry->Items().Count(); ++i) {
    const QString top = entry->Items()[i]->GetDataName();
    for (const QString& w : wanted)
      if ((w == top || w.startsWith(top + u'/')) && !names.contains(w)) names << w;
  }
  // Without a process a caption of a nested value ("SZW/DMesser") can't be
  // found through the data: it is taken from the nested catalogue entry.
  const bool noProcess = !processes || processes->GetCount() == 0;
  TParagraph last = pars.musterRow;
  TParagraphs rows;
  std::vector<TMatrixItem*> captionEntries;
  for (const QString& name : names) {
    // Each copy becomes the starting point for the next, so the rows follow the order of the
    // names.
    last = TmyWPUtils::DuplicateTableRow(last, pars.musterRow);
    const TParagraphs cells = RowCells(last);
    QString caption = name;
    TMatrixItem* captionEntry = entry;
    if (noProcess && name.contains(u'/')) {
      // "SZW/DMesser" splits into two parts: the loop steps once, to the nested entry of SZW, and
      // the caption becomes "DMesser".
      const QStringList parts = name.split(u'/');
      for (int i = 0; captionEntry && i + 1 < parts.size(); ++i) captionEntry = captionEntry->Items().byDataName(parts[i]);
      caption = parts.last();
    }
    // The first cell takes the caption field and the others the value field, for example
    // $TxDMesser$ beside $VaSZW/DMesser$ when there is no process.
    for (size_t c = 0; c < cells.size(); ++c)
      SetParText(cells[c], c == 0 ? QStringLiteral("$Tx%1$").arg(caption) : QStringLiteral("$Va%1$").arg(name));
    // only these rows become fields: nothing typed into the record is merged yet
    ConvertMergeTokens(last);
    rows.push_back(last);
    captionEntries.push_back(captionEntry);
  }
  // Comes after the loop, which needs the pattern row for its copies.
  AddMusterRow(pars.musterRow);
  // the captions from the catalogue alone
  for (size_t r = 0; r < rows.size(); ++r) {
    const TParagraphs cells = RowCells(rows[r]);
    if (cells.empty()) continue;
    // A nested caption without a process is read from its own catalogue entry; the others are read
    // through the process list and its entry.
    FPrintData = noProcess && captionEntries[r] != entry ? TPrintData(captionEntries[r], WDR()->WorldNorm())
                                                         : TPrintData(processes, entry);
    MergePart(cells[0]);
  }
  // one process per column, the first three
  const int count = processes ? processes->GetCount() : 0;
  // Column 0 holds the captions, so column 1 shows process 0 and column 3 shows process 2. A
  // fourth process isn't printed in this table.
  for (int col = 1; col <= kWdrProcessColumns; ++col) {
    TBaseData* process = col <= count ? processes->ItemData(col - 1) : nullptr;
    for (const TParagraph& row : rows) {
      const TParagraphs cells = RowCells(row);
      // A template row with fewer cells than process columns is filled as far as it goes.
      if (static_cast<int>(cells.size()) <= col) continue;
      if (!process) {
        // Blanks the value field in an unused column, leaving room to write by hand.
        SetParText(cells[static_cast<size_t>(col)], QString());
        continue;
      }
      // Only this one cell is merged with this process; merging the whole row would put the first
      // process into all its columns.
      FPrintData = TPrintData(process);
      MergePart(cells[static_cast<size_t>(col)]);
    }
    // The process's own designation replaces the column heading; when it is blank, the template's
    // heading stays.
    if (pars.headerRow && process) {
      const TParagraphs head = RowCells(pars.headerRow);
      const TValueData* sign = process->ValueD(QStringLiteral("SignedWeldProcess"));
      if (static_cast<int>(head.size()) > col && sign && !sign->GetS().trimmed().isEmpty())
        SetParText(head[static_cast<size_t>(col)], sign->GetS());
    }
  }
  TmyWPStyles::NormalizeColWidth(pars.table);
}

void TMorvWPRPrinterWPQRProtocoll::Sketch() {
  const TParagraph table = TmyWPUtils::GetBookmarkTable(*FWPR, QStringLiteral("wdrtableSketch"), true);
  if (!table) return;
  TBaseData* sketches = WdrPart(WDR(), "Sketches");
  const TValueData* second = sketches ? sketches->ValueD(QStringLiteral("Pic2/Data")) : nullptr;
  // The second picture is preferred as soon as it has data; otherwise the first is used, even if
  // it is empty too.
  TBaseData* pic = WdrPart(sketches, second && !second->GetS().isEmpty() ? "Pic2" : "Pic1");
  const TValueData* data = pic ? pic->ValueD(QStringLiteral("Data")) : nullptr;
  if (!data || data->GetS().isEmpty()) {
    // no sketch: room to draw one by hand
    for (const TParagraph& row : TableRows(table))
      for (TParagraph cell : RowCells(row)) SetAttrS(cell, "style", QStringLiteral("padding-top:90px;padding-bottom:90px"));
  }
  // Merged without picture data as well, so the template's field is dealt with in the blank case
  // too.
  FPrintData = TPrintData(pic);
  MergePart(table);
}

void TMorvWPRPrinterWPQRProtocoll::Fillers() {
  TTablePars pars;
  if (!TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("wdrtableSZW"), pars, kWdrTableOptions) || !pars.musterRow)
    return;
  // Other norms keep the fillers in one list of the record. For ASME and AWS each process has its
  // own, so these are gathered into a list here.
  if (!TWorldNormHelper::isUSS(WDR()->GetWorldNorm())) {
    auto* list = dynamic_cast<TBaseListBBase*>(WdrPart(WDR(), "SZWList"));
    MergeTableHeaderSimple2(pars.headerRow, list);
    ListRows(pars, list);
    return;
  }
  TItemList* processes = WDR()->GetDataListP();
  TMatrixItem* entry = WdrItemEntry(processes);
  // There is no list node to take the headings from in this case, so they come from the catalogue
  // entry of the process's filler.
  MergeTableHeaderSimple2(pars.headerRow, entry ? entry->Items().byDataName(QStringLiteral("SZW")) : nullptr,
                          WDR()->WorldNorm());
  QList<TBaseData*> fillers;
  for (int i = 0; processes && i < processes->GetCount(); ++i) {
    TBaseData* szw = WdrPart(processes->ItemData(i), "SZW");
    // A process without a filler, or with one not enabled for printing, gives no row.
    if (szw && WPSPrintEnabled(szw)) fillers << szw;
  }
  if (fillers.isEmpty()) {
    EmptyRows(pars, kWdrEmptyRows);
    return;
  }
  MergeListTableContentSimple2(pars.musterRow, fillers, poNormalizeColWidth);
}

void TMorvWPRPrinterWPQRProtocoll::Gases() {
  TTablePars pars;
  if (!TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("wdrtableGas"), pars, kWdrTableOptions) || !pars.musterRow)
    return;
  if (!TWorldNormHelper::isUSS(WDR()->GetWorldNorm())) {
    auto* list = dynamic_cast<TBaseListBBase*>(WdrPart(WDR(), "AGasList"));
    MergeTableHeaderSimple2(pars.headerRow, list);
    ListRows(pars, list);
    return;
  }
  TItemList* processes = WDR()->GetDataListP();
  TMatrixItem* entry = WdrItemEntry(processes);
  // The four kinds of gas share one table, and its headings are taken from the SGas entry.
  MergeTableHeaderSimple2(pars.headerRow, entry ? entry->Items().byDataName(QStringLiteral("SGas")) : nullptr,
                          WDR()->WorldNorm());
  QList<TBaseData*> gases;
  for (int i = 0; processes && i < processes->GetCount(); ++i)
    for (const char* kind : {"SGas", "PGas", "FGas", "TGas"}) {
      TBaseData* gas = WdrPart(processes->ItemData(i), kind);
      const TValueData* descr = gas ? gas->ValueD(QStringLiteral("Descr")) : nullptr;
      // A gas also needs a description that isn't blank. Rows are ordered by process, then by
      // kind: two processes with SGas and PGas described give four rows.
      if (gas && WPSPrintEnabled(gas) && descr && !descr->GetS().trimmed().isEmpty()) gases << gas;
    }
  if (gases.isEmpty()) {
    EmptyRows(pars, kWdrEmptyRows);
    return;
  }
  MergeListTableContentSimple2(pars.musterRow, gases, poNormalizeColWidth);
}

void TMorvWPRPrinterWPQRProtocoll::Welders() {
  TTablePars pars;
  if (!TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("wdrtableWelder"), pars, kWdrTableOptions) ||
      !pars.musterRow)
    return;
  // Welders are kept in one list of the record for all norms, so no branch on the norm is needed.
  auto* list = dynamic_cast<TBaseListBBase*>(WdrPart(WDR(), "QWelderList"));
  MergeTableHeaderSimple2(pars.headerRow, list);
  ListRows(pars, list);
}

void TMorvWPRPrinterWPQRProtocoll::Passes() {
  TTablePars pars;
  if (!TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("wdrtableWeldDetails"), pars,
                                    TGetParaOptions(poDeleteRowTempMarker | poDeleteHeadTempMarker | poAllText)) ||
      !pars.musterRow)
    return;
  AddBookmark(QStringLiteral("wdrtableWeldDetails"));
  TItemList* passes = WDR()->GetPassList();
  MergeTableHeaderSimple2(pars.headerRow, passes);
  if (passes && passes->GetCount() > 0) {
    MergeListTableContentSimple2(pars.musterRow, passes, poNormalizeColWidth);
    return;
  }
  const TValueData* count = WDR()->GetSettings() ? WDR()->GetSettings()->ValueD(QStringLiteral("wdrSetPassCount")) : nullptr;
  // Text that isn't a number converts to 0. A setting of "12" gives 12 blank rows, while "", "abc"
  // and "-1" give the usual three.
  const int n = count ? count->GetS().trimmed().toInt() : 0;
  EmptyRows(pars, n > 0 ? n : kWdrEmptyRows);
}

void TMorvWPRPrinterWPQRProtocoll::HeatTreatment() {
  const TParagraph pwht = TmyWPUtils::GetBookmarkTable(*FWPR, QStringLiteral("wdrtablePWHT"), false);
  AddBookmark(QStringLiteral("wdrtablePWHT"));
  if (!pwht) return;
  // With the switch off, the table is removed together with the paragraph before it, so no lone
  // title remains.
  if (WdrFlag(WDR(), "PWHT/YN"))
    MergeTableSimple2(pwht, WdrPart(WDR(), "PWHT"), poNormalizeColWidth | poUpdateStyle);
  else
    DeleteTable2(pwht, poDeleteParBeforeTable);
  const TParagraph soaking = TmyWPUtils::GetBookmarkTable(*FWPR, QStringLiteral("wdrtableH2Glow"), false);
  AddBookmark(QStringLiteral("wdrtableH2Glow"));
  if (!soaking) return;
  if (WdrFlag(WDR(), "Soaking/YN"))
    MergeTableSimple2(soaking, WdrPart(WDR(), "Soaking"), poNormalizeColWidth | poUpdateStyle);
  else
    DeleteTable2(soaking, poDeleteParBeforeTable);
}

// ------------------------------------------------------------ print form

TffPrintProtocolEmpty::TffPrintProtocolEmpty(QWidget* AParent) : TffPrintBase(AParent) {
  setObjectName(QStringLiteral("ffPrintProtocolEmpty"));
  SetLinguaPrintType(lpNone);
}

TWDRData* TffPrintProtocolEmpty::WDR() const { return dynamic_cast<TWDRData*>(GetData()); }

void TffPrintProtocolEmpty::LoadCSSStyle() {
  WPR().StyleSheet = LoadCSSResOrFile(QStringLiteral("printstyles"), QStringLiteral("printstyles.css"));
}

void TffPrintProtocolEmpty::LoadHeader() {
  TPrintNames names;
  // Without a header document for this record the header part is left as it is.
  if (!TRessNamesMan::Get(WDR(), QStringLiteral("resWDRHeader"), names)) return;
  WPR().LoadPart(TPrintPart::Header, LoadWPRResOrFile(names.Document), names.Document.RessName);
}

// Only letter E gets the standard footer; for ASME and AWS the footer table is filled along with
// the header by FillWDRProtocolHeader.
void TffPrintProtocolEmpty::PrepareFooter() {
  if (WdrNormLetter(WDR()) == u"E") TffPrintBase::PrepareFooter();
}

void TffPrintProtocolEmpty::SettingsLoadIndividual() {
  // The base class loads its settings first, so the landscape page and the 20 mm margins set below
  // win over them.
  TffPrintBase::SettingsLoadIndividual();
  TPrintPageSetup& page = WPR().PageSetup;
  page.Landscape = true;
  const double margin = mm2tw(20);
  page.MarginTwips = QMarginsF(margin, margin, margin, margin);
  TWPBugs::FixLandscape(WPR());
}

void TffPrintProtocolEmpty::PrepareBody() {
  TffPrintBase::PrepareBody();
  TWDRData* wdr = WDR();
  if (!wdr) return;
  auto* wpqr = dynamic_cast<TWPQRData*>(wdr->ParentData());
  // printing changes nothing the user typed: the derived head values and
  // the footer data are refreshed without marking the record changed
  TBaseData* root = wpqr ? static_cast<TBaseData*>(wpqr) : wdr;
  // Must be read before the transfer and the footer filling, both of which may set the mark.
  const bool modified = root->GetModified();
  if (wpqr) {
    // the WPQR's head decides the WPS number and the qualifying standard;
    // where it has none, what was typed on the card stays (the copy would
    // blank it)
    std::vector<std::pair<TValueData*, QString>> typed;
    for (const char* name : {"WPSNoRev", "ProofNorm"}) {
      const QString n = QString::fromLatin1(name);
      const TValueData* head = wpqr->ValueD(QStringLiteral("DataA/") + n);
      TValueData* own = wdr->ValueD(QStringLiteral("WDRDataA/") + n);
      // Keeps a typed value only where the head has none: with an empty WPSNoRev in the head, a
      // typed "12" is remembered and put back, while a filled head value replaces it.
      if (own && (!head || head->GetValue().isEmpty()) && !own->GetValue().isEmpty())
        typed.emplace_back(own, own->GetValue());
    }
    TWPQR_to_WDR::TransferData(wpqr);
    for (const auto& [value, text] : typed) value->SetSilent(text);
  }
  // the footer data of this record, not what an earlier printout left
  TPrintHeaderFooter::FillFooterDataForWDR(wdr);
  // Clears the mark only if it was clear before, so edits the user hasn't saved still count as
  // changes.
  if (!modified && root->GetModified()) root->SetModified(false);
  {
    // The block ends this printer's life before the header is filled.
    TMorvWPRPrinterWPQRProtocoll printer;
    SetupPrintout(printer, wdr);
    WPR().CurrentPart = TPrintPart::Body;
    printer.Execute();
  }
  FillWDRProtocolHeader(*this, wpqr);
  WPR().CurrentPart = TPrintPart::Body;
  {
    // Runs after the section printer and the header, to handle the fields they left.
    TMorvWPRPrinterRest rest;
    SetupPrintout(rest, wdr);
    rest.Execute();
  }
  WPR().CurrentPart = TPrintPart::Body;
  // A table the template doesn't have is skipped.
  for (const char* name : {"table1", "tableGas", "tablePreHeating", "tableH2Glow", "tableHeatTreatment", "tableInfo1",
                           "tableInfo2"}) {
    const TParagraph table = TmyWPUtils::GetBookmarkTable(WPR(), QString::fromLatin1(name), true);
    if (table) TmyWPStyles::NormalizeColWidth(table);
  }
  TmyWPStyles::UpdateTabelStyleAll(WPR().Body().first_child());
}

// Switches the document to its header part for the merge and back to the body on leaving, also
// when there is no WPQR and nothing is merged.
void FillWDRProtocolHeader(TffPrintProtocolEmpty& AForm, TWPQRData* AWPQR) {
  TPrintDoc& doc = AForm.WPR();
  doc.CurrentPart = TPrintPart::Header;
  if (AWPQR) {
    // the running header and, for ASME and AWS, the footer table from the
    // record's footer data, as every WPQR printout fills them
    TMorvWPRPrinterWPQRHeader header;
    AForm.SetupPrintout(header, AWPQR);
    header.Execute();
  }
  doc.CurrentPart = TPrintPart::Body;
}

std::unique_ptr<TffPrintProtocolEmpty> MakeWDRProtocol(TWDRData* AWDR) {
  auto form = std::make_unique<TffPrintProtocolEmpty>(nullptr);
  TPrintNames names;
  TRessNamesMan::Get(AWDR, QStringLiteral("resWDR"), names);
  // The names must be set before Prepare, which makes the document, and the data before it too,
  // since the body is filled from the record.
  form->XS_Names = {QStringLiteral("PrtWPQR"), QStringLiteral("PrintWPQR"), names.Document.RessName,
                    names.Document.FileName};
  form->SetData(AWDR);
  form->Prepare();
  return form;
}

bool PrintWDRProtocol(TWDRData* AWDR, TqorEnvironment* AEnv) {
  if (!AWDR) return false;
  TBaseData* settings = AWDR->GetSettings();
  // The dialog works on the record's settings node, which the section printer reads later, so it
  // has to finish before the form is made. A cancelled dialog ends here with false.
  if (!AEnv || !settings || !AEnv->ExecuteTaskBool(QStringLiteral("ffPrintProtocolEmptyDlg"), QString(), settings))
    return false;
  // Declared outside the try block so the form outlives it and can be shown; only failures while
  // making the printout are reported in the message below.
  std::unique_ptr<TffPrintProtocolEmpty> form;
  try {
    form = MakeWDRProtocol(AWDR);
  } catch (const std::exception& e) {
    MorvMsgDlg(FillTextPlaces(procui::TextOr("New", "xlT_msg_WPQRPrintFailed", "The printout could not be made: %s"),
                              {QString::fromUtf8(e.what())}),
               mtError, {mbOK});
    return false;
  }
  form->ShowModal();
  return true;
}

}  // namespace morv
