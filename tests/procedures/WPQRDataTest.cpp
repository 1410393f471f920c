// The WPQR document on the built-in field catalogues: the parts of a new
// document, the computed values (signs, pass labels, ASME sections, the
// declaration, the process types), the change rules of the record and the
// tests, the list written without its documents, a workshop record read
// back, and the golden file.
#include <QFile>
#include <QTemporaryDir>

#include "WPQRTestSupport.h"
#include "data/catalogue/DataVersion.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "lang/CurrentHelper.h"
#include "data/io/IOXML.h"
#include "lang/Lingua.h"
#include "lang/texts/Texte.h"
#include "procedures/WPSData.h"
#include "support/TestSupport.h"

using namespace morv;
using namespace wpqrtest;

namespace {

// GoldenWPQR is only declared here; its definition stands beside the golden file test, which
// builds the document from it.
class WPQRDataTest : public WPQRTest {
 protected:
  // A file that cannot be opened gives the same empty array as an empty file, so a caller that
  // needs the content has to check for emptiness first, as the golden file test does.
  static QByteArray ReadAll(const QString& AFile) {
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static std::unique_ptr<TWPQRData> GoldenWPQR();
};

// Value children are skipped, so the result holds just the container nodes, in child order. That
// makes it usable both for comparing a whole layout and for finding the place of one part with
// indexOf.
QStringList ChildNames(const TBaseData* AData) {
  QStringList names;
  for (const TBaseData* child : AData->ChildDatas())
    if (!child->isValue()) names << child->GetDataName();
  return names;
}

}  // namespace

TEST_F(WPQRDataTest, NewDocumentMakesItsPartsAndTheNineTestsInOrder) {
  auto doc = NewWPQR();
  ASSERT_NE(doc, nullptr);
  // The list comparison checks the order of the parts as well as their presence; the place of
  // WPSData in it, index 2, is used again at the end of this test.
  EXPECT_EQ(ChildNames(doc.get()), (QStringList{"DataA", "WPQRScopeArea", "WPSData", "WDR", "MDR",
                                                "WPQRTestData"}));
  EXPECT_EQ(doc->GetWPQRHead()->ClassName(), QStringLiteral("TWPQRDataA"));
  EXPECT_NE(doc->GetWPS(), nullptr);
  EXPECT_NE(doc->GetMDRData()->GetListPass(), nullptr);
  ASSERT_NE(doc->GetScopeArea()->GetScopeList(), nullptr);
  EXPECT_EQ(doc->GetScopeArea()->GetScopeList()->Count(), 1);
  EXPECT_EQ(doc->GetDataVersion()->GetCurrentVersion(), QStringLiteral("10.0"));
  EXPECT_EQ(doc->GetDataDomain(), TMorvDataDomain::ddWPQR);

  const TWPQRTestData* tests = doc->GetTestData();
  QStringList order;
  // One pass over the tests collects their names and checks that the type field of each is
  // enabled; the name goes into the failure message, since the loop itself does not show which
  // test failed.
  for (const TQTestItem* test : tests->Tests()) {
    order << test->GetDataName();
    EXPECT_TRUE(test->ValueD(QStringLiteral("QTestType"))->GUIStates().GetEnable()) << test->GetDataName().toStdString();
  }
  // Other tests in this file pick a test by its index: 0 for the runs with QNTTestType, 1 for
  // tensile, 2 for bend, 3 for impact. These indices hold only as long as this order does.
  EXPECT_EQ(order, TWPQRTestData::TestNodeNames());
  EXPECT_EQ(Get(tests->Tests()[5], "QTestType"), QStringLiteral("Hardness"));
  EXPECT_NE(tests->DatabyName(QStringLiteral("WPQRTestCenterList")), nullptr);
  EXPECT_NE(tests->DatabyName(QStringLiteral("QTestGeneral")), nullptr);

  // the defaults of the record settings
  const TWDRSettings* settings = doc->GetWDR()->GetSettings();
  // The defaults are compared as texts, so a switch that is off has to read "0" and not empty.
  for (const auto& [name, value] :
       {std::pair{"wdrWSPassWeldLength", "1"}, std::pair{"wdrWSPassWeldSpeed", "0"}, std::pair{"wdrWSPassHeatInput", "0"},
        std::pair{"wdrWSPassWelderNo", "1"}, std::pair{"wdrSetPassCount", "10"}})
    EXPECT_EQ(Get(settings, name), QString::fromLatin1(value)) << name;

  // a new embedded WPS replaces the old one in its place
  const TWPSData* old = doc->GetWPS();
  // The old pointer serves only for comparing addresses from here on; it must not be dereferenced
  // once the document has its new WPS.
  TWPSData* fresh = doc->NewWPS();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old);
  EXPECT_EQ(doc->GetWPS(), fresh);
  EXPECT_EQ(ChildNames(doc.get()).indexOf("WPSData"), 2);
}

TEST_F(WPQRDataTest, NewDocumentTakesItsPartsFromTheCataloguesLoadedLast) {
  // the document keeps the roots of its parts' catalogues between new
  // documents: catalogues loaded anew must be the ones the next one takes
  const auto parts = [](const TWPQRData* ADoc) {
    // The roots are gathered in a fixed order. A missing part adds a null pointer instead of being
    // left out, so the list keeps five places and each one can be compared with the catalogue at
    // the same index.
    QList<const TMatrixItem*> roots;
    // The casts to the common base are needed because a braced list in a range-for must have
    // elements of one type.
    for (const TBaseData* part : {static_cast<const TBaseData*>(ADoc->GetScopeArea()),
                                  static_cast<const TBaseData*>(ADoc->GetWPS()), static_cast<const TBaseData*>(ADoc->GetWDR()),
                                  static_cast<const TBaseData*>(ADoc->GetMDRData()),
                                  static_cast<const TBaseData*>(ADoc->GetTestData())})
      roots << (part ? part->MaItem() : nullptr);
    return roots;
  };
  // The catalogue names follow the order of the parts in the lambda above; a change of one order
  // needs the same change in the other.
  const QList<const TMatrixItem*> expected = {
      TMatrixUtils::GetMatrixFromName(QStringLiteral("WPQR2ScopeArea")), TMatrixUtils::GetMatrixFromName(QStringLiteral("WPSData")),
      TMatrixUtils::GetMatrixFromName(QStringLiteral("WDRData")), TMatrixUtils::GetMatrixFromName(QStringLiteral("MDRData")),
      TMatrixUtils::GetMatrixFromName(QStringLiteral("QTest"))};
  // The document is a temporary that ends with this statement, so this test holds no document with
  // pointers into the catalogues when they are cleared next.
  EXPECT_EQ(parts(NewWPQR().get()), expected);
  TMatrixLoader::ClearAllMatrices();
  LoadAllMatrices();
  auto doc = NewWPQR();
  ASSERT_NE(doc, nullptr);
  // The roots are looked up again because the pointers in the first list belong to the cleared
  // catalogues. The two lists are not compared with each other, as a new item may get the address
  // of an old one.
  const QList<const TMatrixItem*> reloaded = {
      TMatrixUtils::GetMatrixFromName(QStringLiteral("WPQR2ScopeArea")), TMatrixUtils::GetMatrixFromName(QStringLiteral("WPSData")),
      TMatrixUtils::GetMatrixFromName(QStringLiteral("WDRData")), TMatrixUtils::GetMatrixFromName(QStringLiteral("MDRData")),
      TMatrixUtils::GetMatrixFromName(QStringLiteral("QTest"))};
  // Without this check a catalogue that failed to load could go unnoticed: a missing part and a
  // missing catalogue both give null, and the two lists would still be equal.
  EXPECT_FALSE(reloaded.contains(nullptr));
  EXPECT_EQ(parts(doc.get()), reloaded);
  EXPECT_EQ(doc->GetTestData()->Tests().size(), size_t{9});
}

TEST_F(WPQRDataTest, SignsAndPassLabelsFollowTheNorm) {
  auto doc = NewWPQR(QStringLiteral("A"));
  TQProcessData* first = AddProcess(doc.get(), QStringLiteral("135"));
  TQProcessData* second = AddProcess(doc.get(), QStringLiteral("141"));
  // The letter comes from the place of the entry in the list: the first gets A, the second B, and
  // the signed label puts it before the process code.
  EXPECT_EQ(Get(first, "Sign"), QStringLiteral("A"));
  EXPECT_EQ(Get(first, "SignedWeldProcess"), QStringLiteral("A) 135"));
  EXPECT_EQ(Get(second, "SignedWeldProcess"), QStringLiteral("B) 141"));
  EXPECT_NE(Get(first, "GID"), Get(second, "GID"));
  EXPECT_TRUE(Get(first, "GID").startsWith(u'{'));
  // Two entries exist already, and i runs from 2 to 26, so 25 more make 27 entries with the
  // indices 0 to 26.
  for (int i = 2; i < 27; ++i) AddProcess(doc.get(), QStringLiteral("111"));
  // The letter is the character code of A plus the index: 65 + 25 = 90 is Z. There is no wrap or
  // second letter after that, so index 26 gives 91, which is the bracket checked next.
  EXPECT_EQ(doc->GetWDR()->GetDataListP()->ItemData(25)->ValueD(QStringLiteral("Sign"))->GetS(), QStringLiteral("Z"));
  EXPECT_EQ(doc->GetWDR()->GetDataListP()->ItemData(26)->ValueD(QStringLiteral("Sign"))->GetS(), QStringLiteral("["));
  // This entry is made by the factory without a list around it. It reads as the character just
  // before A, code 64, which is what an index of -1 gives.
  std::unique_ptr<TBaseData> loose = DataFactory().CreateDataMI(QStringLiteral("QProcessData"),
                                                               QStringLiteral("QProcessData"), false);
  EXPECT_EQ(Get(loose.get(), "Sign"), QStringLiteral("@"));

  // The pass stores the identity of its process entry, not the label. Reading the field looks the
  // entry up and shows its signed label.
  TQPass* pass = AddPass(doc.get(), second);
  EXPECT_EQ(pass->GetLinkedProcess(), second);
  EXPECT_EQ(Get(pass, "WeldProcess"), QStringLiteral("B) 141"));
  // An identity that matches no entry reads as empty text here, but the stored text is kept; the
  // last check of this test sees it again after the switch to "E".
  pass->ValueD(QStringLiteral("WeldProcess"))->SetValue(QStringLiteral("{no such entry}"));
  EXPECT_EQ(Get(pass, "WeldProcess"), QString());
  EXPECT_EQ(doc->GetWDR()->GetProcessbyGID(QStringLiteral("{no such entry}")), nullptr);
  // an ISO pass shows what it holds
  doc->ValueD(QStringLiteral("EA"))->SetValue(QStringLiteral("E"));
  EXPECT_EQ(Get(pass, "WeldProcess"), QStringLiteral("{no such entry}"));
}

TEST_F(WPQRDataTest, ASMESectionOfATestKind) {
  // The number is the index into Tests(). Index 5 is the hardness test, which has no section even
  // under "A"; the last two rows show that test 1 gets one under "A" only.
  const struct {
    const char* norm;
    int test;
    const char* add;
  } cases[] = {
      {"A", 1, "(QW-150)"}, {"A", 2, "(QW-160)"}, {"A", 3, "(QW-170)"}, {"A", 4, "(QW-180)"},
      {"A", 5, ""},         {"E", 1, ""},         {"W", 1, ""},
  };
  for (const auto& c : cases) {
    auto doc = NewWPQR(QString::fromLatin1(c.norm));
    EXPECT_EQ(Get(doc->GetTestData()->Tests()[c.test], "QTestTypeAdd"), QString::fromLatin1(c.add))
        << c.norm << " " << c.test;
  }
  // read back from a file, which holds the type but never the section
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Q-A.wpqr"));
  ASSERT_TRUE(TMorvIOXML::SaveToFile(NewWPQR(QStringLiteral("A")).get(), file));
  // This document is made without a norm, so the sections expected below can appear only if the
  // load brings in the "A" of the saved file.
  auto loaded = NewWPQR();
  TIOFileResult result;
  TMorvIOXML::LoadFromFile(loaded.get(), file, result);
  ASSERT_EQ(result.ResultType(), TIOFileResultType::iorOK);
  for (const auto& c : cases) {
    // The saved document was made with "A", so the rows of the other norms do not apply to it.
    if (*c.norm != 'A') continue;
    const TQTestItem* test = loaded->GetTestData()->Tests()[c.test];
    EXPECT_EQ(Get(test, "QTestTypeAdd"), QString::fromLatin1(c.add)) << c.test;
    EXPECT_TRUE(test->ValueD(QStringLiteral("QTestType"))->GUIStates().GetEnable()) << c.test;
  }
}

TEST_F(WPQRDataTest, DeclarationIsAmericanEnglishUnderEveryInterfaceLanguage) {
  auto doc = NewWPQR(QStringLiteral("W"));
  const TValueData* statement = Val(doc.get(), "DataA/wqsUndersignStatement");
  // The language is a setting shared by the whole program. It is changed only for the one reading
  // and set back before the checks, so the rest of the test and later tests run in English.
  Lingua().SetLingua(QStringLiteral("de"));
  const QString shown = statement->GetS();
  Lingua().SetLingua(QStringLiteral("en"));
  EXPECT_TRUE(shown.startsWith(QStringLiteral("We, the undersigned, certify"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("in conformance with"))) << shown.toStdString();

  // Nothing has been typed into the statement yet, so its text is computed at each reading and
  // follows the change at once, through the same pointer.
  Set(doc.get(), "EA", "A");
  EXPECT_TRUE(statement->GetS().contains(QStringLiteral("ASME"))) << statement->GetS().toStdString();
  // A typed text takes precedence over the computed one.
  Set(doc.get(), "DataA/wqsUndersignStatement", "Our own words.");
  EXPECT_EQ(statement->GetS(), QStringLiteral("Our own words."));
  // The typed words have to be removed first. Otherwise they would still be shown under "E", and
  // the last check could not tell that no statement is computed there.
  Set(doc.get(), "DataA/wqsUndersignStatement", "");
  Set(doc.get(), "EA", "E");
  EXPECT_EQ(statement->GetS(), QString());
}

TEST_F(WPQRDataTest, ProcessTypesTakeEachProcessOnceWhateverTheCase) {
  auto doc = NewWPQR();
  // The two 135 entries differ only in the case of their execution and give one item, in the
  // spelling of the first. The 141 entry has no execution and so no brackets, and the key
  // vaWPSManual is shown as its text, "Manual".
  Set(AddProcess(doc.get(), QStringLiteral("135")), "Ausfuehrung", "manual");
  Set(AddProcess(doc.get(), QStringLiteral("135")), "Ausfuehrung", "MANUAL");
  AddProcess(doc.get(), QStringLiteral("141"));
  Set(AddProcess(doc.get(), QStringLiteral("111")), "Ausfuehrung", "vaWPSManual");
  EXPECT_EQ(Get(doc.get(), "DataA/WeldProcessTypes"), QStringLiteral("135 (manual), 141, 111 (Manual)"));
}

TEST_F(WPQRDataTest, EnteredTimeComputesSpeedWhichComputesHeatInput) {
  // The energy switch is on in both rounds and only the speed switch changes, so a difference in
  // heat input can come only from the computed speed.
  for (const bool speedSwitch : {true, false}) {
    auto doc = NewWPQR();
    // The automatic calculations are switched off first, so that just the ones switched on below
    // take part.
    CalculationsOff(doc.get());
    TWDRSettings* settings = doc->GetWDR()->GetSettings();
    if (speedSwitch) Set(settings, "wdrSetAutoCalcWeldSpeed", "1");
    Set(settings, "wdrSetAutoCalcEnergy", "1");
    TQPass* pass = AddPass(doc.get(), nullptr);
    // The pass has no process entry to refer to, so the field gets the process code itself; the
    // factor k of the heat input depends on it.
    Set(pass, "WeldProcess", "135");
    Set(pass, "Grund", "200");
    Set(pass, "Spannung", "25");
    Set(pass, "JointLength", "300");
    const QString before = Get(pass, "HeatInput");
    // The time is entered last because it starts the chain: it computes the speed, and the new
    // speed computes the heat input. All other inputs must be in place by then.
    Set(pass, "Time", "60");
    if (speedSwitch) {
      // 300 mm in 60 s are 300 mm/min; the field shows this as 30, in cm/min.
      EXPECT_EQ(Get(pass, "WeldSpeed"), QStringLiteral("30"));
      // k 0.8 x 25 V x 200 A x 60 / (300 mm/min x 1000)
      EXPECT_EQ(Get(pass, "HeatInput"), QStringLiteral("0.800"));
    } else {
      // Without a speed the chain stops at its first step, and the heat input stays as it was
      // before the time was entered, although its own switch is on.
      EXPECT_EQ(Get(pass, "WeldSpeed"), QString());
      EXPECT_EQ(Get(pass, "HeatInput"), before);
    }
  }
}

TEST_F(WPQRDataTest, SwitchingNumberingOnNumbersThePassesSwitchingOffKeepsThem) {
  auto doc = NewWPQR();
  CalculationsOff(doc.get());
  // The numbers are entered falling, as 7, 6, 5, so that a renumbering by place cannot be confused
  // with the entered values.
  for (int i = 0; i < 3; ++i) Set(AddPass(doc.get(), nullptr), "PassPieceNo", QString::number(7 - i));
  const TItemList* passes = doc->GetWDR()->GetPassList();
  auto numbers = [&] {
    QStringList n;
    for (int i = 0; i < passes->Count(); ++i) n << Get(passes->ItemData(i), "PassPieceNo");
    return n.join(u',');
  };
  EXPECT_EQ(numbers(), QStringLiteral("7,6,5"));
  // The switch itself numbers the passes by their place in the list and overwrites what was
  // entered, without any edit of a pass.
  Set(doc->GetWDR()->GetSettings(), "wdrSetAutoCountPasses", "1");
  EXPECT_EQ(numbers(), QStringLiteral("1,2,3"));
  // A number typed while the numbering is on is not replaced, and switching off changes no pass,
  // so the 9 is still there at the end.
  Set(passes->ItemData(0), "PassPieceNo", "9");
  Set(doc->GetWDR()->GetSettings(), "wdrSetAutoCountPasses", "0");
  EXPECT_EQ(numbers(), QStringLiteral("9,2,3"));
}

TEST_F(WPQRDataTest, RulesOfTheTestsFollowTheNorm) {
  auto aws = NewWPQR(QStringLiteral("W"));
  TItemList* runs = dynamic_cast<TItemList*>(aws->GetTestData()->Tests()[0]->DatabyName(QStringLiteral("QTestRunList")));
  TBaseData* empty = AddItem(runs, QStringLiteral("QTestRun"));
  TBaseData* filled = AddItem(runs, QStringLiteral("QTestRun"));
  // The figure is filled before the test type is set, so that the rule meets one empty and one
  // filled field.
  Set(filled, "QFigRef", "vaFigRef_QW_462_1");
  Set(empty, "QNTTestType", "VT");
  Set(filled, "QNTTestType", "VT");
  EXPECT_EQ(Get(empty, "QFigRef"), QStringLiteral("vaFigRef_6_10_1"));
  EXPECT_EQ(Get(empty, "QAccCriteria"), QStringLiteral("vaAccCriteria_6_10_1"));
  // The rule decides field by field: the entered figure stays, while the empty criteria of the
  // same run are filled.
  EXPECT_EQ(Get(filled, "QFigRef"), QStringLiteral("vaFigRef_QW_462_1"));
  EXPECT_EQ(Get(filled, "QAccCriteria"), QStringLiteral("vaAccCriteria_6_10_1"));
  // After the change to UT the figure filled in for VT is still there.
  Set(empty, "QNTTestType", "UT");
  EXPECT_EQ(Get(empty, "QFigRef"), QStringLiteral("vaFigRef_6_10_1"));

  auto iso = NewWPQR();
  runs = dynamic_cast<TItemList*>(iso->GetTestData()->Tests()[0]->DatabyName(QStringLiteral("QTestRunList")));
  TBaseData* run = AddItem(runs, QStringLiteral("QTestRun"));
  Set(run, "QNTTestType", "VT");
  // The same entry in a document without the AWS norm fills nothing.
  EXPECT_EQ(Get(run, "QFigRef"), QString());

  // the tensile sub-type of an AWS head; the bend type of an AWS run
  TBaseData* tensileHead = aws->GetTestData()->Tests()[1]->DatabyName(QStringLiteral("QTestDataA"));
  // The sub-type sets figure and criteria in the head of the test, not in its runs.
  Set(tensileHead, "QTTSubType", "vaTT_AllWeldMetal_Tensions");
  EXPECT_EQ(Get(tensileHead, "QFigRef"), QStringLiteral("vaFigRef_6_10_3_6"));
  EXPECT_EQ(Get(tensileHead, "QAccCriteria"), QStringLiteral("vaAccCriteria_6_15_1_3_2"));
  runs = dynamic_cast<TItemList*>(aws->GetTestData()->Tests()[2]->DatabyName(QStringLiteral("QTestRunList")));
  TBaseData* bend = AddItem(runs, QStringLiteral("QTestRun"));
  // The bend type replaces a figure that is already filled, unlike the rule of the VT runs above.
  // The figure is entered first to show this difference.
  Set(bend, "QFigRef", "vaFigRef_QW_462_2");
  Set(bend, "QBTType", "vaSideBendTest4W");
  EXPECT_EQ(Get(bend, "QFigRef"), QStringLiteral("vaFigRef_6_10_3_1"));

  // impact mean and specimen dimensions through the rules of a run
  runs = dynamic_cast<TItemList*>(iso->GetTestData()->Tests()[3]->DatabyName(QStringLiteral("QTestRunList")));
  TBaseData* impact = AddItem(runs, QStringLiteral("QTestRun"));
  // The second value stays empty and must not count as zero: (27 + 33) / 2 = 30, where a division
  // by three would give 20.
  Set(impact, "QITValue1", "27");
  Set(impact, "QITValue3", "33");
  EXPECT_EQ(Get(impact, "QITAverage"), QStringLiteral("30"));
  runs = dynamic_cast<TItemList*>(iso->GetTestData()->Tests()[1]->DatabyName(QStringLiteral("QTestRunList")));
  TBaseData* tensile = AddItem(runs, QStringLiteral("QTestRun"));
  Set(tensile, "Shape", "vaCircle");
  Set(tensile, "A", "10");
  EXPECT_EQ(Get(tensile, "QTTDimension"), QStringLiteral("Ø 10"));
  // The area of the circle is π × 10² / 4 = 78.54 with two decimals. The stored text is compared
  // here, not the displayed one.
  EXPECT_EQ(Val(tensile, "Area")->GetValue(), QStringLiteral("78.54"));
}

TEST_F(WPQRDataTest, RecordWithoutSettingsComputesNothing) {
  auto doc = NewWPQR();
  TWDRData* wdr = doc->GetWDR();
  // Deleting the node also takes it out of its parent, which the next check confirms; the record
  // must not return a pointer to the deleted settings.
  delete wdr->GetSettings();
  ASSERT_EQ(wdr->GetSettings(), nullptr);
  TQPass* pass = AddPass(doc.get(), nullptr);
  // The same length and time give a speed of 30 when the speed switch is on. Here the rules find
  // no settings at all and have to leave the speed empty.
  Set(pass, "JointLength", "300");
  Set(pass, "Time", "60");
  EXPECT_EQ(Get(pass, "WeldSpeed"), QString());
}

TEST_F(WPQRDataTest, ListIsWrittenWithoutTheOpenDocuments) {
  QTemporaryDir dir;
  std::unique_ptr<TBaseData> made = DataFactory().CreateDataMI(QStringLiteral("WPQR"), QStringLiteral("WPQR2"), false);
  auto* wpqr = dynamic_cast<TWPQR*>(made.get());
  ASSERT_NE(wpqr, nullptr);
  TItemList* files = wpqr->GerWPQRFiles();
  ASSERT_NE(files, nullptr);
  auto* entry = dynamic_cast<TWPQRFile*>(AddItem(files, QStringLiteral("WPQRFile")));
  ASSERT_NE(entry, nullptr);
  Set(entry, "FileName", "Q-1.wpqr");
  Set(entry, "QNo", "Q-1");
  Set(entry, "EA", "A");
  EXPECT_EQ(entry->GetWorldNorm(), QStringLiteral("A"));
  auto doc = NewWPQR(QStringLiteral("A"));
  // The open document gets a number of its own, different from that of the entry, so that any part
  // of it in the written list can be recognised by its text.
  Set(doc.get(), "DataA/QNo", "Q-1 open");
  // release() hands the document over to the entry, which owns it as a child from here on; a
  // unique_ptr still holding it would delete it a second time.
  entry->AddToChildDatas(doc.release());
  ASSERT_NE(entry->GetWPQRData(), nullptr);

  const QString index = dir.filePath(QStringLiteral("WPQR.index"));
  ASSERT_TRUE(TMorvIOXML::SaveToFile(files, index));
  const QByteArray text = ReadAll(index);
  // This check gives the two after it their meaning: in an empty or unreadable file the unwanted
  // texts would be missing too.
  EXPECT_TRUE(text.contains("Q-1.wpqr"));
  EXPECT_FALSE(text.contains("WPQRData"));
  EXPECT_FALSE(text.contains("Q-1 open"));

  // The list is read into a second, empty tree, so the one entry found there can come only from
  // the file.
  std::unique_ptr<TBaseData> again = DataFactory().CreateDataMI(QStringLiteral("WPQR"), QStringLiteral("WPQR2"), false);
  TItemList* read = dynamic_cast<TWPQR*>(again.get())->GerWPQRFiles();
  TIOFileResult result;
  TMorvIOXML::LoadFromFile(read, index, result);
  ASSERT_EQ(read->Count(), 1);
  EXPECT_EQ(Get(read->ItemData(0), "QNo"), QStringLiteral("Q-1"));
  EXPECT_EQ(dynamic_cast<TWPQRFile*>(read->ItemData(0))->GetWPQRData(), nullptr);
}

TEST_F(WPQRDataTest, LoadedWorkshopRecordIsAggregatedFromItsPasses) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Q-2.wpqr"));
  {
    auto doc = NewWPQR();
    CalculationsOff(doc.get());
    TQProcessData* process = AddProcess(doc.get(), QStringLiteral("135"));
    // 99 lies outside the voltages of both passes. If the loaded entry still showed it, the value
    // would come from the file and not from the passes.
    Set(process, "Spannung", "99");
    Set(AddPass(doc.get(), process), "Spannung", "24");
    Set(AddPass(doc.get(), process), "Spannung", "26");
    // switched on behind the rules' back: the file holds the stale range
    Val(doc.get(), "WDR/WDRDataA/UseWorkShopRecord")->SetSilent(QStringLiteral("1"));
    ASSERT_TRUE(TMorvIOXML::SaveToFile(doc.get(), file));
  }
  auto loaded = NewWPQR();
  TIOFileResult result;
  TMorvIOXML::LoadFromFile(loaded.get(), file, result);
  ASSERT_EQ(result.ResultType(), TIOFileResultType::iorOK);
  ASSERT_EQ(loaded->GetWDR()->GetDataListP()->Count(), 1);
  // The load has to total the passes by itself, since nothing is edited after it: the voltages 24
  // and 26 give the range, and the stored 99 is gone.
  EXPECT_EQ(Get(loaded->GetWDR()->GetDataListP()->ItemData(0), "Spannung"), QStringLiteral("24 - 26"));
}

// ------------------------------------------------------------ golden file

std::unique_ptr<TWPQRData> WPQRDataTest::GoldenWPQR() {
  auto doc = NewWPQR(QStringLiteral("A"));
  TBaseData* d = doc.get();
  for (const auto& [path, text] : std::initializer_list<std::pair<const char*, const char*>>{
           {"QType", "vaqWPQR"},
           {"DataA/QNo", "PQR-207"},
           {"DataA/ProofNorm", "ASME IX"},
           {"DataA/WPSNoRev", "WPS-207 a"},
           {"DataA/State", "vaCompleted"},
           {"DataA/ManufA/Company", "Kesselbau Nord"},
           {"DataA/ManufA/City", "Kiel"},
           {"DataA/Examiner", "R. Hansen"},
           {"WDR/WDRDataA/GW1/Descr", "SA-516 Gr. 70"},
           {"WDR/WDRDataA/GW1/ASMEPNo", "1"},
           {"WDR/WDRDataA/GW2/Descr", "SA-106 Gr. B"},
           {"WDR/WDRDataA/MatThickness", "19"},
           {"WDR/WDRDataA/NahtGeo", "vaSingleV"},
           {"WDR/PWHT/YN", "1"},
           {"WDR/PWHT/HTHoldTemp", "620"},
       })
    Set(d, QString::fromLatin1(path), QString::fromLatin1(text));
  // The workshop record is switched on before any pass exists, so the values entered into the
  // passes below are gathered into their process entries.
  Set(d, "WDR/WDRDataA/UseWorkShopRecord", "1");
  const struct {
    const char* code;
    int passes;
  } processes[] = {{"141", 2}, {"111", 3}, {"121", 1}};
  // The counter runs on over all processes and is raised once per pass. The entries therefore get
  // identities ending in 0, 2 and 5, the number of passes made before each.
  int no = 0;
  for (const auto& p : processes) {
    TQProcessData* process = AddProcess(doc.get(), QString::fromLatin1(p.code));
    // identities are made new: the golden file needs fixed ones
    Val(process, "GID")->SetSilent(QStringLiteral("{00000000-0000-0000-0000-00000000000%1}").arg(no));
    for (int i = 0; i < p.passes; ++i, ++no) {
      // The identity must be fixed before this call, because the pass stores it as its reference;
      // a later change would leave the passes pointing to no entry.
      TQPass* pass = AddPass(doc.get(), process);
      // The values rise with the running counter, so all six passes differ: the second process has
      // the counters 2 to 4 and so the voltages 13 to 15. The temperature uses the inner index and
      // starts again at 80 for each process.
      Set(pass, "Grund", QString::number(110 + 15 * no));
      Set(pass, "Spannung", QString::number(11 + no));
      Set(pass, "JointLength", "250");
      Set(pass, "Time", QString::number(50 + 5 * no));
      Set(pass, "PreInterTemp", QString::number(80 + 20 * i));
    }
  }
  TItemList* welders = dynamic_cast<TItemList*>(doc->GetWDR()->DatabyName(QStringLiteral("QWelderList")));
  TBaseData* welder = AddItem(welders, QStringLiteral("QWelder"));
  Set(welder, "Firstname", "Jens");
  Set(welder, "Surname", "Berg");
  // Each test is enabled and gets a result and one run, so that the file covers the heads and run
  // lists of all test kinds.
  for (TQTestItem* test : doc->GetTestData()->Tests()) {
    Set(test, "Enable", "1");
    Set(test, "QTestDataA/Result", "vaAcceptable");
    auto* runs = dynamic_cast<TItemList*>(test->DatabyName(QStringLiteral("QTestRunList")));
    Set(AddItem(runs, QStringLiteral("QTestRun")), "QRunType", "Result");
  }
  return doc;
}

TEST_F(WPQRDataTest, GoldenFileLoadsAndSavesByteIdentical) {
  // The comparison is made byte by byte, so the locale is fixed and does not depend on the
  // machine.
  morvtest::LocaleGuard locale(QStringLiteral("en_US"));
  QTemporaryDir dir;
  const QString golden = morvtest::TestDataDir() + QStringLiteral("/WPQRGolden.wpqr");
  // With this variable set, the file is written from the present code before it is read, and the
  // comparison with the built document then proves nothing. Set it only after an intended change
  // of the written form.
  if (qEnvironmentVariableIsSet("MORVANE_WRITE_GOLDEN")) TMorvIOXML::SaveToFile(GoldenWPQR().get(), golden);
  const QByteArray expected = ReadAll(golden);
  ASSERT_FALSE(expected.isEmpty()) << golden.toStdString();

  auto built = GoldenWPQR();
  EXPECT_EQ(Get(built.get(), "WDR/WDRDataA/GW1/Descr"), QStringLiteral("SA-516 Gr. 70"));
  // The second entry has the passes with counters 2, 3 and 4, so its range is 11 + 2 to 11 + 4.
  EXPECT_EQ(Get(built->GetWDR()->GetDataListP()->ItemData(1), "Spannung"), QStringLiteral("13 - 15"));
  const QString first = dir.filePath(QStringLiteral("built.wpqr"));
  ASSERT_TRUE(TMorvIOXML::SaveToFile(built.get(), first));
  EXPECT_EQ(ReadAll(first), expected);

  // The golden file itself is loaded, not the copy just built, so reading is tested separately
  // from building.
  auto loaded = NewWPQR();
  TIOFileResult result;
  TMorvIOXML::LoadFromFile(loaded.get(), golden, result);
  ASSERT_EQ(result.ResultType(), TIOFileResultType::iorOK);
  EXPECT_EQ(loaded->GetWorldNorm(), QStringLiteral("A"));
  EXPECT_EQ(loaded->GetWDR()->GetPassList()->Count(), 6);
  // Two passes belong to the first process, so index 3 is the second pass of the second one. Its
  // label shows that the stored identity finds the entry again after loading.
  EXPECT_EQ(Get(loaded->GetWDR()->GetPassList()->ItemData(3), "WeldProcess"), QStringLiteral("B) 111"));
  // The fixture sets only the first name and the surname; the full name is put together from them.
  EXPECT_EQ(Get(loaded.get(), "WDR/QWelderList/QWelder/Fullname"), QStringLiteral("Jens Berg"));
  const QString second = dir.filePath(QStringLiteral("again.wpqr"));
  ASSERT_TRUE(TMorvIOXML::SaveToFile(loaded.get(), second));
  EXPECT_EQ(ReadAll(second), expected);
}

// The current of a process entry prints its base current alone when the
// field catalogue enables none of its pulse and timing values; the built-in
// catalogue enables them, a catalogue whose rules switch them off does not.
TEST_F(WPQRDataTest, ACurrentWithoutEnabledPulseValuesPrintsItsBaseCurrent) {
  auto doc = NewWPQR();
  TQProcessData* process = AddProcess(doc.get(), QStringLiteral("141"));
  ASSERT_NE(process, nullptr);
  TBaseData* current = process->DatabyName(QStringLiteral("StromVer"));
  ASSERT_NE(current, nullptr);
  Set(current, "Grund", "180");
  Set(current, "Impuls", "250");
  // the rules of a qualification record's print ("Q")
  new TValueData(process, QStringLiteral("WorldZone"));
  // The value was made with the process as its parent and is found here by name as its child, so
  // the tree owns it and the test does not delete it.
  Set(process, "WorldZone", "Q");
  const QString base = TMorvTexte::PrintText(current->DatabyName(QStringLiteral("Grund")));
  ASSERT_TRUE(base.contains(QStringLiteral("180"))) << base.toStdString();
  EXPECT_FALSE(TMorvCurrentHelper::hasOnlyBaseCurrent(current));
  EXPECT_NE(TMorvTexte::PrintText(current), base);

  // the catalogue's rule switches the pulse values off
  std::vector<std::pair<TMatrixItem*, QString>> kept;
  // The catalogue entries are not part of this document but are used by others too, so every
  // change is recorded for undoing.
  for (const char* name : {"Impuls", "Dauer1", "Dauer2"}) {
    TMatrixItem* entry = GetWorkMaItem(current->DatabyName(QString::fromLatin1(name)));
    ASSERT_NE(entry, nullptr) << name;
    // The old text is taken before the switch is overwritten in the next line; the order of the
    // two must stay.
    kept.emplace_back(entry, entry->SRef(QStringLiteral("Enable")));
    entry->SetS(QStringLiteral("Enable"), QStringLiteral("0"));
  }
  // Both results are taken while the pulse values are off and checked only after the catalogue is
  // restored, so the changed entries are in force as briefly as possible.
  const bool baseOnly = TMorvCurrentHelper::hasOnlyBaseCurrent(current);
  const QString text = TMorvTexte::PrintText(current);
  for (const auto& [entry, enable] : kept) entry->SetS(QStringLiteral("Enable"), enable);
  EXPECT_TRUE(baseOnly);
  EXPECT_EQ(text, base);
}
