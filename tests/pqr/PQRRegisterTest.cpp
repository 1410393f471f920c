// The PQR register on its built-in catalogues: scope kinds by position,
// warning levels, copies, and the register file with its failure cases.
#include <gtest/gtest.h>

#include "data/io/DocumentKind.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/DataVersion.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/catalogue/UnitMan.h"
#include "data/io/SafeSave.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/Hooks.h"
#include "lang/filters/DataFilter.h"
#include "pqr/PQRData.h"
#include "pqr/PQRDataUtils.h"
#include "pqr/PQRIO.h"
#include "pqr/RegisterPqr.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

// A file that cannot be opened reads as an empty array, the same as an empty file. The bytes come
// back unconverted, so two results can be compared for exact equality.
QByteArray ReadAll(const QString& AFileName) {
  QFile f(AFileName);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT needs a function returning void and leaves only this helper when it fails: the test
// is marked failed, but its caller runs on.
void WriteAll(const QString& AFileName, const QByteArray& AText) {
  QFile f(AFileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(AText);
}

// Records what the register's load reports.
class TRecordedMessages : public IOMessages {
 public:
  // A report without a domain is dropped, so it leaves no trace in the three lists.
  void ShowIOMessages(const TIOFileResult&, const QString&) override {}
  void ShowIOMessages(const TIOFileResult& AIOResult, TMorvDataDomain ADataDomain) override {
    Results << static_cast<int>(AIOResult.ResultType());
    Domains << ADataDomain;
  }
  void ShowIOMessages(TDataVersionCheckResult AVersionCheckResult, TMorvDataDomain ADataDomain) override {
    Checks << AVersionCheckResult;
    Domains << ADataDomain;
  }
  // Results and Checks are each filled by one overload, Domains by both. An empty Domains
  // therefore means that neither kind of report with a domain arrived.
  QList<int> Results;
  QList<TDataVersionCheckResult> Checks;
  QList<TMorvDataDomain> Domains;
};

class PQRRegisterTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite, so its tests share the loaded catalogues. Clearing first keeps
  // out matrices that an earlier suite in the same process may have left.
  static void SetUpTestSuite() {
    TMatrixLoader::ClearAllMatrices();
    LoadAllMatrices();
  }
  static void TearDownTestSuite() { TMatrixLoader::ClearAllMatrices(); }
  // Runs before each test, so the registrations are repeated within one process. If the temporary
  // directory could not be made, the ASSERT keeps the test body from running.
  void SetUp() override {
    registerDataFactoryClasses();
    registerUnitConversion();
    registerPqr();
    ASSERT_TRUE(FDir.isValid());
  }

  QString Path(const char* AName) const { return FDir.filePath(QString::fromLatin1(AName)); }

  // A PQR with its number and ACount scopes (two made as a new PQR is).
  static TPQRData* AddPQR(TAllPQRData& AReg, const QString& ANo, int ACount) {
    auto* pqr = dynamic_cast<TPQRData*>(AReg.PQRs()->Add());
    pqr->ValueD(QStringLiteral("PQRNo"))->SetValue(ANo);
    // The loop starts at the count reached so far: with ACount 3 the first two scopes come from
    // CreateFirstScopes and the third from the factory, with 1 the only scope comes from the
    // factory, and with 0 the PQR stays without scopes.
    if (ACount >= 2) pqr->CreateFirstScopes();
    for (int i = pqr->GetScopeList()->GetCount(); i < ACount; ++i) {
      std::unique_ptr<TBaseData> scope =
          DataFactory().CreateDataMI(QStringLiteral("PQRScope"), PQRScopeMatrixName(), false);
      // The list takes a raw pointer, so the unique_ptr gives up its ownership here; otherwise the
      // scope would be destroyed at the end of this pass while the list still held it.
      pqr->GetScopeList()->Add(scope.release());
    }
    return pqr;
  }
  // The marker tells a value that does not exist from one that exists and is empty.
  static QString S(const TBaseData* AData, const char* AName) {
    const TValueData* v = AData->ValueD(QString::fromLatin1(AName));
    return v ? v->GetS() : QStringLiteral("<none>");
  }

  // GoogleTest builds a new fixture object for each test, so each starts with an empty directory,
  // which is removed with its files when the fixture is destroyed.
  QTemporaryDir FDir;
};

}  // namespace

// DatabyName finds what an object holds itself, while ValueD on a scope also reaches the values of
// its PQR. A name that the first misses and the second finds on the scope thus lies on the PQR.
TEST_F(PQRRegisterTest, CataloguesPlaceIdentificationOnThePQRAndTechnicsOnTheScope) {
  TAllPQRData reg;
  TPQRData* pqr = AddPQR(reg, QStringLiteral("P-1"), 2);
  TPQRScope* scope = pqr->GetScopeList()->GetItems(1);
  for (const char* name : {"PQRNo", "WPSNoRev", "ProofNorm", "TestCenter", "TestNo", "TestDate", "FolderUse",
                           "FolderName"}) {
    EXPECT_NE(pqr->DatabyName(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(scope->DatabyName(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_NE(scope->ValueD(QString::fromLatin1(name)), nullptr) << name;  // read through the scope
  }
  for (const char* name : {"State", "ValidUntil", "GW1Name", "GW1Group", "GW1PNo", "GW1GrNo", "GW2Name",
                           "GW2Group", "GW2PNo", "GW2GrNo", "WeldProcess", "PlateOrTube", "JoinType", "Thickness",
                           "ThroatThickness", "Diameter", "Ausfuehrung", "HeatInput", "SZW1", "SZW2", "SZW3",
                           "Gas1", "Gas2", "HeatProcess", "HeatMethod", "HeatHoldTemp", "HeatHoldTime",
                           "HotTensileTestTemp", "HotTensileTestValue", "ImpactTestTemp", "ImpactTestValue", "PorS",
                           "Type", "Filtered", "Position", "User1", "User2"})
    EXPECT_NE(scope->DatabyName(QString::fromLatin1(name)), nullptr) << name;
  const TMatrixItem* hold = scope->ValueD(QStringLiteral("HeatHoldTime"))->MaItem();
  ASSERT_NE(hold, nullptr);
  // The units stand in one string, separated by semicolons. The copy test below switches this
  // field to the second of them, "h".
  EXPECT_EQ(hold->LookUpUnitListString(TWorldUnitSystem::wuSI), "min;h");
}

// Type and PorS follow from the index in the list: index 0 reads "P" in both, index 1 reads "G1"
// and "G", index 2 reads "G2" and "G".
TEST_F(PQRRegisterTest, ScopeKindsFollowTheirPosition) {
  TAllPQRData reg;
  TPQRData* pqr = AddPQR(reg, QStringLiteral("P-1"), 3);
  TPQRScopeList* scopes = pqr->GetScopeList();
  QStringList types, kinds, states;
  for (int i = 0; i < 3; ++i) {
    types << S(scopes->GetItems(i), "Type");
    kinds << S(scopes->GetItems(i), "PorS");
    states << S(scopes->GetItems(i), "State");
  }
  EXPECT_EQ(types, QStringList({"P", "G1", "G2"}));
  EXPECT_EQ(kinds, QStringList({"P", "G", "G"}));
  EXPECT_EQ(states, QStringList({"1", "1", "1"}));

  // This scope read "G1" at index 1. Deleting the one before it moves it to index 0, and it reads
  // "P" although nothing was written to it; the old "G2" moves up to "G1".
  TPQRScope* former = scopes->GetItems(1);
  scopes->Delete(scopes->GetItems(0));
  EXPECT_EQ(S(former, "Type"), "P");
  EXPECT_EQ(S(former, "PorS"), "P");
  EXPECT_EQ(S(scopes->GetItems(1), "Type"), "G1");

  // a scope in no list is a range
  std::unique_ptr<TPQRScope> loose = former->Clone();
  // The original reads "P" at this point, so the clone has not taken over the kind along with the
  // values.
  EXPECT_EQ(S(loose.get(), "PorS"), "G");
  EXPECT_EQ(S(loose.get(), "Type"), "G2");
}

// The cases stand on both sides of each limit: a date before today is expired, 0 to 21 days ahead
// is an alarm, 22 to 42 a warning, and from 43 on the level is OK.
TEST_F(PQRRegisterTest, WarningLevelsAgainstToday) {
  TAllPQRData reg;
  TPQRData* pqr = AddPQR(reg, QStringLiteral("P-1"), 2);
  TPQRScope* test = pqr->GetScopeList()->GetItems(0);
  TPQRScope* range = pqr->GetScopeList()->GetItems(1);
  const qint64 today = DayNumber(Today());
  const struct {
    const char* name;
    int days;  // ahead of today; INT_MIN for no date
    TPQRWarningLevel level;
    int image;
  } cases[] = {
      {"yesterday", -1, wlExpired, 2}, {"today", 0, wlAlarm, 1},    {"21 days", 21, wlAlarm, 1},
      {"22 days", 22, wlWarning, 0},   {"42 days", 42, wlWarning, 0}, {"43 days", 43, wlOK, 3},
      {"no date", INT_MIN, wlOK, 3},
  };
  for (const auto& c : cases) {
    // The date 0 stands for no date and gives wlOK, not wlExpired, although as a day number it
    // would lie far before today.
    const double date = c.days == INT_MIN ? 0 : static_cast<double>(today + c.days);
    range->ValueD(QStringLiteral("ValidUntil"))->SetDate(date);
    // Both scopes get the same date, so the different levels come from their place in the list and
    // not from the value.
    test->ValueD(QStringLiteral("ValidUntil"))->SetDate(date);
    EXPECT_EQ(GetWarningLevel(range), c.level) << c.name;
    EXPECT_EQ(GetWarningImage(range), c.image) << c.name;
    // the test data never has a level
    EXPECT_EQ(GetWarningLevel(test), wlNone) << c.name;
    EXPECT_EQ(GetWarningImage(test), 4) << c.name;
  }
  EXPECT_EQ(GetWarningLevel(nullptr), wlNone);
}

TEST_F(PQRRegisterTest, CopyTakesValuesScopesAndTheHoldingTimeUnit) {
  TAllPQRData reg;
  TPQRData* source = AddPQR(reg, QStringLiteral("P-7"), 3);
  source->ValueD(QStringLiteral("TestCenter"))->SetValue(QStringLiteral("TÜV"));
  for (int i = 0; i < 3; ++i) {
    TPQRScope* scope = source->GetScopeList()->GetItems(i);
    // Each scope gets its own name, "S355J2 #0" to "S355J2 #2", so scopes copied in the wrong
    // order would show.
    scope->ValueD(QStringLiteral("GW1Name"))->SetValue(QStringLiteral("S355J2 #%1").arg(i));
    // New scopes start with State "1". The "0" on the third shows that the value is copied and not
    // just left at its default.
    scope->ValueD(QStringLiteral("State"))->SetValue(i == 2 ? QStringLiteral("0") : QStringLiteral("1"));
  }
  TValueData* hold = source->GetScopeList()->GetItems(2)->ValueD(QStringLiteral("HeatHoldTime"));
  hold->SetValue(QStringLiteral("1.5"));
  // The unit is changed in place through the reference and is kept apart from the number.
  // Comparing "1.5" alone would not show a lost unit, hence the separate check on the copy.
  hold->AUnit().SI_Unit.U = QStringLiteral("h");

  auto* target = dynamic_cast<TPQRData*>(reg.PQRs()->Add());
  source->CopyTo(target);
  EXPECT_EQ(S(target, "PQRNo"), "P-7");
  EXPECT_EQ(S(target, "TestCenter"), "TÜV");
  // Fatal on a mismatch, because the loop below fetches the target's scopes by index.
  ASSERT_EQ(target->GetScopeList()->GetCount(), 3);
  QStringList types;
  for (int i = 0; i < 3; ++i) {
    const TPQRScope* mine = source->GetScopeList()->GetItems(i);
    const TPQRScope* copy = target->GetScopeList()->GetItems(i);
    EXPECT_NE(mine, copy);
    // The copied scope must point to its new PQR, since the identification values are read through
    // that link.
    EXPECT_EQ(copy->PQR(), target);
    for (const char* name : {"GW1Name", "State", "HeatHoldTime", "ValidUntil"})
      EXPECT_EQ(S(copy, name), S(mine, name)) << i << name;
    types << S(copy, "Type");
  }
  EXPECT_EQ(types, QStringList({"P", "G1", "G2"}));
  EXPECT_EQ(target->GetScopeList()->GetItems(2)->ValueD(QStringLiteral("HeatHoldTime"))->AUnit().SI_Unit.U, "h");
  // the source keeps its own scopes
  EXPECT_EQ(source->GetScopeList()->GetCount(), 3);
}

TEST_F(PQRRegisterTest, FocusAndTheRegistersDocumentKind) {
  TAllPQRData reg;
  TPQRData* a = AddPQR(reg, QStringLiteral("A"), 2);
  TPQRData* b = AddPQR(reg, QStringLiteral("B"), 2);
  EXPECT_EQ(reg.GetActPQR(), nullptr);
  reg.SetActPQR(b);
  EXPECT_EQ(reg.GetActPQR(), b);
  // Deleting the active PQR also clears the register's pointer to it, so GetActPQR does not return
  // a deleted object. From here on b must not be used.
  reg.PQRs()->Delete(b, false);
  EXPECT_EQ(reg.GetActPQR(), nullptr);
  a->GetScopeList()->SetFocusedData(a->GetScopeList()->GetItems(1));
  EXPECT_EQ(a->GetActScope(), a->GetScopeList()->GetItems(1));
  // the register is a kind of document: the document service opens it
  const IDocumentKind* kind = DocumentKind(QStringLiteral("PQR"));
  ASSERT_NE(kind, nullptr);
  EXPECT_TRUE(kind->IsDocument(&reg));
  EXPECT_FALSE(kind->IsRow(&reg));
}

// Three PQRs are written and two come back: "Empty" has no scopes and is dropped, so "C" moves
// from index 2 to index 1.
TEST_F(PQRRegisterTest, RegisterFileRoundTripDropsPQRsWithoutScopes) {
  TAllPQRData reg;
  AddPQR(reg, QStringLiteral("A"), 2);
  AddPQR(reg, QStringLiteral("Empty"), 0);
  TPQRData* c = AddPQR(reg, QStringLiteral("C"), 3);
  c->GetScopeList()->GetItems(2)->ValueD(QStringLiteral("ValidUntil"))->SetDate(DayNumber(QDate(2027, 3, 1)));
  QString error;
  ASSERT_TRUE(TPQRIO::SavePQRData(&reg, Path("PQRs.xml"), &error)) << error.toStdString();
  EXPECT_FALSE(reg.Modified());
  EXPECT_TRUE(ReadAll(Path("PQRs.xml")).contains("<Version V=\"V3.0\">"));

  TAllPQRData back;
  TRecordedMessages messages;
  const TIOFileResult result = TPQRIO::LoadData(&back, Path("PQRs.xml"), &messages);
  EXPECT_EQ(result.ResultType(), TIOFileResultType::iorOK);
  // A good load also reports: one version check with one domain. A listener must not take a call
  // as a sign of failure.
  EXPECT_EQ(messages.Checks, QList<TDataVersionCheckResult>({TDataVersionCheckResult::vrFileDataSame}));
  EXPECT_EQ(messages.Domains, QList<TMorvDataDomain>({TMorvDataDomain::ddPQR}));
  EXPECT_FALSE(back.GetReadOnly());
  EXPECT_FALSE(back.Modified());
  ASSERT_EQ(back.PQRs()->GetCount(), 2);
  EXPECT_EQ(S(back.PQRs()->GetItems(1), "PQRNo"), "C");
  const TPQRScopeList* scopes = back.PQRs()->GetItems(1)->GetScopeList();
  ASSERT_EQ(scopes->GetCount(), 3);
  EXPECT_EQ(scopes->GetItems(2)->ValueD(QStringLiteral("ValidUntil"))->GetDate(), DayNumber(QDate(2027, 3, 1)));
  EXPECT_EQ(S(scopes->GetItems(2), "Type"), "G2");

  // This file is written from the loaded register. The first file is not searched for the name, so
  // the test leaves open whether saving or loading drops the PQR.
  ASSERT_TRUE(TPQRIO::SavePQRData(&back, Path("PQRs.xml"), &error));
  EXPECT_FALSE(ReadAll(Path("PQRs.xml")).contains("Empty"));

  // a missing file: an empty register, without a message
  TAllPQRData none;
  TRecordedMessages quiet;
  EXPECT_EQ(TPQRIO::LoadData(&none, Path("missing.xml"), &quiet).ResultType(), TIOFileResultType::iorFileNotExists);
  EXPECT_TRUE(quiet.Domains.isEmpty());
  EXPECT_EQ(none.PQRs()->GetCount(), 0);
  // Unlike a file that cannot be read, a missing one leaves the register writable, so a first save
  // can create it.
  EXPECT_FALSE(none.GetReadOnly());
}

TEST_F(PQRRegisterTest, UnreadableAndNewerFilesAreNeverWrittenOver) {
  const struct {
    const char* name;
    // The "not text" case passes its length of 10 because it begins with a zero byte; without the
    // length the array would end there and be empty.
    QByteArray text;
    TIOFileResultType result;
  } cases[] = {
      {"not XML", "<Version V=\"V3.0\"><PQRs><PQR>", TIOFileResultType::iorFileReadError},
      {"not text", QByteArray("\x00\x01\x02garbage", 10), TIOFileResultType::iorFileReadError},
      {"newer", "<?xml version=\"1.0\"?><Version V=\"V4.0\"><PQRs><PQR><PQRNo Value=\"X\"/></PQR></PQRs></Version>",
       TIOFileResultType::iorFileDataWrongVersion},
  };
  for (const auto& c : cases) {
    WriteAll(Path("PQRs.xml"), c.text);
    TAllPQRData reg;
    TRecordedMessages messages;
    EXPECT_EQ(TPQRIO::LoadData(&reg, Path("PQRs.xml"), &messages).ResultType(), c.result) << c.name;
    EXPECT_TRUE(reg.GetReadOnly()) << c.name;
    // The newer file is well-formed and holds a PQR, yet nothing of it is taken into the register.
    EXPECT_EQ(reg.PQRs()->GetCount(), 0) << c.name;
    ASSERT_FALSE(messages.Domains.isEmpty()) << c.name;
    EXPECT_EQ(messages.Domains.first(), TMorvDataDomain::ddPQR);
    // A wrong version arrives through the version overload and so lands in Checks; the read errors
    // land in Results.
    if (c.result == TIOFileResultType::iorFileDataWrongVersion)
      EXPECT_EQ(messages.Checks, QList<TDataVersionCheckResult>({TDataVersionCheckResult::vrFileDataNotCompatible}));
    else
      EXPECT_EQ(messages.Results, QList<int>({static_cast<int>(c.result)})) << c.name;

    // the register can be edited but not saved over the file
    AddPQR(reg, QStringLiteral("New"), 2);
    QString error;
    EXPECT_FALSE(TPQRIO::SavePQRData(&reg, Path("PQRs.xml"), &error)) << c.name;
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(Path("PQRs.xml")), c.text) << c.name;
    // The refused save must leave the register marked as modified, as its changes are not on disk.
    EXPECT_TRUE(reg.Modified());
  }
}

TEST_F(PQRRegisterTest, AFailedWriteKeepsTheOldFile) {
  TAllPQRData reg;
  AddPQR(reg, QStringLiteral("A"), 2);
  QString error;
  ASSERT_TRUE(TPQRIO::SavePQRData(&reg, Path("PQRs.xml"), &error));
  const QByteArray before = ReadAll(Path("PQRs.xml"));
  // The second PQR makes the register differ from the file, so unchanged bytes prove that the
  // failed save wrote nothing into it.
  AddPQR(reg, QStringLiteral("B"), 2);
  // The hook outlives this test, so it is reset right after the save. The check between is an
  // EXPECT, which does not leave the test and skip the reset.
  FrameworkHooks().WriteFault = [](const QString&) { return true; };
  EXPECT_FALSE(TPQRIO::SavePQRData(&reg, Path("PQRs.xml"), &error));
  FrameworkHooks().WriteFault = nullptr;
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(reg.Modified());
  EXPECT_EQ(ReadAll(Path("PQRs.xml")), before);
  // The old file is the sole one in the directory: a failed save leaves no partly written file
  // beside it.
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList({"PQRs.xml"}));
}
