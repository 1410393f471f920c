#include "procedureui/wpqrprint/WPQRPrintForms.h"

#include <exception>

#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/Resources.h"
#include "lang/Lingua.h"
#include "lang/RessNamesMan.h"
#include "print/document/LoadStream.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintTypes.h"
#include "print/merge/MailMerge.h"
#include "print/merge/PrintoutRest.h"
#include "procedures/WPQRData.h"
#include "procedureui/wpqrprint/WPQRPrintHeader.h"
#include "procedureui/wpqrprint/WPQRPrintMDR.h"
#include "procedureui/wpqrprint/WPQRPrintTests.h"
#include "procedureui/wps/print/WPSPrintISO.h"

namespace morv {

namespace {

QChar wpqrNormLetter(const TBaseData* AData) {
  const QString norm = AData ? AData->GetWorldNorm().trimmed().toUpper() : QString();
  return norm.isEmpty() ? QChar() : norm.at(0);
}

bool wpqrIsASMEorAWS(const TBaseData* AData) {
  const QChar c = wpqrNormLetter(AData);
  return c == QLatin1Char('A') || c == QLatin1Char('W');
}

// The bytes of a template: the file of the program folder, else the
// resource; a template that is neither is named in the error.
QByteArray wpqrTemplateBytes(const TRessNames& ANames) {
  try {
    return LoadWPRResOrFile(ANames);
  } catch (const std::exception& e) {
    throw EPrintError(QStringLiteral("The print template \"%1\" can't be read: %2")
                          .arg(ANames.RessName, QString::fromUtf8(e.what())));
  }
}

TRessNames wpqrNames(const TBaseData* AData, const QString& AKey, bool* AExists = nullptr) {
  TPrintNames names;
  const bool exists = TRessNamesMan::Get(AData, AKey, names);
  if (AExists) *AExists = exists;
  return names.Document;
}

// Loads a template at the paragraph (its bookmark deleted) of the body.
void wpqrLoadSectionAt(TPrintDoc& ADoc, const QString& ABookmark, const TRessNames& ANames) {
  const TParagraph anchor = FindBookmarkIn(ADoc.Body(), ABookmark);
  if (!anchor) return;  // a body of the user's own may leave a section out
  TParagraph par = ParagraphOf(anchor);
  DeleteBookmark(anchor);
  TmyWPLoadStream::LoadBytesInto(par, wpqrTemplateBytes(ANames), ANames.RessName);
}

void wpqrCheckPrintable(const TBaseData* AData) {
  const QString refusal = WPQRPrintRefusal(AData);
  if (!refusal.isEmpty()) throw EPrintError(refusal);
}

// The title of the preview and the PDF: the WPQR number.
QString wpqrTitle(const TWPQRData* AWPQR) {
  const QString no = WPQRPrintValue(AWPQR, QStringLiteral("DataA/QNo")).trimmed();
  return no.isEmpty() ? QStringLiteral("WPQR") : QStringLiteral("WPQR ") + no;
}

TWPQRData* wpqrRecordAbove(TBaseData* AData) {
  for (TBaseData* n = AData; n; n = n->ParentData())
    if (auto* record = dynamic_cast<TWPQRData*>(n)) return record;
  return nullptr;
}

}  // namespace

QString WPQRPrintRefusal(const TBaseData* AData) {
  if (!AData) return QStringLiteral("There is no WPQR to print.");
  const QString norm = AData->GetWorldNorm().trimmed();
  const QChar c = wpqrNormLetter(AData);
  if (norm.size() != 1 || (c != QLatin1Char('E') && c != QLatin1Char('A') && c != QLatin1Char('W'))) {
    QString text = Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_msg_WPQRPrintNorm"));
    if (!text.contains(QLatin1String("%s"))) text = QStringLiteral("A WPQR of the norm \"%s\" can't be printed.");
    return text.replace(text.indexOf(QLatin1String("%s")), 2, norm);
  }
  return {};
}

void SetWPQRPrintNames(TffPrintBase& AForm, const TBaseData* AData, const QString& AKey) {
  const TRessNames body = wpqrNames(AData, AKey);
  AForm.XS_Names = {wpqrprint::kSettingsSection, wpqrprint::kPageSettings, body.RessName, body.FileName};
}

void registerWPQRPrint() {
  TqorEnvObjects& objects = EnvObjects();
  if (!objects.Contains(wpqrprint::kAllFormName))
    objects.Add(wpqrprint::kAllFormName, EnvClass<TffPrintWPQRAll>(), -1);
  if (!objects.Contains(wpqrprint::kTestsFormName))
    objects.Add(wpqrprint::kTestsFormName, EnvClass<TffPrintWPQRTests>(), -1);
}

// ------------------------------------------------------------------ whole WPQR

TffPrintWPQRAll::TffPrintWPQRAll(QWidget* AParent) : TffPrintBase(AParent) {
  setObjectName(wpqrprint::kAllFormName);
  XS_Names = {wpqrprint::kSettingsSection, wpqrprint::kPageSettings, QString(), QString()};
  SetLinguaPrintType(lpAll);
}

TWPQRData* TffPrintWPQRAll::WPQR() const { return dynamic_cast<TWPQRData*>(GetData()); }

void TffPrintWPQRAll::AfterSetData() {
  TffPrintBase::AfterSetData();
  SetLinguaPrintType(GetData() && wpqrIsASMEorAWS(GetData()) ? lpASME : lpAll);
}

void TffPrintWPQRAll::LoadCSSStyle() {
  TffPrintBase::LoadCSSStyle();
  WPR().StyleSheet = LoadCSSResOrFile(wpqrprint::kStyles, wpqrprint::kStyles + QStringLiteral(".css"));
}

void TffPrintWPQRAll::LoadBody() {
  TWPQRData* wpqr = WPQR();
  wpqrCheckPrintable(wpqr);
  try {
    TffPrintBase::LoadBody();
  } catch (const EPrintError&) {
    throw;
  } catch (const std::exception& e) {
    throw EPrintError(QStringLiteral("The print template \"%1\" can't be read: %2")
                          .arg(XS_Names.BODY_RES, QString::fromUtf8(e.what())));
  }
  const bool iso = wpqrNormLetter(wpqr) == QLatin1Char('E');
  const std::pair<const char*, const char*> sections[] = {
      {"resOverview", "wpqrOverview"}, {"resScope", "wpqrScope"}, {"resMDR", "wpqrMDR"}, {"resTestResults", "wpqrTests"}};
  for (const auto& [key, bookmark] : sections) {
    if (!iso && QLatin1String(key) == QLatin1String("resScope")) continue;
    wpqrLoadSectionAt(WPR(), QString::fromLatin1(bookmark), wpqrNames(wpqr, QString::fromLatin1(key)));
  }
  // the sub-templates of the body and its sections, once
  LoadHyperLinkedRessource(QString(wpqrNormLetter(wpqr)));
}

void TffPrintWPQRAll::LoadHeader() {
  TffPrintBase::LoadHeader();
  const TRessNames header = wpqrNames(WPQR(), QStringLiteral("resHeader"));
  WPR().LoadPart(TPrintPart::Header, wpqrTemplateBytes(header), header.RessName);
}

void TffPrintWPQRAll::Prepare() {
  wpqrCheckPrintable(WPQR());
  SetTitle(wpqrTitle(WPQR()));
  TffPrintBase::Prepare();
}

void TffPrintWPQRAll::PrepareFooter() {
  if (wpqrNormLetter(WPQR()) == QLatin1Char('E')) TffPrintBase::PrepareFooter();
}

void TffPrintWPQRAll::PrepareBody() {
  TffPrintBase::PrepareBody();
  TWPQRData* wpqr = WPQR();
  if (!wpqr) return;
  const auto run = [this](TMorvWPRPrintoutBase& APrinter, TBaseData* AData) {
    WPR().CurrentPart = TPrintPart::Body;
    SetupPrintout(APrinter, AData);
    APrinter.Execute();
  };
  TWPQRTestData* tests = wpqr->GetTestData();
  {
    TMorvWPRPrinterWPQROverview p;
    run(p, wpqr->GetData(QStringLiteral("DataA")));
  }
  if (wpqrNormLetter(wpqr) == QLatin1Char('E')) {
    TMorvWPRPrinterWPQRScope p;
    run(p, wpqr->GetScopeArea());
  }
  {
    TMorvWPRPrinterWPQR_MDR p;
    TPrintNames names;
    TRessNamesMan::Get(wpqr, QStringLiteral("resMDR"), names);
    p.PrintTempaletName = names.Template;
    run(p, wpqr->GetMDRData());
  }
  {
    TMorvWPRPrinterWPQRTests p;
    run(p, tests);
  }
  {
    TMorvWPRPrinterAdditionalPage p;
    run(p, tests ? tests->GetData(QStringLiteral("AdditionalPage")) : nullptr);
  }
  {
    TMorvWPRPrinterWPQRHeader p;
    run(p, wpqr);
  }
  {
    TMorvWPRPrinterRest p;
    p.Options = 1;
    run(p, wpqr);
  }
  WPR().CurrentPart = TPrintPart::Body;
}

// ------------------------------------------------------------------ test results

TffPrintWPQRTests::TffPrintWPQRTests(QWidget* AParent) : TffPrintBase(AParent) {
  setObjectName(wpqrprint::kTestsFormName);
  XS_Names = {wpqrprint::kSettingsSection, wpqrprint::kPageSettings, QString(), QString()};
  SetLinguaPrintType(lpAll);
}

TWPQRData* TffPrintWPQRTests::WPQR() const { return wpqrRecordAbove(GetData()); }

void TffPrintWPQRTests::AfterSetData() {
  TffPrintBase::AfterSetData();
  SetLinguaPrintType(GetData() && wpqrIsASMEorAWS(GetData()) ? lpASME : lpAll);
}

void TffPrintWPQRTests::LoadCSSStyle() {
  TffPrintBase::LoadCSSStyle();
  WPR().StyleSheet = LoadCSSResOrFile(wpqrprint::kStyles, wpqrprint::kStyles + QStringLiteral(".css"));
}

void TffPrintWPQRTests::LoadBody() {
  wpqrCheckPrintable(GetData());
  try {
    TffPrintBase::LoadBody();
  } catch (const EPrintError&) {
    throw;
  } catch (const std::exception& e) {
    throw EPrintError(QStringLiteral("The print template \"%1\" can't be read: %2")
                          .arg(XS_Names.BODY_RES, QString::fromUtf8(e.what())));
  }
  // nested links too, until a pass loads nothing; a template that links to
  // itself would never end, so the nesting has a limit
  const QString norm(wpqrNormLetter(GetData()));
  int passes = 0;
  while (LoadHyperLinkedRessource(norm))
    if (++passes >= 16) throw EPrintError(QStringLiteral("The sub-templates of the test results link each other in a circle."));
}

void TffPrintWPQRTests::LoadHeader() {
  TffPrintBase::LoadHeader();
  const TRessNames header = wpqrNames(GetData(), QStringLiteral("resTestResultsHeader"));
  WPR().LoadPart(TPrintPart::Header, wpqrTemplateBytes(header), header.RessName);
}

void TffPrintWPQRTests::LoadFooter() {
  bool exists = false;
  const TRessNames footer = wpqrNames(GetData(), QStringLiteral("resTestResultsFooter"), &exists);
  if (!exists) {
    TffPrintBase::LoadFooter();
    return;
  }
  WPR().LoadPart(TPrintPart::Footer, wpqrTemplateBytes(footer), footer.RessName);
}

void TffPrintWPQRTests::Prepare() {
  wpqrCheckPrintable(GetData());
  TWPQRData* wpqr = WPQR();
  SetTitle(wpqrTitle(wpqr));
  // the footer data of this printout's own, not what a last whole-WPQR
  // print left there; the record stays as modified as it was
  if (wpqr && wpqr->GetWDR()) {
    const bool modified = wpqr->GetModified();
    TPrintHeaderFooter::FillFooterDataForWDR(wpqr->GetWDR());
    if (!modified && wpqr->GetModified()) wpqr->SetModified(false);
  }
  TffPrintBase::Prepare();
}

void TffPrintWPQRTests::PrepareFooter() {
  if (!wpqrIsASMEorAWS(GetData())) TffPrintBase::PrepareFooter();
}

void TffPrintWPQRTests::PrepareBody() {
  TffPrintBase::PrepareBody();
  TBaseData* tests = GetData();
  if (!tests) return;
  const auto run = [this](TMorvWPRPrintoutBase& APrinter, TBaseData* AData) {
    WPR().CurrentPart = TPrintPart::Body;
    SetupPrintout(APrinter, AData);
    APrinter.Execute();
  };
  {
    TMorvWPRPrinterWPQRTests p;
    run(p, tests);
  }
  {
    TMorvWPRPrinterAdditionalPage p;
    run(p, tests->GetData(QStringLiteral("AdditionalPage")));
  }
  {
    TMorvWPRPrinterWPQRHeader p;
    run(p, tests->ParentData());
  }
  {
    TMorvWPRPrinterRest p;
    p.Options = 1;
    run(p, tests);
  }
  WPR().CurrentPart = TPrintPart::Body;
}

void TffPrintWPQRTests::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  Q_UNUSED(AFieldName);
  AContents.Clear();
}

}  // namespace morv
