// The document text written straight from the tree gives the same bytes as
// the pugixml tree of SaveToXMLNode saved as text, for the cases where the
// two could part: escapes, empty elements, values in attribute form,
// children that write into one element, kept elements and nodes that write
// their own XML.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <array>

#include "DataTestSupport.h"
#include "DataXMLTestSupport.h"
#include "data/io/DataXML.h"
#include "data/io/DataXMLText.h"
#include "data/io/IOXML.h"
#include "data/node/BaseList.h"
#include "data/node/ItemList.h"

using namespace morv;
using namespace xmltest;

namespace {

// The document as the pugixml tree gives it: the root's children written
// into the root element "Version".
QByteArray ThroughTree(TBaseData& ARoot) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("Version");
  root.append_attribute("V") = "1.0";
  TDataVersionUtils::SaveRootToXML(ARoot, root);
  return TMorvIOXML::DocumentToBytes(doc);
}

// The text, and whether it was written from the tree at the root.
QByteArray AsText(TBaseData& ARoot, bool& ADirect) {
  QByteArray text;
  ADirect = TXmlTextWriter::RootDocument(ARoot, "Version", QStringLiteral("1.0"), text);
  return ADirect ? text : ThroughTree(ARoot);
}

// A node that writes its own XML: a mark attribute on its element.
class TOwnWriter : public TBaseData {
 public:
  using TBaseData::TBaseData;
  void SaveToXMLNode(pugi::xml_node Node) override {
    TBaseData::SaveToXMLNode(Node);
    Node.last_child().append_attribute("Own") = "1";
  }
  bool WritesOwnXML() const override { return true; }
};

// A node and a value whose classes name their elements otherwise than
// their node names.
class TRenamedNode : public TBaseData {
 public:
  using TBaseData::TBaseData;
  QString GetXMLName() const override { return QStringLiteral("Renamed"); }
};
class TRenamedValue : public TValueData {
 public:
  using TValueData::TValueData;
  QString GetXMLName() const override { return QStringLiteral("RenamedValue"); }
};

class DataXMLTextTest : public ::testing::Test {
 protected:
  FactoryGuard m_factory;
};

}  // namespace

TEST_F(DataXMLTextTest, TextEqualsTheTreeForEveryShapeOfNode) {
  struct TCase {
    const char* what;
    std::function<void(TBaseData&)> build;
    bool direct = true;  // the root's children need no tree
  };
  const std::vector<TCase> cases = {
      {"the full body", [](TBaseData& r) { TDocBody(&r).Fill(); }},
      {"texts that need escapes",
       [](TBaseData& r) {
         Val(&r, "A", TValueTypeEnum::vtString)->SetSilent(QString::fromUtf8("a&b<c>d\"e'f\tg\nh\x01i\x1fj ä €"));
         Val(&r, "B", TValueTypeEnum::vtMemo)->SetSilent("one\r\ntwo");
         Val(&r, "C", TValueTypeEnum::vtString, true)->SetSilent("<attr & \"form\">");
       }},
      {"empty nodes and lists",
       [](TBaseData& r) {
         new TBaseData(&r, "Empty");
         auto* n = new TBaseData(&r, "OnlyEmptyValues");
         Val(n, "X", TValueTypeEnum::vtString);
         auto* list = new TItemList(&r, "NoItems");
         (void)list;
         auto* saved = new TItemList(&r, "ItemsNotSaved");
         auto* item = new TBaseData(saved, "Item");
         item->SetXMLSave(false);
         new TBaseList(&r, "Older", TBaseList::ClassOf<TCostItem>(), "Cost");
       }},
      {"values in attribute form set the parent's attributes, the last type wins",
       [](TBaseData& r) {
         auto* n = new TBaseData(&r, "Node");
         Val(n, "P", TValueTypeEnum::vtInteger, true)->SetSilent("1");
         Val(n, "Q", TValueTypeEnum::vtString, true)->SetSilent("q");
         Val(n, "R", TValueTypeEnum::vtString, true, "d")->SetSilent("");
         Val(n, "S", TValueTypeEnum::vtString)->SetSilent("s");
         Val(&r, "RootAttr", TValueTypeEnum::vtString, true)->SetSilent("r");
       }},
      {"a value written into the element of a node before it",
       [](TBaseData& r) {
         auto* n = new TBaseData(&r, "Node");
         auto* inner = new TBaseData(n, "Twin");
         Val(inner, "In", TValueTypeEnum::vtString)->SetSilent("in");
         Val(n, "Twin", TValueTypeEnum::vtString)->SetSilent("joined");
         Val(&r, "Node", TValueTypeEnum::vtString)->SetSilent("joined at the root");
       },
       false},
      {"two values of one name",
       [](TBaseData& r) {
         auto* n = new TBaseData(&r, "Node");
         Val(n, "Same", TValueTypeEnum::vtString)->SetSilent("first");
         Val(n, "Same", TValueTypeEnum::vtInteger)->SetSilent("2");
       }},
      {"an unnamed list writes its items into its parent's element",
       [](TBaseData& r) {
         auto* n = new TBaseData(&r, "Node");
         auto* list = new TItemList(n, "");
         for (int i = 0; i < 2; ++i)
           Val(new TBaseData(list, "Row"), "No", TValueTypeEnum::vtInteger)->SetSilent(QString::number(i));
         Val(n, "Row", TValueTypeEnum::vtString)->SetSilent("joins the first row");
       }},
      {"a node that writes its own XML",
       [](TBaseData& r) {
         auto* own = new TOwnWriter(&r, "Own");
         Val(own, "V", TValueTypeEnum::vtString)->SetSilent("v");
         auto* deeper = new TBaseData(&r, "Deeper");
         Val(new TOwnWriter(deeper, "Own"), "W", TValueTypeEnum::vtString)->SetSilent("w");
       }},
  };
  for (const TCase& c : cases) {
    TBaseData root(nullptr, QStringLiteral("Doc"));
    c.build(root);
    bool direct = false;
    EXPECT_EQ(AsText(root, direct).toStdString(), ThroughTree(root).toStdString()) << c.what;
    EXPECT_EQ(direct, c.direct) << c.what;
  }
}

TEST_F(DataXMLTextTest, KeptElementsArePrintedAtTheirDepth) {
  TBaseData root(nullptr, QStringLiteral("Doc"));
  auto* head = new TBaseData(&root, "Head");
  Val(head, "Known", TValueTypeEnum::vtString);
  new TItemList(&root, QStringLiteral("Passes"));
  new TItemList(&root, QStringLiteral("Gases"));
  pugi::xml_document file;
  ASSERT_TRUE(file.load_string(
      "<R><Doc><Head><Known Value=\"k\"/><Unknown a=\"&amp;\"><Deep>text &lt;here&gt;</Deep>"
      "<Mixed>a<b/>c</Mixed></Unknown></Head><Passes><Weld/><Pass No=\"1\"/></Passes>"
      "<Gases><Gas Kind=\"Ar\"/></Gases><After x=\"1\"/></Doc></R>"));
  root.ReadFromXMLNode(file.document_element(), -1);
  bool direct = false;
  const QByteArray text = AsText(root, direct);
  EXPECT_TRUE(direct);
  EXPECT_EQ(text.toStdString(), ThroughTree(root).toStdString());
  EXPECT_EQ(text.count("<Unknown a=\"&amp;\">"), 1);
  EXPECT_EQ(text.count("<After x=\"1\" />"), 1);
  // list items no class is made for stay in their list, after the others
  EXPECT_EQ(text.count("<Weld />"), 1);
  EXPECT_LT(text.indexOf("<Pass "), text.indexOf("<Weld />"));
  EXPECT_EQ(text.count("<Gas Kind=\"Ar\" />"), 1);
}

// A kept element that nests deep is written without an indentation that
// grows with its depth: the text stays proportional to the file's.
TEST_F(DataXMLTextTest, DeepKeptElementsAreNotIndentedByTheirDepth) {
  const struct {
    int levels;
    bool indented;
  } cases[] = {{32, true}, {33, false}, {250, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levels);
    TBaseData root(nullptr, QStringLiteral("Doc"));
    Val(&root, "Known", TValueTypeEnum::vtString);
    std::string xml = "<R><Doc><Known Value=\"k\"/><Unknown>";
    for (int i = 0; i < c.levels; ++i) xml += "<x>";
    for (int i = 0; i < c.levels; ++i) xml += "</x>";
    xml += "</Unknown></Doc></R>";
    pugi::xml_document file;
    ASSERT_TRUE(file.load_string(xml.c_str()));
    root.ReadFromXMLNode(file.document_element(), -1);
    bool direct = false;
    const QByteArray text = AsText(root, direct);
    const QByteArray tree = ThroughTree(root);
    EXPECT_EQ(text == tree, c.indented);
    // the same elements in the same order either way
    EXPECT_EQ(QString::fromUtf8(text).remove(QRegularExpression("\n *")).toStdString(),
              QString::fromUtf8(tree).remove(QRegularExpression("\n *")).toStdString());
    if (!c.indented) {
      EXPECT_TRUE(text.contains("  <Unknown>\n<x>\n<x>")) << text.left(200).toStdString();
      EXPECT_LT(text.size(), 10 * c.levels + 200);
    }
  }
}

// The element names come from the class where it names them, from the
// node's name otherwise, in both writers and in the reader.
TEST_F(DataXMLTextTest, AClassThatNamesItsElementIsWrittenAndReadByThatName) {
  const auto build = [](TBaseData& r) {
    auto* n = new TRenamedNode(&r, "Node");
    auto* v = new TRenamedValue(n, QStringLiteral("V"));
    n->AddToValueList(v);
    auto* plain = Val(n, "P", TValueTypeEnum::vtString);
    auto* inner = new TBaseData(n, "Inner");
    auto* deep = Val(inner, "Q", TValueTypeEnum::vtInteger);
    return std::array<TValueData*, 3>{v, plain, deep};
  };
  TBaseData root(nullptr, QStringLiteral("Doc"));
  const auto values = build(root);
  values[0]->SetSilent("renamed");
  values[1]->SetSilent("plain");
  values[2]->SetSilent("7");
  bool direct = false;
  const QByteArray text = AsText(root, direct);
  EXPECT_TRUE(direct);
  EXPECT_EQ(text.toStdString(), ThroughTree(root).toStdString());
  for (const char* part : {"<Renamed>", "<RenamedValue Value=\"renamed\"", "<P Value=\"plain\"", "<Inner>", "<Q Value=\"7\""})
    EXPECT_TRUE(text.contains(part)) << part << "\n" << text.toStdString();
  for (const char* part : {"<Node", "<V "}) EXPECT_FALSE(text.contains(part)) << part;

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text.constData()));
  TBaseData back(nullptr, QStringLiteral("Doc"));
  const auto read = build(back);
  for (TBaseData* child : back.ChildDatas()) child->ReadFromXMLNode(doc.document_element(), -1);
  EXPECT_EQ(read[0]->GetValue(), "renamed");
  EXPECT_EQ(read[1]->GetValue(), "plain");
  EXPECT_EQ(read[2]->GetValue(), "7");
}
