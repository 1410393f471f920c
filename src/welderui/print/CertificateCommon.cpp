/*
 * Picks the certificate printout by the qualification's norm, makes it from the environment, hands
 * it its names and data, prepares it and shows it modally. The text helpers build on one another:
 * CertValueTexte finds a value's words in the print languages, CertMakeText joins two languages,
 * CertMakeHTML encodes them, and SetCellHtml puts a fragment into a table cell. The print
 * languages come from the global Lingua, not from a parameter.
 */
#include "welderui/print/CertificateCommon.h"

#include <QObject>
#include <exception>
#include <memory>

#include "data/catalogue/Matrix.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "lang/dialogs/MorvDialogs.h"
#include "lang/texts/Texte.h"
#include "print/document/MergeFields.h"
#include "print/preview/Paginator.h"
#include "print/document/PrintTexts.h"
#include "print/document/PrintTypes.h"
#include "print/document/WPUtils.h"
#include "views/PrintoutIntf.h"
#include "welderui/WelderForms.h"
#include "welderui/print/WelderCertificateAll.h"
#include "welderui/print/WelderZeugnis.h"
#include "welders/IdKind.h"
#include "welders/WelderData.h"

namespace morv {

void registerWelderCertificates() {
  TqorEnvObjects& objects = EnvObjects();
  if (!objects.Contains(welderforms::kCertificateISO))
    objects.Add(welderforms::kCertificateISO, EnvClass<TffWelderZeugnis>(), -1);
  if (!objects.Contains(welderforms::kCertificateAll))
    objects.Add(welderforms::kCertificateAll, EnvClass<TffPrintWelderCertificateAll>(), -1);
}

// Names, welder and qualification go in before Prepare, and the preview opens once Prepare has
// come back without an exception. A null AWelder falls back to the qualification's own welder; a
// null environment or qualification ends the call at once.
bool RunWelderCertificate(TqorEnvironment* AEnvironment, TWelder* AWelder, TWeldQuali* AQuali) {
  if (!AEnvironment || !AQuali) return false;
  const QString norm = AQuali->GetWorldNorm();
  QString name;
  QString body;
  // Norm "E" leads to the ISO form, "A" and "W" share the other one. Any other norm leaves the
  // name empty, and the call ends before an object is made.
  if (norm == u"E") {
    name = welderforms::kCertificateISO;
    body = welderCert::kISOBody;
  } else if (norm == u"A" || norm == u"W") {
    name = welderforms::kCertificateAll;
    body = welderCert::kASMEBody;
  }
  if (name.isEmpty()) return false;
  // the printout belongs to this call: shown modally, then freed
  std::unique_ptr<TObject> object(AEnvironment->CreateObj(name, nullptr));
  // The interface pointer is a borrowed view of the object, which the unique_ptr still owns. It is
  // null too when no object was made.
  auto* form = dynamic_cast<IWelderCertificatePrint*>(object.get());
  if (!form) return false;
  if (auto* printout = dynamic_cast<IMorvPrintout*>(object.get()))
    printout->SetPrintNames(
        {welderCert::kSettingsSection, welderCert::kPageSettings, body, body + QStringLiteral(".html")});
  form->SetWelder(AWelder ? AWelder : AQuali->GetWelder());
  form->SetQuali(AQuali);
  try {
    form->Prepare();
  } catch (const std::exception& e) {
    QString text = Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_msg_WPSPrintFailed"));
    // A translation without the placeholder would drop the reason, so the English sentence takes
    // its place.
    if (!text.contains(QLatin1String("%s"))) text = QStringLiteral("The printout could not be made: %s");
    MorvMsgDlg(ReplacePlaceholders(text, {QString::fromUtf8(e.what())}), mtError, {mbOK});
    return false;
  }
  form->ShowModal();
  return true;
}

QString CertMakeHTML(const QString& AText) {
  // Encoding comes first: done after the replacements, it would turn the spans themselves into
  // visible text.
  QString html = HTMLEncode(AText);
  const QString sup = QStringLiteral("<span style=\"vertical-align: super\" >%1</span>");
  html.replace(QChar(0x00B9), sup.arg(QLatin1Char('1')));
  html.replace(QChar(0x00B2), sup.arg(QLatin1Char('2')));
  // This bracket (U+207E, decimal 8318) is looked for in its encoded form, the two digits above as
  // plain characters, so the three lines depend on what HTMLEncode escapes.
  html.replace(QStringLiteral("&#8318;"), sup.arg(QLatin1Char(')')));
  return html;
}

QString CertMakeText(const TMorvLangTexte& ATexte, bool ALineBreak) {
  if (ATexte.Text2.isEmpty() || ATexte.Text2 == ATexte.Text1) return CertMakeHTML(ATexte.Text1);
  QString first = ATexte.Text1;
  while (first.endsWith(u':')) first.chop(1);
  // Example: "Name:" and "Nom:" give "Name / Nom:", with the second text's colon kept.
  return CertMakeHTML(first) + (ALineBreak ? QStringLiteral("<br/>") : QStringLiteral(" / ")) +
         QStringLiteral("<span style=\"font-size:7pt; font-style:italic\" >") + CertMakeHTML(ATexte.Text2) +
         QStringLiteral("</span>");
}

TMorvLangTexte CertValueTexte(const TBaseData* AData) {
  TMorvLangTexte texte = TMorvTexte::PrintTexte(AData);
  const TValueData* v = AData ? AData->AsValue() : nullptr;
  if (!v) return texte;
  const QString stored = v->GetS();
  // the kind of identity document, in whichever language it was entered
  if (v->GetDataName() == u"PAArt") {
    TMorvLangTexte kind = TIdKind::PrintTexte(stored);
    kind.Einheit = texte.Einheit;
    return kind;
  }
  // A text that PrintTexte has already translated differs from the stored code and is returned as
  // it is; a code that came back unchanged goes on to the look-ups.
  if (!stored.startsWith(QLatin1String("va")) || texte.Text1 != stored) return texte;
  const TMatrixItem* item = AData->MaItem();
  QString code = item ? item->DataLookupCode(AData) : QString();
  if (code.isEmpty()) code = AData->GUILookupCode();
  TMorvLangTexte named = code.isEmpty() ? texte
                                        : Lingua().PrintDataTexte(QStringLiteral("New"), TMorvLookupRec(code).LookupItemName,
                                                                  stored, AData->GetWorldNorm());
  // a key the calculator wrote that the value's own list lacks
  // ("vaGrooveFilletWelds": the welds a groove test qualifies) prints as its words
  if (named.Text1.isEmpty() || named.Text1 == stored) {
    const TMorvLangTexte words = Lingua().PrintCaptionTexte(QStringLiteral("New"), stored);
    if (!words.Text1.isEmpty() && words.Text1 != stored) named = words;
  }
  named.Einheit = texte.Einheit;
  return named;
}

QString CertNormSuffix(TMorvQualiNorm ANorm) { return TMorvQualiNormHelper::ToSixMonString(ANorm); }

void CertPageDefaults(TPrintDoc& ADoc) {
  ADoc.PageSetup.Landscape = false;
  // A4 in twips, 1440 to the inch: 210 mm / 25.4 * 1440 is about 11906, and 297 mm gives about
  // 16838.
  ADoc.PageSetup.PaperTwips = QSizeF(11906, 16838);
  ADoc.PageSetup.MarginTwips = QMarginsF(mm2tw(15), mm2tw(10), mm2tw(10), mm2tw(10));
}

void SetCellHtml(TParagraph ACell, const QString& AHtml) {
  TParagraph par = ACell.child("p");
  if (!par) {
    while (ACell.first_child()) ACell.remove_child(ACell.first_child());
    par = ACell.append_child("p");
  }
  while (par.first_child()) par.remove_child(par.first_child());
  if (AHtml.isEmpty()) return;
  // A temporary child takes the parsed fragment. Its nodes are copied in front of it one by one,
  // which keeps their order, and then it is removed so that no extra element stays in the
  // paragraph.
  TParagraph holder = par.append_child("field");
  if (SetFieldHtml(holder, AHtml)) {
    for (TParagraph c = holder.first_child(); c; c = c.next_sibling()) par.insert_copy_before(c, holder);
    par.remove_child(holder);
  } else {
    par.remove_child(holder);
    SetParText(par, AHtml);
  }
}

QString CertPageLine(const QString& AFieldName) {
  const bool page = AFieldName == u"headPage", of = AFieldName == u"headPageOf";
  const QString lang = Lingua().GetPrintLangID1();
  if ((!page && !of) || lang.isEmpty()) return {};
  // in every print language of the certificate, as every printout's page line
  return PrintFixedText(of ? QStringLiteral("prPageOf") : QStringLiteral("prPage")) + u' ' +
         (of ? TPrintPaginator::PageCountMark : TPrintPaginator::PageNumberMark);
}

}  // namespace morv
