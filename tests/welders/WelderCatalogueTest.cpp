// The field catalogue "WelderQuali2" and its look-up lists: every value the
// register's rules, commands and columns name exists where they look for it,
// every value a range rule reads exists in the test scopes, the lists and
// codes have their texts, the print-field look-ups, and an old register file
// read into the current catalogue.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "RegisterFixture.h"
#include "data/catalogue/Matrix.h"
#include "data/io/DataPaths.h"
#include "data/io/IOFileResult.h"
#include "data/io/MorvIO.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "lang/LookupProcessor.h"
#include "lang/LookupUtils.h"
#include "support/TestSupport.h"
#include "welders/QualiUtils.h"
#include "welders/calc/QualiCalcer.h"

using namespace morv;

namespace {

// Shared start for the tests: a register holding one welder, one qualification and that
// qualification's first process. The three pointers are views into the register's tree, so a test
// that clears a list must not go on using pointers to what was in it.
class WelderCatalogueTest : public morvtest::RegisterFixture {
 protected:
  void SetUp() override {
    RegisterFixture::SetUp();
    welder = AddWelder();
    quali = AddQuali(welder);
    // A fatal assertion in SetUp makes gtest skip the test body, so the tests may use quali and
    // process without checking them again.
    ASSERT_NE(quali, nullptr);
    // The cast yields null for an entry of another class, so the next check covers both the
    // presence of the first process and its type.
    process = dynamic_cast<TWeldQualiProcess*>(quali->GetProcesses()->ItemData(0));
    ASSERT_NE(process, nullptr);
  }
  // Collects the names for which ValueD finds nothing, each followed by a space, so that a failed
  // comparison with an empty string prints exactly the absent names. With "State" and "PA" absent
  // the result is "State PA ". ANode is dereferenced at once and must not be null.
  static QString Missing(const TBaseData* ANode, const QStringList& ANames) {
    QString missing;
    for (const QString& n : ANames)
      if (!ANode->ValueD(n)) missing += n + u' ';
    return missing;
  }
  TWelder* welder = nullptr;
  TWeldQuali* quali = nullptr;
  TWeldQualiProcess* process = nullptr;
};

const QStringList kWelderValues = {
    "Name", "SurName", "Birthday", "Birthplace", "State", "Visible", "FolderUse", "FolderName", "Depart", "PA",
    "PAArt", "Firma", "WelderNr", "WelderNrDateFrom", "WelderNrDateTo", "Remark", "FullName", "FullBirth",
    "AlertWelder", "AlertOperator", "AlertSixM", "AlertValid"};
const QStringList kQualiValues = {
    "EA", "WorldUnit", "WelderType", "ProofNorm", "QBase", "ValidRange", "ExamDate", "SixMonth", "ValidUntil",
    "ValidUntilNext", "OtherCertUntil", "State", "Filtered", "Visible", "wqsUndersignStatement", "Examinar",
    "BelegNumber", "WPS", "ExamNumber", "ExamFirm", "ExamPlace", "ExamResult", "CertificateCaption", "AlertSixM",
    "AlertValid", "Remark", "AddHints", "FunctionKnowledge", "ResultDocNo", "QNo"};
// Needed in the scopes of the qualification and of the process alike. The test adds "wqsBacking"
// for the process scopes only, so a name put here is demanded at both levels.
const QStringList kScopeValues = {"wqsType", "Filtered", "wqsWeldTyp", "wqsJointtype", "wqsJointtype3",
                                  "wqsCaption"};

}  // namespace

TEST_F(WelderCatalogueTest, EveryNamedValueIsWhereItIsLookedFor) {
  EXPECT_EQ(Missing(reg.get(), {"QualiDataShowKind", "VisibleWelderCount"}), QString());
  EXPECT_EQ(Missing(welder, kWelderValues), QString());
  EXPECT_NE(welder->GetData(QStringLiteral("Pic1")), nullptr);
  EXPECT_EQ(Missing(quali, kQualiValues), QString());
  // The same names are demanded of all three scope types; the streamed type tells which one
  // failed.
  for (const char* type : {"T", "R", "C"}) {
    EXPECT_EQ(Missing(quali->GetWQScopes()->byType(QString::fromLatin1(type)), kScopeValues), QString()) << type;
    EXPECT_EQ(Missing(process->GetWQScopes()->byType(QString::fromLatin1(type)), kScopeValues + QStringList{"wqsBacking"}),
              QString())
        << type;
  }
  // DataD follows the slash into the child node, so both material entries must exist below
  // "Materials" before their values are looked up.
  for (const char* gw : {"Materials/GW1", "Materials/GW2"})
    EXPECT_EQ(Missing(quali->DataD(QString::fromLatin1(gw)),
                      {"MatThickness", "MatDiameter", "Descr", "ASMEPNo", "AWSMatNo"}),
              QString())
        << gw;
  EXPECT_EQ(Missing(quali->GetExamList()->ItemData(0), {"TypeC", "Caption", "Passed", "Demanded"}), QString());
  EXPECT_EQ(Missing(quali->List(QStringLiteral("WeldQualiTestCenterList"))->ItemData(0), {"Kind"}), QString());
  // The protocol list gets a new entry here, because the entry itself is what the test inspects:
  // its class first, then its values.
  TBaseData* entry = NewItem(quali->GetProtocolList());
  ASSERT_NE(entry, nullptr);
  EXPECT_NE(dynamic_cast<TProtocolItem*>(entry), nullptr);
  EXPECT_EQ(Missing(entry, {"Type", "DateOfExtension", "StartDateOfExt", "Name", "Title", "Reference",
                            "DateValidUntil"}),
            QString());
  TBaseData* examA = NewItem(quali->List(QStringLiteral("ExamAList")));
  ASSERT_NE(examA, nullptr);
  EXPECT_EQ(Missing(examA, {"TypeOfTest", "AccCriteria", "Results"}), QString());
  // computed values are never saved
  for (const char* n : {"ValidUntilNext", "AlertSixM", "AlertValid", "Visible", "CertificateCaption"})
    EXPECT_FALSE(quali->ValueD(QString::fromLatin1(n))->XMLSave()) << n;
  // The counterpart of the loop above: these must carry the save flag, or their contents would be
  // gone after a save and reload.
  for (const char* n : {"SixMonth", "ValidUntil", "OtherCertUntil", "WelderType", "ExamDate"})
    EXPECT_TRUE(quali->ValueD(QString::fromLatin1(n))->XMLSave()) << n;
}

TEST_F(WelderCatalogueTest, TestScopesHoldEveryValueTheRulesRead) {
  // "wqsProcess" and "wqsPosition" also stand in the process list below; a doubled name does no
  // harm, it would only be reported twice if absent.
  const QStringList conditions = {"wqsProcess", "wqsJointtype", "wqsJointtype3", "wqsPosition", "wqsWeldTyp"};
  // The base list comes from the calculator itself, so a name added there is demanded of the scope
  // without a change here. The names appended by hand are checked in addition to it.
  const QStringList general =
      TMorvQualiCalcer::GenerellValueNames() + QStringList{"wqsFiletWeldTest", "wqsDiameter", "wqsPosition",
                                                           "wqsThickness", "wqsJointtype", "wqsWeldTyp"};
  const QStringList processNames =
      TMorvQualiCalcer::ProcessValueNames() +
      QStringList{"wqsProcess", "wqsTransferMode", "Uebergang", "wqsCurrentType", "CurrentType", "wqsGas",
                  "wqsPosition", "wqsPosRangeGroove_C", "wqsPosRangeGroove_B", "wqsPosRangeGroove_A",
                  "wqsPosRangeFillet_C", "wqsPosRangeFillet_B", "wqsPosRangeFillet_A", "Progression",
                  "wqsFillerThickness", "wqsJointlayers"} +
      conditions;
  EXPECT_EQ(Missing(quali->GetWQScopes()->byType("T"), general), QString());
  EXPECT_EQ(Missing(process->GetWQScopes()->byType("T"), processNames), QString());
  // the process reads the qualification's joint through its link
  Store(quali->GetWQScopes()->byType("T"), "wqsJointtype", QStringLiteral("FW"));
  // T and R get different texts on purpose. If the link ignored the scope type, one of the two
  // reads below would return the other's value: "BW" for T or "FW" for R.
  Store(quali->GetWQScopes()->byType("R"), "wqsJointtype", QStringLiteral("BW"));
  EXPECT_EQ(Text(process->GetWQScopes()->byType("T"), "wqsJointtype"), QStringLiteral("FW"));
  EXPECT_EQ(Text(process->GetWQScopes()->byType("R"), "wqsJointtype"), QStringLiteral("BW"));
}

TEST_F(WelderCatalogueTest, ListsAndCodesHaveTheirTexts) {
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  // Returns an empty string when the text exists in both languages, otherwise the ID with the
  // reason: "(none)" for no entry at all in the "New" section, "(en)" or "(de)" for an empty
  // translation. Both can appear for one ID.
  auto missingText = [](const QString& AId) {
    const TLinguaItem* item = Lingua().GetLangItem(QStringLiteral("New"), AId);
    if (!item) return AId + QStringLiteral(" (none) ");
    QString m;
    if (item->GetText(QStringLiteral("en")).isEmpty()) m += AId + QStringLiteral(" (en) ");
    if (item->GetText(QStringLiteral("de")).isEmpty()) m += AId + QStringLiteral(" (de) ");
    return m;
  };
  QString missing;
  // Counts the lists that match the prefix. Without the lower limit checked after the loop, a
  // catalogue that failed to load would leave nothing to examine and the test would pass.
  int lists = 0;
  for (const QString& name : LookupMan().Names()) {
    if (!name.startsWith(QLatin1String("xl_wqs_"))) continue;
    ++lists;
    for (const auto& e : LookupMan().GetItem(name)->LookupEntryList()) missing += missingText(e->TextID);
  }
  EXPECT_GE(lists, 25);
  // every code the range rules write, and the periods
  QSet<QString> codes;
  // The rules are read from a calculator instance, so codes that newly appear in their range
  // values are picked up here by themselves.
  TMorvQualiCalcer calcer;
  for (const TQualiRuleList* rules : {&calcer.GenerellRules(), &calcer.ProcessRules()})
    for (const auto& rule : *rules)
    for (const TQualiCalcItem& row : rule->Items())
      for (const QString& c : row.RangeValue.split(QStringLiteral(", ")))
        if (c.startsWith(QLatin1String("va"))) codes.insert(c);
  // Codes listed by hand in addition to those collected from the rules. The "xlT_" entries could
  // not come from the loop above, since it takes only codes beginning with "va".
  for (const char* c :
       {"vaDC", "vaDCa", "vaACa", "vaAC", "vaDCEP", "vaDCEN", "vaACb", "vawqsCompGas", "vawqsCompGas131", "vaTMGlobular",
        "vaTMSpray", "vaTMPulsed", "vaTMShortCircuit", "vaWAShort1", "vaWASpray1", "vaWAPulse1", "vaWAMix1",
        "vaFilletWelds", "vaGrooveFilletWelds", "vabaresolidmetalcored", "vafluxcoatedsolidmetalcored", "vafluxcored",
        "vapowder", "vaWith", "vaWithout", "vawqsRArcSensor", "vawqsRJointSensor", "vawqsRArcAndJointSensorWith",
        "vawqsRArcAndJointSensorWithAndWithout", "vawqsRSingle", "vawqsRSingleMulti", "vawqsRBackingWith",
        "vawqsRBackingWithAndWithout", "vawqsRRetainersWith", "vawqsRRetainersWithAndWithout",
        "vawqsRSeamTrackingWith", "vawqsRSeamTrackingWithAndWithout", "vawqsRArcControlWith",
        "vawqsRArcControlWithAndWithout", "vawqsDirect", "vawqsRemote", "vawqsProof", "vawqsScope", "vawqsCalced",
        "vaPnoG1", "vaMnoG8x", "xlT_6Y", "xlT_3Y", "xlT_2Y", "xlT_6M", "xlT_ASME_Declaration", "xlT_AWS_Declaration"})
    codes.insert(QString::fromLatin1(c));
  // These IDs are put together from a fixed stem and a norm with its period: "9606-1_3Y" becomes
  // "vawqsQualiExtension9606-1_3Y".
  for (const QString& norm : {"287-1_2Y", "9606-1_3Y", "9606-1_2Y", "9606-1_6M", "9606-2_2Y", "9606-5_6M",
                              "14732_6Y", "14732_6M", "1418_2Y"})
    codes.insert(QStringLiteral("vawqsQualiExtension") + norm);
  for (const QString& c : codes) missing += missingText(c);
  EXPECT_TRUE(missing.isEmpty()) << missing.toStdString();
  // Exact sizes, unlike the lower limit above: an entry added to or dropped from these two lists
  // fails the test.
  EXPECT_EQ(LookupMan().GetItem(QStringLiteral("xl_wqs_Position_ISO_LUV"))->LookupEntryList().size(), 11u);
  EXPECT_EQ(LookupMan().GetItem(QStringLiteral("xl_wqs_FMGroup_LUV"))->LookupEntryList().size(), 6u);
}

TEST_F(WelderCatalogueTest, ValuesAndEntriesByPrintField) {
  // the print names of the list printouts, not the data names
  TWeldQualiScope* T = quali->GetWQScopes()->byType("T");
  TWeldQualiScope* pT = process->GetWQScopes()->byType("T");
  // The same value gets a different text at each level, so the result shows which scope answered
  // the look-up.
  Store(T, "wqsPosition", QStringLiteral("own"));
  Store(pT, "wqsPosition", QStringLiteral("process"));
  Store(quali->DataD("Materials/GW1"), "MatThickness", QStringLiteral("8"));
  Store(quali->DataD("Materials/GW2"), "MatThickness", QStringLiteral("12"));
  auto text = [](const TValueData* v) { return v ? v->GetS() : QStringLiteral("<none>"); };
  // The third argument picks the process and the last one the scope type. Index 0 finds the
  // process's value before the qualification's own, while -1 asks for no process and goes straight
  // to the qualification.
  EXPECT_EQ(text(TMorvQualiUtils::GetValueFromField(quali, "Position", 0, "T")), "process");
  EXPECT_EQ(text(TMorvQualiUtils::GetValueFromField(quali, "Position", -1, "T")), "own");
  EXPECT_EQ(text(TMorvQualiUtils::GetValueFromField(quali, "Position", 3, "T")), "own");  // no such process
  EXPECT_EQ(TMorvQualiUtils::GetValueFromField(quali, "Position", 0, ""), nullptr);  // scopes skipped
  EXPECT_EQ(text(TMorvQualiUtils::GetValueFromField(quali, "Mat1Thickness", 0, "T")), "8");  // first material
  // Compares pointers, not texts: the print name must lead to the very same value object that the
  // data name "ProofNorm" gives.
  EXPECT_EQ(TMorvQualiUtils::GetValueFromField(quali, "Norm", 0, "T"), quali->ValueD("ProofNorm"));
  EXPECT_EQ(TMorvQualiUtils::GetValueFromField(quali, "wqsType", 0, "R"), process->GetWQScopes()->byType("R")->ValueD("wqsType"));
  // The cast gives the null a definite pointer type for the call; a missing qualification is
  // answered with null.
  EXPECT_EQ(TMorvQualiUtils::GetValueFromField(static_cast<TWeldQuali*>(nullptr), "ProofNorm", 0, "T"), nullptr);
  // From a process's scope the way leads to the qualification's scope of the same type, here T to
  // T.
  EXPECT_EQ(TMorvQualiUtils::GetMainQualiScope(pT), T);
  EXPECT_EQ(TMorvQualiUtils::GetMainQualiScope(nullptr), nullptr);

  // This look-up takes no qualification: it searches the catalogue's definitions and returns the
  // matrix item rather than a stored value.
  const TMatrixItem* item = TMorvQualiUtils::GetMatrixItemFromField("Process");
  ASSERT_NE(item, nullptr);
  // the process scopes come first
  EXPECT_EQ(item->Owner(), MatrixList().GetMatrix("WelderQualiScopePro"));
  EXPECT_NE(TMorvQualiUtils::GetMatrixItemFromField("PoT"), nullptr);
  EXPECT_NE(TMorvQualiUtils::GetMatrixItemFromField("Norm"), nullptr);
  EXPECT_NE(TMorvQualiUtils::GetMatrixItemFromField("wqsType"), nullptr);  // print name "-"
  // twice in the materials: the later entry
  const TMatrixItem* mat = TMorvQualiUtils::GetMatrixItemFromField("Mat1Thickness");
  ASSERT_NE(mat, nullptr);
  ASSERT_NE(mat->ParentItem(), nullptr);
  EXPECT_EQ(mat->ParentItem()->GetDataName(), QStringLiteral("GW2"));
  EXPECT_EQ(TMorvQualiUtils::GetMatrixItemFromField("NoSuchField"), nullptr);

  // a qualification without processes: the search goes on
  quali->GetProcesses()->Clear();
  EXPECT_EQ(text(TMorvQualiUtils::GetValueFromField(quali, "Position", 0, "T")), "own");
}

TEST_F(WelderCatalogueTest, AnOldRegisterReadsIntoTheCurrentCatalogue) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Welders.xml"));
  // Works on a copy in a temporary folder, which is removed with dir at the end of the test, so
  // the shared test data stays as it is.
  ASSERT_TRUE(QFile::copy(morvtest::TestDataDir() + QStringLiteral("/v3/Welders.xml"), file));
  // QFile::copy takes over the permissions of the source, so a copy of a read-only file would be
  // read-only as well.
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  std::unique_ptr<TBaseData> root =
      DataFactory().CreateDataMI(QStringLiteral("AllQualiData"), QStringLiteral("WelderQualiData"), false);
  auto* old = dynamic_cast<TAllQualiData*>(root.get());
  ASSERT_NE(old, nullptr);
  TIOFileResult result;
  TMorvIO::LoadFromFile(old, file, result, TLoadFileOption::loAll);
  ASSERT_EQ(result.FResultType, TIOFileResultType::iorOK) << result.FMsgException.toStdString();
  ASSERT_EQ(old->GetWelders()->Count(), 1);
  auto* w = static_cast<TWelder*>(old->GetWelders()->ItemData(0));
  EXPECT_EQ(Text(w, "FullName"), QStringLiteral("Virtanen, Aino"));
  ASSERT_EQ(w->GetQualis()->Count(), 2);
  // Reads one value of one scope. A negative AProcess means the qualification's own scopes,
  // otherwise it is the index of the process, which must exist because the entry is used
  // unchecked.
  auto scopeText = [](TWeldQuali* q, int AProcess, const char* AType, const char* AName) {
    TWeldQualiScopeList* scopes =
        AProcess < 0 ? q->GetWQScopes()
                     : static_cast<TWeldQualiProcess*>(q->GetProcesses()->ItemData(AProcess))->GetWQScopes();
    return Text(scopes->byType(QString::fromLatin1(AType)), AName);
  };
  auto* flat = static_cast<TWeldQuali*>(w->GetQualis()->ItemData(0));
  EXPECT_EQ(scopeText(flat, 0, "T", "wqsProcess"), QStringLiteral("135"));
  // Test and range scope must stay apart on reading: T holds the single process "135", R the range
  // "135, 138".
  EXPECT_EQ(scopeText(flat, 0, "R", "wqsProcess"), QStringLiteral("135, 138"));
  EXPECT_EQ(scopeText(flat, 0, "R", "wqsPosition"), QStringLiteral("PA, PB"));
  EXPECT_EQ(scopeText(flat, -1, "T", "wqsJointtype"), QStringLiteral("FW"));
  EXPECT_EQ(scopeText(flat, -1, "T", "wqsPlateOrTube"), QStringLiteral("P"));
  EXPECT_EQ(scopeText(flat, 0, "T", "wqsJointtype"), QStringLiteral("FW"));  // the link
  EXPECT_EQ(Text(flat, "SixMonth"), QStringLiteral("14/09/2024"));
  auto* scoped = static_cast<TWeldQuali*>(w->GetQualis()->ItemData(1));
  EXPECT_EQ(scopeText(scoped, 0, "T", "wqsCurrentType"), QStringLiteral("vaACb"));
  EXPECT_EQ(scopeText(scoped, 0, "R", "wqsProcess"), QStringLiteral("141, 142"));
  EXPECT_EQ(scopeText(scoped, -1, "R", "wqsWksgroup"), QStringLiteral("21, 22"));
  // An empty text is expected at process level. The computed scope of this qualification sits at
  // its own level, where the next test finds "141" for the same value.
  EXPECT_EQ(scopeText(scoped, 0, "C", "wqsProcess"), QString());
  EXPECT_EQ(scoped->GetExamList()->Count(), 7);
}

// An upgraded register keeps every scope the older file held, the computed
// one with it, through a save and the next load.
TEST_F(WelderCatalogueTest, AnUpgradedRegisterKeepsEveryScopeThroughSaveAndReload) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Welders.xml"));
  ASSERT_TRUE(QFile::copy(morvtest::TestDataDir() + QStringLiteral("/v3/Welders.xml"), file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  // One row for each value that must survive: position of the qualification, position of the
  // process or -1 for the qualification's own scopes, scope type, value name and expected text.
  // The first two rows cover the computed scope C.
  const struct {
    int quali, process;
    const char *type, *name, *value;
  } kept[] = {
      {1, -1, "C", "wqsProcess", "141"},       {1, -1, "C", "wqsWksgroup", "21, 22"},
      {1, -1, "R", "wqsWksgroup", "21, 22"},   {1, 0, "T", "wqsProcess", "141"},
      {1, 0, "R", "wqsProcess", "141, 142"},   {1, 0, "T", "wqsCurrentType", "vaACb"},
      {0, 0, "T", "wqsProcess", "135"},        {0, 0, "R", "wqsPosition", "PA, PB"},
      {0, -1, "T", "wqsPlateOrTube", "P"},
  };
  // Runs the same table against the tree after the first load and after the reload; AWhen marks
  // the failing pass in the output. The ASSERT macros leave only this lambda, not the test, and
  // need it to return nothing.
  const auto check = [&](TAllQualiData* ARoot, const char* AWhen) {
    SCOPED_TRACE(AWhen);
    ASSERT_EQ(ARoot->GetWelders()->Count(), 1);
    auto* w = static_cast<TWelder*>(ARoot->GetWelders()->ItemData(0));
    ASSERT_EQ(w->GetQualis()->Count(), 2);
    for (const auto& k : kept) {
      auto* q = static_cast<TWeldQuali*>(w->GetQualis()->ItemData(k.quali));
      TWeldQualiScopeList* scopes =
          k.process < 0
              ? q->GetWQScopes()
              : static_cast<TWeldQualiProcess*>(q->GetProcesses()->ItemData(k.process))->GetWQScopes();
      // EXPECT rather than ASSERT, so one lost value does not hide the others; the streamed
      // indexes and names identify the row.
      EXPECT_EQ(Text(scopes->byType(QString::fromLatin1(k.type)), k.name), QString::fromUtf8(k.value))
          << k.quali << " " << k.process << " " << k.type << " " << k.name;
    }
  };
  // Builds a fresh tree on every call, so the second check sees only what the file holds. Since
  // the lambda returns a value, gtest's ASSERT macros cannot be used in it and the result is
  // checked with EXPECT.
  const auto load = [&] {
    std::unique_ptr<TBaseData> root =
        DataFactory().CreateDataMI(QStringLiteral("AllQualiData"), QStringLiteral("WelderQualiData"), false);
    TIOFileResult result;
    TMorvIO::LoadFromFile(root.get(), file, result, TLoadFileOption::loAll);
    EXPECT_EQ(result.FResultType, TIOFileResultType::iorOK) << result.FMsgException.toStdString();
    return root;
  };
  std::unique_ptr<TBaseData> upgraded = load();
  check(dynamic_cast<TAllQualiData*>(upgraded.get()), "upgraded");
  TIOFileResult saved;
  // The call names no file. The later load reads the path of the copy, so the round trip relies on
  // the tree being written back to where it was loaded from.
  TMorvIO::SaveToFile(nullptr, upgraded.get(), saved);
  ASSERT_EQ(saved.FResultType, TIOFileResultType::iorOK) << saved.FMsgException.toStdString();
  std::unique_ptr<TBaseData> again = load();
  check(dynamic_cast<TAllQualiData*>(again.get()), "saved and loaded again");
  // and a second save writes the same file
  const QByteArray first = [&] {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  TMorvIO::SaveToFile(nullptr, again.get(), saved);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // A comparison byte by byte: anything the reload changed, added or reordered in the written file
  // would show here, even in values the table does not name.
  EXPECT_EQ(f.readAll(), first);
}

// An ASME test coupon's lists as the side panel offers them: the kind of weld has its entries (groove
// and fillet), the backing one list of "with" and "without"; a test stored with an older word of the
// backing list still reads as that word.
TEST_F(WelderCatalogueTest, TheASMEListsOfWeldAndBackingOfferOneWholeList) {
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  TWeldQuali* asme = AddQuali(welder, QStringLiteral("ASME Sect. IX"), QStringLiteral("A"));
  Set(asme, "WelderType", QStringLiteral("W"));
  ASSERT_NE(asme, nullptr);
  auto* first = dynamic_cast<TWeldQualiProcess*>(asme->GetProcesses()->ItemData(0));
  ASSERT_NE(first, nullptr);
  TWeldQualiScope* test = first->GetWQScopes()->byType(QStringLiteral("T"));
  ASSERT_NE(test, nullptr);
  // Returns the data values of the rows offered for a value, in list order. A missing value or one
  // without look-up information gives an empty list, so the comparisons below fail instead of
  // crashing.
  const auto offered = [](const TValueData* AValue) {
    QStringList values;
    TMorvLookupRec rec;
    if (!AValue || !TMorvLookupUtils::GetLookupInfo(AValue, rec)) return values;
    TLookupNodes rows;
    TMorvLookupProcessor(rec).LoadLookupList(rows, QStringLiteral("A"));
    for (const TTreeData& row : rows) values << row.DataValue;
    return values;
  };
  // Order and completeness count: a doubled, extra or rearranged row fails as surely as an absent
  // one.
  EXPECT_EQ(offered(test->ValueNoL(QStringLiteral("wqsJointtype"))), (QStringList{"BW", "FW"}));
  EXPECT_EQ(offered(test->ValueNoL(QStringLiteral("wqsBacking"))), (QStringList{"vaWith", "vaWithout"}));
  // Neither word is among the two rows offered above, yet both must still resolve to their text
  // through the backing list, or older tests would lose their wording.
  for (const auto& [stored, shown] : {std::pair{"vaBackingUsed", "Backing used"}, {"vaNone", "None"}})
    EXPECT_EQ(Lingua().TextNLUV(QStringLiteral("xl_wqs_Backing_AW_LUV"), QString::fromLatin1(stored)),
              QString::fromLatin1(shown));
}
