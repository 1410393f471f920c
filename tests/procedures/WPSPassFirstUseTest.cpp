// A WPS pass makes its filler first and its filler's own designations
// before the catalogue fills them, so that the filler stays the pass's first
// child and the designations the filler's first values, with the rest of
// the document leaving its values to first use. These tests compare such a
// pass with one made while nothing waits for first use: the same tree once
// walked, the same file written, the same file read.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <sstream>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "support/TestSupport.h"
#include "DocFileTestSupport.h"
#include "WPSTestSupport.h"

using namespace morv;
using namespace docfiletest;
using wpstest::Written;

namespace {

// Every node below ARoot in walking order (children, then the value list of
// each node) with what a caller sees of it.
QStringList Describe(TBaseData* ARoot) {
  QStringList lines;
  const std::function<void(TBaseData*, const QString&)> walk = [&](TBaseData* ANode, const QString& APath) {
    QStringList values;
    for (TBaseData* v : ANode->ValueList()) values << v->GetDataName();
    lines << APath + QStringLiteral(" values: ") + values.join(u',');
    for (TBaseData* child : ANode->ChildDatas()) {
      const QString path = APath + u'/' + child->GetDataName();
      if (const TValueData* v = child->AsValue()) {
        lines << QStringLiteral("%1 [%2] type %3 text \"%4\" default \"%5\" field default %6 attribute %7 saved %8 unit %9")
                     .arg(path, child->ClassName())
                     .arg(static_cast<int>(v->VType().T()))
                     .arg(v->StoredText(), v->Default())
                     .arg(v->HasFieldDefault())
                     .arg(v->isAttribute())
                     .arg(v->XMLSave())
                     .arg(v->ValUnit());
      } else {
        lines << path + QStringLiteral(" [") + child->ClassName() + u']';
        walk(child, path);
      }
    }
  };
  walk(ARoot, ARoot->GetDataName());
  return lines;
}

std::unique_ptr<TBaseData> NewPass() { return DataFactory().CreateDataB(QStringLiteral("Lage"), false); }

class WPSPassFirstUseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { wpstest::SetUpWPSSuite(); }
  void SetUp() override { wpstest::RegisterWPSLibraries(); }
  static void TearDownTestSuite() { TMatrixLoader::ClearAllMatrices(); }

  static QString Golden() { return morvtest::TestDataDir() + QStringLiteral("/WPSAllFields.xml"); }

  QTemporaryDir m_dir;
};

}  // namespace

TEST_F(WPSPassFirstUseTest, ANewPassIsTheSameTreeOnceWalked) {
  for (const char* process : {"", "111", "141", "135", "15", "311"}) {
    SCOPED_TRACE(process);
    std::unique_ptr<TBaseData> eager;
    {
      wpstest::TFirstUse off(false);
      eager = NewPass();
    }
    std::unique_ptr<TBaseData> lazy = NewPass();
    ASSERT_TRUE(eager && lazy);
    TBaseData* filler = lazy->MadeChildren()[0];
    // the filler is the first child and value, and its own values come first,
    // before anything walks the pass
    EXPECT_EQ(filler->GetDataName(), u"SZW");
    EXPECT_EQ(dynamic_cast<TSZW*>(filler), filler);
    EXPECT_EQ(filler->MadeChildren()[0]->GetDataName(), u"Group");
    EXPECT_FALSE(eager->HasPendingChildren());
    if (*process) {
      lazy->ValueD(QStringLiteral("Procedure"))->SetValue(QString::fromLatin1(process));
      eager->ValueD(QStringLiteral("Procedure"))->SetValue(QString::fromLatin1(process));
    }
    // written before and after the walk, as the eager twin writes it
    EXPECT_EQ(Written(lazy.get()), Written(eager.get()));
    EXPECT_EQ(Describe(lazy.get()), Describe(eager.get()));
    EXPECT_EQ(Written(lazy.get()), Written(eager.get()));
    QStringList designations;
    for (int i = 0; i < 7; ++i) designations << filler->ChildDatas()[i]->GetDataName();
    EXPECT_EQ(designations.join(u','), QStringLiteral("Group,WNR,DIN,EN,AM,AA,SHOW"));
  }
}

TEST_F(WPSPassFirstUseTest, AValueOfAPassOrItsFillerAskedByNameTakesItsPlace) {
  // asked one at a time, in an order unlike the catalogue's: every answer is
  // the value the eager pass has, and the order ends as the eager one
  const char* const paths[] = {"Remark2", "SZW/SZWRemark", "SZW/WNR", "Name", "SZW/SHOW", "SZW/Marke",
                               "Spannung", "SGas/Menge", "SZW/Group"};
  std::unique_ptr<TBaseData> eager;
  {
    wpstest::TFirstUse off(false);
    eager = NewPass();
  }
  std::unique_ptr<TBaseData> lazy = NewPass();
  int n = 0;
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    TValueData* value = lazy->ValueD(QString::fromLatin1(path));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->StoredText(), eager->ValueD(QString::fromLatin1(path))->StoredText());
    value->SetValue(QStringLiteral("v%1").arg(n));
    eager->ValueD(QString::fromLatin1(path))->SetValue(QStringLiteral("v%1").arg(n++));
    EXPECT_EQ(Written(lazy.get()), Written(eager.get()));
  }
  EXPECT_EQ(Describe(lazy.get()), Describe(eager.get()));
}

TEST_F(WPSPassFirstUseTest, TheEveryFieldFileReadsIntoTheTreeTheEagerReadMakes) {
  std::unique_ptr<TWPSData> eager;
  {
    wpstest::TFirstUse off(false);
    eager = wpstest::NewWPS();
    ASSERT_EQ(eager->Load(Golden(), TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
  }
  auto lazy = wpstest::NewWPS();
  ASSERT_EQ(lazy->Load(Golden(), TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
  const QString again = m_dir.filePath(QStringLiteral("again.xml"));
  lazy->SaveToXML(again);
  EXPECT_TRUE(ReadAll(again) == ReadAll(Golden()));
  EXPECT_EQ(Describe(lazy.get()), Describe(eager.get()));
}

TEST_F(WPSPassFirstUseTest, AValueTheFileNeverHeldIsTheOneLineASaveAdds) {
  // a WPS of one pass with its process only: the rest waits after the read
  const QString file = m_dir.filePath(QStringLiteral("one.xml"));
  {
    auto wps = wpstest::NewWPS();
    wpstest::AddPass(wps.get(), QStringLiteral("135"));
    wps->SaveToXML(file);
  }
  // what a load and a save without a change write
  QByteArray before;
  {
    auto wps = wpstest::NewWPS();
    ASSERT_EQ(wps->Load(file, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
    const QString unchanged = m_dir.filePath(QStringLiteral("unchanged.xml"));
    wps->SaveToXML(unchanged);
    before = ReadAll(unchanged);
  }
  const struct {
    const char* path;
    const char* line;  // what the save adds
  } cases[] = {
      {"Name", "<Name Value=\"walk\" Type=\"Text\" />"},
      {"SZW/Marke", "<Marke Value=\"walk\" Type=\"Text\" />"},
      {"SZW/WNR", "<WNR Value=\"walk\" Type=\"Text\" />"},
      {"SGas/Marke", "<Marke Value=\"walk\" Type=\"Text\" />"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto wps = wpstest::NewWPS();
    ASSERT_EQ(wps->Load(file, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
    TBaseData* pass = wps->GetDataC()->GetLagen()->ItemData(0);
    pass->ValueD(QString::fromLatin1(c.path))->SetValue(QStringLiteral("walk"));
    const QString saved = m_dir.filePath(QStringLiteral("saved.xml"));
    wps->SaveToXML(saved);
    QList<QByteArray> lines = ReadAll(saved).split('\n');
    const QList<QByteArray> old = before.split('\n');
    ASSERT_EQ(lines.size(), old.size() + 1);
    int added = -1;
    for (int i = 0; i < lines.size(); ++i)
      if (added < 0 && (i >= old.size() || lines[i] != old[i])) added = i;
    ASSERT_GE(added, 0);
    EXPECT_EQ(lines[added].trimmed().toStdString(), std::string(c.line));
    lines.removeAt(added);
    EXPECT_TRUE(lines == old);
  }
}

namespace {

TLageElement* PassOf(TWPSData* AWPS, int AIndex) { return AWPS->GetDataC()->GetLagen()->GetItems(AIndex); }

// The catalogue entries of every node below ARoot, walked as Describe walks.
QStringList Entries(TBaseData* ARoot) {
  QStringList lines;
  const std::function<void(TBaseData*, const QString&)> walk = [&](TBaseData* ANode, const QString& APath) {
    lines << QStringLiteral("%1 entry %2 declared by %3")
                 .arg(APath)
                 .arg(reinterpret_cast<quintptr>(ANode->MaItem()))
                 .arg(reinterpret_cast<quintptr>(ANode->DeclaringMaItem()));
    for (TBaseData* child : ANode->ChildDatas()) walk(child, APath + u'/' + child->GetDataName());
  };
  walk(ARoot, ARoot->GetDataName());
  return lines;
}

}  // namespace

TEST_F(WPSPassFirstUseTest, ATwentyPassWPSLoadedLazilyIsTheEagerLoadAfterATableOfFirstAccessesAndEdits) {
  // twenty passes of four processes, every saved value holding a text
  const QString file = m_dir.filePath(QStringLiteral("twenty.xml"));
  {
    auto wps = wpstest::NewWPS();
    const char* const processes[] = {"111", "135", "141", "136"};
    for (int i = 0; i < 20; ++i) ASSERT_NE(wpstest::AddPass(wps.get(), QString::fromLatin1(processes[i % 4])), nullptr);
    FillEveryValue(wps.get(), 1);
    wps->SaveToXML(file);
  }
  const auto set = [](const char* APath, const char* AText) {
    return [APath, AText](TWPSData* AWPS, int APass) {
      PassOf(AWPS, APass)->ValueD(QString::fromLatin1(APath))->SetValue(QString::fromLatin1(AText));
    };
  };
  const auto read = [](const char* APath) {
    return [APath](TWPSData* AWPS, int APass) { PassOf(AWPS, APass)->ValueD(QString::fromLatin1(APath))->GetS(); };
  };
  const struct {
    const char* name;
    int pass;
    std::function<void(TWPSData*, int)> act;
  } cases[] = {
      {"nothing asked", 0, [](TWPSData*, int) {}},
      {"the filler's own values read", 3, [&](TWPSData* w, int p) { read("SZW/SHOW")(w, p), read("SZW/Group")(w, p); }},
      {"the filler's description read", 4, read("SZW/Descr")},
      {"a designation of the filler set", 5, set("SZW/WNR", "1.4430")},
      {"the filler's catalogue value set", 6, set("SZW/Marke", "walk")},
      {"the filler walked", 7, [](TWPSData* w, int p) { PassOf(w, p)->SZW()->ChildCount(); }},
      {"the pass walked", 8, [](TWPSData* w, int p) { PassOf(w, p)->ChildCount(); }},
      {"the filler's group emptied", 9, set("SZW/Group", "")},
      {"a gas's kind read, another gas set", 10,
       [&](TWPSData* w, int p) { read("SGas/GasKind")(w, p), set("FGas/Group", "I1")(w, p); }},
      {"the filler cleared by a process of another group", 11,
       [](TWPSData* w, int p) {
         PassOf(w, p)->SetOnRequireStrongData([] { return true; });
         PassOf(w, p)->ValueD(QStringLiteral("Procedure"))->SetValue(QStringLiteral("111"));
       }},
      {"a pass copied over another", 12, [](TWPSData* w, int p) { PassOf(w, p)->CopyPassFrom(PassOf(w, p + 1)); }},
      {"a new pass added after the load", 13,
       [](TWPSData* w, int) {
         wpstest::AddPass(w, QStringLiteral("135"))->ValueD(QStringLiteral("SZW/EN"))->SetValue(QStringLiteral("G 3Si1"));
       }},
      {"flags cleared, then a designation emptied", 14,
       [&](TWPSData* w, int p) { w->SetModified(false), set("SZW/DIN", "")(w, p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TWPSData> eager;
    {
      wpstest::TFirstUse off(false);
      eager = wpstest::NewWPS();
      ASSERT_EQ(eager->Load(file, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
    }
    auto lazy = wpstest::NewWPS();
    ASSERT_EQ(lazy->Load(file, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
    ASSERT_EQ(lazy->GetDataC()->GetLagen()->Count(), 20);
    c.act(lazy.get(), c.pass);
    c.act(eager.get(), c.pass);
    EXPECT_EQ(lazy->Modified(), eager->Modified());
    EXPECT_EQ(Written(lazy.get()), Written(eager.get()));
    const QString lazyFile = m_dir.filePath(QStringLiteral("lazy.xml"));
    const QString eagerFile = m_dir.filePath(QStringLiteral("eager.xml"));
    lazy->SaveToXML(lazyFile);
    eager->SaveToXML(eagerFile);
    EXPECT_TRUE(ReadAll(lazyFile) == ReadAll(eagerFile));
    const int last = lazy->GetDataC()->GetLagen()->Count() - 1;
    for (int i : {c.pass, c.pass + 1, last}) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Describe(PassOf(lazy.get(), i)), Describe(PassOf(eager.get(), i)));
      EXPECT_EQ(Entries(PassOf(lazy.get(), i)), Entries(PassOf(eager.get(), i)));
    }
  }
}

TEST_F(WPSPassFirstUseTest, PassesThatShareATextKeepItWhileLaterReadsAndEditsMoveOn) {
  // passes that repeat texts place by place; the second file holds others
  // at the same places, so that its reads let go of what they kept of the
  // first file's texts
  const auto write = [this](const QString& AName, const QString& ATag) {
    auto wps = wpstest::NewWPS();
    for (int i = 0; i < 8; ++i) {
      TLageElement* pass = wpstest::AddPass(wps.get(), QStringLiteral("135"));
      pass->ValueD(QStringLiteral("Duese"))->SetValue(ATag + (i < 4 ? u'1' : u'2'));
      pass->ValueD(QStringLiteral("Name"))->SetValue(ATag);
      pass->ValueD(QStringLiteral("SGas/Marke"))->SetValue(ATag + QString::number(i % 2));
    }
    const QString file = m_dir.filePath(AName);
    wps->SaveToXML(file);
    return file;
  };
  const QString firstFile = write(QStringLiteral("first.xml"), QStringLiteral("N"));
  const QString otherFile = write(QStringLiteral("other.xml"), QStringLiteral("X"));
  int saves = 0;
  const auto saveOf = [this, &saves](TWPSData* AWPS) {
    const QString saved = m_dir.filePath(QStringLiteral("saved%1.xml").arg(++saves));
    AWPS->SaveToXML(saved);
    return ReadAll(saved);
  };
  auto first = wpstest::NewWPS();
  ASSERT_EQ(first->Load(firstFile, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
  const QByteArray firstSaved = saveOf(first.get());
  QByteArray otherSaved;
  for (int round = 0; round < 3; ++round) {
    auto other = wpstest::NewWPS();
    ASSERT_EQ(other->Load(otherFile, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
    if (round == 0) otherSaved = saveOf(other.get());
    EXPECT_TRUE(saveOf(other.get()) == otherSaved);
  }
  EXPECT_TRUE(otherSaved.contains("X1") && !otherSaved.contains("\"N1\""));
  // the first document still holds its texts and writes what it wrote
  EXPECT_TRUE(saveOf(first.get()) == firstSaved);
  // an edit of one pass's text leaves the passes that shared it as they were
  PassOf(first.get(), 1)->ValueD(QStringLiteral("Duese"))->SetValue(QStringLiteral("edited"));
  PassOf(first.get(), 5)->ValueD(QStringLiteral("SGas/Marke"))->SetValue(QStringLiteral("N0"));
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    TLageElement* pass = PassOf(first.get(), i);
    EXPECT_EQ(pass->ValueD(QStringLiteral("Duese"))->GetValue(), i == 1 ? QStringLiteral("edited") : i < 4 ? QStringLiteral("N1") : QStringLiteral("N2"));
    EXPECT_EQ(pass->ValueD(QStringLiteral("Name"))->GetValue(), QStringLiteral("N"));
    EXPECT_EQ(pass->ValueD(QStringLiteral("SGas/Marke"))->GetValue(), i % 2 && i != 5 ? QStringLiteral("N1") : QStringLiteral("N0"));
  }
}
