#pragma once
// The EN ISO 15609-1 printout of one WPS: its templates, the derived print
// lists it needs, and the order in which its section printers fill the print
// document (WPSPrintSections.h).
//
// The print form of the preview runs these steps (Prepare); tests, the
// benchmark and the print shots run them on a print document directly. A WPS
// whose load failed is not printed, and a derived list that can't be built
// stops the printout with the step that failed: a WPS with tables silently
// missing would look complete on paper.

#include <QString>
#include <functional>
#include <vector>

#include "print/document/PrintDoc.h"
#include "print/document/PrintTasks.h"

namespace morv {

class TBaseData;
class TMorvWPRPrintoutBase;
class TWPSData;

// The print names of the printout.
namespace wpsprint {
inline const QString kFormName = QStringLiteral("ffPrintWPSEN_A");
inline const QString kSettingsSection = QStringLiteral("ReportWPSWin");
inline const QString kPageSettings = QStringLiteral("PrintWPS");
inline const QString kStyles = QStringLiteral("printstyles");
inline const QString kBody = QStringLiteral("printwpsReport");
inline const QString kHeader = QStringLiteral("printwpsHeader");
// The section templates in the order of their bookmarks in the body.
struct TSection {
  const char* Bookmark;
  const char* Template;
};
inline constexpr TSection kSections[] = {{"wpsOverview", "printwpsOverview"},
                                         {"wpsDimension", "printwpsDimension"},
                                         {"wpsDetails", "printwpsDetails"},
                                         {"wpsSignature", "printwpsSignature"}};
}  // namespace wpsprint

// Why the WPS can't be printed; empty when it can (its load did not fail).
QString WPSPrintRefusal(const TWPSData* AWPS);

// One step of building the derived print lists.
struct TWPSPrintListStep {
  QString Name;
  std::function<void()> Run;
};
// The steps for a WPS in order: gas list, filler rows, process list,
// signature list, and the parent-material designations of the print.
std::vector<TWPSPrintListStep> WPSPrintListSteps(TWPSData* AWPS);
// Runs the steps in order; the first that throws stops them, and AError
// names it with its reason.
bool RunWPSPrintListSteps(const std::vector<TWPSPrintListStep>& ASteps, QString* AError);
// Both for the WPS.
bool BuildWPSPrintLists(TWPSData* AWPS, QString* AError);

// The style sheet, the page header, the footer and the body with the section
// templates loaded at their bookmarks. A template named by a file in the
// program folder replaces the built-in one. Throws EPrintError.
void LoadWPSPrintStyle(TPrintDoc& ADoc);
void LoadWPSPrintHeader(TPrintDoc& ADoc);
void LoadWPSPrintFooter(TPrintDoc& ADoc, const QString& AFooterText);
void LoadWPSPrintBody(TPrintDoc& ADoc);
// Loads the section templates at the bookmarks of a body already loaded.
void SpliceWPSPrintSections(TPrintDoc& ADoc);

// The section printers in their order (overview, sketches, details,
// signatures, additional page, page header), then the rest printer over the
// body; the deferred tasks run at the end.
void FillWPSPrintout(TPrintDoc& ADoc, TAfterEndUpdateTasks& ATasks, TWPSData* AWPS);
// The same with the printers set up by ASetup (the print form's
// SetupPrintout); the deferred tasks are left to the caller.
using TWPSPrinterSetup = std::function<void(TMorvWPRPrintoutBase& APrinter, TBaseData* AData)>;
void RunWPSPrinters(TPrintDoc& ADoc, TWPSData* AWPS, const TWPSPrinterSetup& ASetup);

// The footer text of the WPS printouts ("PrintWPS"/"Footer" of the settings).
QString WPSPrintFooterText();
// The right-hand text of the footer note: the day of printing, written as
// the first print language writes dates (the note itself speaks that
// language too).
QString WPSPrintFooterInfo();

// The whole preparation on a print document: refusal check, derived lists,
// templates, page defaults, filling. False with the reason in AError.
bool PrepareWPSPrintDoc(TPrintDoc& ADoc, TAfterEndUpdateTasks& ATasks, TWPSData* AWPS, QString* AError);

}  // namespace morv
