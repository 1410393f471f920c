/*
 * Builds a welder page in a test environment, drives it with real mouse clicks and reads back what
 * it shows and what it writes. Object registrations and CopyFixture come before MakePage, because
 * the page starts there and creates its parts from what is registered by then. After that the
 * helpers find welders by name, click their rows and compare list, cells and file.
 */
#include "WelderPageSupport.h"

#include "data/Hooks.h"
#include "data/node/ValueData.h"
#include "framework/EventBus.h"
#include "lang/DataPool.h"
#include "lang/io/IOCenter.h"
#include "welderui/page/PropsQuali.h"
#include "welderui/page/PropsQuali3.h"
#include "welderui/page/PropsQualiExtensionTree.h"
#include "welderui/page/PropsWelder.h"
#include "controls/CaptionBar.h"
#include "controls/tree/VTreeHeader.h"

namespace welderuitest {

using namespace morv;

void WelderPageTest::SetUp() {
  WelderUITest::SetUp();
  // A fixed day keeps results that depend on the date the same on every run; TearDown hands in a
  // null QDate to end this.
  SetTodayForTests(QDate(2026, 6, 15));
  ASSERT_TRUE(FDir.isValid());
  SetMorvDataPath(FDir.path());
  FSettings = std::make_unique<TdmSettingsXML>(FDir.filePath(QStringLiteral("morvane.config.xml")));
  FEnv->Services.SetInterface(ServiceID<IOMessages>(), &FMessages);
  FObjects.Add(QStringLiteral("IOCenter"), EnvClass<TMorvIOCenter>(), -1);
  ASSERT_NE(FEnv->CreateObj(QStringLiteral("IOCenter")), nullptr);
  FObjects.Add(QStringLiteral("ffWelderTree"), EnvClass<TffWelderQualiTree>(), -1);
  SetEventFIFO(FEnv->EventFIFOPtr());
  // the environment turns a changed view state into event 25, as the program's does
  FEnv->GUIViewStates().SetOnViewStateChanged([this](TViewStateChangeKind AKind) {
    // Other kinds of view state change send no event here.
    if (AKind == ckWelder) FEnv->EventFIFO()->SendEvent(EV_WELDER_VIEW_STATE_CHANGED);
  });
  SetNorm(QStringLiteral("E"));
  // the register the pool made at start is loaded from the file
  Reg()->FileInfo().SetFileState(TFileState::fsNone);
}

void WelderPageTest::TearDown() {
  // The page goes first, while the settings, hooks and event queue are still there.
  DropPage();
  // The callback captures this fixture, so an empty one replaces it before the fixture is gone.
  FEnv->GUIViewStates().SetOnViewStateChanged({});
  SetEventFIFO(nullptr);
  ResetDataHooks();
  FSettings.reset();
  SetTodayForTests(QDate());
  WelderUITest::TearDown();
}

void WelderPageTest::CopyFixture(bool AWithFile) {
  // QFile::copy does not overwrite, so a file left from before would make the copy fail.
  QFile::remove(SC_WELDER_FILE);
  if (AWithFile) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(MORVANE_TEST_DATA_DIR "/Welders.xml"), SC_WELDER_FILE));
  }
  // The copy takes over the permissions of its source; from a read-only source tree it could not
  // be written by a save.
  QFile(SC_WELDER_FILE).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

void WelderPageTest::RegisterPropsStandIns() {
  for (const char* name : {"ffWelderPropsWelder", "ffWelderPropsQuali", "ffWelderPropsRemark", "ffWelderPropsFilter"})
    FObjects.Add(QString::fromLatin1(name), EnvClass<TPropsStandIn>(), -1);
}

void WelderPageTest::RegisterPropsPages() {
  FObjects.Add(QStringLiteral("ffWelderPropsWelder"), EnvClass<TffPropsWelder2>(), -1);
  FObjects.Add(QStringLiteral("ffWelderPropsRemark"), EnvClass<TffWelderQualiPropsRemark>(), -1);
  FObjects.Add(QStringLiteral("ffWelderPropsQuali"), EnvClass<TffPropsQuali>(), -1);
  FObjects.Add(QStringLiteral("ffWelderPropsMultiQuali"), EnvClass<TffPropsQuali3>(), -1);
  FObjects.Add(QStringLiteral("ffWelderPropsMultiQualiX"), EnvClass<TffPropsQualiX>(), -1);
  FObjects.Add(QStringLiteral("ffQualiPropsExtensionTree"), EnvClass<TffPropsQualiExtensionTree>(), 9);
}

// Call DropPage before a second MakePage: make_unique builds the new page before the assignment
// destroys the old one.
TffWeldersMain* WelderPageTest::MakePage() {
  FPage = std::make_unique<TffWeldersMain>();
  FPage->SetEnvironment(FEnv.get());
  FPage->AfterInitEnvironment();
  FPage->resize(1200, 700);
  FPage->show();
  // the start runs on the next turn of the event loop
  QApplication::processEvents();
  // ASSERT_TRUE needs a void function, so a page that did not start is reported but still
  // returned.
  EXPECT_TRUE(FPage->Started());
  return FPage.get();
}

void WelderPageTest::DropPage() {
  FPage.reset();
  QApplication::processEvents();
}

// Keeps the pool and its register but empties the list and resets the file state, so the register
// is loaded again. The settings make a round trip through their file into a new object. Look
// welders up again afterwards.
bool WelderPageTest::ReopenPage() {
  if (!FSettings->WriteSettings()) return false;
  DropPage();
  FSettings = std::make_unique<TdmSettingsXML>(FDir.filePath(QStringLiteral("morvane.config.xml")));
  if (!FSettings->ReadSettings()) return false;
  Reg()->GetWelders()->Clear();
  Reg()->FileInfo().SetFileState(TFileState::fsNone);
  MakePage();
  return Tree() != nullptr;
}

// Unlike ReopenPage this replaces the whole data pool and leaves the settings object as it is.
void WelderPageTest::Restart() {
  DropPage();
  // The old pool is taken out of FDM and the services before the assignment to FPool destroys it.
  FDM->SetData(nullptr);
  FEnv->Services.SetInterface(ServiceID<TMorvDataPool>(), nullptr);
  FPool = std::make_unique<TMorvDataPool>();
  FEnv->Services.SetInterface(ServiceID<TMorvDataPool>(), FPool.get());
  MakePage();
}

TWelder* WelderPageTest::WelderNamed(const QString& AName) const {
  TWelderList* welders = Reg() ? Reg()->GetWelders() : nullptr;
  if (!welders) return nullptr;
  for (TBaseItem* item : *welders)
    if (Text(item, "Name") == AName) return dynamic_cast<TWelder*>(item);
  return nullptr;
}

QStringList WelderPageTest::Shown() const {
  QStringList shown;
  if (!Tree()) return shown;
  for (TBaseData* row : Tree()->ListData())
    shown << (row->GetDataName() == u"Welder" ? Text(row, "Name") : Text(row, "BelegNumber"));
  return shown;
}

// A failed ASSERT leaves only this helper; the calling test runs on.
void WelderPageTest::ClickRow(const TBaseData* AData) {
  TffWelderQualiTree* tree = Tree();
  ASSERT_NE(tree, nullptr);
  PVirtualNode n = tree->NodeOfData(AData);
  ASSERT_NE(n, nullptr);
  // A row under a collapsed parent has no place on the screen to click.
  if (PVirtualNode p = tree->Tree->NodeParent(n)) tree->Tree->SetExpanded(p, true);
  tree->Tree->FlushChanges();
  tree->Tree->ScrollIntoView(n, false, false);
  QApplication::processEvents();
  const QRect r = tree->Tree->GetDisplayRect(n, 1);
  ASSERT_FALSE(r.isEmpty());
  QTest::mouseClick(tree->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  QApplication::processEvents();
}

TBaseData* WelderPageTest::QualiOnTab(const char* ATab, const char* AWelder, const char* ANumber) {
  TWelder* welder = WelderNamed(QString::fromLatin1(AWelder));
  if (!Tree() || !welder) return nullptr;
  FPage->CaptBar->SetFocusedItem(FPage->CaptBar->ItembyTag(QString::fromLatin1(ATab)));
  Tree()->Tree->FullExpand();
  // The search runs over the welder's own qualifications, not the rows shown, so a hit does not
  // prove that the tab lists it.
  for (TBaseItem* q : *welder->GetQualis())
    if (Text(q, "BelegNumber") == QLatin1String(ANumber)) return q;
  return nullptr;
}

QString WelderPageTest::ColumnText(const TBaseData* AData, QStringView ADataNameEnd) const {
  TffWelderQualiTree* tree = Tree();
  for (int c = 0; tree && c < tree->Tree->Header()->Count(); ++c) {
    const auto* d = dynamic_cast<const TMyVTreeDataDescr*>(tree->Tree->Header()->Column(c)->FObj);
    // The first column whose data name ends so wins: "Number" would match "BelegNumber". The text
    // returned without a match tells a missing column from an empty cell.
    if (d && d->DataName.endsWith(ADataNameEnd)) return tree->GetColumnText(AData, c);
  }
  return QStringLiteral("<no column>");
}

// A file that cannot be opened and an empty one both give an empty array.
QByteArray WelderPageTest::FileBytes() const {
  QFile f(SC_WELDER_FILE);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace welderuitest
