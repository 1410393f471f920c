// Every date of a WPS printout is written as the print language writes
// dates, whatever the user's locale stores: German 05.03.2026, English
// 05/03/2026 (as the English interface writes them). The dates of the head
// and the date of the footer agree; a printout in two languages writes its
// dates as its first language does.
#include <QRegularExpression>
#include <QTemporaryDir>

#include "WPSPrintTestSupport.h"
#include "framework/DateUtils.h"
#include "print/preview/Paginator.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

class WPSPrintDatesTest : public wpsprinttest::WPSPrintFixture {
 protected:
  void TearDown() override {
    SetTodayForTests(QDate());
    WPSPrintFixture::TearDown();
  }
  QTemporaryDir out;
};

TEST_F(WPSPrintDatesTest, EveryDateFollowsThePrintLanguage) {
  const struct {
    const char* Locale;
    const char* Language1;
    const char* Language2;
    const char* Written;
  } cases[] = {
      {"de_DE", "en", "", "05/03/2026"}, {"de_DE", "de", "", "05.03.2026"}, {"de_DE", "en", "de", "05/03/2026"},
      {"en_GB", "de", "", "05.03.2026"}, {"en_GB", "en", "", "05/03/2026"}, {"en_US", "en", "", "05/03/2026"},
  };
  SetTodayForTests(QDate(2026, 3, 5));
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Locale) + " " + c.Language1 + "+" + c.Language2);
    morvtest::LocaleGuard locale(QString::fromLatin1(c.Locale));
    Lingua().SetPrintLangID1(QString::fromLatin1(c.Language1));
    Lingua().SetPrintLangID2(QString::fromLatin1(c.Language2));
    auto wps = MakeWPS({{"141", "11"}});
    wps->ValueD(QStringLiteral("DataA/Datum1"))->SetDT(double(DayNumber(QDate(2026, 3, 5))));
    wps->ValueD(QStringLiteral("DataA/Ersteller"))->SetValue(QStringLiteral("J. Smith"));
    Prepare(wps.get());
    TPrintPaginator pages;
    pages.Load(doc);
    const QString file = out.filePath(QStringLiteral("wps-%1.pdf").arg(++n));
    QString error;
    ASSERT_TRUE(WritePrintPdf(pages, file, QStringLiteral("WPS"), &error)) << error.toStdString();
    const QString text = wpsprinttest::ReadPdfText(file).Pages.join(u' ');
    static const QRegularExpression anyDate(QStringLiteral("\\b\\d{1,2}[./-]\\d{1,2}[./-]\\d{2,4}\\b"));
    QStringList dates;
    for (auto it = anyDate.globalMatch(text); it.hasNext();) dates << it.next().captured(0);
    // the head's date and the footer's date of today, both in one form
    EXPECT_GE(dates.size(), 2) << text.toStdString();
    for (const QString& d : dates) EXPECT_EQ(d, QString::fromLatin1(c.Written)) << text.toStdString();
  }
}

}  // namespace
