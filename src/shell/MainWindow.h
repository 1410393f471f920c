#pragma once
// TffMain: the main window. The navigation bar sits in the dark left panel;
// the work area on the right holds one page per navigation item, of which
// only the page of the current item is visible (event 2). Pages are the
// environment's objects "ffHome", "ffOptions", "ffWPSMain", "ffPQRMain",
// "ffWPQRMain", "ffWelderMain" and the cost window; an item whose page is
// not there shows a frame with its caption and a short note instead.
//
// Closing asks every page (CanCloseForm) and stops at the first refusal;
// then every form writes its settings (event 52), the placement and the
// options are written and a downloaded update may start. When the desktop
// session ends, the pages are asked the same way and the settings written
// at once, with no fixed wait.

#include <QPointer>
#include <functional>
#include <map>

#include "views/Events.h"
#include "views/FormBase.h"

class QLineEdit;

namespace morv {

class TmyShadowBox;


class TffMain : public TffBase {
  Q_OBJECT
 public:
  explicit TffMain(QWidget* AParent = nullptr);
  ~TffMain() override;

  // The guarded start-up block: the options (and the settings file), the
  // placement, the data folder, the field catalogues, the WPS list columns.
  // A failing step is reported with its name and reason and the remaining
  // steps are skipped, except that a missing data folder falls back to the
  // default and an unreadable catalogue is thrown on (it stops start-up).
  void FormCreate();
  // The last start-up step: events 1 and 50, the home page's catalogue
  // logos, the home item.
  void AfterCreate();

  void InitLang() override;
  void DoEventFIFO(IqorEvent& AEvent) override;
  void AfterInitEnvironment() override;

  // Shows the page of Globals().OutlookItem() with drawing suspended.
  void ChangeOutLookItem();
  // Asks every page in the order of the items; false at the first refusal.
  bool CanCloseAll();
  // The page of an item (a real page or its empty frame); none.
  QWidget* PageOf(TMorvOutLookItem AItem) const;
  // True when the item's page is the empty frame.
  bool IsPlaceholder(TMorvOutLookItem AItem) const;
  QWidget* PnlLeft() const { return FPnlLeft; }
  QWidget* PnlApp() const { return FPnlApp; }
  // The step of the start-up block that failed, with its reason; empty.
  const QString& StartupError() const { return FStartupError; }

  // Test hook: what runs for the update command at the end of a close
  // (default: the environment's action "acWebUpdateStart").
  std::function<void()> OnStartUpdate;

 protected:
  void closeEvent(QCloseEvent* AEvent) override;

 private:
  void CommitPendingEdit();
  void AttachPage(TMorvOutLookItem AItem, QWidget* APage, bool APlaceholder);
  void FormClose();
  void SessionEnding();

  QWidget* FPnlLeft = nullptr;
  QWidget* FPnlApp = nullptr;
  QLineEdit* FFocusEdit = nullptr;
  TmyShadowBox* FShadowLeft = nullptr;
  TmyShadowBox* FShadowApp = nullptr;
  std::map<TMorvOutLookItem, QPointer<QWidget>> FPages;
  std::map<TMorvOutLookItem, bool> FPlaceholders;
  QString FStartupError;
  bool FClosed = false;
  bool FSessionEnding = false;
};

// The caption of a navigation item in the current language.
QString OutlookItemCaption(TMorvOutLookItem AItem);

}  // namespace morv
