#include "procedureui/wpqr/WPQRPrintList.h"

#include "data/Hooks.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/Resources.h"
#include "lang/Lingua.h"
#include "print/config/PrintConfigs.h"
#include "print/config/PrintSettingsIO.h"
#include "print/document/MergeFields.h"
#include "print/document/WPUtils.h"
#include "procedureui/UiTexts_p.h"
#include "procedureui/wps/page/WPSListLoader.h"

namespace morv {

namespace {

using procui::TextOr;

// The root entry of a data name in the rows' catalogue; none.
TMatrixItem* WplEntry(TMatrixItem* ARoot, const QString& ADataName) {
  if (!ARoot) return nullptr;
  for (TMatrixItem* child : ARoot->Items())
    if (child->GetDataName() == ADataName) return child;
  return nullptr;
}

// The printed text of a row's field: a value's print text, for a node (the
// base materials) the text of its description.
QString WplFieldText(const TBaseData* ARow, const QString& ADataName) {
  const TBaseData* node = ARow ? ARow->DataD(ADataName) : nullptr;
  if (node && !node->AsValue()) node = node->DataD(QStringLiteral("Descr"));
  if (!node || !node->AsValue()) return {};
  const auto& texts = DataHooks().MatrixTexts;
  return texts ? texts->PrintTexte(node, false).Text1 : node->PrintText(false);
}

// The first paragraph of a cell (made when it has none).
TParagraph WplCellPar(TParagraph ACell) {
  for (TParagraph c = ACell.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && mwpIsBlock(c) && !mwpIsTable(c) && !mwpIsRow(c) && !mwpIsCell(c)) return c;
  return ACell.append_child("p");
}

// The cell's text becomes one merge field of that name.
void WplSetField(TParagraph ACell, const QString& AFieldName) {
  TParagraph par = WplCellPar(ACell);
  SetParText(par, QStringLiteral("$") + AFieldName + QStringLiteral("$"));
  ConvertMergeTokens(par);
}

// Every field below APar whose name begins with APrefix is replaced by the
// text AText gives for the rest of its name.
template <class TText>
void WplMergeFields(TParagraph APar, const QString& APrefix, TText AText) {
  for (TParagraph field : MergeFieldsIn(APar)) {
    const QString name = FieldName(field);
    if (!name.startsWith(APrefix)) continue;
    const QString text = AText(name.mid(APrefix.size()));
    TParagraph parent = field.parent();
    if (!text.isEmpty()) parent.insert_child_before(pugi::node_pcdata, field).set_value(text.toUtf8().constData());
    DeleteField(field);
  }
}

}  // namespace

// ------------------------------------------------------------ column table

void TMorvWPRPrinterWPQRList::Print() {
  FColumnWidths.clear();
  FMatrixItem = TMatrixUtils::GetMatrixFromName(wpqrprintlist::kRowCatalogue);
  if (!FMatrixItem || !WPR()) return;
  if (!TmyWPUtils::GetBookmarkParsKeep(*WPR(), wpqrprintlist::kBookmark, FTablePars)) return;
  const TParagraph table = FTablePars.table;
  const TParagraph headRow = FTablePars.headerRow;
  const TParagraph musterRow = FTablePars.musterRow;
  if (!table || !headRow || !musterRow || RowCells(headRow).empty() || RowCells(musterRow).empty()) return;
  const TMorvPrintConfig* config = FPrintConfigs.ActConfig();
  TParagraph headCell = RowCells(headRow).front();
  TParagraph musterCell = RowCells(musterRow).front();
  int width = 0;
  bool first = true;
  if (config)
    for (int i = 0; i < config->PrintFields().Count(); ++i) {
      const TMorvPrintField* field = config->PrintFields().Items(i);
      if (!field->Visible) continue;
      if (!first) {
        headCell = TmyWPUtils::DuplicateTableCell(headCell, headCell);
        musterCell = TmyWPUtils::DuplicateTableCell(musterCell, musterCell);
      }
      first = false;
      const int twips = mm2tw(field->mmWidth);
      for (TParagraph cell : {headCell, musterCell}) {
        ClearWPAttr(cell, WPAT_COLWIDTH_PC);
        SetWPAttr(cell, WPAT_COLWIDTH, twips);
      }
      FColumnWidths.push_back(twips);
      width += twips;
      const TMatrixItem* entry = WplEntry(FMatrixItem, field->Name());
      // a field the catalogue lacks keeps its cells and leaves the width
      if (!entry) continue;
      const QString printName = entry->GetPrintField();
      // an own caption prints as typed: it never becomes a field
      if (!field->OwnCaption.isEmpty())
        SetParText(WplCellPar(headCell), field->OwnCaption);
      else
        WplSetField(headCell, QStringLiteral("Tx") + printName);
      WplSetField(musterCell, QStringLiteral("Va") + field->Name());
      ClearWPAttr(table, WPAT_BoxWidth_PC);
      SetWPAttr(table, WPAT_BoxWidth, width);
    }
  if (first) {
    SetParText(WplCellPar(headCell), QString());
    SetParText(WplCellPar(musterCell), QString());
  }
  // the captions, then a copy of the muster row per row
  TMatrixItem* root = FMatrixItem;
  WplMergeFields(headRow, QStringLiteral("Tx"), [root](const QString& APrintName) {
    return TMatrixUtils::GetCaptionFromPrintField(APrintName, QString(), root, nullptr, QString()).Text1;
  });
  TParagraph last = musterRow;
  for (const TWPQRListRowTexts& row : ListData) {
    last = TmyWPUtils::DuplicateTableRow(last, musterRow);
    WplMergeFields(last, QStringLiteral("Va"), [&row](const QString& AName) { return row.value(AName); });
  }
  AddMusterRow(musterRow);
}

// ------------------------------------------------------------ header

void TMorvWPRPrinterWPQRListHeader::Print() {
  if (!WPR()) return;
  const TMorvPrintConfig* config = FPrintConfigs.ActConfig();
  QString title = config ? config->Title : QString();
  // the placeholder word that earlier built-in configurations had as their
  // title, kept in the user's saved settings: it prints as the list's own
  // subtitle in the user's language
  if (title == wpqrprintlist::kBuiltInTitle) title = TextOr("New", "xlT_WPQRListStdTitle", "Overview");
  const QString list = TextOr("New", "xlT_WPQRListTitle", "Welding procedure qualification records");
  for (const TParagraph& part : {WPR()->Header(), WPR()->Body()}) {
    WplMergeFields(part, QStringLiteral("xheadTitle"), [&title](const QString& ARest) {
      return ARest.isEmpty() ? title : QString();
    });
    WplMergeFields(part, QStringLiteral("xlPQRs"), [&list](const QString& ARest) {
      return ARest.isEmpty() ? list : QString();
    });
  }
  if (const TParagraph table = TmyWPUtils::GetBookmarkTable(*WPR(), QStringLiteral("tableHeader"), true)) {
    TmyWPStyles::NormalizeColWidth(table);
    TmyWPStyles::UpdateTabelStyle(table);
  }
}

// ------------------------------------------------------------ the form

TffPrintWPQRList::TffPrintWPQRList(QWidget* AParent)
    : TffPrintBase(AParent), FPrintConfigs(std::make_unique<TMorvPrintConfigs>()) {
  setObjectName(wpqrprintlist::kFormName);
  XS_Names = {QStringLiteral("PrtWPQRList"), QStringLiteral("PrintWPQRList"), wpqrprintlist::kBody,
              wpqrprintlist::kBody + QStringLiteral(".html")};
  PrintDest = {dkWPQR};
  SetLinguaPrintType(lpNone);
  // the window's caption and the PDF's title
  SetTitle(TextOr("New", "xlT_WPQRListTitle", "Welding procedure qualification records"));
}

TffPrintWPQRList::~TffPrintWPQRList() = default;

void TffPrintWPQRList::SetListData(const TObjectList& ARows) {
  ListData.clear();
  ListData.reserve(size_t(ARows.size()));
  TMatrixItem* root = TMatrixUtils::GetMatrixFromName(wpqrprintlist::kRowCatalogue);
  // the list prints in the program's language (it has no language choice):
  // its words and its numbers
  const QString print1 = Lingua().GetPrintLangID1(), print2 = Lingua().GetPrintLangID2();
  Lingua().SetPrintLangID1(Lingua().GetLingua());
  Lingua().SetPrintLangID2(QStringLiteral("none"));
  QStringList names;
  if (root)
    for (TMatrixItem* child : root->Items())
      if (child->SRef(QStringLiteral("PrintParam")).contains(u'A')) names << child->GetDataName();
  for (TObject* object : ARows) {
    const auto* row = dynamic_cast<const TBaseData*>(object);
    if (!row) continue;
    TWPQRListRowTexts copy;
    for (const QString& name : names) {
      const QString text = WplFieldText(row, name);
      if (!text.isEmpty()) copy.insert(name, text);
    }
    // a file that can't be read prints as the list shows it, never with a
    // state that says it can be used
    if (TWPSListLoader::isRowDamaged(row) && names.contains(QStringLiteral("State")))
      copy.insert(QStringLiteral("State"), procui::TextOr("New", "xlT_FileDamaged", "Damaged"));
    ListData.push_back(std::move(copy));
  }
  Lingua().SetPrintLangID1(print1);
  Lingua().SetPrintLangID2(print2);
}

QString TffPrintWPQRList::RowText(int ARow, const QString& ADataName) const {
  if (ARow < 0 || ARow >= RowCount()) return {};
  return ListData[size_t(ARow)].value(ADataName);
}

void TffPrintWPQRList::ExecuteTask1(const QString& TaskName, const QStringList&, const TObjectList& Objects) {
  if (TaskName != u"Print") return;
  SetListData(Objects);
  Prepare();
  ShowPrintout();
  // the next print makes a new form
  deleteLater();
}

void TffPrintWPQRList::InitLang() {
  TffPrintBase::InitLang();
  setWindowTitle(TextOr("New", "xlT_WPQRListTitle", "Welding procedure qualification records"));
}

void TffPrintWPQRList::LoadCSSStyle() {
  TffPrintBase::LoadCSSStyle();
  WPR().StyleSheet = LoadCSSResOrFile(QStringLiteral("printstyles"), QStringLiteral("printstyles.css"));
}

void TffPrintWPQRList::LoadHeader() {
  TffPrintBase::LoadHeader();
  WPR().LoadPart(TPrintPart::Header,
                 LoadWPRResOrFile(wpqrprintlist::kHeader, wpqrprintlist::kHeader + QStringLiteral(".html")),
                 wpqrprintlist::kHeader);
}

void TffPrintWPQRList::SettingsLoadIndividual() {
  TffPrintBase::SettingsLoadIndividual();
  FPagination = true;
}

void TffPrintWPQRList::SettingsLoadPageDefaults() {
  TffPrintBase::SettingsLoadPageDefaults();
  WPR().PageSetup.Landscape = true;
}

void TffPrintWPQRList::PrepareBody() {
  TffPrintBase::PrepareBody();
  FPrintConfigs->Clear();
  TMorvTablePrintSettingsIO::LoadFromFile(*FPrintConfigs, PrintDest);
  if (!FPrintConfigs->ActConfig() && FPrintConfigs->Count() > 0) FPrintConfigs->SetActConfig(FPrintConfigs->Items(0));
  TMorvWPRPrinterWPQRList table(*FPrintConfigs, ListData);
  SetupPrintout(table, nullptr);
  table.Execute();
  FColumnWidths = table.ColumnWidths();
  TMorvWPRPrinterWPQRListHeader header(*FPrintConfigs);
  SetupPrintout(header, nullptr);
  header.Execute();
}

void registerWPQRPrintList() {
  TqorEnvObjects& objects = EnvObjects();
  if (!objects.Contains(wpqrprintlist::kFormName))
    objects.Add(wpqrprintlist::kFormName, EnvClass<TffPrintWPQRList>(), -1);
}

}  // namespace morv
