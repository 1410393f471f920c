#include "lang/LanguageData.h"

#include "data/io/IOFileResult.h"
#include "lang/ExamA.h"
#include "lang/LangIO.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "lang/WeldMethods.h"

namespace morv {

void LoadLanguageData(const QString& AGuiLanguage, const QString& ASecondLanguage) {
  TLangIO().Load();
  // the tables append what they read: a second load must not double them
  Methods().Clear();
  ExamAData().Clear();
  TMorvDBUtils::ReadDBData();
  TMorvLookupIO io;
  io.ReadLookupListsFromRess();
  io.ReadLookupListsFromDBData();
  Lingua().SetLingua(AGuiLanguage, ASecondLanguage);
  Methods().InitLang();
  TIOMessages::InitLang();
}

void LangChanged() {
  Methods().InitLang();
  TIOMessages::InitLang();
}

}  // namespace morv
