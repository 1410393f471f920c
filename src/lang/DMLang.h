#pragma once
// The language data modules: TDMLangCommon keeps the program-wide message texts up to date in the
// GUI language (filed under "DMLangCommon", created at start-up with priority 1); TDMLang is the
// empty data module that start-up creates with the other data modules.

#include <QString>

#include "data/DMBase.h"
#include "framework/Object.h"

namespace morv {

// Asked before a whole data list is deleted.
extern QString CC_MSG_Delete_All_Data;
// The data folder is not reachable: two "%s" places for that folder and the one used instead
// (fill them with FillTextPlaces, never as a format).
extern QString CC_MSG_WrongDataPath;

// A data module (TDMBase): it joins the environment's bus, loads the texts
// when the environment is complete and again on event 1 (language changed).
class TDMLangCommon : public TDMBase {
 public:
  TDMLangCommon() = default;
  void InitLang() override;
};

class TDMLang : public TDMBase {};

}  // namespace morv
