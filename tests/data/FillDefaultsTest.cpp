// The defaults a node's catalogue fill gives the values it makes at once:
// the same texts, modified flags, handler calls of the nodes above and
// notices to whoever listens, whether anyone listens or not.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "DataTestSupport.h"
#include "MatrixLoaderTestSupport.h"
#include "data/catalogue/DataFactory.h"
#include "data/node/ValueData.h"

using namespace morv;

namespace {

class FillDefaultsTest : public cattest::CleanMatrices {
 protected:
  void SetUp() override {
    CleanMatrices::SetUp();
    cattest::LoadFixture(MatrixList(), "FixLazy", "FixLazy.xml");
  }
  void TearDown() override {
    TDataCreater::SetValuesOnFirstUse(true);
    CleanMatrices::TearDown();
  }
};

// What a fill under a document root shows: the handler calls of the root,
// the notices its observer hears (none without one), and per value made
// its text and flags.
struct TFillSeen {
  QStringList log;
  QString values;
};

enum class TListen { nobody, fromTheStart, fromTheFirstHandlerCall };

TFillSeen FillUnderRoot(bool ALazy, TListen AListen) {
  TFillSeen seen;
  auto root = std::make_unique<TBaseData>(nullptr, QStringLiteral("Root"));
  std::shared_ptr<datatest::RecordingObserver> observer;
  if (AListen == TListen::fromTheStart) observer = datatest::Observe(root.get(), QStringLiteral("root"), &seen.log);
  root->SetOnParamChanged2([&](TValueData* p) {
    seen.log << QStringLiteral("param:") + p->GetDataNamePath() + u'=' + p->StoredText();
    if (AListen == TListen::fromTheFirstHandlerCall && !observer)
      observer = datatest::Observe(root.get(), QStringLiteral("root"), &seen.log);
  });
  auto* node = new TBaseData(root.get(), QStringLiteral("Lazy"));
  TDataCreater::SetValuesOnFirstUse(ALazy);
  CreateValues(node);
  TDataCreater::SetValuesOnFirstUse(true);
  // made so far, without making the others
  const auto describe = [&](const auto& self, const TBaseData& ANode) -> void {
    for (const TBaseData* child : ANode.MadeChildren()) {
      if (const TValueData* v = child->AsValue())
        seen.values += v->GetDataName() + u'=' + v->StoredText() + u'/' + QString::number(v->Modified()) +
                       QString::number(v->HasFieldDefault()) + u' ';
      else
        self(self, *child);
    }
  };
  describe(describe, *node);
  seen.values += QStringLiteral("node modified ") + QString::number(node->GetModified());
  return seen;
}

}  // namespace

TEST_F(FillDefaultsTest, DefaultsOfValuesMadeAtOnceAreHeardAsBeforeWhoeverListens) {
  for (const bool lazy : {true, false}) {
    SCOPED_TRACE(lazy ? "values on first use" : "every value at once");
    const TFillSeen heard = FillUnderRoot(lazy, TListen::fromTheStart);
    // every default made at once went through the one path of a change
    QStringList params, notices;
    for (const QString& line : heard.log) (line.startsWith(u"param:") ? params : notices) << line;
    if (lazy) {
      EXPECT_EQ(params, QStringList({"param:Root/Lazy/Name=abc", "param:Root/Lazy/Gap=1.5"}));
      EXPECT_EQ(notices.count(), 2 * 3);
    } else {
      EXPECT_EQ(params.count(), 5);
      EXPECT_TRUE(params.contains(u"param:Root/Lazy/Sub/SubA=sa")) << params.join(u' ').toStdString();
      EXPECT_EQ(notices.count(), 5 * 3);
    }
    EXPECT_TRUE(notices.contains(u"root:changing:abc")) << notices.join(u' ').toStdString();
    EXPECT_TRUE(notices.contains(u"root:value:1.5")) << notices.join(u' ').toStdString();
    EXPECT_TRUE(heard.values.contains(u"Name=abc/11")) << heard.values.toStdString();
    EXPECT_TRUE(heard.values.endsWith(u"node modified 1")) << heard.values.toStdString();

    // Nobody listening: the same handler calls, texts and flags.
    const TFillSeen alone = FillUnderRoot(lazy, TListen::nobody);
    EXPECT_EQ(alone.log, params);
    EXPECT_EQ(alone.values, heard.values);

    // An observer that a handler subscribes hears the rest as it would
    // have: from the notice after that handler's call on.
    const TFillSeen late = FillUnderRoot(lazy, TListen::fromTheFirstHandlerCall);
    QStringList expected = heard.log;
    expected.removeAt(expected.indexOf(u"root:changing:abc"));
    EXPECT_EQ(late.log, expected);
    EXPECT_EQ(late.values, heard.values);
  }
}
