// The welder register file on the program's own path: the register made by
// the IO centre as start-up makes it (class factory, built-in field
// catalogue), loaded by the centre through TMorvIO::LoadFromFile and saved
// by TMorvIO::SaveWelderData.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/io/DataPaths.h"
#include "data/io/IOXML.h"
#include "data/io/MorvIO.h"
#include "data/io/ParseMemory.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/Environment.h"
#include "framework/FileUtils.h"
#include "lang/DataPool.h"
#include "lang/io/IOCenter.h"
#include "lang/io/RegisterIO.h"
#include "RegisterFileFixture.h"
#include "support/TestSupport.h"
#include "welders/RegisterWelders.h"
#include "welders/QualiNorm.h"
#include "welders/WelderData.h"

using namespace morv;

namespace {

using morvtest::GoldenRegister;
using morvtest::ReadAll;

// The value elements of a register file that hold a text.
int ValueElements(const QByteArray& AText) {
  pugi::xml_document doc;
  if (!doc.load_buffer(AText.constData(), AText.size())) return -1;
  return static_cast<int>(doc.select_nodes("//*[@Value!='']").size());
}

// The saved values of a tree that hold a text (nothing below a node that is
// not saved).
int ValuesRead(TBaseData* ARoot) {
  int n = 0;
  ARoot->IterateDataItems(
      [&n, ARoot](TBaseData* AData) {
        const TValueData* v = AData->AsValue();
        if (!v || v->GetValue().isEmpty()) return;
        for (const TBaseData* d = AData; d && d != ARoot; d = d->ParentData())
          if (!d->XMLSave()) return;
        ++n;
      },
      [](TBaseData*) {});
  return n;
}

class RegisterFileTest : public morvtest::RegisterFileFixture {
 protected:
  // Load into a register without welders: a load into one that holds
  // welders reads into them instead of making them.
  TAllQualiData* LoadFresh(const QByteArray& AText) {
    auto* reg = dynamic_cast<TAllQualiData*>(m_env.GetObj<TMorvIOCenter>("IOCenter")->WelderRegister());
    if (reg && reg->GetWelders()) reg->GetWelders()->Clear();
    return Load(AText);
  }
  // The golden register loaded, and qualification AQuali of its welder
  // AWelder (none where the register lacks them).
  struct TGoldenQuali {
    QByteArray golden;
    TAllQualiData* reg = nullptr;
    TWelder* welder = nullptr;
    TWeldQuali* quali = nullptr;
  };
  TGoldenQuali LoadGoldenQuali(int AWelder, int AQuali) {
    TGoldenQuali g;
    g.golden = ReadAll(GoldenRegister());
    EXPECT_FALSE(g.golden.isEmpty());
    g.reg = Load(g.golden);
    if (g.reg) g.welder = dynamic_cast<TWelder*>(g.reg->GetWelders()->ItemData(AWelder));
    if (g.welder) g.quali = dynamic_cast<TWeldQuali*>(g.welder->GetQualis()->ItemData(AQuali));
    return g;
  }
};

// An item of AList made as a load makes it.
TBaseData* NewItem(TBaseData* AList) {
  TMatrixItem* ma = AList->MaItem();
  TBaseData* item = TListServices::CreateNode(ma ? ma->GetDataName() : QString(), ma);
  if (auto* list = dynamic_cast<TBaseListBBase*>(AList); list && item) list->Add(item);
  return item;
}

void Put(TBaseData* AData, const char* AName, const QString& AText) {
  if (TValueData* v = AData ? AData->ValueD(QString::fromLatin1(AName)) : nullptr) v->SetValue(AText);
}

// Two welders with two qualifications each: names, dates, texts that need
// escaping, a line break, a test scope and a process scope value.
void BuildGolden(TAllQualiData* AReg) {
  for (int w = 0; w < 2; ++w) {
    auto* welder = dynamic_cast<TWelder*>(NewItem(AReg->GetWelders()));
    ASSERT_NE(welder, nullptr);
    Put(welder, "Name", QStringLiteral("Name %1").arg(w + 1));
    Put(welder, "SurName", QStringLiteral("Jörg %1").arg(w + 1));
    Put(welder, "Birthday", QStringLiteral("1%1/06/1990").arg(w + 1));
    Put(welder, "Firma", w ? QStringLiteral("Nord & Söhne \"GmbH\"") : QStringLiteral("Süd <AG>"));
    Put(welder, "WelderNr", QStringLiteral("W-%1").arg(w + 1));
    for (int q = 0; q < 2; ++q) {
      auto* quali = dynamic_cast<TWeldQuali*>(NewItem(welder->GetQualis()));
      ASSERT_NE(quali, nullptr);
      Put(quali, "EA", QStringLiteral("E"));
      Put(quali, "ProofNorm", q ? QStringLiteral("ISO 14732") : QStringLiteral("ISO 9606-1"));
      Put(quali, "ExamDate", QStringLiteral("1%1/03/2026").arg(q + 1));
      Put(quali, "Remark", QStringLiteral("Wurzel %1\nDecklage <PA>").arg(q + 1));
      Put(quali->GetWQScopes()->byType(QStringLiteral("T")), "wqsJointtype", QStringLiteral("FW"));
      auto* process = dynamic_cast<TWeldQualiProcess*>(quali->GetProcesses()->ItemData(0));
      Put(process->GetWQScopes()->byType(QStringLiteral("T")), "wqsProcess", QStringLiteral("135"));
    }
  }
}

}  // namespace

TEST_F(RegisterFileTest, TheIOCentresRegisterReadsEveryValueAndSavesTheSameBytes) {
  if (qEnvironmentVariableIntValue("MORVANE_WRITE_GOLDEN") == 1) {
    TAllQualiData* fresh = Load(QByteArray());
    ASSERT_NE(fresh, nullptr);
    BuildGolden(fresh);
    ASSERT_TRUE(WriteFileAtomic(GoldenRegister(), Save(fresh)));
  }
  const QByteArray golden = ReadAll(GoldenRegister());
  ASSERT_FALSE(golden.isEmpty());
  TAllQualiData* reg = Load(golden);
  ASSERT_NE(reg, nullptr);
  ASSERT_NE(reg->GetWelders(), nullptr);
  EXPECT_FALSE(reg->GetReadOnly());
  EXPECT_EQ(reg->GetWelders()->Count(), 2);
  const int inFile = ValueElements(golden);
  EXPECT_GT(inFile, 2 * (5 + 2 * 5));  // what BuildGolden sets, and the defaults
  EXPECT_EQ(ValuesRead(reg), inFile);
  EXPECT_FALSE(reg->GetModified());
  const QByteArray saved = Save(reg);
  EXPECT_TRUE(saved == golden) << saved.toStdString();
}

// The register written under en_GB loads and saves the same bytes under the
// locale of a server or container (C), a German and a US desktop, and its
// dates are the same days there.
TEST_F(RegisterFileTest, TheRegisterSavesTheSameBytesUnderEverySystemLocale) {
  const QByteArray golden = ReadAll(GoldenRegister());
  ASSERT_FALSE(golden.isEmpty());
  for (const char* locale : {"C.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"}) {
    SCOPED_TRACE(locale);
    morvtest::SystemLocaleGuard guard(locale);
    ASSERT_TRUE(guard.Installed()) << locale << " is not installed: scripts/install-deps.sh makes it";
    // a new data pool: each locale loads into a register of its own
    TAllQualiData* reg = LoadIntoNewPool(golden);
    ASSERT_NE(reg, nullptr);
    ASSERT_EQ(reg->GetWelders()->Count(), 2);
    const TValueData* birthday = reg->GetWelders()->ItemData(0)->ValueD(QStringLiteral("Birthday"));
    ASSERT_NE(birthday, nullptr);
    EXPECT_EQ(TMorvQualiRangeUtils::ParseDate(birthday->GetS()), QDate(1990, 6, 11));
    const QByteArray saved = Save(reg);
    EXPECT_TRUE(saved == golden) << saved.toStdString();
  }
}

TEST_F(RegisterFileTest, FactoryItemsGetTheValuesOfTheirCatalogueEntry) {
  TAllQualiData* reg = Load(QByteArray());  // no file: a new register
  ASSERT_NE(reg, nullptr);
  ASSERT_NE(reg->GetWelders(), nullptr);
  auto* welder = dynamic_cast<TWelder*>(NewItem(reg->GetWelders()));
  ASSERT_NE(welder, nullptr);
  ASSERT_NE(welder->GetQualis(), nullptr);
  auto* quali = dynamic_cast<TWeldQuali*>(NewItem(welder->GetQualis()));
  ASSERT_NE(quali, nullptr);
  // every field of the entries "Welder" and "WelderQuali"
  const std::pair<TBaseData*, const char*> entries[] = {{welder, "Welder"}, {quali, "WelderQuali"}};
  for (const auto& [node, name] : entries) {
    TMatrixItem* entry = TMatrixUtils::GetMatrixFromName(QString::fromLatin1(name));
    ASSERT_NE(entry, nullptr) << name;
    for (TMatrixItem* field : entry->Items())
      if (field->S(QStringLiteral("Level")) == u"V")
        EXPECT_NE(node->GetData(field->GetDataName()), nullptr) << field->GetDataName().toStdString();
  }
  EXPECT_NE(quali->ValueD(QStringLiteral("ProofNorm")), nullptr);
  EXPECT_NE(welder->ValueD(QStringLiteral("Birthday")), nullptr);
}

// What the program has no node for is kept through a load and a save, at
// every level, and never doubled by a further round.
TEST_F(RegisterFileTest, ElementsWithoutANodeSurviveLoadAndSave) {
  QByteArray text = ReadAll(GoldenRegister());
  ASSERT_FALSE(text.isEmpty());
  const QByteArray underRoot = "<Licence Holder=\"Nord\"><Seat No=\"1\"/></Licence>";
  const QByteArray inWelder = "<Badge Colour=\"green\"/>";
  text.replace("<Welders>", underRoot + "<Welders>");
  const qsizetype welder = text.indexOf("<Welder>");
  ASSERT_GE(welder, 0);
  text.insert(welder + 8, inWelder);
  TAllQualiData* reg = Load(text);
  ASSERT_NE(reg, nullptr);
  EXPECT_FALSE(reg->GetReadOnly());
  for (int round = 0; round < 2; ++round) {
    const QByteArray saved = Save(reg);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(saved.constData(), saved.size()));
    EXPECT_EQ(doc.select_nodes("/Version/Licence[@Holder='Nord']/Seat[@No='1']").size(), 1u) << round;
    EXPECT_EQ(doc.select_nodes("//Welder/Badge[@Colour='green']").size(), 1u) << round;
    EXPECT_EQ(ValueElements(saved), ValueElements(text)) << round;
    reg = Load(QByteArray());  // the saved file again
    ASSERT_NE(reg, nullptr);
  }
}

namespace {

// Every node of a tree, one line each: depth, class, name, save flag and,
// for a value, its stored text.
void DumpTree(const TBaseData* AData, int ADepth, QStringList& ALines) {
  QString line = QString(ADepth, u' ') + AData->ClassName() + u' ' + AData->GetXMLName() +
                 (AData->XMLSave() ? QString() : QStringLiteral(" (not saved)"));
  if (const TValueData* v = AData->AsValue()) line += QStringLiteral(" = ") + v->StoredText();
  ALines.append(line);
  for (const TBaseData* child : AData->ChildDatas()) DumpTree(child, ADepth + 1, ALines);
}

QStringList Dump(const TBaseData* ARoot) {
  QStringList lines;
  DumpTree(ARoot, 0, lines);
  return lines;
}

QStringList ExamTypes(const TWeldQuali* AQuali) {
  QStringList types;
  if (const TWeldQualiExamList* exams = AQuali->GetExamList())
    for (int i = 0; i < exams->Count(); ++i)
      if (const TValueData* v = exams->ItemData(i)->ValueD(QStringLiteral("TypeC"))) types.append(v->StoredText());
  return types;
}

}  // namespace

// A load makes the qualifications' scopes, processes and exam rows for what
// the file holds: the loaded register is node for node the one that was
// saved, and a qualification whose file has no exam rows gets the defaults
// that a new one gets.
TEST_F(RegisterFileTest, ALoadedRegisterHoldsTheNodesOfTheSavedOne) {
  TAllQualiData* made = Load(QByteArray());
  ASSERT_NE(made, nullptr);
  BuildGolden(made);
  const QStringList before = Dump(made);
  const QByteArray text = Save(made);
  TAllQualiData* loaded = Load(QByteArray());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Dump(loaded), before);

  // the first qualification without exam rows, the second with two
  QByteArray edited = text;
  const qsizetype from = edited.indexOf("<ExamList>");
  const qsizetype to = edited.indexOf("</ExamList>", from);
  ASSERT_TRUE(from > 0 && to > from);
  edited.remove(from, to + qsizetype(sizeof("</ExamList>") - 1) - from);
  const qsizetype second = edited.indexOf("<ExamList>");
  ASSERT_GT(second, 0);
  const qsizetype third = edited.indexOf("<Exam>", edited.indexOf("<Exam>", edited.indexOf("<Exam>", second) + 1) + 1);
  edited.remove(third, edited.indexOf("</ExamList>", second) - third);
  loaded = Load(edited);
  ASSERT_NE(loaded, nullptr);
  auto* welder = dynamic_cast<TWelder*>(loaded->GetWelders()->ItemData(0));
  ASSERT_NE(welder, nullptr);
  auto* first = dynamic_cast<TWeldQuali*>(welder->GetQualis()->ItemData(0));
  auto* next = dynamic_cast<TWeldQuali*>(welder->GetQualis()->ItemData(1));
  ASSERT_TRUE(first && next);
  const QStringList defaults = ExamTypes(dynamic_cast<TWeldQuali*>(NewItem(welder->GetQualis())));
  EXPECT_EQ(defaults.size(), 7);
  EXPECT_EQ(ExamTypes(first), defaults);
  EXPECT_EQ(ExamTypes(next), defaults.mid(0, 2));
}

// A qualification opened in the tree shows every field of its catalogue,
// also those its file leaves out; a value the file never held, edited and
// saved, is the one line the file gains.
TEST_F(RegisterFileTest, AValueTheFileNeverHeldIsTheOneLineASaveAdds) {
  const auto [golden, reg, welder, quali] = LoadGoldenQuali(1, 1);
  ASSERT_NE(quali, nullptr);
  // the qualifications not opened keep the file's plain texts without
  // making their values, and the save writes them from there
  auto* other = dynamic_cast<TWeldQuali*>(welder->GetQualis()->ItemData(0));
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(other->HasPendingTexts());
  const int otherMade = other->MadeChildren().Count();
  // the first plain catalogue value after those the file holds
  TValueData* edited = nullptr;
  bool afterRead = false;
  for (TBaseData* child : quali->ChildDatas()) {
    TValueData* v = child->AsValue();
    if (!v || !v->MaItem() || !v->XMLSave() || v->isAttribute()) continue;
    if (!v->GetValue().isEmpty()) {
      afterRead = true;
      continue;
    }
    if (afterRead && !v->HasFieldDefault() && v->LinkedValueName().isEmpty()) {
      edited = v;
      break;
    }
  }
  ASSERT_NE(edited, nullptr);
  EXPECT_FALSE(reg->GetModified());
  edited->SetValue(QStringLiteral("Neu"));
  EXPECT_TRUE(reg->GetModified());
  const QByteArray saved = Save(reg);
  EXPECT_EQ(other->MadeChildren().Count(), otherMade);
  const QByteArray line = "<" + edited->SaveXMLName().toUtf8() + " Value=\"Neu\"";
  const qsizetype at = saved.indexOf(line);
  ASSERT_GT(at, 0) << saved.toStdString();
  const qsizetype from = saved.lastIndexOf('\n', at) + 1;
  const qsizetype to = saved.indexOf('\n', at) + 1;
  QByteArray without = saved;
  without.remove(from, to - from);
  EXPECT_TRUE(without == golden) << saved.toStdString();
}

namespace {
// The first value, depth first below ANode, of a field with a default that
// a load left unmade with the file's text; its node and name.
std::pair<TBaseData*, const QString*> UnmadeDefault(TBaseData* ANode) {
  if (const TLazyChildSlots* lazy = ANode->PendingSlots())
    for (int i = 0; i < lazy->SlotCount(); ++i) {
      const TLazyChildSlots::TTextSlot* text = lazy->TextSlot(i);
      if (text && text->defaultText && ANode->isSlotUnmade(i)) return {ANode, lazy->SlotName(i)};
    }
  for (TBaseData* child : ANode->MadeChildren())
    if (auto found = UnmadeDefault(child); found.first) return found;
  return {nullptr, nullptr};
}
}  // namespace

// A value of a field with a catalogue default that the load left unmade,
// edited on an opened qualification, is the one line a save changes.
TEST_F(RegisterFileTest, ADefaultValueEditedAfterALoadIsTheOneLineASaveChanges) {
  const auto [golden, reg, welder, quali] = LoadGoldenQuali(1, 1);
  ASSERT_NE(quali, nullptr);
  const auto [node, name] = UnmadeDefault(quali);
  ASSERT_NE(node, nullptr);
  const std::optional<QString> kept = node->StoredTextOf(*name);
  ASSERT_TRUE(kept.has_value());
  TValueData* edited = node->ValueD(*name);
  ASSERT_NE(edited, nullptr);
  EXPECT_EQ(edited->GetValue(), *kept);
  EXPECT_TRUE(edited->HasFieldDefault());
  EXPECT_FALSE(edited->Modified());
  EXPECT_FALSE(reg->GetModified());
  // written as it was read before the edit
  EXPECT_TRUE(Save(reg) == golden);
  edited->SetValue(QStringLiteral("Neu"));
  EXPECT_TRUE(reg->GetModified());
  const QByteArray saved = Save(reg);
  const QByteArray line = "<" + edited->SaveXMLName().toUtf8() + " Value=\"Neu\"";
  const qsizetype at = saved.indexOf(line);
  ASSERT_GT(at, 0) << saved.toStdString();
  // the same line with the text read is the golden file
  QByteArray back = saved;
  back.replace(at + line.size() - 4, 3, kept->toUtf8());
  EXPECT_TRUE(back == golden) << saved.toStdString();
}

// A date the load left as the file's text is saved as read; edited, it is
// the one line of the file that changes.
TEST_F(RegisterFileTest, ADateEditedAfterALoadIsTheOneLineASaveChanges) {
  const auto [golden, reg, welder, quali] = LoadGoldenQuali(1, 1);
  ASSERT_NE(quali, nullptr);
  const std::optional<QString> kept = quali->StoredTextOf(QStringLiteral("ExamDate"));
  ASSERT_TRUE(kept.has_value() && !kept->isEmpty());
  EXPECT_TRUE(Save(reg) == golden);
  TValueData* date = quali->ValueD(QStringLiteral("ExamDate"));
  EXPECT_EQ(date->GetValue(), *kept);
  EXPECT_FALSE(reg->GetModified());
  const TDateTime read = date->GetDT();
  date->SetDT(read + 1);
  EXPECT_TRUE(reg->GetModified());
  const QByteArray saved = Save(reg);
  const auto line = [](const QString& AText, TDateTime ADate) {
    return "<ExamDate Value=\"" + AText.toUtf8() + "\" DT=\"" + DateTimeToXML(SerialToDateTime(ADate)).toUtf8() + '"';
  };
  const QByteArray now = line(date->GetValue(), read + 1);
  ASSERT_EQ(saved.count(now), 1) << saved.toStdString();
  QByteArray back = saved;
  EXPECT_TRUE(back.replace(now, line(*kept, read)) == golden) << saved.toStdString();
}

// A qualification's computed values read the texts the file holds for
// values it has not made yet, without making them.
TEST_F(RegisterFileTest, ComputedValuesReadTheFilesTextsOfValuesNotMadeYet) {
  QByteArray text = ReadAll(GoldenRegister());
  const qsizetype at = text.indexOf("<Qualification>");
  ASSERT_GT(at, 0);
  text.insert(at + qsizetype(sizeof("<Qualification>") - 1), "<WelderType Value=\"Q\" Type=\"Text\" />");
  TAllQualiData* reg = Load(text);
  ASSERT_NE(reg, nullptr);
  auto* welder = dynamic_cast<TWelder*>(reg->GetWelders()->ItemData(0));
  ASSERT_NE(welder, nullptr);
  auto* quali = dynamic_cast<TWeldQuali*>(welder->GetQualis()->ItemData(0));
  ASSERT_NE(quali, nullptr);
  ASSERT_EQ(quali->StoredTextOf(QStringLiteral("WelderType")), QStringLiteral("Q"));
  EXPECT_EQ(quali->WelderType(), QStringLiteral("Q"));
  EXPECT_EQ(quali->StoredTextOf(QStringLiteral("WelderType")), QStringLiteral("Q"));
  EXPECT_EQ(quali->ValueD(QStringLiteral("WelderType"))->GetS(), QStringLiteral("Q"));
}

// A loaded qualification's "Visible" waits with its default until it is
// asked for; made then, it is computed from the filter flags as the one a
// new qualification makes at once, and a save writes nothing of it.
TEST_F(RegisterFileTest, TheQualificationsVisibleIsComputedWhenFirstAskedFor) {
  const auto [golden, reg, welder, quali] = LoadGoldenQuali(0, 0);
  ASSERT_NE(quali, nullptr);
  static const QString kVisible = QStringLiteral("Visible");
  const auto made = [&, quali = quali] {
    for (const TBaseData* child : quali->MadeChildren())
      if (child->GetDataName() == kVisible) return true;
    return false;
  };
  EXPECT_FALSE(made());
  for (const bool filtered : {true, false}) {
    SCOPED_TRACE(filtered);
    quali->ValueD(QStringLiteral("Filtered"))->SetAsBoolean(filtered);
    const TValueData* visible = quali->ValueD(kVisible);
    ASSERT_NE(visible, nullptr);
    EXPECT_TRUE(made());
    EXPECT_EQ(visible->GetAsBoolean(), !filtered);
    EXPECT_EQ(visible->GetAsBoolean(), quali->IsVisible());
    EXPECT_FALSE(visible->XMLSave());
  }
  reg->SetModified(false);
  EXPECT_TRUE(Save(reg) == golden);
}

// The computed scope "C" of a qualification and of its weld process, after
// a load, is the scope a new qualification has, third, not saved.
TEST_F(RegisterFileTest, TheComputedScopeIsMadeWhenFirstAskedFor) {
  const auto [golden, reg, welder, quali] = LoadGoldenQuali(0, 0);
  ASSERT_NE(quali, nullptr);
  auto* process = dynamic_cast<TWeldQualiProcess*>(quali->GetProcesses()->ItemData(0));
  ASSERT_NE(process, nullptr);
  const struct {
    const char* where;
    TWeldQualiScopeList* scopes;
    const char* jointLink;  // of "C", none for the qualification's own scopes
  } cases[] = {
      {"qualification", quali->GetWQScopes(), nullptr},
      {"weld process", process->GetWQScopes(), "P.P.[C].wqsJointtype"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    ASSERT_NE(c.scopes, nullptr);
    // the scopes the file holds answer, and a save writes the same
    TWeldQualiScope* range = c.scopes->byType(QStringLiteral("R"));
    EXPECT_EQ(range, c.scopes->ItemData(1));
    EXPECT_TRUE(quali->IsVisible());
    EXPECT_FALSE(reg->GetModified());
    EXPECT_TRUE(Save(reg) == golden);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    // asked for, it is the third scope, set up as a new list's
    EXPECT_EQ(c.scopes->Count(), 3);
    TWeldQualiScope* computed = c.scopes->byType(QStringLiteral("C"));
    ASSERT_NE(computed, nullptr);
    EXPECT_EQ(c.scopes->ItemData(2), computed);
    EXPECT_FALSE(computed->XMLSave());
    EXPECT_EQ(computed->ValueD(QStringLiteral("wqsCaption"))->GetS(), "vawqsCalced");
    if (c.jointLink) EXPECT_EQ(computed->ValueNoL(QStringLiteral("wqsJointtype"))->LinkedValueName(), c.jointLink);
  }
  EXPECT_FALSE(reg->GetModified());
  EXPECT_TRUE(Save(reg) == golden);

  // a register read with every value made at once has it from the start
  TDataCreater::SetValuesOnFirstUse(false);
  TAllQualiData* eager = Load(golden);
  TDataCreater::SetValuesOnFirstUse(true);
  ASSERT_NE(eager, nullptr);
  auto* eagerQuali = dynamic_cast<TWeldQuali*>(dynamic_cast<TWelder*>(eager->GetWelders()->ItemData(0))->GetQualis()->ItemData(0));
  ASSERT_NE(eagerQuali, nullptr);
  EXPECT_EQ(eagerQuali->GetWQScopes()->MadeChildren().Count(), 3);
}

namespace {
// "Kind" and "Name" of each test centre of the first qualification.
QStringList Centres(TAllQualiData* AReg) {
  QStringList rows;
  auto* welder = dynamic_cast<TWelder*>(AReg->GetWelders()->ItemData(0));
  auto* quali = dynamic_cast<TWeldQuali*>(welder->GetQualis()->ItemData(0));
  const TItemList* centres = quali->List(QStringLiteral("WeldQualiTestCenterList"));
  for (int i = 0; centres && i < centres->Count(); ++i) {
    const TBaseData* row = centres->ItemData(i);
    rows.append(row->ValueD(QStringLiteral("Kind"))->GetS() + u'|' + row->ValueD(QStringLiteral("Name"))->GetS());
  }
  return rows;
}
}  // namespace

// The three test centres a new qualification gets stand where the file has
// no row of its own: the file's rows come first, in their order, and a row
// without "Kind" keeps the kind of its place. Saved and loaded again, the
// register holds the same rows, and a load leaves it unmodified.
TEST_F(RegisterFileTest, TestCentresTheFileLacksAreThoseOfANewQualification) {
  const QByteArray golden = ReadAll(GoldenRegister());
  ASSERT_FALSE(golden.isEmpty());
  const qsizetype from = golden.indexOf("<WeldQualiTestCenterList>");
  const QByteArray endTag = "</WeldQualiTestCenterList>";
  const qsizetype to = golden.indexOf(endTag, from) + endTag.size();
  ASSERT_GT(from, 0);
  const auto row = [](const char* AInner) {
    return QByteArray("<WeldQualiTestCenter>") + AInner + "</WeldQualiTestCenter>";
  };
  const QByteArray kind = R"(<Kind Value="vaTCSuperVisor" Type="Text" />)";
  const QByteArray name = R"(<Name Value="Lab A" Type="Text" />)";
  const QString film = QStringLiteral("vaTCFilmOrSpecimen|"), mech = QStringLiteral("vaTCMechanicalTest|"),
                sup = QStringLiteral("vaTCSuperVisor|");
  const struct {
    const char* what;
    QByteArray list;
    QStringList rows;
  } cases[] = {
      {"no list", QByteArray(), {film, mech, sup}},
      {"an empty list", "<WeldQualiTestCenterList />", {film, mech, sup}},
      {"the three defaults", golden.mid(from, to - from), {film, mech, sup}},
      {"one row of its own", "<WeldQualiTestCenterList>" + row(kind + name) + endTag, {sup + "Lab A", mech, sup}},
      {"one row without a kind", "<WeldQualiTestCenterList>" + row(name) + endTag, {film + "Lab A", mech, sup}},
      {"an empty row", "<WeldQualiTestCenterList>" + row("") + endTag, {film, mech, sup}},
      {"four rows",
       "<WeldQualiTestCenterList>" + row(kind) + row(kind) + row(kind + name) + row(name) + endTag,
       {sup, sup, sup + "Lab A", "|Lab A"}},
  };
  for (const auto& c : cases) {
    QByteArray text = golden;
    text.replace(from, to - from, c.list);
    TAllQualiData* reg = LoadFresh(text);
    ASSERT_NE(reg, nullptr) << c.what;
    EXPECT_EQ(Centres(reg), c.rows) << c.what;
    EXPECT_FALSE(reg->GetModified()) << c.what;
    const QByteArray saved = Save(reg);
    reg = LoadFresh(QByteArray());
    EXPECT_EQ(Centres(reg), c.rows) << c.what;
    EXPECT_TRUE(Save(reg) == saved) << c.what;
  }
}

// A load lets go of each welder's elements in the parsed file once the
// welder has read them. Read so, the golden register with elements the
// program has no node for (under the root, in a welder, in a qualification,
// in a process) is node for node and byte for byte the register that a read
// keeping the whole parsed file makes; the IO centre's load saves the same
// bytes. Of the parsed file only the frame without its welders is left.
TEST_F(RegisterFileTest, ALoadThatLetsGoOfTheFileAsItReadsMakesTheSameRegister) {
  QByteArray text = ReadAll(GoldenRegister());
  ASSERT_FALSE(text.isEmpty());
  text.replace("<Welders>", "<Licence Holder=\"Nord\"><Seat No=\"1\"/></Licence><Welders>");
  text.replace("<FolderUse ", "<Badge Colour=\"green\"/><FolderUse ");  // every welder
  text.replace("<Materials>", "<Stamp Kind=\"x\">text</Stamp><Materials>");
  text.replace("<Process>", "<Process><Gas Mix=\"M21\"/>");
  ASSERT_TRUE(WriteFileAtomic(SC_WELDER_FILE, text));
  QStringList dumps[2];
  QByteArray saved[2];
  for (const bool frees : {false, true}) {
    std::unique_ptr<TBaseData> reg =
        DataFactory().CreateDataMI(QStringLiteral("AllQualiData"), QStringLiteral("WelderQualiData"), false);
    auto* main = dynamic_cast<IMainData*>(reg.get());
    ASSERT_NE(main, nullptr);
    TParsedFile parsed;
    parsed.FileName = SC_WELDER_FILE;
    ParseDocumentFile(parsed);
    ASSERT_TRUE(parsed.Error.isEmpty()) << parsed.Error.toStdString();
    {
      std::optional<parsememory::TFreeReadScope> scope;
      if (frees) scope.emplace();
      main->ReadFromXML(parsed.Doc.document_element());
    }
    const pugi::xml_node root = parsed.Doc.document_element();
    EXPECT_EQ(root.child("Welders").select_nodes("*").size(), frees ? 0u : 2u) << frees;
    EXPECT_TRUE(root.child("Licence").child("Seat")) << frees;
    EXPECT_TRUE(root.child("QualiDataShowKind")) << frees;
    dumps[frees] = Dump(reg.get());
    TIOFileResult result;
    TMorvIOXML::SaveToText(main, saved[frees], result);
    EXPECT_FALSE(result.isError()) << frees;
  }
  EXPECT_EQ(dumps[true], dumps[false]);
  EXPECT_TRUE(saved[true] == saved[false]) << saved[true].toStdString();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_buffer(saved[true].constData(), saved[true].size()));
  const struct {
    const char* path;
    std::size_t count;
  } kept[] = {{"/Version/Licence/Seat", 1},
              {"//Welder/Badge[@Colour='green']", 2},
              {"//Qualification/Stamp[@Kind='x'][.='text']", 4},
              {"//Process/Gas[@Mix='M21']", 4}};
  for (const auto& k : kept) EXPECT_EQ(doc.select_nodes(k.path).size(), k.count) << k.path;
  TAllQualiData* viaCentre = LoadFresh(text);
  ASSERT_NE(viaCentre, nullptr);
  EXPECT_TRUE(Save(viaCentre) == saved[false]);
}

// A read that fails in the middle of the welder list (here the second
// welder's read raises) is reported as a failed read and leaves the
// register read-only, as before; the next load reads the whole file.
TEST_F(RegisterFileTest, AReadFailingInTheMiddleOfTheWeldersIsStillReported) {
  const QByteArray golden = ReadAll(GoldenRegister());
  TAllQualiData* reg = Load(golden);
  ASSERT_NE(reg, nullptr);
  ASSERT_EQ(reg->GetWelders()->Count(), 2);
  // a load into a register that holds welders reads into them
  reg->GetWelders()->ItemData(1)->SetAfterReadXML([](TObject*) { throw EDataError(QStringLiteral("broken")); });
  TIOFileResult result;
  TMorvIO::LoadFromFile(reg, SC_WELDER_FILE, result, TLoadFileOption::loAll);
  EXPECT_EQ(result.FResultType, TIOFileResultType::iorErrorReadingXml);
  EXPECT_TRUE(result.FMsgException.contains(QStringLiteral("broken"))) << result.FMsgException.toStdString();
  EXPECT_TRUE(reg->GetReadOnly());
  reg->GetWelders()->ItemData(1)->SetAfterReadXML({});
  reg = LoadFresh(golden);
  ASSERT_NE(reg, nullptr);
  EXPECT_FALSE(reg->GetReadOnly());
  EXPECT_TRUE(Save(reg) == golden);
}

namespace {
// What a qualification holds of the content a new one gets: its scopes
// (type and caption, the computed one asked for), each weld process with
// its scopes and their joint links, the exam rows and the test centres.
QStringList Content(TWeldQuali* AQuali) {
  QStringList rows;
  const auto scopes = [&rows](const char* AWhere, TWeldQualiScopeList* AScopes, bool ALinks) {
    if (!AScopes) return rows.append(QString::fromLatin1(AWhere) + QStringLiteral(" none"));
    for (int i = 0; i < AScopes->Count(); ++i) {
      TBaseData* scope = AScopes->ItemData(i);
      QString row = QString::fromLatin1(AWhere) + u' ' + scope->ValueD(QStringLiteral("wqsType"))->GetS() + u' ' +
                    scope->ValueD(QStringLiteral("wqsCaption"))->GetS() +
                    (scope->XMLSave() ? QStringLiteral(" saved") : QString());
      if (ALinks)
        for (const QString& link : {QStringLiteral("wqsJointtype"), QStringLiteral("wqsJointtype3")})
          row += u' ' + scope->ValueNoL(link)->LinkedValueName();
      rows.append(row);
    }
  };
  scopes("scope", AQuali->GetWQScopes(), false);
  for (int i = 0; i < AQuali->GetProcesses()->Count(); ++i)
    scopes("process scope", dynamic_cast<TWeldQualiProcess*>(AQuali->GetProcesses()->ItemData(i))->GetWQScopes(), true);
  for (TBaseItem* exam : *AQuali->GetExamList())
    rows.append(QStringLiteral("exam ") + exam->ValueD(QStringLiteral("TypeC"))->GetS() + u'|' +
                exam->ValueD(QStringLiteral("Passed"))->GetS() + u'|' + exam->ValueD(QStringLiteral("Demanded"))->GetS());
  const TItemList* centres = AQuali->List(QStringLiteral("WeldQualiTestCenterList"));
  for (int i = 0; i < centres->Count(); ++i)
    rows.append(QStringLiteral("centre ") + centres->ItemData(i)->ValueD(QStringLiteral("Kind"))->GetS());
  return rows;
}
}  // namespace

// A load leaves the content a new qualification gets (scopes, weld process,
// test centres, exam rows) to the file, and adds what the file lacks: a
// qualification whose element lacks any of it loads with the content of a
// new one. A scope the file gave no type has the type of its place, a
// process scope's joints follow the qualification's scope of its own type;
// the load leaves the register unmodified, and the saved file loads again
// to the same content.
TEST_F(RegisterFileTest, AQualificationTheFileHoldsWithoutItsContentLoadsWithThatOfANewOne) {
  const QByteArray golden = ReadAll(GoldenRegister());
  ASSERT_FALSE(golden.isEmpty());
  TAllQualiData* reg = Load(QByteArray());
  ASSERT_NE(reg, nullptr);
  BuildGolden(reg);
  auto* fresh = dynamic_cast<TWeldQuali*>(dynamic_cast<TWelder*>(reg->GetWelders()->ItemData(0))->GetQualis()->ItemData(0));
  ASSERT_NE(fresh, nullptr);
  const QStringList expected = Content(fresh);
  // a new qualification's content, as the file holds it
  ASSERT_EQ(expected.size(), 3 + 3 + 7 + 3) << expected.join(u'\n').toStdString();
  EXPECT_TRUE(expected.contains(QStringLiteral("process scope R vawqsScope saved P.P.[R].wqsJointtype P.P.[R].wqsJointtype3")))
      << expected.join(u'\n').toStdString();

  // the first qualification's element edited: AEdit gets it
  const auto edited = [&golden](const std::function<void(pugi::xml_node)>& AEdit) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_buffer(golden.constData(), static_cast<size_t>(golden.size())));
    AEdit(doc.select_node("//Qualification").node());
    std::ostringstream out;
    doc.save(out, "  ");
    return QByteArray::fromStdString(out.str());
  };
  const auto remove = [](const char* AName) {
    return [AName](pugi::xml_node AQuali) { AQuali.remove_child(AName); };
  };
  const struct {
    const char* what;
    std::function<void(pugi::xml_node)> edit;
  } cases[] = {
      {"the file as saved", [](pugi::xml_node) {}},
      {"no scope list", remove("WQScopes")},
      {"an empty scope list", [](pugi::xml_node q) { while (q.child("WQScopes").remove_child("Scope")) {} }},
      {"only the test scope", [](pugi::xml_node q) { q.child("WQScopes").remove_child(q.child("WQScopes").last_child()); }},
      {"scopes without a type",
       [](pugi::xml_node q) {
         for (pugi::xml_node s : q.child("WQScopes").children("Scope")) s.remove_child("wqsType");
         for (pugi::xml_node s : q.child("ProcessList").child("Process").child("WQScopes").children("Scope"))
           s.remove_child("wqsType");
       }},
      {"no process list", remove("ProcessList")},
      {"an empty process list", [](pugi::xml_node q) { q.child("ProcessList").remove_child("Process"); }},
      {"a process without scopes", [](pugi::xml_node q) { q.child("ProcessList").child("Process").remove_child("WQScopes"); }},
      {"no exam list", remove("ExamList")},
      {"no test centres", remove("WeldQualiTestCenterList")},
      {"none of it",
       [](pugi::xml_node q) {
         for (const char* name : {"WQScopes", "ProcessList", "ExamList", "WeldQualiTestCenterList"}) q.remove_child(name);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reg = LoadFresh(edited(c.edit));
    ASSERT_NE(reg, nullptr);
    auto* quali = dynamic_cast<TWeldQuali*>(dynamic_cast<TWelder*>(reg->GetWelders()->ItemData(0))->GetQualis()->ItemData(0));
    ASSERT_NE(quali, nullptr);
    EXPECT_FALSE(reg->GetModified());
    EXPECT_EQ(Content(quali), expected);
    EXPECT_FALSE(reg->GetModified());
    const QByteArray saved = Save(reg);
    reg = LoadFresh(QByteArray());
    quali = dynamic_cast<TWeldQuali*>(dynamic_cast<TWelder*>(reg->GetWelders()->ItemData(0))->GetQualis()->ItemData(0));
    EXPECT_EQ(Content(quali), expected);
    EXPECT_TRUE(Save(reg) == saved);
  }
}

// A scope whose element holds nothing but its type is read without the
// read of a node; every other scope element goes the node's way. Either
// way the register is the one a load that makes every value at once
// reads: the same scopes and types, unmodified, saved to the same bytes.
TEST_F(RegisterFileTest, AScopeElementHoldingOnlyItsTypeReadsAsTheScopesReadDoes) {
  const QByteArray golden = ReadAll(GoldenRegister());
  ASSERT_FALSE(golden.isEmpty());
  // the scope lists of the first qualification and of its weld process
  const auto edited = [&golden](const std::function<void(pugi::xml_node)>& AEdit) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_buffer(golden.constData(), static_cast<size_t>(golden.size())));
    const pugi::xml_node quali = doc.select_node("//Qualification").node();
    AEdit(quali.child("WQScopes"));
    AEdit(quali.child("ProcessList").child("Process").child("WQScopes"));
    std::ostringstream out;
    doc.save(out, "  ");
    return QByteArray::fromStdString(out.str());
  };
  const auto range = [](pugi::xml_node AScopes) { return AScopes.last_child(); };
  const struct {
    const char* what;
    std::function<void(pugi::xml_node)> edit;
  } cases[] = {
      {"the file as saved", [](pugi::xml_node) {}},
      {"the types swapped",
       [](pugi::xml_node s) {
         s.first_child().child("wqsType").attribute("Value").set_value("R");
         s.last_child().child("wqsType").attribute("Value").set_value("T");
       }},
      {"an empty type", [&](pugi::xml_node s) { range(s).child("wqsType").attribute("Value").set_value(""); }},
      {"a type of another text", [&](pugi::xml_node s) { range(s).child("wqsType").attribute("Value").set_value("Rx"); }},
      {"a type without its text", [&](pugi::xml_node s) { range(s).child("wqsType").remove_attribute("Value"); }},
      {"a type written in capitals", [&](pugi::xml_node s) { range(s).child("wqsType").set_name("WQSTYPE"); }},
      {"a type holding an element", [&](pugi::xml_node s) { range(s).child("wqsType").append_child("Note"); }},
      {"a scope with an attribute", [&](pugi::xml_node s) { range(s).append_attribute("wqsRemark") = "x"; }},
      {"a scope with a text", [&](pugi::xml_node s) { range(s).append_child(pugi::node_pcdata).set_value("x"); }},
      {"a value beside the type",
       [&](pugi::xml_node s) { range(s).append_child("wqsRemark").append_attribute("Value") = "seen"; }},
      {"a computed scope holding its type",
       [](pugi::xml_node s) { s.append_child("Scope").append_child("wqsType").append_attribute("Value") = "C"; }},
  };
  // the scopes' types and save flags, then the content a new one has
  const auto scopes = [](TAllQualiData* AReg) {
    auto* quali = dynamic_cast<TWeldQuali*>(dynamic_cast<TWelder*>(AReg->GetWelders()->ItemData(0))->GetQualis()->ItemData(0));
    QStringList rows;
    for (TWeldQualiScopeList* list : {quali->GetWQScopes(), dynamic_cast<TWeldQualiProcess*>(quali->GetProcesses()->ItemData(0))->GetWQScopes()})
      for (int i = 0; i < list->Count(); ++i) {
        auto* scope = dynamic_cast<TWeldQualiScope*>(list->ItemData(i));
        const TValueData* remark = scope->ValueD(QStringLiteral("wqsRemark"));
        rows.append(scope->ScopeType() + (scope->XMLSave() ? QStringLiteral(" saved ") : QStringLiteral(" ")) +
                    (remark ? remark->GetS() : QStringLiteral("-")));
      }
    return rows + Content(quali);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray text = edited(c.edit);
    TDataCreater::SetValuesOnFirstUse(false);
    TAllQualiData* eager = LoadIntoNewPool(text);
    TDataCreater::SetValuesOnFirstUse(true);
    ASSERT_NE(eager, nullptr);
    EXPECT_FALSE(eager->GetModified());
    const QByteArray eagerSaved = Save(eager);
    const QStringList expected = scopes(eager);
    TAllQualiData* reg = LoadIntoNewPool(text);
    ASSERT_NE(reg, nullptr);
    EXPECT_FALSE(reg->GetModified());
    EXPECT_TRUE(Save(reg) == eagerSaved);
    EXPECT_EQ(scopes(reg), expected);
    EXPECT_FALSE(reg->GetModified());
  }
}

// A load's exam rows keep the file's texts of their types without making
// the values; the rows are found by their type all the same, in plain
// ASCII and beyond, and only by the whole text. The old type
// "Durchstrahlungsprüfung" reads "RT / UT" after the load, which leaves
// the register unmodified.
TEST_F(RegisterFileTest, ExamRowsAreFoundByTheTypeTheFileKeeps) {
  QByteArray text = ReadAll(GoldenRegister());
  const qsizetype at = text.indexOf(R"(<TypeC Value="RT / UT")");
  ASSERT_GT(at, 0);
  text.replace(at, qsizetype(sizeof(R"(<TypeC Value="RT / UT")") - 1), R"(<TypeC Value="Durchstrahlungsprüfung")");
  TAllQualiData* reg = LoadFresh(text);
  ASSERT_NE(reg, nullptr);
  EXPECT_FALSE(reg->GetModified());
  auto* quali = dynamic_cast<TWeldQuali*>(dynamic_cast<TWelder*>(reg->GetWelders()->ItemData(0))->GetQualis()->ItemData(0));
  ASSERT_NE(quali, nullptr);
  TWeldQualiExamList* exams = quali->GetExamList();
  ASSERT_EQ(exams->Count(), 7);
  // the rows whose type the load kept as the file's text (the corrected
  // one made its value)
  std::vector<bool> kept;
  for (int i = 0; i < exams->Count(); ++i) kept.push_back(exams->ItemData(i)->StoredTextOf(QStringLiteral("TypeC")).has_value());
  ASSERT_GE(std::count(kept.begin(), kept.end(), true), 2);
  EXPECT_FALSE(kept[1]);
  const struct {
    const char* type;
    int row;  // -1 for none
  } cases[] = {
      {"Sichtprüfung", 0},  {"RT / UT", 1},      {"MT / PT", 2},     {"Makroskop. Untersuchg.*", 6},
      {"Durchstrahlungsprüfung", -1}, {"RT", -1},   {"MT / PT ", -1},   {"sichtprüfung", -1},
      {"Sichtprüfun", -1},  {"", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    TWeldQualiExamType* found = exams->byType(QString::fromUtf8(c.type));
    EXPECT_EQ(found, c.row < 0 ? nullptr : exams->ItemData(c.row));
  }
  // asking made none of them
  for (int i = 0; i < exams->Count(); ++i)
    EXPECT_EQ(exams->ItemData(i)->StoredTextOf(QStringLiteral("TypeC")).has_value(), kept[static_cast<size_t>(i)]) << i;
  EXPECT_EQ(exams->ItemData(1)->ValueD(QStringLiteral("TypeC"))->GetS(), QStringLiteral("RT / UT"));
  EXPECT_FALSE(reg->GetModified());
}
