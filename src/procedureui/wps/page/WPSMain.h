#pragma once
// TffWPSMain ("ffWPSMain"): the page of the navigation item "WPS". A tab
// control whose first tab holds the WPS list page ("ffWPSTable") and whose
// further tabs each hold one open WPS.
//
// Who owns an open WPS: the document service (views/documents) opens it
// under its list row and closes it; the tab (TWPSSheet) holds the window
// shown and a weak handle on the document. Closing the tab hands the
// document to the service, which deletes window and document once the
// event that closed them has returned; the next open reads the file again.
// The focused row of the list, and the service's current document (the one
// save and print act on), follow the active tab; a tab whose document is
// changed shows " *" after its caption. Ctrl+S, Ctrl+P, Ctrl+N and Ctrl+W
// save, print, make a new WPS and close the tab in front.
//
// Events: 7 opens a row (or brings its tab to the front), 8 closes the tab
// of a document, 210 renames the tab of a document from its header.
//
// When the page itself is closed, the list page goes back into the overview
// tab (wherever it was shown meanwhile), on the light grey of the list, and
// the overview becomes the active tab.

#include <QPointer>
#include <QWidget>

#include "data/node/BaseData.h"
#include "framework/Object.h"
#include "views/FormBase.h"

class QTabWidget;

namespace morv {

class TBaseData;
class TWPSData;

// One tab of an open WPS.
class TWPSSheet : public QWidget {
  Q_OBJECT
 public:
  explicit TWPSSheet(QWidget* AParent = nullptr);
  QPointer<QWidget> WPSWin;
  TWeak<TBaseData> WPS;
  // The tab's caption without the changed marker.
  QString Caption;
};

class TffWPSMain : public TffBaseMain {
  Q_OBJECT
 public:
  explicit TffWPSMain(QWidget* AParent = nullptr);
  ~TffWPSMain() override;

  void AfterInitEnvironment() override;
  void InitLang() override;
  void DoEventFIFO(IqorEvent& AEvent) override;
  bool CanCloseForm() override;

  // Opens the row's WPS in a new tab, or brings its tab to the front.
  void OpenWPS(TBaseData* ARow);
  // Closes the tab of the document, if it has one; false when refused.
  bool CloseWPS(TBaseData* AWPS);
  // Closes the tab of the document, whose changes were given up, and opens
  // its row again from the file (the document service's reload).
  void ReloadWPS(TBaseData* AWPS);
  TWPSSheet* GetSheet(const TBaseData* AWPS) const;
  bool isWPSOpen(const TBaseData* AWPS) const { return GetSheet(AWPS) != nullptr; }
  bool CanCloseWPSWin(TWPSSheet* ASheet);
  // The row of the active WPS tab becomes the focused row of the list.
  void PCChange();
  // The list page back into the overview tab, shown and active.
  void RestoreListPage();
  // " *" after the caption of each tab whose document is changed.
  void UpdateTabMarkers();

  QTabWidget* PC = nullptr;
  QWidget* TabPlans = nullptr;

 protected:
  void closeEvent(QCloseEvent* AEvent) override;

 private:
  // The window shown in a tab: "ffWPSOneMain" when registered, else the
  // header view of this library.
  QWidget* CreateWPSWindow(TBaseData* AWPS);
  // Runs the program's command AName when it is enabled.
  void TriggerCommand(const char* AName);
};

}  // namespace morv
