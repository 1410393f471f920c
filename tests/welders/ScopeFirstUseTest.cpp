// The values of a scope that are never saved and hold something before they
// are made ("Filtered" with its default, the joint of a weld process's scope
// that follows the qualification's scope by its link) wait until they are
// asked for. A register loaded so answers, changes and saves as one whose
// values were all made at once.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <sstream>

#include "RegisterFileFixture.h"
#include "data/catalogue/DataFactory.h"
#include "data/node/ItemList.h"
#include "data/node/NameTable.h"
#include "data/node/ValueData.h"
#include "welders/WelderData.h"

using namespace morv;

namespace {

using morvtest::GoldenRegister;
using morvtest::ReadAll;

TWeldQuali* FirstQuali(TAllQualiData* AReg) {
  auto* welder = dynamic_cast<TWelder*>(AReg->GetWelders()->ItemData(0));
  return welder ? dynamic_cast<TWeldQuali*>(welder->GetQualis()->ItemData(0)) : nullptr;
}

TWeldQualiScopeList* ProcessScopes(TWeldQuali* AQuali) {
  auto* process = dynamic_cast<TWeldQualiProcess*>(AQuali->GetProcesses()->ItemData(0));
  return process ? process->GetWQScopes() : nullptr;
}

// The scope lists of every qualification and of its weld processes.
QList<TWeldQualiScopeList*> ScopeLists(TAllQualiData* AReg) {
  QList<TWeldQualiScopeList*> lists;
  for (int w = 0; w < AReg->GetWelders()->Count(); ++w) {
    auto* welder = dynamic_cast<TWelder*>(AReg->GetWelders()->ItemData(w));
    for (int q = 0; q < welder->GetQualis()->Count(); ++q) {
      auto* quali = dynamic_cast<TWeldQuali*>(welder->GetQualis()->ItemData(q));
      lists << quali->GetWQScopes();
      for (int p = 0; p < quali->GetProcesses()->Count(); ++p)
        lists << dynamic_cast<TWeldQualiProcess*>(quali->GetProcesses()->ItemData(p))->GetWQScopes();
    }
  }
  return lists;
}

// What can be asked of the scopes without making them: the flags of the
// register and of every scope list, and whether each qualification shows.
QStringList Flags(TAllQualiData* AReg) {
  QStringList rows{AReg->GetModified() ? QStringLiteral("changed") : QStringLiteral("unchanged")};
  for (TWeldQualiScopeList* list : ScopeLists(AReg)) {
    auto* quali = dynamic_cast<TWeldQuali*>(list->ParentData());
    rows << QStringLiteral("%1 %2").arg(list->GetModified() ? u'M' : u'-').arg(quali ? quali->IsVisible() ? u'V' : u'H' : u' ');
  }
  return rows;
}

// Everything a scope answers once made: per scope its class, type,
// caption, every value's name, link and text, its flags.
QStringList Scopes(TAllQualiData* AReg) {
  QStringList rows;
  for (TWeldQualiScopeList* list : ScopeLists(AReg)) {
    rows << QStringLiteral("list %1").arg(list->Count());
    for (int i = 0; i < list->Count(); ++i) {
      auto* scope = dynamic_cast<TWeldQualiScope*>(list->ItemData(i));
      if (!scope) {
        rows << QStringLiteral("no scope");
        continue;
      }
      QString row = scope->ScopeType() + u' ' + (scope->XMLSave() ? u'S' : u'-') + (scope->GetModified() ? u'M' : u'-') +
                    (scope->ParentData() == list->ParentData() ? u'P' : u'?') + (scope->ParentList() == list ? u'L' : u'?') +
                    u' ' + QString::number(scope->isProcessScope());
      for (const TBaseData* child : scope->ChildDatas())
        if (const TValueData* v = child->AsValue())
          row += u';' + v->GetDataName() + u'>' + v->LinkedValueName() + u'=' + v->GetValue() + u'/' + v->StoredText() +
                 (v->XMLSave() ? u'S' : u'-') + (v->GetModified() ? u'M' : u'-');
        else
          row += u';' + child->GetDataName() + u'#' + QString::number(child->ChildCount());
      rows << row;
    }
  }
  return rows;
}

// The first welder written through pugixml.
QByteArray PugiText(TAllQualiData* AReg) {
  pugi::xml_document doc;
  AReg->GetWelders()->ItemData(0)->SaveToXMLNode(doc.append_child("doc"));
  std::ostringstream out;
  doc.save(out, "  ");
  return QByteArray::fromStdString(out.str());
}

TWeldQuali* QualiAt(TAllQualiData* AReg, int AWelder, int AQuali) {
  auto* welder = dynamic_cast<TWelder*>(AReg->GetWelders()->ItemData(AWelder));
  return welder ? dynamic_cast<TWeldQuali*>(welder->GetQualis()->ItemData(AQuali)) : nullptr;
}

// Per scope of every qualification and of its weld processes: type, the
// joint values' links and texts, "Filtered", and whether the register
// counts as changed.
QStringList Joints(TAllQualiData* AReg) {
  QStringList rows;
  for (int w = 0; w < AReg->GetWelders()->Count(); ++w) {
    auto* welder = dynamic_cast<TWelder*>(AReg->GetWelders()->ItemData(w));
    for (int q = 0; q < welder->GetQualis()->Count(); ++q) {
      auto* quali = dynamic_cast<TWeldQuali*>(welder->GetQualis()->ItemData(q));
      QList<TWeldQualiScopeList*> lists{quali->GetWQScopes()};
      for (int p = 0; p < quali->GetProcesses()->Count(); ++p)
        lists << dynamic_cast<TWeldQualiProcess*>(quali->GetProcesses()->ItemData(p))->GetWQScopes();
      for (TWeldQualiScopeList* list : lists)
        for (int i = 0; i < list->Count(); ++i) {
          TBaseData* scope = list->ItemData(i);
          QString row = dynamic_cast<TWeldQualiScope*>(scope)->ScopeType() + u':';
          for (const char* name : {"wqsJointtype", "wqsJointtype3", "Filtered"}) {
            const TValueData* v = scope->ValueD(QString::fromLatin1(name));
            row += v ? v->LinkedValueName() + u'=' + v->GetValue() + u'/' + v->StoredText() + u';'
                     : QStringLiteral("-;");
          }
          rows << row;
        }
    }
  }
  rows << (AReg->GetModified() ? QStringLiteral("changed") : QStringLiteral("unchanged"));
  return rows;
}

class ScopeFirstUseTest : public morvtest::RegisterFileFixture {
 protected:
  void TearDown() override {
    TDataCreater::SetValuesOnFirstUse(true);
    RegisterFileFixture::TearDown();
  }
};

}  // namespace

TEST_F(ScopeFirstUseTest, JointsAndFlagsWaitingAnswerAsThoseMadeAtOnce) {
  const QByteArray golden = ReadAll(GoldenRegister());
  ASSERT_FALSE(golden.isEmpty());
  const struct {
    const char* what;
    std::function<void(TAllQualiData*)> edit;
  } cases[] = {
      {"as loaded", [](TAllQualiData*) {}},
      // the joint form of the test piece gives the kind of weld, which the
      // process's scopes follow by their links
      {"the test piece's joint form changed",
       [](TAllQualiData* r) {
         TWeldQuali* quali = FirstQuali(r);
         quali->GetWQScopes()->byType(QStringLiteral("T"))->ValueD(QStringLiteral("wqsJointtype3"))->SetValue(
             QStringLiteral("vaPlateGroove"));
       }},
      {"the test piece's kind of weld changed",
       [](TAllQualiData* r) {
         TWeldQuali* quali = FirstQuali(r);
         quali->GetWQScopes()->byType(QStringLiteral("T"))->ValueD(QStringLiteral("wqsJointtype"))->SetValue(
             QStringLiteral("BW"));
       }},
      // a scope set up again as another type follows that type's scope
      {"a process's test scope set up as a range",
       [](TAllQualiData* r) { ProcessScopes(FirstQuali(r))->byType(QStringLiteral("T"))->Init(QStringLiteral("R")); }},
      {"a process's range set up as the test scope",
       [](TAllQualiData* r) { ProcessScopes(FirstQuali(r))->byType(QStringLiteral("R"))->Init(QStringLiteral("T")); }},
      {"a filter flag set",
       [](TAllQualiData* r) {
         ProcessScopes(FirstQuali(r))->byType(QStringLiteral("T"))->ValueD(QStringLiteral("Filtered"))->SetValue(
             QStringLiteral("1"));
       }},
      {"a process scope copied onto the other",
       [](TAllQualiData* r) {
         TWeldQualiScopeList* scopes = ProcessScopes(FirstQuali(r));
         scopes->byType(QStringLiteral("R"))->Assign(scopes->byType(QStringLiteral("T")), TDataNoise::dnSilent);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TDataCreater::SetValuesOnFirstUse(false);
    TAllQualiData* eager = LoadIntoNewPool(golden);
    TDataCreater::SetValuesOnFirstUse(true);
    ASSERT_NE(eager, nullptr);
    c.edit(eager);
    const QStringList expected = Joints(eager);
    const QByteArray eagerSaved = Save(eager);
    TAllQualiData* reg = LoadIntoNewPool(golden);
    ASSERT_NE(reg, nullptr);
    c.edit(reg);
    EXPECT_EQ(Joints(reg), expected);
    EXPECT_TRUE(Save(reg) == eagerSaved);
  }
}

// A load leaves the joints of the processes' test scopes and every scope's
// "Filtered" unmade: only what the file holds is read into values.
TEST_F(ScopeFirstUseTest, ALoadMakesNoJointOfATestScopeNorAFilterFlag) {
  TAllQualiData* reg = LoadIntoNewPool(ReadAll(GoldenRegister()));
  ASSERT_NE(reg, nullptr);
  TWeldQuali* quali = FirstQuali(reg);
  ASSERT_NE(quali, nullptr);
  const auto made = [](const TBaseData* AScope, const char* AName) {
    for (const TBaseData* child : AScope->MadeChildren())
      if (child->GetDataName() == QLatin1String(AName)) return true;
    return false;
  };
  const TBaseData* test = ProcessScopes(quali)->byType(QStringLiteral("T"));
  ASSERT_NE(test, nullptr);
  EXPECT_FALSE(made(test, "wqsJointtype"));
  EXPECT_FALSE(made(test, "wqsJointtype3"));
  EXPECT_FALSE(made(test, "Filtered"));
  EXPECT_FALSE(made(quali->GetWQScopes()->byType(QStringLiteral("R")), "Filtered"));
  EXPECT_EQ(test->StoredTextOf(QStringLiteral("Filtered")), QStringLiteral("0"));
  // asked, the joint follows the qualification's test scope
  EXPECT_EQ(test->ValueD(QStringLiteral("wqsJointtype"))->GetValue(),
            quali->GetWQScopes()->byType(QStringLiteral("T"))->ValueD(QStringLiteral("wqsJointtype"))->GetValue());
}

namespace {
// The golden register with its scopes changed by AChange (each element
// of a scope other than its type dropped first when ATypesOnly).
QByteArray ScopeVariant(const QByteArray& AGolden, bool ATypesOnly,
                        const std::function<void(QString&)>& AChange = {}) {
  QString text = QString::fromUtf8(AGolden);
  if (ATypesOnly) {
    text.remove(QRegularExpression(QStringLiteral("\\s*<wqsJointtype Value=\"FW\" Type=\"Text\" />")));
    text.remove(QRegularExpression(QStringLiteral("\\s*<wqsProcess Value=\"135\" Type=\"Text\" />")));
  }
  if (AChange) AChange(text);
  return text.toUtf8();
}
}  // namespace

// A load keeps "T" and "R" whose elements hold their type alone as records
// and makes them when they are asked for. Whatever asks first, and in
// whichever file, the register answers, changes and saves (through either
// writer, with the scopes made or not) as one whose scopes were made at
// once.
TEST_F(ScopeFirstUseTest, ScopesKeptAsRecordsAnswerAsThoseMadeAtOnce) {
  const QByteArray golden = ReadAll(GoldenRegister());
  ASSERT_FALSE(golden.isEmpty());
  const QString rangeType = QStringLiteral("<wqsType Value=\"R\" Type=\"Text\" />");
  const QString testType = QStringLiteral("<wqsType Value=\"T\" Type=\"Text\" />");
  const struct {
    const char* what;
    QByteArray file;
  } files[] = {
      {"golden (test scopes with values, ranges types only)", golden},
      {"every scope its type only", ScopeVariant(golden, true)},
      {"a range with a value after a test scope of its type only",
       ScopeVariant(golden, true,
                    [&](QString& t) { t.replace(rangeType, rangeType + QStringLiteral("<wqsJointtype Value=\"BW\" Type=\"Text\" />")); })},
      {"the types swapped",
       ScopeVariant(golden, true,
                    [&](QString& t) {
                      const QString swap = QStringLiteral("<swap/>");
                      t.replace(testType, swap).replace(rangeType, testType).replace(swap, rangeType);
                    })},
      {"empty and odd types",
       ScopeVariant(golden, true,
                    [&](QString& t) {
                      t.replace(rangeType, QStringLiteral("<wqsType Value=\"\" Type=\"Text\" />"));
                      t.replace(testType, QStringLiteral("<wqsType Value=\"Prüfstück\" Type=\"Text\" />"));
                    })},
      {"a third scope, and scopes with an attribute",
       ScopeVariant(golden, true,
                    [&](QString& t) {
                      t.replace(QStringLiteral("</Scope>\n          </WQScopes>"),
                                QStringLiteral("</Scope><Scope><wqsType Value=\"C\" Type=\"Text\" /></Scope>\n          </WQScopes>"));
                      t.replace(QStringLiteral("<Scope>\n                  <wqsType"), QStringLiteral("<Scope Id=\"7\">\n                  <wqsType"));
                    })},
  };
  const auto scopeName = [](TWeldQualiScopeList* AList) { return TNameTable::Intern(AList->MaItem()->GetDataName()); };
  const struct {
    const char* what;
    std::function<void(TAllQualiData*)> edit;
  } cases[] = {
      {"nothing asked", [](TAllQualiData*) {}},
      {"a count", [](TAllQualiData* r) { EXPECT_GT(FirstQuali(r)->GetWQScopes()->Count(), 0); }},
      {"a process's items walked", [](TAllQualiData* r) { EXPECT_GT(ProcessScopes(FirstQuali(r))->ChildDatas().Count(), 0); }},
      {"the second item asked", [](TAllQualiData* r) { EXPECT_NE(FirstQuali(r)->GetWQScopes()->ItemData(1), nullptr); }},
      {"the range, then the computed scope",
       [](TAllQualiData* r) {
         TWeldQualiScopeList* scopes = FirstQuali(r)->GetWQScopes();
         scopes->byType(QStringLiteral("R"));
         EXPECT_NE(scopes->byType(QStringLiteral("C")), nullptr);
       }},
      {"the computed scope's caption first",
       [](TAllQualiData* r) {
         TWeldQualiScope* computed = ProcessScopes(FirstQuali(r))->byType(QStringLiteral("C"));
         ASSERT_NE(computed, nullptr);
         EXPECT_EQ(computed->ScopeType(), QStringLiteral("C"));
         EXPECT_NE(computed->ValueD(QStringLiteral("wqsCaption")), nullptr);
       }},
      {"a type that no scope has", [](TAllQualiData* r) { EXPECT_EQ(FirstQuali(r)->GetWQScopes()->byType(QStringLiteral("Z")), nullptr); }},
      {"looked up by the items' name",
       [&](TAllQualiData* r) {
         TWeldQualiScopeList* scopes = QualiAt(r, 1, 0)->GetWQScopes();
         EXPECT_EQ(scopes->ChildByName(scopeName(scopes)), scopes->ItemData(0));
       }},
      {"the register walked",
       [](TAllQualiData* r) {
         int nodes = 0;
         r->IterateDataItems([&](TBaseData*) { ++nodes; }, [](TBaseData*) {});
         EXPECT_GT(nodes, 0);
       }},
      {"the test scope's joint form changed",
       [](TAllQualiData* r) {
         if (TWeldQualiScope* test = FirstQuali(r)->GetWQScopes()->byType(QStringLiteral("T")))
           test->ValueD(QStringLiteral("wqsJointtype3"))->SetValue(QStringLiteral("vaPlateGroove"));
       }},
      {"a process's range type changed",
       [](TAllQualiData* r) {
         ProcessScopes(FirstQuali(r))->ItemData(1)->ValueD(QStringLiteral("wqsType"))->SetValue(QStringLiteral("X"));
       }},
      {"a qualification's scopes copied onto another's",
       [](TAllQualiData* r) {
         QualiAt(r, 1, 0)->GetWQScopes()->Assign(FirstQuali(r)->GetWQScopes(), TDataNoise::dnSilent);
       }},
      {"a qualification copied onto another",
       [](TAllQualiData* r) { QualiAt(r, 0, 1)->Assign(QualiAt(r, 1, 1), TDataNoise::dnSilent); }},
      {"a qualification deleted",
       [](TAllQualiData* r) {
         auto* welder = dynamic_cast<TWelder*>(r->GetWelders()->ItemData(1));
         welder->GetQualis()->Delete(welder->GetQualis()->ItemData(0));
       }},
      {"a list marked changed", [](TAllQualiData* r) { ProcessScopes(QualiAt(r, 1, 1))->SetModified(true); }},
      {"an edit, then the flags cleared",
       [](TAllQualiData* r) {
         ProcessScopes(FirstQuali(r))->ItemData(0)->ValueD(QStringLiteral("wqsJointtype3"))->SetValue(QStringLiteral("vaPipeFillet"));
         r->SetModified(false);
       }},
      {"a filter flag set on a range",
       [](TAllQualiData* r) {
         TWeldQualiScopeList* scopes = QualiAt(r, 1, 1)->GetWQScopes();
         for (int i = 0; i < scopes->Count(); ++i)
           scopes->ItemData(i)->ValueD(QStringLiteral("Filtered"))->SetValue(QStringLiteral("1"));
       }},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.what);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      TDataCreater::SetValuesOnFirstUse(false);
      TAllQualiData* eager = LoadIntoNewPool(f.file);
      TDataCreater::SetValuesOnFirstUse(true);
      ASSERT_NE(eager, nullptr);
      ASSERT_EQ(eager->GetWelders()->Count(), 2);
      c.edit(eager);
      const QStringList eagerFlags = Flags(eager);
      const QByteArray eagerPugi = PugiText(eager);
      const QByteArray eagerSaved = Save(eager);
      const QStringList eagerScopes = Scopes(eager);
      TAllQualiData* reg = LoadIntoNewPool(f.file);
      ASSERT_NE(reg, nullptr);
      c.edit(reg);
      EXPECT_EQ(Flags(reg), eagerFlags);
      EXPECT_EQ(PugiText(reg), eagerPugi);
      EXPECT_TRUE(Save(reg) == eagerSaved);
      EXPECT_EQ(Scopes(reg), eagerScopes);
    }
  }
}

// Scopes whose elements hold their type alone answer after a load as made
// ones: the type of their place, unchanged, the computed scope behind them,
// and the process's test scope follows the qualification's joint.
TEST_F(ScopeFirstUseTest, ScopesOfTheirTypeAloneAnswerAfterALoad) {
  TAllQualiData* reg = LoadIntoNewPool(ScopeVariant(ReadAll(GoldenRegister()), true));
  ASSERT_NE(reg, nullptr);
  TWeldQuali* quali = FirstQuali(reg);
  ASSERT_NE(quali, nullptr);
  TWeldQualiScopeList* scopes = quali->GetWQScopes();
  TWeldQualiScopeList* process = ProcessScopes(quali);
  EXPECT_TRUE(quali->IsVisible());
  EXPECT_FALSE(reg->GetModified());
  TWeldQualiScope* range = scopes->byType(QStringLiteral("R"));
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(scopes->IndexOfData(range), 1);
  EXPECT_EQ(range->ScopeType(), QStringLiteral("R"));
  EXPECT_FALSE(range->GetModified());
  EXPECT_EQ(scopes->Count(), 3);
  // the process's test scope follows the qualification's joint
  TWeldQualiScope* test = process->byType(QStringLiteral("T"));
  ASSERT_NE(test, nullptr);
  scopes->byType(QStringLiteral("T"))->ValueD(QStringLiteral("wqsJointtype"))->SetValue(QStringLiteral("BW"));
  EXPECT_EQ(test->ValueD(QStringLiteral("wqsJointtype"))->GetValue(), QStringLiteral("BW"));
}
