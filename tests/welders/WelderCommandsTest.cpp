// The welder commands' effects on the register without windows: the
// property pages of a selection, the enabling rules, new qualifications per
// norm world, paste and delete, the date commands with today pinned and the
// extensions over a selection.

#include <gtest/gtest.h>

#include <QDate>
#include <string>
#include <vector>

#include "RegisterFixture.h"
#include "data/node/SelDatas.h"
#include "framework/DateUtils.h"
#include "framework/DialogService.h"
#include "lang/Lingua.h"
#include "welders/WelderCommands.h"

using namespace morv;

namespace {

// Gives the expected dates of the table below in the same text form the qualification code uses.
QString D(int y, int m, int d) { return TMorvQualiRangeUtils::DateText(QDate(y, m, d)); }

// Pins today to 20 June 2024 for each test, so results that depend on the current day can be
// written as fixed dates. The static helpers look at stored values and at the protocol list that
// the extension tests fill.
class WelderCommandsTest : public morvtest::RegisterFixture {
 protected:
  void SetUp() override {
    RegisterFixture::SetUp();
    SetTodayForTests(QDate(2024, 6, 20));
  }
  // The pinned day is kept outside the fixture object and would outlive the test. Another fixed
  // moment replaces it here, so that 20 June 2024 does not reach tests that run later in the same
  // process.
  void TearDown() override {
    SetTodayForTests(QDate(2026, 6, 15), QTime(10, 0));
    RegisterFixture::TearDown();
  }
  static QString Stored(const TBaseData* AData, const char* AName) {
    const TValueData* v = AData->ValueD(QString::fromLatin1(AName));
    return v ? v->StoredText() : QStringLiteral("<none>");
  }
  // Answers -1 when the qualification has no protocol list at all, which keeps that case apart
  // from a list with 0 entries.
  static int ProtocolCount(const TWeldQuali* AQuali) {
    return AQuali->GetProtocolList() ? AQuali->GetProtocolList()->Count() : -1;
  }
  // Null for a missing or empty list, so the tests assert the count before they read the entry.
  static TBaseData* LastProtocol(const TWeldQuali* AQuali) {
    TItemList* list = AQuali->GetProtocolList();
    return list && list->Count() > 0 ? list->ItemData(list->Count() - 1) : nullptr;
  }
};

TEST_F(WelderCommandsTest, PropertyPagesOfASelection) {
  TWelder* w = AddWelder();
  TWeldQuali* q1 = AddQuali(w);
  TWeldQuali* q2 = AddQuali(w);
  TSelectionList* sel = reg->GetSelDatas();
  // The page bits add up. With no list or an empty one the filter bit 4 stands alone, one welder
  // gives 1 | 4 = 5, and two qualifications give 2 | 4 = 6.
  EXPECT_EQ(TMorvEditPropsCalcer::CalcWelder(nullptr).State.Bits(), etVisFilter);
  EXPECT_EQ(TMorvEditPropsCalcer::CalcWelder(sel).State.Bits(), 4);
  sel->Add(w);
  TEditProps props = TMorvEditPropsCalcer::CalcWelder(sel);
  EXPECT_EQ(props.State.Bits(), 1 | 4);
  EXPECT_FALSE(props.Multi);
  // The selection belongs to the register and still holds the welder. Without the Clear the next
  // result would be that of a mixed selection.
  sel->Clear();
  sel->Add(q1);
  sel->Add(q2);
  props = TMorvEditPropsCalcer::CalcWelder(sel);
  EXPECT_EQ(props.State.Bits(), 2 | 4);
  EXPECT_TRUE(props.State.Contains(etVisQuali));
  EXPECT_TRUE(props.Multi);
  props.Clear();
  EXPECT_TRUE(props.State.isEmpty());
  EXPECT_FALSE(props.Multi);
}

TEST_F(WelderCommandsTest, EnablingOverFocusCopyNormAndReadOnly) {
  TWelder* w = AddWelder();
  TWeldQuali* q = AddQuali(w);
  enum Focus { none, welder, quali };
  // One row is one state of the register and the buttons expected for it. The flag del serves both
  // deleting and copying: copying is expected as the flag stands, deleting only if the register is
  // also writable. So the read-only row with a focused welder expects copy on and delete off.
  struct Case {
    Focus focus;
    bool copy;
    const char* norm;
    bool readOnly;
    // expected: add quali, edit, delete/copy, paste, save, welder/operator list, other list, certificate, dates
    bool qualiAdd, edit, del, paste, save, lists, other, cert, dates;
    const char* deleteImage;
  };
  const Case cases[] = {
      {none, false, "E", false, false, false, false, false, true, true, false, false, false, ""},
      {none, true, "X", true, false, false, false, false, false, false, true, false, false, ""},
      {welder, false, "E", false, true, false, true, false, true, true, false, false, false, "User_Delete"},
      // a read-only register takes no edits: copying and printing stay
      {welder, true, "A", true, false, false, true, false, false, true, false, false, false, "User_Delete"},
      {quali, false, "E", false, true, true, true, false, true, true, false, true, true, "Doc_Delete"},
      {quali, true, "W", false, true, true, true, true, true, true, false, true, true, "Doc_Delete"},
      {quali, true, "X", false, true, true, true, true, true, false, true, false, true, "Doc_Delete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "focus " << c.focus << " norm " << c.norm << " copy " << c.copy);
    // The cast gives both branches of the conditional one pointer type, as a welder and a
    // qualification pointer have no common type by themselves. Focus and file state are set anew
    // for each row because the register is shared by all of them, and a read-only state would
    // otherwise carry over to the next row.
    reg->SetFocusedData(c.focus == welder ? static_cast<TBaseItem*>(w) : c.focus == quali ? q : nullptr);
    reg->FileInfo().SetFileState(c.readOnly ? TFileState::fsReadOnly : TFileState::fsReadWrite);
    // In the rows, E, A and W open the welder and operator lists, while X opens the other list
    // instead and also takes the certificate from a focused qualification but leaves its date
    // commands. Paste needs something copied, a focused node and a writable register, and saving
    // goes off with read-only.
    const TWelderCommandEnabling e = TWelderCommandRules::Enabling(*reg, c.copy, QString::fromLatin1(c.norm));
    EXPECT_EQ(e.WelderAdd, !c.readOnly);
    EXPECT_EQ(e.QualiAdd, c.qualiAdd);
    EXPECT_EQ(e.QualiEdit, c.edit);
    EXPECT_EQ(e.WQDelete, c.del && !c.readOnly);
    EXPECT_EQ(e.WQCopy, c.del);
    EXPECT_EQ(e.WQPaste, c.paste);
    EXPECT_EQ(e.WQSave, c.save);
    EXPECT_EQ(e.PrintWelderList, c.lists);
    EXPECT_EQ(e.PrintOperatorList, c.lists);
    EXPECT_EQ(e.PrintOtherList, c.other);
    EXPECT_EQ(e.PrintZeugnis, c.cert);
    EXPECT_EQ(e.Dates, c.dates);
    EXPECT_EQ(e.DeleteImage, QString::fromLatin1(c.deleteImage));
  }
}

TEST_F(WelderCommandsTest, NewQualificationPerNormWorld) {
  struct Case {
    const char* norm;
    const char* type;
    const char* proofNorm;
    const char* validRange;
    const char* worldNorm;
  };
  const Case cases[] = {
      {"E", "W", "ISO 9606-1", "vawqsQualiExtension9606-1_3Y", "E"},
      {"E", "O", "ISO 14732", nullptr, "E"},
      {"A", "W", "ASME Sect. IX", "", "A"},
      {"W", "O", "AWSD1120", "", "W"},
      {"X", "X", "", "", "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.norm) + "/" + c.type);
    // The new qualification belongs to the caller and is in no register yet, so each row works on
    // its own node, freed at the end of the pass.
    std::unique_ptr<TWeldQuali> q = TWelderEdits::NewQualification(QString::fromLatin1(c.norm),
                                                                   QString::fromLatin1(c.type), QStringLiteral("SI"));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(Text(q.get(), "EA"), c.norm);
    EXPECT_EQ(Text(q.get(), "WelderType"), c.type);
    EXPECT_EQ(Text(q.get(), "WorldUnit"), "SI");
    EXPECT_EQ(Text(q.get(), "ProofNorm"), c.proofNorm);
    // A null validRange means the row makes no statement about the value, as for ISO 14732, while
    // an empty text demands that the value be empty.
    if (c.validRange) {
      EXPECT_EQ(Text(q.get(), "ValidRange"), c.validRange);
    }
    EXPECT_EQ(q->GetWorldNorm(), c.worldNorm);
    // The statement to be signed depends on the norm letter: A and W bring their English
    // declaration, E and X leave it empty. The language is passed explicitly, so the comparison
    // does not hang on the language in use.
    const QString declaration = Text(q.get(), "wqsUndersignStatement");
    if (c.norm[0] == 'A')
      EXPECT_EQ(declaration, Lingua().TextN(QStringLiteral("xlT_ASME_Declaration"), QStringLiteral("en")));
    else if (c.norm[0] == 'W')
      EXPECT_EQ(declaration, Lingua().TextN(QStringLiteral("xlT_AWS_Declaration"), QStringLiteral("en")));
    else
      EXPECT_TRUE(declaration.isEmpty());
  }
  // the operator norm brings its qualification base
  std::unique_ptr<TWeldQuali> op = TWelderEdits::NewQualification("E", "O", "US");
  // The expected base is asked from the norm utilities instead of being spelled out, so the test
  // checks that the default is taken over and not what its text is.
  EXPECT_EQ(Text(op.get(), "QBase"),
            TMorvQualiNormUtils::DefaultQualiBase(TMorvQualiNorm::qn14732));
  EXPECT_EQ(Text(op.get(), "WorldUnit"), "US");
  // an ASME welder starts with no kind of weld in its test process
  std::unique_ptr<TWeldQuali> asme = TWelderEdits::NewQualification("A", "W", "SI");
  // The scope to look at lies one level down, in the first process and not in the qualification's
  // own scope list. The cast is asserted first because the next line uses the pointer.
  auto* process = dynamic_cast<TWeldQualiProcess*>(asme->GetProcesses()->ItemData(0));
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(Text(process->GetWQScopes()->byType("T"), "wqsWeldTyp"), "");
}

TEST_F(WelderCommandsTest, PasteAndDelete) {
  TWelder* kim = AddWelder("Kim");
  TWelder* lou = AddWelder("Lou");
  TWeldQuali* q = AddQuali(kim);
  Set(q, "BelegNumber", "B-7");
  TWeldQuali* louQuali = AddQuali(lou);

  // a qualification pasted on another welder's qualification goes to that welder
  auto* pasted = dynamic_cast<TWeldQuali*>(TWelderEdits::Paste(*reg, q, louQuali));
  ASSERT_NE(pasted, nullptr);
  // The target is a qualification, so the paste climbs to its welder Lou. Lou had one
  // qualification and now has two, and the copy keeps its own values, such as the number B-7.
  EXPECT_EQ(pasted->GetWelder(), lou);
  EXPECT_EQ(lou->GetQualis()->Count(), 2);
  EXPECT_EQ(Text(pasted, "BelegNumber"), "B-7");
  // a welder is pasted without its qualifications
  auto* copy = dynamic_cast<TWelder*>(TWelderEdits::Paste(*reg, kim, q));
  ASSERT_NE(copy, nullptr);
  // A welder always lands in the register's list, even though the target here is a qualification:
  // Kim, Lou and the copy make 3.
  EXPECT_EQ(reg->GetWelders()->Count(), 3);
  EXPECT_EQ(Text(copy, "Name"), "Kim");
  EXPECT_EQ(copy->GetQualis()->Count(), 0);
  // Nothing to paste gives null, and so does a qualification without a target, since no welder
  // could take it.
  EXPECT_EQ(TWelderEdits::Paste(*reg, nullptr, q), nullptr);
  EXPECT_EQ(TWelderEdits::Paste(*reg, q, nullptr), nullptr);

  // the two-part question only for a welder with qualifications
  const QString a = "delete?", b = "with qualis", c = "item?";
  // Kim still has a qualification, so both parts are joined by two carriage returns. The copy has
  // none and gets the first part alone, and a node that is no welder gets the third text.
  EXPECT_EQ(TWelderEdits::DeleteQuestion(kim, a, b, c), a + "\r\r" + b);
  EXPECT_EQ(TWelderEdits::DeleteQuestion(copy, a, b, c), a);
  EXPECT_EQ(TWelderEdits::DeleteQuestion(q, a, b, c), c);

  // deleting the focused welder leaves nothing pointing at it or its qualification
  reg->SetFocusedData(q);
  // Focus, selection and a weak pointer now all refer to the qualification inside the welder that
  // is about to go. After the deletion kim and q are dangling, so the checks ask the register and
  // the weak pointer and no longer touch the two nodes.
  reg->GetSelDatas()->Add(q);
  TWeak<TBaseItem> buffer(q);
  ASSERT_TRUE(TWelderEdits::Delete(*reg, kim));
  EXPECT_EQ(reg->FocusedData(), nullptr);
  EXPECT_EQ(reg->ActiveWelder(), nullptr);
  EXPECT_EQ(reg->ActiveQuali(), nullptr);
  EXPECT_TRUE(reg->GetSelDatas()->isEmpty());
  EXPECT_EQ(buffer.get(), nullptr);
  // Of the three welders, Lou and the pasted copy remain.
  EXPECT_EQ(reg->GetWelders()->Count(), 2);
  // a qualification goes from its welder only; other nodes are refused
  reg->SetFocusedData(louQuali);
  ASSERT_TRUE(TWelderEdits::Delete(*reg, louQuali));
  // Lou had two qualifications, his own and the pasted one, and the pasted one stays.
  EXPECT_EQ(lou->GetQualis()->Count(), 1);
  EXPECT_EQ(reg->ActiveQuali(), nullptr);
  EXPECT_FALSE(TWelderEdits::Delete(*reg, nullptr));
}

TEST_F(WelderCommandsTest, DateCommandsWithTodayPinned) {
  TWelder* w = AddWelder();
  using C = TWelderDateCommand;
  struct Case {
    C command;
    const char* exam;       // stored before
    const char* sixMonth;   // stored before
    const char* validUntil; // stored before
    const char* value;      // the value looked at
    QString expected;       // its stored text after
  };
  // The apply commands count from the exam date first and from the present end after that. The
  // exam of 15/03/2024 gives 13/09/2024, six months less two days; applied again, 13/09/2024 gives
  // 12/03/2025, six months less one day. The proof does the same with three years: 13/03/2027,
  // then 12/03/2030. Without an exam date they change nothing, so a stored 13/09/2024 stays and an
  // empty end stays empty.
  const Case cases[] = {
      {C::WeldingToday, "", "", "", "ExamDate", D(2024, 6, 20)},
      {C::WeldingDelete, "15/03/2024", "", "", "ExamDate", ""},
      {C::WeldingNone, "15/03/2024", "", "", "ExamDate", D(2024, 3, 15)},
      {C::ExtensionToday, "15/03/2024", "", "", "SixMonth", D(2024, 6, 20)},
      {C::ExtensionDelete, "15/03/2024", "01/01/2025", "", "SixMonth", ""},
      {C::ExtensionApply, "15/03/2024", "", "", "SixMonth", D(2024, 9, 13)},
      {C::ExtensionApply, "15/03/2024", "13/09/2024", "", "SixMonth", D(2025, 3, 12)},
      {C::ExtensionApply, "", "13/09/2024", "", "SixMonth", D(2024, 9, 13)},
      {C::ProofToday, "15/03/2024", "", "", "ValidUntil", D(2024, 6, 20)},
      {C::ProofDelete, "15/03/2024", "", "01/01/2027", "ValidUntil", ""},
      {C::ProofApply, "15/03/2024", "", "", "ValidUntil", D(2027, 3, 13)},
      {C::ProofApply, "15/03/2024", "", "13/03/2027", "ValidUntil", D(2030, 3, 12)},
      {C::ProofApply, "", "", "", "ValidUntil", ""},
      {C::OtherCertToday, "", "", "", "OtherCertUntil", D(2024, 6, 20)},
      {C::OtherCertDelete, "", "01/01/2025", "", "SixMonth", ""},
      {C::OtherCertDelete, "", "", "01/01/2025", "ValidUntil", ""},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << row++);
    // Every row gets a fresh qualification, since the commands read the dates stored before and a
    // leftover end would change the outcome.
    TWeldQuali* q = AddQuali(w);
    Store(q, "ExamDate", QString::fromLatin1(c.exam));
    Store(q, "SixMonth", QString::fromLatin1(c.sixMonth));
    Store(q, "ValidUntil", QString::fromLatin1(c.validUntil));
    TWelderDates::Apply(q, c.command);
    // Both sides are parsed, so a different spelling of the same day does not matter. The
    // emptiness check after it is needed as well, because a missing value and an empty one may
    // both parse to no date.
    EXPECT_EQ(TMorvQualiRangeUtils::ParseDate(Stored(q, c.value)),
              TMorvQualiRangeUtils::ParseDate(c.expected));
    EXPECT_EQ(Stored(q, c.value).isEmpty(), c.expected.isEmpty());
  }
  // "other certificate: delete" leaves the end of the other certificate empty too
  TWeldQuali* other = AddQuali(w, "Other cert", "E");
  // A date is set first so that the delete has something to remove. With the two table rows above,
  // this shows one command clearing three values: SixMonth, ValidUntil and OtherCertUntil.
  TWelderDates::Apply(other, C::OtherCertToday);
  TWelderDates::Apply(other, C::OtherCertDelete);
  EXPECT_EQ(Stored(other, "OtherCertUntil"), "");
  // No qualification is accepted as a call without effect; the test passes here if the call
  // returns.
  TWelderDates::Apply(nullptr, C::WeldingToday);
}

// Adds the extension run to the pinned-day fixture. The dialogs are replaced by a callback, so a
// test sees which numbers were asked and in which order, and decides the answer to the opening
// question 300.
class WelderExtensionTest : public WelderCommandsTest {
 protected:
  // Extends the selection, recording the numbered dialogs, answering 300
  // with AAnswer300.
  TExtensionResult Run(const QString& AType, bool APlan1, const TExtensionInput& AInput, int AAnswer300 = mrYes) {
    // Cleared on each run, so the list holds the dialogs of the latest run alone.
    Dialogs.clear();
    return TWelderExtension::Extend(reg->GetSelDatas(), AType, APlan1, AInput, [&](int AID) {
      Dialogs.push_back(AID);
      return AID == 300 ? AAnswer300 : mrOk;
    });
  }
  // The range text decides whether the validity can be extended, and the exam date is the day from
  // which the present end is reckoned. An empty AExam makes a qualification without any end.
  TWeldQuali* IsoQuali(TWelder* AWelder, const char* ARange, const char* AExam = "15/03/2024") {
    TWeldQuali* q = AddQuali(AWelder, QStringLiteral("ISO 9606-1"));
    Set(q, "ValidRange", QString::fromLatin1(ARange));
    Store(q, "ExamDate", QString::fromLatin1(AExam));
    return q;
  }
  std::vector<int> Dialogs;
  // The last two members are day numbers, with 0 for no date: first the day from which plan 2
  // starts, then the date of the extension entry. Here there is no start day, and the entry is
  // dated 1 June 2024.
  TExtensionInput Input{QStringLiteral("Ada"), QStringLiteral("IWE"), QStringLiteral("J-1"), 0,
                        double(DayNumber(QDate(2024, 6, 1)))};
};

TEST_F(WelderExtensionTest, OneItemNeedsNoDialog) {
  TWelder* w = AddWelder();
  TWeldQuali* q = IsoQuali(w, "vawqsQualiExtension9606-2_2Y");
  // The end has to be read before the run, because the new protocol entry moves it. Plan 1 then
  // starts on the day after this old end.
  const QDate until = q->ValidUntil();
  ASSERT_TRUE(until.isValid());
  reg->GetSelDatas()->Add(q);
  const TExtensionResult r = Run(TWelderExtension::kValidity, true, Input);
  EXPECT_EQ(r.Extended, 1);
  EXPECT_EQ(r.EndDialog, 0);
  EXPECT_TRUE(Dialogs.empty());
  ASSERT_EQ(ProtocolCount(q), 1);
  TBaseData* entry = LastProtocol(q);
  EXPECT_EQ(Text(entry, "Type"), "ExtValidity");
  EXPECT_EQ(TMorvQualiRangeUtils::ParseDate(Text(entry, "StartDateOfExt")), until.addDays(1));
  EXPECT_EQ(TMorvQualiRangeUtils::ParseDate(Text(entry, "DateOfExtension")), QDate(2024, 6, 1));
  EXPECT_EQ(Text(entry, "Name"), "Ada");
  EXPECT_EQ(Text(entry, "Title"), "IWE");
  EXPECT_EQ(Text(entry, "Reference"), "J-1");
  // the protocol moves the end at once
  EXPECT_GT(q->ValidUntil(), until);
}

TEST_F(WelderExtensionTest, TwoItemsReportWhetherAllWereExtended) {
  TWelder* w = AddWelder();
  TWeldQuali* threeYears = IsoQuali(w, "vawqsQualiExtension9606-1_3Y");
  TWeldQuali* twoYears = IsoQuali(w, "vawqsQualiExtension9606-2_2Y");
  reg->GetSelDatas()->Add(threeYears);
  reg->GetSelDatas()->Add(twoYears);
  const QDate until = twoYears->ValidUntil();
  // Two selected items bring up question 300 first. The three-year range does not admit a validity
  // extension and gets no entry, so 1 of 2 is extended and the closing dialog is 302 instead of
  // 301.
  TExtensionResult r = Run(TWelderExtension::kValidity, true, Input);
  EXPECT_EQ(Dialogs, (std::vector<int>{300, 302}));
  EXPECT_EQ(r.Extended, 1);
  EXPECT_EQ(ProtocolCount(threeYears), 0);
  ASSERT_EQ(ProtocolCount(twoYears), 1);
  EXPECT_EQ(TMorvQualiRangeUtils::ParseDate(Text(LastProtocol(twoYears), "StartDateOfExt")), until.addDays(1));

  // the six-month confirmation is admitted by both: dialog 301
  r = Run(TWelderExtension::kSixMonth, false, TExtensionInput{"Bo", "", "", double(DayNumber(QDate(2024, 9, 1))), 0});
  EXPECT_EQ(Dialogs, (std::vector<int>{300, 301}));
  EXPECT_EQ(r.Extended, 2);
  // Plan 2 takes the start from the input, 1 September 2024, and not from the present end. The
  // extension date was passed as 0, so its text stays empty.
  EXPECT_EQ(TMorvQualiRangeUtils::ParseDate(Text(LastProtocol(threeYears), "StartDateOfExt")), QDate(2024, 9, 1));
  EXPECT_EQ(Text(LastProtocol(threeYears), "DateOfExtension"), "");

  // anything but Yes to 300 extends nothing
  r = Run(TWelderExtension::kSixMonth, true, Input, mrCancel);
  EXPECT_TRUE(r.Cancelled);
  EXPECT_EQ(Dialogs, (std::vector<int>{300}));
  // The one entry is that of the run before; the cancelled run added none and showed no closing
  // dialog.
  EXPECT_EQ(ProtocolCount(threeYears), 1);
}

TEST_F(WelderExtensionTest, ItemsWithoutADateAreSkipped) {
  TWelder* w = AddWelder();
  // no exam date: no present end, so no day to start from (never 31.12.1899)
  TWeldQuali* undated = IsoQuali(w, "vawqsQualiExtension9606-2_2Y", "");
  TWeldQuali* dated = IsoQuali(w, "vawqsQualiExtension9606-2_2Y");
  reg->GetSelDatas()->Add(undated);
  reg->GetSelDatas()->Add(dated);
  // The undated item is passed over without stopping the run, so the dated one is still extended
  // and 302 reports that 1 of 2 was done.
  TExtensionResult r = Run(TWelderExtension::kSixMonth, true, Input);
  EXPECT_EQ(r.Extended, 1);
  EXPECT_EQ(ProtocolCount(undated), 0);
  EXPECT_EQ(ProtocolCount(dated), 1);
  EXPECT_EQ(Dialogs, (std::vector<int>{300, 302}));
  // plan 2 without a "from" date extends nothing
  r = Run(TWelderExtension::kSixMonth, false, TExtensionInput{});
  // A default input has 0 as its start day. Even the dated qualification is then left alone, as
  // plan 2 does not fall back on the present end.
  EXPECT_EQ(r.Extended, 0);
  // a selection of welders is no extension
  reg->GetSelDatas()->Clear();
  reg->GetSelDatas()->Add(w);
  // Welders are not counted as selected items, so the run ends before question 300.
  r = Run(TWelderExtension::kSixMonth, true, Input);
  EXPECT_EQ(r.Selected, 0);
  EXPECT_TRUE(Dialogs.empty());
}

}  // namespace
