#include "lang/RegisterLang.h"

#include "controls/Hooks.h"
#include "framework/Environment.h"
#include "data/Hooks.h"
#include "lang/DMLang.h"
#include "lang/Lingua.h"
#include "lang/WeldMethods.h"
#include "lang/dialogs/RegisterDialogs.h"
#include "lang/io/RegisterIO.h"
#include "lang/texts/MatrixTexte.h"

namespace morv {

void registerLang() {
  TqorEnvObjects& objects = EnvObjects();
  if (!objects.Contains(QStringLiteral("DMLangCommon")))
    objects.Add(QStringLiteral("DMLangCommon"), EnvClass<TDMLangCommon>(), 1);
  registerDialogs();
  registerIO();
  // the field rules ask the weld process table for catalogue keys and process groups
  TDataHooks& hooks = DataHooks();
  hooks.WeldProcessMatrixKey = [](const QString& AProcessID) { return Methods().byID(AProcessID)->IDforMatrix(); };
  hooks.WeldProcessHasGroup = [](const QString& AProcessID, const QString& AGroup) {
    return TWeldMethodUtils::hasGroup(AProcessID, AGroup);
  };
  // the print-field look-ups of the catalogues take their captions and value texts from here
  InstallMatrixTexts();
  // the texts the data layer names by section and identifier (the group
  // numbers of a base material's long text, the captions of catalogue rows)
  if (!hooks.MatrixTranslator)
    hooks.MatrixTranslator = [](const QString& ASection, const QString& AIdent) { return Lingua().Text(ASection, AIdent); };
  InstallControlsTexts();
}

void InstallControlsTexts() {
  // the number edits' refusals and the rich-text editor's menu and tool bar
  // speak the GUI language
  ControlsHooks().Texts = [](const QString& AId, const QString& AEnglish) {
    const QString text = Lingua().TextN(AId);
    return text.isEmpty() ? AEnglish : text;
  };
}

}  // namespace morv
