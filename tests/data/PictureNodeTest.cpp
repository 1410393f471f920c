// A picture node read from a file: its four values answer what was read,
// the node writes back what it read, and the two display switches still
// report their changes to the picture's owner after the read.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "DataXMLTestSupport.h"
#include "data/node/ValueData.h"
#include "support/TestSupport.h"

using namespace morv;
using xmltest::RawXml;

TEST(PictureNode, ReadsWritesBackAndReportsItsSwitches) {
  struct TCase {
    const char* body;  // the picture's element as a file holds it
    const char* data, *kind, *center, *strech;
    const char* written;  // what a save writes, in the picture's own order
  };
  const TCase cases[] = {
      {"<Pic1><Data Value=\"FFD8FFE0\" Type=\"Text\"/><Kind Value=\"JPEG\" Type=\"Text\"/>"
       "<Center Value=\"0\" Type=\"Text\"/><Strech Value=\"1\" Type=\"Text\"/></Pic1>",
       "FFD8FFE0", "JPEG", "0", "1",
       "<Pic1><Data Value=\"FFD8FFE0\" Type=\"Text\"/><Kind Value=\"JPEG\" Type=\"Text\"/>"
       "<Center Value=\"0\" Type=\"Text\"/><Strech Value=\"1\" Type=\"Text\"/></Pic1>"},
      // an older file without the kind, its switches in another order
      {"<Pic1><Data Value=\"424D\" Type=\"Text\"/><Strech Value=\"0\" Type=\"Text\"/>"
       "<Center Value=\"1\" Type=\"Text\"/></Pic1>",
       "424D", "", "1", "0",
       "<Pic1><Data Value=\"424D\" Type=\"Text\"/><Center Value=\"1\" Type=\"Text\"/>"
       "<Strech Value=\"0\" Type=\"Text\"/></Pic1>"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.body);
    TBaseData owner(nullptr, QStringLiteral("Welder"));
    auto* pic = new TPicData(&owner, QStringLiteral("Pic1"));
    const std::string file = std::string("<R><Welder>") + c.body + "</Welder></R>";
    pugi::xml_document in;
    ASSERT_TRUE(in.load_string(file.c_str()));
    owner.ReadFromXMLNode(in.document_element(), -1);

    ASSERT_TRUE(pic->Data() && pic->Kind() && pic->Center() && pic->Strech());
    EXPECT_EQ(pic->Data()->GetS(), c.data);
    EXPECT_EQ(pic->Kind()->GetS(), c.kind);
    EXPECT_EQ(pic->Center()->GetS(), c.center);
    EXPECT_EQ(pic->Strech()->GetS(), c.strech);
    // the values are the node's own children, found by path as well
    EXPECT_EQ(owner.ValueD(QStringLiteral("Pic1/Data")), pic->Data());
    EXPECT_EQ(owner.ValueD(QStringLiteral("Pic1/Strech")), pic->Strech());
    EXPECT_EQ(pic->ChildCount(), 4);

    pugi::xml_document out;
    owner.SaveToXMLNode(out.append_child("R"));
    EXPECT_EQ(RawXml(out.document_element().first_child().first_child()), c.written);

    QStringList heard;
    pic->SetOnChange([&](TObject* ASender) { heard << static_cast<TBaseData*>(ASender)->GetDataName(); });
    pic->Center()->SetValue(QStringLiteral("7"));
    pic->Strech()->SetValue(QStringLiteral("8"));
    pic->Data()->SetValue(QStringLiteral("00"));
    pic->Kind()->SetValue(QStringLiteral("PNG"));
    EXPECT_EQ(heard, QStringList({"Center", "Strech"}));
  }
}

// A value of the picture that is taken away is no longer answered.
TEST(PictureNode, AValueTakenAwayIsNotAnsweredAnyMore) {
  TBaseData owner(nullptr, QStringLiteral("Welder"));
  auto* pic = new TPicData(&owner, QStringLiteral("Pic1"));
  delete pic->Kind();
  EXPECT_EQ(pic->Kind(), nullptr);
  ASSERT_NE(pic->Data(), nullptr);
  EXPECT_EQ(pic->Center()->Default(), "1");
  EXPECT_EQ(pic->ChildCount(), 3);
}
