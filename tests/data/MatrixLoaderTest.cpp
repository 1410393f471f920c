// The matrix loader: resources into entry trees, shared value definitions,
// copies of matrices, full data names, print fields and broken catalogues.
#include <gtest/gtest.h>

#include "MatrixLoaderTestSupport.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"

using namespace morv;
using cattest::LoadFixture;

namespace {

// "DataName" of each child, in order.
QStringList ChildNames(const TMatrixItem* AItem) {
  QStringList names;
  for (const TMatrixItem* c : AItem->Items()) names << c->GetDataName();
  return names;
}

TMatrixItem* Root(const QString& AMatrix) {
  TMatrix* m = MatrixList().GetMatrix(AMatrix);
  if (!m) m = BaseMatrixList().GetMatrix(AMatrix);
  return m ? m->Root() : nullptr;
}

class MatrixLoaderTest : public cattest::CleanMatrices {
 protected:
  void SetUp() override {
    CleanMatrices::SetUp();
    LoadFixture(BaseMatrixList(), "FixBase", "FixBase.xml");
    LoadFixture(MatrixList(), "FixDoc", "FixDoc.xml");
  }
};

}  // namespace

TEST_F(MatrixLoaderTest, BuildsEntriesWithSharedDefinitionsAndCopies) {
  ASSERT_EQ(MatrixList().Count(), 4);
  EXPECT_EQ(MatrixList().Items(3)->ResName(), "DocPlus");

  // "V": the definition of "Values" first, the element's own attributes win
  TMatrixItem* pass = Root("Pass");
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ(ChildNames(pass), QStringList({"Process", "Thick", "SGas", "Missing"}));
  const TMatrixItem* thick = pass->Items().byDataName("Thick");
  EXPECT_EQ(thick->S("DataType"), "Int");
  EXPECT_EQ(thick->S("XUnit"), "mm|x");
  EXPECT_EQ(thick->S("Group"), "Dim");
  EXPECT_EQ(thick->S("MatrixName"), "Thickness");
  // a definition that "Values" lacks: only the element's attributes
  const TMatrixItem* missing = pass->Items().byDataName("Missing");
  EXPECT_EQ(missing->S("DataType"), "Memo");
  EXPECT_FALSE(missing->HasS("XUnit"));

  // "D": the structure of "Gas", with the group of the including entry
  const TMatrixItem* sgas = pass->Items().byDataName("SGas");
  EXPECT_EQ(ChildNames(sgas), QStringList({"GasNo", "Flow"}));
  EXPECT_EQ(sgas->Items().byDataName("GasNo")->S("DataType"), "Text");
  EXPECT_EQ(sgas->Items().byDataName("Flow")->S("Group"), "Gas");
  EXPECT_EQ(sgas->Items()[0]->ParentItem(), sgas);

  // "D" completed by the element's children: a copied entry is merged by
  // data name, a new one appended
  TMatrixItem* doc = Root("Doc");
  const TMatrixItem* dataA = doc->Items().byDataName("DataA");
  EXPECT_EQ(ChildNames(dataA), QStringList({"No", "Customer", "Extra"}));
  EXPECT_EQ(dataA->Items().byDataName("No")->S("Default"), "1");
  EXPECT_EQ(dataA->Items().byDataName("No")->S("PrintField"), "WPS_No");
  EXPECT_EQ(dataA->Items().byDataName("Customer")->S("Group"), "Head");

  // "L": the list entry gets the item structure, nested "D" parts included
  const TMatrixItem* lage = doc->Items().byDataName("Lage");
  EXPECT_EQ(ChildNames(lage), QStringList({"Process", "Thick", "SGas", "Missing"}));
  EXPECT_EQ(ChildNames(lage->Items().byDataName("SGas")), QStringList({"GasNo", "Flow"}));
  EXPECT_EQ(lage->S("SaveName"), "Lage;L$Passes");

  // "C" at the top of a matrix sets properties of its root
  EXPECT_EQ(doc->S("SaveName"), "DocSave");
  EXPECT_EQ(doc->S("DataName"), "Doc");

  // "Inherited": the inherited entries first, then the element's children
  // added or merged by data name; below a copied list no item fields
  TMatrixItem* plus = Root("DocPlus");
  EXPECT_EQ(ChildNames(plus), QStringList({"DataA", "Lage", "Remark"}));
  EXPECT_EQ(plus->S("SaveName"), "DocSave");
  EXPECT_EQ(plus->S("DataName"), "DocPlus");
  EXPECT_EQ(ChildNames(plus->Items().byDataName("DataA")), QStringList({"No", "Customer", "Extra", "More"}));
  EXPECT_TRUE(plus->Items().byDataName("Lage")->Items().isEmpty());
  EXPECT_EQ(plus->Items().byDataName("Lage")->S("Level"), "L");
}

TEST_F(MatrixLoaderTest, FullDataNamesAreBuiltFromMatrixNames) {
  TMatrixItem* doc = Root("Doc");
  const TMatrixItem* dataA = doc->Items().byDataName("DataA");
  const struct {
    const TMatrixItem* item;
    const char* fullName;
  } cases[] = {
      {Root("Pass")->Items().byDataName("Process"), "Process"},
      // a "V" entry's matrix name is its definition's
      {Root("Pass")->Items().byDataName("Thick"), "Thickness"},
      // an entry of level "D" contributes the matrix it includes
      {dataA, "Head"},
      {dataA->Items().byDataName("No"), "Head/No"},
      {dataA->Items().byDataName("Extra"), "Head/Extra"},
      // an entry made only by a copy carries its data name
      {dataA->Items().byDataName("Customer"), "Customer"},
      {doc->Items().byDataName("Lage")->Items().byDataName("SGas")->Items().byDataName("Flow"), "Flow"},
      {Root("DocPlus")->Items().byDataName("DataA")->Items().byDataName("More"), "Head/More"},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.item, nullptr) << c.fullName;
    EXPECT_EQ(c.item->FullDataName, c.fullName);
  }
}

TEST_F(MatrixLoaderTest, FirstDeclarationOfAPrintFieldWins) {
  // the base resource first, then the document resources in order
  EXPECT_EQ(PrintFieldList().Find("GasNo"), Root("Gas")->Items().byDataName("GasNo"));
  EXPECT_EQ(PrintFieldList().Find("Process"), Root("Pass")->Items().byDataName("Process"));
  EXPECT_EQ(PrintFieldList().Find("WPS_No"), Root("Head")->Items().byDataName("No"));
  // copies register nothing: the "No" of "Doc" completes an entry that
  // declares the field, but "Head" declared it first
  EXPECT_NE(PrintFieldList().Find("WPS_No"),
            Root("Doc")->Items().byDataName("DataA")->Items().byDataName("No"));
}

TEST_F(MatrixLoaderTest, ResourceWithoutMatricesIsOneMatrixNamedAfterIt) {
  LoadFixture(MatrixList(), "Single", "FixSingle.xml");
  TMatrixItem* single = Root("Single");
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(ChildNames(single), QStringList({"One", "Two"}));
  EXPECT_EQ(single->Items()[0]->S("Lookup"), "xlYesNoLUV");
}

TEST_F(MatrixLoaderTest, CollectsLookupsAndCaptionIdentifiers) {
  LoadFixture(MatrixList(), "Single", "FixSingle.xml");
  const TMatrixReferences refs = CollectMatrixReferences();
  // rules give the value of every row; "{name}" references are no identifiers
  EXPECT_EQ(refs.Lookups, QStringList({"xlYesNoLUV", "xl_WeldPos_LUV"}));
  EXPECT_TRUE(refs.CaptionIds.contains("xlT_Two"));
  EXPECT_TRUE(refs.CaptionIds.contains("xlT_TwoShort"));
  EXPECT_EQ(refs.CaptionIds.size(), 2);
}

TEST_F(MatrixLoaderTest, BrokenCataloguesRaiseAnErrorNamingThem) {
  const auto expectError = [](const std::function<void()>& load, const char* resName, const char* reason) {
    try {
      load();
      ADD_FAILURE() << resName << ": no error";
    } catch (const EMatrixLoadError& e) {
      EXPECT_EQ(e.ResName(), resName);
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(resName)) << e.what();
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(reason)) << e.what();
    }
  };
  expectError([] { LoadFixture(MatrixList(), "FixDuplicate", "FixDuplicate.xml"); }, "FixDuplicate", "Twice");
  // a structure copied into itself would never end
  expectError([] { LoadFixture(MatrixList(), "FixLoop", "FixLoop.xml"); }, "FixLoop", "Loop");
  expectError(
      [] {
        pugi::xml_document doc;
        doc.load_string(
            "<R><matrices><m Name=\"Self\" Inherited=\"Self\"><v DataName=\"A\"/></m></matrices></R>");
        TMatrixLoader::LoadMatrixDocument(MatrixList(), "SelfInherited", doc);
      },
      "SelfInherited", "Self");

  // resources: missing, not deciphered, no XML
  cattest::EncipheredResources res;
  res.Write("FIXDAMAGED", "bm90IGEgY29udGFpbmVy");
  res.AddEnciphered("FIXNOXML", "this is no XML <");
  expectError([] { TMatrixLoader::LoadMatrixFile(MatrixList(), "FixAbsent"); }, "FixAbsent", "not found");
  expectError([] { TMatrixLoader::LoadMatrixFile(MatrixList(), "FixDamaged"); }, "FixDamaged",
              "Invalid data");
  expectError([] { TMatrixLoader::LoadMatrixFile(MatrixList(), "FixNoXml"); }, "FixNoXml", "FixNoXml");
}

TEST_F(MatrixLoaderTest, LoadsEncipheredResources) {
  cattest::EncipheredResources res;
  res.AddEnciphered("FIXSINGLE", cattest::EncipheredResources::FixtureText("FixSingle.xml"));
  TMatrixLoader::LoadMatrixFile(MatrixList(), "FixSingle");
  ASSERT_NE(Root("FixSingle"), nullptr);
  EXPECT_EQ(ChildNames(Root("FixSingle")), QStringList({"One", "Two"}));
}

TEST(MatrixLoaderStartupTest, StartupStopsAtABrokenCatalogueAndNamesIt) {
  TMatrixLoader::ClearAllMatrices();
  cattest::EncipheredResources res;
  res.AddEnciphered("PQR", "<PQR><matrices><m Name=\"PQR\"/><m Name=\"PQR\"/></matrices></PQR>");
  try {
    LoadAllMatrices();
    ADD_FAILURE() << "no error";
  } catch (const EMatrixLoadError& e) {
    EXPECT_EQ(e.ResName(), "PQR");
  }
  // the catalogues before it are loaded, none after it
  EXPECT_NE(BaseMatrixList().GetMatrix("Values"), nullptr);
  EXPECT_NE(MatrixList().GetMatrix("WelderQualiData"), nullptr);
  EXPECT_EQ(MatrixList().GetMatrix("WPSData"), nullptr);
  TMatrixLoader::ClearAllMatrices();
}
