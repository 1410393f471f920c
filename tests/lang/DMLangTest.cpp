/*
 * Checks that message texts and captions follow the language set in the language table. The CC_MSG
 * texts are looked at after InitLang or a language event has run, the data layer's translator hook
 * after SetLingua alone.
 */
#include <gtest/gtest.h>

#include "LangTestSupport.h"
#include "data/Hooks.h"
#include "framework/Environment.h"
#include "lang/DMLang.h"
#include "lang/Lingua.h"
#include "lang/RegisterLang.h"

using namespace morv;

TEST(DMLangCommonTest, MessagesFollowTheLanguage) {
  EXPECT_TRUE(CC_MSG_WrongDataPath.contains("%s"));  // built-in text before the first load
  langtest::LoadBuiltInData();
  TDMLangCommon dm;
  Lingua().SetLingua("de", "none");
  dm.InitLang();
  EXPECT_TRUE(CC_MSG_Delete_All_Data.startsWith("Sollen"));
  Lingua().SetLingua("en", "none");
  TqorEvent languageChanged(1);
  dm.DoEventFIFO(languageChanged);
  EXPECT_TRUE(CC_MSG_Delete_All_Data.startsWith("Do you"));
  // the two places are filled in one pass, never as a format
  EXPECT_EQ(FillTextPlaces(CC_MSG_WrongDataPath, {"/a%s", "/b"}).count("%s"), 1);
}

TEST(DMLangCommonTest, TheDataLayerAsksTheLanguageTableForItsTexts) {
  langtest::LoadBuiltInData();
  registerLang();
  // One reference serves both languages, so the hook has to look the language up at each call.
  const auto& translate = DataHooks().MatrixTranslator;
  ASSERT_TRUE(translate) << "the data layer's texts would stand as their identifiers";
  Lingua().SetLingua("de", "none");
  EXPECT_EQ(translate("WPS_01", "wpsPNo"), QStringLiteral("P-Nr."));
  Lingua().SetLingua("en", "none");
  EXPECT_EQ(translate("WPS_01", "wpsPNo"), QStringLiteral("P-No."));
}
