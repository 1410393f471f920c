#pragma once
// TMorvWPRPrinterWPQR_MDR: the record of the weld test of a WPQR (the weld
// test record "MDR", rebuilt from the head and the weld data record before
// printing), inside the whole-WPQR printout.
//
// ISO (after ISO 15614-1 Annex A): head, welders, sketches, one column per
// process (at most three), fillers, gases, passes, soaking, heat treatment,
// remark and signatures; each list table grows one row per entry and goes
// with its spacer when the list is empty.
// ASME and AWS (QW-483, AWS D1.1 PQR): base metals (QW-403), joints
// (QW-402), deposited metal, then per group of up to four processes one copy
// of the filler and preheat block (QW-404, QW-406) and of the welding data
// block, built from the named blocks of "02_print_wpqr_MDR_template_asw";
// gases (QW-408) per process in the order shielding, plasma, backing,
// trailing; heat treatment (QW-407) and technique (QW-410). A value that is
// no welding variable of its process prints "\u2666"; a row of nothing but
// such values is dropped.

#include "procedureui/wpqrprint/WPQRPrintBase.h"

namespace morv {

class TItemList;
class TMatrixItem;

class TMorvWPRPrinterWPQR_MDR : public TMorvWPRPrinterWPQRBase {
 public:
  void Print() override;
  // The sketches fit their cells; "VawpsDimensions" lists the dimensions.
  void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) override;

  // Field names of the catalogues that the tables built from them leave out.
  static const QStringList& ISOProcessExclusions();
  static const QStringList& ASMEProcessExclusions();
  static const QStringList& ASMEFillerExclusions();
  // Filler fields whose caption takes the text variant "V2".
  static const QStringList& FillerCaptionsV2();

  // The print names of the values of an entry in catalogue order (a node's
  // values as "Node.Value"), without the excluded names.
  // Switches of the program ("Flag") and values of other norms are left out.
  static QStringList PrintFieldsOf(const TMatrixItem* AEntry, const QStringList& AExclusions,
                                   const QString& ANorm = QString());

 protected:
  void DataFillHead();
  void DataFillISO();
  void DataFillASME();
  // ISO lists: one merged copy of the muster row at the bookmark per entry;
  // the muster row deleted. The table, none when the bookmark is missing.
  TParagraph FillListTable(const QString& ABookmark, TBaseData* AList);
  // The welder table (header captions, one row per welder; none: the
  // table and the plain paragraph before it go).
  void DataFillWelders();
  // The sketch table: the fields "Pic1" and "Pic2" with their pictures, the
  // rest with ARest.
  void DataFillSketches(TBaseData* APic1, TBaseData* APic2, TBaseData* ARest);
  void DataFillProcessColumns();
  // The zone of the ASME and AWS record: one copy of the block per group of
  // up to four processes, each of its tables filled.
  void DataFillZone(const QString& AZone);
  // The fills of the tables of a block copy (the group's processes).
  void FillFillerTable(TParagraph ATable, TParagraph AMusterRow, const QList<TBaseData*>& AGroup);
  void FillWeldingDataTable(TParagraph ATable, TParagraph AMusterRow, const QList<TBaseData*>& AGroup);
  void FillPreheatTable(TParagraph ATable, const QList<TBaseData*>& AGroup);
  // Builds one row per print name after the muster row: the caption field
  // "<<Tx...>>" in the first cell, the value field in the others.
  void BuildFieldRows(TParagraph AMusterRow, const QStringList& ACaptions, const QStringList& AValues);
  // Merges the columns of the table with the processes, the first column
  // with the first process; the columns after the last process emptied.
  // How many processes were merged.
  int MergeProcessColumns(TParagraph ATable, const QList<TBaseData*>& AGroup, bool ADisableSign);
  void DataFillGases();
  // Deletes the rows below the header whose value cells (columns 1 to
  // AMerged) are all empty or "\u2666".
  static void DropRowsWithoutValues(TParagraph ATable, int AMerged);
  // Empties every cell below ARoot that reads "/" alone (two joined values,
  // both empty).
  static void ClearLoneSlashes(TParagraph ARoot);
  // Writes "\u2666" into the empty cells of the processes of AGroup (a
  // column each after the captions) whose row's value (APaths, one per row
  // below the header) is no variable of that process.
  void MarkNoVariables(TParagraph ATable, const QStringList& APaths, const QList<TBaseData*>& AGroup);

  TBaseData* Sibling(const char* AName) const;
};

}  // namespace morv
