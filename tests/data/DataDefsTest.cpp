/*
 * Checks the text codes of sort directions and the conversion of TQualiDataShowKind to its name
 * and back.
 */
#include <gtest/gtest.h>

#include "data/node/DataDefs.h"
#include "data/node/DataTypes.h"

using namespace morv;

TEST(DataDefs, SortDirectionValueCodes) {
  EXPECT_EQ(SortDirectionValueCode(0), QStringLiteral("vaSortAscending"));
  EXPECT_EQ(SortDirectionValueCode(1), QStringLiteral("vaSortDescending"));
  // Only 0 and 1 have a code; a number on either side gives an empty string, not an error.
  EXPECT_EQ(SortDirectionValueCode(2), QString());
  EXPECT_EQ(SortDirectionValueCode(-1), QString());
}

TEST(DataDefs, QualiDataShowKindNames) {
  for (TQualiDataShowKind k : {TQualiDataShowKind::dskTest, TQualiDataShowKind::dskRange})
    EXPECT_EQ(TWTQualiDataShowKindHelper::Create(TWTQualiDataShowKindHelper::ToString(k)), k);
  EXPECT_EQ(TWTQualiDataShowKindHelper::ToString(TQualiDataShowKind::dskRange), QStringLiteral("dskRange"));
  // names compare exactly
  EXPECT_THROW(TWTQualiDataShowKindHelper::Create(QStringLiteral("dsktest")), EConvertError);
  TQualiDataShowKind k = TQualiDataShowKind::dskRange;
  // Unlike Create, TryCreate reports an unknown name by returning false, and k must keep its
  // earlier value.
  EXPECT_FALSE(TWTQualiDataShowKindHelper::TryCreate(QString(), k));
  EXPECT_EQ(k, TQualiDataShowKind::dskRange);
}
