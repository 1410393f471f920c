/*
 * Links a form to its environment, its data and its look-up panel, and undoes the links when it
 * dies. Bus events enter at DoEventFIFO and data notices at the DoObserver methods; both are
 * passed on to hooks that derived forms override. SetData moves the one observer from the old
 * object to the new, and AfterInitEnvironment hands the form its services in a fixed order once an
 * environment can be found.
 */
#include "views/FormBase.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include "data/node/BaseData.h"
#include "data/node/SelDatas.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "lang/LookupDlg.h"
#include "views/DMImages.h"

namespace morv {

TffBase::TffBase(QWidget* AParent) : QWidget(AParent) {
  setObjectName(QStringLiteral("ffBase"));
  resize(569, 317);
  FormCreate();
}

// The derived parts are already gone here, so virtual calls made from FormDestroy, such as
// SettingData(nullptr), reach the versions of TffBase and not those of the derived form.
TffBase::~TffBase() { FormDestroy(); }

void TffBase::FormCreate() {
  // the parent's background and font: a form takes the look of its host
  setAutoFillBackground(false);
  // the callbacks reach the most derived operations when a notice comes
  FDataObserver = TObserver::Create(
      [this](const QString& ANotice, TObject* AObj) { DoObserverUpdateValue(ANotice, AObj); },
      [this](const QString& ANotice, TObject* AObj) { DoObserverUpdateObj(ANotice, AObj); },
      [this](TObject* AObj, QString& ANewValue, bool& ACanChange) {
        DoObserverValueChanging(AObj, ANewValue, ACanChange);
      });
}

void TffBase::FormDestroy() {
  // Takes the observer off data that is still alive; its callbacks hold a bare pointer to this
  // form.
  if (FData) SetData(nullptr);
  if (TqorEnvironment* env = GetEnvironment()) {
    // The environment may be one found through Environment1 and never set. SetEnvironment(nullptr)
    // would then return at once, so the form leaves the bus here itself.
    if (TqorEventFIFO* bus = env->EventFIFO()) bus->Abmelden(this);
    env->RemoveObj(this);
    SetEnvironment(nullptr);
  }
}

void TffBase::InitLang() {}

void TffBase::WriteSettings() {}

// An override has to pass events on to this one, or InitLang and WriteSettings are no longer run
// by the bus.
void TffBase::DoEventFIFO(IqorEvent& AEvent) {
  switch (AEvent.GetTyp()) {
    case EV_LANGUAGE_CHANGED:
      InitLang();
      break;
    case EV_MAIN_WINDOW_CLOSING:
      WriteSettings();
      break;
    default:
      break;
  }
}

void TffBase::DoObserverUpdateObj(const QString& ANotice, TObject* AObj) {
  Q_UNUSED(ANotice);
  Q_UNUSED(AObj);
}

void TffBase::DoObserverUpdateValue(const QString& ANotice, TObject* AObj) {
  Q_UNUSED(ANotice);
  if (auto* value = dynamic_cast<TValueData*>(AObj)) ValueChanged(value);
}

void TffBase::DoObserverValueChanging(TObject* AObj, QString& ANewValue, bool& ACanChange) {
  if (auto* value = dynamic_cast<TValueData*>(AObj)) ValueChanging(value, ANewValue, ACanChange);
}

void TffBase::UpdateGUIData() {}

void TffBase::UpdateGUIDatas(TSelectionList* ASelection) { Q_UNUSED(ASelection); }

// The static cast holds because SetData, the one place that fills FData, stores a TBaseData. The
// result turns null once that object has died.
TBaseData* TffBase::GetData() const { return static_cast<TBaseData*>(FData.get()); }

void TffBase::SettingData(TBaseData* AData) { Q_UNUSED(AData); }

void TffBase::AfterSetData() {
  UpdateGUIData();
  // data that carries a selection (the welder register) shows the selected objects too
  if (auto* selection = dynamic_cast<ISelDatas*>(GetData())) UpdateGUIDatas(selection->GetSelDatas());
}

// Doesn't run AfterSetData; showing the data is a separate call. If the held object has died, old
// is null, and SetData(nullptr) returns without running SettingData.
void TffBase::SetData(TBaseData* AData) {
  TBaseData* old = GetData();
  if (old == AData) return;
  if (old) old->ObserverAbmelden(FDataObserver);
  FData.reset(AData);
  // FData is read again after this hook, so data that dies inside it isn't observed.
  SettingData(AData);
  // observed only now: notices raised while the form builds its view stay away
  if (TBaseData* data = GetData()) data->ObserverAnmelden(FDataObserver);
}

void TffBase::SetEnvironment(TqorEnvironment* AEnvironment) {
  auto* held = static_cast<TqorEnvironment*>(FEnvironment.get());
  if (held == AEnvironment) return;
  // Leaves the old bus before joining the new one; otherwise events of both would reach the form.
  if (held && held->EventFIFO()) held->EventFIFO()->Abmelden(this);
  FEnvironment.reset(AEnvironment);
  if (AEnvironment && AEnvironment->EventFIFO()) AEnvironment->EventFIFO()->Anmelden(this);
}

TqorEnvironment* TffBase::GetEnvironment() const {
  if (auto* env = static_cast<TqorEnvironment*>(FEnvironment.get())) return env;
  return Environment1(const_cast<TffBase*>(this));
}

void TffBase::AfterInitEnvironment() {
  TqorEnvironment* env = GetEnvironment();
  if (!env) return;
  // Watches the form itself: if a step before the test destroys it, InitActions isn't called on a
  // dead object.
  TWeak<TObject> alive(this);
  if (auto* svg = env->Service<IImagesSVG>()) InitImagesSVG(svg);
  if (auto* images = env->Service<IImages>()) InitImages(images);
  // Comes before InitLang, so that an override can already reach the panel when it sets captions.
  FindLookupDlg();
  InitLang();
  if (!alive) return;
  InitActions(env->GetActionPool());
}

void TffBase::SetLookupDlg(ILookupDlg* APanel) {
  FLookupDlg = APanel;
  // A panel that is no TObject can't be watched. GetLookupDlg then returns the bare pointer, so
  // SetLookupDlg(nullptr) must be called before such a panel goes.
  auto* obj = dynamic_cast<TObject*>(APanel);
  FLookupAlive.reset(obj);
  FLookupWeak = obj != nullptr;
}

ILookupDlg* TffBase::GetLookupDlg() const {
  // a panel that is an object of the system is held weakly
  if (FLookupWeak && !FLookupAlive) return nullptr;
  return FLookupDlg;
}

void TffBase::FindLookupDlg() {
  if (GetLookupDlg()) return;
  // Starts at the parent because the form is an ILookupSupport itself. So is every TffBase around
  // it, and a host form without a panel therefore ends the search.
  for (QObject* owner = parent(); owner; owner = owner->parent()) {
    if (auto* support = dynamic_cast<ILookupSupport*>(owner)) {
      // the first owner that carries the interface decides, with or without a panel
      if (ILookupDlg* panel = support->GetLookupDlg()) SetLookupDlg(panel);
      return;
    }
  }
}

void TffBase::ClearLookup() {
  if (ILookupDlg* panel = GetLookupDlg()) panel->ClearLookup();
}

void TffBase::InitLookup() {}

void TffBase::InitImages(IImages* AImages) { Q_UNUSED(AImages); }

void TffBase::InitImagesSVG(IImagesSVG* AImages) { Q_UNUSED(AImages); }

void TffBase::InitActions(IActionPool* APool) { Q_UNUSED(APool); }

void TffBase::MakeFocus() {}

void TffBase::ValueChanging(TValueData* AValue, QString& ANewValue, bool& ACanChange) {
  Q_UNUSED(AValue);
  Q_UNUSED(ANewValue);
  Q_UNUSED(ACanChange);
}

void TffBase::ValueChanged(TValueData* AValue) { Q_UNUSED(AValue); }

// Logical 96 dpi at a pixel ratio of 1.5 gives 144.
int TffBase::GetCurrentFormPPI() const { return qRound(logicalDpiY() * devicePixelRatioF()); }

void TffBase::SetOwner(QObject* AOwner) {
  if (auto* w = qobject_cast<QWidget*>(AOwner)) {
    // Qt hides a widget when its parent is set, so the form has to be shown afterwards.
    setParent(w, windowFlags());
  } else if (AOwner) {
    // a non-visual owner: the form stays a window of its own, but is freed with it
    QObject::connect(AOwner, &QObject::destroyed, this, [this]() { deleteLater(); });
  }
}

QScrollBar* TffBase::VertScrollBar() const {
  // a form scrolls inside the scroll area whose viewport holds it
  QWidget* viewport = parentWidget();
  auto* area = viewport ? qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
  // The comparison rules out other children of the scroll area, which don't move with its bars.
  return area && area->viewport() == viewport ? area->verticalScrollBar() : nullptr;
}

void TffBase::wheelEvent(QWheelEvent* AEvent) {
  QScrollBar* bar = FAutoScroll ? VertScrollBar() : nullptr;
  if (!bar || !bar->isVisible()) {
    // An ignored wheel event goes on to the parent widget, so something further out can still
    // scroll.
    AEvent->ignore();
    return;
  }
  const auto action = AEvent->angleDelta().y() > 0 ? QAbstractSlider::SliderSingleStepSub
                                                   : QAbstractSlider::SliderSingleStepAdd;
  // With three wheel lines set in the system, one event moves the bar by three single steps.
  for (int i = 0; i < QApplication::wheelScrollLines(); ++i) bar->triggerAction(action);
  AEvent->accept();
}

// Runs after the constructor of TffBase and replaces the object name set there.
TffBaseMain::TffBaseMain(QWidget* AParent) : TffBase(AParent) { setObjectName(QStringLiteral("ffBaseMain")); }

bool TffBaseMain::CanCloseForm() { return true; }

}  // namespace morv
