#pragma once
// The data pages of one open WPS, and what the WPS window and its page host
// share: the text of the save question when they close (asked through the
// document service, views/documents).
//
// TffWPSOneOnly ("ffWPSOneOnly", and "ffWPQR_WPS" for the WPS of a WPQR) is
// a tab control whose pages show the parts of the document: head, general
// data, sketch, passes, heat treatment, the additional page and a notice
// page that is made but never shown. Each page's form is made by name
// through the environment, so that the WPS data pages can be replaced
// without touching this host. The four matrix trees are required (a missing
// one is a programming error that names it); the sketch page, the
// additional page and the notice page are left out when their name is not
// registered.
//
// The heat-treatment tab follows the document's "Heating" flag, both when
// the document comes and whenever the flag changes; turning it on brings the
// tab to the front on the next turn of the event loop. While the pass tab
// is active the pass list is marked GUI-visible: the pass commands act on
// passes only then.

#include <QPointer>
#include <QString>
#include <map>

#include "views/props/PropsBase.h"

class QTabWidget;

namespace morv {

class TBaseData;
class TLageList;
class TWPSData;

// The registry names of the forms a WPS window is made of.
inline constexpr const char kWPSTreeDataA[] = "N_ENV_WPS_ffTreeDataA";
inline constexpr const char kWPSTreeDataB[] = "N_ENV_WPS_ffTreeDataB";
inline constexpr const char kWPSTreeDataC[] = "N_ENV_WPS_ffTreeDataC";
inline constexpr const char kWPSTreeDataE[] = "N_ENV_WPS_ffTreeDataE";
inline constexpr const char kWPSPicture[] = "ffPicture";
inline constexpr const char kWPSAdditionalPage[] = "ffWPSAdditionalPage";
inline constexpr const char kWPSNotice[] = "ffWPSNotice";

// The save question's text from the language table.
QString WPSConfirmSaveText();

// "WPS REV" of the document's head (its "WPS_NoRev").
QString WPSHeaderNoRev(const TBaseData* AWPS);

class TffWPSOneOnly : public TffPropsBase {
  Q_OBJECT
 public:
  explicit TffWPSOneOnly(QWidget* AParent = nullptr);
  ~TffWPSOneOnly() override;

  // Makes the page forms (see the header); raises std::logic_error naming a
  // required form that is not registered.
  void AfterInitEnvironment() override;
  void SettingData(TBaseData* AData) override;
  // Hands the panel on to every page form that takes one.
  void SetLookupDlg(ILookupDlg* APanel) override;
  void DoObserverUpdateValue(const QString& ANotice, TObject* AObj) override;
  void InitLang() override;
  void MakeFocus() override;

  TWPSData* GetWPS() const;
  // The pass list's GUI-visible flag and the focus of the active page.
  void PagesChange();
  // The heat-treatment tab follows "Heating"; on brings it to the front.
  void DoWarmeChange();
  bool DoCloseQuery();
  // Event 8 with the document: the WPS page closes its tab.
  void AcCloseExecute();

  // The page form filed under a key ("dataA", "dataB", "dataPic", "dataC",
  // "dataE", "dataSecPage", "dataNoticee"); none when it was left out.
  QWidget* SubForm(const QString& AKey) const;
  // The form shown on a tab; none.
  QWidget* PageForm(QWidget* ATab) const;
  bool HeatTabVisible() const;

  QTabWidget* Pages = nullptr;
  QWidget* Page_DataA = nullptr;
  QWidget* Page_DataB = nullptr;
  QWidget* Page_Skizze = nullptr;
  QWidget* Page_Lage = nullptr;
  QWidget* TabWarme = nullptr;
  QWidget* TabAdditionalPage = nullptr;
  QWidget* Page_Notice = nullptr;

 protected:
  void closeEvent(QCloseEvent* AEvent) override;

 private:
  QWidget* CreatePageForm(const QString& AName, QWidget* ATab, const QString& AKey, const char* AMatrix, bool ARequired);
  void SetTabShown(QWidget* ATab, bool AShown);
  TLageList* Passes() const;

  std::map<QString, QPointer<QWidget>> FTreeDataList;
  std::map<QWidget*, QPointer<QWidget>> FTreePageList;
  QString FConfirmSave;
  bool FFormsMade = false;
};

// The additional page of a WPS: free rich text with its print flags.
class TffWPSSecondPage : public TffAdditionalPageBase {
  Q_OBJECT
 public:
  explicit TffWPSSecondPage(QWidget* AParent = nullptr);
};

// The notice page of a WPS; made with the page host, never shown.
class TffNoticeWPS : public TffNoticeBase {
  Q_OBJECT
 public:
  explicit TffNoticeWPS(QWidget* AParent = nullptr);
};

}  // namespace morv
