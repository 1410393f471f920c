// The column sets of the welder tree: which set a focused row gets, the
// shared widths, the missing-width check, the captions of every column in
// English and German (resource lint), and the alarm icons.

#include <QSet>

#include "WelderUITestSupport.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"
#include "data/catalogue/MatrixUtils.h"
#include "lang/Lingua.h"
#include "lang/LanguageData.h"
#include "views/DMImages.h"
#include "welderui/AlarmImages.h"
#include "welderui/WelderQualiColumns.h"

using namespace morv;
using namespace welderuitest;

namespace {

using TCols = TWelderQualiColumns;

class WelderColumnsTest : public WelderUITest {
 protected:
  TmyVTree FTree;
  TCols FCols{&FTree};
  int Width(const QString& ASettingsName) const {
    const TMyVTreeDataDescr* d = FTree.DDR().bySettingsName(ASettingsName);
    return d ? d->ColWidth96() : -1;
  }
};

TEST_F(WelderColumnsTest, TheFocusedRowChoosesTheSet) {
  // before any row has the focus the tree shows the welder columns
  EXPECT_EQ(FCols.ColumnVieState(), TCols::cvNone);
  EXPECT_FALSE(FCols.Changed());
  ASSERT_EQ(FTree.DDR().Count(), FCols.ColumnList(TCols::cvWelder).Count());
  EXPECT_EQ(FTree.DDR()[1]->DataName, "FullName");
  TWelder* w = AddWelder("Kim");
  struct Case {
    const char* norm;
    const char* ea;
    const char* type;
    TCols::TColumnViewState state;
  };
  const Case cases[] = {
      {"ISO 9606-1", "E", "W", TCols::cvISOWelder},   {"ISO 14732", "E", "O", TCols::cvISOOperator},
      {"ASME Sect. IX", "A", "W", TCols::cvASMEWelder}, {"ASME Sect. IX", "A", "O", TCols::cvASMEOperator},
      {"AWSD1120", "W", "W", TCols::cvAWS},           {"AWSD1120", "W", "O", TCols::cvAWS},
      {"Other cert", "X", "X", TCols::cvOther},
      // a qualification that reads as world norm "X" is another certificate
      {"ISO 9606-1", "E", "X", TCols::cvOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.norm) + "/" + c.type);
    FCols.MakeDDRFor(w);
    FCols.MakeDDRFor(AddQuali(w, c.norm, c.ea, c.type));
    EXPECT_EQ(FCols.ColumnVieState(), c.state);
    EXPECT_TRUE(FCols.Changed());
    EXPECT_EQ(FTree.DDR().Count(), FCols.ColumnList(c.state).Count());
  }
  // the same set twice rebuilds nothing
  FCols.MakeDDRFor(AddQuali(w, "ISO 9606-1", "E", "W"));
  FCols.MakeDDRFor(AddQuali(w, "ISO 9606-2", "E", "W"));
  EXPECT_FALSE(FCols.Changed());
  // a qualification outside a register and other nodes change nothing
  std::unique_ptr<TWeldQuali> loose = TWelderEdits::NewQualification("A", "W", "SI");
  FCols.MakeDDRFor(loose.get());
  EXPECT_EQ(FCols.ColumnVieState(), TCols::cvISOWelder);
  FCols.MakeDDRFor(Reg()->GetWelders());
  EXPECT_EQ(FCols.ColumnVieState(), TCols::cvISOWelder);
  FCols.MakeDDRFor(nullptr);
  EXPECT_EQ(FCols.ColumnVieState(), TCols::cvNone);
  EXPECT_EQ(FTree.DDR().Count(), FCols.ColumnList(TCols::cvWelder).Count());
  EXPECT_EQ(TCols::ToWorldNorm(TCols::cvISOOperator), "E");
  EXPECT_EQ(TCols::ToWorldNorm(TCols::cvASMEOperator), "A");
}

TEST_F(WelderColumnsTest, OtherCertificatesShowTheirEndUnderTheValidityWidth) {
  FCols.SetColumnVieState(TCols::cvOther);
  ASSERT_GE(FTree.DDR().Count(), 3);
  const TMyVTreeDataDescr* third = FTree.DDR()[2];
  EXPECT_EQ(third->DataName, "OtherCertUntil");
  EXPECT_EQ(third->SettingsName, "ValidUntil");
  EXPECT_EQ(third->ColWidth96(), 80);
  EXPECT_EQ(FTree.DDR()[0]->SettingsName, "Info");
  EXPECT_EQ(FTree.DDR()[0]->ColWidth96(), 45);
  EXPECT_TRUE(FTree.DDR()[0]->Caption.isEmpty());
  EXPECT_TRUE(third->WordWrap);
  EXPECT_NE(third->DefCol, nullptr);
}

TEST_F(WelderColumnsTest, WidthsAreSharedBetweenSets) {
  FCols.SetColumnVieState(TCols::cvWelder);
  EXPECT_EQ(Width("Main"), 216);
  FTree.DDR().bySettingsName("Main")->SetColWidth96(300);
  FTree.DDR().bySettingsName("Main")->Changed();
  FCols.SetColumnVieState(TCols::cvASMEWelder);
  EXPECT_EQ(Width("Main"), 300);
  EXPECT_EQ(Width("FNo"), 63);
  FTree.DDR().bySettingsName("SixMonth")->SetColWidth96(99);
  FTree.DDR().bySettingsName("SixMonth")->Changed();
  FCols.SetColumnVieState(TCols::cvISOWelder);
  EXPECT_EQ(Width("SixMonth"), 99);
  EXPECT_EQ(Width("Main"), 300);
  EXPECT_EQ(FCols.AllColumnWidthList().GetWith("NoSuchColumn"), 100);
}

TEST_F(WelderColumnsTest, AColumnWithoutWidthIsRefused) {
  TWelderQualiDef_ColumnList list(&FCols);
  EXPECT_THROW(list.AddCol("Nothing"), EWelderColumnWidth);
  EXPECT_EQ(list.Count(), 0);
  try {
    list.AddCol("Nothing");
  } catch (const EWelderColumnWidth& e) {
    EXPECT_NE(std::string(e.what()).find("Keine Breite definiert"), std::string::npos);
  }
  EXPECT_NE(list.AddCol("WPS"), nullptr);
}

// Every column of the seven sets names a catalogue entry whose caption the
// language table holds in English and German.
TEST_F(WelderColumnsTest, EveryColumnHasACaptionInEnglishAndGerman) {
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  auto texts = [](const QString& AIdent) {
    for (const char* section : {"Matrix", "New"})
      if (const TLinguaItem* item = Lingua().GetLangItem(QString::fromLatin1(section), AIdent))
        return !item->GetText("en").isEmpty() && !item->GetText("de").isEmpty();
    return false;
  };
  QStringList missing;
  int columns = 0;
  for (int s = TCols::cvWelder; s <= TCols::cvOther; ++s) {
    const auto state = static_cast<TCols::TColumnViewState>(s);
    const TMatrix* matrix = MatrixList().GetMatrix(s >= TCols::cvISOWelder ? "WelderQuali" : "Welder");
    ASSERT_NE(matrix, nullptr);
    const TWelderQualiDef_ColumnList& list = FCols.ColumnList(state);
    for (int i = 1; i < list.Count(); ++i) {
      ++columns;
      const QString path = list.Items(i)->DataName;
      const TMatrixItem* item = TMatrixUtils::GetMatrixItemFromDataPath(path, matrix->Root());
      if (!item) {
        missing << QString::number(s) + ":" + path + " (no entry)";
        continue;
      }
      QStringList idents{item->S("EN-Tree")};
      if (s >= TCols::cvASMEWelder && s <= TCols::cvAWS && !item->S("ASME-Tree").isEmpty()) idents << item->S("ASME-Tree");
      for (const QString& ident : idents)
        if (!texts(ident)) missing << QString::number(s) + ":" + path + " (" + ident + ")";
    }
    // the captions the tree shows
    FCols.SetColumnVieState(state);
    for (int i = 1; i < FTree.DDR().Count(); ++i)
      if (FTree.DDR()[i]->Caption.isEmpty()) missing << QString::number(s) + ":" + FTree.DDR()[i]->DataName + " (empty)";
  }
  EXPECT_GT(columns, 100);
  EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();
}

TEST_F(WelderColumnsTest, AlarmIconsResolveThroughTheImageNames) {
  const QStringList names = TWelderAlarmImages::AllAlarmImageNames();
  ASSERT_EQ(names.size(), 15);
  EXPECT_EQ(names.first(), "Alarm_6M_None");
  EXPECT_EQ(names.last(), "Alarm_Merged_Alarm");
  TDMImages images;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const bool none = name.endsWith("_None");
    EXPECT_EQ(images.GetImageIndex(TImageListType::ltSmall, name) >= 0, !none);
    EXPECT_EQ(images.GetImageIndex(TImageListType::ltBig, name) >= 0, !none);
  }
  const QPixmap red = TWelderAlarmImages::GetAlarmImageGUI(&images, TWelderAlarmKind::akValidation, 3);
  EXPECT_EQ(red.size(), QSize(16, 16));
  EXPECT_TRUE(TWelderAlarmImages::GetAlarmImageGUI(&images, TWelderAlarmKind::ak6Month, 0).isNull());
  EXPECT_TRUE(TWelderAlarmImages::GetAlarmImageGUI(nullptr, TWelderAlarmKind::ak6Month, 3).isNull());
  EXPECT_EQ(TWelderAlarmImages::GetAlarmImageGUI(&images, TWelderAlarmKind::akMerged, 4, 32).size(), QSize(32, 32));

  // the three print icons, in the order of the print index, each drawn
  TmyImageList print(48, 48);
  TWelderAlarmImages::FillPrintImages(print);
  ASSERT_EQ(print.Count(), 3);
  for (int level : {2, 3, 4}) {
    const int index = TWeldersAlarmUtils::GetAlarmImagePrintIndex(level);
    ASSERT_TRUE(print.ValidIndex(index));
    const QImage img = print.Icon(index).pixmap(48, 48).toImage();
    EXPECT_GT(qAlpha(img.pixel(24, 20)), 0) << level;
  }
}

}  // namespace
