// The XML body of documents: golden files of a full body and of every root
// kind, the value forms and conversions, missing against empty values, and
// lists read by position.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <sstream>

#include "DataTestSupport.h"
#include "DataXMLTestSupport.h"
#include "data/io/DataXML.h"
#include "data/io/IOXML.h"
#include "framework/DateUtils.h"
#include "support/TestSupport.h"

using namespace morv;
using namespace xmltest;

namespace {


pugi::xml_node Parse(pugi::xml_document& ADoc, const char* AText) {
  EXPECT_TRUE(ADoc.load_string(AText)) << AText;
  return ADoc.document_element();
}

class DataXMLTest : public ::testing::Test {
 protected:
  QString Path(const QString& AName) const { return m_dir.path() + QStringLiteral("/") + AName; }
  QTemporaryDir m_dir;
  FactoryGuard m_factory;
};

}  // namespace

// ------------------------------------------------------------------ golden files

TEST_F(DataXMLTest, FullBodyMatchesItsGoldenFileAndReadsBack) {
  const QString path = Path("wpqr.xml");
  {
    morvtest::LocaleGuard de("de_DE");
    TRootWPQRData doc;
    doc.body.Fill();
    ASSERT_TRUE(TMorvIOXML::SaveToFile(&doc, path));
    EXPECT_FALSE(doc.GetModified());
  }
  EXPECT_TRUE(MatchesGolden(path, "body-wpqr-data.xml"));

  morvtest::LocaleGuard de("de_DE");
  TRootWPQRData back;
  TIOFileResult result;
  TMorvIOXML::LoadFromFile(&back, GoldenPath("body-wpqr-data.xml"), result);
  ASSERT_EQ(result.FResultType, TIOFileResultType::iorOK) << result.FMsgException.toStdString();
  const TDocBody& b = back.body;
  EXPECT_EQ(b.number->GetS(), "Q-17 <Stumpfnaht> & \"Kehlnaht\"");
  EXPECT_EQ(b.remark->GetS(), "Line 1\r\nLine 2 – Wurzel");
  EXPECT_EQ(b.thickness->GetS(), "1,5");
  EXPECT_EQ(b.thickness->AUnit().SI_Unit.U, "cm");
  EXPECT_EQ(b.thickness->AUnit().US_Unit.U, "in");
  EXPECT_EQ(b.testDate->GetS(), "13.12.2026");
  EXPECT_TRUE(b.approved->B());
  EXPECT_EQ(b.position->GetS(), "PA");
  EXPECT_EQ(b.position->SubInfo().GetValue("Norm"), "ISO 9606-1");
  EXPECT_TRUE(b.position->SubInfo().GetExists("Checked"));
  // emptied values stay empty although their fields have defaults
  EXPECT_EQ(b.shop->GetS(), "");
  EXPECT_EQ(b.process->GetS(), "");
  ASSERT_EQ(b.passes->Count(), 2);
  EXPECT_EQ(b.passes->GetItems(1)->ValueD("No")->I(), 2);
  EXPECT_EQ(b.passes->GetItems(1)->ValueD("Current")->GetS(), "120,5");
  ASSERT_EQ(b.repairs->Count(), 1);
  EXPECT_EQ(b.repairs->GetItems(0)->ValueD("No")->I(), 7);
  EXPECT_EQ(b.gases->Count(), 0);
  ASSERT_EQ(b.costs->Count(), 1);
  EXPECT_EQ(b.costs->Items(0)->ValueD("Amount")->GetS(), "12,75");
  EXPECT_EQ(b.extras->Count(), 0);

  // written again, the file is the same
  ASSERT_TRUE(TMorvIOXML::SaveToFile(&back, Path("again.xml")));
  EXPECT_EQ(ReadAll(Path("again.xml")), ReadAll(GoldenPath("body-wpqr-data.xml")));
}

// Under the locale of a server or container (C), a German and a US desktop
// a date keeps its file text and "DT", shows in the locale's format, and a
// date set there reads back as the same day.
TEST_F(DataXMLTest, DatesKeepTheirFileFormUnderEverySystemLocale) {
  const struct {
    const char* locale;
    const char* shown;
  } cases[] = {{"C.UTF-8", "13/12/2026"}, {"de_DE.UTF-8", "13.12.2026"}, {"en_US.UTF-8", "12/13/2026"}};
  const QByteArray golden = ReadAll(GoldenPath("body-wpqr-data.xml"));
  ASSERT_FALSE(golden.isEmpty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    morvtest::SystemLocaleGuard guard(c.locale);
    ASSERT_TRUE(guard.Installed()) << c.locale << " is not installed: scripts/install-deps.sh makes it";
    TRootWPQRData back;
    TIOFileResult result;
    TMorvIOXML::LoadFromFile(&back, GoldenPath("body-wpqr-data.xml"), result);
    ASSERT_EQ(result.FResultType, TIOFileResultType::iorOK) << result.FMsgException.toStdString();
    EXPECT_EQ(back.body.testDate->Text(false, true), QString::fromLatin1(c.shown));
    EXPECT_EQ(DateToXML(SerialToDateTime(back.body.testDate->GetDT())), "2026-12-13");
    ASSERT_TRUE(TMorvIOXML::SaveToFile(&back, Path("again.xml")));
    EXPECT_TRUE(ReadAll(Path("again.xml")) == golden) << ReadAll(Path("again.xml")).toStdString();

    back.body.testDate->SetDT(DateTimeToSerial(MakeDateTime(1990, 6, 11)));
    ASSERT_TRUE(TMorvIOXML::SaveToFile(&back, Path("set.xml")));
    EXPECT_TRUE(ReadAll(Path("set.xml")).contains("DT=\"1990-06-11T00:00:00\""));
    TRootWPQRData set;
    TMorvIOXML::LoadFromFile(&set, Path("set.xml"), result);
    EXPECT_EQ(DateToXML(SerialToDateTime(set.body.testDate->GetDT())), "1990-06-11");
  }
}

// Elements that no node reads (unknown fields, a repeated field, list items
// no class is registered for) are kept with the node or list whose element
// held them and written back after its children, at every level, once.
TEST_F(DataXMLTest, ElementsNoNodeReadsAreKeptThroughASave) {
  morvtest::LocaleGuard de("de_DE");
  QByteArray text = ReadAll(GoldenPath("body-wpqr-data.xml"));
  text.replace("<Passes>", "<Signature By=\"QS\"/><Passes>");
  text.replace("<Process Value", "<Sketch File=\"a.png\"><Layer No=\"1\"/></Sketch><Position Value=\"PB\"/><Process Value");
  text.replace("<Current Value=\"110.25\"", "<Wire Dia=\"1.2\"/><Current Value=\"110.25\"");
  // a list item of a kind no class is registered for, before one that has
  // its class
  text.replace("<Costs>", "<Gases><Gas Kind=\"Ar\"/><Pass No=\"9\"/></Gases><Costs>");
  ASSERT_TRUE(WriteFileAtomic(Path("in.xml"), text));
  QString from = Path("in.xml");
  for (int round = 0; round < 2; ++round) {
    TRootWPQRData doc;
    TIOFileResult result;
    TMorvIOXML::LoadFromFile(&doc, from, result);
    ASSERT_EQ(result.FResultType, TIOFileResultType::iorOK) << result.FMsgException.toStdString();
    EXPECT_EQ(doc.body.position->GetS(), "PA");  // the first of a repeated element is read
    const QString out = Path(QStringLiteral("out%1.xml").arg(round));
    ASSERT_TRUE(TMorvIOXML::SaveToFile(&doc, out));
    const QByteArray saved = ReadAll(out);
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_buffer(saved.constData(), saved.size()));
    const struct {
      const char* path;
      size_t count;
    } expected[] = {
        {"/morvanex/WPQRData/Signature[@By='QS']", 1},
        {"/morvanex/WPQRData/Head/Sketch[@File='a.png']/Layer[@No='1']", 1},
        {"/morvanex/WPQRData/Head/Position", 2},
        {"/morvanex/WPQRData/Head/Position[@Value='PB']", 1},
        {"/morvanex/WPQRData/Passes/Pass[1]/Wire[@Dia='1.2']", 1},
        {"//Wire", 1},
        {"/morvanex/WPQRData/Gases/Pass[@No='9']/following-sibling::Gas[@Kind='Ar']", 1},
        {"//Gas", 1},
    };
    for (const auto& e : expected) EXPECT_EQ(xml.select_nodes(e.path).size(), e.count) << e.path << " " << round;
    from = out;
  }
}

// Nodes of few and of many children find their elements alike: in any
// order, the first of a repeated name, nothing for a name the element
// lacks, and the elements no child reads kept for the save.
TEST_F(DataXMLTest, ChildrenFindTheirElementsInNarrowAndWideNodes) {
  for (const int count : {3, 8, 9, 40}) {
    TBaseData parent(nullptr, "P");
    std::vector<TValueData*> values;
    for (int i = 0; i < count; ++i)
      values.push_back(Val(&parent, QStringLiteral("V%1").arg(i), TValueTypeEnum::vtString));
    TValueData* missing = Val(&parent, "Missing", TValueTypeEnum::vtString);
    missing->SetSilent("kept");
    // the elements backwards, each value's name twice (the second is not
    // read), an element no child has in the middle
    std::string text = "<R><P>";
    for (int i = count - 1; i >= 0; --i) {
      text += "<V" + std::to_string(i) + " Value=\"first " + std::to_string(i) + "\"/>";
      if (i == count / 2) text += "<Unknown A=\"1\"/>";
    }
    for (int i = 0; i < count; ++i) text += "<V" + std::to_string(i) + " Value=\"second\"/>";
    text += "</P></R>";
    pugi::xml_document doc;
    const pugi::xml_node r = Parse(doc, text.c_str());
    parent.ReadFromXMLNode(r, -1);
    for (int i = 0; i < count; ++i) EXPECT_EQ(values[i]->GetS(), QStringLiteral("first %1").arg(i)) << count;
    EXPECT_EQ(missing->GetS(), "kept") << count;

    pugi::xml_document out;
    parent.SaveToXMLNode(out.append_child("R"));
    EXPECT_EQ(out.select_nodes("/R/P/Unknown[@A='1']").size(), 1u) << count;
    EXPECT_EQ(out.select_nodes("/R/P/*[@Value='second']").size(), static_cast<size_t>(count)) << count;
    EXPECT_EQ(out.select_nodes("/R/P/V0").size(), 2u) << count;
  }
}

TEST_F(DataXMLTest, FloatsAndDatesReadUnderAnotherLocale) {
  // written under de_DE ("1,5", "13.12.2026"), read under en_GB
  TRootWPQRData back;
  TIOFileResult result;
  TMorvIOXML::LoadFromFile(&back, GoldenPath("body-wpqr-data.xml"), result);
  ASSERT_EQ(result.FResultType, TIOFileResultType::iorOK);
  EXPECT_EQ(back.body.thickness->GetS(), "1.5");
  EXPECT_DOUBLE_EQ(back.body.thickness->F(), 1.5);
  EXPECT_EQ(back.body.testDate->GetS(), "13/12/2026");  // "DT" decides, whatever "Value" said
  EXPECT_EQ(back.body.passes->GetItems(0)->ValueD("Current")->GetS(), "110.25");
}

TEST_F(DataXMLTest, EveryRootKindMatchesItsGoldenFile) {
  struct Case {
    const char* golden;
    std::function<void(const QString&)> save;
  };
  auto viaService = [](auto* ADoc) {
    return [ADoc](const QString& APath) { TMorvIOXML::SaveToFile(ADoc, APath); };
  };
  TRootWPSFiles wpsFiles;
  TRootWPQRFiles wpqrFiles;
  TRootWPQRFile wpqrFile;
  TRootWPQRData wpqrData;
  TPlainDoc plain;
  TRootWPS wps;
  TRootPQR pqr;
  TRootCost cost;
  TRootWelders welders;
  const Case cases[] = {
      {"root-wps-file-list.xml", viaService(&wpsFiles)},
      {"root-wpqr-file-list.xml", viaService(&wpqrFiles)},
      {"root-wpqr-file.xml", viaService(&wpqrFile)},
      {"root-wpqr-data.xml", viaService(&wpqrData)},
      {"root-no-version.xml", viaService(&plain)},
      {"root-wps.xml", [&](const QString& p) { wps.SaveToXML(p); }},
      {"root-pqr.xml", [&](const QString& p) { pqr.SaveToXML(p); }},
      {"root-cost.xml", [&](const QString& p) { cost.SaveToXML(p); }},
      // the welder register is built in memory and written by the safe save
      {"root-welders.xml",
       [&](const QString& p) {
         TMorvIOXML::TXmlDoc doc;
         TIOFileResult r;
         TMorvIOXML::SaveToXML(&welders, doc, r);
         ASSERT_FALSE(r.isError()) << r.FMsgException.toStdString();
         WriteFileAtomic(p, TMorvIOXML::DocumentToBytes(*doc));
       }},
  };
  for (const Case& c : cases) {
    const QString path = Path(c.golden);
    c.save(path);
    EXPECT_TRUE(MatchesGolden(path, c.golden));
  }

  // each reads back with its version
  const struct {
    TBaseData* doc;
    const char* golden;
    const char* version;
  } reads[] = {{&wpsFiles, "root-wps-file-list.xml", "V9.0"},
               {&wpqrFiles, "root-wpqr-file-list.xml", "8.0"},
               {&wpqrData, "root-wpqr-data.xml", "10.0"}};
  for (const auto& r : reads) {
    TIOFileResult result;
    auto* root = static_cast<TAllData*>(r.doc);
    r.doc->SetModified(true);
    TMorvIOXML::LoadFromFile(r.doc, GoldenPath(r.golden), result);
    EXPECT_EQ(result.FResultType, TIOFileResultType::iorOK) << r.golden;
    EXPECT_EQ(root->DataVersion().FileVersion(), r.version) << r.golden;
  }
  TRootWPS wpsBack;
  wpsBack.body.shop->SetValue("changed");
  wpsBack.ReadFromXML(GoldenPath("root-wps.xml"));
  EXPECT_EQ(wpsBack.DataVersion().FileVersion(), "V7.0");
  EXPECT_EQ(wpsBack.body.shop->GetS(), "Hall 1");
}

// ------------------------------------------------------------------ values

TEST_F(DataXMLTest, FloatWrittenWithPointAndReadWithTheLocaleSeparator) {
  morvtest::LocaleGuard de("de_DE");
  TBaseData parent(nullptr, "P");
  TValueData* f = Val(&parent, "F", TValueTypeEnum::vtFloat);
  f->SetValue("1,5");
  pugi::xml_document doc;
  f->SaveToXMLNode(doc.append_child("P"));
  EXPECT_EQ(RawXml(doc), "<P><F Value=\"1.5\" Type=\"Float\"/></P>");
  f->SetValue("9");
  f->ReadFromXMLNode(doc.document_element(), -1);
  EXPECT_EQ(f->GetS(), "1,5");
  EXPECT_DOUBLE_EQ(f->F(), 1.5);

  // a point that follows no digit stays; under a decimal comma it reads as 0
  pugi::xml_document odd;
  f->ReadFromXMLNode(Parse(odd, "<P><F Value=\".5\"/></P>"), -1);
  EXPECT_EQ(f->GetS(), ".5");
  EXPECT_DOUBLE_EQ(f->F(), 0.0);
}

TEST_F(DataXMLTest, MissingAndEmptyValuesAreKeptApart) {
  TBaseData parent(nullptr, "P");
  TValueData* attr = Val(&parent, "A", TValueTypeEnum::vtString, true, "dflt");
  TValueData* elem = Val(&parent, "E", TValueTypeEnum::vtString, false, "dflt");
  TValueData* plain = Val(&parent, "N", TValueTypeEnum::vtString);

  // empty with a default: written empty; empty without one: not written
  attr->SetValue("");
  elem->SetValue("");
  pugi::xml_document out;
  for (TBaseData* v : parent.ChildDatas()) v->SaveToXMLNode(out.append_child("P"));
  EXPECT_EQ(RawXml(out), "<P A=\"\" Type=\"Text\"/><P><E Value=\"\" Type=\"Text\"/></P><P/>");

  const struct {
    const char* xml;
    const char* attr;
    const char* elem;
  } cases[] = {
      {"<P A=\"\"><E Value=\"\"/></P>", "", ""},      // written empty: read empty
      {"<P A=\"x\"><E Value=\"y\"/></P>", "x", "y"},  // texts
      {"<P/>", "dflt", "before"},                     // missing attribute: default; missing element: kept
      {"<P><E Type=\"Text\"/></P>", "dflt", "dflt"},  // element without "Value": default
  };
  for (const auto& c : cases) {
    attr->SetValue("before");
    elem->SetValue("before");
    pugi::xml_document doc;
    const pugi::xml_node p = Parse(doc, c.xml);
    attr->ReadFromXMLNode(p, -1);
    elem->ReadFromXMLNode(p, -1);
    EXPECT_EQ(attr->GetS(), c.attr) << c.xml;
    EXPECT_EQ(elem->GetS(), c.elem) << c.xml;
  }
  plain->SetValue("kept");
  pugi::xml_document none;
  plain->ReadFromXMLNode(Parse(none, "<P/>"), -1);
  EXPECT_EQ(plain->GetS(), "kept");
}

// What a value writes follows its stored text, never what its getter
// shows: a computed label that reads empty keeps the identity it holds,
// and a text shown by the getter alone writes nothing.
TEST_F(DataXMLTest, ValuesAreWrittenByTheirStoredTextNotByTheirGetter) {
  const struct {
    const char* stored;
    const char* shown;  // what the getter answers
    const char* dflt;
    const char* written;
  } cases[] = {
      {"{GID-1}", "", "", "<P><V Value=\"{GID-1}\" Type=\"Text\"/></P>"},   // label of a lost entry
      {"", "A) 135", "", "<P/>"},                                             // computed only
      {"", "A) 135", "dflt", "<P><V Value=\"\" Type=\"Text\"/></P>"},        // emptied, with a default
      {"{GID-2}", "B) 141", "", "<P><V Value=\"{GID-2}\" Type=\"Text\"/></P>"},  // the stored text, not the label
  };
  for (const auto& c : cases) {
    TBaseData parent(nullptr, "P");
    TValueData* v = Val(&parent, "V", TValueTypeEnum::vtString, false, c.dflt);
    v->SetValue(QString::fromUtf8(c.stored));
    const QString shown = QString::fromUtf8(c.shown);
    v->SetOnGetValue([shown](TValueData*) { return shown; });
    pugi::xml_document out;
    parent.SaveToXMLNode(out);
    EXPECT_EQ(RawXml(out), c.written) << c.stored << " / " << c.shown;
  }
  // a date shown by its getter alone writes no date either
  TBaseData parent(nullptr, "P");
  TValueData* date = Val(&parent, "D", TValueTypeEnum::vtDate);
  date->SetOnGetValue([](TValueData*) { return QStringLiteral("01/06/2026"); });
  pugi::xml_document out;
  parent.SaveToXMLNode(out);
  EXPECT_EQ(RawXml(out), "<P/>");
}

TEST_F(DataXMLTest, MemoDateAndExtraAttributesRoundTrip) {
  morvtest::LocaleGuard de("de_DE");
  TBaseData parent(nullptr, "P");
  TValueData* memo = Val(&parent, "M", TValueTypeEnum::vtMemo);
  TValueData* date = Val(&parent, "D", TValueTypeEnum::vtDate);
  TValueData* text = Val(&parent, "T", TValueTypeEnum::vtString);
  memo->SetValue("erste Zeile\r\nzweite Zeile");
  date->SetDT(DateTimeToSerial(MakeDateTime(2025, 3, 4, 17, 5, 9)));
  text->SetValue("x");
  text->SubInfo().SetValue("Kind", "A");
  pugi::xml_document doc;
  pugi::xml_node p = doc.append_child("P");
  for (TBaseData* v : parent.ChildDatas()) v->SaveToXMLNode(p);
  EXPECT_EQ(RawXml(doc),
            "<P><M Value=\"erste Zeile #xD zweite Zeile\" Type=\"Memo\"/>"
            "<D Value=\"04.03.2025 17:05:09\" DT=\"2025-03-04T17:05:09\" Type=\"Date\"/>"
            "<T Value=\"x\" Type=\"Text\" Kind=\"A\"/></P>");

  // an unknown attribute of a value element is kept as an extra attribute
  p.child("T").append_attribute("Checked") = "1";
  p.child("D").attribute("Value") = "rubbish";
  for (TBaseData* v : parent.ChildDatas()) v->AsValue()->SetValue("");
  for (TBaseData* v : parent.ChildDatas()) v->ReadFromXMLNode(p, -1);
  EXPECT_EQ(memo->GetS(), "erste Zeile\r\nzweite Zeile");
  EXPECT_EQ(date->GetS(), "04.03.2025 17:05:09");
  EXPECT_EQ(text->SubInfo().GetValue("Checked"), "1");
  EXPECT_FALSE(text->SubInfo().GetExists("Type"));

  // a "DT" that is no date leaves the text as the file holds it: a save
  // never removes what the load could not read
  p.child("D").attribute("DT") = "2025-02-30";
  date->ReadFromXMLNode(p, -1);
  EXPECT_EQ(date->GetS(), "rubbish");
}

// A value element's attributes in any order: the first of a name counts
// (pugixml keeps a second one), the reserved names are never extra
// attributes, the others are, in their order.
TEST_F(DataXMLTest, AValueElementsAttributesCountInAnyOrder) {
  morvtest::LocaleGuard en("en_GB");
  struct TCase {
    const char* element;
    TValueTypeEnum type;
    const char* text;
    const char* extras;  // name=value;...
  };
  const TCase cases[] = {
      {"<V Value=\"a\" Type=\"Text\"/>", TValueTypeEnum::vtString, "a", ""},
      {"<V Extra=\"e\" Type=\"Text\" Value=\"b\" Z=\"z\"/>", TValueTypeEnum::vtString, "b", "Extra=e;Z=z;"},
      {"<V Value=\"first\" Value=\"second\" Unit=\"mm\" IUnit=\"in\"/>", TValueTypeEnum::vtString, "first", ""},
      {"<V Extra=\"e\"/>", TValueTypeEnum::vtString, "", "Extra=e;"},
      {"<V DT=\"2025-03-04T00:00:00\" Type=\"Date\" Value=\"2025-03-04\" DT=\"1999-01-01T00:00:00\"/>",
       TValueTypeEnum::vtDate, "04/03/2025", ""},
      {"<V Type=\"Float\" Value=\"1.5\" V=\"kept\"/>", TValueTypeEnum::vtFloat, "1.5", "V=kept;"},
  };
  for (const TCase& c : cases) {
    pugi::xml_document doc;
    const pugi::xml_node p = Parse(doc, (std::string("<P>") + c.element + "</P>").c_str());
    TBaseData parent(nullptr, "P");
    TValueData* v = Val(&parent, "V", c.type);
    v->ReadFromXMLNode(p, -1);
    EXPECT_EQ(v->GetS(), QString::fromUtf8(c.text)) << c.element;
    QString extras;
    if (const TValueInfo* info = v->FindSubInfo())
      for (const auto& [key, extra] : *info) extras += key + u'=' + extra + u';';
    EXPECT_EQ(extras, QString::fromUtf8(c.extras)) << c.element;
  }
}

TEST_F(DataXMLTest, ElementNamesFollowTheSaveNames) {
  TBaseData parent(nullptr, "P");
  TValueData* a = Val(&parent, "A", TValueTypeEnum::vtString);
  TValueData* b = Val(&parent, "B", TValueTypeEnum::vtInteger);
  TMatrix m("Names");
  TMatrixItem* shared = m.Root()->Items().AddNew();
  shared->SetS("SaveName", "Shared;other");
  a->SetMaItem(shared);
  b->SetMaItem(shared);
  a->SetValue("first");
  b->SetValue("2");
  pugi::xml_document doc;
  pugi::xml_node p = doc.append_child("P");
  a->SaveToXMLNode(p);
  b->SaveToXMLNode(p);
  // two values with one save name share its element; the later one wins
  EXPECT_EQ(RawXml(doc), "<P><Shared Value=\"2\" Type=\"Int\"/></P>");

  // "Descr" is found as "Descr", else as "DESCR"
  TValueData* descr = Val(&parent, "descr", TValueTypeEnum::vtString);
  pugi::xml_document d;
  descr->ReadFromXMLNode(Parse(d, "<P><DESCR Value=\"upper\"/></P>"), -1);
  EXPECT_EQ(descr->GetS(), "upper");

  TItemList list(nullptr, "L");
  TMatrixItem* entry = m.Root()->Items().AddNew();
  list.SetMaItem(entry);
  const struct {
    const char* saveName;
    const char* listName;
  } lists[] = {{"Pass;L$Passes", "Passes"}, {"Pass", "PassList"}, {"Pass;Lage", "PassList"}, {"", "L"}};
  for (const auto& c : lists) {
    entry->SetS("SaveName", c.saveName);
    EXPECT_EQ(TDataIOUtils::GetXMLSaveName(&list), c.listName) << c.saveName;
  }
  TBaseList older(nullptr, "Older", TBaseList::ClassOf<TCostItem>(), "Cost");
  older.SetMaItem(entry);
  EXPECT_EQ(TDataIOUtils::GetXMLSaveName(&older), "Older");

  QString dataName, saveName;
  entry->SetS("DataName", "Pass");
  entry->SetS("SaveName", "Pass;L$Passes");
  EXPECT_TRUE(TDataIOUtils::GetNamesForChildsOfList(&list, dataName, saveName));
  EXPECT_EQ(dataName, "Pass");
  EXPECT_EQ(saveName, "Pass");
  EXPECT_FALSE(TDataIOUtils::GetNamesForChildsOfList(&older, dataName, saveName));
  EXPECT_TRUE(dataName.isEmpty());
}

// ------------------------------------------------------------------ nodes and lists

TEST_F(DataXMLTest, ListsAreReadByPosition) {
  TRootWPQRData doc;
  TDocBody& b = doc.body;
  // three passes before reading; the file has two, the first of them
  // preceded by an element the factory can't make
  for (int i = 0; i < 3; ++i) b.passes->Add(MakeItem("Pass", TDocMatrix::Get().passes));
  b.passes->GetItems(2)->ValueD("No")->SetI(33);
  pugi::xml_document x;
  const pugi::xml_node root = Parse(x,
                                    "<morvanex><Passes><Pass No=\"1\"><Current Value=\"1.5\"/></Pass>"
                                    "<Pass No=\"2\"/></Passes>"
                                    "<Costs><Cost Amount=\"3\"/><Cost Amount=\"4\"/></Costs></morvanex>");
  for (TBaseData* child : doc.ChildDatas()) child->ReadFromXMLNode(root, -1);
  ASSERT_EQ(b.passes->Count(), 3);
  EXPECT_EQ(b.passes->GetItems(0)->ValueD("Current")->GetS(), "1.5");
  EXPECT_EQ(b.passes->GetItems(1)->ValueD("No")->I(), 2);
  EXPECT_EQ(b.passes->GetItems(2)->ValueD("No")->I(), 33);  // beyond the file: unchanged
  ASSERT_EQ(b.costs->Count(), 2);  // made by the list itself: the factory knows no "Cost"
  EXPECT_EQ(b.costs->Items(1)->ValueD("Amount")->GetS(), "4");

  // items the factory can't make are skipped
  TItemList unknown(nullptr, "Gases");
  pugi::xml_document g;
  unknown.ReadFromXMLNode(Parse(g, "<R><Gases><Gas/><Gas/></Gases></R>"), -1);
  EXPECT_EQ(unknown.Count(), 0);

  // a list without an XML name takes every element of its parent's
  TItemList bare(nullptr, "");
  bare.SetMaItem(TDocMatrix::Get().passes);
  pugi::xml_document r;
  bare.ReadFromXMLNode(Parse(r, "<R><A No=\"1\"/><!-- note --><B No=\"2\"/></R>"), -1);
  ASSERT_EQ(bare.Count(), 2);
  EXPECT_EQ(bare.GetItems(1)->ValueD("No")->I(), 2);
  pugi::xml_document w;
  bare.SaveToXMLNode(w.append_child("R"));
  EXPECT_EQ(RawXml(w), "<R><Pass No=\"1\" Type=\"Int\"/><Pass No=\"2\" Type=\"Int\"/></R>");
}

TEST_F(DataXMLTest, ReadingHoldsChangesInsideTheNode) {
  struct TCounting : TBaseData {
    using TBaseData::TBaseData;
    void ValueChanged(TValueData* Value) override {
      ++changes;
      TBaseData::ValueChanged(Value);
    }
    void AfterReadXMLNode() override { ++after; }
    int changes = 0;
    int after = 0;
  };
  TCounting outer(nullptr, "Outer");
  auto* node = new TCounting(&outer, "N");
  TValueData* v = Val(node, "V", TValueTypeEnum::vtString, true);
  QStringList seen;
  auto watcher = datatest::Observe(v, "v", &seen);
  int afterRead = 0;
  node->SetAfterReadXML([&](TObject* Sender) {
    EXPECT_EQ(Sender, node);
    EXPECT_TRUE(node->DataReading());
    ++afterRead;
  });

  pugi::xml_document x;
  node->ReadFromXMLNode(Parse(x, "<Outer><N V=\"read\"/></Outer>"), -1);
  EXPECT_EQ(v->GetS(), "read");
  EXPECT_EQ(node->changes + outer.changes, 0);  // nothing climbed while reading
  EXPECT_TRUE(seen.contains("v:value:read"));   // the value's observers heard it
  EXPECT_EQ(afterRead, 1);
  EXPECT_EQ(node->after, 1);
  EXPECT_FALSE(node->DataReading());
  v->SetValue("typed");
  EXPECT_EQ(outer.changes, 1);  // outside reading it climbs

  // a failing step ends the reading state but skips the after-read hook
  node->SetAfterReadXML([](TObject*) { throw EDataError("broken"); });
  EXPECT_THROW(node->ReadFromXMLNode(x.document_element(), -1), EDataError);
  EXPECT_FALSE(node->DataReading());
  EXPECT_EQ(node->after, 1);
}

TEST_F(DataXMLTest, ItemAttributesSetValuesByPath) {
  TBaseData item(nullptr, "Item");
  TValueData* a = Val(&item, "A", TValueTypeEnum::vtString);
  pugi::xml_document x;
  item.ReadXMLAttribute(Parse(x, "<Item A=\"1,5\" Unknown=\"x\"/>"));
  EXPECT_EQ(a->GetS(), "1,5");  // as it stands: no conversion
}

TEST_F(DataXMLTest, NodeWithoutANameIsNotWritten) {
  TBaseData nameless(nullptr, "");
  pugi::xml_document x;
  EXPECT_THROW(nameless.SaveToXMLNode(x.append_child("R")), EDataError);
}
