#pragma once
// The welder page over the fixture register (data/Welders.xml: six welders
// with ISO, ASME, AWS and other qualifications, welders and operators,
// active and inactive, every alarm level on 15 June 2026): the page made
// by the environment as start-up makes it, in a data folder of its own,
// with the IO centre, a recording IO message service, the settings file
// and the welder view state sending event 25. Hosted property forms are
// stand-ins, registered only where a test asks for them.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "WelderUITestSupport.h"
#include "controls/tree/VTree.h"
#include "data/io/DataPaths.h"
#include "data/io/SafeSave.h"
#include "framework/DateUtils.h"
#include "framework/Settings.h"
#include "lang/io/IOCenter.h"
#include "views/FormBase.h"
#include "views/editors/MorvCtrls.h"
#include "welderui/page/WelderTree.h"
#include "welderui/page/WeldersMain.h"

namespace welderuitest {

// Records what the IO messages would have shown.
class TIOMessagesRecorder : public morv::TObject, public morv::IOMessages {
 public:
  void ShowIOMessages(const morv::TIOFileResult& AResult, const QString&) override { Results << int(AResult.ResultType()); }
  void ShowIOMessages(const morv::TIOFileResult& AResult, morv::TMorvDataDomain) override {
    if (AResult.ResultType() != morv::TIOFileResultType::iorOK) Results << int(AResult.ResultType());
  }
  void ShowIOMessages(morv::TDataVersionCheckResult, morv::TMorvDataDomain) override {}
  QList<int> Results;
};

// A hosted property form that records the data it got.
class TPropsStandIn : public morv::TffBase {
 public:
  TPropsStandIn() { resize(300, 200); }
};

class WelderPageTest : public WelderUITest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The fixture register into the data folder (none: no file).
  void CopyFixture(bool AWithFile = true);
  // Registers the three property stand-ins and the remark stand-in.
  void RegisterPropsStandIns();
  // Registers the program's property pages, the remark panel and the
  // extension tree.
  void RegisterPropsPages();
  // The page made and started as start-up makes it.
  morv::TffWeldersMain* MakePage();
  void DropPage();
  // A restart: the settings file written, the page dropped, the settings
  // read back and the page made again over the register file; false when
  // the settings could not be written or read.
  bool ReopenPage();
  // The program started again on the same data folder: a new data pool
  // (the register read from the file) and a new page.
  void Restart();
  morv::TffWelderQualiTree* Tree() const { return FPage ? FPage->WelderTree() : nullptr; }
  // The welder of that name; none.
  morv::TWelder* WelderNamed(const QString& AName) const;
  // The data names of the visible rows in display order: welders by name,
  // qualifications by their "BelegNumber".
  QStringList Shown() const;
  // Focuses a row as a click does.
  void ClickRow(const morv::TBaseData* AData);
  // Shows the norm tab ATab with every row expanded and returns the
  // qualification ANumber of the welder AWelder; none.
  morv::TBaseData* QualiOnTab(const char* ATab, const char* AWelder, const char* ANumber);
  // The text the list shows for AData in the column whose data name ends
  // with ADataNameEnd; "<no column>" when the list has no such column.
  QString ColumnText(const morv::TBaseData* AData, QStringView ADataNameEnd) const;
  QByteArray FileBytes() const;

  QTemporaryDir FDir;
  std::unique_ptr<morv::TdmSettingsXML> FSettings;
  TIOMessagesRecorder FMessages;
  std::unique_ptr<morv::TffWeldersMain> FPage;
};

}  // namespace welderuitest
