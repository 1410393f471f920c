// The norm and state boxes of the WPS list page as a table of cases, the
// flag pictures that toggle their boxes, and the sort order of the list.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QtTest/QTest>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "data/node/BaseItem.h"
#include "framework/DialogService.h"
#include "framework/Hooks.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/filters/DataFilter.h"
#include "procedureui/NormFlags.h"
#include "procedureui/wps/page/PlanTable.h"
#include "procedureui/wps/page/WPSTableTree.h"

using namespace morv;

namespace {

struct WPSFilterTest : ::testing::Test {
  WPSFilterTest() {
    list = new TItemList(&owner, QStringLiteral("WPSFileDataList"));
    // six WPS: each norm active and inactive
    Row("E1", "E", "1");
    Row("E0", "E", "0");
    Row("A1", "A", "1");
    Row("A0", "A", "0");
    Row("W1", "W", "1");
    Row("W0", "W", "0");
    WPSFileFilter().ClearFilters();
    WPSFileFilter().SetDataToFilter(list);
  }
  ~WPSFilterTest() override {
    // Runs before the members are destroyed, so the shared filter lets go of the list while its
    // rows still exist.
    WPSFileFilter().ClearFilters();
    WPSFileFilter().SetDataToFilter(nullptr);
  }
  void Row(const char* no, const char* type, const char* active) {
    auto* row = new TBaseItem(nullptr, QStringLiteral("WPSFileData"));
    list->Add(row);
    Value(row, "WPS_No", no);
    Value(row, "WPS_Type", type);
    Value(row, "WPS_Active", active);
    // Starts as "0", so a row counts as shown until the filter says otherwise.
    Value(row, "Filtered", "0", TValueTypeEnum::vtBool);
  }
  static void Value(TBaseData* AParent, const char* AName, const char* AText,
                    TValueTypeEnum AType = TValueTypeEnum::vtString) {
    auto* v = new TValueData(AParent, QString::fromLatin1(AName));
    AParent->AddToValueList(v);
    v->SetVType(AType);
    v->SetSilent(QString::fromUtf8(AText));
  }
  // Lists the numbers of the rows not filtered out, in list order. The expected texts therefore
  // follow the order of insertion, for example "E1 A1 W1".
  QString Shown() const {
    QStringList shown;
    for (int i = 0; i < list->Count(); ++i) {
      const TBaseData* row = list->Items(i);
      if (!row->ValueD(QStringLiteral("Filtered"))->GetAsBoolean()) shown << row->ValueD(QStringLiteral("WPS_No"))->S();
    }
    return shown.join(u' ');
  }

  TBaseItem owner{nullptr, QStringLiteral("Owner")};
  TItemList* list = nullptr;
};

TEST_F(WPSFilterTest, NormAndStateBoxesAsTable) {
  TffPlanTable page;
  struct Case {
    bool en, asme, aws, active, inactive;
    const char* shown;
  };
  // The two groups treat "nothing ticked" differently: without a state box both states stay,
  // without a norm box no row does. Otherwise a row must pass both groups, so ASME with active
  // leaves only A1 of the six.
  const Case cases[] = {
      {true, true, true, true, false, "E1 A1 W1"},  // the boxes as the page starts
      {true, true, true, true, true, "E1 E0 A1 A0 W1 W0"},
      {true, true, true, false, false, "E1 E0 A1 A0 W1 W0"},  // neither state box: no narrowing
      {true, true, true, false, true, "E0 A0 W0"},
      {true, false, false, true, true, "E1 E0"},
      {false, true, false, true, false, "A1"},
      {false, false, true, false, true, "W0"},
      {false, false, false, true, true, ""},  // no norm: nothing
  };
  for (const Case& c : cases) {
    // All five boxes are set in each round, so no case depends on the one before it.
    page.cbEN->setChecked(c.en);
    page.cbASME->setChecked(c.asme);
    page.cbAWS->setChecked(c.aws);
    page.cbActive->setChecked(c.active);
    page.cbInactive->setChecked(c.inactive);
    page.DoFilter();
    EXPECT_EQ(Shown(), QString::fromLatin1(c.shown))
        << c.en << c.asme << c.aws << " active " << c.active << " inactive " << c.inactive;
  }
}

TEST_F(WPSFilterTest, FlagPictureTogglesItsBoxAndFilters) {
  TffPlanTable page;
  page.DoFilter();
  ASSERT_EQ(Shown(), QStringLiteral("E1 A1 W1"));
  // DoFilter is not called after the click: the picture has to switch its box and also filter the
  // list.
  QTest::mouseClick(page.IASME, Qt::LeftButton);
  EXPECT_FALSE(page.cbASME->isChecked());
  EXPECT_EQ(Shown(), QStringLiteral("E1 W1"));
  QTest::mouseClick(page.IASME, Qt::LeftButton);
  EXPECT_TRUE(page.cbASME->isChecked());
  EXPECT_EQ(Shown(), QStringLiteral("E1 A1 W1"));
  QTest::mouseClick(page.IEN, Qt::LeftButton);
  QTest::mouseClick(page.IAWS, Qt::LeftButton);
  // With EN and AWS off only the ASME rows are left, and of these A0 stays hidden because the page
  // starts with active rows only.
  EXPECT_EQ(Shown(), QStringLiteral("A1"));
}

TEST(WPSTableTreeTest, FlagsAndSortOrder) {
  EXPECT_EQ(TffWPSTableTree::FlagIndex(QStringLiteral("A")), 0);
  EXPECT_EQ(TffWPSTableTree::FlagIndex(QStringLiteral("EA")), 1);
  EXPECT_EQ(TffWPSTableTree::FlagIndex(QStringLiteral("W")), 2);
  EXPECT_EQ(TffWPSTableTree::FlagIndex(QStringLiteral("X")), -1);
  EXPECT_EQ(TffWPSTableTree::FlagIndex(QString()), -1);
  for (QChar n : {u'E', u'A', u'W'}) {
    const QPixmap flag = NormFlag(n);
    EXPECT_EQ(flag.size(), QSize(32, 16)) << QString(n).toStdString();
  }
  EXPECT_TRUE(NormFlag(u'X').isNull());
  // letters A-Z fold, everything else by code
  EXPECT_EQ(TffWPSTableTree::CompareTexts(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
  // By plain character code "a" (97) would come after "B" (66); folding the letters puts it first.
  EXPECT_LT(TffWPSTableTree::CompareTexts(QStringLiteral("a"), QStringLiteral("B")), 0);
  // After folding, "b1" and "B1" are equal, so the longer text is the greater one.
  EXPECT_GT(TffWPSTableTree::CompareTexts(QStringLiteral("b10"), QStringLiteral("B1")), 0);
  EXPECT_NE(TffWPSTableTree::CompareTexts(QStringLiteral("ä"), QStringLiteral("Ä")), 0);
}

}  // namespace

namespace {

TEST(WPSTableTreeTest, PDFLinkClicks) {
  QList<QUrl> opened;
  // Takes the place of the system's opener: it records the address and reports success, so no
  // program starts during the test.
  FrameworkHooks().ShellOpener = [&](const QUrl& AUrl) {
    opened << AUrl;
    return true;
  };
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("wps.pdf"));
  const QString exe = dir.filePath(QStringLiteral("run.sh"));
  for (const auto& [f, text] : {std::pair{pdf, "%PDF-1.4\n"}, std::pair{exe, "#!/bin/sh\n"}}) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  // Makes the script really executable, so the last check deals with a file the system could run.
  QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  EXPECT_FALSE(TffWPSTableTree::OpenPDFLink(QStringLiteral("  "), nullptr));  // empty: nothing, no question
  EXPECT_TRUE(dialogs->Boxes.isEmpty());
  EXPECT_TRUE(TffWPSTableTree::OpenPDFLink(QStringLiteral("https://example.org/wps.pdf"), nullptr));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(dialogs->Boxes.isEmpty());  // a web address asks nothing
  dialogs->QueueBoxAnswer(mrNo);
  EXPECT_FALSE(TffWPSTableTree::OpenPDFLink(pdf, nullptr));  // a local file only after a yes
  // Still one, the web address: the No kept the local PDF from being opened.
  EXPECT_EQ(opened.size(), 1);
  dialogs->QueueBoxAnswer(mrYes);
  EXPECT_TRUE(TffWPSTableTree::OpenPDFLink(pdf, nullptr));
  EXPECT_EQ(opened.size(), 2);
  // a program is never started through the link
  dialogs->QueueBoxAnswer(mrYes);
  // The Yes is queued beforehand, so a missing confirmation cannot be the reason that nothing
  // opens. The count stays at two, the web address and the PDF.
  TffWPSTableTree::OpenPDFLink(exe, nullptr);
  EXPECT_EQ(opened.size(), 2);
}

}  // namespace
