#pragma once
// TffPrintWelderCertificateAll ("ffPrintWelderCertificateAll"): the preview
// of the performance qualification record of one ASME Section IX or AWS D1.1
// qualification of a welder or welding operator (QW-484A/B, the D1.1
// welder qualification record), English first and a second print language
// optional (lpASME).
//
// The body template "printCertificateASME" holds six anchors; LoadBody puts
// the section template of each anchor's name in its place, LoadHeader loads
// the page header "printCertificateASMEHeader". PrepareBody then runs the
// seven section printers of WelderCertASMESections.h in their order.

#include "print/preview/PrintBase.h"
#include "welderui/WelderForms.h"

namespace morv {

class TWelder;
class TWeldQuali;

class TffPrintWelderCertificateAll : public TffPrintBase, public IWelderCertificatePrint {
  Q_OBJECT
 public:
  explicit TffPrintWelderCertificateAll(QWidget* AParent = nullptr);

  // IWelderCertificatePrint: the qualification is the form's data.
  void SetWelder(TWelder* AWelder) override { FWelder = AWelder; }
  void SetQuali(TWeldQuali* AQuali) override;
  // Throws EPrintError without a qualification or template.
  void Prepare() override;
  int ShowModal() override;

  void LoadCSSStyle() override;
  void LoadHeader() override;
  void LoadBody() override;
  void SettingsLoadPageDefaults() override;
  void PrepareBody() override;
  // The page line in the certificate's language.
  void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) override;

  TWeldQuali* Quali() const { return FQuali; }
  // The welder given, else the qualification's.
  TWelder* Welder() const;

 private:
  TWeldQuali* FQuali = nullptr;
  TWelder* FWelder = nullptr;
};

}  // namespace morv
