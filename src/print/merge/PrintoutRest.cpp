#include "print/merge/PrintoutRest.h"

#include "print/merge/MailMerge.h"

namespace morv {

namespace {

TParagraph restPrevBlockSibling(const TParagraph& APar) {
  for (TParagraph s = APar.previous_sibling(); s; s = s.previous_sibling())
    if (mwpIsBlock(s)) return s;
  return {};
}

}  // namespace

void TMorvWPRPrinterRest::Print() {
  TMorvWPRPrintoutBase::Print();
  FPrintData = TPrintData(FData);
  MergeText(*FWPR, QStringLiteral("wps*"));
  MergeText(*FWPR, QStringLiteral("xl*"));
  if (!(Options & 1)) return;
  FWPR->CurrentPart = TPrintPart::Body;
  // a spacer "%A;" right before a table that follows an empty paragraph
  // takes that paragraph's place as a single space
  TParagraph c = FWPR->Body().first_child();
  while (c) {
    const TParagraph next = c.next_sibling();
    if (c.type() == pugi::node_element && mwpIsTable(c)) {
      const TParagraph spacer = restPrevBlockSibling(c);
      const TParagraph before = spacer ? restPrevBlockSibling(spacer) : TParagraph();
      if (spacer && before && ParText(spacer).trimmed() == QLatin1String("%A;") && ParIsEmpty(before)) {
        DeletePar(before);
        SetParText(spacer, QStringLiteral(" "));
      }
    }
    c = next;
  }
}

void TMorvWPRPrinterAdditionalPage::Print() {
  TMorvWPRPrintoutBase::Print();
  FPrintData = TPrintData(FData);
  MergeText(*FWPR, QStringLiteral("AdditionalPage"));
}

}  // namespace morv
