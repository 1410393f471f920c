/*
 * Fills the sections of the ASME and AWS welder certificate from their templates. A section's
 * Print runs the base printout first, then finds its tables by bookmark and either merges them
 * with the qualification's data or deletes those that do not apply. Field texts come through
 * WPRMailMergeGetText, which sends prefixed fields to the welder, a base metal or a scope.
 * FPrintData is the shared state: it names the node that unprefixed fields read, so it has to be
 * set before a part is merged. The process data section also builds its rows itself, in four steps
 * that depend on one another.
 */
#include "welderui/print/WelderCertASMESections.h"

#include <algorithm>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixRules.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Graphics.h"
#include "lang/Lingua.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintImages.h"
#include "print/document/PrintTexts.h"
#include "print/document/WPUtils.h"
#include "print/merge/FieldGrammar.h"
#include "print/merge/MailMerge.h"
#include "welderui/print/CertificateCommon.h"
#include "welders/WelderData.h"

namespace morv {

namespace {

// Null when the owner, its scope list or an item of that type is missing. Callers pass the result
// on unchecked, so what they hand it to has to cope with null.
TBaseData* asmeCertScope(const TBaseData* AOwner, const char* AType) {
  const auto* list = AOwner ? dynamic_cast<const TBaseListBBase*>(AOwner->DataD(QStringLiteral("WeldQualiScopeList")))
                            : nullptr;
  return list ? list->ItemDataByType(QString::fromLatin1(AType)) : nullptr;
}

TBaseListBBase* asmeCertList(const TBaseData* AOwner, const char* AName) {
  return AOwner ? dynamic_cast<TBaseListBBase*>(AOwner->DataD(QString::fromLatin1(AName))) : nullptr;
}

// Whether a list holds an item with a value to print.
bool asmeCertHasPrintData(const TBaseListBBase* AList) {
  // The null test sits in the loop condition, so a missing list counts as one without data. Values
  // of blanks alone count as empty.
  for (int i = 0; AList && i < AList->Count(); ++i)
    if (const TBaseData* item = AList->ItemData(i))
      for (const TBaseData* node : item->ValueList())
        if (const TValueData* v = node ? node->AsValue() : nullptr; v && !v->GetS().trimmed().isEmpty()) return true;
  return false;
}

// The table at a bookmark with its header and template rows, bookmark and
// markers deleted.
bool asmeCertTable(TPrintDoc& ADoc, const char* ABookmark, TTablePars& APars) {
  return TmyWPUtils::GetBookmarkPars2(ADoc, QString::fromLatin1(ABookmark), APars,
                                      poDeleteBookmark | poDeleteRowTempMarker | poDeleteHeadTempMarker | poAllText);
}

// Deletes a table (or the cell's table that holds it) and the plain paragraph after it.
void asmeCertDropTable(TParagraph ATable) {
  if (!ATable) return;
  // Climbs from table to enclosing table until none is left, so a table nested in a layout cell
  // takes the whole outer table with it.
  for (TParagraph outer = ParentTable(ATable.parent()); outer; outer = ParentTable(outer.parent())) ATable = outer;
  // The following paragraph is looked up before the table goes, because a deleted table has no
  // sibling to ask for.
  const TParagraph after = NextBlockSibling(ATable);
  if (after && mwpIsNormal(after)) DeletePar(after);
  DeletePar(ATable);
}

// Whether a base metal's field says again what its other name field says (material standard and
// designation): the designation "SA-106 Gr. B" beside the standard "SA-106 Gr. B" (or "SA-106") prints once.
bool asmeCertRepeatsOther(const TBaseData* AMaterial, const QString& AField) {
  QString name;
  if (FieldKindOf(ParseFieldName(AField).Name, name) != TFieldKind::Value) return false;
  const auto text = [AMaterial](const char* AName) {
    const TValueData* v = AMaterial->ValueD(QString::fromLatin1(AName));
    return v ? v->GetS().simplified() : QString();
  };
  const QString spec = text("Spec"), descr = text("Descr");
  if (spec.isEmpty() || descr.isEmpty()) return false;
  // At most one of the two names is dropped. When both are equal the designation goes and the
  // standard stays; when one begins with the other the shorter goes. Standard "SA-106" with
  // designation "SA-106 Gr. B" therefore prints the designation alone. With either one empty, both
  // fields print as they are.
  if (name == u"Descr") return descr.compare(spec, Qt::CaseInsensitive) == 0 || spec.startsWith(descr, Qt::CaseInsensitive);
  if (name == u"Spec") return descr.compare(spec, Qt::CaseInsensitive) != 0 && descr.startsWith(spec, Qt::CaseInsensitive);
  return false;
}

}  // namespace

// ------------------------------------------------------------------ base

TWeldQuali* TMorvWPRPrinterCertASMEBase::Quali() const { return dynamic_cast<TWeldQuali*>(FData); }

// Answers one merge field. The page line and the statement are settled first and return early.
// Otherwise a prefix selects the node to read, a repeated base metal name is blanked, the base
// class makes the text, and coded values and pictures are then reworked.
void TMorvWPRPrinterCertASMEBase::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  QString name = AFieldName;
  // The shortened name serves the comparisons with the special fields; the steps further down work
  // on AFieldName as it came.
  name.remove(QStringLiteral("temp"));
  if (name == u"headPage" || name == u"headPageOf") {
    // the page line in the certificate's languages, not the interface's
    AContents.Clear();
    AContents.Options |= mmDeleteThisField;
    AContents.Text = CertPageLine(name);
    return;
  }
  if (name == u"CertStatement") {
    // the statement the qualification holds, else the standard one of its code
    AContents.Clear();
    AContents.Options |= mmDeleteThisField;
    const TWeldQuali* q = Quali();
    const TValueData* own = q ? q->ValueD(QStringLiteral("wqsUndersignStatement")) : nullptr;
    const QString text = own ? own->GetS().trimmed() : QString();
    if (!text.isEmpty()) {
      // Line breaks are put in after the encoding, or the tags would print as text.
      AContents.Html = CertMakeHTML(text).replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    } else {
      const QString id = q && q->GetWorldNorm() == u"W" ? QStringLiteral("xlT_wqCertStatementAWS")
                                                         : QStringLiteral("xlT_wqCertStatementASME");
      AContents.Html = CertMakeText(Lingua().PrintCaptionTexte(QStringLiteral("New"), id), true);
    }
    AContents.Options |= mmMergeAsHTML;
    return;
  }
  // the welder and the test and range scopes are reached from the qualification
  TBaseData* redirect = nullptr;
  QString field = AFieldName;
  const TWeldQuali* q = Quali();
  // A prefix may stand anywhere in the name, as it can follow the letters of the field kind:
  // "VaGW1.Spec" becomes "VaSpec" and is read from "Materials/GW1". The first prefix found decides
  // and the rest are not tried.
  for (const char* prefix : {"Welder.", "Welder/", "[T].", "[R].", "GW1.", "GW2."}) {
    const QString p = QString::fromLatin1(prefix);
    if (!field.contains(p)) continue;
    field.remove(p);
    if (p.startsWith(QLatin1String("GW")))
      redirect = q ? q->DataD(QStringLiteral("Materials/") + p.left(3)) : nullptr;
    else if (p.startsWith(u'W'))
      redirect = FWelder ? static_cast<TBaseData*>(FWelder) : (q ? q->GetWelder() : nullptr);
    else
      redirect = asmeCertScope(q, p.at(1) == u'T' ? "T" : "R");
    break;
  }
  // Runs after the prefix is cut, because the comparison needs the bare "Spec" or "Descr".
  if (redirect && field != AFieldName && asmeCertRepeatsOther(redirect, field)) {
    AContents.Clear();
    AContents.Options |= mmDeleteThisField;
    return;
  }
  // An unchanged name means that no prefix was found, and the field is read from the current
  // FPrintData.
  if (field == AFieldName) {
    TMorvWPRPrintoutBase::WPRMailMergeGetText(AFieldName, AContents);
  } else {
    // The node is swapped for this one field and put back afterwards, because the fields that
    // follow in the same merge still read the old one.
    const TPrintData saved = FPrintData;
    FPrintData = TPrintData(redirect);
    if (redirect) TMorvWPRPrintoutBase::WPRMailMergeGetText(field, AContents);
    else {
      // A prefix whose target does not exist gives an empty field; without this branch the bare
      // name would be looked up in a node it was not meant for.
      AContents.Clear();
      AContents.Options |= mmDeleteThisField;
    }
    FPrintData = saved;
  }
  // a look-up code prints as its text, the kind of identity document in the print language
  if (!AContents.Html.isEmpty()) {
    QString rest;
    const TFieldInfo info = ExtractTextInfo(field);
    if (FieldKindOf(info.Name, rest) == TFieldKind::Value) {
      // FPrintData is already restored here, so the redirected node has to be preferred
      // explicitly.
      TBaseData* data = redirect ? redirect : FPrintData.FData;
      const TBaseData* node = data ? TMatrixUtils::GetDataFromPrintField(data, rest) : nullptr;
      const TValueData* v = node ? node->AsValue() : nullptr;
      const bool coded = v && (v->GetS().startsWith(QLatin1String("va")) || v->GetDataName() == u"PAArt");
      if (coded && TMatrixUtils::isPrintEnabled(node))
        AContents.Html = TPrintTextUtils::MakeText(CertValueTexte(node), info.TextOptions, 7);
    }
  }
  // a photograph fits its cell
  if (!AContents.Object.isEmpty()) {
    const QSize natural = TPrintImageUtils::NaturalSizeTw(AContents.Object);
    // The box is 22 mm wide and 28 mm high, around 1247 by 1587 twips.
    AContents.ObjectSizeTw = CalcMaxSize(natural, QSize(mm2tw(22), mm2tw(28)));
  }
}

// False when no table was merged, in which case the styles are left alone. The style update walks
// the whole body, not just this table.
bool TMorvWPRPrinterCertASMEBase::TableMerge(const QString& ABookmark, TBaseData* AData) {
  const TParagraph table = MergeTableSimple(ABookmark, AData, static_cast<unsigned>(poDeleteBookmark) | poNormalizeColWidth);
  if (!table) return false;
  TmyWPStyles::UpdateTabelStyleAll(FWPR->Body().first_child());
  return true;
}

// Leaves FPrintData on AData afterwards, so a caller that merges something else next has to set
// its own node first.
void TMorvWPRPrinterCertASMEBase::MergeWith(TParagraph APar, TBaseData* AData) {
  if (!APar) return;
  FPrintData = TPrintData(AData);
  MergePart(APar);
}

// ------------------------------------------------------------------ sections

void TMorvWPRPrinterCertASMEOverview::Print() {
  TMorvWPRPrintoutBase::Print();
  TableMerge(QStringLiteral("tbl_HeadData"), FData);
}

void TMorvWPRPrinterCertASMEOverview2::Print() {
  TMorvWPRPrintoutBase::Print();
  TWeldQuali* q = Quali();
  TTablePars pars;
  if (TBaseListBBase* centres = asmeCertList(q, "WeldQualiTestCenterList");
      centres && asmeCertTable(*FWPR, "tbl_testcenters", pars)) {
    // The header takes its captions from the list itself and is merged whether or not there are
    // centres to print. A list with nothing but blank items gets one empty row instead of a row
    // per item.
    MergeTableHeaderSimple2(pars.headerRow, centres);
    if (asmeCertHasPrintData(centres))
      MergeListTableContentSimple2(pars.musterRow, centres, poNormalizeColWidth | poUpdateStyle);
    else
      EmptyFillRows(pars.musterRow, 1);
  }
  const QString norm = q ? QString(q->GetWorldNorm()) : QString();
  if (norm == u"A" || norm == u"W") TableMerge(QStringLiteral("tbl_Declaration"), FData);
}

void TMorvWPRPrinterCertASMEBaseMetals::Print() {
  TMorvWPRPrintoutBase::Print();
  const TWeldQuali* q = Quali();
  TableMerge(QStringLiteral("tbl_BaseMetals"), FData);
  // Both variable tables go for an operator ("O") under norm "A". An operator under "W" keeps
  // them, as does a missing qualification, for which the flag is false.
  const bool asmeOperator = q && q->GetWorldNorm() == u"A" && q->WelderType() == u"O";
  for (const char* name : {"tbl_BaseMetalVariables", "tbl_BaseMetalThickness"}) {
    if (asmeOperator) {
      const TParagraph table = TmyWPUtils::GetBookmarkTable(*FWPR, QString::fromLatin1(name), true);
      if (table) TmyWPUtils::DeleteTable(table);
    } else {
      TableMerge(QString::fromLatin1(name), FData);
    }
  }
}

void TMorvWPRPrinterCertASMEOperator1::Print() {
  TMorvWPRPrintoutBase::Print();
  TWeldQuali* q = Quali();
  const TWeldQualiProcessList* processes = q ? q->GetProcesses() : nullptr;
  const bool asmeOperator = q && q->GetWorldNorm() == u"A" && q->WelderType() == u"O";
  if (asmeOperator && processes && processes->Count() > 0) {
    // The table has room for one set of values: they come from the test scope of the first
    // process, and further processes do not appear in it.
    TableMerge(QStringLiteral("tbl_Operator1"), asmeCertScope(processes->ItemData(0), "T"));
    return;
  }
  // Reached for other welder types and norms and for an operator without processes. The enclosing
  // layout table goes too, so that no empty frame is left on the page.
  asmeCertDropTable(TmyWPUtils::GetBookmarkTable(*FWPR, QStringLiteral("tbl_Operator1"), true));
}

void TMorvWPRPrinterCertASMETestResults::Print() {
  TMorvWPRPrintoutBase::Print();
  TTablePars pars;
  if (!asmeCertTable(*FWPR, "tbl_TestResults", pars)) return;
  TBaseListBBase* exams = asmeCertList(Quali(), "ExamAList");
  // Without tests the whole table goes, title and header included.
  if (!exams || exams->Count() == 0) {
    TmyWPUtils::DeleteTable(pars.table);
    return;
  }
  // the title row, then the header with the list's captions and a row per test
  if (const TParagraphs rows = TableRows(pars.table); !rows.empty() && rows.front() != pars.headerRow)
    MergeParSimple(rows.front(), FData);
  // The list's captions and rows follow the title row, which was merged from the qualification. A
  // template that starts with the header row has no title, and the check above keeps that row from
  // being merged with the wrong data.
  MergeTableHeaderSimple2(pars.headerRow, exams);
  MergeListTableContentSimple2(pars.musterRow, exams, poNormalizeColWidth);
  TmyWPStyles::UpdateTabelStyleAll(FWPR->Body().first_child());
}

void TMorvWPRPrinterCertASMEHeader::Print() {
  TMorvWPRPrintoutBase::Print();
  const TParagraph table = TmyWPUtils::GetBookmarkTable(*FWPR, QStringLiteral("tableHeader"), true);
  if (!table) return;
  // MergePart takes no data argument, so the qualification is made the current node first.
  FPrintData = TPrintData(FData);
  MergePart(table);
  TmyWPStyles::NormalizeColWidth(table);
  TmyWPStyles::UpdateTabelStyle(table);
  // Header and footer have roots of their own, which a style update of the body does not reach; a
  // part that is absent is skipped.
  for (TPrintPart part : {TPrintPart::Header, TPrintPart::Footer})
    if (const TParagraph root = FWPR->Part(part)) TmyWPStyles::UpdateTabelStyleAll(root.first_child());
}

// ------------------------------------------------------------------ process data

void TMorvWPRPrinterCertASMEProcessData::SetData(TBaseData* AData) {
  // The base call comes first because Quali() reads the FData it stores.
  TMorvWPRPrinterCertASMEBase::SetData(AData);
  const TWeldQuali* q = Quali();
  FWelderType = q ? q->WelderType() : QString();
  const TWeldQualiProcessList* processes = q ? q->GetProcesses() : nullptr;
  // Up to two processes use the two-column form, three or more the three-column form. A fourth
  // process has no column.
  FMaxCol = processes && processes->Count() > 2 ? 3 : 2;
}

// Collects the parameters that get a row, in the order of the matrix. One enabled, printable value
// in the test or range scope of a single process is enough to list a parameter for all columns.
// FWelderType takes part in the decision, so SetData has to run before.
void TMorvWPRPrinterCertASMEProcessData::MakePrintList() {
  FParameterList.clear();
  const TMatrixItem* matrix = TMatrixUtils::GetMatrixFromName(QStringLiteral("WelderQualiScopePro"));
  const TWeldQualiProcessList* processes = Quali() ? Quali()->GetProcesses() : nullptr;
  if (!matrix || !processes) return;
  const auto prints = [this](const TBaseData* AScope, const QString& AName) {
    const TValueData* v = AScope ? AScope->ValueD(AName) : nullptr;
    return v && TBaseDataHelper::GetEnable(v) && TBaseDataHelper::Printable(v, FWelderType);
  };
  for (const TMatrixItem* item : matrix->Items()) {
    if (item->SRef(QStringLiteral("Level")) == u"A") continue;
    const QString name = item->GetDataName();
    // A name that occurs again in the matrix still gets one row.
    if (FParameterList.contains(name)) continue;
    for (int i = 0; i < processes->Count(); ++i) {
      const TBaseData* process = processes->ItemData(i);
      if (prints(asmeCertScope(process, "T"), name) || prints(asmeCertScope(process, "R"), name)) {
        FParameterList << name;
        break;
      }
    }
  }
}

void TMorvWPRPrinterCertASMEProcessData::PrepareTables() {
  // Column 0 holds the caption, then come the test columns and then as many range columns. With
  // FMaxCol 2 the tests are in columns 1 and 2 and the ranges in 3 and 4; with 3 they are in 1 to
  // 3 and 4 to 6.
  FTestColOffset = 1;
  FRangeColOffset = FMaxCol + 1;
  FProcessTableName = QStringLiteral("tbl_ProcessData%1Col").arg(FMaxCol);
  FPositionTableName = QStringLiteral("tbl_SubPosition%1Col").arg(FMaxCol);
  // The template carries variants of both tables for different column counts; those not chosen are
  // deleted, and a bookmark that is not there is passed over.
  for (int n = 1; n <= 3; ++n) {
    if (n == FMaxCol) continue;
    for (const char* kind : {"tbl_ProcessData%1Col", "tbl_SubPosition%1Col"}) {
      const TParagraph table = TmyWPUtils::GetBookmarkTable(*FWPR, QString::fromLatin1(kind).arg(n), true);
      if (table) DeletePar(table);
    }
  }
}

void TMorvWPRPrinterCertASMEProcessData::PrepareRows() {
  TTablePars process;
  TTablePars position;
  // The bookmarks are kept at this stage because DataFillData finds the process table by the same
  // name again. If a table or its template row is missing, no rows are added.
  if (!TmyWPUtils::GetBookmarkParsKeep(*FWPR, FProcessTableName, process) ||
      !TmyWPUtils::GetBookmarkParsKeep(*FWPR, FPositionTableName, position) || !process.musterRow ||
      !position.musterRow)
    return;
  const TWeldQualiProcessList* processes = Quali() ? Quali()->GetProcesses() : nullptr;
  const int count = processes ? processes->Count() : 0;
  // Moves on to the row just added, so the rows come out in list order. They all stand after the
  // template row, which DataFillData relies on.
  TParagraph last = process.musterRow;
  for (const QString& name : FParameterList) {
    const bool posRange = name.startsWith(QLatin1String("wqsPosRange"));
    const TParagraph row = TmyWPUtils::DuplicateTableRow(last, posRange ? position.musterRow : process.musterRow);
    const TParagraphs cells = RowCells(row);
    // the marker of the template row does not go along
    for (const TParagraph& f : MergeFieldsIn(row))
      if (FieldName(f).contains(QLatin1String("RowTemp"))) DeleteField(f);
    // tokens go into the cells' paragraphs, which carry the cells' text style
    const auto put = [](const TParagraph& ACell, const QString& AToken) {
      const TParagraph par = ACell.child("p");
      SetParText(par ? par : ACell, AToken);
    };
    // For "wqsPosition" this writes "$TxwqsPosition$" for the caption and "$VawqsPosition$" for
    // the values. The tokens name no scope; the cell's column decides that when it is filled.
    if (!cells.empty()) put(cells[0], QStringLiteral("$Tx%1$").arg(name));
    for (int i = 0; i < count && i < FMaxCol; ++i) {
      const QString token = QStringLiteral("$Va%1$").arg(name);
      if (posRange) {
        if (1 + i < static_cast<int>(cells.size())) put(cells[1 + i], token);
      } else {
        if (FTestColOffset + i < static_cast<int>(cells.size())) put(cells[FTestColOffset + i], token);
        // the positions qualified are the position range rows below, in the form's words: the range of the
        // test position itself ("[groove] + [fillet]") would say the same again in brackets
        const bool rangesBelow =
            name == u"wqsPosition" &&
            std::any_of(FParameterList.cbegin(), FParameterList.cend(),
                        [](const QString& AName) { return AName.startsWith(QLatin1String("wqsPosRange")); });
        if (FRangeColOffset + i < static_cast<int>(cells.size()))
          put(cells[FRangeColOffset + i], rangesBelow ? QString() : token);
      }
    }
    last = row;
  }
  // The position table only lent its template row, which the loop copies from, so it can go once
  // the loop is done.
  if (const TParagraph table = position.table) DeletePar(table);
  // Turns the tokens into merge fields, which DataFillData then fills.
  ConvertMergeTokens(process.table);
}

void TMorvWPRPrinterCertASMEProcessData::DataFillData() {
  TTablePars process;
  if (!TmyWPUtils::GetBookmarkPars2(*FWPR, FProcessTableName, process,
                                    poDeleteBookmark | poDeleteRowTempMarker | poAllText))
    return;
  const TWeldQualiProcessList* processes = Quali() ? Quali()->GetProcesses() : nullptr;
  const int count = processes ? processes->Count() : 0;
  const TParagraphs rows = TableRows(process.table);
  // Rows up to and including the template row are header material and are skipped; the parameter
  // rows start behind it.
  bool after = false;
  for (const TParagraph& row : rows) {
    if (row == process.musterRow) {
      after = true;
      continue;
    }
    if (!after) continue;
    const TParagraphs cells = RowCells(row);
    // a position row: the caption spans the test columns, the range values follow
    const bool posRange = static_cast<int>(cells.size()) == 1 + FMaxCol;
    // Finds process and scope from the cell's position. With FMaxCol 3 a full row has 7 cells:
    // cell 2 is the test of process index 1 and cell 5 its range (5 - 4 = 1). A position row has 4
    // cells, and its cell 2 is the range of process index 1. Captions read the test scope of the
    // first process.
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
      int index = 0;
      const char* scope = "T";
      if (c == 0) {
        index = 0;
      } else if (posRange) {
        index = c - 1;
        scope = "R";
      } else if (c >= FRangeColOffset) {
        index = c - FRangeColOffset;
        scope = "R";
      } else {
        index = c - FTestColOffset;
      }
      // Cells beyond the last process are left unmerged. This also keeps a null process list from
      // being used, since count is 0 then.
      if (index >= count) continue;
      MergeWith(cells[c], asmeCertScope(processes->ItemData(index), scope));
    }
  }
  // The template row goes after the loop, which needs it to tell where the parameter rows begin.
  DeletePar(process.musterRow);
  // the header's captions
  if (!rows.empty()) MergeWith(rows.front(), FData);
  TmyWPStyles::UpdateTabelStyleAll(FWPR->Body().first_child());
  TmyWPStyles::NormalizeColWidth(process.table);
}

void TMorvWPRPrinterCertASMEProcessData::Print() {
  TMorvWPRPrintoutBase::Print();
  // The order matters: the list decides the rows, PrepareTables sets the table names and column
  // offsets, PrepareRows writes the tokens by them, and DataFillData merges what is then in the
  // cells.
  MakePrintList();
  PrepareTables();
  PrepareRows();
  DataFillData();
}

}  // namespace morv
