#include "procedureui/wps/print/WPSPrintISO.h"

#include <exception>
#include <functional>

#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/Resources.h"
#include "framework/Settings.h"
#include "lang/Lingua.h"
#include "print/document/LoadStream.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintTypes.h"
#include "print/document/WPUtils.h"
#include "print/merge/PrintoutRest.h"
#include "print/preview/PageSettings.h"
#include "procedures/WPSData.h"
#include "procedures/WPSTransfer.h"
#include "procedures/WPSUtils.h"
#include "procedureui/wps/print/WPSPrintSections.h"
#include "lang/texts/Texte.h"

namespace morv {

namespace {

QByteArray templateBytes(const QString& AName) {
  try {
    return LoadWPRResOrFile(AName, AName + QStringLiteral(".html"));
  } catch (const std::exception& e) {
    throw EPrintError(QStringLiteral("The print template \"%1\" can't be read: %2").arg(AName, QString::fromUtf8(e.what())));
  }
}

QString valueOf(const TBaseData* AParent, const QString& APath) {
  const TBaseData* node = AParent ? AParent->DataD(APath) : nullptr;
  const TValueData* v = node ? node->AsValue() : nullptr;
  return v ? v->GetS() : QString();
}

// The designation a parent material prints: its designation, and its material
// number in brackets when it has one.
void fillParentMaterialDesignations(TWPSData* AWPS) {
  TBaseData* dataB = AWPS->GetDataB();
  for (const char* gw : {"GW1", "GW2"}) {
    TBaseData* node = dataB ? dataB->DataD(QString::fromLatin1(gw)) : nullptr;
    TValueData* print = node ? node->ValueD(QStringLiteral("DESCRPR")) : nullptr;
    if (!print) continue;
    QString text = valueOf(node, QStringLiteral("Descr")).trimmed();
    const QString number = valueOf(node, QStringLiteral("WNR")).trimmed();
    if (!number.isEmpty() && !text.contains(number)) text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1Char('(') + number + QLatin1Char(')');
    print->SetSilent(text);
  }
}

}  // namespace

QString WPSPrintRefusal(const TWPSData* AWPS) {
  if (!AWPS) return QStringLiteral("no WPS");
  const TDataA* head = AWPS->GetDataA();
  if (!AWPS->FailedLoadFile().isEmpty() || valueOf(head, QStringLiteral("WPS")) == TWPSData::LoadErrorText()) {
    const QString file = AWPS->FailedLoadFile();
    return Lingua().Text(QStringLiteral("New"), QStringLiteral("wpsPrintNotLoaded")).replace(QStringLiteral("%s"), file);
  }
  return {};
}

std::vector<TWPSPrintListStep> WPSPrintListSteps(TWPSData* AWPS) {
  return {
      {QStringLiteral("BuildGasList"), [AWPS] { TDataWPSUtils::BuildGasList(AWPS); }},
      {QStringLiteral("TransferSZWData"), [AWPS] { TWPSDataTransporter::TransferSZWData(AWPS); }},
      {QStringLiteral("BuildProcessList"), [AWPS] { TDataWPSUtils::BuildProcessList(AWPS); }},
      {QStringLiteral("BuildSignatureList"), [AWPS] { TDataWPSUtils::BuildSignatureList(AWPS); }},
      {QStringLiteral("ParentMaterials"), [AWPS] { fillParentMaterialDesignations(AWPS); }},
  };
}

bool RunWPSPrintListSteps(const std::vector<TWPSPrintListStep>& ASteps, QString* AError) {
  for (const TWPSPrintListStep& step : ASteps) {
    QString reason;
    try {
      if (step.Run) step.Run();
      continue;
    } catch (const EPrintError& e) {
      reason = e.Message();
    } catch (const std::exception& e) {
      reason = QString::fromUtf8(e.what());
    } catch (...) {
      reason = QStringLiteral("unknown error");
    }
    if (AError) {
      QString text = Lingua().Text(QStringLiteral("New"), QStringLiteral("wpsPrintListsFailed"));
      if (!text.contains(QLatin1String("%s"))) text = QStringLiteral("The step \"%s\" failed (%s).");
      text.replace(text.indexOf(QLatin1String("%s")), 2, step.Name);
      const qsizetype second = text.indexOf(QLatin1String("%s"));
      if (second >= 0) text.replace(second, 2, reason);
      *AError = text;
    }
    return false;
  }
  return true;
}

bool BuildWPSPrintLists(TWPSData* AWPS, QString* AError) {
  if (!AWPS) {
    if (AError) *AError = QStringLiteral("no WPS");
    return false;
  }
  return RunWPSPrintListSteps(WPSPrintListSteps(AWPS), AError);
}

void LoadWPSPrintStyle(TPrintDoc& ADoc) {
  ADoc.StyleSheet = LoadCSSResOrFile(wpsprint::kStyles, wpsprint::kStyles + QStringLiteral(".css"));
}

void LoadWPSPrintHeader(TPrintDoc& ADoc) {
  ADoc.LoadPart(TPrintPart::Header, templateBytes(wpsprint::kHeader), wpsprint::kHeader);
}

void LoadWPSPrintFooter(TPrintDoc& ADoc, const QString& AFooterText) {
  ADoc.LoadPart(TPrintPart::Footer, templateBytes(QStringLiteral("resFooter")), QStringLiteral("resFooter"));
  ConvertMergeTokens(ADoc.Footer());
  if (const TParagraph field = FindMergeField(ADoc.Footer(), QStringLiteral("footerText"))) DeleteField(field);
  const TParagraph anchor = FindBookmarkIn(ADoc.Footer(), QStringLiteral("FooterNote"));
  if (!anchor) return;
  const TParagraph par = ParagraphOf(anchor);
  DeleteBookmark(anchor);
  WriteFooterMorvNote(par, AFooterText, WPSPrintFooterInfo(), Lingua().GetPrintLangID1());
}

void LoadWPSPrintBody(TPrintDoc& ADoc) {
  ADoc.LoadPart(TPrintPart::Body, templateBytes(wpsprint::kBody), wpsprint::kBody);
  SpliceWPSPrintSections(ADoc);
  ConvertMergeTokens(ADoc);
}

void SpliceWPSPrintSections(TPrintDoc& ADoc) {
  for (const wpsprint::TSection& s : wpsprint::kSections) {
    const TParagraph anchor = FindBookmarkIn(ADoc.Body(), QString::fromLatin1(s.Bookmark));
    if (!anchor) continue;  // a body of the user's own may leave a section out
    TParagraph par = ParagraphOf(anchor);
    DeleteBookmark(anchor);
    const QString name = QString::fromLatin1(s.Template);
    TmyWPLoadStream::LoadBytesInto(par, templateBytes(name), name);
  }
}

QString WPSPrintFooterText() {
  if (!XSetter) return {};
  return XSetter->N(wpsprint::kPageSettings)->Value(QStringLiteral("Footer"), QString())->S();
}

QString WPSPrintFooterInfo() { return PrintDateText(Today(), Lingua().GetPrintLangID1()); }

void RunWPSPrinters(TPrintDoc& ADoc, TWPSData* AWPS, const TWPSPrinterSetup& ASetup) {
  const auto run = [&](TMorvWPRPrintoutBase& APrinter, TBaseData* AData, TPrintPart APart) {
    ADoc.CurrentPart = APart;
    ASetup(APrinter, AData);
    APrinter.Execute();
  };
  {
    TMorvWPRPrinterWPSOverview p;
    run(p, AWPS, TPrintPart::Body);
  }
  {
    TMorvWPRPrinterWPSPicture p;
    run(p, AWPS->GetDataD_Pics(), TPrintPart::Body);
  }
  {
    TMorvWPRPrinterWPSDetails p;
    run(p, AWPS, TPrintPart::Body);
  }
  {
    TMorvWPRPrinterWPSSignature p;
    run(p, AWPS->DatabyName(QStringLiteral("PrSignatureItemList")), TPrintPart::Body);
  }
  {
    TMorvWPRPrinterAdditionalPage p;
    run(p, AWPS->GetAdditionalPage(), TPrintPart::Body);
  }
  {
    TMorvWPRPrinterWPSHeader p;
    run(p, AWPS, TPrintPart::Header);
  }
  {
    // the body is the active text again for the rest printer
    TMorvWPRPrinterRest p;
    p.Options = 1;
    run(p, nullptr, TPrintPart::Body);
  }
  ADoc.CurrentPart = TPrintPart::Body;
}

void FillWPSPrintout(TPrintDoc& ADoc, TAfterEndUpdateTasks& ATasks, TWPSData* AWPS) {
  RunWPSPrinters(ADoc, AWPS, [&](TMorvWPRPrintoutBase& APrinter, TBaseData* AData) {
    APrinter.SetWPR(&ADoc);
    APrinter.SetPrintTasks(&ATasks);
    APrinter.SetData(AData);
  });
  ATasks.Execute(ADoc);
}

bool PrepareWPSPrintDoc(TPrintDoc& ADoc, TAfterEndUpdateTasks& ATasks, TWPSData* AWPS, QString* AError) {
  const QString refusal = WPSPrintRefusal(AWPS);
  if (!refusal.isEmpty()) {
    if (AError) *AError = refusal;
    return false;
  }
  if (!BuildWPSPrintLists(AWPS, AError)) return false;
  ADoc.Clear();
  ATasks.Clear();
  SettingsLoadPageDefaults(ADoc.PageSetup);
  if (XSetter) LoadPageSettings(ADoc.PageSetup, XSetter->N(wpsprint::kPageSettings));
  LoadWPSPrintStyle(ADoc);
  LoadWPSPrintHeader(ADoc);
  LoadWPSPrintFooter(ADoc, WPSPrintFooterText());
  LoadWPSPrintBody(ADoc);
  FillWPSPrintout(ADoc, ATasks, AWPS);
  return true;
}

}  // namespace morv
