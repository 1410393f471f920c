// The field-name grammar: what each part of a name sets, the kinds, and the
// masks of the mail merge.
#include <gtest/gtest.h>

#include "print/merge/FieldGrammar.h"
#include "print/merge/MailMerge.h"

using namespace morv;

// Tables of field names and masks are run through ParseFieldName, PrintsFor, FieldKindOf and
// MergeMaskMatches, and the results are compared with literals. A name is first split at "@" into
// the name proper and its options; the norm letters gathered there then decide what PrintsFor
// answers, while kinds and masks are checked on bare names. The tests share no state, and a failed
// EXPECT doesn't stop a loop, so one run reports all failing rows.
TEST(FieldGrammar, ParseFieldName) {
  struct Case {
    const char* field;
    const char* name;
    // In "tempTxTemp@U@2#" the closing "#" gives toLangNewLine and "@U" gives toEinhet; the "#" is
    // cut off before "2" becomes the variant.
    TMakeTextOptions textOptions;
    // A later variant replaces an earlier one, even by an empty text: "TxTemp@3@@ISO" ends with
    // "", not "3".
    const char* variante;
    // The two unit flags start out different, false here and true for valUnit. "@U" turns this one
    // on, "@O" turns valUnit off.
    bool capUnit;
    bool valUnit;
    // One letter per norm option: "@ASME@AWS" gives "AW", and "@ISO" given twice still gives a
    // single "E".
    const char* norms;
    TFieldTokens tokens;
  } cases[] = {
      {"tempTxTemp@U@2#", "TxTemp", toLangNewLine | toEinhet, "2", true, true, "", 0},
      {"VaSize@O@ISO", "VaSize", 0, "", false, false, "E", 0},
      {"VaSZWSizeP@O@ASME@AWS", "VaSZWSizeP", 0, "", false, false, "AW", 0},
      {"VaGW1.AWSMatNo@AWS", "VaGW1.AWSMatNo", 0, "", false, true, "W", 0},
      {"TxWeldProcess@2#", "TxWeldProcess", toLangNewLine, "2", false, true, "", 0},
      {"@MBR@ASME", "", 0, "", false, true, "A", ftMustNewLine},
      {"TxTemp@TxV=B", "TxTemp", 0, "B", false, true, "", 0},
      // an empty option between two "@" is a (empty) text variant
      {"TxTemp@3@@ISO", "TxTemp", 0, "", false, true, "E", 0},
      {"&Upper&BoldVaRemark@BT@SP@BR@:@KEEPN@DELE", "VaRemark", toUpper | toBold, "", false, true, "",
       ftBrackets | ftSpace | ftNewLine | ftColon | ftKeepNext | ftDelIfEmpty},
      // "temp" is removed everywhere once the name begins with it, case-sensitive
      {"tempVaTemptemp", "VaTemp", 0, "", false, true, "", 0},
      {"VatempX", "VatempX", 0, "", false, true, "", 0},
      // only the first "#" goes, and only when the name ends with one
      {"Va#A#", "VaA#", toLangNewLine, "", false, true, "", 0},
      {"Va#A", "Va#A", 0, "", false, true, "", 0},
      // options are exact: case and blanks count; unknown ones are ignored
      {"VaX@iso@ U@Foo@ISO@ISO", "VaX", 0, "", false, true, "E", 0},
      {"", "", 0, "", false, true, "", 0},
      {"temp", "", 0, "", false, true, "", 0},
      {"#", "", toLangNewLine, "", false, true, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const TFieldInfo info = ParseFieldName(QString::fromUtf8(c.field));
    EXPECT_EQ(info.Name, QString::fromUtf8(c.name));
    EXPECT_EQ(info.TextOptions, c.textOptions);
    EXPECT_EQ(info.Variante, QString::fromUtf8(c.variante));
    EXPECT_EQ(info.CapMitEinheit, c.capUnit);
    EXPECT_EQ(info.ValMitEinheit, c.valUnit);
    EXPECT_EQ(info.Worldnorms, QString::fromUtf8(c.norms));
    EXPECT_EQ(info.Tokens, c.tokens);
  }
}

// A field without norm letters prints for any norm, one with letters only for those it lists, so
// "@ISO" refuses even the empty norm.
TEST(FieldGrammar, NormLettersAndKinds) {
  const TFieldInfo iso = ParseFieldName("VaSize@ISO");
  const TFieldInfo none = ParseFieldName("VaSize");
  struct NormCase {
    const char* norm;
    bool iso;
  } norms[] = {{"E", true}, {"A", false}, {"W", false}, {"X", false}, {"", false}};
  for (const NormCase& n : norms) {
    EXPECT_EQ(iso.PrintsFor(n.norm), n.iso) << n.norm;
    EXPECT_TRUE(none.PrintsFor(n.norm)) << n.norm;
  }

  struct KindCase {
    const char* name;
    TFieldKind kind;
    // Kinds found by a prefix return what follows it, so "headDate" leaves "Date"; PrintText,
    // AdditionalPage and Other return the name whole.
    const char* rest;
  } kinds[] = {
      {"UuTemp", TFieldKind::Unit, "Temp"},          {"TxTemp", TFieldKind::Caption, "Temp"},
      {"VaPass.Current", TFieldKind::Value, "Pass.Current"}, {"VpSketch/Pic", TFieldKind::Picture, "Sketch/Pic"},
      {"Pic", TFieldKind::DataPicture, ""},           {"AdditionalPage", TFieldKind::AdditionalPage, "AdditionalPage"},
      {"AdditionalPages", TFieldKind::Other, "AdditionalPages"},
      {"wpsTitle", TFieldKind::PrintText, "wpsTitle"}, {"prPageOf", TFieldKind::PrintText, "prPageOf"},
      {"headDate", TFieldKind::Head, "Date"},         {"xlMWelder", TFieldKind::Other, "xlMWelder"},
      {"", TFieldKind::Other, ""},                    {"Tx", TFieldKind::Caption, ""},
  };
  for (const KindCase& k : kinds) {
    // Declared anew for each row, so a rest left over from the row before can't pass as the
    // result.
    QString rest;
    EXPECT_EQ(FieldKindOf(k.name, rest), k.kind) << k.name;
    EXPECT_EQ(rest, QString::fromUtf8(k.rest)) << k.name;
  }
}

// A mask must cover the whole name, with case counting: "*" also stands for nothing, so "temp*"
// takes "temp", but "a*b*c" refuses "axxbyy" for want of the final "c".
TEST(FieldGrammar, MergeMasks) {
  struct Case {
    const char* mask;
    const char* name;
    bool match;
  } cases[] = {
      {"temp*", "tempVaSize", true}, {"temp*", "temp", true},       {"temp*", "TempVa", false},
      {"temp*", "VatempX", false},   {"wps*", "wpsTitle", true},    {"xl*", "xlT_A", true},
      {"head*", "headDate", true},   {"AdditionalPage", "AdditionalPage", true},
      {"AdditionalPage", "AdditionalPage2", false}, {"a*b*c", "axxbyyc", true}, {"a*b*c", "axxbyy", false},
      {"?a", "ba", true},            {"*", "", true},               {"", "", true}, {"", "a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MergeMaskMatches(c.mask, c.name), c.match) << c.mask << " " << c.name;
}
