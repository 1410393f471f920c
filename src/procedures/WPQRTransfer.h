#pragma once
// The aggregation of the recorded passes of a weld data record into value
// ranges of its process entries (a workshop record states per process the
// range of what its passes recorded: gas flows, current, voltage, speeds,
// heat input, preheat and interpass temperature).

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "lang/calc/CalcUtils.h"

namespace morv {

class TBaseData;

// Which passes of a process take part in a rule: all, the weld's first
// pass only (whatever process it belongs to), or the process's passes
// other than the weld's first.
enum class TTransferDataOption : std::uint8_t { doAllPath, doFirstPathOnly, doAfterFirstPath };
// Which end of the collected range a rule writes.
enum class TTransferMinMaxOption : std::uint8_t { mmMinMax, mmMinOnly, mmMaxOnly };

// One aggregation rule: a value of a pass, the value of the process entry
// it goes to, the passes taken and the end written.
class TTransferData {
 public:
  TTransferData(QStringList ASrc, QStringList ADest,
                TTransferDataOption ADataOption = TTransferDataOption::doAllPath,
                TTransferMinMaxOption AMinMaxOption = TTransferMinMaxOption::mmMinMax);

  QStringList Src;
  QStringList Dst;
  TTransferDataOption DataOption;
  TTransferMinMaxOption MinMaxOption;
  // The collected range, written in "%g".
  TMorvMinMax MinMax;

  // Whether a pass of the process takes part: AFirst tells it is the
  // weld's first pass.
  bool Takes(bool AFirst) const {
    return DataOption == TTransferDataOption::doAllPath ||
           (DataOption == TTransferDataOption::doFirstPathOnly ? AFirst : !AFirst);
  }
  // The range's text by the rule's option; empty while it holds nothing.
  QString Result() const;
};

using TTransferDatas = std::vector<std::unique_ptr<TTransferData>>;

class TQPass_to_QProcess {
 public:
  // The eleven rules in the order they are applied.
  static TTransferDatas Rules();
  // Runs only when the head's "UseWorkShopRecord" exists, is enabled by its
  // catalogue and is true: every process entry gets the ranges of the
  // passes that refer to it by its "GID" in their "WeldProcess"; a pass
  // whose "WeldProcess" is no entry's "GID" names its process by number
  // (as an ISO record's passes do) and goes to the first entry of that
  // "WeldProcess". A pass's "PreInterTemp" is the temperature before it:
  // before the weld's first pass (the first in list order that states one;
  // the list's first where none does) it is the preheat, before any other
  // an interpass temperature. So every entry with passes takes the weld's
  // preheat as its "VorTemp", whichever process laid the first pass, and
  // the highest temperature before its other passes as its "ZwiTemp"; an
  // entry whose only pass is the weld's first keeps the interpass
  // temperature it holds. The entry's "CurrentType" becomes the passes'
  // when they all name the same one (passes that differ leave it as it
  // was). An entry that no pass refers to keeps its values: the
  // aggregation runs on every load, and emptying it would erase what was
  // entered or taken over for a process without recorded passes. After a
  // load (AAfterLoad) the entries keep the preheat and interpass
  // temperatures the file holds: a record totalled by an earlier rule is
  // not rewritten until one of its passes is edited.
  static void TransferData(TBaseData* AWDR, bool AAfterLoad = false);
};

// What the recorded passes of a workshop record state that their process
// entries and lists leave empty: the filler, its size and the gas every
// pass of a process names, the flow the passes give a gas of the record's
// list. Derived where the record is shown or printed and never written into
// it, so that a file loaded and saved unchanged stays as it was.
class TWDRPassAgreement {
 public:
  // The text the passes of the process entry AProcess agree on for its
  // value APath: "SZW/Descr" (the filler they name: the designation of the
  // record's filler of that number, else the text typed), "SZW/DMesser"
  // (their filler size), "SGas/Descr" (their gas, as the filler). Empty
  // where the passes differ, none names one, the path is none of these or
  // the record is no workshop record.
  static QString ForProcess(const TBaseData* AProcess, const QString& APath);
  // ForProcess for a value of a process entry ("Descr" of its "SZW"), as
  // the value would show it: a size in the unit of the record's unit
  // system, with that unit unless AValueOnly.
  static QString ForValue(const TBaseData* AValue, bool AValueOnly = true);
  // The range of the flows ("12 - 15") the passes that name the gas AGas of
  // the record's gas list state for it; empty where none does.
  static QString GasFlow(const TBaseData* AGas);
};

}  // namespace morv
