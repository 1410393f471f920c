#include "welderui/print/WelderCertificateAll.h"

#include <memory>

#include "data/node/ValueData.h"
#include "framework/Resources.h"
#include "print/document/LoadStream.h"
#include "print/document/MergeFields.h"
#include "print/merge/MailMerge.h"
#include "print/preview/PageSettings.h"
#include "welderui/print/CertificateCommon.h"
#include "welderui/print/WelderCertASMESections.h"
#include "welders/WelderData.h"

namespace morv {

namespace {

// The section templates in the order of their anchors in the body.
constexpr const char* kCertASMESections[] = {"Overview", "BaseMetals", "Operator1",
                                             "ProcessData", "TestResults", "Overview2"};

QByteArray certASMETemplate(const QString& AName) {
  const QString file = AName + QStringLiteral(".html");
  const QString error = TemplateNameError(file);
  if (!error.isEmpty()) throw EPrintError(error);
  return LoadWPRResOrFile(AName, file);
}

}  // namespace

TffPrintWelderCertificateAll::TffPrintWelderCertificateAll(QWidget* AParent) : TffPrintBase(AParent) {
  setObjectName(QStringLiteral("ffPrintWelderCertificateAll"));
  XS_Names = {welderCert::kSettingsSection, welderCert::kPageSettings, welderCert::kASMEBody,
              welderCert::kASMEBody + QStringLiteral(".html")};
  SetLinguaPrintType(lpASME);
}

void TffPrintWelderCertificateAll::SetQuali(TWeldQuali* AQuali) {
  FQuali = AQuali;
  SetData(AQuali);
}

TWelder* TffPrintWelderCertificateAll::Welder() const {
  return FWelder ? FWelder : (FQuali ? FQuali->GetWelder() : nullptr);
}

int TffPrintWelderCertificateAll::ShowModal() {
  TffPrintBase::ShowModal();
  return 1;
}

void TffPrintWelderCertificateAll::Prepare() {
  if (!FQuali) throw EPrintError(QStringLiteral("no qualification to print"));
  QString title;
  if (const TValueData* no = FQuali->ValueD(QStringLiteral("QNo"))) title = no->GetS().trimmed();
  if (title.isEmpty() && Welder())
    if (const TValueData* name = Welder()->ValueD(QStringLiteral("FullName"))) title = name->GetS().trimmed();
  SetTitle(title.isEmpty() ? FQuali->CertificateCaption() : title);
  TffPrintBase::Prepare();
}

void TffPrintWelderCertificateAll::LoadCSSStyle() {
  TffPrintBase::LoadCSSStyle();
  WPR().StyleSheet = LoadCSSResOrFile(welderCert::kStyles, welderCert::kStyles + QStringLiteral(".css"));
}

void TffPrintWelderCertificateAll::LoadHeader() {
  TffPrintBase::LoadHeader();
  WPR().LoadPart(TPrintPart::Header, certASMETemplate(welderCert::kASMEHeader), welderCert::kASMEHeader);
}

void TffPrintWelderCertificateAll::SettingsLoadPageDefaults() {
  TffPrintBase::SettingsLoadPageDefaults();
  CertPageDefaults(WPR());
}

void TffPrintWelderCertificateAll::LoadBody() {
  TffPrintBase::LoadBody();
  for (const char* section : kCertASMESections) {
    const QString suffix = QString::fromLatin1(section);
    const TParagraph anchor = FindBookmarkIn(WPR().Body(), QStringLiteral("cert") + suffix);
    if (!anchor) continue;  // a body of the user's own may leave a section out
    TParagraph par = ParagraphOf(anchor);
    DeleteBookmark(anchor);
    const QString name = welderCert::kASMEBody + suffix;
    TmyWPLoadStream::LoadBytesInto(par, certASMETemplate(name), name);
  }
}

void TffPrintWelderCertificateAll::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  TffPrintBase::WPRMailMergeGetText(AFieldName, AContents);
  if (const QString line = CertPageLine(AFieldName); !line.isEmpty()) AContents.Text = line;
}

void TffPrintWelderCertificateAll::PrepareBody() {
  TffPrintBase::PrepareBody();
  TWelder* welder = Welder();
  const auto run = [&](TMorvWPRPrinterCertASMEBase& APrinter, TPrintPart APart) {
    WPR().CurrentPart = APart;
    SetupPrintout(APrinter, FQuali);
    APrinter.SetWelder(welder);
    APrinter.Execute();
  };
  {
    TMorvWPRPrinterCertASMEOverview p;
    run(p, TPrintPart::Body);
  }
  {
    TMorvWPRPrinterCertASMEOverview2 p;
    run(p, TPrintPart::Body);
  }
  {
    TMorvWPRPrinterCertASMEBaseMetals p;
    run(p, TPrintPart::Body);
  }
  {
    TMorvWPRPrinterCertASMEOperator1 p;
    run(p, TPrintPart::Body);
  }
  {
    TMorvWPRPrinterCertASMEProcessData p;
    run(p, TPrintPart::Body);
  }
  {
    TMorvWPRPrinterCertASMETestResults p;
    run(p, TPrintPart::Body);
  }
  {
    TMorvWPRPrinterCertASMEHeader p;
    run(p, TPrintPart::Header);
  }
  WPR().CurrentPart = TPrintPart::Body;
}

}  // namespace morv
