// Catalogue values made on first use: a node that leaves its plain values
// to first use answers every question of the node interface as a node that
// made them all at once, reads and writes the same text, and makes only what
// it is asked for or what its file holds.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "DataTestSupport.h"
#include "MatrixLoaderTestSupport.h"
#include "data/catalogue/DataFactory.h"
#include "data/node/ValueData.h"
#include "support/TestSupport.h"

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

// What the node writes into a document's root element.
QString LazyText(TBaseData& ANode) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("doc");
  root.append_attribute("V") = "1";
  ANode.SaveToXMLNode(root);
  std::ostringstream out;
  doc.save(out, "  ");
  return QString::fromStdString(out.str());
}

// The same through pugixml.
QString LazyPugiText(TBaseData& ANode) {
  pugi::xml_document doc;
  ANode.SaveToXMLNode(doc.append_child("doc"));
  std::ostringstream out;
  doc.save(out, "  ");
  return QString::fromStdString(out.str());
}

// A node of the catalogue entry AEntry with its values made on first use
// (ALazy) or all at once.
std::unique_ptr<TBaseData> MakeOf(const QString& AEntry, bool ALazy) {
  TDataCreater::SetValuesOnFirstUse(ALazy);
  auto node = std::make_unique<TBaseData>(nullptr, AEntry);
  CreateValues(node.get());
  TDataCreater::SetValuesOnFirstUse(true);
  return node;
}

void LazyRead(TBaseData& ANode, const char* AXml) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(AXml));
  ANode.ReadFromXMLNode(doc.child("doc"), -1);
}

// The stored text of a value as the alarm pass asks for it: what the node
// keeps for a value it has not made, else the value's own.
QString StoredOf(TBaseData& ANode, const char* AName) {
  const QString name = QString::fromLatin1(AName);
  if (std::optional<QString> kept = ANode.StoredTextOf(name)) return *kept;
  const TValueData* v = ANode.ValueD(name);
  return v ? v->StoredText() : QStringLiteral("<none>");
}

// What a read node shows of a value and what both writers write of it.
QString ReadBack(TBaseData& ANode, const char* AName) {
  const QString stored = StoredOf(ANode, AName);
  const QString written = LazyText(ANode) + LazyPugiText(ANode);
  const TValueData* v = ANode.ValueD(QString::fromLatin1(AName));
  const TUnitData& units = v->AUnit();
  return stored + u'|' + written + v->GetS() + u'|' + v->Text(false, false) + u'|' +
         QString::number(v->GetDT(), 'f', 6) + u'|' + units.SI_Unit.U + units.SI_Unit.DS + units.US_Unit.U +
         u'|' + QString::number(v->Modified()) + QString::number(ANode.GetModified()) + LazyText(ANode);
}

// Each file element of AName read into a new node of the same kind as
// ANode under each locale, read back and written.
QString ReadEach(TBaseData& ANode, const char* AName, std::initializer_list<const char*> AElements) {
  QString seen;
  for (const char* locale : {"en_US", "de_DE", "C"}) {
    morvtest::LocaleGuard guard(QString::fromLatin1(locale));
    for (const char* element : AElements) {
      std::unique_ptr<TBaseData> node = MakeOf(QStringLiteral("Lazy"), ANode.HasPendingChildren());
      const std::string file = std::string("<doc><Lazy>") + element + "</Lazy></doc>";
      LazyRead(*node, file.c_str());
      node->SetModified(false);
      seen += QString::fromLatin1(locale) + u':' + ReadBack(*node, AName) + u'\n';
    }
  }
  return seen;
}

// A node of the entry "LazyHeld" (values never saved that hold a default
// or follow a link), made as ANode was: on first use or all at once.
std::unique_ptr<TBaseData> MakeHeldLike(const TBaseData& ANode) {
  return MakeOf(QStringLiteral("LazyHeld"), ANode.HasPendingChildren());
}

// What a "LazyHeld" node holds, asked as the alarm pass and the printouts
// ask: stored texts, shown texts, then the children made by then.
QString HeldTexts(TBaseData& ANode) {
  QString seen;
  for (const char* name : {"Shown", "Rank", "Follows", "Hint", "Tag"}) seen += StoredOf(ANode, name) + u',';
  for (const char* name : {"Shown", "Rank", "Follows", "Hint", "Tag"})
    seen += ANode.ValueD(QString::fromLatin1(name))->GetS() + u',';
  return seen + LazyNames(ANode) + u'|' + LazyValueNames(ANode);
}

constexpr const char* kHeldFile =
    "<doc><LazyHeld><Source Value=\"s\"/><Shown Value=\"1\"/><Follows Value=\"f\"/><Rank Value=\"9\"/>"
    "<Hint Value=\"h\"/></LazyHeld></doc>";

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
  static std::unique_ptr<TBaseData> Make(bool ALazy) { return MakeOf(QStringLiteral("Lazy"), ALazy); }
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
      // the file's plain texts that a lazy node keeps without making their values
      {"file texts made after the read: their texts, unchanged",
       [](TBaseData& n) {
         LazyRead(n, kLazyFile);
         n.SetModified(false);
         QString seen;
         for (const char* name : {"Last", "Renamed", "Sub/SubB", "Note"}) {
           const TValueData* v = n.ValueD(QString::fromLatin1(name));
           seen += v->GetValue() + QString::number(v->Modified()) + u',';
         }
         return seen + QString::number(n.GetModified()) + LazyText(n);
       }},
      {"file texts of every kind read and written",
       [](TBaseData& n) {
         LazyRead(n,
                  "<doc><Lazy><First Value=\"a &amp; &lt;b&gt;\" Type=\"Text\"/><Note Value=\"x #xD y\"/>"
                  "<Last Value=\"\"/><Other Value=\"&#228;\"/><Sub><SubB Value=\"12\" Type=\"Int\"/>"
                  "<SubA Value=\"s\" Extra=\"e\"/></Sub></Lazy></doc>");
         const QString written = LazyText(n) + LazyPugiText(n);
         return written + n.ValueD(QStringLiteral("Note"))->GetValue() + n.ValueD(QStringLiteral("Copy"))->GetValue();
       }},
      {"a second read replaces the first one's texts",
       [](TBaseData& n) {
         LazyRead(n, kLazyFile);
         LazyRead(n, "<doc><Lazy><Last Value=\"l2\"/><Other Value=\"\"/><Sub><SubB Value=\"4\"/></Sub>"
                    "<Note Value=\"p&#13;&#10;q\"/></Lazy></doc>");
         return LazyText(n) + LazyPugiText(n) + LazyNames(n);
       }},
      {"a read node copied and a file text deleted",
       [](TBaseData& n) {
         LazyRead(n, kLazyFile);
         std::unique_ptr<TBaseData> copy = Make(false);
         copy->Assign(&n, TDataNoise::dnSilent);
         delete n.DatabyName(QStringLiteral("Last"));
         return LazyText(*copy) + LazyText(n);
       }},
      {"an edit after a read",
       [](TBaseData& n) {
         LazyRead(n, kLazyFile);
         n.SetModified(false);
         n.ValueNoL(QStringLiteral("Note"))->SetValue(QStringLiteral("m"));
         return QString::number(n.GetModified()) + LazyText(n) + LazyPugiText(n);
       }},
      // values of fields with a catalogue default ("Kind", "Level"; "Gap", a
      // number with a fraction, is made at once)
      {"defaults never made: read, flags and written",
       [](TBaseData& n) {
         QString seen = LazyText(n) + LazyPugiText(n);
         for (const char* name : {"Kind", "Level", "Gap"}) {
           const TValueData* v = n.ValueD(QString::fromLatin1(name));
           seen += v->GetS() + QString::number(v->HasFieldDefault()) + QString::number(v->Modified()) + u',';
         }
         n.SetModified(false);
         return seen + QString::number(n.GetModified()) + n.ValueD(QStringLiteral("Level"))->GetValue();
       }},
      {"a new node whose only defaults wait is changed until its flags are cleared",
       [](TBaseData& n) {
         TBaseData* sub = n.DatabyName(QStringLiteral("Sub"));
         const QString before = QString::number(sub->GetModified());
         sub->SetModified(false);
         return before + QString::number(sub->GetModified()) + sub->ValueD(QStringLiteral("SubA"))->GetValue() +
                QString::number(sub->GetModified());
       }},
      {"flags cleared before defaults are made",
       [](TBaseData& n) {
         n.SetModified(false);
         const bool before = n.GetModified();
         const TValueData* kind = n.ValueD(QStringLiteral("Kind"));
         return QString::number(before) + QString::number(kind->Modified()) + QString::number(n.GetModified()) +
                kind->GetValue();
       }},
      {"defaults read from a file: another text, the default, the empty text",
       [](TBaseData& n) {
         LazyRead(n, "<doc><Lazy><Kind Value=\"K2\" Type=\"Text\"/><Level Value=\"2\" Type=\"Int\"/>"
                     "<Gap Value=\"\" Type=\"Float\"/></Lazy></doc>");
         n.SetModified(false);
         const QString written = LazyText(n) + LazyPugiText(n);
         QString seen;
         for (const char* name : {"Kind", "Level", "Gap"}) {
           const TValueData* v = n.ValueD(QString::fromLatin1(name));
           seen += v->GetS() + QString::number(v->HasFieldDefault()) + QString::number(v->Modified()) + u',';
         }
         return written + seen + QString::number(n.GetModified()) + LazyText(n);
       }},
      {"a default emptied in the file stays empty, also read twice",
       [](TBaseData& n) {
         LazyRead(n, "<doc><Lazy><Kind Value=\"\"/><Level Value=\"7\"/></Lazy></doc>");
         const QString first = LazyText(n);
         LazyRead(n, "<doc><Lazy><Kind Value=\"K1\"/><Level Value=\"\"/></Lazy></doc>");
         const QString second = LazyText(n) + LazyPugiText(n);
         return first + second + n.ValueD(QStringLiteral("Kind"))->GetValue() + u'|' +
                n.ValueD(QStringLiteral("Level"))->GetValue() + u'|' + LazyNames(n);
       }},
      {"a default edited after a read, and one emptied",
       [](TBaseData& n) {
         LazyRead(n, "<doc><Lazy><Kind Value=\"K1\"/><Level Value=\"3\"/></Lazy></doc>");
         n.SetModified(false);
         n.ValueNoL(QStringLiteral("Kind"))->SetValue(QStringLiteral("K9"));
         n.ValueNoL(QStringLiteral("Level"))->SetValue(QString());
         return QString::number(n.GetModified()) + LazyText(n) + LazyPugiText(n);
       }},
      {"defaults copied and deleted",
       [](TBaseData& n) {
         LazyRead(n, "<doc><Lazy><Kind Value=\"\"/></Lazy></doc>");
         std::unique_ptr<TBaseData> copy = Make(false);
         copy->Assign(&n, TDataNoise::dnSilent);
         delete n.DatabyName(QStringLiteral("Level"));
         return LazyText(*copy) + LazyText(n) + LazyNames(n);
       }},
      // numbers with a fraction ("Thick") as the file holds them, read and
      // written in a locale that writes '.' and in one that writes ','
      {"numbers with a fraction read, shown and written in two locales",
       [](TBaseData& n) {
         QString seen;
         for (const char* locale : {"en_US", "de_DE"}) {
           morvtest::LocaleGuard guard(QString::fromLatin1(locale));
           for (const char* text : {"12", "2.5", "1,5", "-3", "1.5 - 2.5", "x.y", ""}) {
             std::unique_ptr<TBaseData> node = Make(n.HasPendingChildren());
             const std::string file = std::string("<doc><Lazy><Thick Value=\"") + text + "\" Type=\"Float\"/></Lazy></doc>";
             LazyRead(*node, file.c_str());
             node->SetModified(false);
             const QString written = LazyText(*node) + LazyPugiText(*node);
             const TValueData* v = node->ValueD(QStringLiteral("Thick"));
             seen += written + v->GetValue() + QString::number(v->Modified()) + QString::number(node->GetModified()) +
                     LazyText(*node) + u'|';
           }
         }
         return seen;
       }},
      // dates: the text of the file's locale, its "DT" and the text this
      // locale shows ("Done"); the file's texts of three locales, without
      // "DT", with a time, empty, no date, a "DT" that is none
      {"dates read, shown and written in three locales",
       [](TBaseData& n) {
         return ReadEach(n, "Done",
                         {"<Done Value=\"12/03/2026\" DT=\"2026-03-12T00:00:00\" Type=\"Date\"/>",
                          "<Done Value=\"3/12/2026\" DT=\"2026-03-12T00:00:00\" Type=\"Date\"/>",
                          "<Done Value=\"12.03.2026\" DT=\"2026-03-12T00:00:00\" Type=\"Date\"/>",
                          "<Done Value=\"12.03.2026\" Type=\"Date\"/>",
                          "<Done Value=\"3/12/2026\" DT=\"2026-03-12T00:00:00\"/>",
                          "<Done Value=\"12/03/2026 14:30:00\" DT=\"2026-03-12T14:30:00\" Type=\"Date\"/>",
                          "<Done Value=\"12/03/2026\" DT=\"2026-04-12T00:00:00\" Type=\"Date\"/>",
                          "<Done Value=\"\" DT=\"2026-03-12T00:00:00\" Type=\"Date\"/>",
                          "<Done Value=\"open\" Type=\"Date\"/>", "<Done Value=\"12/03/2026\" DT=\"x\"/>",
                          "<Done Value=\"12/03/2026\" DT=\"2026-03-12T00:00:00\" Note=\"n\"/>"});
       }},
      {"a date read, then edited, emptied and copied",
       [](TBaseData& n) {
         morvtest::LocaleGuard guard(QStringLiteral("de_DE"));
         LazyRead(n, "<doc><Lazy><Done Value=\"12.03.2026\" DT=\"2026-03-12T00:00:00\" Type=\"Date\"/>"
                     "<First Value=\"f\"/></Lazy></doc>");
         n.SetModified(false);
         std::unique_ptr<TBaseData> copy = Make(false);
         copy->Assign(&n, TDataNoise::dnSilent);
         const QString copied = LazyText(*copy);
         n.ValueNoL(QStringLiteral("Done"))->SetDT(46100);
         const QString edited = QString::number(n.GetModified()) + LazyText(n) + LazyPugiText(n);
         n.ValueNoL(QStringLiteral("Done"))->SetValue(QString());
         return copied + edited + LazyText(n) + StoredOf(n, "Done");
       }},
      // values with units: "Speed" writes its units (two SI units),
      // "Heat" never does (one)
      {"values with units read, shown and written",
       [](TBaseData& n) {
         return ReadEach(n, "Speed",
                         {"<Speed Value=\"3\" Unit=\"cm/min\" IUnit=\"in/min\" Type=\"Float\"/>",
                          "<Speed Value=\"3\" Type=\"Float\"/>", "<Speed Value=\"2.5\" Unit=\"cm/min\"/>",
                          "<Speed Value=\"3\" Unit=\"mm/s\" IUnit=\"in/min\" Type=\"Float\"/>",
                          "<Speed Value=\"3\" Unit=\"\" IUnit=\"ft/h\" Type=\"Float\"/>",
                          "<Speed Value=\"3\" Unit=\"cm/min\" Unit2=\"x\"/>", "<Speed Value=\"1,5\"/>"}) +
                ReadEach(n, "Heat",
                         {"<Heat Value=\"0.8\" Type=\"Text\"/>", "<Heat Value=\"h\" Unit=\"J\" IUnit=\"J\"/>"});
       }},
      {"a value with units read, then edited and copied",
       [](TBaseData& n) {
         LazyRead(n, "<doc><Lazy><Speed Value=\"3\" Unit=\"cm/min\" IUnit=\"in/min\" Type=\"Float\"/>"
                     "<Heat Value=\"h\"/></Lazy></doc>");
         n.SetModified(false);
         std::unique_ptr<TBaseData> copy = Make(false);
         copy->Assign(&n, TDataNoise::dnSilent);
         const QString copied = LazyText(*copy);
         n.ValueNoL(QStringLiteral("Speed"))->SetValue(QStringLiteral("4"));
         return copied + QString::number(n.GetModified()) + LazyText(n) + LazyPugiText(n);
       }},
      // values never saved with a default ("Shown", "Rank") or a link
      // ("Follows"), of a node of their own made as this one
      {"values never saved: written, asked, then walked",
       [](TBaseData& n) {
         std::unique_ptr<TBaseData> held = MakeHeldLike(n);
         const QString written = LazyText(*held) + LazyPugiText(*held);
         held->ValueNoL(QStringLiteral("Source"))->SetValue(QStringLiteral("s"));
         return written + HeldTexts(*held);
       }},
      {"values never saved: a file holding their elements read, kept and written",
       [](TBaseData& n) {
         std::unique_ptr<TBaseData> held = MakeHeldLike(n);
         LazyRead(*held, kHeldFile);
         held->SetModified(false);
         const QString written = LazyText(*held) + LazyPugiText(*held);
         return written + QString::number(held->GetModified()) + HeldTexts(*held) + LazyText(*held);
       }},
      {"values never saved: flags, before and after they are cleared",
       [](TBaseData& n) {
         std::unique_ptr<TBaseData> held = MakeHeldLike(n);
         QString seen = QString::number(held->GetModified());
         seen += QString::number(held->ValueD(QStringLiteral("Shown"))->Modified());
         held->SetModified(false);
         seen += QString::number(held->GetModified());
         TValueData* rank = held->ValueD(QStringLiteral("Rank"));
         seen += QString::number(rank->Modified()) + QString::number(held->GetModified());
         rank->SetValue(QStringLiteral("4"));
         held->ValueD(QStringLiteral("Follows"))->GetValue();
         seen += QString::number(rank->Modified()) + QString::number(held->GetModified());
         held->SetModified(true);
         return seen + QString::number(held->ValueD(QStringLiteral("Follows"))->Modified()) + LazyNames(*held);
       }},
      {"values never saved: copied to a node of either kind, and back",
       [](TBaseData& n) {
         std::unique_ptr<TBaseData> held = MakeHeldLike(n);
         LazyRead(*held, kHeldFile);
         held->ValueNoL(QStringLiteral("Rank"))->SetValue(QStringLiteral("5"));
         QString seen;
         for (const bool lazy : {false, true}) {
           std::unique_ptr<TBaseData> copy = MakeHeldLike(*Make(lazy));
           copy->Assign(held.get(), TDataNoise::dnSilent);
           seen += HeldTexts(*copy) + LazyText(*copy) + u'|';
           held->Assign(copy.get(), TDataNoise::dnSilent);
         }
         return seen + HeldTexts(*held);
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
  // the number with a default, the link, the attribute and the compound
  // node at once; the text and the whole number with defaults wait
  EXPECT_EQ(node->MadeChildren().Count(), 4);
  LazyRead(*node, "<doc><Lazy Name=\"n\"><Last Value=\"l\"/><Sub><SubB Value=\"3\"/></Sub><Other Value=\"o\"/>"
                  "<Thick Value=\"2,5\"/><Unknown Value=\"u\"/></Lazy></doc>");
  // the file's "Thick", a number whose separator a locale may change, is
  // made and reads it; its plain texts ("Last", "Other" for "Renamed",
  // "SubB") stay with their nodes
  QStringList made;
  for (const TBaseData* child : node->MadeChildren()) made << child->GetDataName();
  EXPECT_EQ(made.join(u','), "Name,Thick,Gap,Sub,Copy");
  TBaseData* sub = node->DatabyName(QStringLiteral("Sub"));
  EXPECT_EQ(sub->MadeChildren().Count(), 0);
  EXPECT_EQ(sub->StoredTextOf(QStringLiteral("SubB")), QStringLiteral("3"));
  EXPECT_EQ(node->StoredTextOf(QStringLiteral("Renamed")), QStringLiteral("o"));
  EXPECT_EQ(node->StoredTextOf(QStringLiteral("First")), QString());
  EXPECT_EQ(node->StoredTextOf(QStringLiteral("Thick")), std::nullopt);
  EXPECT_EQ(node->StoredTextOf(QStringLiteral("Nothing")), std::nullopt);
  // a default never made is its default, not an empty value
  EXPECT_EQ(node->StoredTextOf(QStringLiteral("Kind")), QStringLiteral("K1"));
  EXPECT_FALSE(node->isSlotPending(node->PendingSlots()->SlotOfName(TNameTable::Find(QStringLiteral("Level")))));
  // a value with a text is not taken for an empty one
  EXPECT_TRUE(node->isSlotPending(node->PendingSlots()->SlotOfName(TNameTable::Find(QStringLiteral("First")))));
  EXPECT_FALSE(node->isSlotPending(node->PendingSlots()->SlotOfName(TNameTable::Find(QStringLiteral("Renamed")))));
  // made on first use, with the file's text, unchanged, telling nobody
  node->SetModified(false);
  EXPECT_EQ(node->ValueNoL(QStringLiteral("Renamed"))->GetValue(), "o");
  EXPECT_EQ(node->StoredTextOf(QStringLiteral("Renamed")), std::nullopt);
  EXPECT_FALSE(node->GetModified());
  // the element no value reads is kept and written back; those the texts
  // took are not
  const QString text = LazyText(*node);
  EXPECT_TRUE(text.contains(QStringLiteral("<Unknown Value=\"u\"")));
  EXPECT_EQ(text.count(QStringLiteral("<Last ")), 1);
  // writing the link asks for the value it follows
  made.clear();
  for (const TBaseData* child : node->MadeChildren()) made << child->GetDataName();
  EXPECT_EQ(made.join(u','), "Name,First,Thick,Gap,Renamed,Sub,Copy");
  EXPECT_TRUE(node->HasPendingChildren());
  node->ChildDatas();
  EXPECT_FALSE(node->HasPendingChildren());
}

TEST_F(LazyValuesTest, ValuesNeverSavedWaitWithTheirDefaultsAndLinks) {
  std::unique_ptr<TBaseData> held = MakeHeldLike(*Make(true));
  EXPECT_EQ(held->MadeChildren().Count(), 0);
  // the file's elements of values never saved are kept, not read: nothing
  // is made for them
  LazyRead(*held, kHeldFile);
  EXPECT_EQ(held->MadeChildren().Count(), 0);
  const auto slotOf = [&](const char* AName) {
    return held->PendingSlots()->SlotOfName(TNameTable::Find(QString::fromLatin1(AName)));
  };
  // a default is answered without the value; a link only the value made
  // follows; a value never saved without either holds nothing
  EXPECT_EQ(held->StoredTextOf(QStringLiteral("Shown")), QStringLiteral("0"));
  EXPECT_EQ(held->StoredTextOf(QStringLiteral("Rank")), QStringLiteral("3"));
  EXPECT_EQ(held->StoredTextOf(QStringLiteral("Follows")), std::nullopt);
  EXPECT_EQ(held->StoredTextOf(QStringLiteral("Hint")), QString());
  for (const char* name : {"Shown", "Rank", "Follows"}) EXPECT_FALSE(held->isSlotPending(slotOf(name))) << name;
  EXPECT_TRUE(held->isSlotPending(slotOf("Hint")));
  // written: the saved texts and the kept elements, nothing of the others
  const QString text = LazyText(*held);
  EXPECT_TRUE(text.contains(QStringLiteral("<Rank Value=\"9\""))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Value=\"3\""))) << text.toStdString();
  EXPECT_EQ(held->MadeChildren().Count(), 0);
  EXPECT_EQ(held->ValueD(QStringLiteral("Follows"))->GetValue(), "s");
}

TEST_F(LazyValuesTest, DatesAndValuesWithUnitsWaitAsTheirFileTexts) {
  // a date whose text is its "DT" as this locale writes it, and values with
  // units whose file names the units they have, stay texts of the node;
  // another text or unit makes the value, which reads it
  struct TCase {
    const char* locale;
    const char* file;
    const char* made;
  };
  const TCase cases[] = {
      {"de_DE",
       "<Done Value=\"12.03.2026\" DT=\"2026-03-12T00:00:00\" Type=\"Date\"/>"
       "<Speed Value=\"3\" Unit=\"cm/min\" IUnit=\"in/min\" Type=\"Float\"/><Heat Value=\"h\" Unit=\"kJ/mm\"/>",
       "Name,Gap,Sub,Copy"},
      {"en_US", "<Done Value=\"3/12/2026\" DT=\"2026-03-12T00:00:00\"/><Speed Value=\"3\"/>", "Name,Gap,Sub,Copy"},
      {"C", "<Done Value=\"12/03/2026\" DT=\"2026-03-12T00:00:00\"/>", "Name,Gap,Sub,Copy"},
      // a date's text without its "DT": its value reads it, and tells when it is no date
      {"C", "<Done Value=\"open\" Type=\"Date\"/>", "Name,Gap,Done,Sub,Copy"},
      // the file's locale is not this one: shown as this locale writes it
      {"en_US", "<Done Value=\"12.03.2026\" DT=\"2026-03-12T00:00:00\"/>", "Name,Gap,Done,Sub,Copy"},
      {"C", "<Done Value=\"\" DT=\"2026-03-12T00:00:00\"/>", "Name,Gap,Done,Sub,Copy"},
      {"C", "<Speed Value=\"3\" Unit=\"mm/s\"/>", "Name,Gap,Speed,Sub,Copy"},
      {"C", "<Speed Value=\"3\" IUnit=\"ft/h\"/>", "Name,Gap,Speed,Sub,Copy"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.file);
    morvtest::LocaleGuard guard(QString::fromLatin1(c.locale));
    std::unique_ptr<TBaseData> node = Make(true);
    LazyRead(*node, (std::string("<doc><Lazy>") + c.file + "</Lazy></doc>").c_str());
    QStringList made;
    for (const TBaseData* child : node->MadeChildren()) made << child->GetDataName();
    EXPECT_EQ(made.join(u','), QString::fromLatin1(c.made));
  }
  // the alarm pass reads a date it never makes
  morvtest::LocaleGuard guard(QStringLiteral("de_DE"));
  std::unique_ptr<TBaseData> node = Make(true);
  LazyRead(*node, "<doc><Lazy><Done Value=\"12.03.2026\" DT=\"2026-03-12T00:00:00\" Type=\"Date\"/></Lazy></doc>");
  EXPECT_EQ(node->StoredTextOf(QStringLiteral("Done")), QStringLiteral("12.03.2026"));
  EXPECT_FALSE(node->isSlotPending(node->PendingSlots()->SlotOfName(TNameTable::Find(QStringLiteral("Done")))));
  EXPECT_NE(node->ValueD(QStringLiteral("Done")), nullptr);
  EXPECT_EQ(node->StoredTextOf(QStringLiteral("Done")), std::nullopt);
}

// The defaults the catalogue fill gives the values it makes at once: the
// same texts, modified flags, handler calls of the nodes above and notices to
// whoever listens, whether anyone listens or not.

namespace {

// What a fill under a document root shows: the handler calls of the root,
// the notices its observer hears (none without one), and per value made
// its text and flags.
struct TFillSeen {
  QStringList log;
  QString values;
};

enum class TListen { nobody, fromTheStart, fromTheFirstHandlerCall };

TFillSeen FillUnderRoot(bool ALazy, TListen AListen) {
  TFillSeen seen;
  auto root = std::make_unique<TBaseData>(nullptr, QStringLiteral("Root"));
  std::shared_ptr<datatest::RecordingObserver> observer;
  if (AListen == TListen::fromTheStart) observer = datatest::Observe(root.get(), QStringLiteral("root"), &seen.log);
  root->SetOnParamChanged2([&](TValueData* p) {
    seen.log << QStringLiteral("param:") + p->GetDataNamePath() + u'=' + p->StoredText();
    if (AListen == TListen::fromTheFirstHandlerCall && !observer)
      observer = datatest::Observe(root.get(), QStringLiteral("root"), &seen.log);
  });
  auto* node = new TBaseData(root.get(), QStringLiteral("Lazy"));
  TDataCreater::SetValuesOnFirstUse(ALazy);
  CreateValues(node);
  TDataCreater::SetValuesOnFirstUse(true);
  // made so far, without making the others
  const auto describe = [&](const auto& self, const TBaseData& ANode) -> void {
    for (const TBaseData* child : ANode.MadeChildren()) {
      if (const TValueData* v = child->AsValue())
        seen.values += v->GetDataName() + u'=' + v->StoredText() + u'/' + QString::number(v->Modified()) +
                       QString::number(v->HasFieldDefault()) + u' ';
      else
        self(self, *child);
    }
  };
  describe(describe, *node);
  seen.values += QStringLiteral("node modified ") + QString::number(node->GetModified());
  return seen;
}

}  // namespace

TEST_F(LazyValuesTest, DefaultsOfValuesMadeAtOnceAreHeardAsBeforeWhoeverListens) {
  for (const bool lazy : {true, false}) {
    SCOPED_TRACE(lazy ? "values on first use" : "every value at once");
    const TFillSeen heard = FillUnderRoot(lazy, TListen::fromTheStart);
    // every default made at once went through the one path of a change
    QStringList params, notices;
    for (const QString& line : heard.log) (line.startsWith(u"param:") ? params : notices) << line;
    if (lazy) {
      EXPECT_EQ(params, QStringList({"param:Root/Lazy/Name=abc", "param:Root/Lazy/Gap=1.5"}));
      EXPECT_EQ(notices.count(), 2 * 3);
    } else {
      EXPECT_EQ(params.count(), 5);
      EXPECT_TRUE(params.contains(u"param:Root/Lazy/Sub/SubA=sa")) << params.join(u' ').toStdString();
      EXPECT_EQ(notices.count(), 5 * 3);
    }
    EXPECT_TRUE(notices.contains(u"root:changing:abc")) << notices.join(u' ').toStdString();
    EXPECT_TRUE(notices.contains(u"root:value:1.5")) << notices.join(u' ').toStdString();
    EXPECT_TRUE(heard.values.contains(u"Name=abc/11")) << heard.values.toStdString();
    EXPECT_TRUE(heard.values.endsWith(u"node modified 1")) << heard.values.toStdString();

    // Nobody listening: the same handler calls, texts and flags.
    const TFillSeen alone = FillUnderRoot(lazy, TListen::nobody);
    EXPECT_EQ(alone.log, params);
    EXPECT_EQ(alone.values, heard.values);

    // An observer that a handler subscribes hears the rest as it would
    // have: from the notice after that handler's call on.
    const TFillSeen late = FillUnderRoot(lazy, TListen::fromTheFirstHandlerCall);
    QStringList expected = heard.log;
    expected.removeAt(expected.indexOf(u"root:changing:abc"));
    EXPECT_EQ(late.log, expected);
    EXPECT_EQ(late.values, heard.values);
  }
}

// Nodes of one entry read one after another, their elements at other places,
// under other names at one place, repeated, between text and comments, or
// unknown: each lazy node writes what a node that made everything at once
// writes after reading the same file, and holds the same texts.
TEST_F(LazyValuesTest, NodesOfOneEntryReadTheirOwnElementsWhateverTheNodeBeforeHeld) {
  const char* const files[] = {
      "<doc><Lazy><Last Value=\"l\"/><Other Value=\"o\"/><First Value=\"f\"/></Lazy></doc>",
      "<doc><Lazy><First Value=\"f2\"/><Last Value=\"l2\"/><Other Value=\"o2\"/></Lazy></doc>",
      "<doc><Lazy><Other Value=\"a\"/>stray<!--c--><Other Value=\"b\"/><Last Value=\"x\"/>"
      "<Unknown Value=\"u\"/></Lazy></doc>",
      "<doc><Lazy><Unknown Value=\"u\"/><Last Value=\"l3\"/><Kind Value=\"K2\"/><Sub><SubB Value=\"4\"/></Sub>"
      "</Lazy></doc>",
      "<doc><Lazy><Lasx Value=\"near\"/><Last Value=\"l4\"/><First Value=\"\"/></Lazy></doc>",
      "<doc><Lazy><Last Value=\"l\"/><Other Value=\"o\"/><First Value=\"f\"/></Lazy></doc>",
      "<doc><Lazy/></doc>",
  };
  // twice over: the second round reads each file after the file before it again
  for (int round = 0; round < 2; ++round)
    for (const char* file : files) {
      std::unique_ptr<TBaseData> lazy = Make(true);
      std::unique_ptr<TBaseData> eager = Make(false);
      LazyRead(*lazy, file);
      LazyRead(*eager, file);
      EXPECT_EQ(LazyText(*lazy), LazyText(*eager)) << file;
      EXPECT_EQ(LazyPugiText(*lazy), LazyPugiText(*eager)) << file;
      for (const char* name : {"Last", "Renamed", "First", "Kind"})
        EXPECT_EQ(StoredOf(*lazy, name), StoredOf(*eager, name)) << file << ' ' << name;
    }
}
