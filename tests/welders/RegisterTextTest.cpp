// The welder register's text, written straight from its nodes by the save,
// against the text of the XML tree the same nodes build (the way every
// register was written before, and older versions read): the same bytes for
// a register as loaded, edited, with odd characters, emptied values and
// elements the program has no node for.
#include <gtest/gtest.h>

#include <QByteArray>
#include <functional>

#include "RegisterFileFixture.h"
#include "data/io/IOXML.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "welders/WelderData.h"

using namespace morv;

namespace {

using morvtest::GoldenRegister;
using morvtest::ReadAll;

void SetText(TBaseData* AData, const char* AName, const QString& AText) {
  TValueData* v = AData ? AData->ValueD(QString::fromLatin1(AName)) : nullptr;
  ASSERT_NE(v, nullptr) << AName;
  v->SetValue(AText);
}

TWelder* TextWelderAt(TAllQualiData* AReg, int AIndex) {
  return dynamic_cast<TWelder*>(AReg->GetWelders()->ItemData(AIndex));
}

// Every character an attribute escapes or keeps: markup, both quotes, tab,
// line breaks, control characters, a zero (the text ends there), umlauts
// and characters beyond the basic plane.
const QString kOddText = QStringLiteral("a&b<c>d\"e'f\tg\nh\ri") + QChar(0x01) + QChar(0x1F) +
                     QStringLiteral("ÄöüßΩ€") + QString::fromUtf8("\xF0\x9F\x94\xA5") + QChar(0) +
                     QStringLiteral("after zero");

struct TTextCase {
  const char* name;
  // the register file's text before the load, from the golden one
  std::function<QByteArray(QByteArray)> file;
  // what the user changes after the load
  std::function<void(TAllQualiData*)> edit;
};

const TTextCase kTextCases[] = {
    {"loaded untouched", [](QByteArray t) { return t; }, [](TAllQualiData*) {}},
    {"odd characters in every kind of value",
     [](QByteArray t) { return t; },
     [](TAllQualiData* r) {
       TWelder* w = TextWelderAt(r, 0);
       SetText(w, "Name", kOddText);
       SetText(w, "Firma", QStringLiteral("   "));
       // long runs of plain characters before and after the ones escaped
       SetText(w, "WelderNr", QStringLiteral("Schweisstechnik Nord und Partner & Co <GmbH> \"Werk 2\"\tHalle 17"));
       SetText(w, "Birthday", QStringLiteral("29/02/2024"));
       auto* q = dynamic_cast<TWeldQuali*>(w->GetQualis()->ItemData(1));
       SetText(q, "Remark", QStringLiteral("one\r\ntwo\r\nthree & <four>"));
       SetText(q, "ExamDate", QStringLiteral("01/02/2027"));
     }},
    {"emptied values, defaulted fields among them",
     [](QByteArray t) { return t; },
     [](TAllQualiData* r) {
       TWelder* w = TextWelderAt(r, 1);
       for (const char* name : {"Name", "SurName", "Birthday", "State", "FolderUse"}) SetText(w, name, QString());
       auto* q = dynamic_cast<TWeldQuali*>(w->GetQualis()->ItemData(0));
       for (const char* name : {"EA", "WorldUnit", "ProofNorm", "ValidRange", "Remark"}) SetText(q, name, QString());
     }},
    {"elements without a node, at every level, with comments and texts inside",
     [](QByteArray t) {
       t.replace("<Welders>",
                 "<Licence Holder=\"N&amp;S\"><Seat No=\"1\"/><Note>free text</Note><!-- kept --></Licence>"
                 "<Welders>");
       t.replace("<Qualifications>", "<Badge Colour=\"green\"><Mixed>text<b>bold</b>tail</Mixed></Badge>"
                                     "<Qualifications>");
       t.replace("</Welders>", "</Welders><Trailer/>");
       return t;
     },
     [](TAllQualiData* r) {
       SetText(TextWelderAt(r, 0), "Name", QStringLiteral("edited"));
       // a text kept beside a welder's elements runs on the tree's lines:
       // that register's text is the tree's
       TextWelderAt(r, 1)->KeptXml(true).append_child(pugi::node_pcdata).set_value("stray & text");
     }},
    {"a welder and a qualification added",
     [](QByteArray t) { return t; },
     [](TAllQualiData* r) {
       TBaseData* list = r->GetWelders();
       TMatrixItem* ma = list->MaItem();
       auto* w = dynamic_cast<TWelder*>(TListServices::CreateNode(ma ? ma->GetDataName() : QString(), ma));
       ASSERT_NE(w, nullptr);
       dynamic_cast<TBaseListBBase*>(list)->Add(w);
       SetText(w, "Name", QStringLiteral("New"));
       TMatrixItem* qa = w->GetQualis()->MaItem();
       TBaseData* q = TListServices::CreateNode(qa ? qa->GetDataName() : QString(), qa);
       ASSERT_NE(q, nullptr);
       dynamic_cast<TBaseListBBase*>(w->GetQualis())->Add(q);
       SetText(q, "ProofNorm", QStringLiteral("ISO 9606-1"));
     }},
};

class RegisterTextTest : public morvtest::RegisterFileFixture {};

// The text the register's save writes, and the text of the tree its nodes
// build.
std::pair<QByteArray, QByteArray> BothTexts(TAllQualiData* AReg) {
  QByteArray text;
  TIOFileResult result;
  TMorvIOXML::SaveToText(AReg, text, result);
  EXPECT_FALSE(result.isError()) << result.FMsgException.toStdString();
  TMorvIOXML::TXmlDoc doc;
  TMorvIOXML::SaveToXML(AReg, doc, result);
  EXPECT_FALSE(result.isError()) << result.FMsgException.toStdString();
  return {text, doc ? TMorvIOXML::DocumentToBytes(*doc) : QByteArray()};
}

}  // namespace

TEST_F(RegisterTextTest, TheSavedTextIsTheTreesTextByteForByte) {
  const QByteArray golden = ReadAll(GoldenRegister());
  ASSERT_FALSE(golden.isEmpty());
  for (const TTextCase& c : kTextCases) {
    SCOPED_TRACE(c.name);
    TAllQualiData* reg = LoadIntoNewPool(c.file(golden));
    ASSERT_NE(reg, nullptr);
    ASSERT_FALSE(reg->GetReadOnly());
    c.edit(reg);
    const auto [text, tree] = BothTexts(reg);
    ASSERT_FALSE(tree.isEmpty());
    EXPECT_TRUE(text == tree) << "written:\n" << text.toStdString() << "\ntree:\n" << tree.toStdString();
    // saved, and loaded again (the buffer of the last text used again)
    EXPECT_TRUE(Save(reg) == tree);
    reg = LoadIntoNewPool(QByteArray());
    ASSERT_NE(reg, nullptr);
    const auto [again, againTree] = BothTexts(reg);
    EXPECT_TRUE(again == againTree) << again.toStdString();
  }
}
