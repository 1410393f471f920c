#pragma once
// TffWPQROne ("ffWPQROne"): the window of one open WPQR in its tab of the
// WPQR page. At the top the norm of the record in its colour, the card bar
// (head, WPS, weld data record, tests, range of approval) and the test
// standard; below it, for a record that may not be changed, a strip that
// says why; the cards; on the right the look-up side panel; at the bottom
// the command bar: the two commands the current card shares (btn1, btn2),
// print, save and close.
//
// Each card's form is made by name when the window is made ("ffWPQRHead",
// "ffWPQROneScope", "ffWPQR_WPSMain", "ffWDRMain", "ffWPQRTests"); a name
// nobody registered leaves its card out and hides its item. The WPS and
// range-of-approval cards exist for ISO records only.
//
// Saving and the close question go through the document service: a save
// that writes nothing says why and keeps the record modified, never raises.
// The close command posts event 31 with the record, so the page closes the
// tab once the click has returned. Printing runs "ffPrintWPQRAll" on a copy
// of the record whose derived parts are refreshed first; the command is
// disabled while that printout is not registered.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <map>

#include "views/props/PropsBase.h"

class QAction;
class QLabel;
class QStackedWidget;
class QTabWidget;
class QToolButton;

namespace morv {

class TmyCaptionBar;
class TmyCaptionBarItem;
class TWPQRData;

// A card form that offers commands for the window's custom buttons.
class IActionSharer {
 public:
  virtual ~IActionSharer() = default;
  virtual QList<QAction*> ShareActions() = 0;
};

class TffWPQROne : public TffPropsBase {
  Q_OBJECT
 public:
  explicit TffWPQROne(QWidget* AParent = nullptr);
  ~TffWPQROne() override;

  void AfterInitEnvironment() override;
  void SettingData(TBaseData* AData) override;
  void InitImages(IImages* AImages) override;
  void InitLang() override;
  void UpdateGUIData() override;
  void ValueChanged(TValueData* AValue) override;
  void MakeFocus() override;

  TWPQRData* GetWPQR() const;
  // Edits committed, then for a changed, writable record the question
  // "<caption>:\r\r<question>" (Yes saves, No drops, Cancel keeps). Never raises.
  bool CanCloseForm();
  // Saves through the document service; false when nothing was written.
  bool acWPQRSaveExecute();
  // Posts event 31 with the record.
  void acWPQRCloseExecute();
  // The whole-WPQR printout (see the header); false when nothing was shown.
  bool acWPQRPrintExecute();
  // The norm label's text and colour from the record's norm.
  void WorldNormParamUpdate();
  // The norm label's colour; invalid for a record of no known norm.
  QColor NormColour() const { return FNormColour; }
  // The card of an item comes to the front; its form's shared commands on btn1/btn2.
  void CaptionBarFocusedChanged(TmyCaptionBarItem* AItem);
  // Shows the card (by its item) as a click on the card bar does.
  void ShowCard(QWidget* ACard);
  // The form filed under a card; none.
  QWidget* CardForm(QWidget* ACard) const;
  TmyCaptionBarItem* CardItem(QWidget* ACard) const;
  bool isReadOnly() const;

  QWidget* Panel2 = nullptr;
  QLabel* lblWorldNorm = nullptr;
  TmyCaptionBar* CaptionBar = nullptr;
  QLabel* lblNorm = nullptr;
  QLabel* lblReadOnly = nullptr;
  QStackedWidget* Cards = nullptr;
  QWidget* CardHead = nullptr;
  QWidget* CardScope = nullptr;
  QWidget* CardWPS = nullptr;
  QWidget* CardProtocol = nullptr;
  QWidget* CardTests = nullptr;
  QWidget* pnlLookup = nullptr;
  QTabWidget* PageProp = nullptr;
  QWidget* TabLookup = nullptr;
  QWidget* Panel3 = nullptr;
  QToolButton* btn1 = nullptr;
  QToolButton* btn2 = nullptr;
  QToolButton* btnWPQRPrint = nullptr;
  QToolButton* btnWPQRSave = nullptr;
  QToolButton* btnWPQRClose = nullptr;
  QAction* acWPQRSave = nullptr;
  QAction* acWPQRClose = nullptr;
  QAction* acWPQRPrint = nullptr;

 private:
  // Makes the form AName on ACard (owned by the window); none when unregistered.
  QWidget* CreateCardForm(const char* AName, QWidget* ACard, const char* AMatrix);
  void HandCard(QWidget* ACard, TBaseData* APart);
  void UpdateReadOnly();
  void UpdateCommands();
  std::map<QWidget*, QPointer<QWidget>> FCardFormList;
  std::map<QWidget*, TmyCaptionBarItem*> FCardItems;
  QPointer<QWidget> FLookupPanel;
  QString FConfirmSave;
  QColor FNormColour;
  bool FFormsMade = false;
};

}  // namespace morv
