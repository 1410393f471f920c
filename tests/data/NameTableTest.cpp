#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "data/node/NameTable.h"

using namespace morv;

TEST(NameTable, EqualTextsShareOneCopyWhateverTheirSource) {
  const QString* a = TNameTable::Intern(QString::fromLatin1("Welder"));
  EXPECT_EQ(a, TNameTable::Intern(QStringLiteral("Welder")));
  EXPECT_EQ(a, TNameTable::Intern(QString::fromUtf8("Welder")));
  EXPECT_EQ(*a, "Welder");
  EXPECT_EQ(TNameTable::Intern(QString()), TNameTable::Empty());
}

TEST(NameTable, ATextChangedOrFreedAfterItWasInternedIsNotMistaken) {
  // The same text object interned, then changed in place: the new text.
  QString text = QString::fromLatin1("Abc");
  EXPECT_EQ(*TNameTable::Intern(text), "Abc");
  text[0] = u'X';
  EXPECT_EQ(*TNameTable::Intern(text), "Xbc");
  text.chop(1);
  EXPECT_EQ(*TNameTable::Intern(text), "Xb");

  // Many short-lived texts of one length (their memory is reused): each
  // gives its own name.
  for (int i = 0; i < 2000; ++i) {
    const QString name = QStringLiteral("N%1").arg(i % 1000, 4, 10, QLatin1Char('0'));
    ASSERT_EQ(*TNameTable::Intern(name), name);
  }
}
