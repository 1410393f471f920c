#pragma once
// TffWelderPrint ("ffWelderPrint"): the welder, operator and other-certificate
// list printout. For the norm world the welder page shows it prints a table
// of the welders handed in, one row per welder and under it one row per
// qualification of that world, of the printout's welder type and not hidden
// by the filter, in the columns of the active print configuration of that
// view and destination. Each qualification row is merged on its own, from
// that qualification only ("Temp" fields), so the work grows with the rows.
//
// Before the first column of a qualification row stand its alarm marks:
// the validity on the left, the six-month confirmation on the right, each
// in the colour of its level (warning, alarm, passed); a legend below the
// table names both marks and the three colours. Levels 0 and 1 print no
// mark.
//
// Template "WELDERLIST" (XHTML; a file "WELDERLIST.html" in the program
// folder replaces it): its "pagehead" block becomes the running header;
// the table at the bookmark "TableData" (any case) has the header row, the
// welder row and the qualification row. A4 landscape unless the page setup
// stored another page.

#include <QByteArray>
#include <QString>
#include <memory>

#include "print/preview/PrintBase.h"
#include "welderui/WelderForms.h"

namespace morv {

class TMorvPrintConfigs;
class TWeldQuali;
class TWelder;

class TffWelderPrint : public TffPrintBase, public IWelderListPrint {
  Q_OBJECT
 public:
  explicit TffWelderPrint(QWidget* AParent = nullptr);
  ~TffWelderPrint() override;

  // IWelderListPrint
  void SetXSNames(const TXSNames& ANames) override;
  void SetPrintDest(TMorvPrintDest ADest) override;
  void SetWelderList(TSelWelderList* AList) override;
  void SetOneWelderOnly(bool AValue) override { OneWelderOnly = AValue; }
  void SetILAlarm(const TmyImageList* AImages) override { ILAlarm = AImages; }
  // The print languages (the interface language, then English), then the
  // inherited sequence; errors reach the caller.
  void Prepare() override;
  int ShowModal() override;

  void InitLang() override;
  void LoadConfig() override;
  void LoadCSSStyle() override;
  void LoadHeader() override;
  void LoadFooter() override;
  void SettingsLoadIndividual() override;
  void SettingsLoadPageDefaults() override;
  void PrepareFooter() override;
  void PrepareBody() override;
  void PrepareAfterAll() override;
  void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) override;

  // The header row and the qualification row from the active
  // configuration; CurrentRow at the welder row.
  void PrepareTable();
  // A welder row per welder, each followed by its qualifications.
  void PrintWelder();
  void PrintQualies(TWelder* AWelder, const QString& ANorm, const QString& AQTyp);
  // The alarm marks of CurrentQuali at the start of the row's first cell.
  void PrintAlarm(TParagraph ARow);
  // Whether a qualification of the list is printed under its welder.
  bool QualiPrinted(const TWeldQuali* AQuali, const QString& ANorm, const QString& AQTyp) const;

  TMorvPrintConfigs& PrintConfigs() const { return *FPrintConfigs; }
  // What the last Prepare printed (tests): welder rows, qualification rows.
  int WelderRows() const { return FWelderRows; }
  int QualiRows() const { return FQualiRows; }

  TSelWelderList* WelderList = nullptr;
  bool OneWelderOnly = false;
  const TmyImageList* ILAlarm = nullptr;
  QString FQTyp;
  TWeldQuali* CurrentQuali = nullptr;
  QString CurrentScopeType = QStringLiteral("T");
  TParagraph MusterRowWelder;
  TParagraph MusterRowQuali;
  TParagraph CurrentRow;

 private:
  // The picture id of an alarm icon of ILAlarm (added once per Prepare),
  // or of the empty place (index 3); empty for an index without a picture.
  QString AlarmPicture(int AIndex);
  void PrintLegend(TParagraph ATable);

  std::unique_ptr<TMorvPrintConfigs> FPrintConfigs;
  QString FAlarmIds[4];  // warning, alarm, passed, the empty place
  bool FAlarmSlots[2] = {false, false};  // validity, six-month: a mark somewhere in the list
  int FColumns = 0;
  int FWelderRows = 0;
  int FQualiRows = 0;
};

namespace welderlistprint {
inline const QString kFormName = QStringLiteral("ffWelderPrint");
inline const QString kBody = QStringLiteral("WELDERLIST");
inline const QString kBodyFile = QStringLiteral("WELDERLIST.html");
}  // namespace welderlistprint

}  // namespace morv
