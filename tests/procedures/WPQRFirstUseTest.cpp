// The WPQR classes wire their computed values when the values are made, and
// a new record leaves the settings whose catalogue defaults are its own to
// first use: a document whose values wait for first use must read, change
// and write as one that made every value at once
// (TDataCreater::SetValuesOnFirstUse(false)). Each case makes both
// documents, new or loaded from the golden file of every field, and
// compares what they show and write, after each edit of a table.
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "DocFileTestSupport.h"
#include "WPQRTestSupport.h"
#include "WPSTestSupport.h"
#include "data/DataTestSupport.h"
#include "data/io/IOXML.h"
#include "data/node/NameTable.h"
#include "lang/calc/CalcUtils.h"
#include "procedures/WPQRTransfer.h"
#include "support/TestSupport.h"

using namespace morv;
using namespace wpqrtest;

namespace {

class WPQRFirstUseTest : public WPQRTest {
 protected:
  static QString Golden() { return morvtest::TestDataDir() + QStringLiteral("/WPQRAllFields.wpqr"); }

  // A document of ANorm, loaded from AFile unless it is empty, its values
  // made on first use (AOnFirstUse) or at once; its flags cleared as the
  // document service clears them unless AAsLoaded.
  static std::unique_ptr<TWPQRData> Make(bool AOnFirstUse, const QString& AFile, const QString& ANorm = QStringLiteral("A"),
                                         bool AAsLoaded = false) {
    const wpstest::TFirstUse values(AOnFirstUse);
    auto doc = NewWPQR(ANorm);
    if (!doc || AFile.isEmpty()) return doc;
    TIOFileResult result;
    TMorvIOXML::LoadFromFile(doc.get(), AFile, result, TLoadFileOption::loAll);
    EXPECT_FALSE(result.isError());
    if (!AAsLoaded) doc->SetModified(false);  // as the document service opens a document
    return doc;
  }

  // What the computed values and the wiring show: the head's process
  // types and statement, each test kind's type (and whether it can be
  // switched) and section, the record's settings, the entries' letters and
  // the passes' labels.
  static QStringList Shown(TWPQRData* ADoc) {
    QStringList shown;
    TBaseData* head = ADoc->GetWPQRHead();
    for (const char* name : {"WeldProcessTypes", "wqsUndersignStatement"})
      shown << QString::fromLatin1(name) + u'=' + Get(head, QString::fromLatin1(name));
    for (TQTestItem* test : ADoc->GetTestData()->Tests()) {
      const TValueData* type = Val(test, QStringLiteral("QTestType"));
      shown << test->GetDataName() + QStringLiteral(" type=") + Get(test, QStringLiteral("QTestType")) +
                   (type && type->GUIStates().GetEnable() ? QStringLiteral(" enabled") : QString()) +
                   QStringLiteral(" section=") + Get(test, QStringLiteral("QTestTypeAdd"));
    }
    TWDRData* wdr = ADoc->GetWDR();
    for (const char* name : {"wdrWSPassWeldLength", "wdrWSPassWeldTime", "wdrWSPassWeldSpeed", "wdrWSPassWireFeed",
                             "wdrWSPassHeatInput", "wdrWSPassDropTransfer", "wdrWSPassWelderNo", "wdrSetPassCount"})
      shown << QString::fromLatin1(name) + u'=' + Get(wdr->GetSettings(), QString::fromLatin1(name));
    for (TBaseData* entry : wdr->GetDataListP()->ChildDatas())
      shown << Get(entry, QStringLiteral("SignedWeldProcess")) + QStringLiteral(" spannung=") +
                   Get(entry, QStringLiteral("Spannung"));
    for (TBaseData* pass : wdr->GetPassList()->ChildDatas()) shown << Get(pass, QStringLiteral("WeldProcess"));
    shown << (ADoc->GetModified() ? QStringLiteral("modified") : QStringLiteral("unmodified"));
    return shown;
  }

  QByteArray Saved(TWPQRData* ADoc) {
    const QString file = m_dir.filePath(QStringLiteral("saved%1.wpqr").arg(++m_saves));
    EXPECT_TRUE(TMorvIOXML::SaveToFile(ADoc, file));
    return docfiletest::ReadAll(file);
  }

  // The edits each case applies in turn, to both documents alike.
  using TEdit = std::function<void(TWPQRData*)>;
  static std::vector<std::pair<const char*, TEdit>> Edits() {
    const auto passes = [](TWPQRData* ADoc) { return ADoc->GetWDR()->GetPassList(); };
    const auto entries = [](TWPQRData* ADoc) { return ADoc->GetWDR()->GetDataListP(); };
    return {
        {"the statement emptied", [](TWPQRData* d) { Set(d->GetWPQRHead(), "wqsUndersignStatement", ""); }},
        {"the norm AWS", [](TWPQRData* d) { Set(d, "EA", "W"); }},
        {"a test kind's type", [](TWPQRData* d) { Set(d->GetTestData()->Tests()[1], "QTestType", "Bend"); }},
        {"the norm ASME", [](TWPQRData* d) { Set(d, "EA", "A"); }},
        {"an entry's process", [entries](TWPQRData* d) {
           if (entries(d)->GetCount() > 0) Set(entries(d)->ItemData(0), "WeldProcess", "136");
         }},
        {"a workshop record", [](TWPQRData* d) { Set(d, "WDR/WDRDataA/UseWorkShopRecord", "1"); }},
        {"a pass's voltage", [passes](TWPQRData* d) {
           if (passes(d)->GetCount() > 0) Set(passes(d)->ItemData(0), "Spannung", "31");
         }},
        {"a setting", [](TWPQRData* d) { Set(d->GetWDR()->GetSettings(), "wdrSetPassCount", "12"); }},
        {"a process entry removed", [entries](TWPQRData* d) {
           if (entries(d)->GetCount() > 0) entries(d)->Delete(entries(d)->ItemData(0));
         }},
    };
  }

  // Both documents show and write the same, before and after every edit.
  void ExpectAlike(TWPQRData* ALazy, TWPQRData* AEager) {
    ExpectSameLines(Shown(ALazy), Shown(AEager));
    EXPECT_TRUE(Saved(ALazy) == Saved(AEager)) << "the documents write different bytes";
    for (const auto& [name, edit] : Edits()) {
      SCOPED_TRACE(name);
      edit(ALazy);
      edit(AEager);
      ExpectSameLines(Shown(ALazy), Shown(AEager));
      EXPECT_TRUE(Saved(ALazy) == Saved(AEager)) << "the documents write different bytes";
    }
  }

  static bool Unmade(const TBaseData* ANode, const char* AName) {
    return ANode->UnmadeSlotOf(TNameTable::Intern(QString::fromLatin1(AName))) >= 0;
  }

  // Both lists alike, element by element (a difference names its line).
  static void ExpectSameLines(const QStringList& ALazy, const QStringList& AEager) {
    EXPECT_EQ(ALazy.size(), AEager.size());
    for (qsizetype i = 0; i < std::min(ALazy.size(), AEager.size()); ++i) EXPECT_EQ(ALazy[i], AEager[i]);
  }

  QTemporaryDir m_dir;
  int m_saves = 0;
};

}  // namespace

TEST_F(WPQRFirstUseTest, ALoadedRecordShowsAndWritesAsOneMadeAtOnce) {
  morvtest::LocaleGuard locale(QStringLiteral("en_US"));
  auto lazy = Make(true, Golden());
  auto eager = Make(false, Golden());
  ASSERT_NE(lazy, nullptr);
  ASSERT_NE(eager, nullptr);
  // what waits in the record loaded on first use: the computed head values
  // are no values yet
  EXPECT_TRUE(Unmade(lazy->GetWPQRHead(), "WeldProcessTypes"));
  EXPECT_TRUE(Unmade(lazy->GetWPQRHead(), "wqsUndersignStatement"));
  EXPECT_EQ(Saved(lazy.get()), docfiletest::ReadAll(Golden()));
  ExpectAlike(lazy.get(), eager.get());
}

TEST_F(WPQRFirstUseTest, ANewRecordOfEachNormShowsAndWritesAsOneMadeAtOnce) {
  morvtest::LocaleGuard locale(QStringLiteral("en_US"));
  for (const char* norm : {"E", "A", "W"}) {
    SCOPED_TRACE(norm);
    auto lazy = Make(true, QString(), QString::fromLatin1(norm));
    auto eager = Make(false, QString(), QString::fromLatin1(norm));
    ASSERT_NE(lazy, nullptr);
    ASSERT_NE(eager, nullptr);
    // a new record waits with its computed values and its test kinds' types
    EXPECT_TRUE(Unmade(lazy->GetWPQRHead(), "WeldProcessTypes"));
    EXPECT_TRUE(Unmade(lazy->GetWPQRHead(), "wqsUndersignStatement"));
    for (TQTestItem* test : lazy->GetTestData()->Tests()) EXPECT_TRUE(Unmade(test, "QTestType"));
    // and with the settings whose defaults the catalogue gives as the record does
    for (const char* name : {"wdrWSPassWeldLength", "wdrWSPassWeldSpeed", "wdrSetPassCount"})
      EXPECT_TRUE(Unmade(lazy->GetWDR()->GetSettings(), name)) << name;
    // two entries of fixed identities, each with a pass, so that the edits
    // find what they change
    for (TWPQRData* doc : {lazy.get(), eager.get()}) {
      int n = 0;
      for (const char* code : {"141", "135"}) {
        TQProcessData* entry = AddProcess(doc, QString::fromLatin1(code));
        const QString id = QStringLiteral("{00000000-0000-0000-0000-00000000000%1}").arg(n++);
        Val(entry, QStringLiteral("GID"))->SetSilent(id);
        Set(AddPass(doc, entry), QStringLiteral("WeldProcess"), id);
      }
    }
    ExpectAlike(lazy.get(), eager.get());
  }
}

// The aggregation compares a pass's link kept as the file's bytes with the
// entries' identities: an identity of other characters, or one differing
// only in its last character, takes no pass.
TEST_F(WPQRFirstUseTest, AggregationTakesThePassesOfTheIdentityTheirLinksHold) {
  morvtest::LocaleGuard locale(QStringLiteral("en_US"));
  auto doc = NewWPQR(QStringLiteral("E"));
  ASSERT_NE(doc, nullptr);
  CalculationsOff(doc.get());
  TQProcessData* first = AddProcess(doc.get(), QStringLiteral("135"));
  TQProcessData* second = AddProcess(doc.get(), QStringLiteral("141"));
  for (const auto& [entry, volts] : {std::pair{first, "24"}, std::pair{second, "30"}})
    Set(AddPass(doc.get(), entry), "Spannung", QString::fromLatin1(volts));
  Set(doc.get(), "WDR/WDRDataA/UseWorkShopRecord", "1");
  ASSERT_EQ(Get(first, "Spannung"), QStringLiteral("24"));
  ASSERT_EQ(Get(second, "Spannung"), QStringLiteral("30"));
  const QString file = m_dir.filePath(QStringLiteral("links.wpqr"));
  ASSERT_TRUE(TMorvIOXML::SaveToFile(doc.get(), file));
  const QByteArray saved = docfiletest::ReadAll(file);
  const QByteArray firstId = Get(first, "GID").toLatin1();
  const QByteArray secondId = Get(second, "GID").toLatin1();
  ASSERT_EQ(saved.count(firstId), 2);  // the entry's and its pass's
  struct TCase {
    const char* name;
    QByteArray secondId;  // the second entry's identity in the file
    const char* firstVolts, *secondVolts;
  };
  QByteArray lastChanged = secondId;
  lastChanged[lastChanged.size() - 2] = lastChanged[lastChanged.size() - 2] == 'A' ? 'B' : 'A';
  const TCase cases[] = {
      {"as saved", secondId, "24", "30"},
      // the second entry keeps its own value: no pass refers to it
      {"the last character", lastChanged, "24", "77"},
      {"beyond ASCII", "{\xc3\xa9" + secondId.mid(2), "24", "77"},
      // both entries take the first pass; the second pass refers to none
      {"the first entry's", firstId, "24", "24"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray text = saved;
    // the entry's own identity, then its value that the passes give
    const qsizetype at = text.indexOf("<GID Value=\"" + secondId);
    ASSERT_GE(at, 0);
    text.replace(at + 12, secondId.size(), c.secondId);
    text.replace("<Spannung Value=\"30\"", "<Spannung Value=\"77\"");  // the entry's and the pass's
    const qsizetype pass = text.indexOf("<QPassList");
    ASSERT_GE(pass, 0);
    text.replace(text.indexOf("<Spannung Value=\"77\"", pass), 20, "<Spannung Value=\"30\"");
    docfiletest::WriteAll(file, text);
    auto loaded = NewWPQR(QStringLiteral("E"));
    TIOFileResult result;
    TMorvIOXML::LoadFromFile(loaded.get(), file, result, TLoadFileOption::loAll);
    ASSERT_FALSE(result.isError());
    const TItemList* entries = loaded->GetWDR()->GetDataListP();
    ASSERT_EQ(entries->GetCount(), 2);
    EXPECT_EQ(Get(entries->ItemData(0), "Spannung"), QString::fromLatin1(c.firstVolts));
    EXPECT_EQ(Get(entries->ItemData(1), "Spannung"), QString::fromLatin1(c.secondVolts));
  }
}

// A pass's text is read as a number or range wherever it lies: in a value
// made by an edit, or kept as the file's bytes by a load that made no
// value, lazily or at once. The load aggregates again over an entry value
// the file holds otherwise, also one that reads as the same range but is
// not written as the range is (leading or trailing zeros, no exponent).
TEST_F(WPQRFirstUseTest, AggregationReadsEveryKindOfPassText) {
  morvtest::LocaleGuard locale(QStringLiteral("en_US"));
  struct TCase {
    const char* first, *second;  // the voltages of the two passes
    const char* entry;           // the entry's range
    const char* stored = "99";   // the entry's text in the file the load reads
  };
  const TCase cases[] = {
      {"24", "30", "24 - 30"},
      {"007", "7", "7"},
      {"0", "9", "0 - 9"},
      {"26.5", "22", "22 - 26.5"},
      {"12-14", "13", "12 - 14"},
      {"123456789012345", "5", "5 - 1.23457e+14"},  // fifteen digits
      {"1234567890123456", "5", "5 - 1.23457e+15"},  // one more
      {"", "31", "31"},
      {"x", "19", "19"},
      {"24 V", "3a", "3 - 24"},
      {"\xd9\xa3", "8", "8"},  // a digit beyond ASCII is no digit
      {".5", "5.", "0.5 - 5"},
      {"12.5-14.25", "13", "12.5 - 14.25"},
      {"26,5", "7", "5 - 26"},  // a comma is no separator here
      {"1234567890.12345", "5", "5 - 1.23457e+09"},
      {"1234567890.123456", "5", "5 - 1.23457e+09"},
      // the file holds the range written otherwise, or as it is written
      {"14", "12.5", "12.5 - 14", "12.5 - 14.0"},
      {"14", "12.5", "12.5 - 14", "12.50 - 14"},
      {"14", "12.5", "12.5 - 14", "12.5 - 14"},
      {"12.5", "12.5", "12.5", "12.5 - 12.5"},
      {"012", "", "12", "012"},
      {"0", "", "0", "00"},
      {"0", "", "0", "0"},
      {"0.0001", "", "0.0001", "0.00010"},
      {"0.0001", "", "0.0001", "0.0001"},
      {"0.00001", "", "1e-05", "0.00001"},
      {"0.000123456", "", "0.000123456", "0.000123456"},
      {"0.0001234567", "", "0.000123457", "0.0001234567"},
      {"999999", "", "999999", "999999"},
      {"1000000", "", "1e+06", "1000000"},
      {"1234567", "", "1.23457e+06", "1234567"},
      {"6.666667", "", "6.66667", "6.66667"},
      {"6.666667", "", "6.66667", "6.666667"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second + " over " + c.stored);
    auto doc = NewWPQR(QStringLiteral("E"));
    ASSERT_NE(doc, nullptr);
    CalculationsOff(doc.get());
    TQProcessData* entry = AddProcess(doc.get(), QStringLiteral("135"));
    for (const char* volts : {c.first, c.second}) Set(AddPass(doc.get(), entry), "Spannung", QString::fromUtf8(volts));
    Set(doc.get(), "WDR/WDRDataA/UseWorkShopRecord", "1");
    EXPECT_EQ(Get(entry, "Spannung"), QString::fromLatin1(c.entry));
    const QString file = m_dir.filePath(QStringLiteral("texts.wpqr"));
    ASSERT_TRUE(TMorvIOXML::SaveToFile(doc.get(), file));
    QByteArray text = docfiletest::ReadAll(file);
    const QByteArray aggregated = "<Spannung Value=\"" + QByteArray(c.entry) + '"';
    ASSERT_EQ(text.indexOf(aggregated), text.indexOf("<Spannung "));  // the entry's comes first
    text.replace(text.indexOf(aggregated), aggregated.size(), "<Spannung Value=\"" + QByteArray(c.stored) + '"');
    docfiletest::WriteAll(file, text);
    for (const bool onFirstUse : {true, false}) {
      SCOPED_TRACE(onFirstUse ? "on first use" : "at once");
      auto loaded = Make(onFirstUse, file, QStringLiteral("E"));
      ASSERT_NE(loaded, nullptr);
      const TItemList* entries = loaded->GetWDR()->GetDataListP();
      ASSERT_EQ(entries->GetCount(), 1);
      EXPECT_EQ(Get(entries->ItemData(0), "Spannung"), QString::fromLatin1(c.entry));
    }
  }
}

// What a load aggregates over the golden record of every field, read
// through the path look-up and node by node, against the ranges of the
// texts of the passes of the record that made the file: the loaded
// record's entries hold them (the temperatures as the file holds them),
// lazily and at once, with the same flags, and both write the same; an
// edit of a pass then aggregates, temperatures too, tells the entries'
// observers and copies alike.
TEST_F(WPQRFirstUseTest, ALoadAggregatesThePassesAsTheRecordThatWroteThem) {
  morvtest::LocaleGuard locale(QStringLiteral("en_US"));
  const auto entries = [](TWPQRData* ADoc) { return ADoc->GetWDR()->GetDataListP(); };
  const auto passes = [](TWPQRData* ADoc) { return ADoc->GetWDR()->GetPassList(); };
  // every value the rules write, of every entry, read by path and by node
  const auto targets = [entries](TWPQRData* ADoc) {
    QStringList shown;
    const TItemList* list = entries(ADoc);
    for (int i = 0; i < list->GetCount(); ++i)
      for (const auto& rule : TQPass_to_QProcess::Rules()) {
        const TBaseData* node = list->ItemData(i);
        for (const QString& name : rule->Dst) node = node ? node->DatabyName(name) : nullptr;
        const TValueData* value = node ? node->AsValue() : nullptr;
        shown << rule->Dst.join(u'/') + u'=' + Get(list->ItemData(i), rule->Dst.join(u'/')) + u'|' +
                     (value ? value->GetValue() : QStringLiteral("none"));
      }
    return shown;
  };
  // the same as the rules give them, from the texts of each entry's passes
  // (an entry no pass refers to keeps its own): the preheat is the weld's,
  // the temperature before its first pass that states one, the interpass
  // temperature the highest before the entry's other passes. After a load
  // (AAfterLoad) the temperatures are those the entries hold.
  const auto aggregated = [entries, passes](TWPQRData* ADoc, bool AAfterLoad) {
    QStringList shown;
    const TItemList* list = entries(ADoc);
    const TItemList* all = passes(ADoc);
    const TBaseData* weldsFirst = all->GetCount() > 0 ? all->ItemData(0) : nullptr;
    for (int j = 0; j < all->GetCount(); ++j) {
      double low = 0, high = 0;
      if (TMorvCalcUtils::GetMinMaxValues(Get(all->ItemData(j), "PreInterTemp"), low, high)) {
        weldsFirst = all->ItemData(j);
        break;
      }
    }
    const auto collect = [](TTransferData& ARule, const TBaseData* APass) {
      double low = 0, high = 0;
      if (TMorvCalcUtils::GetMinMaxValues(Get(APass, ARule.Src.join(u'/')), low, high)) {
        ARule.MinMax.Min = std::min(ARule.MinMax.Min, low);
        ARule.MinMax.Max = std::max(ARule.MinMax.Max, high);
      }
    };
    for (int i = 0; i < list->GetCount(); ++i) {
      const TBaseData* entry = list->ItemData(i);
      const auto rules = TQPass_to_QProcess::Rules();
      bool any = false;
      int later = 0;
      for (int j = 0; j < all->GetCount(); ++j) {
        const TBaseData* pass = all->ItemData(j);
        if (Val(pass, QStringLiteral("WeldProcess"))->StoredText() != Get(entry, "GID")) continue;
        const bool first = pass == weldsFirst;
        for (const auto& rule : rules)
          if (rule->DataOption != TTransferDataOption::doFirstPathOnly && rule->Takes(first)) collect(*rule, pass);
        any = true;
        if (!first) ++later;
      }
      for (const auto& rule : rules) {
        if (rule->DataOption == TTransferDataOption::doFirstPathOnly && weldsFirst) collect(*rule, weldsFirst);
        const bool temperature = rule->DataOption != TTransferDataOption::doAllPath;
        const bool kept = !any || (temperature && AAfterLoad) ||
                          (rule->DataOption == TTransferDataOption::doAfterFirstPath && later == 0);
        const QString text = kept ? Get(entry, rule->Dst.join(u'/')) : rule->Result();
        shown << rule->Dst.join(u'/') + u'=' + text + u'|' + text;
      }
    }
    return shown;
  };
  // the entries' values set apart from their passes: a load aggregates over them
  const auto staleEntries = [entries](TWPQRData* ADoc) {
    for (int i = 0; i < entries(ADoc)->GetCount(); ++i)
      for (const auto& rule : TQPass_to_QProcess::Rules())
        Set(entries(ADoc)->ItemData(i), rule->Dst.join(u'/'), QStringLiteral("99"));
  };
  using TChange = std::function<void(TWPQRData*)>;
  const struct {
    const char* name;
    TChange change;
  } cases[] = {
      {"as saved", [](TWPQRData*) {}},
      {"entries set apart", staleEntries},
      {"passes of every kind of text",
       [&](TWPQRData* d) {
         const char* texts[] = {"12-14", "26.5", "", "x", "7", "\xd9\xa3", "1234567890123456", " 8 - 9 ", ".5"};
         int n = 0;
         for (int i = 0; i < passes(d)->GetCount(); ++i)
           for (const auto& rule : TQPass_to_QProcess::Rules())
             Set(passes(d)->ItemData(i), rule->Src.join(u'/'), QString::fromUtf8(texts[n++ % std::size(texts)]));
         staleEntries(d);
       }},
      {"a pass of no entry, one moved to another",
       [&](TWPQRData* d) {
         Set(passes(d)->ItemData(0), "WeldProcess", "{no entry}");
         Set(passes(d)->ItemData(1), "WeldProcess", Get(entries(d)->ItemData(2), "GID"));
         staleEntries(d);
       }},
      {"a pass of an empty process, the others of the first entry",
       [&](TWPQRData* d) {
         Set(passes(d)->ItemData(0), "WeldProcess", "");
         for (int i = 1; i < passes(d)->GetCount(); ++i)
           Set(passes(d)->ItemData(i), "WeldProcess", Get(entries(d)->ItemData(0), "GID"));
         staleEntries(d);
       }},
      // the same ranges, written with a leading zero: a load writes them anew
      {"entries holding their ranges written otherwise",
       [&](TWPQRData* d) {
         for (int i = 0; i < entries(d)->GetCount(); ++i)
           for (const auto& rule : TQPass_to_QProcess::Rules())
             if (const QString text = Get(entries(d)->ItemData(i), rule->Dst.join(u'/')); !text.isEmpty())
               Set(entries(d)->ItemData(i), rule->Dst.join(u'/'), u'0' + text);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // the record that writes the file is the reference
    auto writer = Make(false, Golden());
    ASSERT_NE(writer, nullptr);
    c.change(writer.get());
    const QString file = m_dir.filePath(QStringLiteral("aggregated.wpqr"));
    ASSERT_TRUE(TMorvIOXML::SaveToFile(writer.get(), file));
    auto lazy = Make(true, file, QStringLiteral("A"), true);
    auto eager = Make(false, file, QStringLiteral("A"), true);
    ASSERT_NE(lazy, nullptr);
    ASSERT_NE(eager, nullptr);
    // the flags as the load leaves them, then as the document service opens it
    EXPECT_EQ(lazy->GetModified(), eager->GetModified());
    lazy->SetModified(false);
    eager->SetModified(false);
    const QStringList expected = aggregated(writer.get(), true);
    ExpectSameLines(targets(lazy.get()), expected);
    ExpectSameLines(targets(eager.get()), expected);
    EXPECT_TRUE(Saved(lazy.get()) == Saved(eager.get())) << "the documents write different bytes";
    // a pass edited: both aggregate, and the entries' observers hear it alike
    QStringList heard[2];
    std::vector<std::shared_ptr<datatest::RecordingObserver>> observers;
    TWPQRData* const docs[] = {lazy.get(), eager.get()};
    for (int d = 0; d < 2; ++d) {
      for (int i = 0; i < entries(docs[d])->GetCount(); ++i)
        observers.push_back(datatest::Observe(Val(entries(docs[d])->ItemData(i), QStringLiteral("Spannung")),
                                              QString::number(i), &heard[d]));
      Set(passes(docs[d])->ItemData(2), "Spannung", "31.5");
    }
    Set(passes(writer.get())->ItemData(2), "Spannung", "31.5");
    EXPECT_EQ(heard[0], heard[1]);
    EXPECT_FALSE(heard[0].isEmpty());
    ExpectSameLines(targets(lazy.get()), aggregated(writer.get(), false));
    ExpectSameLines(targets(eager.get()), aggregated(writer.get(), false));
    EXPECT_TRUE(lazy->GetModified());
    EXPECT_TRUE(eager->GetModified());
    EXPECT_TRUE(Saved(lazy.get()) == Saved(eager.get())) << "the documents write different bytes";
    // a copy of the loaded record holds and writes what the record does
    auto copy = Make(true, QString());
    ASSERT_NE(copy, nullptr);
    copy->GetWDR()->Assign(lazy->GetWDR(), TDataNoise::dnSilent);
    ExpectSameLines(targets(copy.get()), aggregated(writer.get(), false));
    auto eagerCopy = Make(false, QString());
    eagerCopy->GetWDR()->Assign(eager->GetWDR(), TDataNoise::dnSilent);
    EXPECT_TRUE(Saved(copy.get()) == Saved(eagerCopy.get())) << "the copies write different bytes";
  }
}
