#pragma once
// The merge engine: a section printer fills one part of a printout from one
// data object.
//
// A printout is one print document (PrintDoc.h) built from templates whose
// merge fields name data values. Each kind of section is a subclass of
// TMorvWPRPrintoutBase; the print form creates the section printers of its
// printout one after another, gives each the document, the deferred-task
// list and a data object, and calls Execute. While Execute runs, the
// printer is the document's merge handler: its virtual Print finds the
// section's tables by bookmarks and marker rows ("RowHead", "RowTemp"),
// repeats muster rows for lists, removes what does not apply to the
// document's norm, and merges; every field merged is answered by
// WPRMailMergeGetText after the field grammar (FieldGrammar.h) from the
// current print data.
//
// To merge one part with one object, the engine renames every field inside
// the part by putting "temp" before its name, merges the fields "temp*" of
// that part and gives the fields it left unanswered their names back, so a
// later step (the rest printer) can still answer them from its own data.
//
// Muster rows and bookmarks registered during Print are deleted when Print
// has ended, rows first. A node deleted earlier is never followed: muster
// rows carry a stamp of the run, and only stamped rows still in the
// document are deleted.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/node/DataTypes.h"
#include "framework/Resources.h"
#include "print/document/PrintDoc.h"
#include "print/document/PrintTasks.h"
#include "print/document/PrintTemplates.h"
#include "print/document/WPUtils.h"
#include "print/merge/FieldGrammar.h"

namespace morv {

class TBaseData;
class TBaseListBBase;
class TMatrixItem;
struct TMergeInsertContents;

enum TPrintMergeOption : unsigned { moDeleteThisField = 1 };
using TPrintMergeOptions = unsigned;

// The data one merge step answers from.
struct TPrintData {
  TBaseData* FData = nullptr;          // not owned
  TMatrixItem* FMatrixItem = nullptr;  // captions and units are resolved against it
  TPrintMergeOptions FMergeOptions = moDeleteThisField;
  QString FDisableSign;                // printed for a disabled value
  TWorldNorm FWorldNorm;               // the norm when there is no data node

  TPrintData() = default;
  explicit TPrintData(TBaseData* AData) : FData(AData) {}
  TPrintData(TBaseData* AData, TPrintMergeOptions AMergeOptions) : FData(AData), FMergeOptions(AMergeOptions) {}
  explicit TPrintData(TMatrixItem* AMatrixItem) : FMatrixItem(AMatrixItem) {}
  TPrintData(TMatrixItem* AMatrixItem, const TWorldNorm& AWorldNorm) : FMatrixItem(AMatrixItem), FWorldNorm(AWorldNorm) {}
  TPrintData(TBaseData* AData, TMatrixItem* AMatrixItem) : FData(AData), FMatrixItem(AMatrixItem) {}
  void Clear() { *this = TPrintData(); }
  // The norm of the data node when there is one, else FWorldNorm.
  TWorldNorm GetWorldNorm() const;
};

// Options of the table operations. Bit 1 is poDeleteBookmark (WPUtils.h):
// delete the bookmark that located the table.
enum TParPrintOption : unsigned {
  poDeleteTable = 2,            // delete the table instead of merging it
  poDeleteEmptyTable = 4,       // not read by the engine
  poDeleteParBeforeTable = 8,   // delete the paragraph before the table
  poDeleteParAfterTable = 16,   // delete the paragraph after the table
  poNormalizeColWidth = 32,     // after merging, copy percentage widths down the columns
  poUpdateStyle = 64,           // after merging, copy the table's padding to every cell
  poUseDisableSign = 128,       // list rows print "\u2666" for disabled values
};
using TParPrintOptions = unsigned;

// Clean-up options declared with the table options; no operation reads them.
enum TPrintCleanOption : unsigned { coDeleteEmptyParAfterTable = 1 };
using TPrintCleanOptions = unsigned;

// The creator's answer to fields the engine does not know (name; handled;
// text as XHTML). Asked for every field that is no "Uu", "Tx", "Va" or "Vp".
using TMergeCallBack = std::function<void(const QString& AName, bool& AHandled, QString& AText)>;

// The mark on muster rows (a custom parameter).
inline constexpr const char* kIsMusterRow = "IsMusterRow";

class TMorvWPRPrintoutBase {
 public:
  TMorvWPRPrintoutBase();
  virtual ~TMorvWPRPrintoutBase();
  TMorvWPRPrintoutBase(const TMorvWPRPrintoutBase&) = delete;
  TMorvWPRPrintoutBase& operator=(const TMorvWPRPrintoutBase&) = delete;

  // The merge handler while Execute runs: answers one field from FPrintData.
  virtual void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents);
  // The section's own merge steps; empty here.
  virtual void Print() {}
  // The data object of this section (not owned).
  virtual void SetData(TBaseData* AData) { FData = AData; }

  // The print document (not owned); always set before Execute.
  void SetWPR(TPrintDoc* AWPR) { FWPR = AWPR; }
  TPrintDoc* WPR() const { return FWPR; }
  TBaseData* Data() const { return FData; }
  // The print form's deferred paragraph tasks (not owned; may be none).
  void SetPrintTasks(TAfterEndUpdateTasks* ATasks) { FPrintTasks = ATasks; }
  TAfterEndUpdateTasks* PrintTasks() const { return FPrintTasks; }
  // The template-block file loaded at the start of Execute (empty: none).
  TRessNames PrintTempaletName;
  // Bit 0: the rest printer tidies spacer paragraphs.
  unsigned Options = 0;

  // Runs the section: loads the template blocks, installs the handler, calls
  // Print, deletes the muster rows and bookmarks, removes the handler. The
  // handler is removed and the lists are freed also when Print throws; the
  // exception reaches the caller.
  void Execute(const TMergeCallBack& ACallBack = {});

  // ---------------------------------------------------------- registration
  // Remembers a bookmark for deletion at the end of the run (each once).
  void AddBookmark(const QString& AName);
  // Remembers a muster row for deletion at the end of the run and marks it.
  void AddMusterRow(TParagraph ARow);

  // ---------------------------------------------------------- merging
  // Merges every field inside the paragraph (a table: all its cells) with the data.
  void MergeParSimple(TParagraph APar, TBaseData* AData);
  // Merges a header row with the list and its work entry, with an entry, or
  // with an entry and a norm. Nothing without a row.
  void MergeTableHeaderSimple2(TParagraph ARow, TBaseData* AList);
  void MergeTableHeaderSimple2(TParagraph ARow, TMatrixItem* AMatrixItem);
  void MergeTableHeaderSimple2(TParagraph ARow, TMatrixItem* AMatrixItem, const TWorldNorm& AWorldNorm);
  // The table at the bookmark (all texts), merged with the data; none when
  // there is no table or it was deleted (poDeleteTable).
  TParagraph MergeTableSimple(const QString& ABookmarkName, TBaseData* AData, TParPrintOptions AOptions);
  // The same for a table given; the norm filter runs first with the data's norm.
  TParagraph MergeTableSimple2(TParagraph ATable, TBaseData* AData, TParPrintOptions AOptions);

  // ---------------------------------------------------------- lists
  // One merged copy of the muster row per item of the list, in list order.
  void MergeListTableContentSimple2(TParagraph AMusterRow, TBaseListBBase* AItemList, TParPrintOptions AOptions);
  // One group of copies (one per muster row, in array order) per item.
  void MergeListTableContentSimple2(const TParagraphs& AMusterRows, TBaseListBBase* AItemList,
                                    TParPrintOptions AOptions);
  // One merged copy per data node of a plain list.
  void MergeListTableContentSimple2(TParagraph AMusterRow, const QList<TBaseData*>& AObjectList,
                                    TParPrintOptions AOptions);
  // ACount empty copies of the muster row after it.
  void EmptyFillRows(TParagraph AMusterRow, int ACount);
  // The text into every cell of the row from the zero-based column on.
  void FillRow(TParagraph ARow, int AFromColumn, const QString& AText);
  // Deletes the empty rows of the paragraph's table except muster rows.
  void DeleteEmptyTableRowsButNotMuster(TParagraph APar);

  // ---------------------------------------------------------- deletion
  // Deletes the table and, by the options, its neighbours when they are
  // plain paragraphs (a neighbouring table is never deleted).
  void DeleteTable2(TParagraph ATable, TParPrintOptions AOptions);
  void DeleteMusterRows();
  void DeleteBookmarks();

  // ---------------------------------------------------------- world-norm filter
  // Filters every top-level paragraph of the current text for the norm.
  void RemoveParagraphsNotMatchingTargetWorldNorm(const TWorldNorm& AWorldNorm);
  // Filters one paragraph (a table: its rows and their cells); false when
  // the paragraph itself was deleted.
  bool ApplyTargetWorldNormParagraphFilter(TParagraph APar, const TWorldNorm& AWorldNorm);
  void ApplyTargetWorldNormFilterToChildParagraphs(TParagraph APar, const TWorldNorm& AWorldNorm);
  bool DeleteParagraphIfTargetExcludesWorldNorm(TParagraph APar, const TWorldNorm& AWorldNorm);
  // The trimmed "target" parameter of a paragraph (name without regard to case).
  static QString TargetFromHtmlCustomParameters(const TParagraph& APar);

  // The parsed record of a field name, cached for the run.
  TFieldInfo ExtractTextInfo(const QString& AFieldName);

 protected:
  // Merges the fields of APar with FPrintData: renames them "temp...",
  // merges "temp*" in APar and restores the names of those left unanswered.
  void MergePart(TParagraph APar);
  // The print data the next merge answers from.
  TPrintData FPrintData;
  TBaseData* FData = nullptr;
  TPrintDoc* FWPR = nullptr;
  TAfterEndUpdateTasks* FPrintTasks = nullptr;
  TMorvPrintTemplates FPrintTemplates;
  TMergeCallBack FMergeCallBack;

 private:
  void InsertLogoOrText(TMergeInsertContents& AContents);
  // A copy of the muster row after ADest, without the muster mark.
  TParagraph CopyMusterRow(TParagraph ADest, const TParagraph& AMusterRow);

  QStringList FBookmarkList;
  TParagraphs FMusterRowsList;
  bool FRunning = false;
  int FStamp = 0;
  QHash<QString, TFieldInfo> FFieldInfos;
};

}  // namespace morv
