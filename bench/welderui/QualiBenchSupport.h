#pragma once
// The environment the qualification editor's benchmarks open it in: the
// view states and the print destination the welder screens ask for.

#include "framework/Environment.h"
#include "print/config/PrintSettingsIO.h"
#include "views/ViewStates.h"

namespace morvbench {

class TQualiBenchEnvironment : public morv::TqorEnvironment, public morv::IMorvPrintEnvironment {
 public:
  explicit TQualiBenchEnvironment(morv::TqorEnvObjects& AObjects) : morv::TqorEnvironment(AObjects) {}
  ~TQualiBenchEnvironment() override { Shutdown(); }
  morv::TGUIViewStates& GUIViewStates() override { return FStates; }
  morv::TMorvPrintDest PrintDest() const override { return FDest; }
  void SetPrintDest(morv::TMorvPrintDest ADest) override { FDest = ADest; }

 private:
  morv::TGUIViewStates FStates;
  morv::TMorvPrintDest FDest;
};

}  // namespace morvbench
