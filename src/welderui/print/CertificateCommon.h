#pragma once
// What the two welder certificate printouts share: their print names, the
// print entry the welder page and the qualification editor call, and the
// small text helpers of the certificates (a caption or value in one or two
// print languages as XHTML, the norm suffix of the per-norm texts, HTML put
// into a table cell).
//
// The entry makes the printout by its environment name, names it, prepares
// it and shows it. A printout that can't be prepared (no template, a broken
// template file in the program folder) opens no preview: its reason is shown
// instead.

#include <QString>

#include "data/catalogue/LangTexte.h"
#include "print/document/PrintDoc.h"
#include "welders/QualiNorm.h"

namespace morv {

class TBaseData;
class TqorEnvironment;
class TWelder;
class TWeldQuali;

namespace welderCert {
inline const QString kSettingsSection = QStringLiteral("PrtWelderQuali");
inline const QString kPageSettings = QStringLiteral("PrintQuali");
inline const QString kISOBody = QStringLiteral("WelderZertificate_EN");
inline const QString kASMEBody = QStringLiteral("printCertificateASME");
inline const QString kASMEHeader = QStringLiteral("printCertificateASMEHeader");
inline const QString kStyles = QStringLiteral("printstyles");
}  // namespace welderCert

// Files "ffWelderZeugnis" and "ffPrintWelderCertificateAll" in the
// environment's registry (a name already filed stays).
void registerWelderCertificates();

// Prints the certificate of AQuali (of AWelder): ISO/EN qualifications
// through "ffWelderZeugnis", ASME and AWS through
// "ffPrintWelderCertificateAll". False when nothing was shown: no such
// printout, another kind of certificate, or a Prepare that failed (its
// reason then shown in a message box).
bool RunWelderCertificate(TqorEnvironment* AEnvironment, TWelder* AWelder, TWeldQuali* AQuali);

// The text HTML-encoded, with "¹", "²" and the encoded superscript ")" as
// superscripts.
QString CertMakeHTML(const QString& AText);
// A text in one or two print languages: Text1, and when Text2 differs and is
// not empty, Text1 without its trailing colons, the separator (" / ", or a
// line break with ALineBreak) and Text2 in 7 pt italics.
QString CertMakeText(const TMorvLangTexte& ATexte, bool ALineBreak = false);
// The print texts of a value (TMorvTexte::PrintTexte); a stored code of a
// look-up list that is an identifier ("va...") prints as its entry's text
// in the print languages instead.
TMorvLangTexte CertValueTexte(const TBaseData* AData);
// The suffix of the per-norm texts: "287-1", "9606-1" .. "9606-6", "14732",
// "1418", "ASME", "AWS"; empty for none and other norms.
QString CertNormSuffix(TMorvQualiNorm ANorm);
// The page of a certificate until the user sets another: A4 portrait with
// margins of 15 mm on the left and 10 mm elsewhere (the form is one page).
void CertPageDefaults(TPrintDoc& ADoc);

// The page line's field ("headPage", "headPageOf") in the certificate's print
// languages (both where two are chosen), with the paginator's mark; empty for
// any other field. A certificate is printed in its own languages, whatever
// the interface speaks.
QString CertPageLine(const QString& AFieldName);
// Replaces what the cell's first paragraph holds by the XHTML fragment (as
// plain text when it does not parse).
void SetCellHtml(TParagraph ACell, const QString& AHtml);

}  // namespace morv
