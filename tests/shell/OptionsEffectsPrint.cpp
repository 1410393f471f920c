#include "OptionsEffectsPrint.h"

#include "print/document/PrintDoc.h"
#include "print/document/PrintImages.h"
#include "procedureui/wps/print/WPSPrintISO.h"
#include "procedureui/wps/print/WPSPrintList.h"

namespace optionstest {

QString WPSListPageNumbers() {
  morv::TffPrintWPSList list;
  list.SetRows({});
  list.Prepare();
  const QString text = list.Pages().HeaderText(0) + u'\n' + list.Pages().FooterText(0);
  const qsizetype at = text.indexOf(QStringLiteral("Page "));
  return at < 0 ? QString() : text.mid(at, 11);
}

QString CompanyBlockText() {
  morv::TPrintDoc doc;
  return morv::LogoOrText(doc).Text;
}

bool CompanyBlockIsPicture() {
  morv::TPrintDoc doc;
  return !morv::LogoOrText(doc).PictureId.isEmpty();
}

QString WPSFooterText() { return morv::WPSPrintFooterText(); }

}  // namespace optionstest
