// Checks of the built-in field catalogues against the look-up lists and
// the language table: every "Lookup" names a list, every caption identifier
// has English and German texts.
#include <gtest/gtest.h>

#include "LangTestSupport.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "lang/LookupProcessor.h"

using namespace morv;

namespace {

class CatalogueLintTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    langtest::LoadBuiltInData();
    TMatrixLoader::ClearAllMatrices();
    LoadAllMatrices();
  }
  static void TearDownTestSuite() { TMatrixLoader::ClearAllMatrices(); }
};

// The caption's item in the sections that captions are looked up in.
const TLinguaItem* CaptionItem(QString AId) {
  if (const TLinguaItem* item = Lingua().GetLangItem("New", AId)) return item;
  if (AId == "N21") AId = "N21a";
  return Lingua().GetLangItem("Matrix", AId);
}

}  // namespace

TEST_F(CatalogueLintTest, EveryLookupNamesAList) {
  QString missing;
  const TMatrixReferences refs = CollectMatrixReferences();
  ASSERT_FALSE(refs.Lookups.isEmpty());
  for (const QString& code : refs.Lookups) {
    // a look-up code may carry options after its list's name ("-D": show the texts)
    const QString name = TMorvLookupRec(code).LookupItemName;
    if (LookupMan().GetItem(name)) continue;
    // the lists the panel fills itself (the record's processes, the process table, units, cards)
    namespace ln = lookupnames;
    if (QStringList{ln::Memo, ln::Date, ln::Clear, ln::ParamUnit, ln::Gas, ln::WPQRProcessData, ln::WeldMethods,
                    ln::WeldMethodsA}
            .contains(name))
      continue;
    // a value list of the language table serves as well
    const TLinguaItem* item = Lingua().GetLangItem("New", name);
    if (item && !item->LookupList().empty()) continue;
    missing += name + "\n";
  }
  EXPECT_TRUE(missing.isEmpty()) << missing.toStdString();
}

TEST_F(CatalogueLintTest, EveryCaptionHasEnglishAndGerman) {
  QString missing;
  for (const QString& id : CollectMatrixReferences().CaptionIds) {
    const TLinguaItem* item = CaptionItem(id);
    if (!item) {
      missing += id + " (no item)\n";
      continue;
    }
    if (item->GetText("en").isEmpty()) missing += id + " (en)\n";
    if (item->GetText("de").isEmpty()) missing += id + " (de)\n";
  }
  EXPECT_TRUE(missing.isEmpty()) << missing.toStdString();
}
