#include "procedureui/wps/print/WPSPrintASME.h"

#include <QHash>
#include <QStringList>
#include <exception>

#include "data/DocUtils.h"
#include "data/Hooks.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/Resources.h"
#include "framework/Settings.h"
#include "lang/Lingua.h"
#include "print/document/LoadStream.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintTexts.h"
#include "print/document/WPUtils.h"
#include "print/merge/FieldGrammar.h"
#include "print/merge/MailMerge.h"
#include "print/merge/PrintoutBase.h"
#include "print/preview/Paginator.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/wps/print/WPSPrintISO.h"
#include "procedureui/wps/print/WPSPrintSections.h"
#include "views/AppData.h"

namespace morv {

namespace {

// The font size a field's answer is made for when its paragraph sets none.
constexpr int kAsmeFontSize = 7;

// Print names of the head, joint, base metals, preheat and heat treatment:
// data paths below the WPS.
const QHash<QString, QString>& asmeHeadNames() {
  static const QHash<QString, QString> names = [] {
    QHash<QString, QString> n{
        {"wpsWPSNo", "DataA/WPS"},
        {"wpsWPSRev", "DataA/REV"},
        {"wpsDate", "DataA/Datum1"},
        {"Manufacturer", "DataA/Manuf"},
        {"wpsWPQRNo", "DataA/PQR"},
        {"wpsProduct", "DataA/Produkt"},
        {"wpsCustomer", "DataA/Kunde"},
        {"wpsDrawingNo", "DataA/Zeichnung"},
        {"wpsOrderNo", "DataA/Auftrag"},
        {"wpsRemarkA", "DataA/Remark"},
        {"wpsPreparedBy", "DataA/Ersteller"},
        {"wpsPreparedDate", "DataA/Datum1"},
        {"wpsApprovedBy", "DataA/Aprooved"},
        {"wpsApprovedDate", "DataA/Datum2"},
        {"wpsQualification", "DataA/QType"},
        {"wpsJointDesign", "DataB/NahtGeo"},
        {"wpsJointType", "DataB/NahtGeo2"},
        {"wpsRoot", "DataB/BeWurzel"},
        {"wpsBacking", "DataB/Backing"},
        {"wpsBackingMaterial", "DataB/BackingMaterial"},
        {"wpsPreparation", "DataB/Naht2"},
        {"wpsBaseMetal1", "DataB/GW1"},
        {"wpsBaseMetal2", "DataB/GW2"},
        {"wpsThickness", "DataB/Width"},
        {"wpsDiameter", "DataB/DMesser"},
        {"wpsPosition", "DataB/Position"},
        {"wpsPreheatTemp", "DataB/VorTemp"},
        {"wpsInterpassTemp", "DataB/ZwiTemp"},
        {"wpsPreheatMaintenance", "DataB/HoldTemp"},
        {"wpsPreheatType", "DataB/TypePreHeating"},
        {"wpsHeating", "DataB/Heating"},
        {"wpsHeatProcess", "DataE/Ver"},
        {"wpsHeatHeatType", "DataE/HeatType"},
        {"wpsHeatHeatRate", "DataE/HeatRate"},
        {"wpsHeatHoldTemp", "DataE/Temp"},
        {"wpsHeatHoldTime", "DataE/Time"},
        {"wpsHeatCoolType", "DataE/CoolType"},
        {"wpsHeatCoolRate", "DataE/CoolRate"},
        {"wpsHeatRemark", "DataE/Remark"},
    };
    // the two base metals: "wpsBM1PNo" is "DataB/GW1/ASMEPNo"
    const std::pair<const char*, const char*> metal[] = {
        {"Descr", "Descr"},         {"PNo", "ASMEPNo"},      {"GrNo", "ASMEGrNo"},         {"Spec", "ASMESpecification"},
        {"Grade", "ASMEGrade"},     {"UNS", "ASMEUNS"},      {"AWSMat", "AWSMatNo"},       {"AWSGroup", "AWSGroupNo"},
        {"MatNo", "WNR"},           {"ISOGroup", "GroupISO"},
    };
    for (int i = 1; i <= 2; ++i)
      for (const auto& [print, data] : metal)
        n.insert(QStringLiteral("wpsBM%1%2").arg(i).arg(QLatin1String(print)),
                 QStringLiteral("DataB/GW%1/%2").arg(i).arg(QLatin1String(data)));
    return n;
  }();
  return names;
}

// Print names of a pass beyond the two field maps.
const QHash<QString, QString>& asmePassNames() {
  static const QHash<QString, QString> names = [] {
    QHash<QString, QString> n{
        {"PassSign", "Sign"},
        {"PassWeldMethod", "Procedure"},
        {"PasstGroove", "SZW/tLimits"},
        {"PasstFillet", "WeldPosFillet"},
    };
    for (int k = 0; k < 2; ++k) {
      TPrintList list;
      list.Init(k == 0 ? pltFiller : pltWeldData);
      for (int i = 0; i < list.Count(); ++i) {
        QString field = list.Items(i).FieldName;
        if (field.endsWith(QLatin1Char('#'))) field.chop(1);
        n.insert(field, list.Items(i).DataName);
      }
    }
    // the gas rows: "PassSGasDescr" is "SGas/Descr"; before a row is made
    // for a gas kind, "PassGas..." names the shielding gas's entry (captions)
    for (const char* kind : {"Gas", "SGas", "FGas", "PGas", "TGas"})
      for (const char* value : {"Descr", "Menge", "VorStrom", "NachStrom", "Manuf", "YN", "Marke"})
        n.insert(QStringLiteral("Pass%1%2").arg(QLatin1String(kind), QLatin1String(value)),
                 QStringLiteral("%1/%2").arg(QLatin1String(kind) == QLatin1String("Gas") ? QStringLiteral("SGas")
                                                                                         : QString::fromLatin1(kind),
                                              QLatin1String(value)));
    return n;
  }();
  return names;
}

QString asmeText(const TBaseData* AParent, const QString& APath) {
  const TBaseData* node = AParent ? AParent->DataD(APath) : nullptr;
  const TValueData* v = node ? node->AsValue() : nullptr;
  return v ? v->GetS().trimmed() : QString();
}

// The catalogue root a print name's path starts at.
TMatrixItem* asmeRoot(bool APass) {
  return TMatrixUtils::GetMatrixFromName(APass ? QStringLiteral("WPSLage") : QStringLiteral("WPSData"));
}

}  // namespace

// ------------------------------------------------------------------ field maps

void TPrintList::Add(const QString& ADataName, const QString& ADelimiter, const QString& AFieldName) {
  auto item = std::make_unique<TPrintItem>();
  item->DataName = ADataName;
  item->Delimiter = ADelimiter;
  item->FieldName = AFieldName;
  FItems.push_back(std::move(item));
}

void TPrintList::Init(TPrintListKind AKind) {
  FKind = AKind;
  FItems.clear();
  const QString slash = QStringLiteral("/ ");
  const QString br = QStringLiteral("\n");
  using Row = std::pair<const char*, const char*>;
  static const Row filler[] = {
      {"SZW/SFA", "PassFillerSFA"},
      {"SZW/AWS", "PassFillerAWS"},
      {"SZW/FNoANo", "PassFillerFNoANo"},
      {"SZW/SZWKind", "PassFillerKind"},
      {"SZW/SZWSizeP", "PassFillerSZWSize"},
      {"SZW/Manuf", "PassFillerManufacturer"},
      {"SZW/Marke", "PassFillerTradeName"},
      {"ERT", "PassERT"},
      {"PRT", "PassPRT"},
      {"SZW/DGreater6", "PassFillerGreater6#"},
      {"UseSZW", "PassUseFiller#"},
      {"SZW/ConsumGuide", "PassFillerConsumGuide"},
      {"SZW/ConsumInsert", "PassFillerConsumInsert"},
      {"SZW/SupplFiller", "PassFillerSupplemental"},
      {"SZW/AlloyElements", "PassFillerAlloyElements"},
      {"SZW/tLimits", "PassFillertLimits"},
      {"SZW/SZWFlux", "PassFillerFlux"},
      {"SZW/AlloyFlux", "PassFillerAlloyFlux"},
      {"SZW/RecrushedSlag", "PassFillerRecrushedSlag"},
      {"SZW/SZWRemark", "PassFillerRemark"},
  };
  static const Row weld[] = {
      {"Name", "PassName"},
      {"ManuAuto", "PassProcessType"},
      {"WeldPosGroove", "PassWeldPositionGroove"},
      {"WeldProgrGroove", "PassWeldProgressionGroove#"},
      {"WeldPosFillet", "PassWeldPositionFillet"},
      {"WeldProgrFillet", "PassWeldProgressionFillet#"},
      {"WeldDir", "PassWeldDirection"},
      {"StromArt", "PassPolarity"},
      {"Pulsing", "PassPulsing"},
      {"StromVer", "PassCurrent"},
      {"Spannung", "PassVoltage"},
      {"DrahtSpeed", "PassWireSpeed#"},
      {"WeldSpeed", "PassTravelSpeed"},
      {"HeatInputA", "PassEnergy"},
      {"Raupe", "PassStringOrWeave"},
      {"Oscillation", "PassOscillation"},
      {"Duese", "PassNozzleSize#"},
      {"Tungsten", "PassTungsten"},
      {"Uebergang", "PassTransferMode#"},
      {"TubeDist", "PassTubeDistance#"},
      {"SMPass", "PassSingleOrMultiPass#"},
      {"SMElectrode", "PassSingleOrMultiElectrode#"},
      {"Chamber", "PassChamber"},
      {"MeltinKeyhole", "PassMeltinKeyhole"},
      {"ElectrodeSpacing", "PassElectrodeSpacing"},
      {"tpass", "PasstPass#"},
      {"O2Press", "PassOxygenPressure"},
      {"ACType", "PassFuelgasType"},
      {"ACPress", "PassFuelgasPressure"},
      {"BlowerSize", "PassBlowerSize"},
      {"FlameCharact", "PassFlameCharacter"},
      {"Remark1", "PassRemark1"},
      {"Remark2", "PassRemark2"},
  };
  if (AKind == pltFiller)
    for (const Row& r : filler) Add(QString::fromLatin1(r.first), slash, QString::fromLatin1(r.second));
  else
    for (const Row& r : weld) Add(QString::fromLatin1(r.first), br, QString::fromLatin1(r.second));
}

QString WPSPrintASMEPath(const QString& APrintName) {
  QString name = APrintName;
  if (name.endsWith(QLatin1Char('#'))) name.chop(1);
  if (const auto it = asmeHeadNames().constFind(name); it != asmeHeadNames().constEnd()) return *it;
  if (const auto it = asmePassNames().constFind(name); it != asmePassNames().constEnd()) return *it;
  return {};
}

// ------------------------------------------------------------------ form

void registerWPSPrintASME() {
  TqorEnvObjects& objects = EnvObjects();
  if (!objects.Contains(wpsprintasme::kFormName))
    objects.Add(wpsprintasme::kFormName, EnvClass<TffWPSPrintASME>(), -1);
}

TffWPSPrintASME::TffWPSPrintASME(QWidget* AParent) : TffPrintBase(AParent) {
  setObjectName(wpsprintasme::kFormName);
  XS_Names = {wpsprint::kSettingsSection, wpsprint::kPageSettings, wpsprintasme::kBody,
              wpsprintasme::kBody + QStringLiteral(".html")};
  SetLinguaPrintType(lpASME);
  FPrintList1.Init(pltFiller);
  FPrintList2.Init(pltWeldData);
}

TffWPSPrintASME::~TffWPSPrintASME() = default;

TWPSData* TffWPSPrintASME::WPS() const { return dynamic_cast<TWPSData*>(GetData()); }

std::vector<TLageElement*> TffWPSPrintASME::Passes() const {
  std::vector<TLageElement*> passes;
  TWPSData* wps = WPS();
  TLageList* list = wps && wps->GetDataC() ? wps->GetDataC()->GetLagen() : nullptr;
  if (!list) return passes;
  for (int i = 0; i < list->GetCount(); ++i)
    if (TLageElement* p = list->GetItems(i)) passes.push_back(p);
  return passes;
}

void TffWPSPrintASME::SettingsLoadIndividual() {
  TffPrintBase::SettingsLoadIndividual();
  FPagination = true;
  FSwitches = TASMEBaseMetalSwitches();
  FFooterText = WPSPrintFooterText();
  FFooterInfo2 = WPSPrintFooterInfo();
  if (!XSetter) return;
  TXSettingsBase* node = XSetter->N(wpsprint::kPageSettings);
  FPagination = node->Value(QStringLiteral("Pagination"), true)->GetB();
  TXSettingsBase* asme = node->N(QStringLiteral("ASME"));
  const auto flag = [asme](const char* AName) { return asme->Value(QString::fromLatin1(AName), true)->GetB(); };
  FSwitches.MatNo = flag("MatNo");
  FSwitches.ISOGroup = flag("ISOGroup");
  FSwitches.PINo = flag("PINo");
  FSwitches.AWSMatNo = flag("AWSMatNo");
  FSwitches.UNSNo = flag("UNSNo");
}

void TffWPSPrintASME::LoadCSSStyle() {
  TffPrintBase::LoadCSSStyle();
  LoadWPSPrintStyle(WPR());
}

void TffWPSPrintASME::LoadHeader() {
  TffPrintBase::LoadHeader();
  const QString name = wpsprintasme::kHeader;
  QByteArray bytes;
  try {
    bytes = LoadWPRResOrFile(name, name + QStringLiteral(".html"));
  } catch (const std::exception& e) {
    throw EPrintError(QStringLiteral("The print template \"%1\" can't be read: %2").arg(name, QString::fromUtf8(e.what())));
  }
  WPR().LoadPart(TPrintPart::Header, bytes, name);
}

void TffWPSPrintASME::Prepare() {
  RemarkPar = TParagraph();
  // a WPS that can't be printed completely opens no preview
  QString error = WPSPrintRefusal(WPS());
  if (error.isEmpty()) BuildWPSPrintLists(WPS(), &error);
  if (!error.isEmpty()) throw EPrintError(error);
  if (TWPSData* wps = WPS()) {
    QString name = GetWPSFileNameOnly(asmeText(wps, QStringLiteral("DataA/WPS")), asmeText(wps, QStringLiteral("DataA/REV")));
    name.chop(4);  // ".xml"
    SetTitle(name);
  }
  TffPrintBase::Prepare();
}

void TffWPSPrintASME::PrepareBody() {
  TffPrintBase::PrepareBody();
  TWPSData* wps = WPS();
  if (!wps) return;
  // what belongs to the other norm goes first: the tables are found by
  // bookmarks that both norms' rows may hold
  {
    TMorvWPRPrintoutBase filter;
    filter.SetWPR(&WPR());
    const QString norm = wps->GetWorldNorm();
    for (TPrintPart part : {TPrintPart::Header, TPrintPart::Body}) {
      WPR().CurrentPart = part;
      filter.RemoveParagraphsNotMatchingTargetWorldNorm(norm);
    }
    WPR().CurrentPart = TPrintPart::Body;
  }
  // each step by name: one that fails stops the printout and is named
  QString error;
  if (!RunWPSPrintListSteps(FillSteps(), &error)) throw EPrintError(error);
}

std::vector<TWPSPrintListStep> TffWPSPrintASME::FillSteps() {
  return {
      {QStringLiteral("BaseMetalSwitches"), [this] { ApplyBaseMetalSwitches(); }},
      {QStringLiteral("Fill_Pics"), [this] { Fill_Pics(); }},
      {QStringLiteral("Fill_Filler1"), [this] { Fill_Filler1(); }},
      {QStringLiteral("Fill_Lage3 (filler metals)"), [this] { Fill_Lage3(lkFiller2); }},
      {QStringLiteral("Fill_Lage3 (weld data)"), [this] { Fill_Lage3(lkLage); }},
      {QStringLiteral("Fill_Gas2"), [this] { Fill_Gas2(); }},
      {QStringLiteral("PreparePostTreating"), [this] { PreparePostTreating(); }},
      {QStringLiteral("Fill_PWHT"), [this] { Fill_PWHT(); }},
      {QStringLiteral("CleanUp"), [this] { CleanUp(); }},
  };
}

void TffWPSPrintASME::PrepareAfterAll() {
  // every field left is answered from the WPS, without a disabled sign
  FCurrentPrintInfo.SetData2(QString(), WPS());
  MergeText(WPR(), QStringLiteral("*"),
            [this](const QString& AName, TMergeInsertContents& AContents) { WPRMailMergeGetText(AName, AContents); });
  // an empty remark found by that merge takes its table with it
  CleanUp();
  // the tables' rules and paddings brought down to their cells, the widths of each column alike
  for (TPrintPart part : {TPrintPart::Header, TPrintPart::Body, TPrintPart::Footer}) {
    WPR().CurrentPart = part;
    for (TParagraph c = WPR().CurrentText().first_child(); c; c = c.next_sibling()) {
      if (!mwpIsTable(c)) continue;
      TmyWPStyles::UpdateTabelStyle(c);
      TmyWPStyles::UpdateTableBorders(c);
      // a table that opens with a heading across it keeps the widths of its cells
      const TParagraphs rows = TableRows(c);
      bool spanned = false;
      if (!rows.empty())
        for (const TParagraph& cell : RowCells(rows.front())) spanned = spanned || cell.attribute("colspan");
      if (part != TPrintPart::Footer && !spanned) TmyWPStyles::NormalizeColWidth(c);
    }
  }
  TffPrintBase::PrepareAfterAll();
}

void TffWPSPrintASME::AfterEndUpdate() { TffPrintBase::AfterEndUpdate(); }

// ------------------------------------------------------------------ the merge handler

void TffWPSPrintASME::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  // 1. the page fields of the print base; the page texts speak the print languages
  if (AFieldName.startsWith(QLatin1String("head"))) {
    if (AFieldName == u"headPage") {
      AContents.Text = PrintFixedText(QStringLiteral("prPage")) + u' ' + TPrintPaginator::PageNumberMark;
      AContents.Options |= mmDeleteThisField;
    } else if (AFieldName == u"headPageOf") {
      AContents.Text = PrintFixedText(QStringLiteral("prPageOf")) + u' ' + TPrintPaginator::PageCountMark;
      AContents.Options |= mmDeleteThisField;
    } else {
      TffPrintBase::WPRMailMergeGetText(AFieldName, AContents);
    }
    return;
  }
  // fields of the pass tables wait for their fill steps
  if (AFieldName.startsWith(QLatin1String("TxPassParameter")) || AFieldName.startsWith(QLatin1String("VaPass"))) return;
  const TFieldInfo info = ParseFieldName(AFieldName);  // also drops the leading "temp"
  const QString norm = WPS() ? WPS()->GetWorldNorm() : QString();
  if (!info.PrintsFor(norm)) {
    AContents.Options |= mmDeleteThisField;
    return;
  }
  // 2. the text size: 7 points unless the paragraph sets one
  int fontSize = kAsmeFontSize;
  if (AContents.Paragraph) {
    const int size = GetWPAttr(AContents.Paragraph, WPAT_CharFontSize, 0);
    if (size > 0) fontSize = size / 100;
  }
  QString rest;
  const TFieldKind kind = FieldKindOf(info.Name, rest);
  if (kind == TFieldKind::Caption) {
    if (!FCurrentPrintInfo.Data) return;
    AnswerCaption(rest, AContents, fontSize, info.TextOptions);
    return;
  }
  if (kind == TFieldKind::Value) {
    if (!FCurrentPrintInfo.Data) return;
    AnswerValue(AFieldName, AContents, fontSize, info.TextOptions);
    return;
  }
  // 5. the free additional page
  if (kind == TFieldKind::AdditionalPage || info.Name == u"AdditionalPageWPS") {
    AContents.Options |= mmDeleteThisField | mmDeleteEmptyParagraph;
    TBaseData* page = WPS() ? WPS()->GetAdditionalPage() : nullptr;
    const TValueData* printPage = page ? page->ValueD(QStringLiteral("PrintPage")) : nullptr;
    if (!printPage || !printPage->GetAsBoolean()) return;
    AContents.Rtf = asmeText(page, QStringLiteral("Text"));
    if (AContents.Rtf.isEmpty()) return;
    AContents.Options |= mmMergeAsRTF;
    const TValueData* newPage = page->ValueD(QStringLiteral("NewPage"));
    if (newPage && newPage->GetAsBoolean() && AContents.Paragraph) SetNewPage(AContents.Paragraph, true);
    return;
  }
  // 6. the code, the print texts and the company
  TMorvLangTexte texte;
  if (info.Name == u"wpsCaption2") {
    texte.Text1 = norm == u"W" ? QStringLiteral("AWS") : QStringLiteral("ASME Section IX");
  } else if (info.Name.compare(QLatin1String("datacompanyname"), Qt::CaseInsensitive) == 0) {
    texte.Text1 = AppData().Options.CompanyName;
  } else if (info.Name.isEmpty()) {
    AContents.Options |= mmDeleteThisField;
    if (info.Has(ftMustNewLine)) {
      AContents.Html = QStringLiteral("<br/>");
      AContents.Options |= mmMergeAsHTML;
    }
    return;
  } else {
    const bool print = info.Name.startsWith(QLatin1String("wps")) || info.Name.startsWith(QLatin1String("prPage"));
    texte = Lingua().PrintCaptionTexte(print ? QStringLiteral("Print") : QStringLiteral("New"), info.Name, {},
                                       QStringLiteral("A"));
  }
  AContents.Html = TPrintTextUtils::MakeText(texte, info.TextOptions, fontSize);
  AContents.Options |= mmMergeAsHTML | mmDeleteThisField;
}

void TffWPSPrintASME::AnswerCaption(const QString& AName, TMergeInsertContents& AContents, int AFontSize,
                                    unsigned AOptions) {
  // 3. the caption for the norm "A" of the entry the print name stands for
  const QString path = WPSPrintASMEPath(AName);
  if (path.isEmpty()) return;
  const bool pass = !asmeHeadNames().contains(QString(AName).remove(QLatin1Char('#')));
  TMatrixItem* entry = TMatrixUtils::GetMatrixItemFromDataPath(path, asmeRoot(pass));
  const auto& texts = DataHooks().MatrixTexts;
  if (!entry || !texts) return;
  const TMorvLangTexte texte = texts->PrintTextN(entry, QStringLiteral("A"), nullptr, QString());
  AContents.Html = TPrintTextUtils::MakeText(texte, AOptions, AFontSize);
  AContents.Options |= mmMergeAsHTML | mmDeleteThisField;
}

}  // namespace morv
