#pragma once
// What the windows of one open WPS and one open WPQR are both made of, in one
// place so that the two look and behave alike and a change reaches both:
//
// - the side panel on the right: a tab control "PageProp" with one tab
//   "TabLookup" ("Selection"), holding the look-up panel that the window
//   creates by name ("ffLOOKUPDlg_WPS", "ffLOOKUPDlg_WPQR"); a name nobody
//   registered leaves the tab empty;
// - the read-only strip under the window's top: hidden for a document that
//   may be changed, otherwise it shows why not, and the look-up panel is
//   disabled so that nothing can be chosen into the document;
// - the buttons of a command bar that show their command (caption under a
//   big image, 110 x 60), for bars made by TMorvLook::NewCommandBar.
//
// The WPS page host, the header and the WPQR cards stay with their windows.

#include <QString>

class QLabel;
class QLayout;
class QTabWidget;
class QToolButton;
class QWidget;

namespace morv {

class TqorEnvironment;

// The side panel's widgets.
struct TDocLookupSide {
  QWidget* Panel = nullptr;
  QTabWidget* PageProp = nullptr;
  QWidget* TabLookup = nullptr;
};

// The side panel AName inside AParent (at least 150 wide), its tab still
// without panel.
TDocLookupSide NewDocLookupSide(QWidget* AParent, const char* AName);

// Makes the look-up panel AName on the side's tab; none when the name is
// not registered or gives no widget. AWPSLayout arranges a WPS panel.
QWidget* CreateDocLookupPanel(TqorEnvironment* AEnv, const QString& AName, QWidget* ATabLookup, bool AWPSLayout);

// The tab's caption in the user's language.
void SetDocLookupSideCaption(QTabWidget* APageProp);

// The strip and the panel follow the document: AWhy is shown while
// AReadOnly, the strip is hidden otherwise.
void UpdateDocReadOnly(QLabel* AStrip, QWidget* ALookupPanel, bool AReadOnly, const QString& AWhy);

// A button that shows its command, added to ALayout.
QToolButton* AddDocCommandButton(QWidget* AParent, QLayout* ALayout, const char* AName);

}  // namespace morv
