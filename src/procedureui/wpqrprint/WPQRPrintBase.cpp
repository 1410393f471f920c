#include "procedureui/wpqrprint/WPQRPrintBase.h"

#include <QHash>

#include "data/Hooks.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/Graphics.h"
#include "lang/Lingua.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintTexts.h"
#include "print/document/WPUtils.h"
#include "print/merge/MailMerge.h"
#include "procedureui/wps/WPSPrintSections.h"

namespace morv {

namespace {

// Print names of the WPQR templates and the data paths they may stand for,
// relative to the node a step merges with; the first path the node holds
// wins (the head of the WPQR calls its test body "ExamBody", the weld test
// record has a test-centre address "TestCenterA").
const QHash<QString, QStringList>& wpqrPrintNames() {
  static const QHash<QString, QStringList> names{
      // page header, merged with the record
      {"DataA.QCaption", {"QType"}},
      {"DataA.QNormCaption", {"DataA.ProofNorm"}},
      // overview, merged with the head of the record
      {"TestCenterA", {"ExamBody", "TestCenterA"}},
      {"TestCenterA.CompanyName", {"ExamBody", "TestCenterA.Company"}},
      {"TestCenterA.PCompanyNameAddr", {"+ExamBody", "TestCenterA.+CompanyAddress"}},
      {"TestCenter.CompanyName", {"TestCenterA.Company", "ExamBody"}},
      {"TestCenter.PCompanyNameAddr", {"TestCenterA.+CompanyAddress", "+ExamBody", "+TestCenter"}},
      {"ReferenceNo", {"ExamBodyRef"}},
      {"ManufA.CompanyName", {"ManufA.Company"}},
      {"ManufA.Address", {"ManufA.+Address"}},
      {"Organization", {"ManufA.Company"}},
      {"WeldingDate", {"WeldDate"}},
      // certification
      {"usStatement", {"DataA.wqsUndersignStatement"}},
      {"Certifier.CompanyName", {"DataA.ManufA.Company"}},
      {"Certifier.PersonName", {"DataA.Approved"}},
      {"Certifier.Date", {"DataA.ApprovedDate"}},
      {"InspectionAutority.CompanyName", {"DataA.ExamBody"}},
      {"InspectionAutority.PersonName", {"DataA.Examiner"}},
      {"InspectionAutority.Date", {"DataA.IssueDate"}},
      {"IDNo", {"Stamp"}},
      {"Kind", {"Tests"}},
      {"Name", {"Examiner"}},
      {"Firma", {"Company"}},
      {"TestNo", {"ReportNo"}},
      // range of approval
      {"JointType", {"JointTypes", "NahtGeo"}},
      {"MaterialGroups", {"MatGroups"}},
      {"MaterialThickness", {"ThicknessRange", "MatThickness"}},
      {"MaterialDiameter", {"DiameterRange", "MatDiameter"}},
      {"WeldDepositThickness", {"DepositRange"}},
      {"ThroatThickness", {"ThroatRange"}},
      {"JointLayers", {"Runs"}},
      {"SZW", {"FillerDesignation", "SZW"}},
      {"SZW.Descr", {"FillerDesignation", "SZW.Descr"}},
      {"SZW.Size", {"FillerSize", "SZW.DMesser"}},
      {"SGas", {"ShieldingGas", "SGas"}},
      {"SGas.Descr", {"ShieldingGas", "SGas.Descr"}},
      {"FGas", {"BGas", "FGas"}},
      {"FGas.Descr", {"BGas.Descr", "FGas.Descr"}},
      {"Position", {"Positions", "Position"}},
      {"Positions", {"Positions", "Position"}},
      {"PreheatTemp", {"PreheatMin", "VorTemp"}},
      {"InterpassTemp", {"InterpassMax", "ZwiTemp"}},
      {"Soaking.HoldTemp", {"Soaking.Temp"}},
      {"Soaking.HoldTime", {"Soaking.Time"}},
      {"HoldTemp", {"Temp", "HoldTemp"}},
      {"HoldTime", {"Time"}},
      {"AddRemarks", {"Remark"}},
      {"Location", {"Place", "Ort"}},
      // weld test record
      {"JointPreparation", {"Naht2"}},
      {"RootTreatment", {"BeWurzel"}},
      {"Manufacturer.CompanyName", {"ManufA.Company"}},
      {"Manufacturer.PersonName", {"ManufA.Contact"}},
      {"OrderNo", {"Auftrag"}},
      {"DrawingNo", {"Zeichnung"}},
      {"PartNo", {"Teil"}},
      {"Size", {"DMesser", "Size"}},
      {"Manuf", {"Manuf", "Marke"}},
      {"Charge", {"Charge", "Heat"}},
      {"Surname", {"Surname"}},
      {"No", {"WelderNo"}},
      {"Desc", {"Remark"}},
      {"WPSNoRev", {"WPSNoRev"}},
      {"TravelSpeed", {"WeldSpeed"}},
      {"WireSpeed", {"DrahtSpeed"}},
      {"GW1.Pno", {"GW1.PNo", "GW1.Pno"}},
      {"GW2.Pno", {"GW2.PNo", "GW2.Pno"}},
      {"GW1.Size", {"GW1.DMesser"}},
      {"GW2.Size", {"GW2.DMesser"}},
      {"GW1.Schedule", {"GW1.Standard"}},
      {"GW2.Schedule", {"GW2.Standard"}},
      {"RootSpacing", {"Width"}},
      {"BackingMaterial", {"Backing"}},
      {"PassSignedWeldProcess", {"SignedWeldProcess"}},
      {"GasDescr2", {"Descr"}},
  };
  return names;
}

const QString kWPQRDisableSign = QStringLiteral("\u2666");

QString joinedLine(const QStringList& AParts, const QString& ASeparator) {
  QStringList kept;
  for (const QString& p : AParts)
    if (!p.trimmed().isEmpty()) kept << p.trimmed();
  return kept.join(ASeparator);
}

}  // namespace

QString WPQRPrintValue(const TBaseData* AData, const QString& APath) {
  const TBaseData* node = AData ? AData->DataD(APath) : nullptr;
  const TValueData* v = node ? node->AsValue() : nullptr;
  return v ? v->GetS() : QString();
}

QString WPQRPrintComposedValue(const TBaseData* ANode, const QString& AKind) {
  if (!ANode) return {};
  const auto value = [ANode](const char* APath) { return WPQRPrintValue(ANode, QString::fromLatin1(APath)); };
  const QString cityLine = joinedLine({value("ZIP"), value("City")}, QStringLiteral(" "));
  if (AKind == QLatin1String("Address"))
    return joinedLine({value("Street"), cityLine, value("Country")}, QStringLiteral(", "));
  if (AKind == QLatin1String("CompanyAddress"))
    return joinedLine({value("Company"), value("Examiner"), value("Street"), cityLine}, QStringLiteral(", "));
  if (AKind == QLatin1String("ExamBody"))
    return joinedLine({value("ExamBody"), value("Examiner")}, QStringLiteral(", "));
  return {};
}

QString WPQRPrintFieldPath(const QString& APrintName) {
  const auto& names = wpqrPrintNames();
  const auto it = names.constFind(APrintName);
  return it != names.constEnd() && !it->isEmpty() ? it->first() : APrintName;
}

namespace {

// The candidate paths of a print name in their order; the name itself last
// when it is not among them.
QStringList wpqrPrintPaths(const QString& APrintName) {
  const auto& names = wpqrPrintNames();
  QStringList paths = names.value(APrintName);
  if (!paths.contains(APrintName)) paths << APrintName;
  return paths;
}

// The node of a data path ("." separated) below AData; a composed part
// ("+Address") answers with its node, its kind in AComposed.
TBaseData* wpqrNodeAt(TBaseData* AData, const QString& APath, QString& AComposed) {
  AComposed.clear();
  if (!AData) return nullptr;
  QString path = APath;
  const qsizetype plus = path.indexOf(QLatin1Char('+'));
  if (plus >= 0) {
    AComposed = path.mid(plus + 1);
    path = path.left(plus);
    if (path.endsWith(QLatin1Char('.'))) path.chop(1);
    if (path.isEmpty()) return AData;
  }
  TBaseData* node = AData->DataD(QString(path).replace(QLatin1Char('.'), QLatin1Char('/')));
  return node && node->ParentData() ? node : nullptr;
}

}  // namespace

// ------------------------------------------------------------------ base

void TMorvWPRPrinterWPQRBase::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  const TFieldInfo info = ExtractTextInfo(AFieldName);
  QString rest;
  const TFieldKind kind = FieldKindOf(info.Name, rest);
  if (kind != TFieldKind::Caption && kind != TFieldKind::Value && kind != TFieldKind::Unit) {
    TMorvWPRPrintoutBase::WPRMailMergeGetText(AFieldName, AContents);
    return;
  }
  const QString prefix = kind == TFieldKind::Caption ? QStringLiteral("Tx")
                         : kind == TFieldKind::Value ? QStringLiteral("Va")
                                                     : QStringLiteral("Uu");
  const auto renamed = [&](const QString& AName) {
    QString name = AFieldName;
    const qsizetype at = name.indexOf(prefix + rest);
    if (at >= 0) name.replace(at, prefix.size() + rest.size(), prefix + AName);
    return name;
  };
  TBaseData* data = FPrintData.FData;
  if (FPrintData.FMatrixItem) {
    // captions of a list's catalogue: the first path its entry knows
    for (const QString& path : wpqrPrintPaths(rest)) {
      if (path.contains(QLatin1Char('+'))) continue;
      if (TMatrixUtils::GetMatrixItemFromPrintField(path, FPrintData.FMatrixItem)) {
        TMorvWPRPrintoutBase::WPRMailMergeGetText(renamed(path), AContents);
        return;
      }
    }
    AContents.Clear();
    return;
  }
  if (!data) {
    AContents.Clear();
    return;
  }
  for (const QString& path : wpqrPrintPaths(rest)) {
    QString composed;
    TBaseData* node = wpqrNodeAt(data, path, composed);
    if (!node) continue;
    if (!composed.isEmpty()) {
      AContents.Clear();
      if (kind == TFieldKind::Value) {
        AContents.Text = WPQRPrintComposedValue(node, composed);
        AContents.Options |= mmDeleteThisField;
      } else if (kind == TFieldKind::Caption) {
        // the caption of the node the value is composed of
        const TMatrixItem* entry = node->DeclaringMaItem();
        if (entry && node != data) {
          const TPrintData saved = FPrintData;
          FPrintData.FData = node->ParentData();
          TMorvWPRPrintoutBase::WPRMailMergeGetText(renamed(entry->GetPrintField()), AContents);
          FPrintData = saved;
        } else {
          AContents.Html = TPrintTextUtils::MakeText(
              Lingua().PrintCaptionTexte(QStringLiteral("New"), QStringLiteral("xlT_Address")), info.TextOptions,
              kCellFontSize);
          AContents.Options |= mmMergeAsHTML | mmDeleteThisField;
        }
      }
      return;
    }
    // answered by the engine from the node's parent and its own print field
    const TMatrixItem* entry = node->DeclaringMaItem();
    const QString field = entry ? entry->GetPrintField() : node->XMLName();
    const TPrintData saved = FPrintData;
    FPrintData.FData = node->ParentData();
    TMorvWPRPrintoutBase::WPRMailMergeGetText(renamed(field), AContents);
    FPrintData = saved;
    if (kind == TFieldKind::Value && info.ValMitEinheit && !AContents.Html.isEmpty()) {
      const QString unit = WPSPrintMissingUnit(node);
      if (!unit.isEmpty()) AContents.Html += QStringLiteral("&nbsp;") + HTMLEncode(unit);
    }
    return;
  }
  // not held by this step's data: the field keeps its name for a later step
  AContents.Clear();
}

TParagraph TMorvWPRPrinterWPQRBase::MergeTableAt(const QString& ABookmark, TBaseData* AData,
                                                 TParPrintOptions AOptions) {
  return MergeTableSimple(ABookmark, AData, AOptions | poDeleteBookmark);
}

void TMorvWPRPrinterWPQRBase::MergeColumn(TParagraph ACell, const TPrintData& AData) {
  if (!ACell || !FWPR) return;
  const TParagraph table = ParentTable(ACell);
  const int column = TmyWPTableUtils::ColumnIndex(ACell);
  if (!table || column < 0) return;
  bool below = false;
  for (const TParagraph& row : TableRows(table)) {
    if (row == ParentRow(ACell)) below = true;
    if (!below) continue;
    if (const TParagraph cell = CellAt(row, column)) RenameMergeFields(cell, QStringLiteral("temp"));
  }
  FPrintData = AData;
  MergeText(
      *FWPR, QStringLiteral("temp*"),
      [this](const QString& AName, TMergeInsertContents& AContents) { WPRMailMergeGetText(AName, AContents); }, table,
      QStringLiteral("temp"));
}

void TMorvWPRPrinterWPQRBase::ClearColumnsFrom(TParagraph ATable, int AColumn) {
  if (!ATable) return;
  for (const TParagraph& row : TableRows(ATable)) {
    const TParagraphs cells = RowCells(row);
    for (int i = std::max(0, AColumn); i < static_cast<int>(cells.size()); ++i)
      SetParText(cells[static_cast<size_t>(i)], QString());
  }
}

TParagraph TMorvWPRPrinterWPQRBase::CellAt(const TParagraph& ARow, int AColumn) {
  const TParagraphs cells = RowCells(ARow);
  return AColumn >= 0 && AColumn < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(AColumn)]
                                                                   : TParagraph();
}

void TMorvWPRPrinterWPQRBase::TidyTable(TParagraph ATable) {
  if (!ATable) return;
  TmyWPStyles::UpdateTabelStyle(ATable);
  TmyWPStyles::UpdateTableBorders(ATable);
  TmyWPStyles::NormalizeColWidth(ATable);
}

TParagraph TMorvWPRPrinterWPQRBase::NoteCell(const TParagraph& ATable, const QString& AName) const {
  if (!ATable) return {};
  const TParagraph par = TmyWPTableUtils::GetCellFromFieldName(ATable, AName, false);
  return par ? (mwpIsCell(par) ? par : ParentCell(par)) : TParagraph();
}

void TMorvWPRPrinterWPQRBase::DeleteRowIfCellEmpty(TParagraph ACell) {
  if (!ACell || !ParIsEmpty(ACell)) return;
  if (const TParagraph row = ParentRow(ACell)) DeletePar(row);
}

}  // namespace morv
