#include "welderui/lists/WelderListPrint.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <utility>
#include <vector>

#include "controls/ImageList.h"
#include "data/catalogue/Matrix.h"
#include "data/io/SafeSave.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/Resources.h"
#include "lang/Lingua.h"
#include "lang/texts/MatrixTexte.h"
#include "lang/texts/Texte.h"
#include "print/config/PrintConfigs.h"
#include "print/config/PrintSettingsIO.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintImages.h"
#include "print/document/WPUtils.h"
#include "print/merge/MailMerge.h"
#include "print/preview/Paginator.h"
#include "welderui/lists/ListPrintParts.h"
#include "welders/Alarms.h"
#include "welders/QualiCodeWords.h"
#include "welders/QualiUtils.h"
#include "views/ViewStates.h"
#include "welders/WelderData.h"

namespace morv {

namespace {

constexpr double kWlMarkMM = 3.0;  // the side of an alarm mark
constexpr int kWlEmptyMark = 3;    // the picture index of the empty place of a mark

QString WlText(const char* ASection, const char* AId, const char* AFallback) {
  const QString t = Lingua().Text(QString::fromLatin1(ASection), QString::fromLatin1(AId));
  return t.isEmpty() ? QString::fromUtf8(AFallback) : t;
}

// The short heading of a list column in the interface's language (the
// built-in layouts name none of their own): "wqLst_" + the field's name, an
// ASME/AWS list's own word where it has one; empty when there is none.
QString WlShortHeading(const QString& AField, const QString& AWorldNorm) {
  const QString id = QStringLiteral("wqLst_") + AField;
  const QString text = Lingua().TextW(id, AWorldNorm);
  return text == id ? QString() : text;
}

// A title of a built-in layout prints in the interface's language; a title the
// user typed prints as typed.
QString WlTitle(const QString& ATitle) { return BuiltInConfigTitle(ATitle); }

// A picture the document holds already, at the start (or end) of APar.
TParagraph WlAddImg(TParagraph APar, const QString& AId, bool AAtStart) {
  TParagraph img = AAtStart ? APar.prepend_child("img") : APar.append_child("img");
  SetAttrS(img, "src", QLatin1String(kPictureScheme) + AId);
  SetAttrS(img, "wp-width", QString::number(mm2tw(kWlMarkMM)));
  SetAttrS(img, "wp-height", QString::number(mm2tw(kWlMarkMM)));
  return img;
}

// The register a welder belongs to; none.
const TAllQualiData* WlRegisterOf(const TWelder* AWelder) {
  for (const TBaseData* p = AWelder; p; p = p->ParentData())
    if (const auto* reg = dynamic_cast<const TAllQualiData*>(p)) return reg;
  return nullptr;
}

// The value the ASME and AWS lists' "Ø pipe groove" column shows: the range
// calculator writes the diameters a groove test qualifies to the scope's
// outside diameter, so a groove test's empty groove diameter shows that;
// AValue itself otherwise.
const TValueData* WlGrooveDiameter(const TWeldQuali* AQuali, const TValueData* AValue) {
  if (AValue->GetDataName() != u"PipeDiameterGroove" || !AValue->GetS().trimmed().isEmpty()) return AValue;
  const TWeldQualiScopeList* scopes = AQuali->GetWQScopes();
  const TBaseData* test = scopes ? scopes->byType(QStringLiteral("T")) : nullptr;
  const TValueData* joint = test ? test->ValueD(QStringLiteral("wqsJointtype")) : nullptr;
  if (!joint || joint->GetS().trimmed() != u"BW") return AValue;
  const TBaseData* scope = AValue->ParentData();
  const TValueData* diameter = scope ? scope->ValueD(QStringLiteral("wqsDiameter")) : nullptr;
  return diameter ? diameter : AValue;
}

}  // namespace

TffWelderPrint::TffWelderPrint(QWidget* AParent)
    : TffPrintBase(AParent), FPrintConfigs(std::make_unique<TMorvPrintConfigs>()) {
  setObjectName(welderlistprint::kFormName);
  XS_Names = {QStringLiteral("PrtWelderList"), QStringLiteral("PrintWelderList"), welderlistprint::kBody,
              welderlistprint::kBodyFile};
  PrintDest = {dkWelder};
  FPagination = true;
  InitLang();
}

TffWelderPrint::~TffWelderPrint() = default;

void TffWelderPrint::SetXSNames(const TXSNames& ANames) {
  XS_Names = {ANames.XS_WIN, ANames.XS_PAGE, ANames.BODY_RES, ANames.BODY_FILE};
}

void TffWelderPrint::SetPrintDest(TMorvPrintDest ADest) { PrintDest = ADest; }

void TffWelderPrint::SetWelderList(TSelWelderList* AList) { WelderList = AList; }

void TffWelderPrint::InitLang() {
  TffPrintBase::InitLang();
  setWindowTitle(WlText("Actions", "acPrint", "Print") + QStringLiteral(" - ") +
                 (PrintDest.Contains(dkOperator) ? WlText("New", "xlT_WLCaptionOperators", "Welding operators")
                                                 : WlText("DlgOutlook", "ouWelders", "Welders")));
}

void TffWelderPrint::Prepare() {
  for (QString& id : FAlarmIds) id.clear();
  FWelderRows = FQualiRows = 0;
  TffPrintBase::Prepare();
}

int TffWelderPrint::ShowModal() {
  TffPrintBase::ShowModal();
  return mrOk;
}

void TffWelderPrint::LoadConfig() {
  TffPrintBase::LoadConfig();
  FPrintConfigs->Clear();
  TMorvTablePrintSettingsIO::LoadFromFile(*FPrintConfigs, GetEnvironment());
  if (!FPrintConfigs->ActConfig() && FPrintConfigs->Count() > 0) FPrintConfigs->SetActConfig(FPrintConfigs->Items(0));
}

void TffWelderPrint::LoadCSSStyle() {
  // the list speaks the interface's language alone (set by the base's Prepare)
  TffPrintBase::LoadCSSStyle();
  WPR().StyleSheet = LoadCSSResOrFile(QStringLiteral("printstyles"), QStringLiteral("printstyles.css"));
}

void TffWelderPrint::LoadHeader() {
  TffPrintBase::LoadHeader();
  MovePageHeadToHeader(WPR(), XS_Names.BODY_RES);
}

void TffWelderPrint::LoadFooter() {
  WPR().LoadPart(TPrintPart::Footer, LoadWPRResOrFile(QStringLiteral("resFooter"), QStringLiteral("resFooter.html")),
                 QStringLiteral("resFooter"));
}

void TffWelderPrint::SettingsLoadIndividual() {
  TffPrintBase::SettingsLoadIndividual();
  FPagination = true;
}

void TffWelderPrint::SettingsLoadPageDefaults() {
  // A4 landscape; a page the user stored replaces it
  TffPrintBase::SettingsLoadPageDefaults();
  WPR().PageSetup.Landscape = true;
}

void TffWelderPrint::PrepareFooter() {
  const TMorvPrintConfig* config = FPrintConfigs->ActConfig();
  FFooterInfo2 = WlText("New", "xlT_PrintConfigFooter", "Print configuration:") + u' ' + (config ? config->Name : QString());
  TffPrintBase::PrepareFooter();
}

void TffWelderPrint::PrepareBody() {
  TffPrintBase::PrepareBody();
  FQTyp = QString(PrintDest2Char(PrintDest));
  PrepareTable();
  ConvertMergeTokens(WPR());
  PrintWelder();
  CurrentQuali = nullptr;
  // captions, header fields and whatever the template holds besides
  MergeText(WPR(), QStringLiteral("*"),
            [this](const QString& AName, TMergeInsertContents& AContents) { WPRMailMergeGetText(AName, AContents); });
}

void TffWelderPrint::PrepareAfterAll() {
  if (MusterRowWelder) DeletePar(MusterRowWelder);
  if (MusterRowQuali) DeletePar(MusterRowQuali);
  MusterRowWelder = MusterRowQuali = CurrentRow = TParagraph();
  CurrentQuali = nullptr;
  TffPrintBase::PrepareAfterAll();
}

void TffWelderPrint::PrepareTable() {
  MusterRowWelder = MusterRowQuali = CurrentRow = TParagraph();
  FColumns = 0;
  const TParagraph table = TmyWPUtils::GetBookmarkTable(WPR(), QStringLiteral("TableData"), true);
  if (!table) return;
  const TParagraphs rows = TableRows(table);
  if (rows.size() < 3 || RowCells(rows[0]).empty() || RowCells(rows[2]).empty()) return;
  const TParagraph header = rows[0];
  MusterRowWelder = rows[1];
  MusterRowQuali = rows[2];

  // the visible columns in their order
  std::vector<const TMorvPrintField*> fields;
  if (const TMorvPrintConfig* config = FPrintConfigs->ActConfig())
    for (int i = 0; i < config->PrintFields().Count(); ++i) {
      const TMorvPrintField* f = config->PrintFields().Items(i);
      if (f->Visible && f->mmWidth > 0) fields.push_back(f);
    }
  std::stable_sort(fields.begin(), fields.end(),
                   [](const TMorvPrintField* a, const TMorvPrintField* b) { return a->Index < b->Index; });

  QString norm = QStringLiteral("E");
  if (auto* env = dynamic_cast<IMorvPrintEnvironment*>(GetEnvironment()))
    norm = env->GUIViewStates().WelderViewState().WorldNorm();
  const TParagraph firstHead = RowCells(header).front();
  const TParagraph firstQuali = RowCells(MusterRowQuali).front();
  TParagraph headCell = firstHead;
  TParagraph qualiCell = firstQuali;
  int width = 0;
  for (const TMorvPrintField* f : fields) {
    if (FColumns > 0) {
      headCell = TmyWPUtils::DuplicateTableCell(headCell, firstHead);
      qualiCell = TmyWPUtils::DuplicateTableCell(qualiCell, firstQuali);
      // every column looks as the template's first cell does
      for (const auto& [cell, muster] : {std::pair{headCell, firstHead}, std::pair{qualiCell, firstQuali}})
        if (!AttrS(muster, "style").isEmpty()) SetAttrS(cell, "style", AttrS(muster, "style"));
    }
    ++FColumns;
    const int twips = mm2tw(f->mmWidth);
    width += twips;
    for (TParagraph cell : {headCell, qualiCell}) {
      ClearWPAttr(cell, WPAT_COLWIDTH_PC);
      SetWPAttr(cell, WPAT_COLWIDTH, twips);
      SetWPAttr(cell, WPAT_BorderFlags, 15);
    }
    // the user's own heading; else the field's short heading in the interface's language; else its caption
    QString heading = f->OwnCaption;
    if (heading.isEmpty()) heading = WlShortHeading(f->Name(), norm);
    if (heading.isEmpty()) heading = QStringLiteral("<<Tx") + f->Name() + QStringLiteral(">>");
    SetParText(welderlists::CellPar(headCell), heading);
    SetParText(welderlists::CellPar(qualiCell), QStringLiteral("<<") + f->Name() + QStringLiteral(">>"));
  }
  if (FColumns == 0) {
    SetParText(welderlists::CellPar(firstHead), QString());
    SetParText(welderlists::CellPar(firstQuali), QString());
  }
  // columns wider together than the page's text are narrowed alike to fit it
  const TPrintPageSetup& page = WPR().PageSetup;
  const double paper = page.Landscape ? qMax(page.PaperTwips.width(), page.PaperTwips.height())
                                      : qMin(page.PaperTwips.width(), page.PaperTwips.height());
  // (each column's rules take a little beside its width)
  const int textWidth = qRound(paper - page.MarginTwips.left() - page.MarginTwips.right()) - 10 * FColumns;
  if (width > textWidth && textWidth > 0) {
    int fitted = 0;
    for (const TParagraph& row : {header, MusterRowQuali})
      for (TParagraph cell : RowCells(row)) {
        const int twips = GetWPAttr(cell, WPAT_COLWIDTH, 0) * textWidth / width;
        SetWPAttr(cell, WPAT_COLWIDTH, twips);
        if (row == header) fitted += twips;
      }
    width = fitted;
  }
  // the welder's row is one cell over the whole table
  if (!RowCells(MusterRowWelder).empty()) {
    TParagraph welderCell = RowCells(MusterRowWelder).front();
    ClearWPAttr(welderCell, WPAT_COLWIDTH_PC);
    if (width > 0) SetWPAttr(welderCell, WPAT_COLWIDTH, width);
    if (FColumns > 1) SetAttrS(welderCell, "colspan", QString::number(FColumns));
  }
  ClearWPAttr(table, WPAT_BoxWidth_PC);
  if (width > 0) SetWPAttr(table, WPAT_BoxWidth, width);
  CurrentRow = MusterRowWelder;
}

bool TffWelderPrint::QualiPrinted(const TWeldQuali* AQuali, const QString& ANorm, const QString& AQTyp) const {
  return AQuali && AQuali->GetWorldNorm() == ANorm && AQuali->IsVisible() && AQuali->WelderType() == AQTyp;
}

void TffWelderPrint::PrintWelder() {
  if (!MusterRowWelder || !MusterRowQuali || !WelderList) return;
  QString norm;
  if (auto* env = dynamic_cast<IMorvPrintEnvironment*>(GetEnvironment()))
    norm = env->GUIViewStates().WelderViewState().WorldNorm();
  if (norm.isEmpty()) norm = QStringLiteral("E");

  // which marks the list has at all: a column of marks only where one prints
  FAlarmSlots[0] = FAlarmSlots[1] = false;
  for (int i = 0; i < WelderList->Count(); ++i)
    if (const TWelder* w = WelderList->Items(i); w && w->GetQualis())
      for (TBaseItem* item : *w->GetQualis())
        if (const auto* q = dynamic_cast<const TWeldQuali*>(item); QualiPrinted(q, norm, FQTyp)) {
          FAlarmSlots[0] = FAlarmSlots[0] || TWeldersAlarmUtils::GetAlarmImagePrintIndex(q->AlertValid()) >= 0;
          FAlarmSlots[1] = FAlarmSlots[1] || TWeldersAlarmUtils::GetAlarmImagePrintIndex(q->AlertSixM()) >= 0;
        }

  // a long list shows its progress (the window comes up after half a second)
  TqorEnvironment* env = GetEnvironment();
  IProgress* progress = env ? env->Service<IProgress>() : nullptr;
  if (progress)
    progress->Anzeigen(WlText("New", "xlT_IOPrepareData", "Preparing data"), WelderList->Count(), stBalken, 500, false);
  try {
    for (int i = 0; i < WelderList->Count(); ++i) {
      if (progress) progress->Inc();
      TWelder* welder = WelderList->Items(i);
      if (!welder) continue;
      CurrentRow = TmyWPUtils::DuplicateTableRow(CurrentRow, MusterRowWelder);
      if (!RowCells(CurrentRow).empty()) {
        TParagraph par = welderlists::CellPar(RowCells(CurrentRow).front());
        SetParText(par, TMorvTexte::TreeText(welder));
        // the welder's row never ends a page without his first qualification
        SetWPAttr(par, WPAT_ParKeepN, 1);
      }
      ++FWelderRows;
      PrintQualies(welder, norm, FQTyp);
    }
  } catch (...) {
    if (progress) progress->Verbergen(0);
    throw;
  }
  if (progress) progress->Verbergen(0);
  if (FAlarmSlots[0] || FAlarmSlots[1]) PrintLegend(ParentTable(MusterRowQuali));
}

void TffWelderPrint::PrintQualies(TWelder* AWelder, const QString& ANorm, const QString& AQTyp) {
  const TAllQualiData* reg = WlRegisterOf(AWelder);
  if (!reg || !AWelder->GetQualis()) return;
  const TValueData* kind = reg->ValueD(QStringLiteral("QualiDataShowKind"));
  const QString scope = kind && kind->GetS() == u"dskRange" ? QStringLiteral("R") : QStringLiteral("T");
  const auto handler = [this](const QString& AName, TMergeInsertContents& AContents) {
    WPRMailMergeGetText(AName, AContents);
  };
  for (TBaseItem* item : *AWelder->GetQualis()) {
    auto* quali = dynamic_cast<TWeldQuali*>(item);
    if (!quali) continue;
    CurrentQuali = quali;
    CurrentScopeType = scope;
    if (!QualiPrinted(quali, ANorm, AQTyp)) continue;
    CurrentRow = TmyWPUtils::DuplicateTableRow(CurrentRow, MusterRowQuali);
    SetAttrS(CurrentRow, "wp-nobreak", QStringLiteral("1"));
    // this row's fields answered from this qualification only
    RenameMergeFields(CurrentRow, QStringLiteral("Temp"));
    MergeText(WPR(), QStringLiteral("Temp*"), handler, CurrentRow);
    PrintAlarm(CurrentRow);
    ++FQualiRows;
  }
}

QString TffWelderPrint::AlarmPicture(int AIndex) {
  if (AIndex < 0 || AIndex > kWlEmptyMark) return {};
  if (AIndex < kWlEmptyMark && (!ILAlarm || !ILAlarm->ValidIndex(AIndex))) return {};
  if (FAlarmIds[AIndex].isEmpty()) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (AIndex == kWlEmptyMark) {
      QImage empty(8, 8, QImage::Format_ARGB32);
      empty.fill(Qt::transparent);
      empty.save(&buffer, "PNG");
    } else {
      ILAlarm->Icon(AIndex).pixmap(ILAlarm->Width(), ILAlarm->Height()).save(&buffer, "PNG");
    }
    if (!png.isEmpty()) FAlarmIds[AIndex] = WPR().AddPicture(png);
  }
  return FAlarmIds[AIndex];
}

void TffWelderPrint::PrintAlarm(TParagraph ARow) {
  if (!CurrentQuali || RowCells(ARow).empty() || !(FAlarmSlots[0] || FAlarmSlots[1])) return;
  TParagraph par = welderlists::CellPar(RowCells(ARow).front());
  // from the right: the six-month mark next to the text, the validity mark before it
  const int indexes[2] = {TWeldersAlarmUtils::GetAlarmImagePrintIndex(CurrentQuali->AlertValid()),
                          TWeldersAlarmUtils::GetAlarmImagePrintIndex(CurrentQuali->AlertSixM())};
  par.prepend_child(pugi::node_pcdata).set_value("\u00a0");
  for (int slot = 1; slot >= 0; --slot) {
    if (!FAlarmSlots[slot]) continue;
    const QString id = AlarmPicture(indexes[slot]);
    // no mark: an empty place of the mark's size keeps the column's texts aligned
    const QString place = id.isEmpty() ? AlarmPicture(kWlEmptyMark) : id;
    if (!place.isEmpty()) WlAddImg(par, place, true);
    if (slot == 1 && FAlarmSlots[0]) par.prepend_child(pugi::node_pcdata).set_value("\u2009");
  }
}

void TffWelderPrint::PrintLegend(TParagraph ATable) {
  if (!ATable) return;
  // after the table: which mark is which, and the three colours
  TParagraph legend = ATable.parent().insert_child_after("p", ATable);
  SetAttrS(legend, "class", QStringLiteral("small"));
  SetAttrS(legend, "style", QStringLiteral("margin-top: 4px;"));
  const QString marks = WlText("New", "xlT_WLLegendMarks",
                               "Marks before the first column: left the validity, right the six-month confirmation.");
  legend.append_child(pugi::node_pcdata).set_value((marks + QStringLiteral("   ")).toUtf8().constData());
  const char* const names[3][2] = {{"xlT_WLLegendWarning", "warning"},
                                   {"xlT_WLLegendAlarm", "alarm"},
                                   {"xlT_WLLegendPassed", "expired"}};
  for (int i = 0; i < 3; ++i) {
    const QString id = AlarmPicture(i);
    if (!id.isEmpty()) WlAddImg(legend, id, false);
    const QString text = QStringLiteral("\u00a0") + WlText("New", names[i][0], names[i][1]) + QStringLiteral("   ");
    legend.append_child(pugi::node_pcdata).set_value(text.toUtf8().constData());
  }
}

void TffWelderPrint::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  TffPrintBase::WPRMailMergeGetText(AFieldName, AContents);
  QString name = AFieldName;
  if (name.startsWith(QLatin1String("Temp"), Qt::CaseInsensitive)) name = name.mid(4);
  const QString lower = name.toLower();
  const QString print = QStringLiteral("Print");
  if (lower.startsWith(u"head")) return;  // the base's
  if (lower.startsWith(u"tx")) {
    // the caption of the field: of the value in the current qualification,
    // else of its catalogue entry
    const QString field = name.mid(2);
    const TValueData* value =
        CurrentQuali ? TMorvQualiUtils::GetValueFromField(CurrentQuali, field, 0, CurrentScopeType) : nullptr;
    const TMatrixItem* item = value && value->MaItem() ? value->MaItem() : TMorvQualiUtils::GetMatrixItemFromField(field);
    AContents.Text = item ? TMatrixTexte::PrintTextN(item, QStringLiteral("E"), value, QString()).Text1 : QString();
    AContents.Options |= mmDeleteThisField;
  } else if (lower == u"wcaption") {
    // an operator list is headed as one
    AContents.Text = PrintDest.Contains(dkOperator) ? WlText("New", "xlT_WLCaptionOperators", "Welding operators")
                                                    : WlText("DlgOutlook", "ouWelders", "Welders");
    AContents.Options |= mmDeleteThisField;
  } else if (lower == u"wtitle") {
    const TMorvPrintConfig* config = FPrintConfigs->ActConfig();
    QString title = config ? WlTitle(config->Title) : QString();
    // the qualifications' columns hold the test pieces' data or the ranges, as the page shows them:
    // the heading says which
    const TWelder* first = WelderList && WelderList->Count() > 0 ? WelderList->Items(0) : nullptr;
    if (const TAllQualiData* reg = first ? WlRegisterOf(first) : nullptr) {
      const TValueData* kind = reg->ValueD(QStringLiteral("QualiDataShowKind"));
      const QString shown = kind && kind->GetS() == u"dskRange" ? WlText("WQ", "wScope", "Range of qualification")
                                                                 : WlText("WQ", "wTestData", "Test data");
      title = title.isEmpty() ? shown : title + QStringLiteral(" \u2013 ") + shown;
    }
    AContents.Text = title;
    AContents.Options |= mmDeleteThisField;
  } else if (lower == u"wdate") {
    AContents.Text = PrintDateText(Today(), Lingua().GetPrintLangID1());  // the one date rule of every printout
    AContents.Options |= mmDeleteThisField;
  } else if (lower == u"wpage") {
    AContents.Text = Lingua().Text(print, QStringLiteral("prPage")) + u' ' + TPrintPaginator::PageNumberMark;
    AContents.Options |= mmDeleteThisField;
  } else if (lower == u"wpageof") {
    AContents.Text = Lingua().Text(print, QStringLiteral("prPageOf")) + u' ' + TPrintPaginator::PageCountMark;
    AContents.Options |= mmDeleteThisField;
  } else if (CurrentQuali) {
    const TValueData* value = TMorvQualiUtils::GetValueFromField(CurrentQuali, name, 0, CurrentScopeType);
    if (!value) return;  // the field stays as it is
    AContents.Options |= mmDeleteThisField;
    value = WlGrooveDiameter(CurrentQuali, value);
    const QString dataName = value->GetDataName();
    if (dataName == u"wqsProcess") {
      AContents.Text = QualiProcessesText(CurrentQuali, CurrentScopeType);  // every process of the test
    } else if (dataName == u"wqsFiletWeldTest") {
      AContents.Text = value->Enable_() ? TMorvTexte::PrintText(value) : QString();
    } else if (dataName == u"wqsPlateOrTube") {
      QString html = TMorvTexte::PrintText(value).toHtmlEscaped();
      html.replace(QStringLiteral("\u207E"), QStringLiteral("<span style=\"vertical-align: super\" >)</span>"));
      AContents.Html = html;
      AContents.Options |= mmMergeAsHTML;
    } else {
      // ASME and AWS read the register's codes ("BW", "All") in their own words
      AContents.Text = TQualiCodeWords::Shown(CurrentQuali->GetWorldNorm(), dataName, TMorvTexte::PrintText(value),
                                              Lingua().GetPrintLangID1());
    }
  }
}

}  // namespace morv
