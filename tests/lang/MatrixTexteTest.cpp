// Captions of catalogue fields and the print-field look-ups that printouts
// use: caption, unit, value text, a disabled value and a missing node, in
// one and two print languages.
#include <gtest/gtest.h>

#include <memory>

#include "LangTestSupport.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/ValueData.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "lang/texts/MatrixTexte.h"

using namespace morv;

namespace {

TMatrixItem* Add(TMatrixItem* AParent, const QString& ADataName,
                 std::initializer_list<std::pair<QString, QString>> AProps = {}) {
  TMatrixItem* e = AParent->Items().AddNew();
  e->SetS(QStringLiteral("DataName"), ADataName);
  for (const auto& [k, v] : AProps) e->SetS(k, v);
  return e;
}

class PrintFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LookupMan().Clear();
    langtest::LoadFixtureTable(QStringLiteral("lingua_matrix.xml"));
    Lingua().SetLingua(QStringLiteral("en"), QStringLiteral("none"));
    InstallMatrixTexts();
    TMatrixItem* root = MatrixList().Add("FixDoc", std::make_unique<TMatrix>("FixDoc"))->Root();
    thick = Add(root, "Thick", {{"PrintField", "wps_thick"}, {"EN-Tree", "xlT_FixThick"},
                               {"ASME-Tree", "xlT_FixAsme"}, {"XUnit", "mm"}});
    remark = Add(root, "Remark", {{"EN-Tree", "xlT_FixRemark"}, {"EN-Print", "xlT_FixRemarkPrint"}});
    gasCap = Add(root, "GasCap", {{"EN-Tree", "{GasName}"}});
    gasName = Add(root, "GasName");
    hidden = Add(root, "Hidden", {{"EN-Tree", "xlT_FixRemark"}});
    part = Add(root, "Part", {{"PrintField", "pp"}});
    inner = Add(part, "Inner", {{"PrintField", "in"}});

    Value(doc.get(), "Thick", "12", thick);
    Value(doc.get(), "Remark", "ok", remark);
    Value(doc.get(), "GasName", "Argon", gasName);
    Value(doc.get(), "Hidden", "secret", hidden)->GUIStates().SetStates({});  // worked out: disabled
    auto* p = new TBaseData(doc.get(), QStringLiteral("Part"));
    p->SetMaItem(part);
    Value(p, "Inner", "deep", inner);
  }
  void TearDown() override {
    MatrixList().Clear();
    PrintFieldList().Clear();
    Lingua().Clear();
    Lingua().SetPrintLangID1(QString());
    Lingua().SetPrintLangID2(QString());
  }
  static TValueData* Value(TBaseData* AParent, const QString& AName, const QString& AText, TMatrixItem* AEntry) {
    auto* v = new TValueData(AParent, AName);
    AParent->AddToValueList(v);
    v->SetSilent(AText);
    v->SetMaItem(AEntry);
    return v;
  }

  std::unique_ptr<TBaseData> doc = std::make_unique<TBaseData>(nullptr, QStringLiteral("Doc"));
  TMatrixItem *thick, *remark, *gasCap, *gasName, *hidden, *part, *inner;
};

}  // namespace

TEST_F(PrintFieldTest, CaptionsUnitsAndValuesInOneAndTwoPrintLanguages) {
  enum Kind { kCaption, kCaptionNoData, kValue, kUnit };
  struct Case {
    const char* name;
    Kind kind;
    const char* field;
    const char* norm;
    bool found;
    const char* text1;
    const char* text2;  // with the second print language "de"
    const char* unit;
  };
  const Case cases[] = {
      {"caption by print field", kCaption, "wps_thick", "E", true, "Thickness", "Dicke", ""},
      {"caption without data takes the entry's unit", kCaptionNoData, "wps_thick", "E", true, "Thickness", "Dicke", "mm"},
      {"ASME caption", kCaptionNoData, "wps_thick", "A", true, "Thickness ASME", "Dicke ASME", "mm"},
      {"print caption before tree caption", kCaption, "Remark", "E", true, "Remark (print)", "Bemerkung (Druck)", ""},
      {"caption naming a value", kCaption, "GasCap", "E", true, "Argon", "", ""},
      {"caption of a missing field", kCaption, "Nope", "E", false, "", "", ""},
      {"value text", kValue, "Remark", "E", true, "ok", "", ""},
      {"value two levels down", kValue, "pp.in", "E", true, "deep", "", ""},
      {"disabled value", kValue, "Hidden", "E", true, "n/a", "", ""},
      {"missing node", kValue, "Nope", "E", false, "", "", ""},
      {"unit below an entry", kUnit, "wps_thick", "E", true, "mm", "", ""},
  };
  for (const QString& second : {QStringLiteral("de"), QStringLiteral("none")}) {
    Lingua().SetPrintLangID1(QStringLiteral("en"));
    Lingua().SetPrintLangID2(second);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " / " + second.toStdString());
      TMorvLangTexte t;
      bool found = true;
      switch (c.kind) {
        case kCaption:
          t = TMatrixUtils::GetCaptionFromPrintField(c.field, c.norm, nullptr, doc.get(), QString());
          found = t.FoundText;
          break;
        case kCaptionNoData:
          t = TMatrixUtils::GetCaptionFromPrintField(c.field, c.norm, thick->Owner()->Root(), nullptr, QString());
          found = t.FoundText;
          break;
        case kValue:
          found = TMatrixUtils::GetValueTextFromPrintField(doc.get(), c.field, QStringLiteral("n/a"), t, false);
          break;
        case kUnit:
          t.Text1 = TMatrixUtils::GetUnitFromPrintField(doc.get(), c.field, thick->Owner()->Root(), c.norm);
          break;
      }
      EXPECT_EQ(found, c.found);
      EXPECT_EQ(t.Text1, QString::fromUtf8(c.text1));
      if (c.kind == kCaption || c.kind == kCaptionNoData) {
        EXPECT_EQ(t.Text2, second == u"de" ? QString::fromUtf8(c.text2) : QString());
        EXPECT_EQ(t.Einheit, QString::fromUtf8(c.unit));
      }
    }
  }
}

TEST_F(PrintFieldTest, PrintFieldsAreFoundByRegistrationOrderAndPath) {
  // the first entry filed under a print field wins over a later matrix
  TMatrixItem* other = Add(MatrixList().Add("Later", std::make_unique<TMatrix>("Later"))->Root(), "Other",
                           {{"PrintField", "wps_thick"}});
  EXPECT_EQ(TMatrixUtils::GetMatrixItemFromPrintField("wps_thick"), thick);
  PrintFieldList().AddField("wps_thick", other);
  EXPECT_EQ(TMatrixUtils::GetMatrixItemFromPrintField("wps_thick"), other);
  EXPECT_EQ(TMatrixUtils::GetMatrixItemFromPrintField(QString()), nullptr);
  // below an entry, part by part
  EXPECT_EQ(TMatrixUtils::GetMatrixItemFromPrintField("pp.in", thick->Owner()->Root()), inner);
  EXPECT_EQ(TMatrixUtils::GetMatrixItemFromPrintField("pp.nope", thick->Owner()->Root()), nullptr);
  EXPECT_EQ(TMatrixUtils::GetMatrixItemFromPrintField("in", part), inner);
  EXPECT_EQ(TMatrixUtils::GetMatrixItemFromPrintField("pp", part), part);
  EXPECT_EQ(TMatrixUtils::GetMatrixItemFromDataPath("Part/Inner", thick->Owner()->Root()), inner);
  EXPECT_EQ(TMatrixUtils::GetMatrixItemFromDataPath("", thick->Owner()->Root()), nullptr);
  // the data of a dotted print field: the first part's node, then the second's below it
  TBaseData* found = TMatrixUtils::GetDataFromPrintField(doc.get(), "pp.in");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->AsValue()->GetS(), "deep");
  // a field met only deeper down is found by the depth-first search
  EXPECT_EQ(TMatrixUtils::GetDataFromPrintField(doc.get(), "in"), found);
  EXPECT_EQ(TMatrixUtils::GetDataFromPrintField(nullptr, "in"), nullptr);
}

TEST_F(PrintFieldTest, TreeCaptionsHintsVariantsAndReferences) {
  TMatrixItem* root = thick->Owner()->Root();
  TMatrixItem* variant = Add(root, "Var", {{"Text", "2"}, {"T2", "xlT_FixRemark"}, {"EN-Tree", "xlT_FixThick"}});
  TMatrixItem* noHint = Add(root, "NoHint", {{"EN-Tree", "xlT_FixRemark"}});
  TMatrixItem* matrixSection = Add(root, "Seam", {{"EN-Tree", "N12"}});
  TMatrixItem* lines = Add(root, "Lines", {{"EN-Tree", "xlT_FixLines"}});
  TMatrixItem* unknown = Add(root, "Unknown", {{"EN-Tree", "xlT_NoSuchText"}});

  EXPECT_EQ(TMatrixTexte::TreeText(thick, "E", false), "Thickness");
  EXPECT_EQ(TMatrixTexte::TreeText(thick, "E", true), "Thickness of the base metal");
  EXPECT_EQ(TMatrixTexte::TreeText(thick, "w", false), "Thickness ASME");
  EXPECT_EQ(TMatrixTexte::TreeText(noHint, "E", true), "Remark");  // no hint text: the caption
  EXPECT_EQ(TMatrixTexte::TreeText(variant, "E", false), "Remark");
  EXPECT_EQ(TMatrixTexte::TreeText(matrixSection, "E", false), "Seam");
  EXPECT_EQ(TMatrixTexte::TreeText(unknown, "E", false), "xlT_NoSuchText");
  EXPECT_EQ(TMatrixTexte::TreeTextN(thick, "A", false), "Thickness ASME");
  EXPECT_EQ(TMatrixTexte::TreeTextN(thick, "E", false), "Thickness");

  EXPECT_EQ(TMatrixTexte::CaptionText(lines, nullptr, false, "E"), "First\nSecond");
  EXPECT_EQ(TMatrixTexte::CaptionText(gasCap, doc.get(), false, "E"), "Argon");
  EXPECT_EQ(TMatrixTexte::CaptionText(nullptr, doc.get(), false, "E"), QString());

  // print captions: the variant "1" reads "EN-Tree", not "T1"
  Lingua().SetPrintLangID1(QStringLiteral("de"));
  Lingua().SetPrintLangID2(QStringLiteral("en"));
  variant->SetS("T1", "xlT_FixRemark");
  const TMorvLangTexte one = TMatrixTexte::PrintTextN(variant, "E", nullptr, "1");
  EXPECT_EQ(one.Text1, "Dicke");
  EXPECT_EQ(one.Text2, "Thickness");
  EXPECT_EQ(TMatrixTexte::PrintTextN(variant, "E", nullptr, "2").Text1, "Bemerkung");
  TMorvLangTexte lookup;
  EXPECT_TRUE(TMatrixTexte::GetLookupText(gasCap, doc.get(), lookup));
  EXPECT_EQ(lookup.Text1, "Argon");
  EXPECT_FALSE(TMatrixTexte::GetLookupText(thick, doc.get(), lookup));
}
