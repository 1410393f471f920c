/*
 * Builds the navigation column from one table and keeps its buttons in step with the current item
 * held in Globals(). A click runs its row's action, which stores the new item there and sends bus
 * events around the change; events from the bus come back through DoEventFIFO and refresh the
 * checked state. Once the welder register is loaded, an observer on it feeds a second path: its
 * notices are filtered, gathered into one zero-delay timer and end in a new alarm glyph. The rest
 * is a small notice window, kept as a single shared instance behind ShowInfo and CloseInfo.
 */
#include "shell/Outlook.h"

#include <QApplication>
#include <algorithm>
#include <QLabel>
#include <QPointer>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/Dpi.h"
#include "controls/TransparentButton.h"
#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/Images.h"
#include "framework/Observer.h"
#include "lang/DataPool.h"
#include "lang/Lingua.h"
#include "shell/MainWindow.h"
#include "views/Globals.h"
#include "welderui/AlarmImages.h"
#include "welders/WelderData.h"

namespace morv {

namespace {

struct TBarButton {
  const char* Name;
  const char* Action;
  TMorvOutLookItem Item;
  const char* Icon;
};
// The row order is an index shared by the whole class: row i belongs to FBtnList[i] and, for the
// module rows, to FActions[i]. The exit row has no entry in FActions, so it must stay last, or the
// later actions would shift by one. UpdateAlarmGlyph also counts on the welder row being at index
// 4.
constexpr TBarButton kBarButtons[] = {
    {"btnHome", "acHome", olHome, "MenuIcon_home"},
    {"btnWPS", "acPlans", olWPS, "MenuIcon_archive_blue"},
    {"btnPQR", "acPQR", olWPQ, "MenuIcon_archive_red"},
    {"btnWPQR", "acWPQR", olWPQR, "MenuIcon_archive_green"},
    {"btnWelders", "acWelders", olWelder, "MenuIcon_work_team"},
    {"btnCostCalc", "acCostCalc", olCostCalc, "calculator"},
    {"btnSettings", "acSettings", olSettings, "MenuIcon_gear"},
    {"btnExit", "acExit", olExit, "MenuIcon_close_window"},
};

// Without an event bus the event is dropped.
void Send(int AEvent) {
  if (IqorEventFIFO* bus = EventFIFO()) bus->SendEvent(AEvent);
}

}  // namespace

QImage OutlookBackground() {
  // The lambda runs on the first call only; later calls hand out the same picture, whose pixels
  // QImage shares until someone writes to a copy.
  static const QImage picture = [] {
    QImage image(160, 1140, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient fall(0, 0, 0, image.height());
    fall.setColorAt(0.0, QColor(0x2b, 0x33, 0x3d));
    fall.setColorAt(0.45, QColor(0x16, 0x1b, 0x21));
    fall.setColorAt(1.0, QColor(0x08, 0x0a, 0x0c));
    p.fillRect(image.rect(), fall);
    // a faint light from the top left, like a lamp over a bench
    QRadialGradient light(QPointF(20, 0), 260);
    // Alpha 38 of 255 is about 15 percent white at the centre, fading to nothing 260 pixels away,
    // so the gradient below that circle keeps its own colours.
    light.setColorAt(0.0, QColor(255, 255, 255, 38));
    light.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), light);
    // the right edge a shade lighter, so the bar stands off the work area
    p.fillRect(QRect(image.width() - 1, 0, 1, image.height()), QColor(255, 255, 255, 28));
    return image;
  }();
  return picture;
}

TffOutlook2::TffOutlook2(QWidget* AParent) : TffBase(AParent), FImage1(OutlookBackground()) {
  setObjectName(QStringLiteral("ffOutlook2"));
  // Qt no longer clears the widget before painting, so paintEvent has to cover every pixel itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  QFont captionFont = font();
  captionFont.setBold(true);
  captionFont.setPointSize(9);
  for (const TBarButton& b : kBarButtons) {
    auto* button = new TmyTransparentButton(this);
    button->setObjectName(QString::fromLatin1(b.Name));
    button->SetCaptionPosition(cpBottom);
    button->setFont(captionFont);
    QPalette pal = button->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    button->setPalette(pal);
    button->setFixedHeight(ScaleDPI(this, 85));
    button->setContentsMargins(3, 3, 3, 3);
    button->setCursor(Qt::PointingHandCursor);
    layout->addWidget(button);
    TAction* action = nullptr;
    if (b.Item == olExit) {
      action = FAcExit = new TAction(this);
      action->setObjectName(QString::fromLatin1(b.Action));
      action->SetOnExecute([this](TAction*) { acExitExecute(); });
    } else {
      action = MakeAction(QString::fromLatin1(b.Action), b.Item);
      FActions << action;
    }
    button->SetAction(action);
    FBtnList << button;
  }
  layout->addStretch(1);
  // The callback holds a plain this pointer, so the observer must be taken off the register before
  // the bar goes; the destructor does that through DetachAlarm.
  FObserverAlarm = TObserver::Create({}, [this](const QString& ANotice, TObject* AObj) { DoObserverAlarm(ANotice, AObj); });
  // Needs the finished button list, as it walks FBtnList to set the captions and then checks the
  // current button.
  InitLang();
}

TffOutlook2::~TffOutlook2() { DetachAlarm(); }

TAction* TffOutlook2::MakeAction(const QString& AName, TMorvOutLookItem AItem) {
  auto* action = new TAction(this);
  action->setObjectName(AName);
  action->SetOnExecute([this, AItem](TAction*) { acHomeExecute(AItem); });
  return action;
}

TAction* TffOutlook2::ActionOf(TMorvOutLookItem AItem) const {
  if (AItem == olExit) return FAcExit;
  // Works because FActions follows the table: olWelder matches row 4 and gives FActions[4]. An
  // item without a row gives null.
  for (int i = 0; i < FActions.size(); ++i)
    if (kBarButtons[i].Item == AItem) return FActions[i];
  return nullptr;
}

void TffOutlook2::InitImages(IImages* AImages) {
  TffBase::InitImages(AImages);
  if (!AImages) return;
  QList<QObject*> controls;
  for (auto* b : FBtnList) controls << b;
  AImages->InitControls(controls, TImageListType::ltBig);
  for (int i = 0; i < FBtnList.size(); ++i)
    FBtnList[i]->SetImageIndex(AImages->GetImageIndex(TImageListType::ltBig, QString::fromLatin1(kBarButtons[i].Icon)));
  FImages = AImages;
  // FImages is a raw pointer, and this weak reference tells whether its object still exists. If
  // the service is not a TObject the cast gives null, and the glyph is then requested without
  // images.
  FImagesAlive = dynamic_cast<TObject*>(AImages);
}

void TffOutlook2::InitLang() {
  TffBase::InitLang();
  for (int i = 0; i < FBtnList.size(); ++i) {
    const QString caption = OutlookItemCaption(kBarButtons[i].Item);
    if (QAction* action = FBtnList[i]->Action()) action->setText(caption);
    FBtnList[i]->SetCaption(caption);
    FBtnList[i]->setToolTip(caption);
  }
  UpdateBtns();
}

void TffOutlook2::DoEventFIFO(IqorEvent& AEvent) {
  TffBase::DoEventFIFO(AEvent);
  switch (AEvent.GetTyp()) {
    case EV_WELDERS_LOADED:
      // Attaching comes first, because UpdateBtns works out the glyph only while a register is
      // followed.
      AttachAlarm();
      UpdateBtns();
      break;
    case EV_OUTLOOK_ITEM_CHANGED:
    // The alarm-day limits are settings too, so the level can move although no value in the
    // register changed.
    case EV_SETTINGS_CHANGED: UpdateBtns(); break;
    default: break;
  }
}

void TffOutlook2::UpdateBtns() {
  const TMorvOutLookItem current = Globals().OutlookItem();
  for (int i = 0; i < FBtnList.size(); ++i) {
    FBtnList[i]->SetChecked(kBarButtons[i].Item != olExit && kBarButtons[i].Item == current);
    FBtnList[i]->update();
  }
  if (AlarmAttached()) UpdateAlarmGlyph();
}

// ------------------------------------------------------------ the alarm glyph

void TffOutlook2::AttachAlarm() {
  TMorvDataPool* pool = DataPool(GetEnvironment());
  TBaseData* reg = pool ? pool->AllQualiData() : nullptr;
  // The event may come again for the same register; returning here keeps the observer from being
  // registered twice. A different register falls through, and the old one is released first.
  if (reg == FAlarmRegister.get()) return;
  DetachAlarm();
  if (!reg) return;
  reg->ObserverAnmelden(FObserverAlarm);
  FAlarmRegister = reg;
}

void TffOutlook2::DetachAlarm() {
  // A register that has been destroyed leaves the weak reference null, so there is nothing to sign
  // off from. The exit action and the destructor both come here, and the second call finds nothing
  // left to do.
  if (auto* reg = dynamic_cast<TBaseData*>(FAlarmRegister.get())) reg->ObserverAbmelden(FObserverAlarm);
  FAlarmRegister = nullptr;
}

void TffOutlook2::DoObserverAlarm(const QString& ANotice, TObject* AObj) {
  bool moves = false;
  if (ANotice == obs::ValueChanged) {
    auto* value = dynamic_cast<TValueData*>(AObj);
    if (!value) return;
    const QString& name = value->GetDataName();
    // the dates that grade an alarm, and whether a welder or a qualification counts
    moves = name.compare(u"SixMonth", Qt::CaseInsensitive) == 0 ||
            name.compare(u"ValidUntil", Qt::CaseInsensitive) == 0 ||
            name.compare(u"OtherCertUntil", Qt::CaseInsensitive) == 0 ||
            TMorvDataUtils::EndsPath(value, {QStringLiteral("Welder"), QStringLiteral("State")}) ||
            TMorvDataUtils::EndsPath(value, {QStringLiteral("Qualification"), QStringLiteral("State")});
  } else if (ANotice == obs::ListItemAdded || ANotice == obs::ListItemDeleted) {
    moves = dynamic_cast<TWelder*>(AObj) || dynamic_cast<TWeldQuali*>(AObj);
  }
  if (!moves || FAlarmStale) return;
  // a burst of changes (a paste, a filter, a load) gives one update
  FAlarmStale = true;
  // Of 200 notices in a row, the first sets the flag and starts this timer, and the other 199
  // return above. With this as the context object, the timer does not fire after the bar is
  // destroyed.
  QTimer::singleShot(0, this, [this] {
    // Another UpdateBtns, say from a click, may have refreshed the glyph meanwhile and cleared the
    // flag.
    if (!FAlarmStale) return;
    UpdateBtns();
  });
}

void TffOutlook2::UpdateAlarmGlyph() {
  // Cleared before the level is read, so that a notice arriving during the calculation schedules a
  // fresh update.
  FAlarmStale = false;
  ++FAlarmUpdates;
  auto* reg = dynamic_cast<TAllQualiData*>(FAlarmRegister.get());
  TmyTransparentButton* button = FBtnList.value(4);
  if (!reg || !button) return;
  const int level = reg->GetAlarmValue().toInt();
  IImages* images = FImagesAlive ? FImages : nullptr;
  button->SetMessageGlyph(TWelderAlarmImages::GetAlarmImageGUI(images, TWelderAlarmKind::akMerged, level, 32));
}

void TffOutlook2::acHomeExecute(TMorvOutLookItem AItem) {
  // The save goes out while the options are still the current item. Going from options to home
  // sends only the save, home to options only the shown event, and choosing options again while
  // there sends both.
  if (Globals().OutlookItem() == olSettings) Send(EV_SAVE_OPTIONS);
  Globals().SetOutlookItem(AItem);
  if (Globals().OutlookItem() == olSettings) Send(EV_OPTIONS_SHOWN);
  UpdateBtns();
}

void TffOutlook2::acExitExecute() {
  if (Globals().OutlookItem() == olSettings) Send(EV_SAVE_OPTIONS);
  // From here on, register changes during the shutdown no longer reach the bar.
  DetachAlarm();
  QWidget* mainForm = nullptr;
  if (TqorEnvironment* env = GetEnvironment()) mainForm = dynamic_cast<QWidget*>(env->Obj(QStringLiteral("ffMain")));
  // Without a registered main window, the top-level window holding the bar is closed instead.
  if (!mainForm) mainForm = window();
  // posted: the close runs after this click has finished
  QMetaObject::invokeMethod(mainForm, [mainForm] { mainForm->close(); }, Qt::QueuedConnection);
}

void TffOutlook2::SetBackground(const QImage& AImage) {
  FImage1 = AImage;
  update();
}

void TffOutlook2::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Black shows wherever the picture does not reach, such as to the right of it when the bar is
  // wider than the picture.
  p.fillRect(rect(), Qt::black);
  if (FImage1.isNull()) return;
  // A picture of 1140 rows is stretched over the whole bar when the bar is 1200 high; at 900 it
  // keeps its size and the bottom 240 rows are cut off.
  if (FImage1.height() < height())
    p.drawImage(rect(), FImage1);
  else
    p.drawImage(QPoint(0, 0), FImage1);
}

void TffOutlook2::resizeEvent(QResizeEvent* AEvent) {
  TffBase::resizeEvent(AEvent);
  // 85 high as designed; on a low screen they share the height, so that the
  // exit button is never cut off
  if (!FBtnList.isEmpty()) {
    const int fit = height() / int(FBtnList.size());
    // With eight buttons and no scaling, a bar 560 high gives 70 each, while 1080 gives 135, which
    // is limited to 85.
    const int h = std::clamp(fit, ScaleDPI(this, 48), ScaleDPI(this, 85));
    for (auto* b : FBtnList)
      if (b->height() != h) b->setFixedHeight(h);
  }
  update();
  for (auto* b : FBtnList) b->update();
}

// ------------------------------------------------------------ info box

TffInfoBox1::TffInfoBox1(QWidget* AParent) : TffBase(AParent) {
  setObjectName(QStringLiteral("ffInfoBox1"));
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  QString caption = Lingua().TextN(QStringLiteral("xlT_InfoBoxCaption"));
  setWindowTitle(caption.isEmpty() ? QStringLiteral("Information") : caption);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(ScaleDPI(this, 10), ScaleDPI(this, 20), ScaleDPI(this, 10), ScaleDPI(this, 20));
  FLabel1 = new QLabel(this);
  FLabel1->setObjectName(QStringLiteral("Label1"));
  FLabel1->setAlignment(Qt::AlignCenter);
  FLabel1->setWordWrap(true);
  QFont f = FLabel1->font();
  f.setPixelSize(ScaleDPI(this, 13));
  FLabel1->setFont(f);
  layout->addWidget(FLabel1);
  // The window takes its size from the layout, so it follows the label's text and the user can't
  // resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TffInfoBox1::ExecuteTask(const QString& ATaskName, const QStringList& AParams) {
  if (ATaskName == u"TaskShowInfo")
    ShowText(AParams.value(0));
  else if (ATaskName == u"TaskCloseInfo")
    close();
}

void TffInfoBox1::ShowText(const QString& ATextID) {
  FLabel1->setText(Lingua().TextN(ATextID));
  FLabel1->setMinimumWidth(ScaleDPI(this, 260));
  // The size has to be settled before the move, since centring subtracts half of the box's own
  // rectangle.
  adjustSize();
  if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  show();
  // Paints immediately instead of waiting for the event loop, which a busy caller may not reach
  // for some time.
  repaint();
}

QString TffInfoBox1::Text() const { return FLabel1->text(); }

namespace {
// The QPointer turns null when the box is deleted, so the next ShowInfo makes a new one instead of
// using a dangling pointer.
QPointer<TffInfoBox1>& InfoBoxSlot() {
  static QPointer<TffInfoBox1> box;
  return box;
}
}  // namespace

void ShowInfo(const QString& ATextID) {
  if (!InfoBoxSlot()) {
    InfoBoxSlot() = new TffInfoBox1();
    // Closing only hides the box, and the next notice reuses it. It has no parent to delete it,
    // hence the connection to the application's end.
    InfoBoxSlot()->setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, InfoBoxSlot().data(), &QObject::deleteLater);
  }
  InfoBoxSlot()->ShowText(ATextID);
}

void CloseInfo() {
  // Closing before any notice was shown does nothing and creates no box.
  if (InfoBoxSlot()) InfoBoxSlot()->close();
}

}  // namespace morv
