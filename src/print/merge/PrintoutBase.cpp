/*
 * Runs one section of a printout and supplies the merge, list, deletion and norm-filter steps its
 * Print is built from. Execute prepares the run, installs the merge handler, calls Print and
 * cleans up. The merge methods put what is to be printed into the shared FPrintData and then call
 * MergePart, so FPrintData must be set before each merge. List methods merge copies of a muster
 * row and leave the muster itself unmerged until DeleteMusterRows takes it out. The norm filter
 * works on the tree alone and does not use FPrintData.
 */
#include "print/merge/PrintoutBase.h"

#include <QHash>
#include <QSet>
#include <atomic>

#include "data/catalogue/MatrixUtils.h"
#include "data/catalogue/PrintFieldCache.h"
#include "data/node/BaseData.h"
#include "data/node/ItemList.h"
#include "print/document/MergeFields.h"
#include "print/merge/MailMerge.h"

namespace morv {

namespace {

// Starts at 1 because an FStamp of 0 means that no stamp has been drawn yet. Being atomic, it
// gives out distinct numbers even to printers on different threads.
std::atomic<int> gNextRunStamp{1};

// Live elements of the document that carry the muster mark: node -> stamp.
void collectMarked(const TParagraph& ANode, QHash<const void*, QString>& AInto) {
  // The keys are node addresses and hold only while the tree is unchanged. The search goes on
  // below a marked node, so muster rows in nested tables are found as well.
  for (TParagraph c = ANode.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (c.attribute(kIsMusterRow)) AInto.insert(c.internal_object(), AttrS(c, kIsMusterRow));
    collectMarked(c, AInto);
  }
}

// Walks the nodes themselves, so it must run before the subtree is deleted.
void forgetSubtree(const TParagraph& ANode, QHash<const void*, QString>& ALive) {
  ALive.remove(ANode.internal_object());
  for (TParagraph c = ANode.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) forgetSubtree(c, ALive);
}

// Steps over text and inline nodes; gives an empty handle when no block comes before.
TParagraph prevBlockSibling(const TParagraph& APar) {
  for (TParagraph s = APar.previous_sibling(); s; s = s.previous_sibling())
    if (mwpIsBlock(s)) return s;
  return {};
}

// "E", "A" or "W" for a norm the filter applies to; empty otherwise.
QString filterNorm(const TWorldNorm& AWorldNorm) {
  // " e " becomes "E", while "EA" or an empty norm gives an empty result, which switches the
  // filter off.
  const QString n = AWorldNorm.trimmed().toUpper();
  if (n == QLatin1String("E") || n == QLatin1String("A") || n == QLatin1String("W")) return n;
  return {};
}

void removeMusterMark(TParagraph ANode) {
  ANode.remove_attribute(kIsMusterRow);
  for (TParagraph c = ANode.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) removeMusterMark(c);
}

// The items of a list in list order.
QList<TBaseData*> itemsOf(TBaseListBBase* AList) {
  // The pointers are gathered before any merging starts and stay owned elsewhere. A null list
  // gives no items, and null entries are left out.
  QList<TBaseData*> items;
  if (!AList) return items;
  for (int i = 0; i < AList->Count(); ++i)
    if (TBaseData* item = AList->ItemData(i)) items << item;
  return items;
}

}  // namespace

TWorldNorm TPrintData::GetWorldNorm() const { return FData ? FData->WorldNorm() : FWorldNorm; }

TMorvWPRPrintoutBase::TMorvWPRPrintoutBase() = default;

TMorvWPRPrintoutBase::~TMorvWPRPrintoutBase() = default;

void TMorvWPRPrintoutBase::Execute(const TMergeCallBack& ACallBack) {
  if (!FWPR) throw EPrintError(QStringLiteral("A section printer was run without its print document."));
  // Cleared even when no template name is set, so blocks loaded by an earlier run do not linger.
  FPrintTemplates.Clear();
  if (!PrintTempaletName.RessName.isEmpty() || !PrintTempaletName.FileName.isEmpty())
    FPrintTemplates.LoadFromResOrFile(PrintTempaletName);
  FBookmarkList.clear();
  FMusterRowsList.clear();
  FFieldInfos.clear();
  FMergeCallBack = ACallBack;
  // A new number for each run keeps marks left by other runs from matching in DeleteMusterRows.
  FStamp = gNextRunStamp++;
  FRunning = true;

  // The handler is removed and the lists are freed whatever Print does.
  struct TRunGuard {
    // Puts back the handler that was installed before instead of just clearing it, so a run
    // started inside another one returns control to the outer printer.
    TMorvWPRPrintoutBase* self;
    TMailMergeHandler previous;
    ~TRunGuard() {
      self->FWPR->OnMailMergeGetText = previous;
      self->FBookmarkList.clear();
      self->FMusterRowsList.clear();
      self->FRunning = false;
    }
  } guard{this, FWPR->OnMailMergeGetText};
  // The lambda holds this printer's address; the guard takes it out of the document before Execute
  // returns.
  FWPR->OnMailMergeGetText = [this](const QString& AName, TMergeInsertContents& AContents) {
    WPRMailMergeGetText(AName, AContents);
  };
  // the data does not change while the section merges
  const TPrintFieldCacheScope lookups;
  Print();
  // Reached only when Print returns normally. After an exception the guard just empties the lists,
  // and the registered rows and bookmarks stay in the document.
  DeleteMusterRows();
  DeleteBookmarks();
}

// ------------------------------------------------------------------ registration

void TMorvWPRPrintoutBase::AddBookmark(const QString& AName) {
  if (!FBookmarkList.contains(AName)) FBookmarkList << AName;
}

void TMorvWPRPrintoutBase::AddMusterRow(TParagraph ARow) {
  if (!ARow) return;
  for (const TParagraph& r : FMusterRowsList)
    if (r == ARow) return;
  FMusterRowsList.push_back(ARow);
  // A row registered before the first Execute draws its stamp here, so 0 is never written as a
  // mark.
  if (FStamp == 0) FStamp = gNextRunStamp++;
  SetAttrS(ARow, kIsMusterRow, QString::number(FStamp));
}

// ------------------------------------------------------------------ merging

void TMorvWPRPrintoutBase::MergePart(TParagraph APar) {
  if (!APar || !FWPR) return;
  // A field "X" becomes "tempX", and the handler receives it under that longer name. The handler
  // is passed to MergeText directly, so this merge does not depend on the one installed in the
  // document.
  RenameMergeFields(APar, QStringLiteral("temp"));
  MergeText(
      *FWPR, QStringLiteral("temp*"),
      [this](const QString& AName, TMergeInsertContents& AContents) { WPRMailMergeGetText(AName, AContents); },
      APar, QStringLiteral("temp"));
}

void TMorvWPRPrintoutBase::MergeParSimple(TParagraph APar, TBaseData* AData) {
  // Replaces the whole record, so an entry, norm or disable sign set for an earlier merge does not
  // carry over. The data stays set after the call.
  FPrintData = TPrintData(AData);
  MergePart(APar);
}

void TMorvWPRPrintoutBase::MergeTableHeaderSimple2(TParagraph ARow, TBaseData* AList) {
  if (!ARow) return;
  // A null list still merges the row, with neither data nor entry to answer from.
  FPrintData = TPrintData(AList, AList ? TMatrixUtils::GetWorkMaItemA(AList->MaItem()) : nullptr);
  MergePart(ARow);
}

void TMorvWPRPrintoutBase::MergeTableHeaderSimple2(TParagraph ARow, TMatrixItem* AMatrixItem) {
  if (!ARow) return;
  FPrintData = TPrintData(AMatrixItem);
  MergePart(ARow);
}

void TMorvWPRPrintoutBase::MergeTableHeaderSimple2(TParagraph ARow, TMatrixItem* AMatrixItem,
                                                   const TWorldNorm& AWorldNorm) {
  if (!ARow) return;
  // With no data node, GetWorldNorm returns the norm passed in here.
  FPrintData = TPrintData(AMatrixItem, AWorldNorm);
  MergePart(ARow);
}

TParagraph TMorvWPRPrintoutBase::MergeTableSimple(const QString& ABookmarkName, TBaseData* AData,
                                                  TParPrintOptions AOptions) {
  if (!FWPR) return {};
  TParagraph table = TmyWPUtils::GetBookmarkTable(*FWPR, ABookmarkName, (AOptions & poDeleteBookmark) != 0);
  if (!table) return {};
  // Comes before the poDeleteTable test, so it also applies to a table that is then deleted, and
  // the neighbour is looked up while the table is still in the tree.
  if (AOptions & poDeleteParBeforeTable) DeletePar(prevBlockSibling(table));
  if (AOptions & poDeleteTable) {
    DeletePar(table);
    return {};
  }
  FPrintData = TPrintData(AData);
  MergePart(table);
  if (AOptions & poNormalizeColWidth) TmyWPStyles::NormalizeColWidth(table);
  if (AOptions & poUpdateStyle) TmyWPStyles::UpdateTabelStyle(table);
  return table;
}

TParagraph TMorvWPRPrintoutBase::MergeTableSimple2(TParagraph ATable, TBaseData* AData, TParPrintOptions AOptions) {
  if (!ATable) return {};
  if (AOptions & poDeleteTable) {
    DeletePar(ATable);
    return {};
  }
  // False means the table itself was deleted, so its handle must not be used any more. Without
  // data there is no norm and the filter is skipped.
  if (AData && !ApplyTargetWorldNormParagraphFilter(ATable, AData->WorldNorm())) return {};
  FPrintData = TPrintData(AData);
  MergePart(ATable);
  if (AOptions & poNormalizeColWidth) TmyWPStyles::NormalizeColWidth(ATable);
  if (AOptions & poUpdateStyle) TmyWPStyles::UpdateTabelStyle(ATable);
  return ATable;
}

// ------------------------------------------------------------------ lists

TParagraph TMorvWPRPrintoutBase::CopyMusterRow(TParagraph ADest, const TParagraph& AMusterRow) {
  TParagraph copy = TmyWPUtils::DuplicateTableRow(ADest, AMusterRow);
  // The mark belongs to the muster alone: a copy that kept it would be spared by
  // DeleteEmptyTableRowsButNotMuster.
  removeMusterMark(copy);
  return copy;
}

void TMorvWPRPrintoutBase::MergeListTableContentSimple2(TParagraph AMusterRow, TBaseListBBase* AItemList,
                                                        TParPrintOptions AOptions) {
  if (!AMusterRow) return;
  // Registered even when the list is empty, so the unmerged muster row does not stay in the
  // printout.
  AddMusterRow(AMusterRow);
  // Each copy goes after the previous one: items 1, 2, 3 give muster, 1, 2, 3. Inserting after the
  // muster every time would reverse them.
  TParagraph last = AMusterRow;
  for (TBaseData* item : itemsOf(AItemList)) {
    last = CopyMusterRow(last, AMusterRow);
    FPrintData = TPrintData(item);
    // Must follow the assignment above, which resets the sign for each item.
    if (AOptions & poUseDisableSign) FPrintData.FDisableSign = QStringLiteral("\u2666");
    MergePart(last);
  }
  if (AOptions & poNormalizeColWidth) TmyWPStyles::NormalizeColWidth(ParentTable(AMusterRow));
}

void TMorvWPRPrintoutBase::MergeListTableContentSimple2(const TParagraphs& AMusterRows, TBaseListBBase* AItemList,
                                                        TParPrintOptions AOptions) {
  Q_UNUSED(AOptions);
  TParagraphs rows;
  for (const TParagraph& r : AMusterRows)
    if (r) rows.push_back(r);
  if (rows.empty()) return;
  for (const TParagraph& r : rows) AddMusterRow(r);
  // Copies start after the last muster row. Musters A and B with items 1 and 2 give A, B, A1, B1,
  // A2, B2.
  TParagraph last = rows.back();
  bool inserted = false;
  for (TBaseData* item : itemsOf(AItemList)) {
    for (const TParagraph& muster : rows) {
      last = CopyMusterRow(last, muster);
      inserted = true;
      FPrintData = TPrintData(item);
      MergePart(last);
    }
  }
  // Widths are adjusted whenever a copy was made, whatever the options say; an empty list leaves
  // the table as it is.
  if (inserted) TmyWPStyles::NormalizeColWidth(ParentTable(last));
}

void TMorvWPRPrintoutBase::MergeListTableContentSimple2(TParagraph AMusterRow, const QList<TBaseData*>& AObjectList,
                                                        TParPrintOptions AOptions) {
  if (!AMusterRow) return;
  AddMusterRow(AMusterRow);
  TParagraph last = AMusterRow;
  for (TBaseData* item : AObjectList) {
    // A null entry gives no row, so there can be fewer copies than list entries.
    if (!item) continue;
    last = CopyMusterRow(last, AMusterRow);
    FPrintData = TPrintData(item);
    MergePart(last);
  }
  if (AOptions & poNormalizeColWidth) TmyWPStyles::NormalizeColWidth(ParentTable(AMusterRow));
}

void TMorvWPRPrintoutBase::EmptyFillRows(TParagraph AMusterRow, int ACount) {
  if (!AMusterRow) return;
  AddMusterRow(AMusterRow);
  TParagraph last = AMusterRow;
  // A count of zero or less adds nothing, yet the muster row is registered and the widths are
  // still adjusted.
  for (int i = 0; i < ACount; ++i) {
    last = CopyMusterRow(last, AMusterRow);
    for (const TParagraph& cell : RowCells(last)) SetParText(cell, QString());
  }
  TmyWPStyles::NormalizeColWidth(ParentTable(AMusterRow));
}

void TMorvWPRPrintoutBase::FillRow(TParagraph ARow, int AFromColumn, const QString& AText) {
  if (!ARow) return;
  const TParagraphs cells = RowCells(ARow);
  // A negative column counts as 0, and one past the end changes nothing. With four cells and
  // column 2, the cells at index 2 and 3 get the text.
  for (int i = std::max(0, AFromColumn); i < static_cast<int>(cells.size()); ++i)
    SetParText(cells[static_cast<size_t>(i)], AText);
}

void TMorvWPRPrintoutBase::DeleteEmptyTableRowsButNotMuster(TParagraph APar) {
  if (!APar) return;
  // The mark is passed as an exception, so musters remain available for further copies while empty
  // copies, which have lost it, can go.
  TmyWPUtils::DeleteEmptyTableRows(APar, 0, QStringList{QString::fromLatin1(kIsMusterRow)});
}

// ------------------------------------------------------------------ deletion

void TMorvWPRPrintoutBase::DeleteTable2(TParagraph ATable, TParPrintOptions AOptions) {
  if (!ATable) return;
  // Both neighbours are looked up before the table goes, as they cannot be reached from a deleted
  // node.
  const TParagraph before = (AOptions & poDeleteParBeforeTable) ? prevBlockSibling(ATable) : TParagraph();
  const TParagraph after = (AOptions & poDeleteParAfterTable) ? NextBlockSibling(ATable) : TParagraph();
  DeletePar(ATable);
  // a neighbour that is a table or lies in one stays
  if (before && mwpIsNormal(before)) DeletePar(before);
  if (after && mwpIsNormal(after)) DeletePar(after);
}

void TMorvWPRPrintoutBase::DeleteMusterRows() {
  if (!FWPR || FMusterRowsList.empty()) {
    FMusterRowsList.clear();
    return;
  }
  // only rows still in the document with this run's mark are followed
  QHash<const void*, QString> live;
  // A registered row may have gone earlier together with its table, leaving a dead handle. Looking
  // its address up among the marked nodes of the document avoids following it.
  for (TPrintPart part : {TPrintPart::Body, TPrintPart::Header, TPrintPart::Footer})
    collectMarked(FWPR->Part(part), live);
  const QString stamp = QString::number(FStamp);
  for (const TParagraph& row : FMusterRowsList) {
    const auto it = live.constFind(row.internal_object());
    // An address can be reused by a newer node, so being found is not enough: the mark must also
    // carry this run's stamp.
    if (it == live.constEnd() || *it != stamp) continue;
    // Must precede the deletion. It also drops muster rows nested in this one, which vanish with
    // it and must not be deleted a second time.
    forgetSubtree(row, live);
    DeletePar(row);
  }
  FMusterRowsList.clear();
}

// Bookmarks are looked up by name at this point, so one that Print has already removed is simply
// skipped.
void TMorvWPRPrintoutBase::DeleteBookmarks() {
  if (FWPR)
    for (const QString& name : FBookmarkList)
      if (const TParagraph anchor = FindBookmark(*FWPR, name, true)) DeleteBookmark(anchor);
  FBookmarkList.clear();
}

// ------------------------------------------------------------------ world-norm filter

QString TMorvWPRPrintoutBase::TargetFromHtmlCustomParameters(const TParagraph& APar) {
  // Attributes are compared one by one because pugixml's own lookup by name is case-sensitive. The
  // first match decides, even when its value is empty.
  for (pugi::xml_attribute a = APar.first_attribute(); a; a = a.next_attribute())
    if (QString::fromUtf8(a.name()).compare(QLatin1String("target"), Qt::CaseInsensitive) == 0)
      return QString::fromUtf8(a.value()).trimmed();
  return {};
}

bool TMorvWPRPrintoutBase::DeleteParagraphIfTargetExcludesWorldNorm(TParagraph APar, const TWorldNorm& AWorldNorm) {
  const QString norm = filterNorm(AWorldNorm);
  if (!APar || norm.isEmpty()) return false;
  const QString target = TargetFromHtmlCustomParameters(APar);
  // No target means the paragraph fits every norm. A target "EA" keeps it for E and A and deletes
  // it for W.
  if (target.isEmpty() || target.contains(norm, Qt::CaseInsensitive)) return false;
  DeletePar(APar);
  return true;
}

bool TMorvWPRPrintoutBase::ApplyTargetWorldNormParagraphFilter(TParagraph APar, const TWorldNorm& AWorldNorm) {
  if (!APar) return false;
  // An unfiltered norm reports true, as the paragraph is still there.
  if (filterNorm(AWorldNorm).isEmpty()) return true;
  if (DeleteParagraphIfTargetExcludesWorldNorm(APar, AWorldNorm)) return false;
  if (mwpIsTable(APar)) {
    for (const TParagraph& row : TableRows(APar)) {
      // The cells of a deleted row are gone with it and must not be visited.
      if (DeleteParagraphIfTargetExcludesWorldNorm(row, AWorldNorm)) continue;
      // Each cell goes through the full filter, so its own target counts and tables nested in it
      // are filtered too.
      for (const TParagraph& cell : RowCells(row)) ApplyTargetWorldNormParagraphFilter(cell, AWorldNorm);
    }
  } else {
    ApplyTargetWorldNormFilterToChildParagraphs(APar, AWorldNorm);
  }
  return true;
}

void TMorvWPRPrintoutBase::ApplyTargetWorldNormFilterToChildParagraphs(TParagraph APar, const TWorldNorm& AWorldNorm) {
  if (!APar) return;
  TParagraph c = APar.first_child();
  while (c) {
    // Read before the filter runs, because it may delete c and with it the link to the next
    // sibling.
    const TParagraph next = c.next_sibling();
    if (c.type() == pugi::node_element && mwpIsBlock(c)) ApplyTargetWorldNormParagraphFilter(c, AWorldNorm);
    c = next;
  }
}

void TMorvWPRPrintoutBase::RemoveParagraphsNotMatchingTargetWorldNorm(const TWorldNorm& AWorldNorm) {
  if (!FWPR) return;
  ApplyTargetWorldNormFilterToChildParagraphs(FWPR->CurrentText(), AWorldNorm);
}

TFieldInfo TMorvWPRPrintoutBase::ExtractTextInfo(const QString& AFieldName) {
  // Each name is parsed once until Execute clears the cache. The record is returned by value, so
  // later insertions into the hash cannot invalidate what a caller holds.
  auto it = FFieldInfos.find(AFieldName);
  if (it == FFieldInfos.end()) it = FFieldInfos.insert(AFieldName, ParseFieldName(AFieldName));
  return *it;
}

}  // namespace morv
