// The cost file: the written layout with its older-form elements, round
// trips, the older "V3.0" format, versions without a reader, the decimal
// separator, and the safe write.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <pugixml.hpp>

#include "cost/CostCalcIO.h"
#include "cost/CostData.h"
#include "cost/CostV3File.h"
#include "cost/RegisterCost.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/DataVersion.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/catalogue/UnitMan.h"
#include "data/node/ValueData.h"
#include "framework/Hooks.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

// A file that can't be opened gives an empty array, the same as an empty file, so the tests assert
// that a save succeeded before they compare contents.
QByteArray ReadAll(const QString& AFileName) {
  QFile f(AFileName);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it. A failed assert leaves this helper, not the calling
// test. Truncate matters where a test writes the same name again: a shorter text leaves no tail of
// the longer one.
void WriteAll(const QString& AFileName, const QByteArray& AText) {
  QFile f(AFileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(AText);
}

class CostCalcIOTest : public ::testing::Test {
 protected:
  // The matrices are shared by the whole suite. They are cleared before loading, so that nothing
  // another suite left in the process mixes with them.
  static void SetUpTestSuite() {
    TMatrixLoader::ClearAllMatrices();
    LoadAllMatrices();
  }
  static void TearDownTestSuite() { TMatrixLoader::ClearAllMatrices(); }
  void SetUp() override {
    registerDataFactoryClasses();
    registerUnitConversion();
    registerCost();
    ASSERT_TRUE(FDir.isValid());
  }

  QString Path(const char* AName) const { return FDir.filePath(QString::fromLatin1(AName)); }

  // The text goes in as a user would type it, in the form of the current locale: "2.5" by default,
  // "2,5" under the German guard. A wrong path fails the test here instead of dereferencing null.
  static void Set(TCostCalc* ACalc, const char* APath, const QString& AText) {
    TValueData* v = ACalc->ValueD(QString::fromLatin1(APath));
    ASSERT_NE(v, nullptr) << APath;
    v->SetValue(AText);
  }
  static QString S(const TCostCalc* ACalc, const char* APath) {
    const TValueData* v = ACalc->ValueD(QString::fromLatin1(APath));
    return v ? v->GetS() : QStringLiteral("<none>");
  }

  // Two calculations with different inputs.
  static void FillTwo(TAllCostData& ADoc) {
    TCostCalc* a = ADoc.NewCalc();
    Set(a, "OverView/Name", QStringLiteral("Root"));
    Set(a, "OverView/WeldLength", QStringLiteral("2"));
    Set(a, "OverView/LayerCount", QStringLiteral("3"));
    Set(a, "Nahtgeo/Masse/t", QStringLiteral("10"));
    Set(a, "Material/FillerMaterial/WirePrice", QStringLiteral("3"));
    Set(a, "Material/Gas/GasBottle/BottlePrice", QStringLiteral("40"));
    Set(a, "Work/Work/Salary", QStringLiteral("45"));
    Set(a, "Work/Machine/Purchase", QStringLiteral("12000"));
    // The second calculation changes other fields than the first, so items that are swapped or
    // merged show up. Its throat of 4 also moves the leg "z", which the round trip compares as
    // well.
    TCostCalc* b = ADoc.NewCalc();
    Set(b, "OverView/Name", QStringLiteral("Fillet"));
    Set(b, "OverView/Material/Type", QStringLiteral("vaAluminum"));
    Set(b, "Nahtgeo/Nahtgeo", QStringLiteral("1"));
    Set(b, "Nahtgeo/Masse/a", QStringLiteral("4"));
    Set(b, "Material/Flux/Ratio", QStringLiteral("30"));
  }

  // gtest builds a new fixture object for each test, so each test starts with an empty directory.
  // The check for leftover files in the failed write relies on that.
  QTemporaryDir FDir;
};

}  // namespace

TEST_F(CostCalcIOTest, RoundTripOfTwoCalculations) {
  TAllCostData doc;
  FillTwo(doc);
  TCostCalcIO io;
  io.AllCostData = &doc;
  ASSERT_TRUE(io.Save(Path("two.xml")));
  // A successful save ties the document to the file: it takes over the name and clears the
  // modified flag.
  EXPECT_EQ(doc.FileName(), Path("two.xml"));
  EXPECT_FALSE(doc.Modified());

  // the layout, with the older-form elements where older versions look
  pugi::xml_document file;
  // The file is parsed with pugixml directly, not through Read, so an error made alike by writer
  // and reader can't hide. A missing element gives a null node whose children and attributes are
  // empty, so a broken path ends in a failed check, not a crash.
  ASSERT_TRUE(file.load_file(Path("two.xml").toUtf8().constData()));
  const pugi::xml_node root = file.document_element();
  EXPECT_STREQ(root.name(), "Version");
  EXPECT_STREQ(root.attribute("V").value(), "V6.0");
  const pugi::xml_node calc = root.child("Calculations").child("Calc");
  ASSERT_TRUE(calc);
  EXPECT_TRUE(calc.next_sibling("Calc"));
  EXPECT_STREQ(calc.first_child().name(), "OverView");
  // The length stands a second time under "CostMeter", the place from which it is read back; see
  // OlderFormatV3 for a file without it.
  EXPECT_STREQ(calc.child("CostMeter").child("WeldLength").attribute("Value").value(), "2");
  EXPECT_STREQ(calc.child("CostMeter").child("WeldLength").attribute("Type").value(), "Float");
  // "WriePrice" is the spelling in the file, while the document's own node is "WirePrice".
  // Correcting it here would make the lookup find nothing.
  EXPECT_STREQ(calc.child("Material").child("FillerMaterial").child("WriePrice").attribute("Value").value(), "3");
  // The older form puts the price directly under "Gas" and the salary directly under "Work"; in
  // the document they sit one level deeper, in "GasBottle" and "Work/Work".
  EXPECT_STREQ(calc.child("Material").child("Gas").child("BottlePrice").attribute("Value").value(), "40");
  EXPECT_STREQ(calc.child("Work").child("Salary").attribute("Value").value(), "45");
  EXPECT_FALSE(calc.child("Cost_H")) << "the totals are computed, not stored";

  // A fresh document, so that each value compared below can come from nowhere but the file, a
  // catalogue default or the calculation.
  TAllCostData back;
  io.AllCostData = &back;
  ASSERT_TRUE(io.Read(Path("two.xml")));
  EXPECT_EQ(io.LastRead(), TCostCalcIO::TReadResult::rrRead);
  ASSERT_EQ(back.Calcs()->GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const TCostCalc* mine = doc.Calcs()->GetItems(i);
    const TCostCalc* read = back.Calcs()->GetItems(i);
    // The paths mix inputs, values left at their default in one of the two calculations, and
    // totals. "Cost_H" isn't in the file, so equal totals show that Read recalculates.
    for (const char* path : {"OverView/Name", "OverView/WeldLength", "OverView/Material/Type",
                             "OverView/Material/Density", "Nahtgeo/Nahtgeo", "Nahtgeo/Masse/a", "Nahtgeo/Masse/z",
                             "Material/FillerMaterial/WirePrice", "Material/Flux/Ratio", "Work/Work/Salary",
                             "Work/Machine/Purchase", "Cost_H", "Cost_S", "Cost_H_M"})
      EXPECT_EQ(S(read, path), S(mine, path)) << i << " " << path;
  }
  EXPECT_FALSE(back.Modified());

  // saved again, the older-form elements are there once each
  io.AllCostData = &back;
  // This document was itself read from a file with the older-form elements. Had reading kept them
  // as extra nodes, saving would write them twice.
  ASSERT_TRUE(io.Save(Path("again.xml")));
  pugi::xml_document again;
  ASSERT_TRUE(again.load_file(Path("again.xml").toUtf8().constData()));
  const pugi::xml_node gas = again.document_element().child("Calculations").child("Calc").child("Material").child("Gas");
  int bottles = 0;
  // Counts direct children of "Gas", so a price inside "GasBottle" doesn't add to the number.
  for (pugi::xml_node n = gas.child("BottlePrice"); n; n = n.next_sibling("BottlePrice")) ++bottles;
  EXPECT_EQ(bottles, 1);
}

TEST_F(CostCalcIOTest, ItemsAreReadByPositionWhateverTheirName) {
  TAllCostData doc;
  FillTwo(doc);
  TCostCalcIO io;
  io.AllCostData = &doc;
  ASSERT_TRUE(io.Save(Path("calc.xml")));
  QByteArray text = ReadAll(Path("calc.xml"));
  // The patterns include the angle brackets, so the enclosing "Calculations" element keeps its
  // name. Both tags are renamed to keep the XML well-formed.
  text.replace("<Calc>", "<Calculation>").replace("</Calc>", "</Calculation>");
  WriteAll(Path("named.xml"), text);
  TAllCostData back;
  io.AllCostData = &back;
  ASSERT_TRUE(io.Read(Path("named.xml")));
  ASSERT_EQ(back.Calcs()->GetCount(), 2);
  EXPECT_EQ(S(back.Calcs()->GetItems(1), "OverView/Name"), "Fillet");
}

TEST_F(CostCalcIOTest, OlderFormatV3) {
  WriteAll(Path("v3.xml"), costfixture::kV3File);
  TAllCostData doc;
  TCostCalcIO io;
  io.AllCostData = &doc;
  ASSERT_TRUE(io.Read(Path("v3.xml")));
  // A lower version is noted in the check result, yet the read still succeeds.
  EXPECT_EQ(doc.DataVersion().VersionCheckResult(), TDataVersionCheckResult::vrFileDataLowerVersion);
  ASSERT_EQ(doc.Calcs()->GetCount(), 1);
  const TCostCalc* calc = doc.Calcs()->GetItems(0);
  EXPECT_EQ(S(calc, "OverView/Name"), "Old one");
  // the length is read from "CostMeter" only: without it, it is empty
  EXPECT_EQ(S(calc, "OverView/WeldLength"), "");
  EXPECT_EQ(S(calc, "Nahtgeo/Masse/a"), "4");
  EXPECT_EQ(S(calc, "Material/FillerMaterial/WirePrice"), "2.5");
  EXPECT_EQ(S(calc, "Material/FillerMaterial/WireDiameter"), "1.0");
  EXPECT_EQ(S(calc, "Material/Gas/Usage"), "12");
  EXPECT_EQ(S(calc, "Material/Gas/GasBottle/BottleSize"), "20");
  EXPECT_EQ(S(calc, "Material/Gas/GasBottle/BottlePressure"), "300");
  EXPECT_EQ(S(calc, "Material/Gas/GasBottle/BottlePrice"), "35.5");
  EXPECT_EQ(S(calc, "Work/Work/Salary"), "38.5");
  EXPECT_EQ(S(calc, "Work/Machine/Purchase"), "8000");
  // computed after the read
  EXPECT_NEAR(calc->F(QStringLiteral("Nahtgeo/AA")), 16, 1e-9);
  // Size times pressure: 20 × 300 = 6000. The seam area above is the throat squared: 4 × 4 = 16.
  EXPECT_NEAR(calc->F(QStringLiteral("Material/Gas/GasBottle/BottleVolume")), 6000, 1e-9);
  EXPECT_FALSE(doc.Modified());
}

TEST_F(CostCalcIOTest, VersionsWithoutAReaderLeaveTheDocumentAlone) {
  TAllCostData source;
  FillTwo(source);
  TCostCalcIO io;
  io.AllCostData = &source;
  ASSERT_TRUE(io.Save(Path("calc.xml")));
  const QByteArray text = ReadAll(Path("calc.xml"));

  // The cases differ in nothing but the version text. Read returns false both for a newer file and
  // for one without a reader; LastRead tells the two apart.
  const struct {
    const char* version;
    bool read;
    TCostCalcIO::TReadResult result;
  } cases[] = {
      {"V6.1", true, TCostCalcIO::TReadResult::rrRead},  // major 6: the V6.0 reader
      {"V5.0", false, TCostCalcIO::TReadResult::rrUnreadable},
      {"V4.2", false, TCostCalcIO::TReadResult::rrUnreadable},
      {"V2.0", false, TCostCalcIO::TReadResult::rrUnreadable},
      {"", false, TCostCalcIO::TReadResult::rrUnreadable},
      {"V7.0", false, TCostCalcIO::TReadResult::rrNewer},
  };
  for (const auto& c : cases) {
    QByteArray changed = text;
    // Matches the attribute exactly as Save writes it. If that form changes, nothing is replaced
    // and the refused versions fail by being read.
    changed.replace("V=\"V6.0\"", QByteArray("V=\"") + c.version + "\"");
    WriteAll(Path("version.xml"), changed);
    TAllCostData doc;
    // The document starts with one calculation of its own. A successful read replaces it, giving 2
    // items and not 3; a refused read must leave it, and the empty file name, untouched.
    TCostCalc* kept = doc.NewCalc();
    Set(kept, "OverView/Name", QStringLiteral("Kept"));
    io.AllCostData = &doc;
    EXPECT_EQ(io.Read(Path("version.xml")), c.read) << c.version;
    EXPECT_EQ(io.LastRead(), c.result) << c.version;
    if (c.read) {
      ASSERT_EQ(doc.Calcs()->GetCount(), 2) << c.version;
      EXPECT_EQ(S(doc.Calcs()->GetItems(1), "OverView/Name"), "Fillet");
    } else {
      ASSERT_EQ(doc.Calcs()->GetCount(), 1) << c.version;
      EXPECT_EQ(S(doc.Calcs()->GetItems(0), "OverView/Name"), "Kept") << c.version;
      EXPECT_TRUE(doc.FileName().isEmpty());
    }
  }

  // no XML at all
  WriteAll(Path("broken.xml"), "<Version V=\"V6.0\"><Calculations>");
  TAllCostData doc;
  io.AllCostData = &doc;
  // The version is a readable one but the elements are never closed. Text that can't be parsed
  // throws, unlike an unsupported version, which returns false.
  EXPECT_THROW(io.Read(Path("broken.xml")), EDataFileError);
  EXPECT_EQ(doc.Calcs()->GetCount(), 0);
}

TEST_F(CostCalcIOTest, FloatsUseAPointInTheFile) {
  // In force until the test ends, so input, save and both reads run with a comma as separator:
  // "2,5" goes in, "2.5" is stored, "2,5" comes back.
  morvtest::LocaleGuard german(QStringLiteral("de_DE"));
  TAllCostData doc;
  TCostCalc* calc = doc.NewCalc();
  Set(calc, "OverView/WeldLength", QStringLiteral("2,5"));
  Set(calc, "Material/FillerMaterial/WirePrice", QStringLiteral("3,25"));
  TCostCalcIO io;
  io.AllCostData = &doc;
  ASSERT_TRUE(io.Save(Path("de.xml")));
  pugi::xml_document file;
  ASSERT_TRUE(file.load_file(Path("de.xml").toUtf8().constData()));
  const pugi::xml_node element = file.document_element().child("Calculations").child("Calc");
  EXPECT_STREQ(element.child("CostMeter").child("WeldLength").attribute("Value").value(), "2.5");
  EXPECT_STREQ(element.child("CostMeter").child("WeldLength").attribute("Type").value(), "Float");
  EXPECT_STREQ(element.child("Material").child("FillerMaterial").child("WriePrice").attribute("Value").value(),
               "3.25");

  TAllCostData back;
  io.AllCostData = &back;
  ASSERT_TRUE(io.Read(Path("de.xml")));
  EXPECT_EQ(S(back.Calcs()->GetItems(0), "OverView/WeldLength"), "2,5");

  // the older form alone, as a V3.0 file gives it
  WriteAll(Path("v3.xml"), costfixture::kV3File);
  TAllCostData old;
  io.AllCostData = &old;
  ASSERT_TRUE(io.Read(Path("v3.xml")));
  EXPECT_EQ(S(old.Calcs()->GetItems(0), "Material/Gas/GasBottle/BottlePrice"), "35,5");
}

TEST_F(CostCalcIOTest, AFailedWriteKeepsTheOldFile) {
  TAllCostData doc;
  FillTwo(doc);
  TCostCalcIO io;
  io.AllCostData = &doc;
  ASSERT_TRUE(io.Save(Path("keep.xml")));
  const QByteArray before = ReadAll(Path("keep.xml"));

  // The change makes the contents to be written differ from the file, and sets the modified flag
  // that must survive the failed save.
  Set(doc.Calcs()->GetItems(0), "OverView/Name", QStringLiteral("Changed"));
  // The hook is global and reports a fault for whatever file is written. EXPECT_THROW carries on
  // after a failure, so the reset below still runs; with ASSERT_THROW the fault could leak into
  // later tests.
  FrameworkHooks().WriteFault = [](const QString&) { return true; };
  EXPECT_THROW(io.Save(Path("keep.xml")), EDataFileError);
  FrameworkHooks().WriteFault = nullptr;
  EXPECT_EQ(ReadAll(Path("keep.xml")), before);
  EXPECT_TRUE(doc.Modified());
  // A single entry means that the failed save left no temporary file behind.
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList({"keep.xml"}));

  // The fault is already reset, so this refusal comes from the read-only flag, and it has an
  // exception type of its own.
  doc.SetReadOnly(true);
  EXPECT_THROW(io.Save(Path("keep.xml")), EDataReadOnly);
  EXPECT_EQ(ReadAll(Path("keep.xml")), before);
}

// A load gives back what the user left: an emptied value with a default
// stays empty, and a number field holding text that is no number (a date,
// an out-of-range figure) keeps that text, also under a comma locale.
TEST_F(CostCalcIOTest, EmptiedValuesAndTextInNumberFieldsComeBackAsSaved) {
  morvtest::LocaleGuard german(QStringLiteral("de_DE"));
  // The date has points that must not turn into commas, and 1.5e400 is beyond the range of a
  // double (about 1.8e308). "2,5" is the ordinary number that does get converted on the way out
  // and back.
  const struct {
    const char* path;
    const char* text;
  } cases[] = {
      {"OverView/WeldLength", ""},
      {"Material/FillerMaterial/WirePrice", "12.03.2026"},
      {"Material/Gas/GasBottle/BottlePrice", "1.5e400"},
      {"Work/Work/Salary", "2,5"},
  };
  TAllCostData doc;
  TCostCalc* calc = doc.NewCalc();
  for (const auto& c : cases) Set(calc, c.path, QString::fromUtf8(c.text));
  TCostCalcIO io;
  io.AllCostData = &doc;
  ASSERT_TRUE(io.Save(Path("kept.xml")));
  TAllCostData back;
  io.AllCostData = &back;
  ASSERT_TRUE(io.Read(Path("kept.xml")));
  ASSERT_EQ(back.Calcs()->GetCount(), 1);
  for (const auto& c : cases)
    EXPECT_EQ(S(back.Calcs()->GetItems(0), c.path), QString::fromUtf8(c.text)) << c.path;
}
