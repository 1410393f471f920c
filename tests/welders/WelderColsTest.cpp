// The column widths of the welder and qualification tables in the options:
// the defaults of each kind and the widths read from the settings.

#include <gtest/gtest.h>

#include "framework/Settings.h"
#include "welders/WelderCols.h"

using namespace morv;

namespace {

// Mirrors the stored form LoadSettings reads: a child node "Column" holding a Name text and a
// Width number. Several of them can lie under one parent, one per table column.
void AddColumn(TXSettingsBase* ANode, const QString& AName, int AWidth) {
  TXSettingsBase* column = ANode->Add(QStringLiteral("Column"));
  column->V(QStringLiteral("Name"))->SetS(AName);
  column->V(QStringLiteral("Width"))->SetI(AWidth);
}

TEST(WelderColsTest, DefaultsPerKind) {
  TWelderCols welder(TWelderColsType::wcsWelder);
  ASSERT_EQ(welder.Count(), 7);
  EXPECT_EQ(welder.Items(0)->DataName, "Info");
  EXPECT_EQ(welder.Items(0)->Width, 40);
  EXPECT_EQ(welder.Items(6)->DataName, "WelderNr");
  EXPECT_EQ(welder.byDataName("Depart")->Width, 100);
  // The lookup by data name is case-sensitive, and a name without a column gives null rather than
  // a default column.
  EXPECT_EQ(welder.byDataName("depart"), nullptr);
  TWelderCols quali(TWelderColsType::wcsQuali);
  EXPECT_EQ(quali.Count(), 23);
  EXPECT_EQ(quali.Items(1)->DataName, "ProofNorm");
  EXPECT_EQ(quali.Items(22)->DataName, "Examinar");
  // Init on a filled object starts afresh: the 23 qualification columns go, and this kind brings
  // none of its own, so the count falls to 0 until AddCol is called.
  quali.Init(TWelderColsType::wcsQualiB);
  EXPECT_EQ(quali.Count(), 0);
  EXPECT_EQ(quali.Typ(), TWelderColsType::wcsQualiB);
  EXPECT_NE(quali.AddCol("X", 5), nullptr);
  EXPECT_EQ(quali.byDataName("X")->Width, 5);
}

TEST(WelderColsTest, LoadSettingsTakesKnownColumnsOnly) {
  TXSettingsBase root(QStringLiteral("Root"));
  TXSettingsBase* welders = root.N({QStringLiteral("WelderWin"), QStringLiteral("Table"), QStringLiteral("WelderCols")});
  AddColumn(welders, "Depart", 155);
  AddColumn(welders, "Unknown", 999);
  AddColumn(welders, "Info", 22);
  TXSettingsBase* qualis = root.N({QStringLiteral("WelderWin"), QStringLiteral("Table"), QStringLiteral("QualiCols")});
  AddColumn(qualis, "SixMonth", 81);

  TWelderColsOptions options;
  // Loading adjusts widths but adds no columns: Depart goes from 100 to 155, Firma has no stored
  // entry and keeps 100, and the stored "Unknown" with 999 is dropped, so the count stays 7.
  options.LoadSettings(root);
  EXPECT_EQ(options.Welder.Count(), 7);
  EXPECT_EQ(options.Welder.byDataName("Depart")->Width, 155);
  EXPECT_EQ(options.Welder.byDataName("Info")->Width, 22);
  EXPECT_EQ(options.Welder.byDataName("Unknown"), nullptr);
  EXPECT_EQ(options.Welder.byDataName("Firma")->Width, 100);
  EXPECT_EQ(options.Quali.byDataName("SixMonth")->Width, 81);
  EXPECT_EQ(options.Quali.byDataName("Depart"), nullptr);

  // empty settings: the sections are made and nothing changes
  TXSettingsBase empty(QStringLiteral("Root"));
  TWelderCols cols(TWelderColsType::wcsQuali);
  cols.LoadSettings(empty);
  EXPECT_EQ(cols.byDataName("ProofNorm")->Width, 100);
  EXPECT_NE(empty.byNameWithNull("WelderWin"), nullptr);
}

}  // namespace
