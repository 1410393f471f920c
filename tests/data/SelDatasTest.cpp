// The selection list (notices in order, weak items) and the data-module
// base (environment, bus, images, data).
#include <gtest/gtest.h>

#include <QPainter>
#include <memory>

#include "DataTestSupport.h"
#include "data/DMBase.h"
#include "data/node/BaseItem.h"
#include "data/node/SelDatas.h"
#include "framework/Environment.h"
#include "framework/Images.h"

using namespace morv;

namespace {

// Members are destroyed in reverse order, so the two items go while the list still exists, and the
// log and the owner outlive the observer that was given their addresses.
struct SelFixture {
  TBaseData owner{nullptr, QStringLiteral("AllQualiData")};
  QStringList log;
  // Listens on the owner, not on the list, so the log holds the notices that the list sends out
  // through its owner.
  std::shared_ptr<datatest::RecordingObserver> obs = datatest::Observe(&owner, QStringLiteral("o"), &log);
  TSelectionList sel{&owner};
  std::unique_ptr<TBaseItem> welder = std::make_unique<TBaseItem>(nullptr, QStringLiteral("Welder"));
  std::unique_ptr<TBaseItem> quali = std::make_unique<TBaseItem>(nullptr, QStringLiteral("Qualification"));
};

}  // namespace

TEST(SelectionListTest, NoticesComeInOrderAndStateFollows) {
  struct Case {
    const char* name;
    std::function<void(SelFixture&)> act;
    QStringList expected;
  };
  // The pair that closes an update, property notice first; comparing whole lists also catches a
  // notice that is doubled or out of order.
  const QStringList changed{QStringLiteral("o:task:&ObsPropertyDataChanged"), QStringLiteral("o:task:&ObsSelDatasChanged")};
  const std::vector<Case> cases = {
      {"select none clears, then property and selection notices",
       [](SelFixture& f) { f.sel.SelectData(nullptr); },
       QStringList{QStringLiteral("o:task:&ObsClearSelection")} + changed},
      {"unmatched EndUpdate still reports", [](SelFixture& f) { f.sel.EndUpdate(); }, changed},
      {"nested updates report once",
       [](SelFixture& f) {
         // Two begins need two ends: the Add and the inner EndUpdate stay silent, and the outer
         // EndUpdate sends the pair once. A report from each EndUpdate would put four entries into
         // the log.
         f.sel.BeginUpdate();
         f.sel.BeginUpdate();
         f.sel.Add(f.welder.get());
         f.sel.EndUpdate();
         f.sel.EndUpdate();
       },
       changed},
      {"focus on a node owner tells nothing", [](SelFixture& f) { f.sel.SetFocusedData(f.welder.get()); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each case, so the log starts empty and no open update is carried over.
    SelFixture f;
    c.act(f);
    EXPECT_EQ(f.log, c.expected);
    // Holds for the unmatched EndUpdate too: the counter must not drop to -1, or the next
    // BeginUpdate would only bring it back to zero.
    EXPECT_EQ(f.sel.UpdateCount(), 0);
  }
}

TEST(SelectionListTest, SelectDataFocusKindAndWeakItems) {
  SelFixture f;
  f.sel.SelectData(f.welder.get());
  EXPECT_EQ(f.sel.FocusedData(), f.welder.get());
  EXPECT_EQ(f.sel.SinglePropertyData(), f.welder.get());
  // Both items are plain TBaseItem objects that differ only in their name, so the kind has to
  // follow from the name.
  EXPECT_EQ(f.sel.GetSelectionKind(), TSelectionKind::skWelder);
  EXPECT_FALSE(f.sel.GetMultiSelect());

  f.sel.BeginUpdate();
  f.sel.Add(f.quali.get());
  f.sel.Add(f.quali.get());  // once only
  f.sel.EndUpdate();
  // The welder from SelectData plus the qualification; Add keeps what was selected and ignores the
  // repeated pointer.
  EXPECT_EQ(f.sel.Count(), 2);
  EXPECT_TRUE(f.sel.GetMultiSelect());
  // With two items there is no single one whose properties could be shown, so the answer is null
  // and not the first item.
  EXPECT_EQ(f.sel.SinglePropertyData(), nullptr);

  // an item that dies leaves the selection and the focus
  f.welder.reset();
  EXPECT_EQ(f.sel.Count(), 1);
  EXPECT_EQ(f.sel.FocusedData(), nullptr);
  // The kind is worked out from what is left, so it changes from welder to qualification without a
  // new selection.
  EXPECT_EQ(f.sel.GetSelectionKind(), TSelectionKind::skQuali);

  f.sel.SelectData(nullptr);
  EXPECT_TRUE(f.sel.GetisEmpty());
  EXPECT_EQ(f.sel.GetSelectionKind(), TSelectionKind::skNone);
}

TEST(SelectionListTest, FocusNoticeGoesThroughAnItemOwnerOnce) {
  // The owner is a TBaseItem here, while SelFixture has a TBaseData owner; that difference decides
  // whether a change of focus is told.
  TBaseItem owner(nullptr, QStringLiteral("Welder"));
  QStringList log;
  auto obs = datatest::Observe(&owner, QStringLiteral("o"), &log);
  TSelectionList sel(&owner);
  TBaseItem quali(nullptr, QStringLiteral("Qualification"));
  sel.SetFocusedData(&quali);
  sel.SetFocusedData(&quali);  // the focused item again: nothing
  EXPECT_EQ(log, QStringList{QStringLiteral("o:task:&ObsListItemFocused")});
  log.clear();
  sel.SelectData(nullptr);  // the focus leaves last
  // Only the last entry is compared, because clearing the selection may send other notices before
  // the one for the focus.
  EXPECT_EQ(log.last(), QStringLiteral("o:task:&ObsListItemFocused"));
}

namespace {

class FakeImages : public TObject, public IImages {
 public:
  int GetImageIndex(TImageListType, const QString&) override { return -1; }
  void InitControls(const QList<QObject*>&, TImageListType) override {}
  void AssignImage(QObject*, const QString&, TImageListType) override {}
  void AssignImage(QObject*, int, TImageListType) override {}
  void Draw(QPainter&, int, int, int, bool) override {}
  void Draw(QPainter&, int, int, const QString&, bool) override {}
  // The answer that the test relies on: 32 for ltBig turns up as "images32" in the module's calls
  // and so shows that this object was handed over.
  int Size(TImageListType t) const override { return t == TImageListType::ltBig ? 32 : 16; }
  TmyImageList* WorkImageList(TImageListType, bool) override { return nullptr; }
};

// Writes each hook that the base class calls into one list, so the test can check both their order
// and their number.
class ProbeModule : public TDMBase {
 public:
  void InitLang() override { calls << QStringLiteral("lang"); }
  void InitImages(IImages* AImages) override { calls << QStringLiteral("images%1").arg(AImages->Size(TImageListType::ltBig)); }
  void AfterSetData() override { calls << QStringLiteral("data"); }
  QStringList calls;
};

}  // namespace

TEST(DMBaseTest, EnvironmentBusImagesAndData) {
  TqorEnvObjects registry;
  TqorEnvironment env(registry);
  FakeImages images;
  // Has to be registered before AfterInitEnvironment, which passes the service on to InitImages.
  env.Services.SetInterface(ServiceID<IImages>(), &images);

  auto module = std::make_unique<ProbeModule>();
  EXPECT_EQ(module->GetEnvironment(), nullptr);
  module->AfterInitEnvironment();  // without an environment: nothing
  EXPECT_TRUE(module->calls.isEmpty());

  env.RegisterObject(QStringLiteral("DMProbe"), module.get());
  EXPECT_EQ(module->GetEnvironment(), &env);  // found through the registry
  module->SetEnvironment(&env);
  module->SetEnvironment(&env);  // once only on the bus
  module->AfterInitEnvironment();
  EXPECT_EQ(module->calls, (QStringList{QStringLiteral("images32"), QStringLiteral("lang")}));

  module->calls.clear();
  env.EventFIFO()->SendEvent(1);
  env.EventFIFO()->SendEvent(2);
  // One entry for two events: only one of the two numbers leads to InitLang, and a second
  // subscription by the repeated SetEnvironment would have doubled it.
  EXPECT_EQ(module->calls, QStringList{QStringLiteral("lang")});

  module->calls.clear();
  TBaseData doc(nullptr, QStringLiteral("WPSData"));
  module->SetData(&doc);
  module->SetData(&doc);
  EXPECT_EQ(module->GetData(), &doc);
  // Setting the same document again does not run AfterSetData a second time.
  EXPECT_EQ(module->calls, QStringList{QStringLiteral("data")});

  // a module that goes leaves the environment and the bus
  module.reset();
  EXPECT_EQ(env.Obj(QStringLiteral("DMProbe")), nullptr);
  EXPECT_EQ(env.EventFIFO()->SubscriberCount(), 0);
}
