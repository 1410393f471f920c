/*
 * These tests check when a current node counts as having a base current only. Nodes are built by
 * hand under a parent on the stack, and the global NodeEnabled hook decides which of them are
 * enabled. The last test runs without that hook, so there the mere presence of a timing value
 * decides.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "data/Hooks.h"
#include "data/node/CurrentHelper.h"
#include "data/node/ValueData.h"

using namespace morv;

namespace {

// The hook is global, so the destructor clears it even when an assertion leaves the test early.
struct EnableGuard {
  explicit EnableGuard(std::function<bool(TBaseData*)> f) { DataHooks().NodeEnabled = std::move(f); }
  ~EnableGuard() { DataHooks().NodeEnabled = nullptr; }
};

}  // namespace

TEST(CurrentHelper, OnlyACurrentDataNodeIsAsked) {
  TBaseData other(nullptr, QStringLiteral("Lage"));
  try {
    TMorvCurrentHelper::hasOnlyBaseCurrent(&other);
    FAIL() << "no assertion failure";
  } catch (const EAssertionFailed& e) {
    EXPECT_STREQ(e.what(), "This is not a Current-Data");
  }
  EXPECT_THROW(TMorvCurrentHelper::hasOnlyBaseCurrent(nullptr), EAssertionFailed);
}

TEST(CurrentHelper, BaseCurrentOnlyWhenNoTimingValueIsEnabled) {
  TBaseData current(nullptr, QStringLiteral("StromVer"));
  new TValueData(&current, QStringLiteral("Grund"));
  for (const char* name : {"Start", "Anstieg", "Impuls", "Dauer1", "Dauer2", "Freq", "Abstieg", "End"})
    new TValueData(&current, QString::fromUtf8(name));

  QSet<QString> enabled;
  // The lambda holds a reference to the set, so each later assignment to enabled changes the
  // hook's answers without installing it again.
  EnableGuard guard([&enabled](TBaseData* n) { return enabled.contains(n->GetDataName()); });
  EXPECT_TRUE(TMorvCurrentHelper::hasOnlyBaseCurrent(&current));
  enabled = {QStringLiteral("Grund")};
  EXPECT_TRUE(TMorvCurrentHelper::hasOnlyBaseCurrent(&current));
  for (const char* name : {"Start", "Impuls", "End"}) {
    enabled = {QString::fromUtf8(name)};
    EXPECT_FALSE(TMorvCurrentHelper::hasOnlyBaseCurrent(&current)) << name;
  }
}

TEST(CurrentHelper, WithoutRulesAPresentTimingValueCounts) {
  TBaseData current(nullptr, QStringLiteral("StromVer"));
  new TValueData(&current, QStringLiteral("Grund"));
  EXPECT_TRUE(TMorvCurrentHelper::hasOnlyBaseCurrent(&current));
  new TValueData(&current, QStringLiteral("Freq"));
  EXPECT_FALSE(TMorvCurrentHelper::hasOnlyBaseCurrent(&current));
}
