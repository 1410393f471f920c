#pragma once
// The qualification tab of the welder page and its page for other
// certificates.
//
// TffPropsQuali ("ffWelderPropsQuali") hosts two pages and shows one: the
// page of ISO, ASME and AWS qualifications ("ffWelderPropsMultiQuali",
// PropsQuali3.h) or, when the first selected qualification is an other
// certificate ("WelderType" "X"), TffPropsQualiX. Both get the register.
//
// TffPropsQualiX ("ffWelderPropsMultiQualiX"): the date of welding, active
// and the end of the other certificate, with their date commands, for every
// selected qualification; the header says how many are selected.
//
// registerWelderPropertyPages files the pages, the remark panel and the
// extension protocol tree under their environment names.

#include <QPointer>

#include "framework/Object.h"
#include "views/props/PropsBase.h"

class QGroupBox;
class QLabel;
class QToolBar;

namespace morv {

class TAllQualiData;
class TMorvCheckBox;
class TMorvKalenderEdit;

class TffPropsQuali : public TffPropsBase {
  Q_OBJECT
 public:
  explicit TffPropsQuali(QWidget* AParent = nullptr);

  void SettingData(TBaseData* AData) override;
  // Both pages made into their panels.
  void AfterInitEnvironment() override;
  // The register on to both pages.
  void AfterSetData() override;
  void DoObserverUpdateObj(const QString& ANotice, TObject* AObj) override;
  // The panel by the first selected qualification's "WelderType".
  void UpdateGUIDatas(TSelectionList* ASelection) override;
  void UpdateGUIData() override {}

  TAllQualiData* AllQualiData() const;
  QWidget* PageEAW() const { return FPageEAW.data(); }
  QWidget* PageX() const { return FPageX.data(); }

  QWidget* pnlQualiProps_EAW = nullptr;
  QWidget* pnlQualiProps_X = nullptr;

 private:
  QWidget* HostPage(const char* AName, QWidget* APanel);

  TWeak<TAllQualiData> FAllData;
  QPointer<QWidget> FPageEAW;
  QPointer<QWidget> FPageX;
};

class TffPropsQualiX : public TffPropsBase {
  Q_OBJECT
 public:
  explicit TffPropsQualiX(QWidget* AParent = nullptr);

  void SettingData(TBaseData* AData) override;
  void InitActions(IActionPool* APool) override;
  void InitImages(IImages* AImages) override;
  void InitLang() override;
  void DoObserverUpdateObj(const QString& ANotice, TObject* AObj) override;
  void ValueChanged(TValueData* AValue) override;
  void UpdateGUIDatas(TSelectionList* ASelection) override;
  void UpdateGUIData() override;

  TAllQualiData* AllQualiData() const;
  bool ReadOnly() const;

  QGroupBox* HeaderPanelQualiData = nullptr;
  QLabel* lblDateofWelding = nullptr;
  TMorvKalenderEdit* eQualiPrufDate = nullptr;
  QToolBar* toolBarDate1 = nullptr;
  TMorvCheckBox* cbActive = nullptr;
  QLabel* lblValidUntil = nullptr;
  TMorvKalenderEdit* eQualiOtherCertUntil = nullptr;
  QToolBar* toolBarDate2 = nullptr;

 private:
  TWeak<TAllQualiData> FAllData;
  QString FHeaderTemplate;
};

// Files the welder page's property pages (see the header).
void registerWelderPropertyPages();

}  // namespace morv
