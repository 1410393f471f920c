#include "procedureui/wps/print/WPSPrintSections.h"

#include <QHash>
#include <QRegularExpression>

#include "data/Hooks.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/catalogue/UnitMan.h"
#include "data/node/BaseData.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Graphics.h"
#include "lang/Lingua.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintImages.h"
#include "print/document/PrintTexts.h"
#include "print/document/WPUtils.h"
#include "print/merge/MailMerge.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedures/WPSPrint.h"
#include "procedures/WPSUtils.h"
#include "views/AppData.h"

namespace morv {

namespace {

// Print names of the templates and the data paths they stand for, relative to
// the node a step merges with (the WPS for the header, "DataA" and "DataB" for
// the overview, a pass, filler row or gas for the list tables). A path that
// starts with "=" names a print text of section "Print" (captions only).
const QHash<QString, QString>& printNames() {
  static const QHash<QString, QString> names{
      // page header, merged with the WPS
      {"wpsCaption", "DataA.WPS_Cap"},
      {"wpsWPSNo", "DataA.WPS"},
      {"wpsWPSRev", "DataA.REV"},
      {"wpsProduct", "DataA.Produkt"},
      // head ("DataA")
      {"wpsLocation", "Ort"},
      {"wpsWPQRNo", "PQR"},
      {"Quali", "QType"},
      {"Manufacturer", "Manuf"},
      {"wpsCustomer", "Kunde"},
      {"wpsOrderNo", "Auftrag"},
      {"wpsDrawingNo", "Zeichnung"},
      {"wpsPartNo", "Teil"},
      {"wpsRemarkA", "Remark"},
      // parent materials and joint ("DataB")
      {"wpsPreparation", "Naht2"},
      {"wpsProcessingRootWeld", "BeWurzel"},
      {"wpsGrooveDesign", "NahtGeo"},
      {"ParentMaterial1", "GW1"},
      {"ParentMaterial2", "GW2"},
      {"wpsMaterialThickness", "Width"},
      {"wpsOutsideDiameter", "DMesser"},
      {"wpsWeldPosition", "Position"},
      {"wpsPreheatTemp", "VorTemp"},
      {"wpsInterpassTemp", "ZwiTemp"},
      {"wpsPreheatType", "TypePreHeating"},
      {"Soaking/HoldTemp", "Soaking.Temp"},
      {"Soaking/HoldTime", "Soaking.Time"},
      // sketch ("DataD")
      {"wpsPicRemark", "Desc"},
      // post-weld heat treatment ("DataE")
      {"wpsHeatProcess", "Ver"},
      {"wpsHeatHeatType", "HeatType"},
      {"wpsHeatHeatRate", "HeatRate"},
      {"wpsHeatHoldTemp", "Temp"},
      {"wpsHeatHoldTime", "Time"},
      {"wpsHeatCoolType", "CoolType"},
      {"wpsHeatCoolRate", "CoolRate"},
      // a pass
      {"PassName", "Name"},
      {"PassSign", "Sign"},
      {"PassWeldMethod", "Procedure"},
      {"PassFillerDiameter", "SZW.DMesser"},
      {"PassGasNos", "=wpsGasNos"},
      {"PassCurrent", "StromVer.Grund"},
      {"PassVoltage", "Spannung"},
      {"PassPolarity", "StromArt"},
      {"PassWireSpeed", "DrahtSpeed"},
      {"PassTravelSpeed", "WeldSpeed"},
      {"PassEnergy", "HeatInputA.Calc"},
      // a filler row
      {"PassERTTime", "Rebaking.Time"},
      {"PassERTTemp", "Rebaking.Temp"},
      {"Rebaking/Time", "Rebaking.Time"},
      {"Rebaking/Temp", "Rebaking.Temp"},
      // a signature row
      {"Signature", "=wpsSignature"},
  };
  return names;
}

// The font size in points the answer of a field is made for (7 in cells).
constexpr int kSectionCellFontSize = 7;

}  // namespace

QString WPSPrintFieldPath(const QString& APrintName) {
  const auto& names = printNames();
  const auto whole = names.constFind(APrintName);
  if (whole != names.constEnd()) return *whole;
  // "ParentMaterial1.DESCRPR": the first part is a print name
  const qsizetype dot = APrintName.indexOf(QLatin1Char('.'));
  if (dot > 0) {
    const auto first = names.constFind(APrintName.left(dot));
    if (first != names.constEnd() && !first->startsWith(QLatin1Char('='))) return *first + APrintName.mid(dot);
  }
  return QString(APrintName).replace(QLatin1Char('/'), QLatin1Char('.'));
}

bool WPSPrintEnabled(const TBaseData* AData) {
  if (!AData) return false;
  // a pass's field prints when it applies to the pass's process, whatever a
  // screen worked out before (a copy's states, no screen at all)
  if (TMorvDataUtils::GetParent<TLageElement>(AData)) return TDataWPSUtils::isEnabled(AData);
  if (TMatrixUtils::isPrintEnabled(AData)) return true;
  if (AData->GUIStates().isCalced()) return false;
  // a value of the head, joint or sketch whose entry sets no enabling rule
  // prints also before a screen has worked out its state
  const TMatrixItem* entry = AData->DeclaringMaItem();
  return entry && entry->SRef(QStringLiteral("Enable")).isEmpty() && entry->SRef(QStringLiteral("Depends")).isEmpty();
}

bool WPSHasPrintData(const TBaseData* AData) {
  if (!AData) return false;
  if (const TValueData* v = AData->AsValue())
    return !v->GetValue().trimmed().isEmpty() && WPSPrintEnabled(AData);
  for (TBaseData* child : AData->ChildDatas())
    if (WPSHasPrintData(child)) return true;
  return false;
}

bool WPSPrintDefaultPassName(const TBaseData* AData, TMorvLangTexte& ATexte) {
  const TValueData* v = AData ? AData->AsValue() : nullptr;
  if (!v || v->XMLName() != QLatin1String("Name") || !dynamic_cast<const TLageElement*>(v->ParentData()))
    return false;
  const QString name = v->GetS().trimmed();
  if (name.isEmpty()) return false;
  const QString section = QStringLiteral("DlgWPS"), id = QStringLiteral("wpsNewLayer");
  bool isDefault = false;
  for (const QString& lang : LangList())
    if (Lingua().Text(section, id, lang).trimmed() == name) isDefault = true;
  if (!isDefault) return false;
  ATexte = Lingua().PrintCaptionTexte(section, id);
  return !ATexte.Text1.isEmpty();
}

QString WPSPrintMissingUnit(const TBaseData* AData) {
  const TValueData* v = AData ? AData->AsValue() : nullptr;
  if (!v || v->VType() == TValueTypeEnum::vtFloat) return {};
  const QString text = v->GetS().trimmed();
  static const QRegularExpression digit(QStringLiteral("\\d"));
  if (text.isEmpty() || !text.contains(digit)) return {};
  const QString unit = TPrintTextUtils::PrintUnit(TUnitMan::Unit(v));
  if (unit.isEmpty() || text.contains(unit)) return {};
  return unit;
}

// ------------------------------------------------------------------ base

void TMorvWPRPrinterWPSBase::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  const TFieldInfo info = ExtractTextInfo(AFieldName);
  QString rest;
  const TFieldKind kind = FieldKindOf(info.Name, rest);
  if (kind != TFieldKind::Caption && kind != TFieldKind::Value && kind != TFieldKind::Unit) {
    TMorvWPRPrintoutBase::WPRMailMergeGetText(AFieldName, AContents);
    return;
  }
  const QString path = WPSPrintFieldPath(rest);
  if (path.startsWith(QLatin1Char('='))) {
    AContents.Clear();
    if (kind != TFieldKind::Caption) return;  // left for a step of its own
    AContents.Html = TPrintTextUtils::MakeText(Lingua().PrintCaptionTexte(QStringLiteral("Print"), path.mid(1)),
                                               info.TextOptions, kSectionCellFontSize);
    AContents.Options |= mmMergeAsHTML | mmDeleteThisField;
    return;
  }
  const QString prefix = kind == TFieldKind::Caption ? QStringLiteral("Tx")
                         : kind == TFieldKind::Value ? QStringLiteral("Va")
                                                     : QStringLiteral("Uu");
  TBaseData* data = FPrintData.FData;
  if (data && !FPrintData.FMatrixItem) {
    // the node at the data path below this step's data; none: the field keeps
    // its name for the next step, never answered from another catalogue
    TBaseData* node = data->DataD(QString(path).replace(QLatin1Char('.'), QLatin1Char('/')));
    if (!node || !node->ParentData()) {
      AContents.Clear();
      return;
    }
    if (TMorvLangTexte texte; kind == TFieldKind::Value && WPSPrintDefaultPassName(node, texte)) {
      AContents.Clear();
      AContents.Html = TPrintTextUtils::MakeText(texte, info.TextOptions, kSectionCellFontSize);
      AContents.Options |= mmMergeAsHTML | mmDeleteThisField;
      return;
    }
    if (kind == TFieldKind::Value && !TMatrixUtils::isPrintEnabled(node) && WPSPrintEnabled(node)) {
      AContents.Clear();
      TMorvLangTexte texte;
      if (const auto& texts = DataHooks().MatrixTexts)
        texte = texts->PrintTexte(node, !info.ValMitEinheit);
      else
        texte.Text1 = node->PrintText(!info.ValMitEinheit);
      if (const QString unit = WPSPrintMissingUnit(node); info.ValMitEinheit && !unit.isEmpty())
        texte.Text1 += QLatin1Char(' ') + unit;
      AContents.Html = TPrintTextUtils::MakeText(texte, info.TextOptions, kSectionCellFontSize);
      AContents.Options |= mmMergeAsHTML | mmDeleteThisField;
      return;
    }
    // answered by the engine from the node's parent and its own print field
    const TMatrixItem* entry = node->DeclaringMaItem();
    const QString field = entry ? entry->GetPrintField() : node->XMLName();
    QString name = AFieldName;
    const qsizetype at = name.indexOf(prefix + rest);
    if (at >= 0) name.replace(at, prefix.size() + rest.size(), prefix + field);
    const TPrintData saved = FPrintData;
    FPrintData.FData = node->ParentData();
    TMorvWPRPrintoutBase::WPRMailMergeGetText(name, AContents);
    FPrintData = saved;
    // a number kept as text gets the unit its caption does not carry ("@O":
    // the caption carries it)
    if (kind == TFieldKind::Value && info.ValMitEinheit && !AContents.Html.isEmpty()) {
      const QString unit = WPSPrintMissingUnit(node);
      if (!unit.isEmpty()) AContents.Html += QStringLiteral("&nbsp;") + HTMLEncode(unit);
    }
    return;
  }
  QString name = AFieldName;
  const qsizetype at = name.indexOf(prefix + rest);
  if (at >= 0 && path != rest) name.replace(at, prefix.size() + rest.size(), prefix + path);
  TMorvWPRPrintoutBase::WPRMailMergeGetText(name, AContents);
}

void TMorvWPRPrinterWPSBase::MergeTableWith(TParagraph ATable, TBaseData* AData, TPrintMergeOptions AOptions) {
  if (!ATable) return;
  FPrintData = TPrintData(AData, AOptions);
  MergePart(ATable);
}

void TMorvWPRPrinterWPSBase::TidyTable(TParagraph ATable) {
  if (!ATable) return;
  TmyWPStyles::UpdateTabelStyle(ATable);
  TmyWPStyles::UpdateTableBorders(ATable);
  TmyWPStyles::NormalizeColWidth(ATable);
}

TParagraph TMorvWPRPrinterWPSBase::Table(const QString& ABookmark) {
  return FWPR ? TmyWPUtils::GetBookmarkTable(*FWPR, ABookmark, true) : TParagraph();
}

// ------------------------------------------------------------------ header

void TMorvWPRPrinterWPSHeader::Print() { FillData(); }

void TMorvWPRPrinterWPSHeader::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  const TFieldInfo info = ExtractTextInfo(AFieldName);
  if (info.Name == QLatin1String("prPage") || info.Name == QLatin1String("prPageOf")) {
    AContents.Clear();
    const QString first = Lingua().Text(QStringLiteral("Print"), info.Name, Lingua().GetPrintLangID1());
    const QString lang2 = Lingua().GetPrintLangID2();
    const QString second = lang2.isEmpty() || lang2 == QLatin1String("none")
                               ? QString()
                               : Lingua().Text(QStringLiteral("Print"), info.Name, lang2);
    if (second.isEmpty() || second == first)
      AContents.Text = first;
    else if (info.Name == QLatin1String("prPage"))
      AContents.Text = first + QStringLiteral(" / ") + second;  // "Page / Seite"
    else
      AContents.Text = QStringLiteral("/");  // "1 / 3" reads in both languages
    AContents.Options |= mmDeleteThisField;
    return;
  }
  if (info.Name == QLatin1String("VawpsCaption")) {
    // the kind of document (WPS, pWPS, WI) as the text of its value list
    AContents.Clear();
    const TBaseData* node = FData ? FData->DataD(QStringLiteral("DataA/WPS_Cap")) : nullptr;
    const TValueData* v = node ? node->AsValue() : nullptr;
    const QString code = v && !v->GetValue().isEmpty() ? v->GetValue() : QStringLiteral("WPS_L");
    const TLinguaItem* list = Lingua().GetLangItem(QStringLiteral("New"), QStringLiteral("xl_WPSCap_LU"));
    TMorvLangTexte texte;
    texte.Text1 = list ? list->TextLUV(code, Lingua().GetPrintLangID1()) : code;
    if (list && !Lingua().GetPrintLangID2().isEmpty() && Lingua().GetPrintLangID2() != QLatin1String("none"))
      texte.Text2 = list->TextLUV(code, Lingua().GetPrintLangID2());
    AContents.Html = TPrintTextUtils::MakeText(texte, info.TextOptions, 12);
    AContents.Options |= mmMergeAsHTML | mmDeleteThisField;
    return;
  }
  TMorvWPRPrinterWPSBase::WPRMailMergeGetText(AFieldName, AContents);
}

void TMorvWPRPrinterWPSHeader::FillData() {
  if (!FWPR) return;
  if (const TParagraph table = Table(QStringLiteral("tableHeader"))) {
    MergeTableWith(table, FData);
    TmyWPStyles::NormalizeColWidth(table);
  }
  // the company block: logo, company lines or the company's name
  PrintLogoOrText(*FWPR);
  TmyWPStyles::UpdateTabelStyleAll(FWPR->Header().first_child());
  TmyWPStyles::UpdateTabelStyleAll(FWPR->Footer().first_child());
}

// ------------------------------------------------------------------ overview

void TMorvWPRPrinterWPSOverview::Print() { DataFillData(); }

void TMorvWPRPrinterWPSOverview::DataFillData() {
  auto* wps = dynamic_cast<TWPSData*>(FData);
  const TParagraph table = Table(QStringLiteral("tbl_HeadData"));
  if (!table || !wps) return;
  MergeTableWith(table, wps->GetDataA(), 0);
  MergeTableWith(table, wps->GetDataB());
  TidyTable(table);
}

// ------------------------------------------------------------------ sketches

void TMorvWPRPrinterWPSPicture::Print() { DataFillData(); }

QString TMorvWPRPrinterWPSPicture::DimensionsHtml(const TBaseData* AMasse) {
  QStringList lines;
  if (!AMasse) return {};
  for (int i = 1; i <= 10; ++i) {
    const QString name = QStringLiteral("M%1").arg(i);
    const TValueData* v = AMasse->ValueD(name);
    if (!v || v->GetValue().trimmed().isEmpty()) continue;
    TMorvLangTexte caption =
        TMatrixUtils::GetCaptionFromPrintField(name, AMasse->WorldNorm(), nullptr, AMasse, QString());
    QString label = HTMLEncode(caption.Text1);
    if (!caption.Text2.isEmpty() && caption.Text2 != caption.Text1)
      label += QLatin1String(" / <i>") + HTMLEncode(caption.Text2) + QLatin1String("</i>");
    lines << label + QLatin1String(": <b>") + HTMLEncode(v->GetS()) + QLatin1String("</b>");
  }
  return lines.join(QLatin1String("<br/>"));
}

void TMorvWPRPrinterWPSPicture::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  const TFieldInfo info = ExtractTextInfo(AFieldName);
  if (info.Name == QLatin1String("VawpsDimensions")) {
    AContents.Clear();
    if (!FPrintData.FData) return;
    AContents.Html = DimensionsHtml(FPrintData.FData->DataD(QStringLiteral("Masse")));
    AContents.Options |= mmMergeAsHTML | mmDeleteThisField;
    return;
  }
  TMorvWPRPrinterWPSBase::WPRMailMergeGetText(AFieldName, AContents);
  if (!AContents.Object.isEmpty()) {
    // a sketch fits its cell: at most 62 x 32 mm, never enlarged
    const QSize natural = TPrintImageUtils::NaturalSizeTw(AContents.Object);
    if (!natural.isEmpty()) AContents.ObjectSizeTw = CalcMaxSize(natural, QSize(mm2tw(62), mm2tw(32)));
  }
}

void TMorvWPRPrinterWPSPicture::DataFillData() {
  const TParagraph table = Table(QStringLiteral("wpstableDimension"));
  if (!table || !FData) return;
  const TParagraph descCell = TmyWPTableUtils::GetCellFromFieldName(table, QStringLiteral("VaDesc"), false);
  for (const char* pic : {"Pic1", "Pic2"}) {
    const QString name = QString::fromLatin1(pic);
    // the paragraph of the field named exactly so ("wpsPic1" is the column's caption)
    const TParagraphs pars = TmyWPTableUtils::GetCellsFromFieldName(table, name, false);
    if (pars.empty()) continue;
    const TParagraph cell = pars.front();
    // only the picture field of this cell is merged with its picture node
    for (const TParagraph& f : MergeFieldsIn(cell))
      if (FieldName(f) == name) SetFieldName(f, QStringLiteral("temp") + name);
    FPrintData = TPrintData(FData->DataD(name));
    MergeText(
        *FWPR, QStringLiteral("temp*"),
        [this](const QString& AName, TMergeInsertContents& AContents) { WPRMailMergeGetText(AName, AContents); },
        cell, QStringLiteral("temp"));
  }
  MergeTableWith(table, FData);
  if (descCell && !WPSHasPrintData(FData->DataD(QStringLiteral("Desc"))))
    if (const TParagraph row = ParentRow(descCell)) DeletePar(row);
  TidyTable(table);
}

// ------------------------------------------------------------------ signatures

void TMorvWPRPrinterWPSSignature::Print() { DataFillData(); }

void TMorvWPRPrinterWPSSignature::DataFillData() {
  if (!FWPR) return;
  TTablePars pars;
  if (!TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("tableSignature"), pars,
                                    poDeleteBookmark | poDeleteRowTempMarker | poDeleteHeadTempMarker | poAllText))
    return;
  auto* list = dynamic_cast<TBaseListBBase*>(FData);
  MergeTableHeaderSimple2(pars.headerRow, FData);
  if (list && WPSHasPrintData(FData))
    MergeListTableContentSimple2(pars.musterRow, list, poNormalizeColWidth);
  else
    EmptyFillRows(pars.musterRow, 1);
  TidyTable(pars.table);
}

}  // namespace morv
