#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "framework/Hooks.h"
#include "framework/Settings.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

TXSettingsBase* alarm() {
  return XSetter->N({QStringLiteral("Options"), QStringLiteral("WQOptions"), QStringLiteral("Alarm")});
}

int alarmDays(const char* Name) { return alarm()->V(QString::fromLatin1(Name))->GetI(); }

// A readable dump of a section tree: names, indexes and values in order.
QString dump(const TXSettingsBase* S, const QString& Indent = QString()) {
  QString out;
  for (int i = 0; i < S->GetValueCount(); ++i)
    out += Indent + S->GetValue(i)->Name + QLatin1Char('=') + S->GetValue(i)->FS + QLatin1Char('\n');
  for (int i = 0; i < S->GetChildCount(); ++i) {
    out += Indent + QLatin1Char('[') + S->GetChild(i)->NodeName + QStringLiteral("]\n");
    out += dump(S->GetChild(i), Indent + QStringLiteral("  "));
  }
  return out;
}

QByteArray readAll(const QString& Path) {
  QFile f(Path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameworkHooks().SettingsErrorReporter = [this](const QString& m) { messages << m; };
  }
  QString file(const char* Name) const { return dir.filePath(QString::fromLatin1(Name)); }

  QTemporaryDir dir;
  QStringList messages;
};

}  // namespace

TEST_F(SettingsTest, DefaultsWithoutAFile) {
  TdmSettingsXML dm(file("sub/folder/morvane.config.xml"));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("sub/folder")));
  ASSERT_TRUE(dm.ReadSettings());
  const int expected[] = {0, 14, 28, 0, 14, 28, 0, 90, 180};
  const char* names[] = {"ExtensionPassed", "ExtensionAlarm", "ExtensionWarning",
                         "ApprovalPassed",  "ApprovalAlarm",  "ApprovalWarning",
                         "OtherCertPassed", "OtherCertAlarm", "OtherCertWarning"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(alarmDays(names[i]), expected[i]) << names[i];
  EXPECT_EQ(XSetter->N(QStringLiteral("PrintWPS"))->V(QStringLiteral("Pagination"))->FS,
            QStringLiteral("True"));
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_TRUE(
      TdmSettingsXML::DefaultFileName().endsWith(QStringLiteral("/tarvo/morvane/morvane.config.xml")));
}

TEST_F(SettingsTest, StoredAlarmBesideDefaultsAndSkippedElements) {
  TdmSettingsXML dm(morvtest::TestDataDir() + "/settings-alarm.xml");
  ASSERT_TRUE(dm.ReadSettings());
  EXPECT_EQ(alarmDays("ExtensionAlarm"), 7);
  EXPECT_EQ(alarmDays("ExtensionWarning"), 28);
  EXPECT_EQ(alarmDays("OtherCertAlarm"), 90);
  EXPECT_EQ(alarmDays("OtherCertWarning"), 180);
  TXSettingsBase* grid = XSetter->byNameWithNull(QStringLiteral("Grid"));
  ASSERT_TRUE(grid);
  // "Size" and "Column" elements with an attribute are no values; a section
  // may not be called "Value".
  EXPECT_FALSE(grid->ValueExists(QStringLiteral("Size")));
  EXPECT_FALSE(grid->ValueExists(QStringLiteral("Column")));
  EXPECT_EQ(grid->GetChildCount(), 0);
  EXPECT_EQ(grid->V(QStringLiteral("Width"))->GetI(), 80);
}

TEST_F(SettingsTest, RoundTripOfSectionsAndIndexedValues) {
  const QString path = file("morvane.config.xml");
  QString before;
  {
    TdmSettingsXML dm(path);
    dm.ReadSettings();
    TXSettingsBase* cols = XSetter->N({QStringLiteral("WelderList"), QStringLiteral("TreeColumns")});
    for (int i = 0; i < 3; ++i) cols->Add(QStringLiteral("Column"))->Value(QStringLiteral("Width"), 50 + i);
    TXSettingsBase* recent = XSetter->N(QStringLiteral("Recent"));
    for (const char* f : {"a.xml", "b.xml", "c.xml"})
      recent->ValueAdd(std::make_unique<TXSettingsValue>("File"))->SetS(f);
    // Sections of one name apart from each other, and texts that need escaping.
    XSetter->N(QStringLiteral("Page"), 0)->V(QStringLiteral("Head"))->SetS(QStringLiteral("<Firma & Söhne>"));
    XSetter->N(QStringLiteral("Other"))->V(QStringLiteral("Empty"));
    XSetter->N(QStringLiteral("Page"), 1)->V(QStringLiteral("Head"))->SetS(QStringLiteral("\"zwei\""));
    before = dump(XSetter);
    ASSERT_TRUE(dm.WriteSettings());
  }
  EXPECT_EQ(XSetter, nullptr);
  TdmSettingsXML dm(path);
  ASSERT_TRUE(dm.ReadSettings());
  EXPECT_EQ(dump(XSetter), before);
  EXPECT_EQ(XSetter->N(QStringLiteral("Recent"))->ValueWithNull(QStringLiteral("File"), 2)->FS,
            QStringLiteral("c.xml"));
  EXPECT_EQ(XSetter->N(QStringLiteral("Page"), 1)->V(QStringLiteral("Head"))->FS, QStringLiteral("\"zwei\""));
  const QByteArray text = readAll(path);
  EXPECT_TRUE(text.contains("<Version V=\"3.0\">"));
  EXPECT_TRUE(text.contains("<Empty Value=\"\" />") || text.contains("<Empty Value=\"\"/>"));
}

TEST_F(SettingsTest, FailedWriteKeepsTheOldFile) {
  const QString path = file("morvane.config.xml");
  TdmSettingsXML dm(path);
  dm.ReadSettings();
  XSetter->N(QStringLiteral("Main"))->V(QStringLiteral("Language"))->SetS(QStringLiteral("de"));
  ASSERT_TRUE(dm.WriteSettings());
  const QByteArray old = readAll(path);

  XSetter->N(QStringLiteral("Main"))->V(QStringLiteral("Language"))->SetS(QStringLiteral("fr"));
  FrameworkHooks().WriteFault = [](const QString&) { return true; };
  EXPECT_FALSE(dm.WriteSettings());
  EXPECT_EQ(messages, QStringList{QStringLiteral("Fehler beim Speichern der Einstellungen")});
  EXPECT_EQ(readAll(path), old);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("morvane.config.xml")});
}

TEST_F(SettingsTest, MalformedFileIsReportedAndDefaultsStay) {
  const QString path = file("morvane.config.xml");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<Version V=\"3.0\"><Options><WQOptions>");
  f.close();
  TdmSettingsXML dm(path);
  EXPECT_FALSE(dm.ReadSettings());
  EXPECT_EQ(messages, QStringList{QStringLiteral("Fehler beim Laden der Einstellungen")});
  EXPECT_EQ(alarmDays("ApprovalWarning"), 28);
}

TEST_F(SettingsTest, SectionsAndTypedValues) {
  TdmSettingsXML dm(file("x.xml"));
  TXSettingsBase* s = XSetter->N(QStringLiteral("S"));
  // N with an index past the end appends one section each time.
  EXPECT_NE(s->N(QStringLiteral("A"), 3), s->N(QStringLiteral("A"), 3));
  EXPECT_EQ(s->GetChildCount(), 2);
  EXPECT_EQ(s->N(QStringLiteral("Value")), nullptr);
  EXPECT_EQ(s->Add(QStringLiteral("Value")), nullptr);
  EXPECT_EQ(s->N({QStringLiteral("A"), QStringLiteral("Value")}), nullptr);
  EXPECT_EQ(s->N(QStringList()), nullptr);
  EXPECT_NE(dynamic_cast<TXSettingsTreeColumn*>(s->N(QStringLiteral("Column"))), nullptr);
  EXPECT_NE(dynamic_cast<TXSettingsBounds*>(s->N(QStringLiteral("Bounds"))), nullptr);
  s->Clear();
  EXPECT_EQ(s->GetChildCount(), 0);

  TXSettingsValue* flag = s->Value(QStringLiteral("Flag"), true, 0);
  EXPECT_EQ(flag->FS, QStringLiteral("-1"));
  EXPECT_TRUE(flag->GetB());
  flag->SetB(true);
  EXPECT_EQ(flag->FS, QStringLiteral("True"));
  EXPECT_EQ(s->Value(QStringLiteral("Flag"), false, 0), flag);  // an existing value keeps its text
  EXPECT_EQ(s->Value(QStringLiteral("Name"), "Muster")->FS, QStringLiteral("Muster"));

  const struct {
    const char* text;
    bool b;
    int i;
  } cases[] = {{"TRUE", true, 0}, {"false", false, 0}, {"0", false, 0}, {"2", true, 2},
               {"-1", true, -1},  {"abc", false, 0},   {"", false, 0},  {" 12 ", true, 12}};
  TXSettingsValue v(QStringLiteral("v"));
  for (const auto& c : cases) {
    v.SetS(QString::fromLatin1(c.text));
    EXPECT_EQ(v.GetB(), c.b) << c.text;
    EXPECT_EQ(v.GetI(), c.i) << c.text;
  }
  v.SetDate(QDate(2024, 2, 29));
  EXPECT_EQ(v.FS, QStringLiteral("2024-02-29"));
  EXPECT_EQ(v.GetDate().date(), QDate(2024, 2, 29));
}

TEST_F(SettingsTest, WindowPlacement) {
  TdmSettingsXML dm(file("x.xml"));
  const QRect work(0, 0, 1920, 1040);
  TXSettingsBase* win = XSetter->N(QStringLiteral("MainWin"))->N(QStringLiteral("Size"));
  TXSettingsBase::TWinPlacement p = win->WinPlacement(work, QPoint(25, 25));
  EXPECT_EQ(p.Rect, QRect(25, 25, 1870, 990));
  EXPECT_FALSE(p.Maximized);
  for (const char* n : {"Width", "Height", "Left", "Top", "Maximized"})
    EXPECT_EQ(win->V(QString::fromLatin1(n))->FS, QStringLiteral("0")) << n;

  win->StoreWinPlacement(QRect(100, -10, 800, 5000), true);
  EXPECT_EQ(win->V(QStringLiteral("Maximized"))->FS, QStringLiteral("True"));
  p = win->WinPlacement(work, QPoint(25, 25));
  EXPECT_EQ(p.Rect, QRect(100, 0, 800, 1040));
  EXPECT_TRUE(p.Maximized);
}

TEST_F(SettingsTest, SupportSwitches) {
  TdmSettingsXML dm(file("x.xml"));
  EXPECT_FALSE(XSetter->Supports(QStringLiteral("showmatrixname")));
  EXPECT_NE(XSetter->byNameWithNull(QStringLiteral("Support")), nullptr);
  XSetter->N(QStringLiteral("Support"))
      ->V(QStringLiteral("SupportString"))
      ->SetS(QStringLiteral("ShowMatrixName;x"));
  EXPECT_TRUE(XSetter->Supports(QStringLiteral("showmatrixname")));
  EXPECT_FALSE(XSetter->Supports(QStringLiteral("showallparams")));
}
