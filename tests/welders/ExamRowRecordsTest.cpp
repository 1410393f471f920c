// The exam rows a register load keeps as records of their file texts and
// makes on first use: the lists answer as lists of made rows (count, order,
// look-up by type, flags), a row made later is the row the read made, and
// a save writes what it wrote with every row made at once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <pugixml.hpp>
#include <sstream>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/io/DataPaths.h"
#include "data/io/MorvIO.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/FileUtils.h"
#include "lang/DataPool.h"
#include "lang/io/IOCenter.h"
#include "lang/io/RegisterIO.h"
#include "RegisterFileFixture.h"
#include "support/TestSupport.h"
#include "welders/RegisterWelders.h"
#include "welders/WelderData.h"

using namespace morv;

namespace {

using morvtest::ReadAll;

QByteArray Golden() { return ReadAll(morvtest::GoldenRegister()); }

class ExamRowRecordsTest : public morvtest::RegisterFileFixture {
 protected:
  void TearDown() override {
    TDataCreater::SetValuesOnFirstUse(true);
    RegisterFileFixture::TearDown();
  }

  // The register loaded from AText by the IO centre, into a new data pool
  // (a register of its own each time).
  TAllQualiData* Load(const QByteArray& AText) { return LoadIntoNewPool(AText); }
};

TWeldQualiExamList* Exams(TAllQualiData* AReg, int AWelder, int AQuali) {
  auto* welder = AReg ? dynamic_cast<TWelder*>(AReg->GetWelders()->ItemData(AWelder)) : nullptr;
  auto* quali = welder ? dynamic_cast<TWeldQuali*>(welder->GetQualis()->ItemData(AQuali)) : nullptr;
  return quali ? quali->GetExamList() : nullptr;
}

// The rows as a user sees them: each row's texts and flag, in list order.
QStringList Rows(TWeldQualiExamList* AList) { return morvtest::ItemRows(AList); }

// The pugixml writer's text of the register.
std::string PugiText(TBaseData* AReg) {
  pugi::xml_document doc;
  AReg->SaveToXMLNode(doc);
  std::ostringstream out;
  doc.save(out);
  return out.str();
}

// The file with AFrom replaced by ATo at its ANth place (0 the first).
QByteArray Replaced(QByteArray AText, const QByteArray& AFrom, const QByteArray& ATo, int ANth) {
  qsizetype at = -1;
  for (int i = 0; i <= ANth; ++i) at = AText.indexOf(AFrom, at + 1);
  EXPECT_GE(at, 0) << AFrom.toStdString();
  if (at >= 0) AText.replace(at, AFrom.size(), ATo);
  return AText;
}

// Every qualification's exam rows and centres, made now where the load
// kept them as records.
QList<QStringList> AllRows(TAllQualiData* AReg) {
  QList<QStringList> rows;
  for (int w = 0; w < 2; ++w)
    for (int q = 0; q < 2; ++q) {
      TWeldQualiExamList* exams = Exams(AReg, w, q);
      auto* welder = dynamic_cast<TWelder*>(AReg->GetWelders()->ItemData(w));
      auto* quali = dynamic_cast<TWeldQuali*>(welder->GetQualis()->ItemData(q));
      rows << (exams ? Rows(exams) : QStringList{QStringLiteral("no exams")})
           << morvtest::ItemRows(quali->List(QStringLiteral("WeldQualiTestCenterList")));
    }
  return rows;
}

// The file with the content of the ANth list element AList (0 the first)
// replaced by AContent.
QByteArray WithList(QByteArray AText, const QByteArray& AList, int ANth, const QByteArray& AContent) {
  const QByteArray open = "<" + AList + ">", close = "</" + AList + ">";
  qsizetype at = -1;
  for (int i = 0; i <= ANth; ++i) at = AText.indexOf(open, at + 1);
  const qsizetype end = at < 0 ? -1 : AText.indexOf(close, at);
  EXPECT_GE(end, 0) << AList.toStdString();
  if (end >= 0) AText.replace(at + open.size(), end - at - open.size(), AContent);
  return AText;
}

// An exam row of the file's shape.
QByteArray ExamRow(const QByteArray& AType, const QByteArray& APassed = "-", const QByteArray& AElement = "Exam") {
  return "<" + AElement + "><TypeC Value=\"" + AType + "\" Type=\"Text\" /><Passed Value=\"" + APassed +
         "\" Type=\"Text\" /><Demanded Value=\"-\" Type=\"Text\" /></" + AElement + ">";
}

QByteArray ExamRows(int ACount, const char* APrefix) {
  QByteArray rows;
  for (int i = 0; i < ACount; ++i) rows += ExamRow(APrefix + QByteArray::number(i));
  return rows;
}

QByteArray Centre(const QByteArray& AKind, const QByteArray& AMore = {}) {
  return "<WeldQualiTestCenter><Kind Value=\"" + AKind + "\" Type=\"Text\" />" + AMore + "</WeldQualiTestCenter>";
}

}  // namespace

// Before any row is made, the lists answer the count, the order and the
// look-up by type of the rows the file holds; a look-up that finds no row
// makes none, one that finds a row makes the list's rows in their order.
TEST_F(ExamRowRecordsTest, ListsAnswerBeforeAnyRowIsMade) {
  TAllQualiData* reg = Load(Golden());
  ASSERT_NE(reg, nullptr);
  EXPECT_FALSE(reg->GetModified());
  TWeldQualiExamList* exams = Exams(reg, 1, 1);
  ASSERT_NE(exams, nullptr);
  for (const char* none : {"RT", "MT / PT ", "sichtprüfung", "", "Durchstrahlungsprüfung"})
    EXPECT_EQ(exams->byType(QString::fromUtf8(none)), nullptr) << none;
  TWeldQualiExamType* found = exams->byType(QStringLiteral("Bruchprüfung"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(exams->MadeChildren().Count(), 7);
  EXPECT_EQ(exams->IndexOfData(found), 4);
  EXPECT_FALSE(reg->GetModified());

  // count and order on a list untouched, and the rows equal those of a load
  // that makes every row (and value) at once
  TWeldQualiExamList* other = Exams(reg, 0, 1);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->Count(), 7);
  const QStringList lazy = Rows(other);
  const QStringList lazyFound = Rows(exams);
  TDataCreater::SetValuesOnFirstUse(false);
  TAllQualiData* eagerReg = Load(Golden());
  TWeldQualiExamList* eager = Exams(eagerReg, 0, 1);
  ASSERT_NE(eager, nullptr);
  EXPECT_EQ(eager->MadeChildren().Count(), 7);
  EXPECT_EQ(Rows(eager), lazy);
  EXPECT_EQ(Rows(Exams(eagerReg, 1, 1)), lazyFound);
  EXPECT_EQ(lazy.size(), 7);
  EXPECT_TRUE(lazy.value(1).startsWith(QStringLiteral("TypeC=RT / UT;"))) << lazy.value(1).toStdString();
}

// A register whose rows were never made writes, through both writers, what
// it writes with every row made; a row made later reads as the file has it.
// A row the read must make (a field it keeps as an element of its own, a
// date, a repeated field) makes the rows kept before it, so that the list
// keeps the file's order; a short text beyond ASCII met for the first time
// is kept like any other, and so are a row's fields in another order or
// with one missing.
TEST_F(ExamRowRecordsTest, RowsNeverMadeSaveTheBytesOfMadeRows) {
  const QByteArray golden = Golden();
  ASSERT_FALSE(golden.isEmpty());
  const struct {
    const char* name;
    QByteArray text;
    int madeAtLoad;  // rows of the second welder's second qualification made by the load
  } cases[] = {
      {"as saved", golden, 0},
      {"an unknown field in the fourth row",
       Replaced(golden, "<Passed Value=\"-\" Type=\"Text\" />",
                "<Passed Value=\"-\" Type=\"Text\" />\n                <Stamp Value=\"x\" />", 20),
       7},
      {"a date in the third row",
       Replaced(golden, "<Demanded Value=\"-\" Type=\"Text\" />",
                "<Demanded Value=\"-\" Type=\"Text\" />\n                <ExamDate Value=\"01/02/2026\" "
                "DT=\"2026-02-01\" Type=\"Date\" />",
                23),
       7},
      {"a repeated type in the last row",
       Replaced(golden, "<TypeC Value=\"Makroskop. Untersuchg.*\" Type=\"Text\" />",
                "<TypeC Value=\"Makroskop. Untersuchg.*\" Type=\"Text\" />\n                <TypeC Value=\"M\" />", 3),
       7},
      // a row's fields are found by their names, in any order and count
      {"the type after the other fields in the fifth row",
       Replaced(Replaced(golden, "<TypeC Value=\"Bruchprüfung\" Type=\"Text\" />", "", 3),
                "<Demanded Value=\"-\" Type=\"Text\" />",
                "<Demanded Value=\"-\" Type=\"Text\" />\n                <TypeC Value=\"Bruchprüfung\" Type=\"Text\" />",
                25),
       0},
      {"the first row without its result",
       Replaced(golden, "<Passed Value=\"ja\" Type=\"Text\" />", "", 3), 0},
      {"a first text beyond ASCII",
       Replaced(golden, "<Demanded Value=\"-\" Type=\"Text\" />", "<Demanded Value=\"ja, gefordert – Ü\" Type=\"Text\" />",
                21),
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TAllQualiData* reg = Load(c.text);
    ASSERT_NE(reg, nullptr);
    EXPECT_FALSE(reg->GetModified());
    TWeldQualiExamList* exams = Exams(reg, 1, 1);
    ASSERT_NE(exams, nullptr);
    EXPECT_EQ(exams->Count(), 7);
    // the text writer over rows never made, then the pugixml writer
    const QByteArray saved = Save(reg);
    if (c.text == golden) {
      EXPECT_TRUE(saved == golden) << saved.toStdString();
    }
    const std::string pugi = PugiText(Load(c.text));
    // a load that makes every row (and value) at once writes the same
    TDataCreater::SetValuesOnFirstUse(false);
    TAllQualiData* eager = Load(c.text);
    TDataCreater::SetValuesOnFirstUse(true);
    ASSERT_NE(eager, nullptr);
    EXPECT_EQ(Exams(eager, 1, 1)->MadeChildren().Count(), 7);
    const QStringList rows = Rows(Exams(eager, 1, 1));
    EXPECT_EQ(PugiText(eager), pugi);
    const QByteArray eagerSaved = Save(eager);
    EXPECT_TRUE(eagerSaved == saved) << saved.toStdString();
    // and its rows are those made later
    TAllQualiData* lazy = Load(c.text);
    EXPECT_EQ(Rows(Exams(lazy, 1, 1)), rows);
    EXPECT_FALSE(lazy->GetModified());
  }
}

// A row the load kept as a record, edited after it is opened, is the one
// line a save changes; the register counts as changed from the edit on.
TEST_F(ExamRowRecordsTest, ARowEditedAfterALoadIsTheOneLineASaveChanges) {
  const QByteArray golden = Golden();
  TAllQualiData* reg = Load(golden);
  ASSERT_NE(reg, nullptr);
  TWeldQualiExamList* exams = Exams(reg, 1, 0);
  ASSERT_NE(exams, nullptr);
  TBaseData* row = exams->ItemData(3);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->GetModified());
  EXPECT_FALSE(reg->GetModified());
  TValueData* passed = row->ValueD(QStringLiteral("Passed"));
  ASSERT_NE(passed, nullptr);
  EXPECT_EQ(passed->GetS(), QStringLiteral("-"));
  passed->SetValue(QStringLiteral("ja"));
  EXPECT_TRUE(reg->GetModified());
  const QByteArray saved = Save(reg);
  // the fourth row of the third qualification in the file
  const QByteArray expected = Replaced(golden, "<Passed Value=\"-\" Type=\"Text\" />", "<Passed Value=\"ja\" Type=\"Text\" />",
                                       2 * 6 + 2);
  EXPECT_TRUE(saved == expected) << saved.toStdString();
}

// A row's field met with the text the same field of the same row of the
// list read before held is kept as that row kept it; any other text is
// read as the file has it: one letter shorter or longer, empty, too long
// to be remembered, beyond ASCII, another row's text, in the exam rows and
// in the test centres. Every qualification's rows equal those of a load
// that makes every row at once, and the register saves the same bytes.
TEST_F(ExamRowRecordsTest, RowTextsMetBeforeAreKeptOnlyWhereTheyAreTheSame) {
  const QByteArray golden = Golden();
  ASSERT_FALSE(golden.isEmpty());
  const struct {
    const char* name;
    const char* from;
    const char* to;
    int nth;
  } cases[] = {
      {"a type one letter shorter", "Value=\"Sichtprüfung\"", "Value=\"Sichtprüfun\"", 1},
      {"a type one letter longer", "Value=\"RT / UT\"", "Value=\"RT / UT2\"", 2},
      {"an empty result", "<Passed Value=\"ja\"", "<Passed Value=\"\"", 1},
      {"a result of one letter", "<Passed Value=\"ja\"", "<Passed Value=\"j\"", 2},
      {"a type too long to remember", "Value=\"MT / PT\"", "Value=\"MT / PT, Farbeindringprüfung ISO 3452-1\"", 1},
      {"a demand beyond ASCII", "<Demanded Value=\"-\"", "<Demanded Value=\"–\"", 9},
      {"another row's type", "Value=\"Biegeprüfung\"", "Value=\"Sichtprüfung\"", 1},
      {"another centre's kind", "Value=\"vaTCMechanicalTest\"", "Value=\"vaTCSuperVisor\"", 2},
      {"a text inside a row", "Value=\"MT / PT\" Type=\"Text\" />", "Value=\"MT / PT\" Type=\"Text\" />note", 2},
      {"a comment inside a row", "Value=\"MT / PT\" Type=\"Text\" />", "Value=\"MT / PT\" Type=\"Text\" /><!-- x -->", 2},
      {"an instruction named as a field", "<Passed Value=\"ja\" Type=\"Text\" />", "<?Passed ja?>", 2},
  };
  const auto allRows = AllRows;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray text = Replaced(golden, c.from, c.to, c.nth);
    TDataCreater::SetValuesOnFirstUse(false);
    TAllQualiData* eager = Load(text);
    TDataCreater::SetValuesOnFirstUse(true);
    ASSERT_NE(eager, nullptr);
    const QList<QStringList> eagerRows = allRows(eager);
    const QByteArray eagerSaved = Save(eager);

    TAllQualiData* lazy = Load(text);
    ASSERT_NE(lazy, nullptr);
    const QByteArray saved = Save(lazy);
    EXPECT_TRUE(saved == eagerSaved) << saved.toStdString();
    EXPECT_EQ(allRows(lazy), eagerRows);
  }
}

// Lists of other shapes than the register's usual seven rows and three
// centres: more rows than the list read before (the records' room grows,
// once and again), fewer, none, a row refused first or in the middle (its
// words given back, the rows kept before it made), rows of another element
// name, centres with more fields. Every qualification's rows equal those of
// a load that makes every row at once, both writers write the same bytes,
// and the lists the records could take made no row at the load.
TEST_F(ExamRowRecordsTest, ListsOfOtherShapesReadAsTheRowsMadeAtOnce) {
  const QByteArray golden = Golden();
  ASSERT_FALSE(golden.isEmpty());
  const QByteArray seven = ExamRows(7, "Prüfung ");
  const struct {
    const char* name;
    QByteArray text;
    int madeAtLoad;  // rows of the second welder's second qualification made by the load, -1 unasked
  } cases[] = {
      {"eleven rows after seven", WithList(golden, "ExamList", 3, ExamRows(11, "Zusatz ")), 0},
      {"twenty rows, texts met before", WithList(golden, "ExamList", 3, seven + seven + ExamRows(6, "Prüfung ")), 0},
      {"one row, then seven", WithList(golden, "ExamList", 2, ExamRow("Sichtprüfung", "ja")), 0},
      {"no row, then seven", WithList(golden, "ExamList", 2, ""), 0},
      {"an empty list element", WithList(golden, "ExamList", 3, "").replace("<ExamList></ExamList>", "<ExamList />"), 7},
      {"a row with an attribute of its own", WithList(golden, "ExamList", 3, "<Exam Note=\"x\">" + ExamRow("A").mid(6) + seven), 8},
      {"the first row refused", WithList(golden, "ExamList", 3, ExamRow("A").replace("</Exam>", "<Stamp Value=\"x\" /></Exam>") + seven), 8},
      {"the tenth row refused", WithList(golden, "ExamList", 3, seven + ExamRows(2, "Z") + ExamRow("A").replace("</Exam>", "<Stamp Value=\"x\" /></Exam>") + seven), 17},
      {"rows of another element name", WithList(golden, "ExamList", 3, ExamRow("A", "ja", "Row") + ExamRow("B", "-", "Scope")), 0},
      {"a row without fields", WithList(golden, "ExamList", 3, "<Exam />" + seven), 0},
      {"a field with a value and no type", WithList(golden, "ExamList", 3, "<Exam><TypeC Value=\"A\" /></Exam>"), 0},
      {"a field with its type first", WithList(golden, "ExamList", 3, "<Exam><TypeC Type=\"Text\" Value=\"A\" /></Exam>"), 0},
      {"a field with two values", WithList(golden, "ExamList", 3, "<Exam><TypeC Value=\"A\" Value2=\"B\" /></Exam>"), 1},
      {"a field without a value", WithList(golden, "ExamList", 3, "<Exam><TypeC Type=\"Text\" /></Exam>"), 1},
      {"five centres with names",
       WithList(golden, "WeldQualiTestCenterList", 3,
                Centre("vaTCFilmOrSpecimen", "<Name Value=\"Prüfstelle Nord\" Type=\"Text\" />") +
                    Centre("vaTCMechanicalTest") + Centre("vaTCSuperVisor") + Centre("vaTCSuperVisor", "<Company Value=\"TÜV\" />") +
                    Centre("")),
       -1},
      {"a centre without its kind, then three", WithList(golden, "WeldQualiTestCenterList", 2, "<WeldQualiTestCenter />"), -1},
      {"a centre with an unknown field",
       WithList(golden, "WeldQualiTestCenterList", 3, Centre("vaTCFilmOrSpecimen", "<Room Value=\"1\" />") + Centre("vaTCMechanicalTest")),
       -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TDataCreater::SetValuesOnFirstUse(false);
    TAllQualiData* eager = Load(c.text);
    TDataCreater::SetValuesOnFirstUse(true);
    ASSERT_NE(eager, nullptr);
    const QList<QStringList> eagerRows = AllRows(eager);
    const QByteArray eagerSaved = Save(eager);
    const std::string eagerPugi = PugiText(eager);

    TAllQualiData* lazy = Load(c.text);
    ASSERT_NE(lazy, nullptr);
    EXPECT_FALSE(lazy->GetModified());
    const QByteArray saved = Save(lazy);
    EXPECT_TRUE(saved == eagerSaved) << saved.toStdString();
    EXPECT_EQ(AllRows(lazy), eagerRows);
    // the pugixml writer over a register whose rows wait (a load ends the last one)
    EXPECT_EQ(PugiText(Load(c.text)), eagerPugi);
  }
}
