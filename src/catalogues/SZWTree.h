#pragma once
// TffPlugin_SZW_Tree: one filler-metal catalogue as a table, with the
// fillers a maker proposes for the document's base materials.
//
// A welder picks a filler with regard to the two base materials and the
// weld process of the pass: the proposal filters show only the fillers
// whose suitability rows name base material 1 or 2 and whose processes
// include the pass's, and, when both base materials are the same, each
// row carries its suitability digit as a small icon explained in a legend
// below the table. An ASME or AWS base material, which no suitability row
// names, is matched by the code: the weld metal (A-No.) its P-No. is
// welded with, or the filler strength AWS D1.1 matches to its group
// (I to IV). Other filters narrow by material type, process or
// hard-facing. One catalogue's register slices are painted in the colours
// of its maker.

#include <QString>
#include <vector>

#include "catalogues/PluginTree.h"

class QLabel;

namespace morv {

class TBaseData;
class TPluginDataSZW;

// One legend entry: register letter, suitability digit and explanation.
struct TSZWLegendEntry {
  QString Register;
  QString Value;
  QString Text;
};

class TffPlugin_SZW_Tree : public TffPluginTreeBase {
  Q_OBJECT
 public:
  explicit TffPlugin_SZW_Tree(QWidget* AParent = nullptr);

  // The document's base materials (none when the document has none); both recompute FGWGleich.
  void SetGW1(TBaseData* AGW);
  void SetGW2(TBaseData* AGW);
  TBaseData* GW1() const { return FGW1; }
  TBaseData* GW2() const { return FGW2; }
  // The weld process of the pass ("141"), set before the catalogue is loaded.
  QString Process;

  void LoadFromXML(const pugi::xml_document& ADoc, bool ALoadAll = true) override;
  void DoFilter() override;
  bool isInSpecialFilter(TPluginDataBase* AData) override;
  // Whether the record is proposed for the base material the filter key names; sets its Value.
  bool isFilterProposal(TPluginDataSZW& AData, const QString& AKey);
  // The first suitability row of the record that names the base material; its digit in AValue.
  static bool Filter_FindGW(const TPluginDataSZW& AData, const TBaseData* AGW, QString& AValue);
  // Whether a base-material node names a material (a node without designations counts as none).
  static bool GWIsSet(const TBaseData* AGW);
  // Legend visibility and entries after a filtering.
  void UpdateLegend();
  // The key of the selected filter; empty without one.
  QString FilterKey() const;
  // The legend entries shown now.
  std::vector<const TSZWLegendEntry*> ShownLegend() const;

  // The slices of a register cell of the "velsa" catalogue, in paint order: rectangle and colour.
  struct TSlice {
    QRect Rect;
    QColor Color;
  };
  static std::vector<TSlice> RegisterSlices(const QString& ARegister, const QRect& ACell);
  // Whether this tab shows the "velsa" catalogue.
  bool IsVelsa() const;

  bool FGWGleich = false;
  bool FShowMatrixValue = false;
  std::vector<TSZWLegendEntry> FLegend;
  QWidget* pnlLegend = nullptr;
  QLabel* Label1 = nullptr;
  TmyVTree* TreeLegend = nullptr;

  void InitLang() override;

 protected:
  void TreeAfterCellPaint(TmyVTree* Sender, QPainter& Canvas, PVirtualNode Node, int Column,
                          const QRect& CellRect) override;
  void TreeBeforeCellPaint(TmyVTree* Sender, QPainter& TargetCanvas, PVirtualNode Node, int Column,
                           TVTCellPaintMode CellPaintMode, const QRect& CellRect, QRect& ContentRect) override;

 private:
  // The compared forms of a base material's designations (NormGW).
  // PNo and D11Group: the ASME P-No. and the AWS D1.1 group, which find a
  // filler by its weld metal (A-No.) or strength where no list names the
  // base material.
  struct TGWKeys {
    QString WNr1, WNr2, Descr, EN, PNo, D11Group;
  };
  static TGWKeys KeysOf(const TBaseData* AGW);
  static bool FindRow(const TPluginDataSZW& AData, const TGWKeys& AKeys, QString& AValue);
  void LoadLegend(const pugi::xml_document& ADoc);
  void FillLegendTree();
  bool ProcessIn(const TPluginDataBase& AData) const;
  QString GWMatType() const;
  int RegisterColumn() const;
  TBaseData* FGW1 = nullptr;
  TBaseData* FGW2 = nullptr;
  TGWKeys FKeys;
  const TBaseData* FKeysFor = nullptr;
  bool FKeysValid = false;
};

// Draws the suitability icon of a digit ("1" to "5") with its top left at X, Y.
void DrawSuitabilityIcon(QPainter& ACanvas, int X, int Y, const QString& ADigit);

}  // namespace morv
