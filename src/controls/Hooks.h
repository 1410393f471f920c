#pragma once
// Every hook the controls library offers, in one place.
//
// The controls sit below the language library, yet some of them show texts
// that the language table holds. They ask for them through the hooks listed
// here. The library that answers a hook sets it in its register function
// (registerLang); nothing else sets them, except tests, and the test main
// puts every hook back after each test. An empty hook means the fallback its
// comment names. docs/ARCHITECTURE.md keeps the table of hooks, who offers
// them and who answers them.

#include <QString>
#include <functional>

namespace morv {

struct TControlsHooks {
  // ------------------------------------------------ answered by the language library (registerLang)
  // The texts the controls show, by text identifier: the number edits' refusals
  // ("xlT_msg_ValueNotWholeNumber", EditNumberRefusal) and the texts of the
  // rich-text editor and its tool bar (WPRText, MyWPR.h: "wprCut", "wprCopy", "wprPaste", "wprCurrentPage",
  // "wprBold", "wprItalic", "wprUnderline", "wprLeft", "wprCenter",
  // "wprRight", "wprJustified", "wprShowFormat", "wprFont", "wprFontSize");
  // AEnglish is the fallback, and so is an empty answer. Empty: the English
  // texts.
  std::function<QString(const QString& AId, const QString& AEnglish)> Texts;
};

// The hooks of the controls library.
TControlsHooks& ControlsHooks();
// Puts every hook back to empty.
void ResetControlsHooks();

}  // namespace morv
