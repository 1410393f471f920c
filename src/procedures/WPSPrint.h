#pragma once
// The pass values of a WPS grouped for the EN/ISO printout: for every weld
// process of the passes, every printed pass field with each distinct value
// once and the signs of the passes that have it ("A, B"). The transporter
// (WPSTransfer.h) fills it right before a printout merges.
//
// The items point into the nodes of one WPS document. They hold those nodes
// weakly: once the document is freed (its window closed) they read as none,
// so the program-wide structure never hands out a dead node.

#include <QString>
#include <memory>
#include <vector>

#include "framework/Object.h"

namespace morv {

class TBaseData;
class TValueData;

// One distinct value of a field within a process: the signs of the passes
// that share it and the field of the first of them.
class TValueItem {
 public:
  // The signs joined by ", ".
  QString Runs;
  // Appends ASign to Runs with ", "; nothing for an empty sign.
  void AddRunSign(const QString& ASign);
  TBaseData* Data() const { return FData.get(); }
  void SetData(TBaseData* AData) { FData = AData; }

 private:
  TWeak<TBaseData> FData;
};

// One printed pass field (its data path below the pass, "Spannung",
// "SGas/Descr") with its distinct values.
class TProcessParamItem {
 public:
  explicit TProcessParamItem(const QString& AParamName) : ParamName(AParamName) {}
  QString ParamName;
  std::vector<std::unique_ptr<TValueItem>> ValueList;
  // The node that gives the row its caption (set on the caption item).
  TBaseData* CaptionData() const { return FCaptionData.get(); }
  void SetCaptionData(TBaseData* AData) { FCaptionData = AData; }

 private:
  TWeak<TBaseData> FCaptionData;
};

// One weld process of the passes (or, without a process value, the caption
// item that comes first) with its printed fields.
class TProcessItem {
 public:
  std::vector<std::unique_ptr<TProcessParamItem>> ProcessParamList;
  // The "Procedure" value of the first pass of this process; none on the
  // caption item.
  TValueData* ProcessValue() const { return FProcessValue.get(); }
  void SetProcessValue(TValueData* AValue) { FProcessValue = AValue; }
  // The parameter of that exact name; appended when missing.
  TProcessParamItem* GetProcessParam(const QString& AParamName);

 private:
  TWeak<TValueData> FProcessValue;
};

// The grouped pass values of one WPS.
class TWPSPrintProcess {
 public:
  std::vector<std::unique_ptr<TProcessItem>> ProcessList;
  void Clear() { ProcessList.clear(); }
};

// The one structure of the program, shared by the WPS printouts (one is
// prepared at a time). Its content stays until the next build.
TWPSPrintProcess& WPSPrintProcess();

}  // namespace morv
