// How a node reads the children of its element: whatever their order, with
// elements no value reads between them, a name repeated, "Descr" or
// "DESCR", an element named like a value in attribute form, a node that
// keeps plain texts for values it has not made and a node that made all of
// them read alike, and what no value read goes back with the save.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <QStringList>
#include <memory>
#include <sstream>

#include "DataXMLTestSupport.h"
#include "MatrixLoaderTestSupport.h"
#include "data/catalogue/DataFactory.h"
#include "data/node/ValueData.h"

using namespace morv;

namespace {

class ElementReadTest : public cattest::CleanMatrices {
 protected:
  void SetUp() override {
    CleanMatrices::SetUp();
    cattest::LoadFixture(MatrixList(), "FixReadOnce", "FixReadOnce.xml");
  }
  void TearDown() override {
    TDataCreater::SetValuesOnFirstUse(true);
    CleanMatrices::TearDown();
  }
  static std::unique_ptr<TBaseData> Make(bool ALazy) {
    TDataCreater::SetValuesOnFirstUse(ALazy);
    auto node = std::make_unique<TBaseData>(nullptr, QStringLiteral("Row"));
    CreateValues(node.get());
    TDataCreater::SetValuesOnFirstUse(true);
    return node;
  }
};

// "name=text;" for each catalogue value, in catalogue order.
QString ReadOnceTexts(TBaseData& ANode) {
  QString out;
  for (const char* name : {"Kind", "Passed", "Demanded", "Descr", "Size", "Mark", "Label"}) {
    const TValueData* v = ANode.ValueD(QString::fromLatin1(name));
    out += QString::fromLatin1(name) + u'=' + (v ? v->GetValue() : QStringLiteral("<none>")) + u';';
  }
  return out;
}

// The names of the elements the node writes, in their order, each with its
// "Value" where it has one.
QString ReadOnceWritten(TBaseData& ANode) {
  pugi::xml_document doc;
  ANode.SaveToXMLNode(doc.append_child("doc"));
  QStringList names;
  for (pugi::xml_node e = doc.child("doc").first_child().first_child(); e; e = e.next_sibling()) {
    QString name = QString::fromUtf8(e.name());
    if (const pugi::xml_attribute v = e.attribute("Value")) name += u'=' + QString::fromUtf8(v.value());
    names << name;
  }
  return names.join(u',');
}

}  // namespace

TEST_F(ElementReadTest, ElementsAreReadWhateverTheirOrderAndTheRestIsKept) {
  morvtest::LocaleGuard en("en_GB");
  const struct {
    const char* what;
    const char* file;
    const char* texts;
    const char* written;
  } cases[] = {
      {"in catalogue order",
       "<doc><Row Mark=\"m\"><Kind Value=\"k\"/><Passed Value=\"ja\"/><Demanded Value=\"x\"/><Descr Value=\"d\"/>"
       "<Size Value=\"1.5\"/><Tag Value=\"t\"/></Row></doc>",
       "Kind=k;Passed=ja;Demanded=x;Descr=d;Size=1.5;Mark=m;Label=t;",
       "Kind=k,Passed=ja,Demanded=x,Descr=d,Size=1.5,Tag=t"},
      {"backwards, with elements no value reads between them",
       "<doc><Row><Tag Value=\"t\"/><Unknown A=\"1\"/><Size Value=\"2\"/><Descr Value=\"d\"/><Other/>"
       "<Demanded Value=\"x\"/><Passed Value=\"ja\"/><Kind Value=\"k\"/></Row></doc>",
       "Kind=k;Passed=ja;Demanded=x;Descr=d;Size=2;Mark=;Label=t;",
       "Kind=k,Passed=ja,Demanded=x,Descr=d,Size=2,Tag=t,Unknown,Other"},
      {"a name repeated: the first is read, the second kept",
       "<doc><Row><Kind Value=\"k1\"/><Passed Value=\"p1\"/><Kind Value=\"k2\"/><Passed Value=\"p2\"/>"
       "<Tag Value=\"t1\"/><Tag Value=\"t2\"/></Row></doc>",
       "Kind=k1;Passed=p1;Demanded=-;Descr=;Size=;Mark=;Label=t1;",
       "Kind=k1,Passed=p1,Demanded=-,Tag=t1,Kind=k2,Passed=p2,Tag=t2"},
      {"\"DESCR\" where the file has no \"Descr\"", "<doc><Row><DESCR Value=\"upper\"/></Row></doc>",
       "Kind=;Passed=-;Demanded=-;Descr=upper;Size=;Mark=;Label=;", "Passed=-,Demanded=-,Descr=upper"},
      {"\"Descr\" before \"DESCR\": the other one is kept",
       "<doc><Row><DESCR Value=\"upper\"/><Descr Value=\"lower\"/></Row></doc>",
       "Kind=;Passed=-;Demanded=-;Descr=lower;Size=;Mark=;Label=;", "Passed=-,Demanded=-,Descr=lower,DESCR=upper"},
      {"\"Descr\" twice: the first is read, the second kept",
       "<doc><Row><Descr Value=\"one\"/><DESCR Value=\"upper\"/><Descr Value=\"two\"/></Row></doc>",
       "Kind=;Passed=-;Demanded=-;Descr=one;Size=;Mark=;Label=;", "Passed=-,Demanded=-,Descr=one,DESCR=upper,Descr=two"},
      // more than eight elements: found through the index's table of names
      {"a wide element with \"DESCR\" only",
       "<doc><Row><U1/><U2/><U3/><U4/><U5/><U6/><U7/><DESCR Value=\"upper\"/><Kind Value=\"k\"/></Row></doc>",
       "Kind=k;Passed=-;Demanded=-;Descr=upper;Size=;Mark=;Label=;",
       "Kind=k,Passed=-,Demanded=-,Descr=upper,U1,U2,U3,U4,U5,U6,U7"},
      {"a wide element with \"DESCR\" before \"Descr\"",
       "<doc><Row><DESCR Value=\"upper\"/><U1/><U2/><U3/><U4/><U5/><U6/><U7/><Descr Value=\"lower\"/>"
       "<Descr Value=\"again\"/></Row></doc>",
       "Kind=;Passed=-;Demanded=-;Descr=lower;Size=;Mark=;Label=;",
       "Passed=-,Demanded=-,Descr=lower,DESCR=upper,U1,U2,U3,U4,U5,U6,U7,Descr=again"},
      {"a wide element without a description",
       "<doc><Row><U1/><U2/><U3/><U4/><U5/><U6/><U7/><descr Value=\"x\"/><Kind Value=\"k\"/></Row></doc>",
       "Kind=k;Passed=-;Demanded=-;Descr=;Size=;Mark=;Label=;",
       "Kind=k,Passed=-,Demanded=-,U1,U2,U3,U4,U5,U6,U7,descr=x"},
      {"an element named like the value in attribute form is no value's",
       "<doc><Row><Mark Value=\"e\"/><Kind Value=\"k\"/></Row></doc>",
       "Kind=k;Passed=-;Demanded=-;Descr=;Size=;Mark=;Label=;", "Kind=k,Passed=-,Demanded=-,Mark=e"},
      {"texts written empty stay empty, missing ones take the default",
       "<doc><Row><Kind Value=\"\"/><Passed Value=\"\"/></Row></doc>",
       "Kind=;Passed=;Demanded=-;Descr=;Size=;Mark=;Label=;", "Passed=,Demanded=-"},
      {"no element at all", "<doc/>", "Kind=;Passed=-;Demanded=-;Descr=;Size=;Mark=;Label=;", "Passed=-,Demanded=-"},
  };
  for (const auto& c : cases) {
    for (const bool lazy : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (lazy ? " (values made on first use)" : " (every value made)"));
      std::unique_ptr<TBaseData> node = Make(lazy);
      pugi::xml_document doc;
      ASSERT_TRUE(doc.load_string(c.file));
      node->ReadFromXMLNode(doc.child("doc"), -1);
      // written before anything asks a value, then after every value was asked
      EXPECT_EQ(ReadOnceWritten(*node), QString::fromUtf8(c.written));
      EXPECT_EQ(ReadOnceTexts(*node), QString::fromUtf8(c.texts));
      EXPECT_EQ(ReadOnceWritten(*node), QString::fromUtf8(c.written));
    }
  }
}

// Rows of a list read one element each, by position, however many there
// are; each row finds its own elements, not those of the row before.
TEST_F(ElementReadTest, RowsOfAListReadTheirOwnElements) {
  std::unique_ptr<TBaseData> a = Make(true), b = Make(true), c = Make(false);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<Rows><Row><Kind Value=\"a\"/><Passed Value=\"ja\"/></Row><Row><Demanded Value=\"d\"/><Kind Value=\"b\"/></Row>"
      "<Row><Tag Value=\"t\"/><Kind Value=\"c\"/><Passed Value=\"nein\"/></Row></Rows>"));
  int i = 0;
  for (TBaseData* row : {a.get(), b.get(), c.get()}) row->ReadFromXMLNode(doc.child("Rows"), i++);
  EXPECT_EQ(ReadOnceTexts(*a), "Kind=a;Passed=ja;Demanded=-;Descr=;Size=;Mark=;Label=;");
  EXPECT_EQ(ReadOnceTexts(*b), "Kind=b;Passed=-;Demanded=d;Descr=;Size=;Mark=;Label=;");
  EXPECT_EQ(ReadOnceTexts(*c), "Kind=c;Passed=nein;Demanded=-;Descr=;Size=;Mark=;Label=t;");
}

// Only the attribute names a value element reserves are not extra
// attributes of the value: names that merely begin or end like them are.
TEST(ValueElementAttributes, NamesCloseToTheReservedOnesAreExtraAttributes) {
  using namespace xmltest;
  const struct {
    const char* element;
    const char* text;
    const char* extras;
  } cases[] = {
      {"<V Valu=\"a\" Values=\"b\" Value=\"v\"/>", "v", "Valu=a;Values=b;"},
      {"<V value=\"low\" VALUE=\"up\"/>", "", "value=low;VALUE=up;"},
      {"<V Typ=\"a\" Types=\"b\" Type=\"Text\" Value=\"v\"/>", "v", "Typ=a;Types=b;"},
      {"<V D=\"a\" DTX=\"b\" Dt=\"c\" Value=\"v\"/>", "v", "D=a;DTX=b;Dt=c;"},
      {"<V Uni=\"a\" Units=\"b\" IUni=\"c\" IUnits=\"d\" I=\"e\" U=\"f\" Value=\"v\"/>", "v",
       "Uni=a;Units=b;IUni=c;IUnits=d;I=e;U=f;"},
      {"<V Unit=\"mm\" IUnit=\"in\" Value=\"v\"/>", "v", ""},
  };
  for (const auto& c : cases) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string((std::string("<P>") + c.element + "</P>").c_str())) << c.element;
    TBaseData parent(nullptr, "P");
    TValueData* v = Val(&parent, "V", TValueTypeEnum::vtString);
    v->ReadFromXMLNode(doc.child("P"), -1);
    EXPECT_EQ(v->GetS(), QString::fromUtf8(c.text)) << c.element;
    QString extras;
    if (const TValueInfo* info = v->FindSubInfo())
      for (const auto& [key, extra] : *info) extras += key + u'=' + extra + u';';
    EXPECT_EQ(extras, QString::fromUtf8(c.extras)) << c.element;
  }
}

// Two values whose entries give them one save name both read the first
// element of that name, also when the second one follows it at once.
TEST(ElementReadShared, ValuesSharingASaveNameReadTheFirstElementOfIt) {
  using namespace xmltest;
  TMatrix m("Names");
  TMatrixItem* shared = m.Root()->Items().AddNew();
  shared->SetS("SaveName", "Shared");
  for (const int values : {2, 9}) {  // a narrow and a wide element
    TBaseData parent(nullptr, "P");
    std::vector<TValueData*> named;
    for (int i = 0; i < values - 2; ++i)
      Val(&parent, QStringLiteral("Other%1").arg(i), TValueTypeEnum::vtString);
    for (const char* name : {"A", "B"}) {
      TValueData* v = Val(&parent, QString::fromLatin1(name), TValueTypeEnum::vtString);
      v->SetMaItem(shared);
      named.push_back(v);
    }
    std::string text = "<R><P>";
    for (int i = 0; i < values - 2; ++i) text += "<Other" + std::to_string(i) + " Value=\"o\"/>";
    text += "<Shared Value=\"1\"/><Shared Value=\"2\"/></P></R>";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    parent.ReadFromXMLNode(doc.child("R"), -1);
    EXPECT_EQ(named[0]->GetS(), "1") << values;
    EXPECT_EQ(named[1]->GetS(), "1") << values;
  }
}

namespace {
// A value whose class names its element itself, after its state.
class TOwnNamedValue : public TValueData {
 public:
  using TValueData::TValueData;
  QString GetXMLName() const override { return xmlName; }
  bool XMLNameIsDataName() const override { return false; }
  QString xmlName;
};
}  // namespace

// The name a value reads is the one its entry and class give it at the read:
// a save name changed in the catalogue, or a class's own name that changed,
// is read anew, not the name an earlier read of the same value found.
TEST(ElementReadNames, EachReadTakesTheNameTheEntryAndClassGiveNow) {
  using namespace xmltest;
  TMatrix m("Names");
  TMatrixItem* entry = m.Root()->Items().AddNew();
  entry->SetS("SaveName", "First");
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<R><P><First Value=\"1\"/><Second Value=\"2\"/><Own Value=\"3\"/><Other Value=\"4\"/>"
                              "<V Value=\"5\"/></P></R>"));
  const struct {
    const char* saveName;
    const char* ownName;
    const char* saved;
    const char* own;
  } rounds[] = {{"First", "Own", "1", "3"}, {"Second", "Other", "2", "4"}, {"", "V", "5", "5"}, {"First", "Own", "1", "3"}};
  for (const auto& r : rounds) {
    SCOPED_TRACE(r.saveName);
    entry->SetS("SaveName", r.saveName);
    TBaseData parent(nullptr, "P");
    TValueData* saved = Val(&parent, "V", TValueTypeEnum::vtString);
    saved->SetMaItem(entry);
    auto* own = new TOwnNamedValue(&parent, QStringLiteral("V"));
    parent.AddToValueList(own);
    own->SetVType(TValueTypeEnum::vtString);
    own->xmlName = QString::fromLatin1(r.ownName);
    // a plain value of the same name, without an entry, reads "V"
    TValueData* plain = Val(&parent, "V", TValueTypeEnum::vtString);
    parent.ReadFromXMLNode(doc.child("R"), -1);
    EXPECT_EQ(saved->GetS(), QString::fromLatin1(r.saved));
    EXPECT_EQ(own->GetS(), QString::fromLatin1(r.own));
    EXPECT_EQ(plain->GetS(), "5");
  }
}
