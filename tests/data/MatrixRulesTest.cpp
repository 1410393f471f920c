/*
 * Evaluates rule texts of matrix entries and checks the value, enabling, visibility, edit kind or
 * print decision that comes out. The data trees and entries are built by hand in each test instead
 * of being loaded from catalogues. Most tests run a table of cases: a case puts a rule into a call
 * or an entry property, sets the norm, unit system or neighbouring value the rule asks for, and
 * compares the result. Nodes take norm and unit system from the document root, and reach their
 * entry through SetMaItem where the tested call starts from a node. Cases and later steps of a
 * test reuse the same nodes and entries, so the order of the steps matters, and hooks or class
 * tests that a test installs are removed again.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "data/Hooks.h"
#include "data/node/BaseData.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixRules.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/ValueData.h"
#include "framework/Settings.h"
#include "support/RegisterTestTree.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

// A document root with its own norm and unit system.
class RuleDoc : public TBaseData {
 public:
  RuleDoc() : TBaseData(nullptr, QStringLiteral("RuleDoc")) {}
  // Answers straight from the public field, so assigning to it is enough to evaluate the same tree
  // under another norm at the next call.
  TWorldNorm GetWorldNorm() const override { return norm; }
  TWorldUnitSystem GetWorldUnitSystem() const override { return unit; }
  // A test that leaves this alone runs under norm "E" and SI units: "{WN=E}1" holds there and
  // "{WN=A}1" does not.
  QString norm = QStringLiteral("E");
  TWorldUnitSystem unit = wuSI;
};

// A node that answers the class name the rules test for.
class ClassNode : public TBaseData {
 public:
  // The class name is chosen for each node, so a test can reach the branches for cost
  // calculations, passes or PQR scopes without building the real classes.
  ClassNode(TBaseData* AParent, const QString& AName, QString AClass)
      : TBaseData(AParent, AName), m_class(std::move(AClass)) {}
  QString ClassName() const override { return m_class; }

 private:
  QString m_class;
};

using morvtest::AddValue;

// RuleDoc
//   Head: Name "Steel", Count "10", List "a, b, c", Empty "", WeldProcess "135", Tag "@Mag"
//   Other: Remote "far"
struct RulesFixture {
  RulesFixture() {
    head = new TBaseData(&doc, QStringLiteral("Head"));
    AddValue(head, QStringLiteral("Name"), QStringLiteral("Steel"));
    AddValue(head, QStringLiteral("Count"), QStringLiteral("10"));
    AddValue(head, QStringLiteral("List"), QStringLiteral("a, b, c"));
    // Present but empty, which is a different case from a missing value: "{Empty=!}" holds here,
    // while "{Missing}" finds nothing.
    AddValue(head, QStringLiteral("Empty"), QString());
    // Weld processes follow comparison rules of their own, so this value stands beside "Name":
    // "{Name<st*}" matches "Steel" by its beginning, but "{WeldProcess<13*}" does not match "135".
    AddValue(head, QStringLiteral("WeldProcess"), QStringLiteral("135"));
    AddValue(head, QStringLiteral("Tag"), QStringLiteral("@Mag"));
    // A section beside "Head", not above it. A rule evaluated at "Head" reaches "Remote" only if
    // the search leaves the node and looks into sibling sections.
    auto* other = new TBaseData(&doc, QStringLiteral("Other"));
    AddValue(other, QStringLiteral("Remote"), QStringLiteral("far"));
  }
  RuleDoc doc;
  // Points into the tree under doc, so it must not be used after the fixture is gone.
  TBaseData* head;
};

// Installs a stand-alone answer to "does this process belong to this group" while it lives. The
// hook is shared by the whole program, hence the destructor, which also runs when a test is left
// early. It sets the hook to null and does not bring back an earlier function, so two guards must
// not overlap.
class RuleHooksGuard {
 public:
  RuleHooksGuard() {
    // The group arrives without its "@": for "{WeldProcess<@MAG}" the call is ("135", "MAG") and
    // holds, for "@TIG" the group differs and the row fails.
    DataHooks().WeldProcessHasGroup = [](const QString& p, const QString& g) {
      return (p == u"135" || p == u"136") && g == u"MAG";
    };
  }
  ~RuleHooksGuard() { DataHooks().WeldProcessHasGroup = nullptr; }
};

}  // namespace

// ------------------------------------------------------------ condition rows

TEST(MatrixRulesTest, ConditionRowsForANorm) {
  // The variant is what "TxV" terms compare with. An empty expected text covers the cases where no
  // row gives a value.
  struct Case {
    const char* rule;
    const char* norm;
    const char* variant;
    const char* expected;
  };
  // Rows are tried from the top and the first one that holds with a value wins. In
  // "{WN=A}1\r\n{WN=E}2\r{WN=W}3" all the line ends separate rows, so norm "W" passes over two
  // rows and gives "3". The text after "WN=" is a set of norm letters: "EA" accepts "E" and "A",
  // but neither "W" nor an empty norm. Blanks disappear from the value too, and "+" joins terms
  // just as "-and-" does.
  const Case cases[] = {
      {"{WN=EA}V", "E", "", "V"},
      {"{WN=EA}V", "A", "", "V"},
      {"{WN=EA}V", "W", "", ""},
      {"{WN=EA}V", "", "", ""},
      {"{WN=A}1\n0", "A", "", "1"},
      {"{WN=A}1\n0", "E", "", "0"},
      {"{WN=A}1\r\n{WN=E}2\r{WN=W}3", "W", "", "3"},
      // a row that holds with an empty value does not end the search
      {"{WN=A}\n{WN=EA}x", "A", "", "x"},
      {"a b", "E", "", "ab"},
      {"{WN = E} x y", "E", "", "xy"},
      {"{TxV=2}second\nfirst", "E", "2", "second"},
      {"{TxV=2}second\nfirst", "E", "", "first"},
      {"{WN=E+TxV=1}both", "E", "1", "both"},
      {"{WN=E-and-TxV=1}both", "E", "0", ""},
      // the operator does not matter for the norm
      {"{WN<EA}x", "A", "", "x"},
      // without a node, value terms and unit terms never hold
      {"{Name=Steel}x\ndefault", "E", "", "default"},
      {"{WU=SI}mm", "E", "", ""},
      // no condition: "{}" and a row without "}"
      {"{}v", "E", "", "v"},
      {"{WN=W}x\n{open", "E", "", "{open"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TMorvMatrixValue::GetValue(QString::fromUtf8(c.norm), QString::fromUtf8(c.rule),
                                         QString::fromUtf8(c.variant)),
              QString::fromUtf8(c.expected))
        << c.rule << " norm " << c.norm;
}

// The rules are evaluated at "Head", which has no norm or unit system of its own; both come from
// the root, and that is why the loop changes the document and not the node.
TEST(MatrixRulesTest, ConditionRowsForANodeUnderNormsAndUnitSystems) {
  RulesFixture f;
  struct Case {
    const char* rule;
    const char* norm;
    TWorldUnitSystem unit;
    const char* expected;
  };
  // "{WN=AW-and-WU=US}x\ny" needs both terms. Norm "A" with US units gives "x"; "A" with SI fails
  // on the unit and "E" with US fails on the norm, so both fall through to the unconditional row
  // "y". With no unit system set, even a term that lists both systems fails.
  const Case cases[] = {
      {"{WN=EA}V", "E", wuSI, "V"},
      {"{WN=EA}V", "W", wuSI, ""},
      {"{WU=SI}mm\n{WU=US}in", "E", wuSI, "mm"},
      {"{WU=SI}mm\n{WU=US}in", "A", wuUS, "in"},
      {"{WN=AW-and-WU=US}x\ny", "A", wuUS, "x"},
      {"{WN=AW-and-WU=US}x\ny", "A", wuSI, "y"},
      {"{WN=AW-and-WU=US}x\ny", "E", wuUS, "y"},
      {"{WU=SIUS}any", "W", wuNoSet, ""},
  };
  for (const Case& c : cases) {
    // Both fields are set for each case, since the cases share one document and would otherwise
    // inherit the settings of the case before.
    f.doc.norm = QString::fromUtf8(c.norm);
    f.doc.unit = c.unit;
    EXPECT_EQ(TMorvMatrixValue::GetValue(f.head, QString::fromUtf8(c.rule)), QString::fromUtf8(c.expected))
        << c.rule << " norm " << c.norm << " unit " << c.unit;
  }
}

TEST(MatrixRulesTest, OperatorsOnNeighbouringValues) {
  RulesFixture f;
  // The "@MAG" and "@TIG" cases on WeldProcess get their answer from this hook, so the guard has
  // to be alive while the loop runs.
  RuleHooksGuard hooks;
  struct Case {
    const char* rule;
    const char* expected;
  };
  // "=" compares the whole text with its case, "=*tee" looks for an occurrence, and "=!" asks for
  // an empty value. ">>" looks for an element in the node's list and "<<" for a common element of
  // two lists, both ignoring case. "<" takes a comma list of alternatives, also ignoring case:
  // "st*" fits the beginning, "*EEL" the end, "*te*" any place, and "!<" reverses the answer. A
  // lone "*" holds after "=" but not after "<". ">" compares integers strictly, so a count of 10
  // passes ">5" and fails ">10".
  const Case cases[] = {
      {"{Name=Steel}1", "1"},
      {"{Name=steel}1", ""},
      {"{Name=*tee}1", "1"},
      {"{Name=*}1", "1"},
      {"{Name=*xyz}1", ""},
      {"{Empty=!}1", "1"},
      {"{Name=!}1", ""},
      {"{List>>B}1", "1"},
      {"{List>>d}1", ""},
      {"{Count>5}1", "1"},
      {"{Count>10}1", ""},
      {"{Count>abc}1", "1"},  // a comparison text that is no integer counts as 0
      {"{Name<iron,STEEL}1", "1"},
      {"{Name<st*}1", "1"},
      {"{Name<*EEL}1", "1"},
      {"{Name<*te*}1", "1"},
      {"{Name<*}1", ""},
      {"{Name!<iron,copper}1", "1"},
      {"{Name!<*eel}1", ""},
      {"{List<<x,B}1", "1"},
      {"{List<<x,y}1", ""},
      {"{Name<**te,zz}1", "1"},
      {"{Name<**TE}1", ""},  // occurrence is case-sensitive
      {"{WeldProcess<@MAG}1", "1"},
      {"{WeldProcess<111,135}1", "1"},
      {"{WeldProcess<13*}1", ""},  // process numbers compare exactly
      {"{WeldProcess<@TIG}1", ""},
      {"{Tag<@MAG}1", "1"},  // another value: "@" is an ordinary pattern
      {"{Name<@MAG}1", ""},
      {"{Name}1", "1"},  // no operator: the value exists
      {"{Missing}1", ""},
      {"{Missing=1}1\n2", "2"},
      {"{Remote=far}1", "1"},  // found around the node, in a sibling section
      {"{Name=Steel-and-Count>9+List>>c}all", "all"},
      {"{Name=Steel-and-Count>11}all\nnone", "none"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TMorvMatrixValue::GetValue(f.head, QString::fromUtf8(c.rule)), QString::fromUtf8(c.expected))
        << c.rule;
  // the node form without a node gives the text itself
  EXPECT_EQ(TMorvMatrixValue::GetValue(static_cast<const TBaseData*>(nullptr), QStringLiteral("{WN=E} x")),
            "{WN=E}x");
}

TEST(MatrixRulesTest, StepsAndListSplitting) {
  // Both are output parameters and are reused on purpose: the second call has to overwrite the
  // "WN=E" left by the first.
  QString cond, value;
  TMorvMatrixValue::SeperateConditionAndValue(QStringLiteral("{WN=E}abc"), cond, value);
  EXPECT_EQ(cond, "WN=E");
  EXPECT_EQ(value, "abc");
  // Without an opening "{" the text has no condition part, so the stray "}" stays in the value and
  // the condition comes back empty.
  TMorvMatrixValue::SeperateConditionAndValue(QStringLiteral("}abc"), cond, value);
  EXPECT_EQ(cond, "");
  EXPECT_EQ(value, "}abc");
  // Blanks around a part are trimmed but an empty part between two commas is kept, so positions in
  // the list stay meaningful: five parts here.
  EXPECT_EQ(TMorvMatrixValue::SplitList(QStringLiteral("a, b,c,, d")), QStringList({"a", "b", "c", "", "d"}));
  // An empty text gives a list of no parts, not a list with one empty part as QString::split would
  // by default.
  EXPECT_TRUE(TMorvMatrixValue::SplitList(QString()).isEmpty());
  // A context of norm "A" and variant "v" without a node. MatchOne takes a single term without
  // braces, MatchRow one row, and Parse the whole text with its rows.
  const TMorvRuleContext ctx(QStringLiteral("A"), QStringLiteral("v"));
  EXPECT_TRUE(TMorvMatrixValue::MatchOne(ctx, QStringLiteral("WN=EA")));
  EXPECT_TRUE(TMorvMatrixValue::MatchOne(ctx, QStringLiteral("TxV=v")));
  EXPECT_EQ(TMorvMatrixValue::MatchRow(ctx, QStringLiteral("0")), "0");
  // The first row asks for "E" and fails under "A", so the second one supplies "2".
  EXPECT_EQ(TMorvMatrixValue::Parse(ctx, QStringLiteral("{WN=E}1\n{WN=A}2")), "2");
  EXPECT_EQ(TMorvMatrixValue::GetTextField(QStringLiteral("2")), "T2");
}

// ------------------------------------------------------------ entries

namespace {
// Keeps a matrix alive for the length of a test and hands out entries below its root or below each
// other. The returned pointers belong to that matrix's tree, so they are good only as long as this
// object.
struct Entries {
  Entries() : matrix(QStringLiteral("RulesTestMatrix")) {}
  TMatrixItem* Add(TMatrixItem* AParent, const QString& AName) {
    TMatrixItem* e = AParent->Items().AddNew();
    e->SetS(QStringLiteral("DataName"), AName);
    e->SetS(QStringLiteral("Level"), QStringLiteral("L"));  // its own work entry
    return e;
  }
  TMatrix matrix;
};
}  // namespace

TEST(MatrixRulesTest, EntryPropertiesAreParsedOnceAndFollowChanges) {
  RulesFixture f;
  Entries m;
  TMatrixItem* e = m.Add(m.matrix.Root(), QStringLiteral("Field"));
  // The conditional row comes first and the plain one after it serves as the default. In the other
  // order the plain row would hold at once and hide the condition.
  e->SetS(QStringLiteral("Lookup"), QStringLiteral("{WN=E}xlE_LUV\nxlA_LUV"));
  EXPECT_EQ(TMorvMatrixValue::GetItemValue(f.head, e, QStringLiteral("Lookup")), "xlE_LUV");
  // Only the norm changes, not the rule. The same stored text must now give its second row, so a
  // result may not be kept from one evaluation to the next.
  f.doc.norm = QStringLiteral("A");
  EXPECT_EQ(TMorvMatrixValue::GetItemValue(f.head, e, QStringLiteral("Lookup")), "xlA_LUV");
  // New text under the same property name: anything remembered from parsing the old rule must be
  // dropped, or "xlA_LUV" would come back.
  e->SetS(QStringLiteral("Lookup"), QStringLiteral("{WN=A}changed"));
  EXPECT_EQ(TMorvMatrixValue::GetItemValue(f.head, e, QStringLiteral("Lookup")), "changed");
  // GetMxParam evaluates for the norm it is given. The document still has norm "A", yet "E" yields
  // nothing because the only row asks for "A".
  EXPECT_EQ(e->GetMxParam(QStringLiteral("E"), QStringLiteral("Lookup")), "");
  EXPECT_EQ(e->GetMxParam(QStringLiteral("A"), QStringLiteral("Lookup")), "changed");
  // DataLookupCode evaluates for values only
  TValueData* name = f.head->ValueD(QStringLiteral("Name"));
  EXPECT_EQ(e->DataLookupCode(name), "changed");
  // "Head" is a compound node, so the property comes back as it was written, condition included.
  EXPECT_EQ(e->DataLookupCode(f.head), "{WN=A}changed");
}

// GetWert reads an older notation that looks like the condition rows above but differs in its
// details: blanks are kept, the first row that holds ends the search even with an empty value, and
// a missing value stops the evaluation instead of just failing its row.
TEST(MatrixRulesTest, OlderRuleForm) {
  // Scope: ProofNorm, wqsProcess; its parent Qualification: Kind; around: Typ
  RuleDoc doc;
  // The scope sits one level below "Quali", so "Parent/" terms have a value to find there, and
  // "Sub" stands beside the scope so that "Typ" is reachable only by looking around.
  auto* quali = new TBaseData(&doc, QStringLiteral("Quali"));
  AddValue(quali, QStringLiteral("Kind"), QStringLiteral("P"));
  auto* scope = new TBaseData(quali, QStringLiteral("Scope"));
  AddValue(scope, QStringLiteral("ProofNorm"), QStringLiteral("ISO 15614-1"));
  AddValue(scope, QStringLiteral("wqsProcess"), QStringLiteral("135, 136"));
  auto* sub = new TBaseData(quali, QStringLiteral("Sub"));
  AddValue(sub, QStringLiteral("Typ"), QStringLiteral("BW, FW"));
  Entries m;
  TMatrixItem* e = m.Add(m.matrix.Root(), QStringLiteral("Field"));
  struct Case {
    const char* rule;
    const char* expected;
  };
  // The way of comparing depends on where the value is found. A value of the scope itself is
  // tested by occurrence, so "=15614" fits "ISO 15614-1". For a value found around the scope, "="
  // needs the whole text "BW, FW", while "*" looks for a list element ignoring case: "fw" fits,
  // "F" does not. "{Parent/ProofNorm=ISO}1" gives nothing although the next row would hold,
  // because the parent has no ProofNorm and the search stops there.
  const Case cases[] = {
      {"a b", "a b"},  // plain text, blanks kept
      {"{ProofNorm=15614}1", "1"},
      {"{ProofNorm=9606}1\n{ProofNorm=ISO}2", "2"},
      {"{wqsProcess*136}1", "1"},                 // own values: occurrence, whatever the operator
      {"{ProofNorm=ISO}\n{ProofNorm=ISO}2", ""},  // the first row that holds ends it
      {"{Parent/Kind=P}1", "1"},
      {"{Parent/Kind=*}1", "1"},
      {"{Parent/Kind=Q}1\n{Parent/Kind=P}2", "2"},
      {"{Typ*fw}1", "1"},
      {"{Around/Typ*F}1", ""},
      {"{Typ=BW, FW}1", "1"},
      {"{Typ}1", "1"},
      {"{ProofNorm=ISO-and-Typ*BW}1", "1"},
      {"{ProofNorm=ISO-and-Typ*XX}1\n{ProofNorm=ISO}3", "3"},
      {"{Missing=1}1\n{ProofNorm=ISO}2", ""},  // a missing value ends the evaluation
      {"{Parent/ProofNorm=ISO}1\n{ProofNorm=ISO}2", ""},
      {"no brace\n{ProofNorm=ISO}2", "no brace\n{ProofNorm=ISO}2"},
      {"{ProofNorm=ISO 1}1", "1"},     // blanks are part of the comparison
      {"{}x\n{ProofNorm=ISO}2", "2"},  // a row without terms never holds
  };
  for (const Case& c : cases) {
    // Each case replaces the text of the same property; GetWert looks the rule up by that property
    // name.
    e->SetS(QStringLiteral("V135"), QString::fromUtf8(c.rule));
    EXPECT_EQ(e->GetWert(scope, QStringLiteral("V135")), QString::fromUtf8(c.expected)) << c.rule;
  }
  // The property still holds the last rule, but with no node to evaluate it for the result is
  // empty.
  EXPECT_EQ(e->GetWert(nullptr, QStringLiteral("V135")), "");
}

// ------------------------------------------------------------ enabling

TEST(MatrixRulesTest, EnabledFromDepends) {
  // The entry's own properties play no part in the first half: the name of the gate value and the
  // mask are passed in directly.
  RuleDoc doc;
  auto* part = new TBaseData(&doc, QStringLiteral("Part"));
  TValueData* gate = AddValue(part, QStringLiteral("Gate"), QString());
  Entries m;
  TMatrixItem* e = m.Add(m.matrix.Root(), QStringLiteral("Field"));
  struct Case {
    const char* mask;
    const char* value;
    bool expected;
  };
  // Number masks work bit by bit: 3 and 2 share a bit, so the field is enabled; 3 and 4 share
  // none, so it is not. A gate value that is empty or no number disables, as does a mask letter
  // that is not known. A trailing carriage return in the mask does no harm.
  const Case cases[] = {
      {"3", "2", true},  {"3", "4", false}, {"3", "0", false},   {"3", "3", true},
      {"1", "1", true},  {"E", "1", true},  {"N", "2", false},   {"S", "1", true},
      {"x", "1", false}, {"7", "", false},  {"3", "abc", false}, {"3\r", "2", true},
  };
  for (const Case& c : cases) {
    gate->SetSilent(QString::fromUtf8(c.value));
    EXPECT_EQ(e->EnabledFromDepends(part, QStringLiteral("Gate"), QString::fromUtf8(c.mask)), c.expected)
        << "mask " << c.mask << " value " << c.value;
  }
  // A gate that cannot be found disables the field. GetEnable, tested further down, treats a
  // missing "Depends" value the other way round.
  EXPECT_FALSE(e->EnabledFromDepends(part, QStringLiteral("NoSuchValue"), QStringLiteral("3")));

  // through Enabled: the "Depends" property names the gate
  gate->SetSilent(QStringLiteral("2"));
  e->SetS(QStringLiteral("Depends"), QStringLiteral("Gate"));
  auto* cost = new ClassNode(&doc, QStringLiteral("Calculation"), QStringLiteral("TCostCalc"));
  // The gate is looked up from the parent node passed to Enabled, so the calculation needs one of
  // its own.
  AddValue(cost, QStringLiteral("Gate"), QStringLiteral("2"));
  e->SetS(QStringLiteral("Enabled"), QStringLiteral("3"));
  EXPECT_TRUE(e->Enabled(cost, nullptr));
  // 5 and 2 have no bit in common, so the gate value that enabled the field under mask 3 now
  // disables it.
  e->SetS(QStringLiteral("Enabled"), QStringLiteral("5"));
  EXPECT_FALSE(e->Enabled(cost, nullptr));
}

// Enabled takes the parent node and, if there is one, the field's own node. Which property is
// read, and whether the field's node is needed, depends on the parent's class name or its place in
// the tree. The steps build on each other, since the property values set in one part remain for
// the next.
TEST(MatrixRulesTest, EnabledByTheParentsClassAndPlace) {
  RuleDoc doc;
  Entries m;
  TMatrixItem* group = m.Add(m.matrix.Root(), QStringLiteral("Group"));
  // Placed below "Group" and not below the root, so that there is a parent entry whose "Enabled"
  // can switch this one off.
  TMatrixItem* e = m.Add(group, QStringLiteral("Field"));
  // the field's own node, enabled by its work entry
  TMatrixItem* own = m.Add(m.matrix.Root(), QStringLiteral("Own"));
  // "Enable" and "Enabled" are two different properties. The first is read for the field's own
  // enabling, the second under a cost calculation.
  own->SetS(QStringLiteral("Enable"), QStringLiteral("1"));

  EXPECT_FALSE(e->Enabled(nullptr, nullptr));

  // any other parent: enabled, unless the parent entry is disabled
  auto* plain = new TBaseData(&doc, QStringLiteral("Plain"));
  EXPECT_TRUE(e->Enabled(plain, nullptr));

  // a cost calculation reads "Enabled"; a disabled parent entry disables
  auto* cost = new ClassNode(&doc, QStringLiteral("Calculation"), QStringLiteral("TCostCalc"));
  e->SetS(QStringLiteral("Enabled"), QStringLiteral("1"));
  // The entry itself says "1" at this point, so the result can be false only because of the parent
  // entry.
  group->SetS(QStringLiteral("Enabled"), QStringLiteral("0"));
  EXPECT_FALSE(e->Enabled(cost, nullptr));
  group->SetS(QStringLiteral("Enabled"), QStringLiteral("1"));
  EXPECT_TRUE(e->Enabled(cost, nullptr));
  e->SetS(QStringLiteral("Enabled"), QStringLiteral("0"));
  EXPECT_FALSE(e->Enabled(cost, nullptr));
  // Under a cost calculation an empty "Enabled" counts as disabled, although the plain parent
  // above enabled the field with no property set at all.
  e->SetS(QStringLiteral("Enabled"), QString());
  EXPECT_FALSE(e->Enabled(cost, nullptr));
  // the matrix root is no parent entry to ask
  group->SetS(QStringLiteral("Enabled"), QStringLiteral("1"));
  // Set to "0" and left so: if the root were asked, "Group" directly below it could not become
  // enabled by "N" a few lines on.
  m.matrix.Root()->SetS(QStringLiteral("Enabled"), QStringLiteral("0"));
  group->SetS(QStringLiteral("Enabled"), QStringLiteral("Yes"));
  EXPECT_FALSE(group->Enabled(cost, nullptr));  // "Y" is not an enabling letter
  group->SetS(QStringLiteral("Enabled"), QStringLiteral("N"));
  EXPECT_TRUE(group->Enabled(cost, nullptr));

  // WPS head and second sections: the field's own enabling
  auto* dataA = new ClassNode(&doc, QStringLiteral("DataA"), QStringLiteral("TDataA"));
  auto* fieldA = new TBaseData(dataA, QStringLiteral("Own"));
  // The node's entry is "Own", not the entry Enabled is called on. The results that follow change
  // with the "Enable" of "Own", which shows that the node's entry decides.
  fieldA->SetMaItem(own);
  EXPECT_TRUE(e->Enabled(dataA, fieldA));
  EXPECT_FALSE(e->Enabled(dataA, nullptr));
  own->SetS(QStringLiteral("Enable"), QStringLiteral("0"));
  EXPECT_FALSE(e->Enabled(dataA, fieldA));
  // Put back to "1", because the scope and WPQR checks below use the same entry and expect it to
  // enable.
  own->SetS(QStringLiteral("Enable"), QStringLiteral("1"));

  // a PQR scope without the field's node: its "Enable" by the older form
  auto* scope = new ClassNode(&doc, QStringLiteral("PQRScope"), QStringLiteral("TPQRScope"));
  AddValue(scope, QStringLiteral("ProofNorm"), QStringLiteral("ASME IX"));
  group->SetS(QStringLiteral("Enabled"), QString());
  TMatrixItem* top = m.Add(m.matrix.Root(), QStringLiteral("Top"));
  // For "ASME IX" the first row holds by occurrence and gives "1". Once ProofNorm is changed to
  // "ISO 15614-1", that row fails and the second gives "0".
  top->SetS(QStringLiteral("Enable"), QStringLiteral("{ProofNorm=ASME}1\n{ProofNorm=ISO}0"));
  EXPECT_TRUE(top->Enabled(scope, nullptr));
  scope->ValueD(QStringLiteral("ProofNorm"))->SetSilent(QStringLiteral("ISO 15614-1"));
  EXPECT_FALSE(top->Enabled(scope, nullptr));
  auto* scopeField = new TBaseData(scope, QStringLiteral("Own"));
  // As soon as the field has a node, its entry is used instead of the older rule, so the result is
  // true although that rule still gives "0" for the ISO norm.
  scopeField->SetMaItem(own);
  EXPECT_TRUE(top->Enabled(scope, scopeField));

  // WPQR sections named by their path follow the field's own enabling
  auto* wpqr = new TBaseData(&doc, QStringLiteral("WPQRData"));
  // These nodes are plain TBaseData, so no class name can pick the branch; the names along the
  // path do. Without the field's node the answer is false, where an ordinary parent would enable.
  auto* wdr = new TBaseData(wpqr, QStringLiteral("WDR"));
  auto* pass = new TBaseData(wdr, QStringLiteral("QPass"));
  auto* passField = new TBaseData(pass, QStringLiteral("Own"));
  passField->SetMaItem(own);
  EXPECT_TRUE(top->Enabled(pass, passField));
  EXPECT_FALSE(top->Enabled(pass, nullptr));
}

// Under a pass, the value "Procedure" selects the entry property that decides: "135" leads to
// "V135" and "141" to "V141", while "GTAW" is itself the property name.
TEST(MatrixRulesTest, EnabledForAPassByItsWeldProcess) {
  RuleDoc doc;
  auto* pass = new ClassNode(&doc, QStringLiteral("Lage"), QStringLiteral("TLageElement"));
  TValueData* proc = AddValue(pass, QStringLiteral("Procedure"), QStringLiteral("135"));
  // Needed by the "GTAW" rule, which tests ProofNorm; a missing value would end that rule without
  // a result.
  AddValue(pass, QStringLiteral("ProofNorm"), QStringLiteral("ISO"));
  Entries m;
  TMatrixItem* e = m.Add(m.matrix.Root(), QStringLiteral("Pendel"));
  e->SetS(QStringLiteral("V135"), QStringLiteral("1"));
  e->SetS(QStringLiteral("V141"), QStringLiteral("0"));
  e->SetS(QStringLiteral("GTAW"), QStringLiteral("{ProofNorm=ISO}1"));
  EXPECT_TRUE(e->Enabled(pass, nullptr));
  proc->SetSilent(QStringLiteral("141"));
  EXPECT_FALSE(e->Enabled(pass, nullptr));
  proc->SetSilent(QStringLiteral("GTAW"));
  EXPECT_TRUE(e->Enabled(pass, nullptr));
  proc->SetSilent(QStringLiteral("999"));  // no property for the process
  EXPECT_FALSE(e->Enabled(pass, nullptr));

  // the table's key wins when it is installed
  DataHooks().WeldProcessMatrixKey = [](const QString&) { return QStringLiteral("V135"); };
  // The process is still "999", which had no property a moment ago. The hook now answers "V135"
  // for any process, and that property says "1".
  EXPECT_TRUE(e->Enabled(pass, nullptr));
  // Must be cleared before going on: left in place, it would lead process 141 to "V135" as well,
  // and the last check below would find the field enabled.
  DataHooks().WeldProcessMatrixKey = nullptr;

  // with an "Enable" property: the field's own enabling, or the raw text
  proc->SetSilent(QStringLiteral("135"));
  // "V135" still says "1" for this process, so the false result shows that a filled "Enable" takes
  // precedence over the process property.
  e->SetS(QStringLiteral("Enable"), QStringLiteral("0"));
  EXPECT_FALSE(e->Enabled(pass, nullptr));
  auto* field = new TBaseData(pass, QStringLiteral("Pendel"));
  field->SetMaItem(e);
  EXPECT_FALSE(e->Enabled(pass, field));
  // With a node the rule is evaluated under the document's norm "E" and gives "1".
  e->SetS(QStringLiteral("Enable"), QStringLiteral("{WN=E}1"));
  EXPECT_TRUE(e->Enabled(pass, field));

  // a registered class test replaces the class name
  auto* other = new TBaseData(&doc, QStringLiteral("Lage2"));
  AddValue(other, QStringLiteral("Procedure"), QStringLiteral("141"));
  // Emptied so that the process property decides again for a pass.
  e->SetS(QStringLiteral("Enable"), QString());
  EXPECT_TRUE(e->Enabled(other, nullptr));  // an ordinary parent
  // The name prefix fits both "Lage" and "Lage2", so the plain node becomes a pass without
  // changing its class name.
  TDataClassTests::Register(QStringLiteral("TLageElement"),
                            [](const TBaseData* d) { return d->GetDataName().startsWith(u"Lage"); });
  EXPECT_FALSE(e->Enabled(other, nullptr));  // now a pass of process 141
  // The registration is not tied to this test's objects; if it stayed, nodes named "Lage" in later
  // tests would count as passes too.
  TDataClassTests::Unregister(QStringLiteral("TLageElement"));
}

TEST(MatrixRulesTest, NodeEnabling) {
  RuleDoc doc;
  auto* part = new TBaseData(&doc, QStringLiteral("Part"));
  TValueData* gate = AddValue(part, QStringLiteral("Gate"), QStringLiteral("0"));
  TValueData* field = AddValue(part, QStringLiteral("Field"), QString());
  Entries m;
  TMatrixItem* e = m.Add(m.matrix.Root(), QStringLiteral("Field"));
  // GetEnable is given only the node and finds the rules through this link; "Gate" gets no entry
  // and is therefore disabled at the end.
  field->SetMaItem(e);
  struct Case {
    const char* enable;
    const char* depends;
    const char* worldNorm;
    const char* docNorm;
    const char* gateValue;
    bool expected;
  };
  // "Enable" has to give an enabling text, and the other two properties can only take that away.
  // With "Depends" set to "Gate", the value "0" disables and "1" leaves the field enabled, while a
  // sibling that does not exist is ignored. With "WorldNorm" set to "AW", a document of norm "E"
  // is shut out and one of norm "W" is let in.
  const Case cases[] = {
      {"1", "", "", "E", "0", true},          {"T", "", "", "E", "0", true},
      {"0", "", "", "E", "0", false},         {"", "", "", "E", "0", false},
      {"{WN=E}1\n0", "", "", "E", "0", true}, {"{WN=E}1\n0", "", "", "A", "0", false},
      {"1", "Gate", "", "E", "0", false},  // a false sibling gates
      {"1", "Gate", "", "E", "1", true},      {"1", "NoSibling", "", "E", "0", true},
      {"1", "", "AW", "E", "0", false},       {"1", "", "AW", "W", "0", true},
  };
  for (const Case& c : cases) {
    // All three properties, the norm and the gate are written for each case, so nothing carries
    // over from the case before.
    e->SetS(QStringLiteral("Enable"), QString::fromUtf8(c.enable));
    e->SetS(QStringLiteral("Depends"), QString::fromUtf8(c.depends));
    e->SetS(QStringLiteral("WorldNorm"), QString::fromUtf8(c.worldNorm));
    doc.norm = QString::fromUtf8(c.docNorm);
    gate->SetSilent(QString::fromUtf8(c.gateValue));
    EXPECT_EQ(TBaseDataHelper::GetEnable(field), c.expected)
        << c.enable << " depends " << c.depends << " norms " << c.worldNorm << " doc " << c.docNorm;
  }
  EXPECT_FALSE(TBaseDataHelper::GetEnable(gate));  // no entry
  EXPECT_FALSE(TBaseDataHelper::GetEnable(nullptr));
}

// ------------------------------------------------------------ view states

TEST(MatrixRulesTest, VisibilityAndEnablingStates) {
  // Declared before the settings object, so it is destroyed after it and the folder outlives the
  // settings whose file path lies in it.
  QTemporaryDir dir;
  TdmSettingsXML settings(dir.filePath(QStringLiteral("settings.xml")));
  // Points into the settings tree; the loop changes the support text through it without saving or
  // loading a file.
  TXSettingsValue* support = XSetter->N(QStringLiteral("Support"))->V(QStringLiteral("SupportString"));
  RuleDoc doc;
  auto* part = new TBaseData(&doc, QStringLiteral("Part"));
  TValueData* zone = AddValue(part, QStringLiteral("WorldZone"), QStringLiteral("EU"));
  Entries m;
  TMatrixItem* e = m.Add(m.matrix.Root(), QStringLiteral("Field"));
  // Two expected results, because the same text is evaluated with a node and again for a bare
  // norm. They part where the text lists zones.
  struct Case {
    const char* visible;
    const char* support;
    const char* zone;
    bool withNode;
    bool forNorm;
  };
  // "2" shows the entry only while the support text contains "ShowAllParams". "EU,US" shows it
  // when the node finds a WorldZone from the list: "EU" does, "CN" or an empty zone does not. The
  // norm form has no node to take a zone from and hides it. Rule rows are evaluated first, so
  // "{WN=A}1\n0" under "E" ends as "0".
  const Case cases[] = {
      {"", "", "EU", false, false},
      {"0", "", "EU", false, false},
      {"1", "", "EU", true, true},
      {"2", "", "EU", false, false},
      {"2", "x;ShowAllParams", "EU", true, true},
      {"EU,US", "", "EU", true, false},
      {"EU,US", "", "CN", false, false},
      {"EU,US", "", "", false, false},
      {"{WN=E}1\n0", "", "EU", true, true},
      {"{WN=A}1\n0", "", "EU", false, false},
  };
  for (const Case& c : cases) {
    e->SetS(QStringLiteral("TreeVisible"), QString::fromUtf8(c.visible));
    support->FS = QString::fromUtf8(c.support);
    zone->SetSilent(QString::fromUtf8(c.zone));
    EXPECT_EQ(TMatrixUtils::CalcGUIVisibleState(part, e), c.withNode) << c.visible << " zone " << c.zone;
    EXPECT_EQ(TMatrixUtils::CalcGUIVisibleState(e, QStringLiteral("E")), c.forNorm) << c.visible;
  }
  // without a node a zone text hides
  e->SetS(QStringLiteral("TreeVisible"), QStringLiteral("EU"));
  EXPECT_FALSE(TMatrixUtils::CalcGUIVisibleState(nullptr, e));
  // gases below a WPQR scope process are never shown
  TMatrixItem* scope = m.Add(m.matrix.Root(), QStringLiteral("WPQR2ScopeProcess"));
  // "Flow" sits inside the gas, and the gas directly below the scope process. Both get "1", yet
  // only the entry inside the gas is hidden; "BGas" itself stays visible.
  TMatrixItem* gas = m.Add(scope, QStringLiteral("BGas"));
  TMatrixItem* flow = m.Add(gas, QStringLiteral("Flow"));
  flow->SetS(QStringLiteral("TreeVisible"), QStringLiteral("1"));
  gas->SetS(QStringLiteral("TreeVisible"), QStringLiteral("1"));
  EXPECT_FALSE(TMatrixUtils::CalcGUIVisibleState(part, flow));
  EXPECT_TRUE(TMatrixUtils::CalcGUIVisibleState(part, gas));

  // the node's visible state follows; "worked out" is left as it was
  zone->SetMaItem(flow);
  // Starts out visible so that the calculation has something to remove; from an empty set the
  // check could not tell whether it had done anything.
  zone->GUIStates().SetStates(TGUIState::gsVisible);
  zone->GUIStates().SetCalced(false);
  TMatrixUtils::CalcGUIStates(zone);
  EXPECT_FALSE(zone->GUIStates().States().contains(TGUIState::gsVisible));
  EXPECT_FALSE(zone->GUIStates().isCalced());
  // The same node with a visible entry: the state must also come back, not just be taken away.
  zone->SetMaItem(gas);
  TMatrixUtils::CalcGUIStates(zone);
  EXPECT_TRUE(zone->GUIStates().States().contains(TGUIState::gsVisible));

  // enabling for a norm
  TMatrixItem* f2 = m.Add(m.matrix.Root(), QStringLiteral("F2"));
  f2->SetS(QStringLiteral("TreeVisible"), QStringLiteral("1"));
  // With no "Enable" property the entry is visible but not enabled, so the set holds one state.
  EXPECT_EQ(TMatrixUtils::CalcGUIStates(f2, QStringLiteral("E")), TGUIStates(TGUIState::gsVisible));
  f2->SetS(QStringLiteral("Enable"), QStringLiteral("{WN=EA}T"));
  EXPECT_EQ(TMatrixUtils::CalcGUIStates(f2, QStringLiteral("E")),
            TGUIStates({TGUIState::gsVisible, TGUIState::gsEnable}));
  // The rule has no row for "W", which gives an empty text and so no enabling.
  EXPECT_FALSE(TMatrixUtils::CalcGUIEnableState(f2, QStringLiteral("W")));
  f2->SetS(QStringLiteral("Enable"), QStringLiteral("1"));
  // The norm list limits an entry that "Enable" allows: "E" is not in "AW", "W" is. An empty norm
  // is not held against the list.
  f2->SetS(QStringLiteral("WorldNorm"), QStringLiteral("AW"));
  EXPECT_FALSE(TMatrixUtils::CalcGUIEnableState(f2, QStringLiteral("E")));
  EXPECT_TRUE(TMatrixUtils::CalcGUIEnableState(f2, QStringLiteral("W")));
  EXPECT_TRUE(TMatrixUtils::CalcGUIEnableState(f2, QString()));
  EXPECT_TRUE(TMatrixUtils::CalcGUIStates(nullptr, QStringLiteral("E")).isEmpty());
}

// ------------------------------------------------------------ node helpers

TEST(MatrixRulesTest, EditKindsRealValueAndPrinting) {
  RuleDoc doc;
  auto* part = new TBaseData(&doc, QStringLiteral("Part"));
  auto* inner = new TBaseData(part, QStringLiteral("Inner"));
  TValueData* field = AddValue(inner, QStringLiteral("Field"), QString());
  TValueData* real = AddValue(inner, QStringLiteral("Real"), QStringLiteral("x"));
  // Lies one level above the field, in "Part", so finding it requires a search beyond the field's
  // own siblings.
  AddValue(part, QStringLiteral("Upper"), QStringLiteral("y"));
  Entries m;
  TMatrixItem* e = m.Add(m.matrix.Root(), QStringLiteral("Field"));
  field->SetMaItem(e);

  EXPECT_TRUE(TBaseDataHelper::GetMxEditTypes(field).isEmpty());
  // Each letter of the resulting text stands for one edit kind: "EB" gives edit and button under
  // norm "E", and "C" gives calculated once the norm is "A".
  e->SetS(QStringLiteral("EditType"), QStringLiteral("{WN=E}EB\nC"));
  EXPECT_EQ(TBaseDataHelper::GetMxEditTypes(field),
            TDataEditTypes({TDataEditType::teEdit, TDataEditType::teButton}));
  doc.norm = QStringLiteral("A");
  EXPECT_EQ(TBaseDataHelper::GetMxEditTypes(field), TDataEditTypes({TDataEditType::teCalculated}));

  EXPECT_EQ(TBaseDataHelper::GetMxRealValue(field), nullptr);
  // The norm is still "A" from the step above, so the first row names "Real" beside the field.
  // After the change to "E" that row fails and "Upper" is taken from the outer section.
  e->SetS(QStringLiteral("RealData"), QStringLiteral("{WN=A}Real\nUpper"));
  EXPECT_EQ(TBaseDataHelper::GetMxRealValue(field), real);
  doc.norm = QStringLiteral("E");
  EXPECT_EQ(TBaseDataHelper::GetMxRealValue(field), part->ValueD(QStringLiteral("Upper")));
  e->SetS(QStringLiteral("RealData"), QStringLiteral("Inner"));  // a node, no value
  EXPECT_EQ(TBaseDataHelper::GetMxRealValue(field), nullptr);

  struct Case {
    const char* level;
    const char* printParam;
    const char* param;
    bool expected;
  };
  // The requested letter has to occur in "PrintParam": "WO" prints for "W" and "O" but not for
  // "X". Level "A" prevents printing even when the letter fits, whereas level "C" does not.
  const Case cases[] = {
      {"", "WO", "W", true}, {"", "WO", "X", false},  {"", "-", "W", false},
      {"", "", "W", false},  {"A", "WO", "W", false}, {"C", "WO", "O", true},
  };
  for (const Case& c : cases) {
    // Replaces the level "L" that Add gave the entry, which none of these cases is meant to test.
    e->SetS(QStringLiteral("Level"), QString::fromUtf8(c.level));
    e->SetS(QStringLiteral("PrintParam"), QString::fromUtf8(c.printParam));
    EXPECT_EQ(TBaseDataHelper::Printable(field, QString::fromUtf8(c.param)), c.expected)
        << c.level << " " << c.printParam << " " << c.param;
  }
  EXPECT_FALSE(TBaseDataHelper::Printable(part, QStringLiteral("W")));  // no entry
}

TEST(MatrixRulesTest, SameValues) {
  // Builds the same structure under any root, so two trees differ only in the pass values handed
  // in.
  auto build = [](TBaseData* ARoot, const QStringList& APassValues) {
    auto* list = new TBaseData(ARoot, QStringLiteral("LageList"));
    for (const QString& v : APassValues) {
      auto* pass = new TBaseData(list, QStringLiteral("Lage"));
      AddValue(pass, QStringLiteral("Procedure"), v);
    }
    AddValue(ARoot, QStringLiteral("WPS"), QStringLiteral("W-1"));
    return list;
  };
  RuleDoc a, b, c, d;
  build(&a, {"135", "136", "141"});
  build(&b, {"135", "136", "141"});
  // Holds the same three processes as the first tree with the last two exchanged, while the tree
  // after it lacks the third pass.
  build(&c, {"135", "141", "136"});
  build(&d, {"135", "136"});
  EXPECT_TRUE(TBaseDataHelper::hasSameValues(&a, &b));
  EXPECT_FALSE(TBaseDataHelper::hasSameValues(&a, &c));  // same values, other order
  EXPECT_FALSE(TBaseDataHelper::hasSameValues(&a, &d));  // a pass missing on the right
  // Comes after the check that found both trees equal, so this single changed value is the only
  // reason for the next result.
  b.ValueD(QStringLiteral("WPS"))->SetSilent(QStringLiteral("W-2"));
  EXPECT_FALSE(TBaseDataHelper::hasSameValues(&a, &b));
  // a value and a compound node differ
  EXPECT_FALSE(TBaseDataHelper::hasSameValues(a.ValueD(QStringLiteral("WPS")),
                                              a.DatabyName(QStringLiteral("LageList"))));
  TBaseData plain(nullptr, QStringLiteral("RuleDoc"));
  EXPECT_FALSE(TBaseDataHelper::hasSameValues(&a, &plain));  // other classes
}
