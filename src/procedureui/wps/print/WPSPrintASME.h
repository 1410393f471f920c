#pragma once
// TffWPSPrintASME ("ffWPSPrintASME"): the preview of the printout of an ASME
// Section IX or AWS D1.1 WPS. One template ("WPS_ASME") serves both norms:
// what belongs to one norm only carries the "target" of that norm and the
// other's printout drops it. The form answers every field itself (its merge
// handler resolves "Tx" and "Va" print names against the WPS, a pass or a
// part) and fills the sketches, a deposit row per pass, the pass tables four
// passes side by side, the gas rows and one of the two heat-treatment
// alternatives in fixed steps (PrepareBody).
//
// The pass tables list the values of the field maps (TPrintList): a map row
// prints in a table only when one of that table's four passes holds the
// value enabled (remarks: with text); a value disabled for one pass prints
// "\u2666" in its column. Fields renamed "temp" for one pass and left
// unanswered get their names back at once, so nothing is ever answered from
// the next pass's data.
//
// Prepare refuses a WPS whose load failed and names a fill step that fails;
// no preview opens then (EPrintError reaches the command).

#include <QString>
#include <memory>
#include <vector>

#include "print/document/PrintTypes.h"
#include "print/preview/PrintBase.h"
#include "procedureui/wps/print/WPSPrintISO.h"

namespace morv {

class TBaseData;
class TLageElement;
class TWPSData;

// ------------------------------------------------------------------ field maps

enum TPrintListKind { pltFiller, pltWeldData };

// One row of a pass table: the value's path inside a pass and its print
// name ("Tx" + name the caption, "Va" + name the value; a trailing "#"
// puts the second print language on a new line). The delimiter is kept
// with the row; no step prints it.
struct TPrintItem {
  QString DataName;
  QString Delimiter;
  QString FieldName;
};

class TPrintList {
 public:
  // The rows of the map of that kind, in print order.
  void Init(TPrintListKind AKind);
  void Add(const QString& ADataName, const QString& ADelimiter, const QString& AFieldName);
  int Count() const { return static_cast<int>(FItems.size()); }
  const TPrintItem& Items(int AIndex) const { return *FItems.at(static_cast<size_t>(AIndex)); }
  TPrintListKind Kind() const { return FKind; }

 private:
  TPrintListKind FKind = pltFiller;
  std::vector<std::unique_ptr<TPrintItem>> FItems;
};

// The data path (below a pass, or below the WPS for head values) of an
// ASME/AWS print name, without a trailing "#"; empty for a name the printout
// does not know.
QString WPSPrintASMEPath(const QString& APrintName);

// Which base-metal identifiers the base-metals block prints
// ("PrintWPS"/"ASME" of the settings, each true unless set otherwise).
struct TASMEBaseMetalSwitches {
  bool MatNo = true;     // material number
  bool ISOGroup = true;  // ISO/TR 15608 group
  bool PINo = true;      // P-No. and group no.
  bool AWSMatNo = true;  // AWS material and group
  bool UNSNo = true;     // UNS number
};

enum TLageKind { lkFiller2, lkLage };

class TffWPSPrintASME : public TffPrintBase {
  Q_OBJECT
 public:
  explicit TffWPSPrintASME(QWidget* AParent = nullptr);
  ~TffWPSPrintASME() override;

  void SettingsLoadIndividual() override;
  void LoadCSSStyle() override;
  void LoadHeader() override;
  void Prepare() override;
  void PrepareBody() override;
  void PrepareAfterAll() override;
  void AfterEndUpdate() override;
  void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) override;

  // The fill steps of PrepareBody, in this order; a bookmark the template
  // lacks makes its step do nothing.
  void Fill_Pics();
  void Fill_Filler1();
  void Fill_Lage3(TLageKind AKind);
  void Fill_Gas2();
  void PreparePostTreating();
  void Fill_PWHT();
  void CleanUp();
  // The rows of the base-metals block whose switch is off ("asme-switch").
  void ApplyBaseMetalSwitches();

  const TPrintList& PrintList1() const { return FPrintList1; }
  const TPrintList& PrintList2() const { return FPrintList2; }
  const TASMEBaseMetalSwitches& BaseMetalSwitches() const { return FSwitches; }
  bool Pagination() const { return FPagination; }

 protected:
  // The fill steps of PrepareBody by name, in their order.
  virtual std::vector<TWPSPrintListStep> FillSteps();

 private:
  TWPSData* WPS() const;
  std::vector<TLageElement*> Passes() const;
  // Merges the fields below ARoot with the current print information's data:
  // they are renamed "temp", merged and those left unanswered get their
  // names back.
  void MergeWith(TParagraph ARoot, TBaseData* AData, const QString& ADisabledSign = {});
  void AnswerCaption(const QString& AName, TMergeInsertContents& AContents, int AFontSize, unsigned AOptions);
  void AnswerValue(const QString& AName, TMergeInsertContents& AContents, int AFontSize, unsigned AOptions);

  TPrintList FPrintList1;
  TPrintList FPrintList2;
  TCurrentPrintInfo FCurrentPrintInfo;
  TParagraph RemarkPar;
  TASMEBaseMetalSwitches FSwitches;
};

// Files "ffWPSPrintASME" in the environment's registry (a name already filed stays).
void registerWPSPrintASME();

// The print names of the ASME/AWS printout.
namespace wpsprintasme {
inline const QString kFormName = QStringLiteral("ffWPSPrintASME");
inline const QString kBody = QStringLiteral("WPS_ASME");
inline const QString kHeader = QStringLiteral("WPS_ASMEHeader");
inline const QString kDisabledSign = QStringLiteral("\u2666");
}  // namespace wpsprintasme

}  // namespace morv
