// Catalogue values made on first use: a node that leaves its plain values
// to first use answers every question of the node interface as a node that
// made them all at once, reads and writes the same text, and makes only what
// it is asked for or what its file holds.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <QStringList>
#include <functional>
#include <memory>
#include <sstream>

#include "MatrixLoaderTestSupport.h"
#include "data/catalogue/DataFactory.h"
#include "data/io/DataXMLText.h"
#include "data/node/ValueData.h"

using namespace morv;

namespace {

// The names of a node's children (or values) in their order; nested nodes
// in brackets.
QString LazyNames(const TBaseData& ANode) {
  QStringList names;
  for (const TBaseData* child : ANode.ChildDatas()) {
    QString name = child->GetDataName();
    if (!child->isValue()) name += u'[' + LazyNames(*child) + u']';
    names << name;
  }
  return names.join(u',');
}

QString LazyValueNames(const TBaseData& ANode) {
  QStringList names;
  for (const TBaseData* v : ANode.ValueList()) names << v->GetDataName();
  return names.join(u',');
}

// What the node's element is, written by the document writer.
QString LazyText(TBaseData& ANode) {
  QByteArray text;
  if (!TXmlTextWriter::NodeDocument(ANode, "doc", QStringLiteral("1"), text)) return QStringLiteral("<no text>");
  return QString::fromUtf8(text);
}

// The same through pugixml.
QString LazyPugiText(TBaseData& ANode) {
  pugi::xml_document doc;
  ANode.SaveToXMLNode(doc.append_child("doc"));
  std::ostringstream out;
  doc.save(out, "  ");
  return QString::fromStdString(out.str());
}

void LazyRead(TBaseData& ANode, const char* AXml) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(AXml));
  ANode.ReadFromXMLNode(doc.child("doc"), -1);
}

constexpr const char* kLazyFile =
    "<doc><Lazy Name=\"n\"><Last Value=\"l\"/><Sub><SubB Value=\"3\"/></Sub><Other Value=\"o\"/>"
    "<Unknown Value=\"u\"/></Lazy></doc>";

class LazyValuesTest : public cattest::CleanMatrices {
 protected:
  void SetUp() override {
    CleanMatrices::SetUp();
    cattest::LoadFixture(MatrixList(), "FixLazy", "FixLazy.xml");
  }
  void TearDown() override {
    TDataCreater::SetValuesOnFirstUse(true);
    CleanMatrices::TearDown();
  }
  static std::unique_ptr<TBaseData> Make(bool ALazy) {
    TDataCreater::SetValuesOnFirstUse(ALazy);
    auto node = std::make_unique<TBaseData>(nullptr, QStringLiteral("Lazy"));
    CreateValues(node.get());
    TDataCreater::SetValuesOnFirstUse(true);
    return node;
  }
};

struct TLazyCase {
  const char* what;
  std::function<QString(TBaseData&)> run;
};

}  // namespace

TEST_F(LazyValuesTest, ALazyNodeAnswersAsANodeWithEveryValue) {
  const TLazyCase cases[] = {
      {"ChildDatas in catalogue order", [](TBaseData& n) { return LazyNames(n); }},
      {"ChildCount", [](TBaseData& n) { return QString::number(n.ChildCount()); }},
      {"ValueList", [](TBaseData& n) { return LazyValueNames(n); }},
      {"a late value asked for first, then all",
       [](TBaseData& n) {
         n.DatabyName(QStringLiteral("Last"))->AsValue()->SetValue(QStringLiteral("x"));
         n.ValueNoL(QStringLiteral("Thick"));
         return LazyNames(n) + u'|' + LazyValueNames(n);
       }},
      {"path look-up",
       [](TBaseData& n) {
         TValueData* v = n.ValueD(QStringLiteral("Sub/SubB"));
         return (v ? v->GetDataNamePath() : QStringLiteral("none")) + u'|' + LazyNames(n);
       }},
      {"a link followed", [](TBaseData& n) {
         n.ValueNoL(QStringLiteral("First"))->SetValue(QStringLiteral("f"));
         return n.ValueD(QStringLiteral("Copy"))->GetValue();
       }},
      {"a name no child has", [](TBaseData& n) {
         return QString::number(n.DatabyName(QStringLiteral("Nothing")) == nullptr) + u'|' + LazyNames(n);
       }},
      {"walk",
       [](TBaseData& n) {
         QStringList seen;
         n.IterateDataItems([&](TBaseData* d) { seen << d->GetDataName(); }, nullptr);
         return seen.join(u',');
       }},
      {"delete",
       [](TBaseData& n) {
         delete n.DatabyName(QStringLiteral("Thick"));
         return LazyNames(n) + u'|' + LazyValueNames(n);
       }},
      {"a child added by the class",
       [](TBaseData& n) {
         auto* extra = new TValueData(&n, QStringLiteral("Extra"));
         n.AddToValueList(extra);
         n.DatabyName(QStringLiteral("Note"));
         return LazyNames(n) + u'|' + LazyValueNames(n);
       }},
      {"values listed in another order than the children",
       [](TBaseData& n) {
         auto* first = new TValueData(&n, QStringLiteral("ExtraA"));
         auto* second = new TValueData(&n, QStringLiteral("ExtraB"));
         new TBaseData(&n, QStringLiteral("ExtraNode"));
         n.AddToValueList(second);
         n.AddToValueList(first);
         n.DatabyName(QStringLiteral("Note"));
         return LazyNames(n) + u'|' + LazyValueNames(n);
       }},
      {"a child that is no listed value among them",
       [](TBaseData& n) {
         n.AddToValueList(new TValueData(&n, QStringLiteral("ExtraA")));
         new TValueData(&n, QStringLiteral("Unlisted"));
         n.AddToValueList(new TValueData(&n, QStringLiteral("ExtraB")));
         n.DatabyName(QStringLiteral("Note"));
         n.DatabyName(QStringLiteral("Thick"));
         return LazyNames(n) + u'|' + LazyValueNames(n);
       }},
      {"texts written, new", [](TBaseData& n) { return LazyText(n); }},
      {"a value set and written",
       [](TBaseData& n) {
         n.ValueNoL(QStringLiteral("Note"))->SetValue(QStringLiteral("m"));
         return LazyText(n) + LazyPugiText(n);
       }},
      {"a file read and written",
       [](TBaseData& n) {
         LazyRead(n, kLazyFile);
         return LazyText(n) + LazyPugiText(n) + LazyNames(n);
       }},
      {"modified flags after a read",
       [](TBaseData& n) {
         LazyRead(n, kLazyFile);
         n.SetModified(false);
         const bool before = n.GetModified();
         n.ValueNoL(QStringLiteral("First"))->SetValue(QStringLiteral("changed"));
         return QString::number(before) + QString::number(n.GetModified());
       }},
      {"marked changed",
       [](TBaseData& n) {
         n.SetModified(true);
         return QString::number(n.ValueNoL(QStringLiteral("Last"))->Modified());
       }},
  };
  for (const TLazyCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TBaseData> eager = Make(false);
    std::unique_ptr<TBaseData> lazy = Make(true);
    ASSERT_FALSE(eager->HasPendingChildren());
    ASSERT_TRUE(lazy->HasPendingChildren());
    EXPECT_EQ(c.run(*lazy), c.run(*eager));
  }
}

TEST_F(LazyValuesTest, CopiesGoBothWays) {
  // Assign copies by position, AssignTo_N by name: a lazy source or
  // destination copies as an eager one
  for (const bool byName : {false, true}) {
    SCOPED_TRACE(byName ? "by name" : "by position");
    std::unique_ptr<TBaseData> source = Make(true);
    source->ValueNoL(QStringLiteral("Last"))->SetValue(QStringLiteral("l"));
    source->ValueNoL(QStringLiteral("Sub/SubA"))->SetValue(QStringLiteral("a"));
    std::unique_ptr<TBaseData> toLazy = Make(true), toEager = Make(false);
    for (TBaseData* dest : {toLazy.get(), toEager.get()}) {
      if (byName)
        dest->Assign_N(source.get(), TDataNoise::dnSilent, nullptr);
      else
        dest->Assign(source.get(), TDataNoise::dnSilent);
    }
    EXPECT_EQ(LazyText(*toLazy), LazyText(*toEager));
    EXPECT_EQ(toLazy->ValueNoL(QStringLiteral("Sub/SubA"))->GetValue(), "a");
  }
}

TEST_F(LazyValuesTest, OnlyWhatTheFileHoldsOrIsAskedForIsMade) {
  std::unique_ptr<TBaseData> node = Make(true);
  // the defaults, the link, the attribute and the compound node at once
  EXPECT_EQ(node->MadeChildren().Count(), 4);
  LazyRead(*node, kLazyFile);
  // the file's "Last" and "Other" ("Renamed" by its save name), and in "Sub" its "SubB" only
  QStringList made;
  for (const TBaseData* child : node->MadeChildren()) made << child->GetDataName();
  EXPECT_EQ(made.join(u','), "Name,Kind,Renamed,Sub,Copy,Last");
  const TBaseData* sub = node->DatabyName(QStringLiteral("Sub"));
  EXPECT_EQ(sub->MadeChildren().Count(), 1);
  EXPECT_EQ(node->ValueNoL(QStringLiteral("Renamed"))->GetValue(), "o");
  // the element no value reads is kept and written back
  EXPECT_TRUE(LazyText(*node).contains(QStringLiteral("<Unknown Value=\"u\"")));
  // writing the link asks for the value it follows
  made.clear();
  for (const TBaseData* child : node->MadeChildren()) made << child->GetDataName();
  EXPECT_EQ(made.join(u','), "Name,First,Kind,Renamed,Sub,Copy,Last");
  EXPECT_TRUE(node->HasPendingChildren());
  node->ChildDatas();
  EXPECT_FALSE(node->HasPendingChildren());
}
