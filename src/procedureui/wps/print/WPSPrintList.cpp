#include "procedureui/wps/print/WPSPrintList.h"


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
#include "print/merge/MailMerge.h"
#include "procedureui/wps/print/WPSPrintISO.h"

namespace morv {

namespace {

// The entry of a data name among the root entries of the rows' catalogue.
TMatrixItem* wpsListEntry(const QString& ADataName) {
  TMatrixItem* root = TMatrixUtils::GetMatrixFromName(wpsprintlist::kRowCatalogue);
  if (!root) return nullptr;
  for (TMatrixItem* child : root->Items())
    if (child->GetDataName() == ADataName) return child;
  return nullptr;
}

// The fields of the catalogue a list printout may print ("PrintParam" "A").
const QStringList& wpsListPrintFields() {
  static QStringList fields;
  static const TMatrixItem* filledFrom = nullptr;
  TMatrixItem* root = TMatrixUtils::GetMatrixFromName(wpsprintlist::kRowCatalogue);
  if (root != filledFrom) {
    fields.clear();
    filledFrom = root;
    if (root)
      for (TMatrixItem* child : root->Items())
        if (child->SRef(QStringLiteral("PrintParam")).contains(u'A')) fields << child->GetPrintField();
  }
  return fields;
}

// The first paragraph of a cell (made when the cell has none).
TParagraph wpsListCellPar(TParagraph ACell) {
  for (TParagraph c = ACell.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && mwpIsBlock(c) && !mwpIsTable(c) && !mwpIsRow(c) && !mwpIsCell(c)) return c;
  return ACell.append_child("p");
}

}  // namespace

void registerWPSPrintList() {
  TqorEnvObjects& objects = EnvObjects();
  if (!objects.Contains(wpsprintlist::kFormName)) objects.Add(wpsprintlist::kFormName, EnvClass<TffPrintWPSList>(), -1);
}

TffPrintWPSList::TffPrintWPSList(QWidget* AParent)
    : TffPrintBase(AParent), FPrintConfigs(std::make_unique<TMorvPrintConfigs>()) {
  setObjectName(wpsprintlist::kFormName);
  XS_Names = {wpsprintlist::kSettingsSection, wpsprintlist::kPageSettings, wpsprintlist::kBody,
              wpsprintlist::kBodyFile};
  PrintDest = {dkWPS};
  // the current language and no second one
  SetLinguaPrintType(lpNone);
}

TffPrintWPSList::~TffPrintWPSList() = default;

void TffPrintWPSList::SetRows(const std::vector<TBaseData*>& ARows) {
  PrintDatas.clear();
  PrintDatas.reserve(ARows.size());
  const QStringList& fields = wpsListPrintFields();
  const auto& texts = DataHooks().MatrixTexts;
  for (const TBaseData* row : ARows) {
    TRowTexts copy;
    if (row)
      for (const QString& field : fields) {
        const TBaseData* node = row->DataD(field);
        if (!node || !node->AsValue()) continue;
        const QString text = texts ? texts->PrintTexte(node, false).Text1 : node->PrintText(false);
        if (!text.isEmpty()) copy.insert(field, text);
      }
    PrintDatas.push_back(std::move(copy));
  }
}

QString TffPrintWPSList::RowText(int ARow, const QString& APrintField) const {
  if (ARow < 0 || ARow >= RowCount()) return {};
  return PrintDatas[static_cast<size_t>(ARow)].value(APrintField);
}

void TffPrintWPSList::LoadConfig() {
  TffPrintBase::LoadConfig();
  FPrintConfigs->Clear();
  TMorvTablePrintSettingsIO::LoadFromFile(*FPrintConfigs, PrintDest);
  if (!FPrintConfigs->ActConfig() && FPrintConfigs->Count() > 0) FPrintConfigs->SetActConfig(FPrintConfigs->Items(0));
  // the printout goes by the list's name: the PDF is offered under it
  SetTitle(Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_WPSlist")));
}

void TffPrintWPSList::LoadCSSStyle() {
  TffPrintBase::LoadCSSStyle();
  LoadWPSPrintStyle(WPR());
}

void TffPrintWPSList::LoadHeader() {
  TffPrintBase::LoadHeader();
  const QString name = QStringLiteral("resHeader");
  WPR().LoadPart(TPrintPart::Header, LoadWPRResOrFile(name, name + QStringLiteral(".html")), name);
}

void TffPrintWPSList::SettingsLoadIndividual() {
  TffPrintBase::SettingsLoadIndividual();
  FPagination = true;
}

void TffPrintWPSList::SettingsLoadPageDefaults() {
  TffPrintBase::SettingsLoadPageDefaults();
  WPR().PageSetup.Landscape = true;
}

void TffPrintWPSList::PrepareBody() {
  TffPrintBase::PrepareBody();
  const auto handler = [this](const QString& AName, TMergeInsertContents& AContents) {
    WPRMailMergeGetText(AName, AContents);
  };
  MergeText(WPR(), QStringLiteral("Caption"), handler);
  PrepareTable();
  ConvertMergeTokens(WPR());
  MergeText(WPR(), QStringLiteral("Tx*"), handler);
  FillTable();
  if (MusterRow) DeletePar(MusterRow);
  MusterRow = CurrentRow = TParagraph();
  CurrentData = nullptr;
}

void TffPrintWPSList::PrepareTable() {
  MusterRow = CurrentRow = TParagraph();
  // the bookmark in any letter case ("tableData" in the built-in template)
  const TParagraph table = TmyWPUtils::GetBookmarkTable(WPR(), QStringLiteral("TableData"), true);
  if (!table) return;
  const TParagraphs rows = TableRows(table);
  if (rows.size() < 2) return;
  const TParagraph captionRow = rows.front();
  MusterRow = rows.back();
  const TMorvPrintConfig* config = FPrintConfigs->ActConfig();
  TParagraph captionCell = RowCells(captionRow).empty() ? TParagraph() : RowCells(captionRow).front();
  TParagraph musterCell = RowCells(MusterRow).empty() ? TParagraph() : RowCells(MusterRow).front();
  if (!captionCell || !musterCell) return;
  const TParagraph firstCaption = captionCell;
  const TParagraph firstMuster = musterCell;
  int width = 0;
  bool first = true;
  if (config)
    for (int i = 0; i < config->PrintFields().Count(); ++i) {
      const TMorvPrintField* field = config->PrintFields().Items(i);
      if (!field->Visible) continue;
      if (!first) {
        captionCell = TmyWPUtils::DuplicateTableCell(captionCell, firstCaption);
        musterCell = TmyWPUtils::DuplicateTableCell(musterCell, firstMuster);
      }
      first = false;
      const int twips = mm2tw(field->mmWidth);
      width += twips;
      for (TParagraph cell : {captionCell, musterCell}) {
        ClearWPAttr(cell, WPAT_COLWIDTH_PC);
        SetWPAttr(cell, WPAT_COLWIDTH, twips);
        SetWPAttr(cell, WPAT_BorderFlags, 15);
      }
      const TMatrixItem* entry = wpsListEntry(field->Name());
      const QString printField = entry ? entry->GetPrintField() : QString();
      QString caption = field->OwnCaption;
      if (caption.isEmpty() && entry) caption = QStringLiteral("<<Tx") + printField + QStringLiteral(">>");
      SetParText(wpsListCellPar(captionCell), caption);
      SetParText(wpsListCellPar(musterCell), entry ? QStringLiteral("<<") + printField + QStringLiteral(">>") : QString());
    }
  if (first) {
    // no visible field: nothing to print in the table
    SetParText(wpsListCellPar(firstCaption), QString());
    SetParText(wpsListCellPar(firstMuster), QString());
  }
  // columns wider together than the page's text are narrowed alike to fit it
  const TPrintPageSetup& page = WPR().PageSetup;
  const double paper = page.Landscape ? qMax(page.PaperTwips.width(), page.PaperTwips.height()) : page.PaperTwips.width();
  const int textWidth = qRound(paper - page.MarginTwips.left() - page.MarginTwips.right());
  if (width > textWidth && textWidth > 0) {
    int fitted = 0;
    for (const TParagraph& row : {captionRow, MusterRow})
      for (TParagraph cell : RowCells(row)) {
        const int twips = GetWPAttr(cell, WPAT_COLWIDTH, 0) * textWidth / width;
        SetWPAttr(cell, WPAT_COLWIDTH, twips);
        if (row == captionRow) fitted += twips;
      }
    width = fitted;
  }
  ClearWPAttr(table, WPAT_BoxWidth_PC);
  if (width > 0) SetWPAttr(table, WPAT_BoxWidth, width);
  CurrentRow = MusterRow;
}

void TffPrintWPSList::FillTable() {
  if (!MusterRow) return;
  const auto handler = [this](const QString& AName, TMergeInsertContents& AContents) {
    WPRMailMergeGetText(AName, AContents);
  };
  for (const TRowTexts& row : PrintDatas) {
    CurrentData = &row;
    CurrentRow = TmyWPUtils::DuplicateTableRow(CurrentRow, MusterRow);
    RenameMergeFields(CurrentRow, QStringLiteral("data"));
    MergeText(WPR(), QStringLiteral("data*"), handler, CurrentRow);
  }
  CurrentData = nullptr;
}

void TffPrintWPSList::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  TffPrintBase::WPRMailMergeGetText(AFieldName, AContents);
  const TMorvPrintConfig* config = FPrintConfigs->ActConfig();
  if (AFieldName == u"Caption") {
    AContents.Text = Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_WPSlist"));
    AContents.Options |= mmDeleteThisField;
  } else if (AFieldName == u"headTitle") {
    AContents.Text = config ? config->Title : QString();
    AContents.Options |= mmDeleteThisField;
  } else if (AFieldName.startsWith(QLatin1String("Tx"))) {
    const QString field = AFieldName.mid(2);
    TMatrixItem* root = TMatrixUtils::GetMatrixFromName(wpsprintlist::kRowCatalogue);
    const TMorvLangTexte texte = TMatrixUtils::GetCaptionFromPrintField(field, QString(), root, nullptr, QString());
    AContents.Text = texte.Text1;
    AContents.Options |= mmDeleteThisField;
  } else if (AFieldName.startsWith(QLatin1String("data"))) {
    AContents.Text = CurrentData ? CurrentData->value(AFieldName.mid(4)) : QString();
    AContents.Options |= mmDeleteThisField;
  }
}

}  // namespace morv
