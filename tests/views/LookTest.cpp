/*
 * Checks the colours and looks that are put on controls: the colour table, the caption bar for the
 * world norms, button looks, label colours and panels. Each test sets up its own objects and reads
 * the settings back from them, except that the caption bar's colour is compared with the shared
 * table.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "controls/Button.h"
#include "controls/CaptionBar.h"
#include "controls/Colors.h"
#include "controls/Panel.h"
#include "views/Colors.h"
#include "views/Look.h"

using namespace morv;

TEST(MorvColors, KindsAndChanges) {
  TMorvColors colors;
  EXPECT_EQ(colors.GetColor(ckNull).alpha(), 0);
  EXPECT_EQ(colors.GetColor(ckISO), QColor(0, 0, 0xFF));
  EXPECT_EQ(colors.GetColor(ckAWS), QColor(0, 0xB0, 0));
  EXPECT_EQ(colors.GetColor(ckWorldNorm_Other), QColor(0xD2, 0xB4, 0x8C));
  colors.SetColor(ckISO, Qt::black);
  EXPECT_EQ(colors.GetColor(ckISO), QColor(Qt::black));
  // A kind outside the enum gives an invalid colour, which is not the same as the fully
  // transparent one of ckNull.
  EXPECT_FALSE(colors.GetColor(TMorvColorKind(99)).isValid());
}

TEST(ControlConfigurator, WorldNormCaptionBar) {
  struct Case {
    const char* Zone;
    QStringList Captions;
    QStringList Tags;
  };
  // Only zone "W" offers "Other"; an empty zone gets the same three items as "Q".
  const Case cases[] = {
      {"Q", {"ISO", "ASME", "AWS"}, {"E", "A", "W"}},
      {"W", {"ISO", "ASME", "AWS", "Other"}, {"E", "A", "W", "X"}},
      {"", {"ISO", "ASME", "AWS"}, {"E", "A", "W"}},
  };
  for (const Case& c : cases) {
    TmyCaptionBar bar;
    bar.AddBarItem(QStringLiteral("left over"));
    // twice: the items are replaced, not added again
    TMorvControlConfigurator::ConfigWorldNormCapBar(&bar, QLatin1String(c.Zone));
    TMorvControlConfigurator::ConfigWorldNormCapBar(&bar, QLatin1String(c.Zone));
    QStringList captions, tags;
    for (int i = 0; i < bar.Count(); ++i) {
      captions << bar.Items(i)->Caption();
      tags << bar.Items(i)->sTag();
    }
    EXPECT_EQ(captions, c.Captions) << c.Zone;
    EXPECT_EQ(tags, c.Tags) << c.Zone;
    EXPECT_EQ(bar.FocusedItem(), bar.Items(0));
    EXPECT_EQ(bar.Items(1)->Color(), MorvColors().GetColor(ckASME));
    EXPECT_EQ(bar.LeftEdge(), 20);
    EXPECT_EQ(bar.RightEdge(), 20);
    EXPECT_EQ(bar.BorderWidth(), 2);
    EXPECT_FALSE(bar.ColorHot().isValid());
    EXPECT_FALSE(bar.ColorSel().isValid());
  }
}

TEST(MorvLook, ButtonLooks) {
  TmyButton home, plain;
  // Read before the look is applied, because ltButton must leave the font colour alone while
  // ltHome turns it white.
  const QColor font = plain.ColorFont();
  TMorvLook::InitmyButtonLook(&home, ltHome);
  TMorvLook::InitmyButtonLookRange({&plain, nullptr}, ltButton);
  for (TmyButton* b : {&home, &plain}) {
    EXPECT_EQ(b->ColorHover(), QColor(0xAD, 0xB9, 0xCA));
    EXPECT_EQ(b->ColorClick(), QColor(0xAD, 0xB9, 0xCA));
    EXPECT_EQ(b->ColorFontClick(), QColor(Qt::white));
  }
  EXPECT_EQ(home.ColorFont(), QColor(Qt::white));
  EXPECT_EQ(plain.ColorFont(), font);
}

TEST(GUIUtils, LabelsOneLevelDownAndPanels) {
  QWidget top;
  auto* direct = new QLabel(&top);
  auto* box = new QWidget(&top);
  auto* deep = new QLabel(box);
  // The default depends on the style, so it is read here and not written as a constant.
  const QColor before = deep->palette().color(QPalette::WindowText);
  TMorvGUIUtils::ColorizingLabels(&top);
  EXPECT_EQ(direct->palette().color(QPalette::WindowText), QColor(0x55, 0x55, 0x55));
  EXPECT_EQ(deep->palette().color(QPalette::WindowText), before);

  TPanel a, b;
  // Starts from a visible bevel, so that bvNone below can only come from the call.
  a.SetBevelOuter(bvRaised);
  TMorvGUIUtils::InitPanles({&a, &b});
  EXPECT_FALSE(a.ShowCaption());
  EXPECT_EQ(a.BevelOuter(), bvNone);
  EXPECT_FALSE(b.ShowCaption());
}
