// The hints of the filter tab's name edits say what the edit searches: a
// name typed into the edit hinted "Last name" finds welders by their last
// name, into "First name" by their first name, as the welder's own page
// calls the two fields.
#include <QTest>

#include "WelderUITestSupport.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "lang/filters/FilterB.h"
#include "welderui/lists/WelderFilterPage.h"

using namespace morv;
using namespace welderuitest;

namespace {

class WelderFilterHintsTest : public WelderUITest {
 protected:
  void SetUp() override {
    WelderUITest::SetUp();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  }
};

}  // namespace

TEST_F(WelderFilterHintsTest, EachNameEditSearchesTheFieldItsHintNames) {
  TWelder* a = AddWelder("Becker");
  Set(a, "SurName", "Anna");
  TWelder* b = AddWelder("Anna");  // a last name that is someone's first name
  Set(b, "SurName", "Carla");
  const struct {
    const char* Hint;
    const char* Typed;
    TWelder* Found;
  } cases[] = {{"wN5", "Anna", b}, {"wN0", "Anna", a}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Hint);
    TWelderQualiFilter filter;
    qint64 now = 1000;
    TffPropsWelderFilter page;
    page.SetFilter(&filter);
    page.Delay()->SetClock([&now] { return now; });
    page.SetData(Reg());
    page.AfterSetData();
    const QString hint = Lingua().Text(QStringLiteral("WQ"), QString::fromLatin1(c.Hint));
    TWelderFilterEdit* edit = nullptr;
    for (TWelderFilterEdit* e : {page.eName, page.eSurName})
      if (e->Hint() == hint) edit = e;
    ASSERT_NE(edit, nullptr) << hint.toStdString();
    QTest::keyClicks(edit, QString::fromLatin1(c.Typed));
    now += 500;
    page.Delay()->Poll();
    for (TWelder* w : {a, b}) EXPECT_EQ(w->ValueD("Visible")->GetAsBoolean(), w == c.Found) << Text(w, "Name").toStdString();
  }
}
