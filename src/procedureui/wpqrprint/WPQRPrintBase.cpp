#include "procedureui/wpqrprint/WPQRPrintBase.h"

#include <QHash>
#include <algorithm>
#include <QRegularExpression>
#include <functional>

#include "data/Hooks.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/DataTypes.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/Graphics.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintTexts.h"
#include "print/document/PrintTypes.h"
#include "print/document/WPUtils.h"
#include "print/merge/MailMerge.h"
#include "procedures/WPQRTransfer.h"
#include "procedureui/wps/print/WPSPrintSections.h"
#include "lang/texts/Texte.h"

namespace morv {

namespace {

// Print names of the WPQR templates and the data paths they may stand for,
// relative to the node a step merges with; the first path the node holds
// wins (the head of the WPQR calls its test body "ExamBody", the weld test
// record has a test-centre address "TestCenterA").
const QHash<QString, QStringList>& wpqrPrintNames() {
  static const QHash<QString, QStringList> names{
      // page header, merged with the record
      {"DataA.QCaption", {"DataA.ProofNorm"}},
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
      {"Desc", {"Desc", "Remark"}},
      {"wpsPicRemark", {"Desc", "Remark"}},
      {"WPSNoRev", {"WPSNoRev"}},
      {"TravelSpeed", {"WeldSpeed"}},
      {"WireSpeed", {"DrahtSpeed"}},
      {"GW1.Pno", {"GW1.ASMEPNo"}},
      {"GW2.Pno", {"GW2.ASMEPNo"}},
      {"GW1.GrNo", {"GW1.ASMEGrNo"}},
      {"GW2.GrNo", {"GW2.ASMEGrNo"}},
      {"GW1.Spec", {"GW1.ASMESpecification"}},
      {"GW2.Spec", {"GW2.ASMESpecification"}},
      {"GW1.Grade", {"GW1.ASMEGrade"}},
      {"GW2.Grade", {"GW2.ASMEGrade"}},
      {"Thickness", {"MatThickness"}},
      {"Diameter", {"MatDiameter"}},
      {"DepositThickness", {"tpass"}},
      {"PassSignedWeldProcess", {"SignedWeldProcess"}},
      {"GasDescr2", {"Descr"}},
      // test results
      {"QRunNo", {"SpecimenNo"}},
      {"QResult", {"Result"}},
      {"Temp", {"Temperature", "Temp"}},
      {"TestLabReportNo", {"LabReportNo"}},
      {"TestPresence", {"Examiner"}},
      {"TestResults", {"Result"}},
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

// Captions of values that the shared catalogues leave without one
// (designation, trade name, ... of fillers and gases).
// A caption the field's norms leave out (an ASME document's "@AWS" field) is
// not missing: it stays empty.
void wpqrFillMissingCaption(const QString& APath, const TFieldInfo& AInfo, const TWorldNorm& ANorm,
                            TMergeInsertContents& AContents) {
  if (!AContents.Html.isEmpty() || !AContents.Text.isEmpty() || !AInfo.PrintsFor(ANorm)) return;
  static const QStringList known{"Descr",      "Form",          "Size",      "Marke",     "Manuf",     "Charge",
                                 "GasNo",      "ISO14175",      "WNR",       "SZWNo",     "ASMESpecification",
                                 "ASMEGrade",  "ASMEPNo",       "ASMEGrNo",  "AWSMatNo",  "AWSGroupNo"};
  const QString last = APath.section(QLatin1Char('.'), -1);
  if (!known.contains(last)) return;
  AContents.Html = TPrintTextUtils::MakeText(
      Lingua().PrintCaptionTexte(QStringLiteral("New"), QStringLiteral("xlT_PrCap_") + last), AInfo.TextOptions, 7);
  AContents.Options |= mmMergeAsHTML | mmDeleteThisField;
}

// AHtml with AChange applied to the text between its tags only (a style's
// "7.5pt" stays as written).
QString OutsideTags(const QString& AHtml, const std::function<QString(const QString&)>& AChange) {
  QString result;
  qsizetype at = 0;
  while (at < AHtml.size()) {
    const qsizetype open = AHtml.indexOf(QLatin1Char('<'), at);
    const qsizetype textEnd = open < 0 ? AHtml.size() : open;
    result += AChange(AHtml.mid(at, textEnd - at));
    if (open < 0) break;
    const qsizetype close = AHtml.indexOf(QLatin1Char('>'), open);
    const qsizetype tagEnd = close < 0 ? AHtml.size() : close + 1;
    result += AHtml.mid(open, tagEnd - open);
    at = tagEnd;
  }
  return result;
}

bool wpqrEmptyValue(const TBaseData* ANode) {
  const TValueData* v = ANode ? ANode->AsValue() : nullptr;
  return v && v->GetS().trimmed().isEmpty();
}

// Print names whose later data paths stand in for an empty earlier one.
bool wpqrFallsBack(const QString& APrintName) { return APrintName == u"Size"; }

// A range or list of numbers typed as text ("0,45 - 0,74", "0.45-0.74"):
// a comma or point between two digits is its decimal separator, whichever
// language it was typed in (these values never hold thousands), and prints
// as the print language writes it.
QString wpqrRangeInPrintFormat(const QString& AText, const QString& ALangID) {
  const QChar to = PrintDecimalSeparator(ALangID);
  QString r = AText;
  for (qsizetype i = 1; i + 1 < r.size(); ++i)
    if ((r.at(i) == u',' || r.at(i) == u'.') && r.at(i - 1).isDigit() && r.at(i + 1).isDigit()) r[i] = to;
  return r;
}

}  // namespace

TParagraph SetCellText(TParagraph ACell, const QString& AText) {
  if (!ACell) return ACell;
  TParagraph par = ACell.child("p");
  if (!par) {
    // a cell without a paragraph: its text goes into a new one
    while (ACell.first_child()) ACell.remove_child(ACell.first_child());
    par = ACell.append_child("p");
  }
  // the first paragraph alone holds the text
  while (par.next_sibling()) ACell.remove_child(par.next_sibling());
  while (par.previous_sibling()) ACell.remove_child(par.previous_sibling());
  SetParText(par, AText);
  return par;
}

QString WPQRPrintValue(const TBaseData* AData, const QString& APath) {
  const TBaseData* node = AData ? AData->DataD(APath) : nullptr;
  const TValueData* v = node ? node->AsValue() : nullptr;
  return v ? v->GetS() : QString();
}

QString WPQRPrintSlotKind(const TBaseData* AGas) {
  static const QStringList gasSlots{QStringLiteral("SGas"), QStringLiteral("FGas"), QStringLiteral("PGas"),
                                    QStringLiteral("TGas")};
  const QString slot = AGas ? AGas->XMLName() : QString();
  if (!gasSlots.contains(slot)) return {};
  // only a gas that is named: an unused slot has no kind to print
  const TBaseData* designation = AGas->DataD(QStringLiteral("Descr"));
  const TValueData* named = designation ? designation->AsValue() : nullptr;
  if ((!named || named->GetS().trimmed().isEmpty()) && TWDRPassAgreement::ForValue(named).isEmpty()) return {};
  return slot.left(1);
}

QString WPQRPrintCode(const TValueData& AValue) {
  const QString code = AValue.GetValue().trimmed();
  if (!code.isEmpty() || AValue.GetDataName() != u"GasKind") return code;
  // a gas of a process added by hand was never told its kind: the slot
  // it fills names it ("FGas": "F", backing gas); the record stays as it is
  return WPQRPrintSlotKind(AValue.ParentData());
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

QStringList WPQRPrintFieldPaths(const QString& APrintName) {
  // the name itself last when it is not among the paths
  QStringList paths = wpqrPrintNames().value(APrintName);
  if (!paths.contains(APrintName)) paths << APrintName;
  return paths;
}

namespace {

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
    for (const QString& path : WPQRPrintFieldPaths(rest)) {
      if (path.contains(QLatin1Char('+'))) continue;
      // "SZW.Descr": the node's entry leads to the catalogue of its values
      QStringList parts = path.split(QLatin1Char('.'));
      TMatrixItem* entry = FPrintData.FMatrixItem;
      while (entry && parts.size() > 1) {
        entry = TMatrixUtils::GetWorkMaItemA(TMatrixUtils::GetMatrixItemFromPrintField(parts.takeFirst(), entry));
      }
      if (entry && TMatrixUtils::GetMatrixItemFromPrintField(parts.first(), entry)) {
        const TPrintData saved = FPrintData;
        FPrintData.FMatrixItem = entry;
        TMorvWPRPrintoutBase::WPRMailMergeGetText(renamed(parts.first()), AContents);
        FPrintData = saved;
        if (kind == TFieldKind::Caption) wpqrFillMissingCaption(path, info, FPrintData.GetWorldNorm(), AContents);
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
  const QStringList paths = WPQRPrintFieldPaths(rest);
  for (qsizetype p = 0; p < paths.size(); ++p) {
    const QString& path = paths[p];
    QString composed;
    TBaseData* node = wpqrNodeAt(data, path, composed);
    if (!node) continue;
    if (kind == TFieldKind::Value && wpqrEmptyValue(node) && wpqrFallsBack(rest)) {
      // a filler's size is kept as its diameter or as its size, whichever
      // column the record was filled in: an empty one gives way to the other
      bool later = false;
      for (qsizetype q = p + 1; q < paths.size() && !later; ++q) {
        QString other;
        const TBaseData* next = wpqrNodeAt(data, paths[q], other);
        later = next && other.isEmpty() && next->AsValue() && !wpqrEmptyValue(next);
      }
      if (later) continue;
    }
    if (!composed.isEmpty()) {
      AContents.Clear();
      if (kind == TFieldKind::Value) {
        AContents.Text = WPQRPrintComposedValue(node, composed);
        AContents.Options |= mmDeleteThisField;
      } else if (kind == TFieldKind::Caption) {
        AContents.Html = TPrintTextUtils::MakeText(
            Lingua().PrintCaptionTexte(QStringLiteral("New"),
                                       composed == QLatin1String("Address") ? QStringLiteral("xlT_Address")
                                                                            : QStringLiteral("xlT_InspectionAgency")),
            info.TextOptions, kCellFontSize);
        AContents.Options |= mmMergeAsHTML | mmDeleteThisField;
      }
      return;
    }
    // a switch prints "yes" or "no" in the print languages
    const TMatrixItem* entry = node->DeclaringMaItem();
    if (kind == TFieldKind::Value && entry && entry->S(QStringLiteral("MatrixName")) == QLatin1String("Flag") &&
        TMatrixUtils::isPrintEnabled(node)) {
      const TValueData* flag = node->AsValue();
      AContents.Clear();
      if (flag && !flag->GetValue().trimmed().isEmpty()) {
        AContents.Html = TPrintTextUtils::MakeText(
            Lingua().PrintCaptionTexte(QStringLiteral("New"), flag->GetAsBoolean() ? QStringLiteral("vaYes")
                                                                                    : QStringLiteral("vaNo")),
            info.TextOptions, kCellFontSize);
        AContents.Options |= mmMergeAsHTML;
      }
      AContents.Options |= mmDeleteThisField;
      return;
    }
    // a date prints in the form of the first print language, as the page
    // header's date does: one form of date in the whole printout
    if (kind == TFieldKind::Value && entry && entry->S(QStringLiteral("MatrixName")) == QLatin1String("Date") &&
        TMatrixUtils::isPrintEnabled(node)) {
      const TValueData* v = node->AsValue();
      QDate date;
      if (v && TryStrToDate(v->GetValue().trimmed(), date) && date.isValid()) {
        AContents.Clear();
        AContents.Text = PrintDateText(date, Lingua().GetPrintLangID1());
        AContents.Options |= mmDeleteThisField;
        return;
      }
    }
    // answered by the engine from the node's parent and its own print field
    const QString field = entry ? entry->GetPrintField() : node->XMLName();
    const TPrintData saved = FPrintData;
    FPrintData.FData = node->ParentData();
    TMorvWPRPrintoutBase::WPRMailMergeGetText(renamed(field), AContents);
    FPrintData = saved;
    if (kind == TFieldKind::Caption) wpqrFillMissingCaption(path, info, FPrintData.GetWorldNorm(), AContents);
    if (kind == TFieldKind::Value && entry && TMatrixUtils::isPrintEnabled(node)) {
      // a code of a value list prints as the list's text
      const QString lookup = entry->S(QStringLiteral("Lookup"));
      const TValueData* v = node->AsValue();
      const TLinguaItem* list = lookup.isEmpty() || !v ? nullptr : Lingua().GetLangItem(QStringLiteral("New"), lookup);
      const QString code = v ? WPQRPrintCode(*v) : QString();
      if (!code.isEmpty()) {
        TMorvLangTexte texte;
        if (list) {
          // in the words of the record's code (an AWS class under ASME)
          const QString norm = node->GetWorldNorm();
          texte.Text1 = list->TextLUV(code, Lingua().GetPrintLangID1(), norm);
          const QString second = Lingua().GetPrintLangID2();
          if (!second.isEmpty() && second != QLatin1String("none") && second != QLatin1String("xx"))
            texte.Text2 = list->TextLUV(code, second, norm);
        } else if (!lookup.isEmpty() && code.startsWith(QLatin1String("va"))) {
          // an entry of a look-up list ("vaAcceptable"): its text in the print languages;
          // an entry with a text of its own for print ("vaBT_SBB_P": long words with
          // soft hyphens for a narrow column) prints that one
          const QString printID = code + QStringLiteral("_P");
          texte = Lingua().GetLangItem(QStringLiteral("New"), printID)
                      ? Lingua().PrintCaptionTexte(QStringLiteral("New"), printID, {}, node->GetWorldNorm())
                      : Lingua().PrintDataTexte(QStringLiteral("New"),
                                                TMorvLookupRec(entry->DataLookupCode(node)).LookupItemName, code,
                                                node->GetWorldNorm());
        }
        if (!texte.Text1.isEmpty() && texte.Text1 != code) {
          AContents.Clear();
          AContents.Html = TPrintTextUtils::MakeText(texte, info.TextOptions, kCellFontSize);
          AContents.Options |= mmMergeAsHTML | mmDeleteThisField;
          return;
        }
      }
    }
    if (kind == TFieldKind::Value && AContents.Text.trimmed().isEmpty() && AContents.Html.isEmpty() &&
        node->AsValue() && node->AsValue()->GetS().trimmed().isEmpty()) {
      // a process entry without its own filler or gas prints what its passes agree on
      if (const QString agreed = TWDRPassAgreement::ForValue(node, !info.ValMitEinheit); !agreed.isEmpty()) {
        AContents.Clear();
        AContents.Text = agreed;
        AContents.Options |= mmDeleteThisField;
        return;
      }
      if (node->XMLName() == u"GasKind" && SlotKindText(node->ParentData(), info, AContents)) return;
    }
    const QString printName = entry ? entry->S(QStringLiteral("EN-Print")) : QString();
    if (kind == TFieldKind::Value &&
        (printName == QLatin1String("wpqrF_ScHeatInput") || printName == QLatin1String("wpqrF_ScFillerSize"))) {
      // the range of approval's heat input and filler size are ranges typed
      // as text ("0,60 - 1,20"): their numbers print as the print language
      // writes numbers, whichever language they were typed in
      const QString language = Lingua().GetPrintLangID1();
      AContents.Text = wpqrRangeInPrintFormat(AContents.Text, language);
      AContents.Html = OutsideTags(AContents.Html, [&](const QString& ATextPart) {
        return wpqrRangeInPrintFormat(ATextPart, language);
      });
      // a filler size typed as bare numbers prints with the unit of a filler diameter
      if (printName == QLatin1String("wpqrF_ScFillerSize")) {
        const QString unit = ProgramUnitSystem() == wuUS ? QStringLiteral("in") : QStringLiteral("mm");
        static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
        static const QRegularExpression digit(QStringLiteral("\\d"));
        const QString typed = node->AsValue() ? node->AsValue()->GetS().trimmed() : QString();
        if (typed.contains(digit) && !typed.contains(letter)) {
          if (!AContents.Html.isEmpty())
            AContents.Html += QStringLiteral("&nbsp;") + unit;
          else if (!AContents.Text.trimmed().isEmpty())
            AContents.Text = AContents.Text.trimmed() + u' ' + unit;
        }
      }
    }
    if (kind == TFieldKind::Value && info.ValMitEinheit && !AContents.Html.isEmpty()) {
      const QString unit = WPSPrintMissingUnit(node);
      if (!unit.isEmpty()) AContents.Html += QStringLiteral("&nbsp;") + HTMLEncode(unit);
    }
    return;
  }
  // not held by this step's data: the field keeps its name for a later step
  AContents.Clear();
  if (kind == TFieldKind::Value && rest == u"GasKind") SlotKindText(data, info, AContents);
}

bool TMorvWPRPrinterWPQRBase::SlotKindText(const TBaseData* AGas, const TFieldInfo& AInfo,
                                           TMergeInsertContents& AContents) {
  // a gas of a process added by hand was never told its kind: the slot it
  // fills names it ("FGas": backing gas); the record stays as it is
  const QString code = WPQRPrintSlotKind(AGas);
  if (code.isEmpty()) return false;
  const TMorvLangTexte texte =
      Lingua().PrintDataTexte(QStringLiteral("New"), QStringLiteral("xl_GasKind_LUV"), code, AGas->GetWorldNorm());
  if (texte.Text1.isEmpty() || texte.Text1 == code) return false;
  AContents.Clear();
  AContents.Html = TPrintTextUtils::MakeText(texte, AInfo.TextOptions, kCellFontSize);
  AContents.Options |= mmMergeAsHTML | mmDeleteThisField;
  return true;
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

void TMorvWPRPrinterWPQRBase::DeleteColumnsFrom(TParagraph ATable, int AColumn, int AFirstShare) {
  if (!ATable || AColumn < 1) return;
  const int sharing = AColumn - std::clamp(AFirstShare, 0, AColumn - 1);
  for (const TParagraph& row : TableRows(ATable)) {
    const TParagraphs cells = RowCells(row);
    if (static_cast<int>(cells.size()) <= AColumn) continue;
    int freed = 0;
    for (size_t c = static_cast<size_t>(AColumn); c < cells.size(); ++c) {
      int width = 0;
      if (ReadWPAttr(cells[c], WPAT_COLWIDTH_PC, width)) freed += width;
      DeletePar(cells[c]);
    }
    if (freed <= 0) continue;
    for (int c = AColumn - sharing, i = 0; c < AColumn; ++c, ++i) {
      int width = 0;
      if (!ReadWPAttr(cells[static_cast<size_t>(c)], WPAT_COLWIDTH_PC, width)) continue;
      // the last sharing column takes what the division leaves over
      const int share = freed / sharing + (i == sharing - 1 ? freed % sharing : 0);
      SetWPAttr(cells[static_cast<size_t>(c)], WPAT_COLWIDTH_PC, width + share);
    }
  }
}

void TMorvWPRPrinterWPQRBase::KeepWithWhatItCertifies(TParagraph ATable) {
  for (TParagraph p = ATable ? ATable.previous_sibling() : TParagraph(); p; p = p.previous_sibling()) {
    if (!mwpIsBlock(p)) continue;
    if (mwpIsTable(p)) {
      const TParagraphs rows = TableRows(p);
      // a table kept whole with the block already (soaking and heat
      // treatment before the statement) is passed for the one before it
      const bool kept = !rows.empty() && std::all_of(rows.begin(), rows.end(), [](const TParagraph& ARow) {
        return GetWPAttr(ARow, WPAT_ParKeepN, 0) != 0;
      });
      if (kept) continue;
      if (!rows.empty()) SetWPAttr(rows.back(), WPAT_ParKeepN, 1);
      return;
    }
    SetWPAttr(p, WPAT_ParKeepN, 1);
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

TMatrixItem* TMorvWPRPrinterWPQRBase::ItemCatalogue(const TBaseData* AList) {
  TMatrixItem* entry = AList ? AList->MaItem() : nullptr;
  if (!entry) return nullptr;
  if (auto* list = dynamic_cast<const TBaseListBBase*>(AList); list && list->Count() > 0)
    if (TBaseData* item = list->ItemData(0))
      if (TMatrixItem* work = TMatrixUtils::GetWorkMaItemA(item->MaItem())) return work;
  TMatrixItem* work = TMatrixUtils::GetWorkMaItemA(entry);
  if (work && !work->Items().isEmpty()) return work;
  if (TMatrixItem* root = TMatrixUtils::GetMatrixFromName(entry->GetMatrixName())) return root;
  return work;
}

void TMorvWPRPrinterWPQRBase::DeleteRowIfCellEmpty(TParagraph ACell) {
  if (!ACell || !ParIsEmpty(ACell)) return;
  if (const TParagraph row = ParentRow(ACell)) DeletePar(row);
}

}  // namespace morv
