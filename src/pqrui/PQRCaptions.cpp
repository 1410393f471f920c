#include "pqrui/PQRCaptions.h"

#include <memory>

namespace morv {

namespace {

struct TPqrFieldSpec {
  const char* DataName;
  int Width;
  bool Fixed;
  const char* LangID;
  const char* Suffix;
  bool Filter;
};

// In list order; every field 100 pixels wide but the two fixed ones.
constexpr TPqrFieldSpec kPqrFields[] = {
    {"PorS", 50, true, "pqrF_PorS", "", false},
    {"PQRNo", 70, true, "xlPQRNo", "", true},
    {"ProofNorm", 100, false, "xlT_CodeTestStandard", "", true},
    {"ValidUntil", 100, false, "xlValidUntil", "", true},
    {"State", 100, false, "xlState", "", true},
    {"GW1Name", 100, false, "xlGW1", "", true},
    {"GW1Group", 100, false, "xlGWGroup", "1", true},
    {"GW1PNo", 100, false, "xlGWPNo", "1", true},
    {"GW1GrNo", 100, false, "xlGWGrNo", "1", false},
    {"GW2Name", 100, false, "xlGW2", "", true},
    {"GW2Group", 100, false, "xlGWGroup", "2", true},
    {"GW2PNo", 100, false, "xlGWPNo", "2", true},
    {"GW2GrNo", 100, false, "xlGWGrNo", "2", false},
    {"WeldProcess", 100, false, "xlWeldProcess", "", true},
    {"PlateOrTube", 100, false, "xlPoT", "", true},
    {"JoinType", 100, false, "xlJointType", "", true},
    {"Thickness", 100, false, "xlPieceThickness", "", true},
    {"ThroatThickness", 100, false, "xlT_ThroatThickness", "", false},
    {"Diameter", 100, false, "xlT_PipeOutsideDia", "", true},
    {"Ausfuehrung", 100, false, "xlTestStyle", "", true},
    {"HeatInput", 100, false, "xlT_Heatinput", "", false},
    {"SZW1", 100, false, "xlFiller", "1", true},
    {"SZW2", 100, false, "xlFiller", "2", true},
    {"SZW3", 100, false, "xlFiller", "3", true},
    {"Gas1", 100, false, "xlGas", "1", true},
    {"Gas2", 100, false, "xlGas", "2", true},
    {"HeatProcess", 100, false, "xlHeatProcess", "", true},
    {"HeatMethod", 100, false, "xlHeatMethod", "", true},
    {"HeatHoldTemp", 100, false, "xlHoldTemp", "", true},
    {"HeatHoldTime", 100, false, "xlHoldTime", "", true},
    {"HotTensileTestTemp", 100, false, "xlHotTensileTestTemp", "", true},
    {"HotTensileTestValue", 100, false, "xlHotTensileTestValue", "", true},
    {"ImpactTestTemp", 100, false, "xlImpactTestTemp", "", true},
    {"ImpactTestValue", 100, false, "xlImpactTestValue", "", true},
    {"WPSNoRev", 100, false, "xlWPSNoRev", "", true},
    {"TestCenter", 100, false, "xlTestCenter", "", true},
    {"TestNo", 100, false, "xlTestNo", "", true},
    {"TestDate", 100, false, "xlTestDate", "", true},
    {"User1", 100, false, "xlUser1", "", true},
    {"User2", 100, false, "xlUser2", "", true},
};

std::unique_ptr<TPQRFieldDescriber>& PqrCaptionsHolder() {
  static std::unique_ptr<TPQRFieldDescriber> holder;
  return holder;
}

}  // namespace

TPQRFieldDescriber::TPQRFieldDescriber() { xmlName = QStringLiteral("PQRFieldDescription"); }

void TPQRFieldDescriber::Init() {
  for (const TPqrFieldSpec& spec : kPqrFields) {
    const QString name = QString::fromLatin1(spec.DataName);
    auto field = std::make_unique<TMorvField>(name, spec.Width, QString::fromLatin1(spec.Suffix),
                                              QString::fromLatin1(spec.LangID));
    field->ColFixed = spec.Fixed;
    TMorvField* added = Add(name, std::move(field));
    if (spec.Filter) UserFilter.push_back(added);
    AllFilter.push_back(added);
  }
  InitLang();
}

void TPQRFieldDescriber::InitPrintConfig() {
  for (int i = 0; i < Count(); ++i)
    for (TMorvFieldPrintConfig& config : Items(i)->Print) {
      config.Print = false;
      config.FWidth = 0;
      config.FCaption.clear();
    }
  if (TMorvField* no = byDataName(QStringLiteral("PQRNo"))) {
    no->Print[0].Print = true;
    no->Print[0].FWidth = 20;
  }
  if (TMorvField* norm = byDataName(QStringLiteral("ProofNorm"))) {
    norm->Print[0].Print = true;
    norm->Print[0].FWidth = 30;
  }
  // what a register's printout is read for: until when each range is valid
  // and for which base material
  if (TMorvField* valid = byDataName(QStringLiteral("ValidUntil"))) {
    valid->Print[0].Print = true;
    valid->Print[0].FWidth = 25;
  }
  if (TMorvField* gw = byDataName(QStringLiteral("GW1Name"))) {
    gw->Print[0].Print = true;
    gw->Print[0].FWidth = 40;
  }
  SetActPrintConfig(0);
}

TPQRFieldDescriber* PQRCaptions() { return PqrCaptionsHolder().get(); }

void CreatePQRCaptions() {
  if (PqrCaptionsHolder()) return;
  auto captions = std::make_unique<TPQRFieldDescriber>();
  captions->Init();
  captions->InitPrintConfig();
  PqrCaptionsHolder() = std::move(captions);
}

void FreePQRCaptions() { PqrCaptionsHolder().reset(); }

}  // namespace morv
