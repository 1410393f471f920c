#include "procedureui/wps/print/WPSPrintForm.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <utility>

#include "data/DocUtils.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "views/editors/ValueCombo.h"
#include "procedures/WPSData.h"
#include "procedureui/wps/print/WPSPrintASME.h"
#include "procedureui/wps/print/WPSPrintISO.h"
#include "procedureui/wps/print/WPSPrintList.h"

namespace morv {

namespace {
// The print languages chosen last in the preview (first, second).
std::pair<QString, QString>& ChosenLanguages() {
  static std::pair<QString, QString> chosen;
  return chosen;
}
}  // namespace

void ForgetWPSPrintLanguages() { ChosenLanguages() = {}; }

void registerWPSPrint() {
  TqorEnvObjects& objects = EnvObjects();
  if (!objects.Contains(wpsprint::kFormName)) objects.Add(wpsprint::kFormName, EnvClass<TffPrintWPSEN_A>(), -1);
  registerWPSPrintASME();
  registerWPSPrintList();
}

TffPrintWPSEN_A::TffPrintWPSEN_A(QWidget* AParent) : TffPrintBase(AParent) {
  setObjectName(wpsprint::kFormName);
  XS_Names = {wpsprint::kSettingsSection, wpsprint::kPageSettings, wpsprint::kBody,
              wpsprint::kBody + QStringLiteral(".html")};
  SetLinguaPrintType(lpAll);
  // the languages the user chose in this preview the last time, for this session
  const QSignalBlocker b1(cbLanguage1), b2(cbLanguage2);
  if (!ChosenLanguages().first.isEmpty()) cbLanguage1->SetValue(ChosenLanguages().first);
  if (!ChosenLanguages().second.isEmpty()) cbLanguage2->SetValue(ChosenLanguages().second);
  for (TMorvValueCombo* box : {cbLanguage1, cbLanguage2})
    connect(box, QOverload<int>::of(&QComboBox::activated), this, [this] {
      ChosenLanguages() = {cbLanguage1->GetValue(), cbLanguage2->GetValue()};
    });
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
  // the window's caption, the PDF's title and default name: number and revision as the WPS file is named
  if (TWPSData* wps = WPS()) {
    const auto read = [wps](const char* APath) {
      const TValueData* v = wps->ValueD(QString::fromLatin1(APath));
      return v ? v->GetS().trimmed() : QString();
    };
    QString name = GetWPSFileNameOnly(read("DataA/WPS"), read("DataA/REV"));
    name.chop(4);  // ".xml"
    SetTitle(name);
  }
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
