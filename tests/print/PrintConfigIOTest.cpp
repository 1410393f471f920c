// List print configurations: the classes, reading and writing their files,
// the built-in defaults and the catalogue of the welder list printouts.
#include <gtest/gtest.h>

#include "PrintConfigTestSupport.h"
#include "framework/Hooks.h"
#include "framework/Resources.h"

using namespace morv;
using namespace printtest;

namespace {

// Checks list print configurations along three routes: XML written as the user's file and loaded,
// configurations built in memory, and the built-in resources that step in when no usable user file
// exists. The fixture tests share FConfigs, and most work on the WPS list: ReadWPS puts a file in
// place and loads it, while the saving tests read the written file back. A load replaces what
// FConfigs held, so one test can run many cases in a row. User files are removed before and after
// each fixture test, because a leftover file would win over the built-in defaults. The catalogue
// test at the end needs no fixture and uses its own XML and the program's field catalogue.
const TMorvPrintDest kWPS{dkWPS};

// The cleanup runs on both sides of a test: before it, against files that an aborted run left
// behind, and after it, so that other tests in the same folder start without them.
class PrintConfigIOTest : public ::testing::Test {
 protected:
  void SetUp() override { RemoveUserFiles(); }
  void TearDown() override { RemoveUserFiles(); }
  // Reads a user file of the WPS list with these configurations.
  void ReadWPS(const QByteArray& AConfigurations) {
    // The text goes inside the root element as it stands, so callers pass complete elements.
    // Passing <Other/> therefore gives a file that parses but holds no configurations.
    WriteText(TMorvTablePrintSettingsIO::FileNameOf(kWPS),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><WelderPrintSettings V=\"6.0\">" + AConfigurations +
                  "</WelderPrintSettings>");
    TMorvTablePrintSettingsIO::LoadFromFile(FConfigs, kWPS);
  }
  // Kept across the loads of one test, which also shows that a load drops the configurations of
  // the one before.
  TMorvPrintConfigs FConfigs;
};

// Active picks the configuration whose Name equals it exactly, and the last of several equal names
// wins. Without a match the first configuration becomes active, and without configurations there
// is none. A configuration lacking a Fields element still counts as an item but is not picked by
// its name.
TEST_F(PrintConfigIOTest, ActiveConfiguration) {
  const struct {
    const char* Name;
    const char* Xml;
    int Count;
    int Active;  // -1: none
  } cases[] = {
      {"by name", R"(<Configurations Active="B"><Configuration Name="A"><Fields/></Configuration>
                     <Configuration Name="B"><Fields/></Configuration></Configurations>)", 2, 1},
      {"names none", R"(<Configurations Active="Z"><Configuration Name="A"><Fields/></Configuration>
                        <Configuration Name="B"><Fields/></Configuration></Configurations>)", 2, 0},
      {"missing", R"(<Configurations><Configuration Name="A"><Fields/></Configuration></Configurations>)", 1, 0},
      {"later of two equal names", R"(<Configurations Active="A"><Configuration Name="A"><Fields/></Configuration>
          <Configuration Name="B"><Fields/></Configuration><Configuration Name="A"><Fields/></Configuration>
          </Configurations>)", 3, 2},
      {"case-sensitive", R"(<Configurations Active="b"><Configuration Name="A"><Fields/></Configuration>
                            <Configuration Name="B"><Fields/></Configuration></Configurations>)", 2, 0},
      {"no fields: not by name", R"(<Configurations Active="B"><Configuration Name="A"><Fields/></Configuration>
                                    <Configuration Name="B"/></Configurations>)", 2, 0},
      {"any element name", R"(<Configurations Active="Y"><X Name="X"><Fields/></X><Y Name="Y"><Fields/></Y>
                              </Configurations>)", 2, 1},
      {"no configurations", R"(<Other/>)", 0, -1},
      {"empty list", R"(<Configurations Active="A"/>)", 0, -1},
  };
  for (const auto& c : cases) {
    ReadWPS(c.Xml);
    // Stops the test on a wrong count, so that Items below is not asked for an index the list
    // doesn't have.
    ASSERT_EQ(FConfigs.Count(), c.Count) << c.Name;
    EXPECT_EQ(FConfigs.ActConfig(), c.Active < 0 ? nullptr : FConfigs.Items(c.Active)) << c.Name;
  }
}

// The widths "12.5", empty and missing all give 10, while "0" and "-7" are kept, so 10 is the
// fallback for what is no whole number and not a lower limit. Visible is true for "1" and "True"
// and false for "yes", "0", "false" or a missing attribute. Index keeps -2 but falls back to 0 for
// "x". The element name does not matter: <Other> is read as a field too.
TEST_F(PrintConfigIOTest, FieldValues) {
  ReadWPS(R"(<Configurations Active="A"><Configuration Name="A" Title="T"><Fields>
      <Field DataName="W1" mmWidth="12.5" Visible="1" Index="3"/>
      <Field DataName="W2" mmWidth="" Visible="True" Index="x"/>
      <Field DataName="W3" Visible="yes" Index="-2" OwnCaption="Own"/>
      <Field DataName="W4" mmWidth="0" Visible="false" Index="1"/>
      <Other DataName="W5" mmWidth="44" Visible="0" Index="1"/>
      <Field mmWidth="-7"/>
    </Fields></Configuration></Configurations>)");
  ASSERT_EQ(FConfigs.Count(), 1);
  const TMorvPrintConfig* a = FConfigs.Items(0);
  EXPECT_EQ(a->Title, QStringLiteral("T"));
  const struct {
    const char* Name;
    int Width;
    bool Visible;
    int Index;
    const char* Own;
  } expected[] = {{"W1", 10, true, 3, ""},  {"W2", 10, true, 0, ""}, {"W3", 10, false, -2, "Own"},
                  {"W4", 0, false, 1, ""},  {"W5", 44, false, 1, ""}, {"", -7, false, 0, ""}};
  // read in file order, not sorted
  ASSERT_EQ(a->PrintFields().Count(), 6);
  // Fields are compared by position, since the sixth has an empty name and could not be looked up.
  for (int i = 0; i < 6; ++i) {
    const TMorvPrintField* f = a->PrintFields().Items(i);
    const auto& e = expected[i];
    EXPECT_EQ(f->Name(), QString::fromUtf8(e.Name)) << i;
    EXPECT_EQ(f->mmWidth, e.Width) << e.Name;
    EXPECT_EQ(f->Visible, e.Visible) << e.Name;
    EXPECT_EQ(f->Index, e.Index) << e.Name;
    EXPECT_EQ(f->OwnCaption, QString::fromUtf8(e.Own)) << e.Name;
  }
  // a field without a name is found by no name
  EXPECT_EQ(a->PrintFields().byName(QString()), nullptr);
}

TEST_F(PrintConfigIOTest, OrderFirstLastAndAssign) {
  TMorvPrintConfig source;
  const struct {
    const char* Name;
    int Index;
  } fields[] = {{"C", 2}, {"A", 0}, {"B", 1}, {"A2", 0}, {"D", 2}};
  for (const auto& f : fields) {
    TMorvPrintField* p = source.PrintFields().byNameCreate(QString::fromUtf8(f.Name));
    p->Index = f.Index;
    // Ties the width to the index, so a copied field can be recognised: C must arrive with 22 and
    // B with 21.
    p->mmWidth = 20 + f.Index;
    p->Visible = true;
    p->SetCaption(QStringLiteral("display"));
  }
  const TMorvPrintFields& sf = source.PrintFields();
  // two fields of the smallest index are both first; of the greatest both last
  EXPECT_TRUE(sf.byName("A")->isFirst());
  EXPECT_TRUE(sf.byName("A2")->isFirst());
  EXPECT_FALSE(sf.byName("B")->isFirst());
  EXPECT_TRUE(sf.byName("C")->isLast());
  EXPECT_TRUE(sf.byName("D")->isLast());
  EXPECT_FALSE(sf.byName("B")->isLast());
  // Asking to create a name that exists returns the field already there, so the source still has
  // five fields for the assignments below.
  EXPECT_EQ(source.PrintFields().byNameCreate("B"), sf.byName("B"));

  // re-created: the source's fields, sorted by Index, equal indexes in
  // their order; display captions are not copied
  TMorvPrintConfig target;
  // A field the source doesn't know, there to show that re-creating throws out the target's former
  // fields.
  target.PrintFields().byNameCreate("Old");
  target.AssignConfig(&source, true);
  EXPECT_EQ(FieldNames(target), QStringList({"A", "A2", "B", "C", "D"}));
  EXPECT_EQ(target.PrintFields().byName("C")->mmWidth, 22);
  EXPECT_TRUE(target.PrintFields().byName("C")->Caption().isEmpty());

  // not re-created: only fields of the same name change, the rest keep
  TMorvPrintConfig partial;
  TMorvPrintField* keep = partial.PrintFields().byNameCreate("Keep");
  keep->Index = 1;
  keep->mmWidth = 77;
  TMorvPrintField* b = partial.PrintFields().byNameCreate("B");
  b->Index = 9;
  // B takes Index 1 and width 21 from the source in place of its own values, and the source's A,
  // A2, C and D are not added.
  partial.AssignConfig(&source, false);
  EXPECT_EQ(FieldNames(partial), QStringList({"Keep", "B"}));
  EXPECT_EQ(keep->mmWidth, 77);
  EXPECT_EQ(b->Index, 1);
  EXPECT_EQ(b->mmWidth, 21);
  // A null source leaves the target alone even when re-creation is asked for, so both fields
  // survive.
  partial.AssignConfig(nullptr, true);
  EXPECT_EQ(partial.PrintFields().Count(), 2);
}

// Both handlers read ActConfig at the moment they are called: the changing handler still sees the
// old configuration, the changed handler already the new one. Setting the same configuration again
// tells both as well, so three calls give six entries.
TEST_F(PrintConfigIOTest, ActiveChangeTellsBothHandlers) {
  QStringList log;
  TMorvPrintConfig* a = FConfigs.Add();
  FConfigs.OnActConfigChanging = [&](TMorvPrintConfigs* s) {
    log << (s->ActConfig() ? QStringLiteral("changing from A") : QStringLiteral("changing from none"));
  };
  FConfigs.OnActConfigChanged = [&](TMorvPrintConfigs* s) {
    log << (s->ActConfig() ? QStringLiteral("changed to A") : QStringLiteral("changed to none"));
  };
  FConfigs.SetFActConfig(a);
  FConfigs.SetFActConfig(a);
  FConfigs.SetFActConfig(nullptr);
  EXPECT_EQ(log, QStringList({"changing from none", "changed to A", "changing from A", "changed to A",
                              "changing from A", "changed to none"}));
  // removing the active configuration leaves none active
  FConfigs.OnActConfigChanging = nullptr;
  // The handlers refer to the local log, while FConfigs belongs to the fixture and outlives the
  // test body. They have to be gone before the body ends.
  FConfigs.OnActConfigChanged = nullptr;
  FConfigs.SetFActConfig(a);
  FConfigs.Remove(a);
  EXPECT_EQ(FConfigs.ActConfig(), nullptr);
  EXPECT_EQ(FConfigs.Count(), 0);
}

TEST_F(PrintConfigIOTest, WriteAndReadBack) {
  TMorvPrintConfig* a = FConfigs.Add();
  // The umlaut, the ampersand, the angle brackets and the quotes in the title must come back
  // unchanged, which needs escaping in the file.
  a->Name = QStringLiteral("Ä & <B>");
  a->Title = QStringLiteral("Title \"1\"");
  TMorvPrintField* f = a->PrintFields().byNameCreate("WPS_No");
  f->mmWidth = 28;
  f->Visible = true;
  f->Index = 4;
  f->OwnCaption = QStringLiteral("No.");
  TMorvPrintField* g = a->PrintFields().byNameCreate("WPS_Rev");
  g->Index = 1;
  FConfigs.Add()->Name = QStringLiteral("Second");
  FConfigs.SetFActConfig(a);
  ASSERT_TRUE(TMorvTablePrintSettingsIO::SaveToFile(FConfigs, kWPS));
  const QByteArray text = ReadText(TMorvTablePrintSettingsIO::FileNameOf(kWPS));
  EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  EXPECT_TRUE(text.contains("<WelderPrintSettings V=\"6.0\">"));
  EXPECT_TRUE(text.contains(
      "<Field DataName=\"WPS_No\" mmWidth=\"28\" Visible=\"true\" Index=\"4\" OwnCaption=\"No.\" />"));
  // The zero width has to be written out, because a missing mmWidth would read back as 10. This
  // field also shows that an own caption never set gives no attribute.
  EXPECT_TRUE(text.contains("<Field DataName=\"WPS_Rev\" mmWidth=\"0\" Visible=\"false\" Index=\"1\" />"));

  // an emptied own caption disappears from the file
  f->OwnCaption.clear();
  ASSERT_TRUE(TMorvTablePrintSettingsIO::SaveToFile(FConfigs, kWPS));
  // The other field has no own caption either, so the word may not occur anywhere in the file.
  EXPECT_FALSE(ReadText(TMorvTablePrintSettingsIO::FileNameOf(kWPS)).contains("OwnCaption"));

  TMorvPrintConfigs back;
  TMorvTablePrintSettingsIO::LoadFromFile(back, kWPS);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.ActConfig(), back.Items(0));
  EXPECT_EQ(back.Items(0)->Name, a->Name);
  EXPECT_EQ(back.Items(0)->Title, a->Title);
  // WPS_No has Index 4 and WPS_Rev has 1, yet WPS_No stays in front: writing and reading keep the
  // list order and do not sort by Index.
  EXPECT_EQ(FieldNames(*back.Items(0)), QStringList({"WPS_No", "WPS_Rev"}));
  EXPECT_EQ(back.Items(0)->PrintFields().Items(0)->Index, 4);
  // A configuration without any fields survives the round trip as an item of its own.
  EXPECT_EQ(back.Items(1)->PrintFields().Count(), 0);
}

// Each step changes what the user's file offers and loads into the same FConfigs again. The result
// comes wholly from one source: the two built-in configurations or the single one of the user, not
// a mix.
TEST_F(PrintConfigIOTest, UserFileFirstElseBuiltIn) {
  // no user file: the built-in defaults of the list
  TMorvTablePrintSettingsIO::LoadFromFile(FConfigs, kWPS);
  ASSERT_EQ(FConfigs.Count(), 2);
  EXPECT_EQ(FConfigs.ActConfig()->Name, QStringLiteral("Standard"));
  // a user file that does not parse is passed over
  WriteText(TMorvTablePrintSettingsIO::FileNameOf(kWPS), "<WelderPrintSettings><Configurations");
  TMorvTablePrintSettingsIO::LoadFromFile(FConfigs, kWPS);
  EXPECT_EQ(FConfigs.Count(), 2);
  // a user file wins
  ReadWPS(R"(<Configurations Active="Mine"><Configuration Name="Mine"><Fields/></Configuration></Configurations>)");
  ASSERT_EQ(FConfigs.Count(), 1);
  EXPECT_EQ(FConfigs.ActConfig()->Name, QStringLiteral("Mine"));
  // a destination without a list kind has neither
  TMorvTablePrintSettingsIO::LoadFromFile(FConfigs, TMorvPrintDest{dkPDF, dkOther});
  EXPECT_EQ(FConfigs.Count(), 0);
  // Saving for such a destination counts as success, so true does not prove that a file was
  // written.
  EXPECT_TRUE(TMorvTablePrintSettingsIO::SaveToFile(FConfigs, TMorvPrintDest{dkPDF}));
  // a missing resource is an error of the loader
  EXPECT_THROW(TMorvTablePrintSettingsIO::LoadFromFile(FConfigs, QStringLiteral("nosuchprintfields"), QString()),
               EResNotFound);
}

// A destination is a set and may hold several kinds, or a kind together with an output such as
// dkPDF. Welder goes before operator and WPS before WPQR when both are present.
TEST_F(PrintConfigIOTest, FilesAndResourcesByDestination) {
  const struct {
    TMorvPrintDest Dest;
    const char* File;
    const char* Res;
  } cases[] = {
      {{dkWelder, dkOperator}, "morvane.welderprintfields.xml", "welderprintfields"},
      {{dkOperator, dkPrinter}, "morvane.operatorprintfields.xml", "operatorprintfields"},
      {{dkWPS, dkWPQR}, "morvane.wpsprintfieldsV9.xml", "wpsprintfields"},
      {{dkWPQR, dkPDF}, "morvane.wpqrprintfields.xml", "wpqrprintfields"},
      {{dkOther}, "", ""},
  };
  for (const auto& c : cases) {
    const QString file = TMorvTablePrintSettingsIO::FileNameOf(c.Dest);
    // Only the end of the path is compared, because the folder depends on the machine. An empty
    // expectation means that the destination has no file.
    if (*c.File)
      EXPECT_TRUE(file.endsWith(QLatin1Char('/') + QString::fromUtf8(c.File))) << c.File;
    else
      EXPECT_TRUE(file.isEmpty());
    EXPECT_EQ(TMorvTablePrintSettingsIO::ResourceNameOf(c.Dest), QString::fromUtf8(c.Res));
  }
  EXPECT_EQ(PrintDest2Char({dkWPS}), u'A');
  // WPS and WPQR share the letter A, which goes before the welder's W, as W goes before O in the
  // next line.
  EXPECT_EQ(PrintDest2Char({dkWPQR, dkWelder}), u'A');
  EXPECT_EQ(PrintDest2Char({dkWelder, dkOperator}), u'W');
  EXPECT_EQ(PrintDest2Char({dkOperator}), u'O');
  EXPECT_EQ(PrintDest2Char({dkOther}), u'X');
  EXPECT_EQ(PrintDest2Char({dkPDF}), QChar(0));
}

TEST_F(PrintConfigIOTest, FailedWriteKeepsTheOldFile) {
  ReadWPS(R"(<Configurations Active="Mine"><Configuration Name="Mine"><Fields/></Configuration></Configurations>)");
  const QByteArray before = ReadText(TMorvTablePrintSettingsIO::FileNameOf(kWPS));
  // Makes the memory differ from the file, so that a write which got through would show in the
  // comparison at the end.
  FConfigs.Items(0)->Name = QStringLiteral("Changed");
  // Set only after ReadWPS has put the old file in place. It returns true for whatever file name
  // it is given, so the save cannot succeed.
  FrameworkHooks().WriteFault = [](const QString&) { return true; };
  QString error;
  EXPECT_FALSE(TMorvTablePrintSettingsIO::SaveToFile(FConfigs, kWPS, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(ReadText(TMorvTablePrintSettingsIO::FileNameOf(kWPS)), before);
}

// Norms E and A need a welder or an operator in the destination and give an empty path without
// one. W gives the same list with or without a destination. An unknown or empty norm has no list.
TEST_F(PrintConfigIOTest, WelderListsByFieldListId) {
  const struct {
    const char* Norm;
    TMorvPrintDest Dest;
    const char* Path;
  } cases[] = {
      {"E", {dkWelder}, "weldquali-printlist-iso-welder"},
      {"E", {dkOperator}, "weldquali-printlist-iso-operator"},
      {"E", {dkWelder, dkOperator}, "weldquali-printlist-iso-welder"},
      {"E", {dkOther}, ""},
      {"A", {dkWelder}, "weldquali-printlist-asme-welder"},
      {"A", {dkOperator}, "weldquali-printlist-asme-operator"},
      {"A", {}, ""},
      {"W", {dkOperator}, "weldquali-printlist-aws"},
      {"W", {}, "weldquali-printlist-aws"},
      {"X", {dkWelder}, "weldquali-printlist-x"},
      {"Q", {dkWelder}, ""},
      {"", {dkWelder}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TDataFieldEnv::Path(QString::fromUtf8(c.Norm), c.Dest), QString::fromUtf8(c.Path))
        << c.Norm << " " << c.Path;

  TTestPrintEnvironment env;
  env.GUIViewStates().WelderViewState().SetWorldNorm(QStringLiteral("A"));
  // Together with norm A this leads to the path weldquali-printlist-asme-operator, which serves
  // both the built-in default and, with .xml added, the user's file.
  env.Dest = {dkOperator};
  TMorvTablePrintSettingsIO::LoadFromFile(FConfigs, &env);
  ASSERT_EQ(FConfigs.Count(), 1);
  EXPECT_EQ(FConfigs.ActConfig()->Title, QStringLiteral("ASME IX - Operator"));
  FConfigs.ActConfig()->Title = QStringLiteral("Mine");
  ASSERT_TRUE(TMorvTablePrintSettingsIO::SaveToFile(FConfigs, &env));
  EXPECT_TRUE(QFile::exists(TMorvFileUtis::AppDataFilePath("weldquali-printlist-asme-operator.xml")));
  TMorvTablePrintSettingsIO::LoadFromFile(FConfigs, &env);
  EXPECT_EQ(FConfigs.ActConfig()->Title, QStringLiteral("Mine"));

  // a welder view without a field list id asks for no resource
  env.GUIViewStates().WelderViewState().SetWorldNorm(QStringLiteral("E"));
  // Norm E with dkOther gives the empty path of the table above, so loading empties the list and
  // saving has no file to write.
  env.Dest = {dkOther};
  EXPECT_NO_THROW(TMorvTablePrintSettingsIO::LoadFromFile(FConfigs, &env));
  EXPECT_EQ(FConfigs.Count(), 0);
  EXPECT_TRUE(TMorvTablePrintSettingsIO::SaveToFile(FConfigs, &env));
  // The cast selects the overload that takes an environment, and a null one is accepted without an
  // exception.
  EXPECT_NO_THROW(TMorvTablePrintSettingsIO::LoadFromFile(FConfigs, static_cast<TqorEnvironment*>(nullptr)));
}

// A path joins the element names below V9 with hyphens and leads to the Fields element directly
// inside the last of them. Here a has its own list beside that of a-b, and the second a lies
// outside V9, so its field is not found.
TEST(PrintConfigFieldCatalogueTest, Paths) {
  TDataFieldEnv env;
  env.LoadFromBytes(R"(<Fields><V9><a><b><Fields><Field Name="F1"/><Field Name="F2"/><Field/></Fields></b>
      <Fields><Field Name="Top"/></Fields></a><c><Fields/></c></V9><a><Fields><Field Name="no"/></Fields></a></Fields>)");
  ASSERT_NE(env.GetFields("a-b"), nullptr);
  // The Field without a name counts too, as an entry with an empty name.
  ASSERT_EQ(env.GetFields("a-b")->size(), 3u);
  EXPECT_EQ(env.GetFields("a-b")->at(1).Name, QStringLiteral("F2"));
  EXPECT_TRUE(env.GetFields("a-b")->at(2).Name.isEmpty());
  ASSERT_NE(env.GetFields("a"), nullptr);
  EXPECT_EQ(env.GetFields("a")->at(0).Name, QStringLiteral("Top"));
  ASSERT_NE(env.GetFields("c"), nullptr);
  // An empty Fields element gives an empty list, while an unknown path gives null; callers have to
  // tell the two apart.
  EXPECT_TRUE(env.GetFields("c")->empty());
  // A path must start at the top level, so b alone doesn't find a-b.
  EXPECT_EQ(env.GetFields("b"), nullptr);
  EXPECT_EQ(env.GetFields("a-b-Fields"), nullptr);
  env.LoadFromBytes("<Fields><V9>");  // does not parse: empty
  EXPECT_EQ(env.GetFields("a-b"), nullptr);

  // the program's catalogue
  EXPECT_EQ(DataFieldEnv().Paths().size(), 6);
  EXPECT_EQ(DataFieldEnv().GetFields("weldquali-printlist-unknown"), nullptr);
  ASSERT_NE(DataFieldEnv().GetFields("weldquali-printlist-x"), nullptr);
  EXPECT_EQ(DataFieldEnv().GetFields("weldquali-printlist-x")->front().Name, QStringLiteral("Norm"));
}

}  // namespace
