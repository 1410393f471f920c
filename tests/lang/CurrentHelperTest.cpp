#include <gtest/gtest.h>

#include "lang/CurrentHelper.h"
#include "data/node/ValueData.h"

using namespace morv;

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

// A timing value counts only when its catalogue enables it; a value without
// a catalogue entry is not enabled (the catalogue's rules are tested with
// the WPQR document).
TEST(CurrentHelper, TimingValuesWithoutACatalogueEntryAreNotEnabled) {
  TBaseData current(nullptr, QStringLiteral("StromVer"));
  new TValueData(&current, QStringLiteral("Grund"));
  for (const char* name : {"Start", "Anstieg", "Impuls", "Dauer1", "Dauer2", "Freq", "Abstieg", "End"})
    new TValueData(&current, QString::fromUtf8(name));
  EXPECT_TRUE(TMorvCurrentHelper::hasOnlyBaseCurrent(&current));
}
