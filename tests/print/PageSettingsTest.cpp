// Page settings of a printout in the settings tree, and template names.
#include <gtest/gtest.h>

#include "framework/Settings.h"
#include "print/preview/PageSettings.h"

using namespace morv;

TEST(PageSettings, DefaultsReadAndWrite) {
  TPrintPageSetup setup;
  SettingsLoadPageDefaults(setup);
  EXPECT_EQ(setup.MarginTwips, QMarginsF(1134, 1134, 567, 1134));

  TXSettingsBase section(QStringLiteral("PrintWPS"));
  // No "Page" node: nothing changes.
  TPrintPageSetup before = setup;
  LoadPageSettings(setup, &section);
  EXPECT_EQ(setup, before);

  // Zero, missing and non-numeric values keep what is there; landscape is always taken.
  TXSettingsBase* page = section.N(QStringLiteral("Page"));
  page->V(QStringLiteral("Width"))->SetS(QStringLiteral("abc"));
  page->V(QStringLiteral("Height"))->SetI(0);
  page->V(QStringLiteral("LeftMargin"))->SetI(567);
  page->V(QStringLiteral("Landscape"))->SetB(true);
  LoadPageSettings(setup, &section);
  EXPECT_EQ(setup.PaperTwips, before.PaperTwips);
  EXPECT_EQ(setup.MarginTwips, QMarginsF(567, 1134, 567, 1134));
  EXPECT_TRUE(setup.Landscape);

  // Written and read back whole, in the stored order.
  TPrintPageSetup a3;
  a3.PaperTwips = QSizeF(16838, 23811);
  a3.MarginTwips = QMarginsF(1000, 900, 800, 700);
  TXSettingsBase other(QStringLiteral("PrintWPQR"));
  WritePageSettings(a3, &other);
  TXSettingsBase* written = other.byNameWithNull(QStringLiteral("Page"));
  ASSERT_NE(written, nullptr);
  ASSERT_EQ(written->GetValueCount(), 7);
  EXPECT_EQ(written->GetValue(0)->Name, QStringLiteral("Width"));
  EXPECT_EQ(written->GetValue(6)->Name, QStringLiteral("Landscape"));
  TPrintPageSetup back;
  LoadPageSettings(back, &other);
  EXPECT_EQ(back, a3);
}

TEST(PageSettings, OnlyPlainTemplateNames) {
  const struct {
    const char* Name;
    bool Plain;
  } cases[] = {{"wps_iso15609", true}, {"WPS-Body.html", true}, {"../secret", false}, {"a/b", false},
               {"a\\b", false},        {"C:x", false},           {"", false},          {"..", false},
               {"x\ty", false}};
  for (const auto& c : cases)
    EXPECT_EQ(TemplateNameError(QString::fromLatin1(c.Name)).isEmpty(), c.Plain) << c.Name;
}
