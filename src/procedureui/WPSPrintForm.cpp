#include "procedureui/WPSPrintForm.h"

#include "framework/Environment.h"
#include "procedures/WPSData.h"
#include "procedureui/WPSPrintISO.h"

namespace morv {

void registerWPSPrint() {
  TqorEnvObjects& objects = EnvObjects();
  if (!objects.Contains(wpsprint::kFormName)) objects.Add(wpsprint::kFormName, EnvClass<TffPrintWPSEN_A>(), -1);
}

TffPrintWPSEN_A::TffPrintWPSEN_A(QWidget* AParent) : TffPrintBase(AParent) {
  setObjectName(wpsprint::kFormName);
  XS_Names = {wpsprint::kSettingsSection, wpsprint::kPageSettings, wpsprint::kBody,
              wpsprint::kBody + QStringLiteral(".html")};
  SetLinguaPrintType(lpAll);
}

TWPSData* TffPrintWPSEN_A::WPS() const { return dynamic_cast<TWPSData*>(GetData()); }

void TffPrintWPSEN_A::LoadCSSStyle() {
  TffPrintBase::LoadCSSStyle();
  LoadWPSPrintStyle(WPR());
}

void TffPrintWPSEN_A::LoadHeader() {
  TffPrintBase::LoadHeader();
  LoadWPSPrintHeader(WPR());
}

void TffPrintWPSEN_A::LoadBody() {
  TffPrintBase::LoadBody();
  SpliceWPSPrintSections(WPR());
}

void TffPrintWPSEN_A::Prepare() {
  // the derived lists first; a WPS that can't be printed completely opens no preview
  QString error = WPSPrintRefusal(WPS());
  if (error.isEmpty()) BuildWPSPrintLists(WPS(), &error);
  if (!error.isEmpty()) throw EPrintError(error);
  TffPrintBase::Prepare();
}

void TffPrintWPSEN_A::PrepareBody() {
  TffPrintBase::PrepareBody();
  if (TWPSData* wps = WPS())
    RunWPSPrinters(WPR(), wps,
                   [this](TMorvWPRPrintoutBase& APrinter, TBaseData* AData) { SetupPrintout(APrinter, AData); });
}

void TffPrintWPSEN_A::SettingsLoadIndividual() {
  TffPrintBase::SettingsLoadIndividual();
  FFooterText = WPSPrintFooterText();
  FFooterInfo2 = WPSPrintFooterInfo();
}

}  // namespace morv
