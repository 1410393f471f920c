#pragma once
// The passes of a WPS with their gases and filler metal. A pass names its
// weld process and holds the electrical data, four gases ("SGas" shielding,
// "FGas" backing, "PGas" plasma, "TGas" trailing) and a filler ("SZW"). The
// classes add what the catalogue can't say: the computed sign and current
// type, the texts of gases and fillers, and the rules that run when a pass
// value changes (heat input, wire-speed units, constant current, and
// removing the fields that no longer apply when the process changes).

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "data/node/BaseItem.h"
#include "data/node/ItemList.h"
#include "framework/Object.h"

namespace morv {


class TValueData;
class TWeldMethod;

// ------------------------------------------------------------ gases and fillers

// One gas of a pass ("SGas", "FGas", "PGas", "TGas"). Its "Descr" reads as
// its "Group" while it has no text of its own.
class TGas : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TGas"); }
  void AfterCreate() override;

  // The read "Descr"; when there is one and a trade name or maker is set,
  // followed by " (" trade name, maker ")" (an empty one left out).
  QString GetGasText() const;
  // "none" (language table) when "YN" is not a true number; else the gas
  // text followed by the display texts of "Menge", "VorStrom" and
  // "NachStrom" that hold data, joined by ", ".
  QString GetLongText() const;
  QString TreeText(bool UnitIfEmpty, bool ValueOnly) const override { return GetLongText(); }
  QString LongText() const override { return GetLongText(); }
  // A description (or group), trade name or maker is set.
  bool hasPrintData() const override;
  // Empties "Group", "Descr", "PlasmaInj", then every value but "YN" and
  // "GasKind".
  void Clear();
  // Binds the "Descr" callback (also for gases made outside the catalogue).
  void BindDescr();
};

// The derived gas list of a WPS ("WPSGasList"): references to the numbered
// gases of the passes, which stay owned by their passes. Gases that die
// drop out of it.
class TGasList : public TBaseListB<TGas> {
 public:
  using TBaseListB<TGas>::TBaseListB;
  QString ClassName() const override { return QStringLiteral("TGasList"); }
  int GasCount() const { return static_cast<int>(FGases.size()); }
  // The gas at AIndex; none when it died or AIndex is out of range.
  TGas* Gas(int AIndex) const;
  void AddGas(TGas* AGas) { FGases.emplace_back(AGas); }
  void ClearGases() { FGases.clear(); }

 private:
  std::vector<TWeak<TGas>> FGases;
};

// The derived filler list of a WPS.
class TSZWList : public TItemList {
 public:
  using TItemList::TItemList;
  QString ClassName() const override { return QStringLiteral("TSZWList"); }
};

// The filler metal of a pass ("SZW"): a node of values, no list item. It
// makes its own values "Group" (an attribute, default "0"), "WNR", "DIN",
// "EN", "AM", "AA" and "SHOW" (default "0"); the catalogue adds the rest.
// Its "Descr" reads as the designation chosen by "SHOW" (0 "EN", 1 "DIN",
// 2 "AM", 3 "AA") while it has no text of its own.
class TSZW : public TBaseData {
 public:
  TSZW(TBaseData* AParentData, const QString& ANodeName);
  // Made by the class factory for the filler slot of a pass's catalogue:
  // marked as an item, so that the value loader keeps it as the slot's node
  // and leaves its filling to it (AfterCreate), instead of making a plain
  // node that the pass would replace.
  TSZW();
  QString ClassName() const override { return QStringLiteral("TSZW"); }
  // Made by the factory: fills itself from the entry that declared it, the
  // plain values left to first use, and puts its own values first.
  void AfterCreate() override;

  // The read "Descr", preceded by "[" "WNR" "] " when "WNR" is set.
  QString GetGWLongText() const;
  // GetGWLongText, the diameter with its unit, the maker and the trade name
  // joined by ",  " (empty parts kept); empty when all four are empty.
  QString GetLongText() const;
  QString TreeText(bool UnitIfEmpty, bool ValueOnly) const override { return GetLongText(); }
  QString LongText() const override { return GetLongText(); }
  // Empties every value that is saved with the document.
  void Clear();
  // Binds the "Descr" callback; the pass calls it once the catalogue made
  // the value.
  void BindDescr();
  // For a filler the factory made and the catalogue filled: makes its own
  // values and puts them first, where a filler that made them before the
  // catalogue has them.
  void PutOwnValuesFirst();

 private:
  // Makes "Group", "WNR", "DIN", "EN", "AM", "AA" and "SHOW" (in that
  // order); AMade lists them.
  void MakeOwnValues(std::vector<TBaseData*>& AMade);
  static const std::vector<const QString*>& OwnValueNames();
};

// ------------------------------------------------------------ passes

// One pass of a WPS.
class TLageElement : public TBaseItem {
 public:
  using TBaseItem::TBaseItem;
  QString ClassName() const override { return QStringLiteral("TLageElement"); }
  // With updates held: the filler and the four gases (with their kinds), the
  // values of the catalogue, the callbacks of "Procedure", "Pulsing",
  // "Sign" and the filler's "Descr", "UseSZW" "1", the heat input. Of these
  // values, one the catalogue leaves to first use is wired when it is made
  // (PendingChildMade), so that a load need not make them.
  void AfterCreate() override;
  void PendingChildMade(TBaseData* AChild) override;
  // A change of the process, current type, travel speed, voltage, currents
  // or pulse durations computes the heat input again; then the change is
  // passed on.
  void ValueChanged(TValueData* Value) override;
  // Reads without the process-change rules (a read never clears values or
  // forces a current type), then computes the heat input and sets the
  // wire-speed units of the process ("DrahtSpeed" still to be made gets
  // them when it is made).
  void ReadFromXMLNode(pugi::xml_node ParentNode, int idx) override;

  // The process whose number is the text of "Procedure" (the pseudo
  // process "NONE" for an unknown number).
  TWeldMethod* GetWeldMethod() const;
  TGas* SGas() const;
  TGas* FGas() const;
  TGas* PGas() const;
  TGas* TrGas() const;
  TSZW* SZW() const;

  // ---- process-change rules, in the order they run after a new process
  // The units of "DrahtSpeed": the process's wire-speed units (nothing
  // without a process table).
  void SetDrahtSpeedUnit();
  // A process that must weld with constant current sets "StromVer"/"Ver" "2".
  void SetStromVerfahren();
  // The process group changed since the process before the change.
  bool WeldProcChanged() const;
  // Empties every field that holds data but does not apply to the pass's
  // process (Applies); what still applies (a wire and gas welded by the
  // process before and this one alike) stays, and so does a field the
  // document's norm hides (the SFA number of an ISO pass). Returns the data
  // paths of the emptied fields, the topmost of each ("Tungsten",
  // "SZW/SZWFlux"), in catalogue order.
  QStringList ClearSomeValues();

  // True when AData, this pass or a node below it, applies to the pass's
  // weld process as the pass table shows it: the catalogue entry of each
  // field on the way down from the pass enables it for the process (an
  // entry with a rule of its own asks its value; a group without a rule
  // asks its entry for the norm). A node outside this pass applies.
  bool Applies(const TBaseData* AData) const;
  // Applies for the field at APath below this pass (data names joined by
  // "/": "Tungsten", "SZW/SZWFlux"); a path the pass does not hold applies.
  bool PathApplies(const QString& APath);
  // A pass of its own welding AProcess, made from the catalogue alone, so
  // that a record keeping a process's data outside a WPS (the WPQR's weld
  // data record) shows and prints by the rule of the pass table.
  static std::unique_ptr<TLageElement> ForProcess(const QString& AProcess);

  // Asked after a process change; true lets ClearSomeValues run. The pass
  // tree binds it to the option "StrongData"; unbound, nothing is cleared.
  using TRequireStrongData = std::function<bool()>;
  void SetOnRequireStrongData(TRequireStrongData AHook) { FOnRequireStrongData = std::move(AHook); }
  const TRequireStrongData& OnRequireStrongData() const { return FOnRequireStrongData; }
  // Told after every process change the paths ClearSomeValues emptied (none
  // without strong data), so that the user learns what went and what stays
  // but does not fit; the pass tree binds it to a message.
  using TFieldsRemoved = std::function<void(const QStringList& APaths)>;
  void SetOnFieldsRemoved(TFieldsRemoved AHook) { FOnFieldsRemoved = std::move(AHook); }

  // Makes this pass a copy of ASource as the new-pass command does: the
  // process-change rules are off while it copies, so the filler, gases and
  // current type stay as copied; then the heat input is computed.
  void CopyPassFrom(TLageElement* ASource);
  // True while CopyPassFrom runs.
  bool isCopying = false;

 private:
  // Binds or unbinds the process-change rules on "Procedure" when it is
  // made (one still to be made is bound when it is made).
  void BindProcedure(bool AAttach);
  void BindProcedureValue(TValueData* AProcedure, bool AAttach);
  // Wires one of the values AfterCreate wires ("Procedure", "UseSZW",
  // "Pulsing", "Sign") and gives a "DrahtSpeed" made after a read the units
  // the read left; nothing for another child.
  void WireValue(TBaseData* AChild);
  void DoVerBeforeChange();
  void DoWeldMethodChanged();
  void CalcHeatInput();
  // SetDrahtSpeedUnit after a read of the process AMethod, which leaves a
  // "DrahtSpeed" still to be made so: it gets the units when it is made.
  void SetDrahtSpeedUnitAfterRead(const TWeldMethod* AMethod);

  QString FOldMethodGroup;
  // The wire-speed units (SI, US) a read left for "DrahtSpeed" while it is
  // still to be made; none once it took them or a process set others.
  std::optional<std::pair<QString, QString>> FReadWireSpeedUnits;
  TRequireStrongData FOnRequireStrongData;
  TFieldsRemoved FOnFieldsRemoved;
  // True while ReadFromXMLNode reads: "Procedure" made then stays unbound.
  bool FReading = false;
};

// The passes of a WPS in their welding order.
class TLageList : public TItemList {
 public:
  using TItemList::TItemList;
  QString ClassName() const override { return QStringLiteral("TLageList"); }
  // The pass at Index (from 0); none at or beyond the count.
  TLageElement* GetItems(int Index) const { return dynamic_cast<TLageElement*>(ItemData(Index)); }
  // Set by the WPS window while its pass page is the active page; the pass
  // commands are enabled only then.
  bool FGUIVisible = false;
};

}  // namespace morv
