#pragma once
// Every hook the language library offers, in one place.
//
// The texts of data nodes read domain values by name from generic nodes;
// where a text needs a domain answer, the domain library sets the hook here
// from its register function (registerWelders ...). The dialogs ask a higher
// library for their pictures the same way. Nothing else sets them, except
// tests; the test main puts every hook back after each test.
// docs/ARCHITECTURE.md keeps the table of hooks, who offers them and who
// answers them.

#include <QString>
#include <functional>

#include "data/io/IOFileResult.h"

class QPixmap;

namespace morv {

class TBaseData;
class TqorEnvironment;

struct TLangHooks {
  // ------------------------------------------------ answered by the welder library (registerWelders)
  // The norm of a qualification as its short text ("287-1", "9606-1" ..
  // "9606-6", "14732", "1418", "ASME", "AWS"; empty for other norms).
  // Empty: every qualification counts as one of another norm.
  std::function<QString(const TBaseData* AQuali)> QualiNormText;
  // A code the register keeps for every norm ("BW", "All") in the words of
  // a qualification's norm world, in a language ("xx": the interface's); the
  // text itself where that world has none. Empty: the code as kept.
  std::function<QString(const QString& AWorldNorm, const QString& AName, const QString& AText,
                        const QString& ALangID)>
      QualiCodeWords;

  // ------------------------------------------------ answered by the views (registerViews)
  // The picture of a dialog image name ("MenuIcon_warning", "MenuIcon_error",
  // "MenuIcon_info", "MenuIcon_help") at a pixel size for the numbered
  // dialogs (dialogs/MorvDialog2Form); a null picture shows none. Empty: the
  // style's message-box icons.
  std::function<QPixmap(const QString& AImageName, int ASize)> DialogImage;
  // The document service's load entry of a document of one file that a
  // lower library keeps (TDocumentService::LoadInto): the IO centre reads
  // the welder register at start through it. Empty: the centre reads the
  // file itself.
  std::function<TIOFileResult(TBaseData* ADoc, const QString& AFileName, TqorEnvironment* AEnv)> LoadDocument;
};

// The hooks of the language library.
TLangHooks& LangHooks();
// Puts every hook back to empty.
void ResetLangHooks();

}  // namespace morv
