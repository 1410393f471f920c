// The fill steps and the value answers of the ASME/AWS WPS printout
// (WPSPrintASME.h): sketches, deposit rows, the pass tables four passes wide,
// gas rows, the heat-treatment alternatives and the clean-up.
#include <QSet>
#include <QStringList>

#include "data/Hooks.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/Graphics.h"
#include "lang/Lingua.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintImages.h"
#include "print/document/PrintTasks.h"
#include "print/document/PrintTexts.h"
#include "print/document/WPUtils.h"
#include "print/merge/FieldGrammar.h"
#include "print/merge/MailMerge.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/wps/print/WPSPrintASME.h"
#include "procedureui/wps/print/WPSPrintSections.h"

namespace morv {

namespace {

// The text of a value below a node.
QString asmeRaw(const TBaseData* AParent, const QString& APath) {
  const TBaseData* node = AParent ? AParent->DataD(APath) : nullptr;
  const TValueData* v = node ? node->AsValue() : nullptr;
  return v ? v->GetS().trimmed() : QString();
}

bool asmeFlag(const TBaseData* AParent, const QString& APath) {
  const TBaseData* node = AParent ? AParent->DataD(APath) : nullptr;
  const TValueData* v = node ? node->AsValue() : nullptr;
  return v && v->GetAsBoolean();
}

// Whether a node of a pass prints for the pass's process: a value as the
// pass table shows it (WPSPrintEnabled, also below a group the process does
// not use), a node (filler, gas, current) by the rule of the entry that
// declares it, not by that of its own catalogue.
bool asmePassEnabled(const TBaseData* ANode) {
  if (!ANode) return false;
  if (ANode->AsValue()) return WPSPrintEnabled(ANode);
  if (ANode->GUIStates().isCalced()) return TMatrixUtils::isPrintEnabled(ANode);
  const TMatrixItem* entry = ANode->DeclaringMaItem();
  return entry ? entry->Enabled(ANode->GetParentDataD(), ANode) : true;
}

bool asmeIsSection(const TParagraph& APar) {
  return APar && mwpIsNormal(APar) && AttrS(APar, "class").split(QLatin1Char(' ')).contains(QLatin1String("section"));
}

// The block before a node among its siblings (elements only).
TParagraph asmePrevBlock(const TParagraph& APar) {
  for (TParagraph p = APar.previous_sibling(); p; p = p.previous_sibling())
    if (p.type() == pugi::node_element) return mwpIsBlock(p) ? p : TParagraph();
  return {};
}

// A table that has nothing to print goes with its headings and the plain
// paragraph after it.
void asmeDeleteTableWithHeading(TParagraph ATable) {
  if (!ATable) return;
  const TParagraph after = NextBlockSibling(ATable);
  if (after && mwpIsNormal(after) && ParIsEmpty(after)) DeletePar(after);
  for (TParagraph before = asmePrevBlock(ATable); asmeIsSection(before); before = asmePrevBlock(ATable))
    DeletePar(before);
  DeletePar(ATable);
}

// The table and the plain paragraph after it.
void asmeDeleteTableAndNext(TParagraph ATable) {
  if (!ATable) return;
  const TParagraph after = NextBlockSibling(ATable);
  if (after && mwpIsNormal(after)) DeletePar(after);
  DeletePar(ATable);
}

// The first paragraph of a cell (made when the cell has none).
TParagraph asmeCellPar(TParagraph ACell) {
  for (TParagraph c = ACell.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && mwpIsBlock(c) && !mwpIsTable(c) && !mwpIsRow(c) && !mwpIsCell(c)) return c;
  return ACell.append_child("p");
}

constexpr const char* kAsmeGasKinds[] = {"SGas", "FGas", "PGas", "TGas"};

// Whether a gas of a pass gets a row: one with a value in a column of the
// row; the shielding gas also when it is marked as not used ("No"). A
// backing, plasma or trailing gas without a value is no part of the WPS.
bool asmeGasPrints(const TBaseData* AGas) {
  for (const char* value : {"Descr", "Menge", "VorStrom", "NachStrom", "Manuf"})
    if (!asmeRaw(AGas, QLatin1String(value)).isEmpty()) return true;
  return AGas->GetXMLName() == u"SGas" && !asmeFlag(AGas, QStringLiteral("YN"));
}

}  // namespace

// ------------------------------------------------------------------ values

void TffWPSPrintASME::AnswerValue(const QString& AName, TMergeInsertContents& AContents, int AFontSize,
                                  unsigned AOptions) {
  const TFieldInfo info = ParseFieldName(AName);
  QString rest;
  FieldKindOf(info.Name, rest);
  TBaseData* data = FCurrentPrintInfo.Data;
  auto* pass = dynamic_cast<TLageElement*>(data);
  const auto answer = [&](const TMorvLangTexte& ATexte) {
    AContents.Html = TPrintTextUtils::MakeText(ATexte, AOptions, AFontSize);
    AContents.Options |= mmMergeAsHTML | mmDeleteThisField;
  };
  // what the printout works out itself
  if (rest == u"wpsProcesses") {
    QStringList processes;
    for (TLageElement* p : Passes()) {
      QString text = asmeRaw(p, QStringLiteral("Procedure"));
      const TBaseData* type = p->DataD(QStringLiteral("ManuAuto"));
      const QString typeText = type && asmePassEnabled(type) && !asmeRaw(p, QStringLiteral("ManuAuto")).isEmpty()
                                   ? DataHooks().MatrixTexts->PrintTexte(type, true).Text1
                                   : QString();
      if (!typeText.isEmpty()) text += QStringLiteral(" (") + typeText + u')';
      if (!text.isEmpty() && !processes.contains(text)) processes << text;
    }
    TMorvLangTexte t;
    t.Text1 = processes.join(QStringLiteral(", "));
    answer(t);
    return;
  }
  if (rest == u"wpsPrequalifiedMark" || rest == u"wpsTestedMark") {
    // the method of qualification the WPS states; without one, qualified by
    // testing when the WPS names its supporting PQR, else prequalified
    const QString method = asmeRaw(WPS(), QStringLiteral("DataA/QType"));
    const bool tested = method == u"vaqPrequalified" ? false
                        : method.isEmpty()         ? !asmeRaw(WPS(), QStringLiteral("DataA/PQR")).isEmpty()
                                                   : true;
    AContents.Text = (rest == u"wpsTestedMark") == tested ? QStringLiteral("\u2612") : QStringLiteral("\u2610");
    AContents.Options |= mmDeleteThisField;
    return;
  }
  const QString gasKind = rest.startsWith(QLatin1String("Pass")) && rest.endsWith(QLatin1String("GasKind"))
                              ? rest.mid(4, rest.size() - 4 - 4)
                              : QString();
  if (!gasKind.isEmpty()) {
    // the kind of a gas row: the caption of its gas (shielding, backing, ...)
    if (!pass) return;
    TMatrixItem* entry = TMatrixUtils::GetMatrixItemFromDataPath(gasKind == u"Gas" ? QStringLiteral("SGas") : gasKind,
                                                                 TMatrixUtils::GetMatrixFromName(QStringLiteral("WPSLage")));
    if (!entry || !DataHooks().MatrixTexts) return;
    answer(DataHooks().MatrixTexts->PrintTextN(entry, QStringLiteral("A"), nullptr, QString()));
    return;
  }
  if (rest == u"PasstFillet") {
    // a groove qualification covers all fillet sizes: said where the pass welds fillets
    if (!pass) return;
    TMorvLangTexte t;
    if (!asmeRaw(pass, QStringLiteral("WeldPosFillet")).isEmpty())
      t = Lingua().PrintCaptionTexte(QStringLiteral("Print"), QStringLiteral("wpsAAllFillets"), {}, QStringLiteral("A"));
    answer(t);
    return;
  }
  const QString path = WPSPrintASMEPath(rest);
  if (path.isEmpty()) return;
  const bool passField = rest.startsWith(QLatin1String("Pass"));
  TBaseData* node = nullptr;
  if (passField) {
    // a pass value only from a pass: never from the WPS or another step's data
    if (!pass) return;
    node = pass->DataD(path);
  } else if (data && !pass) {
    node = data->DataD(path);
    // a part ("DataE") answers the paths below it
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    if (!node && slash > 0 && data->GetXMLName() == path.left(slash)) node = data->DataD(path.mid(slash + 1));
  }
  if (!node || !node->ParentData()) return;
  const bool enabled = passField ? asmePassEnabled(node) : WPSPrintEnabled(node);
  if (!enabled) {
    AContents.Text = FCurrentPrintInfo.DisabledSign;
    AContents.Options |= mmDeleteThisField;
    return;
  }
  TMorvLangTexte texte;
  if (rest == u"PassFillerSZWSize") {
    // the size of the filler: as written for the printout, else its size,
    // else its diameter ("Ø 1.2")
    texte.Text1 = asmeRaw(pass, QStringLiteral("SZW/SZWSizeP"));
    if (texte.Text1.isEmpty()) texte.Text1 = asmeRaw(pass, QStringLiteral("SZW/Size"));
    const TBaseData* diameter = pass->DataD(QStringLiteral("SZW/DMesser"));
    if (texte.Text1.isEmpty() && diameter && asmePassEnabled(diameter) &&
        !asmeRaw(pass, QStringLiteral("SZW/DMesser")).isEmpty()) {
      const auto& texts = DataHooks().MatrixTexts;
      const QString d = texts ? texts->PrintTexte(diameter, !info.ValMitEinheit).Text1
                              : diameter->PrintText(!info.ValMitEinheit);
      texte.Text1 = QStringLiteral("\u00d8 ") + d.trimmed();
    }
    answer(texte);
    return;
  }
  const TValueData* value = node->AsValue();
  if (WPSPrintDefaultPassName(node, texte)) {
    // the name a new pass is given, in the print language
  } else if (value && value->VType() == TValueTypeEnum::vtBool)
    // a switch prints as yes or no
    texte = Lingua().PrintCaptionTexte(QStringLiteral("New"), value->GetAsBoolean() ? QStringLiteral("vaYes") : QStringLiteral("vaNo"),
                                       {}, QStringLiteral("A"));
  else if (const auto& texts = DataHooks().MatrixTexts)
    texte = texts->PrintTexte(node, !info.ValMitEinheit);
  else
    texte.Text1 = node->PrintText(!info.ValMitEinheit);
  // a number kept as text gets its unit; a computed node (the heat input) that of its value
  const TBaseData* unitNode = value ? node : node->DataD(QStringLiteral("Calc"));
  if (const QString unit = WPSPrintMissingUnit(unitNode);
      info.ValMitEinheit && !unit.isEmpty() && !texte.Text1.isEmpty() && !texte.Text1.contains(unit))
    texte.Text1 += QLatin1Char(' ') + unit;
  if (info.Has(ftBrackets) && !texte.Text1.isEmpty()) {
    texte.Text1 = QLatin1Char('(') + texte.Text1 + QLatin1Char(')');
    if (!texte.Text2.isEmpty()) texte.Text2 = QLatin1Char('(') + texte.Text2 + QLatin1Char(')');
  }
  if (rest == u"PassCurrent" || rest == u"PassOscillation") {
    // kept as it is; its columns line up at a right tab 2 mm inside the cell
    AContents.Text = texte.Text1;
    AContents.Options |= mmDeleteThisField;
    if (texte.Text1.contains(QLatin1Char('\t')) && AContents.Paragraph)
      FAfterEndUpdateTasks.AddTask(AContents.Paragraph, QString::fromLatin1(PRINTTASK_SETRIGHTTAB), QStringLiteral("2"));
    return;
  }
  if ((rest == u"PassRemark1" || rest == u"PassRemark2" || rest == u"PassFillerRemark") && AContents.Paragraph)
    FAfterEndUpdateTasks.AddTask(AContents.Paragraph, QString::fromLatin1(PRINTTASK_SET_TEXT_ALIGN), QStringLiteral("Left"));
  if (rest == u"wpsRemarkA" && texte.Text1.trimmed().isEmpty()) RemarkPar = AContents.Paragraph;
  answer(texte);
}

// ------------------------------------------------------------------ fill steps

void TffWPSPrintASME::ApplyBaseMetalSwitches() {
  const auto on = [this](const QString& AName) {
    if (AName == u"MatNo") return FSwitches.MatNo;
    if (AName == u"ISOGroup") return FSwitches.ISOGroup;
    if (AName == u"PINo") return FSwitches.PINo;
    if (AName == u"AWSMatNo") return FSwitches.AWSMatNo;
    if (AName == u"UNSNo") return FSwitches.UNSNo;
    return true;
  };
  for (TParagraph c = WPR().Body().first_child(); c; c = c.next_sibling()) {
    if (!mwpIsTable(c)) continue;
    for (const TParagraph& row : TableRows(c)) {
      const QString name = AttrS(row, "switch");
      if (!name.isEmpty() && !on(name)) DeletePar(row);
    }
  }
}

void TffWPSPrintASME::Fill_Pics() {
  TDataD_Pics* pics = WPS() ? WPS()->GetDataD_Pics() : nullptr;
  for (const char* name : {"Pic1", "Pic2"}) {
    const TParagraph anchor = FindBookmark(WPR(), QStringLiteral("wps") + QLatin1String(name), true);
    if (!anchor) continue;
    const TParagraph par = ParagraphOf(anchor);
    DeleteBookmark(anchor);
    const QByteArray bytes = TPrintImageUtils::PictureBytes(pics ? pics->DataD(QLatin1String(name)) : nullptr, false);
    if (bytes.isEmpty() || !par) continue;
    // a sketch fits its column (42 x 40 mm), never enlarged
    const QSize natural = TPrintImageUtils::NaturalSizeTw(bytes);
    if (natural.isEmpty()) continue;
    TPrintImageUtils::InsertPicture(WPR(), par, bytes, CalcMaxSize(natural, QSize(mm2tw(42), mm2tw(40))));
  }
}

void TffWPSPrintASME::MergeWith(TParagraph ARoot, TBaseData* AData, const QString& ADisabledSign) {
  if (!ARoot) return;
  RenameMergeFields(ARoot, QStringLiteral("temp"));
  FCurrentPrintInfo.SetData2(ADisabledSign, AData);
  MergeText(
      WPR(), QStringLiteral("temp*"),
      [this](const QString& AName, TMergeInsertContents& AContents) { WPRMailMergeGetText(AName, AContents); }, ARoot,
      QStringLiteral("temp"));
}

void TffWPSPrintASME::Fill_Filler1() {
  const TParagraph anchor = FindBookmark(WPR(), QStringLiteral("Filler1"), true);
  if (!anchor) return;
  const TParagraph row = ParentRow(anchor);
  DeleteBookmark(anchor);
  if (!row) return;
  const std::vector<TLageElement*> passes = Passes();
  if (passes.empty()) {
    asmeDeleteTableWithHeading(ParentTable(row));
    return;
  }
  TParagraph last = row;
  for (TLageElement* pass : passes) {
    last = TmyWPUtils::DuplicateTableRow(last, row);
    MergeWith(last, pass);
  }
  DeletePar(row);
}

void TffWPSPrintASME::Fill_Lage3(TLageKind AKind) {
  const TPrintList& list = AKind == lkFiller2 ? FPrintList1 : FPrintList2;
  const int captionRow = AKind == lkFiller2 ? 0 : 1;
  const TParagraph first =
      TmyWPUtils::GetBookmarkTable(WPR(), AKind == lkFiller2 ? QStringLiteral("Filler2") : QStringLiteral("WeldData"), true);
  if (!first || static_cast<int>(TableRows(first).size()) < captionRow + 2) return;
  const std::vector<TLageElement*> passes = Passes();
  if (passes.empty()) {
    asmeDeleteTableWithHeading(first);
    return;
  }
  // four passes a table: copies of the still empty table, each with the paragraph after it
  const size_t count = (passes.size() + 3) / 4;
  const TParagraph after = NextBlockSibling(first);
  const bool withAfter = after && mwpIsNormal(after);
  std::vector<TParagraph> tables{first};
  TParagraph last = withAfter ? after : first;
  for (size_t t = 1; t < count; ++t) {
    const TParagraph copy = TmyWPUtils::DuplicateParagraph(last, first);
    tables.push_back(copy);
    last = withAfter ? TmyWPUtils::DuplicateParagraph(copy, after) : copy;
  }
  for (size_t t = 0; t < tables.size(); ++t) {
    const TParagraphs rows = TableRows(tables[t]);
    const TParagraphs captions = RowCells(rows[static_cast<size_t>(captionRow)]);
    const TParagraph muster = rows[static_cast<size_t>(captionRow + 1)];
    TLageElement* columns[4] = {};
    for (size_t c = 0; c < 4; ++c) {
      const size_t index = 4 * t + c;
      if (index >= passes.size()) continue;
      columns[c] = passes[index];
      // "A) 141": the pass's sign and process
      if (c + 1 < captions.size())
        SetParText(asmeCellPar(captions[c + 1]), asmeRaw(columns[c], QStringLiteral("Sign")) + QStringLiteral(") ") +
                                                       asmeRaw(columns[c], QStringLiteral("Procedure")));
    }
    // rows below the muster that name map rows ("group") head that part of
    // the form: the map rows of no part come first, then part by part, each
    // in map order, its heading before the first of its rows that prints
    std::vector<std::pair<TParagraph, QStringList>> parts;
    for (size_t r = static_cast<size_t>(captionRow + 2); r < rows.size(); ++r)
      if (const QString names = AttrS(rows[r], "group"); !names.isEmpty())
        parts.emplace_back(rows[r], names.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    const auto partOf = [&parts](const QString& ADataName) {
      for (size_t p = 0; p < parts.size(); ++p)
        if (parts[p].second.contains(ADataName)) return static_cast<int>(p) + 1;
      return 0;
    };
    TParagraph lastRow = rows.back();
    for (int part = 0; part <= static_cast<int>(parts.size()); ++part) {
      bool headed = part == 0;
      for (int i = 0; i < list.Count(); ++i) {
        const TPrintItem& item = list.Items(i);
        if (partOf(item.DataName) != part) continue;
        const bool remark = item.DataName == u"Remark1" || item.DataName == u"Remark2";
        bool wanted = false;
        for (TLageElement* pass : columns) {
          const TBaseData* node = pass ? pass->DataD(item.DataName) : nullptr;
          if (!node) continue;
          wanted = wanted || (remark ? !asmeRaw(pass, item.DataName).isEmpty() : asmePassEnabled(node));
        }
        if (!wanted) continue;
        if (!headed) {
          lastRow = TmyWPUtils::DuplicateTableRow(lastRow, parts[static_cast<size_t>(part - 1)].first);
          lastRow.remove_attribute("group");
          headed = true;
        }
        lastRow = TmyWPUtils::DuplicateTableRow(lastRow, muster);
        const TParagraphs cells = RowCells(lastRow);
        for (size_t c = 1; c < cells.size() && c <= 4; ++c) {
          RenamePartMergeFields(cells[c], QStringLiteral("VaPassParameter"), QStringLiteral("tempVa") + item.FieldName);
          FCurrentPrintInfo.SetData2(wpsprintasme::kDisabledSign, columns[c - 1]);
          MergeText(
              WPR(), QStringLiteral("temp*"),
              [this](const QString& AName, TMergeInsertContents& AContents) { WPRMailMergeGetText(AName, AContents); },
              cells[c], QStringLiteral("temp"));
          if (c == 1 && !cells.empty()) {
            RenamePartMergeFields(cells[0], QStringLiteral("TxPassParameter"), QStringLiteral("tempTx") + item.FieldName);
            MergeText(
                WPR(), QStringLiteral("temp*"),
                [this](const QString& AName, TMergeInsertContents& AContents) { WPRMailMergeGetText(AName, AContents); },
                cells[0], QStringLiteral("temp"));
          }
        }
      }
    }
    DeletePar(muster);
    for (const auto& [heading, names] : parts) DeletePar(heading);
  }
}

void TffWPSPrintASME::Fill_Gas2() {
  const TParagraph anchor = FindBookmark(WPR(), QStringLiteral("Gas"), true);
  if (!anchor) return;
  const TParagraph head = ParentRow(anchor);
  DeleteBookmark(anchor);
  const TParagraph table = ParentTable(head);
  if (!head || !table) return;
  const TParagraphs rows = TableRows(table);
  TParagraph muster;
  for (size_t i = 0; i + 1 < rows.size(); ++i)
    if (rows[i] == head) muster = rows[i + 1];
  if (!muster) return;
  TParagraph last = muster;
  int made = 0;
  for (TLageElement* pass : Passes()) {
    for (const char* kind : kAsmeGasKinds) {
      const TBaseData* gas = pass->DataD(QLatin1String(kind));
      if (!gas || !asmePassEnabled(gas) || !asmeGasPrints(gas)) continue;
      last = TmyWPUtils::DuplicateTableRow(last, muster);
      ++made;
      // a gas not used says so in place of its mixture
      if (!asmeFlag(gas, QStringLiteral("YN")))
        RenamePartMergeFields(last, QStringLiteral("VaPassGasDescr"), QStringLiteral("VaPassGasYN"));
      RenamePartMergeFields(last, QStringLiteral("Gas"), QLatin1String(kind));
      MergeWith(last, pass);
    }
  }
  DeletePar(muster);
  if (made == 0) asmeDeleteTableWithHeading(table);
}

void TffWPSPrintASME::PreparePostTreating() {
  const bool heating = WPS() && asmeFlag(WPS(), QStringLiteral("DataB/Heating"));
  asmeDeleteTableAndNext(
      TmyWPUtils::GetBookmarkTable(WPR(), heating ? QStringLiteral("PWHTNo") : QStringLiteral("PWHTYes"), true));
}

void TffWPSPrintASME::Fill_PWHT() {
  const TParagraph table = TmyWPUtils::GetBookmarkTable(WPR(), QStringLiteral("PWHTYes"), true);
  if (!table || !WPS()) return;
  MergeWith(table, WPS()->GetDataE());
}

void TffWPSPrintASME::CleanUp() {
  if (!RemarkPar) return;
  const TParagraph par = RemarkPar;
  RemarkPar = TParagraph();
  if (!WPR().Owns(par)) return;
  asmeDeleteTableWithHeading(ParentTable(par));
}

}  // namespace morv
