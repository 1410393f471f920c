#pragma once
// TffPrintWPSEN_A: the preview of the EN ISO 15609-1 printout of one WPS,
// filed in the environment as "ffPrintWPSEN_A". The WPS print command hands it
// the open document (SetData), calls Prepare and shows it; the user prints it
// or saves a PDF, in one or two print languages (lpAll).
//
// Prepare refuses a WPS whose load failed and stops when a derived print list
// can't be built: it throws EPrintError with the reason, and the command shows
// it instead of a preview with tables silently missing. The steps themselves
// are those of WPSPrintISO.h: the style sheet, the page header, the body with
// the four section templates at their bookmarks, and the section printers in
// PrepareBody.

#include "print/preview/PrintBase.h"

namespace morv {

class TWPSData;

class TffPrintWPSEN_A : public TffPrintBase {
  Q_OBJECT
 public:
  explicit TffPrintWPSEN_A(QWidget* AParent = nullptr);

  void LoadCSSStyle() override;
  void LoadHeader() override;
  void LoadBody() override;
  void Prepare() override;
  void PrepareBody() override;
  void SettingsLoadIndividual() override;

 private:
  TWPSData* WPS() const;
};

// Files the WPS printouts "ffPrintWPSEN_A", "ffWPSPrintASME" and
// "ffWPSPrintList" in the environment's registry, made by name when a print
// command asks for them; a name already filed stays.
void registerWPSPrint();
// The preview of the EN/ISO WPS opens with the print languages the user
// chose in it the last time in this session; this forgets them (tests).
void ForgetWPSPrintLanguages();

}  // namespace morv
