// A welder register file with entries the program can't read (a birth date
// and a test date whose text and date are no date, a test date typed as
// words, an element in the welder list that is no welder): the register
// opens with a warning naming each of them, and a save writes every one back
// as the file held it; the element never becomes a welder.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <memory>
#include <pugixml.hpp>

#include "RegisterFileFixture.h"
#include "framework/DialogService.h"
#include "support/TestSupport.h"
#include "welders/WelderData.h"

using namespace morv;
using namespace morvtest;

namespace {

class DamagedRegisterTest : public RegisterFileFixture {};

QString DamagedRegister() { return TestDataDir() + QStringLiteral("/damaged/register.xml"); }

int Count(const QByteArray& AText, const char* AXPath) {
  pugi::xml_document doc;
  if (!doc.load_buffer(AText.constData(), static_cast<size_t>(AText.size()))) return -1;
  return static_cast<int>(doc.select_nodes(AXPath).size());
}

}  // namespace

TEST_F(DamagedRegisterTest, EntriesThatCantBeReadAreNamedAndSavedAsTheFileHeldThem) {
  const QByteArray damaged = ReadAll(DamagedRegister());
  ASSERT_FALSE(damaged.isEmpty());
  // what the file holds that can't be read, as the warning must name it
  const struct {
    const char* what;
    const char* where;
    const char* xpath;  // where the saved file must hold it again
  } unread[] = {
      {"\"11/13/19x0\"", " 1 (Name 1, Jörg 1) / ", "/Version/Welders/Welder/Birthday[@Value='11/13/19x0']"},
      {"\"31/02/2026\"", " 1 (Name 1, Jörg 1) / ", "//Qualification/ExamDate[@Value='31/02/2026']"},
      {"\"spring 2025\"", " (Name 1, Jörg 1) / ", "//Qualification/ExamDate[@Value='spring 2025']"},
      {"<Helper>", ": ", "/Version/Welders/Helper[@Name='Kurz, Anna'][@Since='2019']"},
  };
  auto answers = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope dialogs(answers);
  TAllQualiData* reg = Load(damaged);
  ASSERT_NE(reg, nullptr);
  EXPECT_FALSE(reg->GetReadOnly());
  // the element is no welder
  EXPECT_EQ(reg->GetWelders()->Count(), 2);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "the damaged file" : "the file saved from it");
    ASSERT_EQ(answers->Boxes.size(), 1);
    const QString text = answers->Boxes[0].Text;
    EXPECT_EQ(answers->Boxes[0].DlgType, mtWarning);
    for (const auto& u : unread) {
      const QString line = text.section(QString::fromUtf8(u.what), 0, 0).section(u'\n', -1);
      EXPECT_TRUE(text.contains(QString::fromUtf8(u.what))) << u.what << "\n" << text.toStdString();
      EXPECT_TRUE(line.contains(QString::fromUtf8(u.where))) << u.where << "\n" << line.toStdString();
    }
    const QByteArray saved = Save(reg);
    for (const auto& u : unread) EXPECT_EQ(Count(saved, u.xpath), 1) << u.xpath << "\n" << saved.toStdString();
    EXPECT_EQ(Count(saved, "/Version/Welders/Welder"), 2);
    answers->Boxes.clear();
    reg = LoadIntoNewPool(QByteArray());
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->GetWelders()->Count(), 2);
  }
}
