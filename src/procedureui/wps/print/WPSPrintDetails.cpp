// The details section of the WPS printout (TMorvWPRPrinterWPSDetails): the
// general rows, the pass, filler and gas tables, the heat treatments, the
// process tables with three processes side by side, and the remark.
#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>

#include "data/Hooks.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/Lingua.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintTexts.h"
#include "print/document/WPUtils.h"
#include "print/merge/MailMerge.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedures/WPSPrint.h"
#include "procedureui/wps/print/WPSPrintSections.h"

namespace morv {

namespace {

constexpr TGetParaOptions kTableOptions = poDeleteBookmark | poDeleteRowTempMarker | poDeleteHeadTempMarker | poAllText;
constexpr int kCellFontSize = 7;

TBaseData* nodeAt(const TBaseData* AParent, const QString& APrintName) {
  if (!AParent) return nullptr;
  return AParent->DataD(WPSPrintFieldPath(APrintName).replace(QLatin1Char('.'), QLatin1Char('/')));
}

bool flagOf(const TBaseData* AParent, const QString& APath) {
  const TBaseData* node = AParent ? AParent->DataD(APath) : nullptr;
  const TValueData* v = node ? node->AsValue() : nullptr;
  return v && v->GetAsBoolean();
}

// The print field of a node: the one its entry declares, else its name.
QString printFieldOf(const TBaseData* ANode) {
  const TMatrixItem* entry = ANode ? ANode->DeclaringMaItem() : nullptr;
  return entry ? entry->GetPrintField() : (ANode ? ANode->XMLName() : QString());
}

TMorvLangTexte captionTexte(const TBaseData* ANode) {
  if (!ANode || !ANode->ParentData()) return {};
  return TMatrixUtils::GetCaptionFromPrintField(printFieldOf(ANode), ANode->WorldNorm(), nullptr, ANode->ParentData(),
                                                QString());
}

// The caption of a node as its print field prints it, both print languages.
// Without its unit: the values of the process tables carry theirs, each
// value standing alone among the values of other passes.
QString captionHtml(const TBaseData* ANode) {
  if (!ANode || !ANode->ParentData()) return {};
  return TPrintTextUtils::MakeText(captionTexte(ANode), 0, kCellFontSize);
}

// The value of a node as it prints, with its unit (also a number kept in a
// text field, the calculated heat input). The grouped pass values hold only
// fields enabled for their pass, so no enabling is asked again.
QString valueHtml(const TBaseData* ANode) {
  if (!ANode) return {};
  TMorvLangTexte texte;
  if (WPSPrintDefaultPassName(ANode, texte)) return TPrintTextUtils::MakeText(texte, 0, kCellFontSize);
  if (const auto& texts = DataHooks().MatrixTexts)
    texte = texts->PrintTexte(ANode, false);
  else
    texte.Text1 = ANode->PrintText(false);
  if (const QString unit = WPSPrintMissingUnit(ANode); !unit.isEmpty()) {
    texte.Text1 += QLatin1Char(' ') + unit;
    if (!texte.Text2.isEmpty()) texte.Text2 += QLatin1Char(' ') + unit;
  }
  return TPrintTextUtils::MakeText(texte, 0, kCellFontSize);
}

const TProcessParamItem* findParam(const TProcessItem* AItem, const QString& AName) {
  if (!AItem) return nullptr;
  for (const auto& p : AItem->ProcessParamList)
    if (p->ParamName == AName) return p.get();
  return nullptr;
}

bool hasValues(const TProcessParamItem* AParam) {
  if (!AParam) return false;
  for (const auto& v : AParam->ValueList)
    if (v->Data() && WPSHasPrintData(v->Data())) return true;
  return false;
}

QString parentPath(const QString& AParamName) {
  const qsizetype slash = AParamName.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : AParamName.left(slash);
}

void appendHtml(TParagraph ACell, const QString& AHtml) {
  TParagraph par = ACell.child("p");
  if (!par) par = ACell.append_child("p");
  TParagraph holder = par.append_child("span");
  if (!SetFieldHtml(holder, AHtml)) holder.append_child(pugi::node_pcdata).set_value(AHtml.toUtf8().constData());
}

// A sub-value's row: no rule above it, its caption indented 5 mm.
void markSubValueRow(TParagraph ARow, TParagraph APrevRow) {
  for (TParagraph cell : RowCells(ARow)) {
    SetAttrS(cell, "style", AttrS(cell, "style") + QStringLiteral("border-top-width: 0px; "));
  }
  if (APrevRow)
    for (TParagraph cell : RowCells(APrevRow))
      SetAttrS(cell, "style", AttrS(cell, "style") + QStringLiteral("border-bottom-width: 0px; "));
  const TParagraphs cells = RowCells(ARow);
  if (!cells.empty()) SetWPAttr(cells.front(), WPAT_PaddingLeft, mm2tw(5));
}

// The mark of a row that carries the caption of a group of sub-values.
constexpr const char* kGroupRow = "wpsGroupRow";

}  // namespace

TWPSData* TMorvWPRPrinterWPSDetails::WPS() const { return dynamic_cast<TWPSData*>(FData); }

void TMorvWPRPrinterWPSDetails::Print() {
  if (!WPS() || !FWPR) return;
  DataFillGeneral();
  DataFillDetails();
  DataFillSZW();
  DataFillGas();
  DataFillPreheat();
  DataFillSoaking();
  DataFillPWHT();
  DataFillProcesses();
  DataFillRemark();
}

void TMorvWPRPrinterWPSDetails::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  const TFieldInfo info = ExtractTextInfo(AFieldName);
  if (info.Name == QLatin1String("VaPassGasNos")) {
    // the numbers of the pass's gases in the gas table
    AContents.Clear();
    auto* pass = dynamic_cast<TLageElement*>(FPrintData.FData);
    if (!pass) return;
    QStringList numbers;
    for (const char* gas : {"SGas", "FGas", "PGas", "TGas"}) {
      const TBaseData* no = pass->DataD(QString::fromLatin1(gas) + QStringLiteral("/GasNo"));
      const TValueData* v = no ? no->AsValue() : nullptr;
      if (v && !v->GetValue().isEmpty() && !numbers.contains(v->GetValue())) numbers << v->GetValue();
    }
    AContents.Text = numbers.join(QStringLiteral(", "));
    AContents.Options |= mmDeleteThisField;
    return;
  }
  if (info.Name == QLatin1String("VaPassPolarity")) {
    // the pass table's narrow column: the polarity as its sign ("DC+"), the
    // process table spells it out
    static const QHash<QString, QString> signs{{QStringLiteral("vaDCEP"), QStringLiteral("DC+")},
                                               {QStringLiteral("vaDCEN"), QStringLiteral("DC\u2212")},
                                               {QStringLiteral("vaAC"), QStringLiteral("AC")}};
    const auto* pass = dynamic_cast<TLageElement*>(FPrintData.FData);
    const TValueData* v = pass ? pass->ValueD(QStringLiteral("StromArt")) : nullptr;
    const auto sign = v && WPSPrintEnabled(v) ? signs.constFind(v->GetS().trimmed()) : signs.constEnd();
    if (sign != signs.constEnd()) {
      AContents.Clear();
      AContents.Text = *sign;
      AContents.Options |= mmDeleteThisField;
      return;
    }
  }
  TMorvWPRPrinterWPSBase::WPRMailMergeGetText(AFieldName, AContents);
  // columns whose catalogue entry has no print caption (the gases' number,
  // designation and manufacturer) are captioned by print texts
  static const QHash<QString, QString> fallback{{QStringLiteral("TxGasNo"), QStringLiteral("wpsGasNos")},
                                                {QStringLiteral("TxDescr"), QStringLiteral("wpsDesignation")},
                                                {QStringLiteral("TxManuf"), QStringLiteral("wpsManufacturer")}};
  const auto it = fallback.constFind(info.Name);
  if (it != fallback.constEnd() && AContents.Html.trimmed().isEmpty() && AContents.Text.trimmed().isEmpty()) {
    AContents.Html = TPrintTextUtils::MakeText(Lingua().PrintCaptionTexte(QStringLiteral("Print"), *it),
                                               info.TextOptions, kCellFontSize);
    AContents.Options |= mmMergeAsHTML | mmDeleteThisField;
  }
}

void TMorvWPRPrinterWPSDetails::DataFillGeneral() {
  TTablePars pars;
  if (!TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("tableGeneral"), pars, kTableOptions) || !pars.musterRow)
    return;
  TBaseData* dataB = WPS()->GetDataB();
  TParagraph last = pars.musterRow;
  int added = 0;
  // the joint's details: throat thickness, backing, its material and the
  // method of back gouging, each only when it is filled in
  for (const char* name : {"ThroatThickness", "Backing", "BackingMaterial", "BackgougeMethod", "Raupe"}) {
    const QString n = QString::fromLatin1(name);
    TBaseData* node = nodeAt(dataB, n);
    if (!node || !WPSPrintEnabled(node) || !WPSHasPrintData(node)) continue;
    last = TmyWPUtils::DuplicateTableRow(last, pars.musterRow);
    const TParagraphs cells = RowCells(last);
    if (cells.size() < 2) continue;
    SetParText(cells[0], QStringLiteral("$Tx%1$").arg(n));
    SetParText(cells[1], QStringLiteral("$Va%1$").arg(n));
    ++added;
  }
  if (added == 0) {
    DeleteTable2(pars.table, poDeleteParAfterTable);
    return;
  }
  AddMusterRow(pars.musterRow);
  ConvertMergeTokens(pars.table);
  MergeTableWith(pars.table, dataB);
  DeletePar(pars.musterRow);
  TidyTable(pars.table);
}

void TMorvWPRPrinterWPSDetails::DataFillDetails() {
  TTablePars pars;
  if (!TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("tablePass"), pars, kTableOptions)) return;
  TLageList* passes = WPS()->GetDataC() ? WPS()->GetDataC()->GetLagen() : nullptr;
  MergeTableHeaderSimple2(pars.headerRow, passes);
  if (passes && WPSHasPrintData(passes))
    MergeListTableContentSimple2(pars.musterRow, passes, poNormalizeColWidth);
  else
    EmptyFillRows(pars.musterRow, 1);
  TidyTable(pars.table);
}

void TMorvWPRPrinterWPSDetails::DataFillSZW() {
  TTablePars pars;
  if (!TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("tableSZW"), pars, kTableOptions)) return;
  auto* list = dynamic_cast<TBaseListBBase*>(WPS()->DatabyName(QStringLiteral("PrSZWList")));
  MergeTableHeaderSimple2(pars.headerRow, list);
  if (list && WPSHasPrintData(list))
    MergeListTableContentSimple2(pars.musterRow, list, poNormalizeColWidth);
  else
    FillRow(pars.musterRow, 0, QString());
  TidyTable(pars.table);
}

void TMorvWPRPrinterWPSDetails::DataFillGas() {
  TTablePars pars;
  if (!TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("tableGas"), pars, kTableOptions)) return;
  TGasList* list = WPS()->GetDataC() ? WPS()->GetDataC()->GetGasList() : nullptr;
  QList<TBaseData*> gases;
  for (int i = 0; list && i < list->GasCount(); ++i)
    if (TGas* gas = list->Gas(i)) gases << gas;
  // captions from the first gas; without gases from the gas catalogue
  if (!gases.isEmpty()) {
    FPrintData = TPrintData(gases.first());
    MergePart(pars.headerRow);
  } else {
    MergeTableHeaderSimple2(pars.headerRow, TMatrixUtils::GetMatrixFromName(QStringLiteral("WPSGas")),
                            WPS()->WorldNorm());
  }
  if (!gases.isEmpty())
    MergeListTableContentSimple2(pars.musterRow, gases, poNormalizeColWidth);
  else
    FillRow(pars.musterRow, 0, QString());
  TidyTable(pars.table);
}

void TMorvWPRPrinterWPSDetails::DataFillPreheat() {
  const TParagraph table = Table(QStringLiteral("tablePreheat"));
  if (!table) return;
  const TParagraph methodCell = TmyWPTableUtils::GetCellFromFieldName(table, QStringLiteral("VawpsPreheatType"), false);
  MergeTableWith(table, WPS()->GetDataB());
  // the row of the preheating method goes when none is named
  if (methodCell && ParIsEmpty(methodCell))
    if (const TParagraph row = ParentRow(methodCell)) DeletePar(row);
  TidyTable(table);
}

void TMorvWPRPrinterWPSDetails::DataFillSoaking() {
  const TParagraph table = Table(QStringLiteral("tableSoaking"));
  if (!table) return;
  TBaseData* dataB = WPS()->GetDataB();
  const TBaseData* soaking = dataB ? dataB->DataD(QStringLiteral("Soaking")) : nullptr;
  const bool print = flagOf(soaking, QStringLiteral("YN")) &&
                     (WPSHasPrintData(nodeAt(dataB, QStringLiteral("Soaking/HoldTime"))) ||
                      WPSHasPrintData(nodeAt(dataB, QStringLiteral("Soaking/HoldTemp"))));
  if (!print) {
    DeleteTable2(table, poDeleteParBeforeTable);
    return;
  }
  MergeTableWith(table, dataB);
  TidyTable(table);
}

void TMorvWPRPrinterWPSDetails::DataFillPWHT() {
  const TParagraph table = Table(QStringLiteral("tablePWHT"));
  if (!table) return;
  const TParagraph remarkCell = TmyWPTableUtils::GetCellFromFieldName(table, QStringLiteral("VaRemark"), false);
  TBaseData* dataE = WPS()->GetDataE();
  // "none" is a line of its own, where the template has it
  const TParagraph none = Table(QStringLiteral("tablePWHTNone"));
  if (!flagOf(WPS()->GetDataB(), QStringLiteral("Heating")) || !WPSHasPrintData(dataE)) {
    DeleteTable2(table, none ? 0u : TParPrintOptions(poDeleteParBeforeTable));
    if (none) TidyTable(none);
    return;
  }
  if (none) DeleteTable2(none, 0u);
  MergeTableWith(table, dataE);
  if (remarkCell && ParIsEmpty(remarkCell))
    if (const TParagraph row = ParentRow(remarkCell)) DeletePar(row);
  TidyTable(table);
}

void TMorvWPRPrinterWPSDetails::DataFillRemark() {
  const TParagraph table = Table(QStringLiteral("tableRemark"));
  if (!table) return;
  TBaseData* dataA = WPS()->GetDataA();
  if (!WPSHasPrintData(dataA ? dataA->DataD(QStringLiteral("Remark")) : nullptr)) {
    DeleteTable2(table, poDeleteParBeforeTable);
    return;
  }
  MergeTableWith(table, dataA);
  TidyTable(table);
}

void TMorvWPRPrinterWPSDetails::DataFillProcesses() {
  const TParagraph first = Table(QStringLiteral("tableProcesses"));
  if (!first) return;
  TWPSPrintProcess& process = FProcess ? *FProcess : WPSPrintProcess();
  const int n = static_cast<int>(process.ProcessList.size());
  // a WPS without passes has no process data: heading and table go
  if (n <= 1) {
    DeleteTable2(first, poDeleteParBeforeTable);
    return;
  }
  int tableCount = 0;
  for (int j = 1; j < n; ++j)
    if (j % 3 == 1) ++tableCount;

  // the copies are made before any table is filled
  std::vector<TParagraph> tables{first};
  TParagraph previous = first;
  for (int k = 1; k < tableCount; ++k) {
    TParagraph spacer = previous.parent().insert_child_after("p", previous);
    SetAttrS(spacer, "class", QStringLiteral("spacer"));
    spacer.append_child(pugi::node_pcdata).set_value("\xC2\xA0");
    previous = previous.parent().insert_copy_after(first, spacer);
    tables.push_back(previous);
  }

  const TProcessItem* captions = process.ProcessList.front().get();
  for (int k = 0; k < tableCount; ++k) {
    const TParagraph table = tables[static_cast<size_t>(k)];
    const TParagraphs rows = TableRows(table);
    if (rows.empty()) continue;
    const TParagraph muster = rows.back();
    AddMusterRow(muster);
    // the entries of the value columns (none past the end of the list)
    const TProcessItem* entries[3] = {nullptr, nullptr, nullptr};
    for (int l = 1; l <= 3; ++l)
      if (3 * k + l < n) entries[l - 1] = process.ProcessList[static_cast<size_t>(3 * k + l)].get();

    // the head row names the processes of the columns
    if (rows.size() >= 2 && (AttrS(rows.front(), "wp-headrow") == QLatin1String("1"))) {
      const TParagraphs cells = RowCells(rows.front());
      if (!cells.empty()) SetParText(cells[0], QString());
      if (!cells.empty())
        appendHtml(cells[0], TPrintTextUtils::MakeText(Lingua().PrintCaptionTexte(QStringLiteral("Print"),
                                                                                  QStringLiteral("wpsProcessHead")),
                                                       0, kCellFontSize));
      for (int l = 1; l <= 3 && l < static_cast<int>(cells.size()); ++l) {
        SetParText(cells[static_cast<size_t>(l)], QString());
        if (entries[l - 1] && entries[l - 1]->ProcessValue())
          appendHtml(cells[static_cast<size_t>(l)], valueHtml(entries[l - 1]->ProcessValue()));
      }
    }

    // the parameters with a value in one of the columns
    QSet<QString> shown;
    for (const auto& param : captions->ProcessParamList)
      for (const TProcessItem* e : entries)
        if (hasValues(findParam(e, param->ParamName))) shown.insert(param->ParamName);
    // A group with a single value shown whose caption only adds to its
    // parent's ("Current" and its base current, "Heat input" and the
    // calculated one) prints as one row with the value's caption, and the
    // parent prints no row of its own.
    QHash<QString, int> shownInGroup;
    for (const QString& n : shown) ++shownInGroup[parentPath(n)];
    QSet<QString> collapsed, collapsedParents;
    for (const auto& param : captions->ProcessParamList) {
      const QString parent = parentPath(param->ParamName);
      if (parent.isEmpty() || !shown.contains(param->ParamName) || shownInGroup.value(parent) != 1) continue;
      const TBaseData* data = param->CaptionData();
      const QString own = captionTexte(data).Text1.trimmed();
      const QString group = captionTexte(data ? data->ParentData() : nullptr).Text1.trimmed();
      if (own.isEmpty() || group.isEmpty() || !own.startsWith(group, Qt::CaseInsensitive)) continue;
      collapsed.insert(param->ParamName);
      collapsedParents.insert(parent);
    }

    TParagraph last = muster;
    TParagraph printed;  // the last row added
    QString lastParent;
    QString lastName;  // the parameter of the last row
    for (const auto& param : captions->ProcessParamList) {
      const QString& name = param->ParamName;
      const TProcessParamItem* values[3] = {findParam(entries[0], name), findParam(entries[1], name),
                                           findParam(entries[2], name)};
      if (!hasValues(values[0]) && !hasValues(values[1]) && !hasValues(values[2])) continue;
      if (collapsedParents.contains(name)) continue;
      const QString parent = collapsed.contains(name) ? QString() : parentPath(name);
      const TBaseData* captionData = param->CaptionData();
      QString caption = captionHtml(captionData);
      // a sub-value without a caption of its own (the designation of a filler or
      // gas) stands for its parent: the parent's caption, no indent; the
      // parent's further sub-values follow it indented
      const bool standsForParent = caption.isEmpty() && !parent.isEmpty() && captionData && captionData->ParentData();
      if (standsForParent) caption = captionHtml(captionData->ParentData());
      // no group row under a row of the parent itself
      if (!standsForParent && !parent.isEmpty() && parent != lastParent && parent != lastName && captionData &&
          captionData->ParentData()) {
        // a group of sub-values starts under a row with its parent's caption
        TParagraph group = TmyWPUtils::DuplicateTableRow(last, muster);
        group.remove_attribute(kIsMusterRow);
        SetAttrS(group, kGroupRow, QStringLiteral("1"));
        SetWPAttr(group, WPAT_ParKeepN, 1);  // never the last row of a page
        for (const TParagraph& c : RowCells(group)) SetParText(c, QString());
        const TParagraphs groupCells = RowCells(group);
        if (!groupCells.empty()) appendHtml(groupCells.front(), captionHtml(captionData->ParentData()));
        last = group;
        printed = group;
      }
      TParagraph row = TmyWPUtils::DuplicateTableRow(last, muster);
      row.remove_attribute(kIsMusterRow);
      last = row;
      const TParagraphs cells = RowCells(row);
      if (cells.size() < 4) continue;
      for (const TParagraph& c : cells) SetParText(c, QString());

      // column 0: the caption from the caption entry; a sub-value is indented
      // 5 mm with no rule above it
      if (!parent.isEmpty() && !standsForParent) markSubValueRow(row, printed);
      lastParent = parent.isEmpty() ? QString() : parent;
      lastName = name;
      appendHtml(cells[0], caption);

      // columns 1 to 3: every distinct value, led by the signs of its passes.
      // A value whose own sub-values follow is their caption only: its value
      // is one of theirs ("Current" reads its base current), and would stand twice.
      const bool waveform = name == QLatin1String("WaveformControlled");
      const bool captionOnly = std::any_of(
          captions->ProcessParamList.begin(), captions->ProcessParamList.end(), [&](const auto& q) {
            if (parentPath(q->ParamName) != name) return false;
            for (const TProcessParamItem* e : {findParam(entries[0], q->ParamName), findParam(entries[1], q->ParamName),
                                               findParam(entries[2], q->ParamName)})
              if (hasValues(e)) return true;
            return false;
          });
      if (captionOnly) {
        SetAttrS(row, kGroupRow, QStringLiteral("1"));  // kept although its values are empty
        SetWPAttr(row, WPAT_ParKeepN, 1);
      }
      for (int l = 0; l < 3 && !captionOnly; ++l) {
        const TProcessParamItem* p = values[l];
        if (!p) continue;
        const TParagraph cell = cells[static_cast<size_t>(l + 1)];
        const bool several = p->ValueList.size() > 1;
        for (const auto& v : p->ValueList) {
          const TBaseData* data = v->Data();
          if (!data) continue;
          QString html;
          if (!waveform) {
            if (!ParIsEmpty(cell)) html += QLatin1String("<br/>");
            if (several) html += QLatin1Char('[') + HTMLEncode(v->Runs) + QLatin1String("]: ");
          }
          html += valueHtml(data);
          appendHtml(cell, html);
        }
      }
      printed = row;
    }
    DeletePar(muster);
    TmyWPUtils::DeleteEmptyTableRows(table, 1, QStringList{QString::fromLatin1(kIsMusterRow), QString::fromLatin1(kGroupRow)});
    // a single table has no column without a process: the others share its
    // width (a WPS of two processes prints no empty third one); the tables of
    // more than three processes keep their columns under each other
    if (tableCount == 1) {
      const TParagraphs head = RowCells(rows.front());
      for (int l = 3; l >= 1; --l)
        if (!entries[l - 1] && static_cast<size_t>(l) < head.size())
          TmyWPTableUtils::DeleteCol(head[static_cast<size_t>(l)]);
      const int rowCount = static_cast<int>(TableRows(table).size());
      for (int r = 0; r < rowCount; ++r) TmyWPUtils::RecalcTableColWidth_PC(table, r, 1);
    }
    TmyWPStyles::NormalizeColWidth(table);
  }
}

}  // namespace morv
