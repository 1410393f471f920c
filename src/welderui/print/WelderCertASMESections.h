#pragma once
// The seven section printers of the ASME/AWS welder certificate, run by
// TffPrintWelderCertificateAll in this order: head data, test centres and
// declaration, base metals, operator data, process data, test results, page
// header. Each finds its tables by their bookmarks; a missing bookmark skips
// that table.
//
// Field paths beyond the qualification's own values: "Welder." (or
// "Welder/") the welder, "[T]." and "[R]." the qualification's test and
// range scopes. The process table has one row per variable the matrix of a
// process scope holds and that prints for the welder type ("PrintParam")
// in the test or range scope of any process, with two or three test and
// range columns; a position range row ("wqsPosRange...") has range values
// only.

#include <QString>
#include <QStringList>

#include "print/merge/PrintoutBase.h"

namespace morv {

class TWelder;
class TWeldQuali;

class TMorvWPRPrinterCertASMEBase : public TMorvWPRPrintoutBase {
 public:
  void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) override;
  void SetWelder(TWelder* AWelder) { FWelder = AWelder; }
  TWeldQuali* Quali() const;

 protected:
  // Merges the table at the bookmark with the data; false without the table.
  bool TableMerge(const QString& ABookmark, TBaseData* AData);
  // Merges the fields of one paragraph (a cell) with the data.
  void MergeWith(TParagraph APar, TBaseData* AData);
  TWelder* FWelder = nullptr;
};

class TMorvWPRPrinterCertASMEOverview : public TMorvWPRPrinterCertASMEBase {
 public:
  void Print() override;
};

class TMorvWPRPrinterCertASMEOverview2 : public TMorvWPRPrinterCertASMEBase {
 public:
  void Print() override;
};

class TMorvWPRPrinterCertASMEBaseMetals : public TMorvWPRPrinterCertASMEBase {
 public:
  void Print() override;
};

class TMorvWPRPrinterCertASMEOperator1 : public TMorvWPRPrinterCertASMEBase {
 public:
  void Print() override;
};

class TMorvWPRPrinterCertASMEProcessData : public TMorvWPRPrinterCertASMEBase {
 public:
  // The welder type and the number of process columns (3 for more than two
  // processes, else 2).
  void SetData(TBaseData* AData) override;
  void Print() override;
  // The data names of the rows, in matrix order.
  void MakePrintList();
  const QStringList& ParameterList() const { return FParameterList; }
  int MaxCol() const { return FMaxCol; }

 private:
  void PrepareTables();
  void PrepareRows();
  void DataFillData();

  int FMaxCol = 2;
  int FRangeColOffset = 3;
  int FTestColOffset = 1;
  QString FProcessTableName;
  QString FPositionTableName;
  QString FWelderType;
  QStringList FParameterList;
};

class TMorvWPRPrinterCertASMETestResults : public TMorvWPRPrinterCertASMEBase {
 public:
  void Print() override;
};

class TMorvWPRPrinterCertASMEHeader : public TMorvWPRPrinterCertASMEBase {
 public:
  void Print() override;
};

}  // namespace morv
