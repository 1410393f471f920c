// The field describer and its settings file: defaults, what is written, the
// sections of other describers, hostile files and failed writes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "framework/FileUtils.h"
#include "framework/Hooks.h"
#include "views/fields/FieldDescriber.h"
#include "views/fields/FieldSettings.h"

using namespace morv;

namespace {

// A describer with a chosen section name and a small list of fields. Two objects with the same
// name act as the saving and the loading side.
class TTestDescriber : public TMorvFieldDescriber {
 public:
  explicit TTestDescriber(const QString& AXmlName, const QStringList& ANames = {"No", "Date", "Welder"}) {
    xmlName = AXmlName;
    FNames = ANames;
    // In this constructor's body the virtual call reaches the Init below. FNames has to be filled
    // first, since Init makes the fields from it.
    Init();
  }
  void Init() override {
    for (const QString& name : FNames) Add(name, std::make_unique<TMorvField>(name, 80, QString(), QString()));
  }

 private:
  QStringList FNames;
};

class FieldSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Just the folder exists at this point; each test starts without a settings file until it
    // saves or writes one.
    ASSERT_TRUE(FDir.isValid());
    FSettings.FileName = FDir.filePath(QStringLiteral("morvane.fields.xml"));
  }
  QByteArray FileText() const {
    QByteArray data;
    ReadFileBytes(FSettings.FileName, data);
    return data;
  }
  // Puts raw text in place of a saved file, so the tests can feed the loader content that
  // SaveFieldSettings would not produce.
  void WriteFile(const QByteArray& AText) const { ASSERT_TRUE(WriteFileAtomic(FSettings.FileName, AText)); }

  QTemporaryDir FDir;
  TDMFieldSettings FSettings;
};

TEST(FieldDescriberTest, CatalogueAndDefaults) {
  TTestDescriber d(QStringLiteral("Test"));
  ASSERT_EQ(d.Count(), 3);
  EXPECT_EQ(d.byDataName(QStringLiteral("Date")), d.Items(1));
  EXPECT_EQ(d.byDataName(QStringLiteral("Never")), nullptr);
  EXPECT_EQ(d.Items(1)->Describer, &d);
  // A second field of the same data name is refused with an exception, and the count below shows
  // that the list was left as it was.
  EXPECT_THROW(d.Add(QStringLiteral("No"), std::make_unique<TMorvField>(QStringLiteral("No"), 1, QString(), QString())),
               std::invalid_argument);
  EXPECT_EQ(d.Count(), 3);

  TMorvField* f = d.Items(0);
  EXPECT_EQ(f->Caption, QStringLiteral("No"));
  // Each print configuration points back to its field, which it needs to fall back on the field's
  // caption.
  EXPECT_EQ(f->Print[3].Field, f);
  // width 0 or less reads 10; an empty own caption reads the field's caption
  const struct {
    int Stored;
    int Read;
  } widths[] = {{0, 10}, {-4, 10}, {10, 10}, {1, 1}, {35, 35}};
  for (const auto& w : widths) {
    f->Print[0].FWidth = w.Stored;
    EXPECT_EQ(f->Print[0].GetWidth(), w.Read) << w.Stored;
  }
  EXPECT_EQ(f->Print[0].GetCaption(), QStringLiteral("No"));
  // An own caption belongs to one configuration. PrintColCaption still reads "No" afterwards, so
  // it does not follow Print[0].
  f->Print[0].SetCaption(QStringLiteral("Number"));
  EXPECT_EQ(f->Print[0].GetCaption(), QStringLiteral("Number"));
  EXPECT_EQ(f->PrintColCaption(), QStringLiteral("No"));

  f->Print[4].Print = true;
  d.SetActPrintConfig(4);
  EXPECT_TRUE(f->ActPrint().Print);
  // Configurations run from 0 to 9. An index outside goes to 0 rather than keeping the former
  // value, here 4 in the first round.
  for (int bad : {-1, 10, 99}) {
    d.SetActPrintConfig(bad);
    EXPECT_EQ(d.ActPrintConfig(), 0) << bad;
  }
}

TEST_F(FieldSettingsTest, DefaultsAreNotWrittenAndReadBack) {
  TTestDescriber d(QStringLiteral("PQRFieldDescription"));
  TMorvField* no = d.Items(0);
  // The members in order are width, own caption, field and print flag. The first three entries all
  // amount to the defaults, each with a different stored width.
  no->Print[0] = {0, QString(), no, false};   // all defaults
  no->Print[1] = {-3, QString(), no, false};  // negative width: the default
  no->Print[2] = {10, QString(), no, false};  // 10 is the default
  no->Print[3] = {25, QStringLiteral("Nr."), no, true};
  d.SetActPrintConfig(3);
  ASSERT_TRUE(FSettings.SaveFieldSettings(&d));
  const QByteArray text = FileText();
  EXPECT_TRUE(text.contains("<FieldSettings V=\"5.0\">"));
  EXPECT_TRUE(text.contains("<ActTabPrintConfig>3</ActTabPrintConfig>"));
  // One of each element in the whole text, since Print[3] of the first field is the single entry
  // that differs from the defaults.
  EXPECT_EQ(text.count("<mmWidth>"), 1);
  EXPECT_EQ(text.count("<DoPrint>"), 1);
  EXPECT_EQ(text.count("<Caption>"), 1);
  // Three fields give three Config9 elements, so entries holding nothing but defaults still keep
  // their place. Loading goes by position and would shift without them. The bracket is left open
  // to match an empty element too.
  EXPECT_EQ(text.count("<Config9"), 3);

  TTestDescriber back(QStringLiteral("PQRFieldDescription"));
  // Loading has to replace this caption with the stored "Nr.".
  back.Items(0)->Print[3].FCaption = QStringLiteral("stale");
  FSettings.LoadFieldSettings(&back);
  EXPECT_EQ(back.ActPrintConfig(), 3);
  const TMorvField* b = back.Items(0);
  // The stored widths 0, -3 and 10 all come back as 10, because nothing was written for them.
  for (int i : {0, 1, 2}) {
    EXPECT_EQ(b->Print[i].GetWidth(), 10) << i;
    EXPECT_FALSE(b->Print[i].Print) << i;
    EXPECT_EQ(b->Print[i].GetCaption(), QStringLiteral("No")) << i;
  }
  EXPECT_EQ(b->Print[3].GetWidth(), 25);
  EXPECT_TRUE(b->Print[3].Print);
  EXPECT_EQ(b->Print[3].GetCaption(), QStringLiteral("Nr."));
  EXPECT_TRUE(b->ActPrint().Print);
}

// Every describer has its own section in one shared file. Saving replaces that section and must
// carry the others over.
TEST_F(FieldSettingsTest, SavingOneDescriberKeepsTheOthers) {
  TTestDescriber pqr(QStringLiteral("PQRFieldDescription"));
  TTestDescriber passes(QStringLiteral("WPSPassCaptions"), {"Sign", "Process"});
  pqr.Items(2)->Print[0].Print = true;
  passes.Items(1)->Print[5].FWidth = 44;
  ASSERT_TRUE(FSettings.SaveFieldSettings(&pqr));
  ASSERT_TRUE(FSettings.SaveFieldSettings(&passes));
  // Changed after the first save, so the last save must drop the old DoPrint, not just add the new
  // caption.
  pqr.Items(2)->Print[0].Print = false;
  pqr.Items(0)->Print[1].FCaption = QStringLiteral("Nummer");
  ASSERT_TRUE(FSettings.SaveFieldSettings(&pqr));

  const QByteArray text = FileText();
  EXPECT_EQ(text.count("<PQRFieldDescription>"), 1);
  EXPECT_EQ(text.count("<WPSPassCaptions>"), 1);
  // the first section keeps its place
  EXPECT_LT(text.indexOf("<PQRFieldDescription>"), text.indexOf("<WPSPassCaptions>"));

  TTestDescriber pqrBack(QStringLiteral("PQRFieldDescription"));
  TTestDescriber passesBack(QStringLiteral("WPSPassCaptions"), {"Sign", "Process"});
  FSettings.LoadFieldSettings(&pqrBack);
  FSettings.LoadFieldSettings(&passesBack);
  EXPECT_FALSE(pqrBack.Items(2)->Print[0].Print);
  EXPECT_EQ(pqrBack.Items(0)->Print[1].FCaption, QStringLiteral("Nummer"));
  // This section was written once, before the last save of the other describer, and still has its
  // width of 44.
  EXPECT_EQ(passesBack.Items(1)->Print[5].GetWidth(), 44);
}

TEST_F(FieldSettingsTest, MissingSectionOrFileLeavesFieldsAlone) {
  TTestDescriber d(QStringLiteral("PQRFieldDescription"));
  d.SetActPrintConfig(2);
  d.Items(0)->Print[0].FWidth = 33;
  FSettings.LoadFieldSettings(&d);  // no file: nothing changes
  EXPECT_EQ(d.ActPrintConfig(), 2);
  EXPECT_EQ(d.Items(0)->Print[0].GetWidth(), 33);

  // The foreign section holds a 4; reading 0 below shows that it was not taken for this
  // describer's own.
  WriteFile("<FieldSettings V=\"5.0\"><Other><ActTabPrintConfig>4</ActTabPrintConfig></Other></FieldSettings>");
  FSettings.LoadFieldSettings(&d);  // no own section: only the active configuration goes back to 0
  EXPECT_EQ(d.ActPrintConfig(), 0);
  EXPECT_EQ(d.Items(0)->Print[0].GetWidth(), 33);

  d.SetActPrintConfig(5);
  // The text breaks off inside a tag. Unlike a missing section, this changes nothing at all, so
  // the active configuration stays 5.
  WriteFile("<FieldSettings V=\"5.0\"><PQRFieldDescription><ActTab");  // does not parse
  FSettings.LoadFieldSettings(&d);
  EXPECT_EQ(d.ActPrintConfig(), 5);
}

// Mixes unknown names, too many configurations and unreadable values. Each bad part is passed over
// and the readable rest is still taken.
TEST_F(FieldSettingsTest, HostileFileReadsWithoutHarm) {
  QByteArray configs;
  // Fourteen configurations with widths from 20 to 33. Position 9 holds 20 + 9 = 29, and positions
  // 10 to 13 have no entry to go to.
  for (int i = 0; i < 14; ++i)
    configs += QStringLiteral("<Config%1><DoPrint>true</DoPrint><mmWidth>%2</mmWidth></Config%1>")
                   .arg(i)
                   .arg(20 + i)
                   .toUtf8();
  WriteFile(
      "<FieldSettings><PQRFieldDescription><ActTabPrintConfig>99</ActTabPrintConfig><Fields>"
      "<Field DataName=\"Unknown\"><TabPrintSettings><A><DoPrint>true</DoPrint></A></TabPrintSettings></Field>"
      "<Field><TabPrintSettings/></Field>"
      "<Field DataName=\"No\"><TabPrintSettings>" +
      configs +
      "</TabPrintSettings></Field>"
      "<Field DataName=\"Date\"><TabPrintSettings><X><DoPrint>maybe</DoPrint><mmWidth>12.5</mmWidth>"
      "<Caption>Datum</Caption></X><Y><mmWidth>abc</mmWidth></Y></TabPrintSettings></Field>"
      "</Fields></PQRFieldDescription></FieldSettings>");
  TTestDescriber d(QStringLiteral("PQRFieldDescription"));
  // Set beforehand so that the unreadable width "abc" at position 1 can be seen to leave it alone.
  d.Items(1)->Print[1].FWidth = 17;
  FSettings.LoadFieldSettings(&d);
  EXPECT_EQ(d.ActPrintConfig(), 0);  // 99 is no configuration
  // With the stored 99 taken over as it is, ActPrint would look outside the ten entries.
  EXPECT_NO_THROW(d.Items(0)->ActPrint());
  // ten configurations read by position, the rest ignored
  EXPECT_EQ(d.Items(0)->Print[9].GetWidth(), 29);
  EXPECT_TRUE(d.Items(0)->Print[9].Print);
  const TMorvField* date = d.Items(1);
  // The element is named X, not Config0, yet its caption arrives in Print[0]: position counts, not
  // the element name. "maybe" is no truth value and reads as false.
  EXPECT_FALSE(date->Print[0].Print);
  EXPECT_EQ(date->Print[0].GetWidth(), 10);  // not an integer: the width it had
  EXPECT_EQ(date->Print[0].FCaption, QStringLiteral("Datum"));
  EXPECT_EQ(date->Print[1].GetWidth(), 17);
  EXPECT_FALSE(d.Items(2)->Print[0].Print);
}

TEST_F(FieldSettingsTest, FailedWriteKeepsTheOldFileAndSaysSo) {
  TTestDescriber d(QStringLiteral("PQRFieldDescription"));
  d.Items(0)->Print[0].Print = true;
  ASSERT_TRUE(FSettings.SaveFieldSettings(&d));
  const QByteArray before = FileText();
  // The state must differ from the saved one, or a write that went through would leave the same
  // bytes and go unnoticed.
  d.Items(0)->Print[0].Print = false;
  // Returning true makes every write fail, whatever its path.
  FrameworkHooks().WriteFault = [](const QString&) { return true; };
  QString error;
  EXPECT_FALSE(FSettings.SaveFieldSettings(&d, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(FileText(), before);
  // Taken away so that the next refusal comes from the empty section name and not from the fault.
  FrameworkHooks().WriteFault = nullptr;

  // Braces, because with round brackets this line would declare a function. Without a name there
  // is no section to save under, and the file must stay untouched.
  TTestDescriber unnamed{QString()};
  EXPECT_FALSE(FSettings.SaveFieldSettings(&unnamed, &error));
  EXPECT_EQ(FileText(), before);
}

}  // namespace
