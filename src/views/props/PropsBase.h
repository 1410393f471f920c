#pragma once
// Property pages: forms whose editors show and edit the values of the
// page's data object, or of every object of a selection.
//
// TffPropsBase owns the page's TMorvParamsControlling. A page adds one
// controller per editor when it is made (AddPC) and from then on only
// hands over its data: every new data object re-binds every editor
// (UpdateGUIData); a page that edits a selection overrides UpdateGUIDatas
// and passes the selection to UpdateDatas. A language change re-captions
// the labels of bound editors. Destroying the page unbinds every
// controller first, so no observer of it stays on any value.
//
// TffAdditionalPageBase: a free rich-text page ("Text") with its "print
// page" and "new page" flags and a formatting tool bar. Any value change
// under its data re-binds all three editors; the rich-text editor's reload
// guard keeps its own commit from reloading the document being edited.
//
// TffNoticeBase: a plain-text note that marks web and mail addresses; a
// clicked address opens through the restricted desktop "open", a local
// file only after the user confirms.

#include <memory>

#include "views/FormBase.h"
#include "views/props/ParamController.h"

class QFrame;

namespace morv {

class TffWPToolbar;
class TMorvCheckBox;
class TMorvRichEdit;
class TMorvWPR;

class TffPropsBase : public TffBase {
  Q_OBJECT
 public:
  explicit TffPropsBase(QWidget* AParent = nullptr);
  ~TffPropsBase() override;

  // The inherited captions, then the labels of the bound editors.
  void InitLang() override;
  // Binds every editor to the current data object.
  void UpdateGUIData() override;

  TMorvParamsControlling* ParamControlling() const { return FParamControlling.get(); }

 private:
  std::unique_ptr<TMorvParamsControlling> FParamControlling;
};

class TffAdditionalPageBase : public TffPropsBase {
  Q_OBJECT
 public:
  explicit TffAdditionalPageBase(QWidget* AParent = nullptr);

  // The inherited reaction, then every editor bound again.
  void DoObserverUpdateValue(const QString& ANotice, TObject* AObj) override;
  // The inherited focus; a rich-text page offers no look-up list.
  void MakeFocus() override;
  void InitLang() override;
  void InitImages(IImages* AImages) override;

  QFrame* Panel1() const { return FPanel1; }
  TMorvCheckBox* cbPrintPage() const { return FcbPrintPage; }
  TMorvCheckBox* cbNewPage() const { return FcbNewPage; }
  TMorvWPR* WPR() const { return FWPR; }
  TffWPToolbar* WPToolBar() const { return FWPToolBar; }

 private:
  QFrame* FPanel1 = nullptr;
  TMorvCheckBox* FcbPrintPage = nullptr;
  TMorvCheckBox* FcbNewPage = nullptr;
  TMorvWPR* FWPR = nullptr;
  TffWPToolbar* FWPToolBar = nullptr;
};

class TffNoticeBase : public TffPropsBase {
  Q_OBJECT
 public:
  explicit TffNoticeBase(QWidget* AParent = nullptr);
  TMorvRichEdit* RichEdit() const { return FRichEdit; }
  // Opens a clicked address (see the header); false when nothing opened.
  bool RichEditLinkClick(const QString& AURL);
  // Why the last click opened nothing; empty after success or refusal.
  QString LastOpenError() const { return FOpenError; }

 private:
  TMorvRichEdit* FRichEdit = nullptr;
  QString FOpenError;
};

}  // namespace morv
