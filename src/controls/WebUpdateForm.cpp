/*
 * Leads the user through an update check as a chain of states shown on stacked pages. The main
 * button triggers whichever action the current state has installed. An action sends a request
 * through the client, FPending keeps what the answer is for, and ClientFinished hands the answer
 * to the step that picks the next state. SetState enters a state and starts the download for
 * wuDownload, while ShowState only changes the display. Execute runs the form and takes over the
 * package details only if it ends in wuDownloadComplete.
 */
#include "controls/WebUpdateForm.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>

#include "framework/DialogService.h"
#include "framework/Platform.h"
#include "framework/StringUtils.h"

#include "controls/Dpi.h"
#include "controls/RichEditURL.h"

namespace morv {

TffmyWebUpdate* ffmyWebUpdate = nullptr;

namespace {

// sizes at 96 dpi
constexpr int FormWidth = 540;
constexpr int FormHeight = 340;
constexpr int PictureWidth = 132;
constexpr int ButtonWidth = 96;

// The decoration on the left: a blue gradient with a globe and a download
// arrow.
class TPicturePanel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
    g.setColorAt(1, QColor(0x5B, 0x9B, 0xD5));
    p.fillRect(rect(), g);

    // The globe takes 62% of the width or half the height, whichever is less: a panel 132 wide and
    // 300 high gives min(81.84, 150) = 81.84. The height limit also keeps the arrow inside,
    // because its tip lies 1.06 d below the centre, so at most at 0.36 + 0.53 = 0.89 of the
    // height.
    const qreal d = qMin(width() * 0.62, height() * 0.5);
    const QPointF c(width() / 2.0, height() * 0.36);
    const QRectF globe(c.x() - d / 2, c.y() - d / 2, d, d);
    p.setPen(QPen(QColor(255, 255, 255, 210), qMax(1.5, d / 40)));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(globe);
    p.setBrush(Qt::NoBrush);
    // An inset of 28% on both sides leaves an ellipse 44% as wide as the globe, drawn as a
    // meridian.
    p.drawEllipse(globe.adjusted(d * 0.28, 0, -d * 0.28, 0));
    p.drawLine(QPointF(globe.left(), c.y()), QPointF(globe.right(), c.y()));
    p.drawLine(QPointF(c.x(), globe.top()), QPointF(c.x(), globe.bottom()));

    // the arrow below the globe
    const qreal a = d * 0.42;
    const QPointF top(c.x(), globe.bottom() + d * 0.14);
    // Runs clockwise from the shaft's top left corner: the shaft is 0.36 a wide and 0.55 a long,
    // the head 0.9 a wide, and the tip lies a below the top.
    QPainterPath arrow;
    arrow.moveTo(top.x() - a * 0.18, top.y());
    arrow.lineTo(top.x() + a * 0.18, top.y());
    arrow.lineTo(top.x() + a * 0.18, top.y() + a * 0.55);
    arrow.lineTo(top.x() + a * 0.45, top.y() + a * 0.55);
    arrow.lineTo(top.x(), top.y() + a);
    arrow.lineTo(top.x() - a * 0.45, top.y() + a * 0.55);
    arrow.lineTo(top.x() - a * 0.18, top.y() + a * 0.55);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawPath(arrow);
  }
};

QLabel* makeLabel(QWidget* Parent, bool Title = false) {
  auto* l = new QLabel(Parent);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // QLabel guesses the format by default and would render a text that looks like HTML; plain text
  // shows the characters as they are.
  l->setTextFormat(Qt::PlainText);
  if (Title) {
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    l->setFont(f);
  }
  return l;
}

// Adds an empty page to the stack and returns its layout through Layout. The constructor reuses
// one pointer for all pages, so a page has to be filled before the next call repoints it.
QWidget* makePage(QStackedWidget* PC, QVBoxLayout*& Layout) {
  auto* page = new QWidget(PC);
  Layout = new QVBoxLayout(page);
  const int m = ScaleDPI(PC, 16);
  Layout->setContentsMargins(m, m, m, m);
  Layout->setSpacing(ScaleDPI(PC, 8));
  PC->addWidget(page);
  return page;
}

// The texts of the system use "\r" for a line break.
QString lineBreaks(QString Text) {
  // The pair has to go first: replacing the single "\r" first would turn "a\r\nb" into "a\n\nb",
  // with an empty line in between.
  Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return Text;
}

}  // namespace

// Init has to stay the last step, because entering wuStart uses the actions, labels, page stack
// and client built before it. AWebUpdate is kept as a plain pointer and read in nearly every step,
// so it must outlive the form.
TffmyWebUpdate::TffmyWebUpdate(TmyWebUpdate* AWebUpdate, QWidget* parent)
    : QDialog(parent), FInfo(std::make_unique<TUpdateInfo>()), FWU(AWebUpdate) {
  setObjectName(QStringLiteral("ffmyWebUpdate"));
  const TmyWebUpdateText& t = FWU->Texte();

  acStart = new QAction(t.WU_AC_Start, this);
  acExit = new QAction(t.WU_AC_Exit, this);
  acNext = new QAction(t.WU_AC_Next, this);
  acDownload = new QAction(t.WU_AC_Download, this);
  acDownloadCancel = new QAction(t.WU_AC_Cancel, this);
  acCancel = new QAction(t.WU_AC_Cancel, this);
  connect(acStart, &QAction::triggered, this, &TffmyWebUpdate::acStartExecute);
  connect(acNext, &QAction::triggered, this, &TffmyWebUpdate::acNextExecute);
  connect(acDownload, &QAction::triggered, this, &TffmyWebUpdate::acDownloadExecute);
  connect(acExit, &QAction::triggered, this, &QDialog::accept);
  connect(acCancel, &QAction::triggered, this, &QDialog::reject);
  // The client is created further down; the lambda reads the member when the action fires, not
  // here.
  connect(acDownloadCancel, &QAction::triggered, this, [this] { Client->Abort(); });
  // The push buttons are not bound to their actions, so a changed text, enabled or visible flag
  // reaches them only through RefreshButtons.
  for (QAction* a : {acStart, acExit, acNext, acDownload, acCancel})
    connect(a, &QAction::changed, this, &TffmyWebUpdate::RefreshButtons);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  auto* top = new QHBoxLayout;
  top->setSpacing(0);
  root->addLayout(top, 1);
  auto* picture = new TPicturePanel(this);
  picture->setFixedWidth(ScaleDPI(this, PictureWidth));
  top->addWidget(picture);

  PC = new QStackedWidget(this);
  top->addWidget(PC, 1);

  QVBoxLayout* l;
  TabInfo = makePage(PC, l);
  lblInfo = makeLabel(TabInfo);
  l->addWidget(lblInfo);
  l->addStretch(1);

  TabNeu = makePage(PC, l);
  lblNeu = makeLabel(TabNeu, true);
  REInfo = new TRichEditURL(TabNeu);
  REInfo->setReadOnly(true);
  REInfo->setAcceptRichText(false);
  // Has to follow setReadOnly, which sets the interaction flags itself and would overwrite these.
  REInfo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  connect(REInfo, &TRichEditURL::OnURLClick, this,
          [](TRichEditURL*, const QString& URL) { TPFProcess::StartApp(URL, QString()); });
  cbNewUpdate = new QCheckBox(t.WU_CONSENT, TabNeu);
  cbNewUpdate->setVisible(false);
  // Ticking and unticking switches between the two consent states. The guard keeps the box from
  // pulling the wizard back out of any other state.
  connect(cbNewUpdate, &QCheckBox::toggled, this, [this](bool On) {
    if (FState == wuHiUpdatePending || FState == wuHiUpdate) SetState(On ? wuHiUpdate : wuHiUpdatePending);
  });
  l->addWidget(lblNeu);
  l->addWidget(REInfo, 1);
  l->addWidget(cbNewUpdate);

  TabDownload = makePage(PC, l);
  lblDownload = makeLabel(TabDownload, true);
  lblProgress = makeLabel(TabDownload);
  pBar = new QProgressBar(TabDownload);
  pBar->setRange(0, 100);
  l->addWidget(lblDownload);
  l->addSpacing(ScaleDPI(this, 16));
  l->addWidget(lblProgress);
  l->addWidget(pBar);
  l->addStretch(1);

  TabDebug = makePage(PC, l);
  MDebug = new QPlainTextEdit(TabDebug);
  MDebug->setReadOnly(true);
  l->addWidget(MDebug);

  TabError = makePage(PC, l);
  lblError = makeLabel(TabError, true);
  MError = new QPlainTextEdit(TabError);
  MError->setReadOnly(true);
  MError->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  MError->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  l->addWidget(lblError);
  l->addWidget(MError, 1);

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  root->addWidget(line);
  auto* bottom = new QHBoxLayout;
  const int bm = ScaleDPI(this, 10);
  bottom->setContentsMargins(bm, bm, bm, bm);
  bottom->addStretch(1);
  Button = new QPushButton(this);
  btnCancel = new QPushButton(this);
  for (QPushButton* b : {Button, btnCancel}) {
    b->setMinimumWidth(ScaleDPI(this, ButtonWidth));
    // An auto-default button becomes the default as soon as it has the focus. Without it, Enter
    // stays with the main button even while Cancel is focused.
    b->setAutoDefault(false);
    bottom->addWidget(b);
  }
  Button->setDefault(true);
  root->addLayout(bottom);
  // The action is looked up at the moment of the click, since ShowState exchanges it from state to
  // state.
  connect(Button, &QPushButton::clicked, this, [this] {
    if (FButtonAction && FButtonAction->isEnabled()) FButtonAction->trigger();
  });
  connect(btnCancel, &QPushButton::clicked, acCancel, &QAction::trigger);

  Client = new TWebUpdateClient(this);
  connect(Client, &TWebUpdateClient::Log, this, &TffmyWebUpdate::Log);
  connect(Client, &TWebUpdateClient::Finished, this, &TffmyWebUpdate::ClientFinished);
  connect(Client, &TWebUpdateClient::Progress, this, [this](qint64 Received, qint64 Total) {
    // An unknown or zero total leaves the bar where it is, which also avoids a division by zero.
    // Example: 1000 of 3000 bytes give 33.33, shown as 33.
    if (Total > 0) pBar->setValue(int(qRound64(double(Received) / double(Total) * 100.0)));
  });

  resize(ScaleDPI(this, FormWidth), ScaleDPI(this, FormHeight));
  Init();
}

TffmyWebUpdate::~TffmyWebUpdate() {
  // nothing may report into a half-destroyed form
  Client->disconnect(this);
  // The client is a child and is deleted only by the base class, after FInfo and the other members
  // are gone, so its request has to end here.
  Client->Abort(true);
}

// Expects FState to be wuNone still, so that Next leads to wuStart. The client gets its settings
// before an action can send a request.
void TffmyWebUpdate::Init() {
  FError = ueNone;
  setWindowTitle(FWU->Texte().FCaption);
  Client->Configure(*FWU);
  REInfo->clear();
  pBar->setValue(pBar->minimum());
  Next();
}

void TffmyWebUpdate::ScaleForPPI(int APPI) {
  if (APPI <= 0) return;
  // Starts from the 96 dpi sizes, not from the current size, so repeated calls do not add up.
  // Example: 120 dpi gives 675 by 425.
  resize(FormWidth * APPI / 96, FormHeight * APPI / 96);
  REInfo->setFont(font());
}

void TffmyWebUpdate::SetLogTarget(QPlainTextEdit* AMemo) { FLogTarget = AMemo; }

void TffmyWebUpdate::Log(const QString& Line) {
  MDebug->appendPlainText(Line);
  if (FLogTarget) FLogTarget->appendPlainText(Line);
}

QString TffmyWebUpdate::ResponseText() const { return MError->toPlainText(); }

void TffmyWebUpdate::SetButtonAction(QAction* Action) {
  FButtonAction = Action;
  RefreshButtons();
}

// The main button needs the consent of both sides: FMainEnabled blocks it during a request without
// touching the action, whose own flag belongs to the state. Until a first action is set, only
// Cancel is brought up to date.
void TffmyWebUpdate::RefreshButtons() {
  if (FButtonAction) {
    Button->setText(FButtonAction->text());
    Button->setEnabled(FMainEnabled && FButtonAction->isEnabled());
  }
  btnCancel->setText(acCancel->text());
  btnCancel->setVisible(acCancel->isVisible());
  btnCancel->setEnabled(acCancel->isEnabled());
}

void TffmyWebUpdate::ShowText(QLabel* Label, const QString& Text) { Label->setText(lineBreaks(Text)); }

// wuDownload does not last: acDownloadExecute moves on to wuDownloadPending at once, and to
// wuDownloadError if there is no target file. A caller therefore finds another state after setting
// it.
void TffmyWebUpdate::SetState(TwuState Value) {
  ShowState(Value);
  if (Value == wuDownload) acDownloadExecute();
}

// Goes through ShowState, so that showing wuDownload does not start a real download.
void TffmyWebUpdate::Preview(TwuState Value, const QString& InfoText, const QString& Notes, int Progress) {
  FInfo->SetText(InfoText);
  FInfo->CheckUpdateInfo(appVersion, FWU->InstalledVersion());
  REInfo->setPlainText(Notes);
  MError->setPlainText(InfoText);
  pBar->setValue(Progress);
  // wuDownloadPending chooses no page and no texts of its own, so the page of wuDownload has to be
  // set up first.
  if (Value == wuDownloadPending) ShowState(wuDownload);
  // wuHiUpdate only frees the main button; the notes page and the consent box come from
  // wuHiUpdatePending.
  if (Value == wuHiUpdate) ShowState(wuHiUpdatePending);
  // Fires the toggled handler, which accepts the tick because FState is already wuHiUpdatePending
  // at this point.
  if (Value == wuHiUpdate) cbNewUpdate->setChecked(true);
  ShowState(Value);
}

void TffmyWebUpdate::ShowState(TwuState Value) {
  const TmyWebUpdateText& t = FWU->Texte();
  FState = Value;
  // Lifts the block left by an earlier request. Of the states, only wuStartPending sets it again,
  // and RefreshButtons at the end applies the outcome.
  FMainEnabled = true;
  switch (Value) {
    case wuNone:
      break;
    case wuStart:
      SetButtonAction(acStart);
      PC->setCurrentWidget(TabInfo);
      ShowText(lblInfo, t.WU_START);
      break;
    case wuStartPending:
      FMainEnabled = false;
      break;
    case wuHiUpdatePending:
      // The main button stays off until the user ticks the box. Unticking leads here again, which
      // also scrolls the notes back to the top.
      acNext->setEnabled(false);
      SetButtonAction(acNext);
      cbNewUpdate->setVisible(true);
      PC->setCurrentWidget(TabNeu);
      ShowText(lblNeu, t.WU_INFO);
      REInfo->verticalScrollBar()->setValue(0);
      break;
    case wuHiUpdate:
      acNext->setEnabled(true);
      SetButtonAction(acNext);
      break;
    case wuUpdate:
      acNext->setEnabled(true);
      SetButtonAction(acNext);
      PC->setCurrentWidget(TabInfo);
      // the versions are put in as they are, never read as a format
      ShowText(lblInfo, ReplacePlaceholders(t.WU_UPDATE, {appVersion, FInfo->GetNewVersion()}));
      break;
    case wuNoUpdate:
      ShowEnd(TabInfo, lblInfo, t.WU_NOUPDATE);
      break;
    case wuNewText:
      acNext->setEnabled(true);
      SetButtonAction(acNext);
      PC->setCurrentWidget(TabNeu);
      ShowText(lblNeu, t.WU_Neu);
      REInfo->verticalScrollBar()->setValue(0);
      break;
    case wuDownload:
      SetButtonAction(acDownload);
      PC->setCurrentWidget(TabDownload);
      ShowText(lblDownload, t.WU_DOWNLOAD);
      ShowText(lblProgress, t.WU_PROGRESS);
      break;
    case wuDownloadPending:
      acNext->setEnabled(false);
      SetButtonAction(acNext);
      // Cancel stays: it closes the wizard and so ends the download
      break;
    case wuDownloadCancel:
    case wuDownloadError:
      ShowEnd(TabInfo, lblInfo, t.WU_DOWNLOADERROR);
      break;
    case wuDownloadComplete:
      ShowEnd(TabInfo, lblInfo, t.WU_DOWNLOADDONE);
      break;
    case wuConnectingError:
      ShowEnd(TabInfo, lblInfo, t.WU_CONERROR);
      break;
    case wuResponseError:
      ShowEnd(TabError, lblError, t.WU_RESPONSEERROR);
      break;
    case wuNoHost:
      ShowEnd(TabInfo, lblInfo, t.WU_NOHOST);
      break;
  }
  RefreshButtons();
  Button->update();
  btnCancel->update();
}

// The exit action ends the dialog with accept whatever the outcome was, so the result code does
// not tell success from failure; State does.
void TffmyWebUpdate::ShowEnd(QWidget* Page, QLabel* Label, const QString& Text) {
  // an end state: only the exit button is left
  acCancel->setVisible(false);
  SetButtonAction(acExit);
  PC->setCurrentWidget(Page);
  ShowText(Label, Text);
}

void TffmyWebUpdate::ShowResponseError(const QString& Text) {
  // shown as the text it is: nothing in it is rendered or followed
  MError->setPlainText(Text);
  SetState(wuResponseError);
}

void TffmyWebUpdate::acStartExecute() {
  // Drops a trigger that arrives in a later state, so the info file is not requested a second
  // time.
  if (FState != wuStart) return;
  if (FWU->GetHost().trimmed().isEmpty()) {
    // without an address there is nobody to ask: no network error
    SetState(wuNoHost);
    return;
  }
  SetState(wuStartPending);
  // Set before the request goes out, because ClientFinished ignores an answer while FPending is
  // pnNone.
  FPending = pnInfo;
  Client->GetText(QLatin1String(waInfo), FWU->GetFileName());
}

// A new version still needs its notes fetched first, while given consent or notes already on
// display lead straight to the download.
void TffmyWebUpdate::acNextExecute() {
  switch (FState) {
    case wuUpdate:
      DownloadInfo(pnNewNotes);
      break;
    case wuHiUpdate:
    case wuNewText:
      SetState(wuDownload);
      break;
    default:
      break;
  }
}

void TffmyWebUpdate::DownloadInfo(TPending Then) {
  FPending = Then;
  // No notes file is offered: carry on as if its answer had come, with the notes box left as it
  // is.
  if (FInfo->GetInfoTextFileName().isEmpty()) return NotesDone();
  FMainEnabled = false;  // one request at a time
  RefreshButtons();
  Client->GetText(QLatin1String(waNeutxt), FInfo->GetInfoTextFileName());
}

// Takes a copy and clears FPending before changing the state. SetState may start the download,
// which sets pnFile; clearing afterwards would make ClientFinished drop the answer with the
// package.
void TffmyWebUpdate::NotesDone() {
  const TPending then = FPending;
  FPending = pnNone;
  if (then == pnPatchNotes) {
    SetState(wuHiUpdatePending);
  } else if (then == pnNewNotes) {
    // Empty notes are not worth a page of their own, so the download begins directly.
    SetState(REInfo->document()->isEmpty() ? wuDownload : wuNewText);
  }
}

// Runs from SetState(wuDownload) as well as from its action. Entering wuDownloadPending does not
// lead back here, since SetState reacts to wuDownload alone.
void TffmyWebUpdate::acDownloadExecute() {
  SetState(wuDownloadPending);
  FPending = pnFile;
  QString error;
  const QString target = FWU->MakeDownloadTarget(FInfo->GetDownLoadFileName(), &error);
  Log(QStringLiteral("TempPath=") + target);
  // Without a target no request is sent, so no answer will come to change the state; the failure
  // has to be shown here.
  if (target.isEmpty()) {
    Log(error);
    FError = ueDownloadFailed;
    FPending = pnNone;
    SetState(wuDownloadError);
    return;
  }
  Client->GetFile(FInfo->GetDownLoadFileName(), target, FInfo->GetDownloadSize(), FInfo->GetDownloadSha256());
}

// A failed connection ends in the same state whichever request was running. Other results are
// judged by the step the answer belongs to.
void TffmyWebUpdate::ClientFinished(const TWebUpdateReply& Reply) {
  const TPending pending = FPending;
  if (pending == pnNone) return;
  if (Reply.Result == TWebUpdateReply::rrConnectError) {
    FPending = pnNone;
    SetState(wuConnectingError);
    return;
  }
  switch (pending) {
    case pnInfo:
      // Cleared before the call, because InfoReceived may already request the patch notes and set
      // FPending anew.
      FPending = pnNone;
      InfoReceived(Reply);
      break;
    case pnPatchNotes:
    case pnNewNotes:
      if (Reply.Result != TWebUpdateReply::rrOK) {
        FPending = pnNone;
        ShowResponseError(QString::fromUtf8(Reply.Body));
        return;
      }
      REInfo->setPlainText(QString::fromUtf8(Reply.Body));
      REInfo->verticalScrollBar()->setValue(0);
      NotesDone();
      break;
    case pnFile:
      FPending = pnNone;
      FileReceived(Reply);
      break;
    case pnNone:
      break;
  }
}

void TffmyWebUpdate::InfoReceived(const TWebUpdateReply& Reply) {
  const QString text = QString::fromUtf8(Reply.Body);
  FInfo->SetText(Reply.Result == TWebUpdateReply::rrOK ? text : QString());
  // The answer counts as an info file only if the request succeeded, it is no authorization page,
  // and it carries a valid newversion. Comparing in upper case finds the page's wording in any
  // spelling. A rejected answer is cleared from FInfo and shown to the user instead.
  if (Reply.Result != TWebUpdateReply::rrOK ||
      text.toUpper().contains(QLatin1String("401 AUTHORIZATION REQUIRED")) ||
      !FInfo->HasName(QStringLiteral("newversion")) || !FInfo->NewVersionValid()) {
    FInfo->Clear();
    return ShowResponseError(text);
  }
  const TwuKind kind = FInfo->CheckUpdateInfo(appVersion, FWU->InstalledVersion());
  // Checked before the kind is looked at, so a reported gap ends the wizard for every kind. The
  // report is put above the server's text.
  const QString missing = FInfo->CheckDownloadKeys();
  if (!missing.isEmpty()) {
    Log(missing);
    return ShowResponseError(missing + QStringLiteral("\n\n") + text);
  }
  switch (kind) {
    case ukNone:
      SetState(wuNoUpdate);
      break;
    case ukNew:
      SetState(wuUpdate);
      break;
    case ukUpdate:
      // A patch goes to the consent page only once its notes are in; until then the wizard stays
      // in wuStartPending.
      DownloadInfo(pnPatchNotes);
      break;
  }
}

void TffmyWebUpdate::FileReceived(const TWebUpdateReply& Reply) {
  switch (Reply.Result) {
    case TWebUpdateReply::rrOK:
      // The package details are stored before the state changes, so they are complete once State
      // reports wuDownloadComplete.
      FDownloadFile = Reply.FileName;
      FDownloadSize = Reply.Size;
      FDownloadSha256 = Reply.Sha256;
      Log(QStringLiteral("DownLoadComplete"));
      Log(QStringLiteral("Downloadfile=") + FDownloadFile);
      Log(QFileInfo::exists(FDownloadFile) ? QStringLiteral("Die heruntergeladen UpdateDatei existiert.")
                                           : QStringLiteral("!!! Die heruntergeladen UpdateDatei existiert nicht"));
      SetState(wuDownloadComplete);
      break;
    // An abort gets its own state and leaves FError alone, though the user sees the same text as
    // after a failure.
    case TWebUpdateReply::rrAborted:
      SetState(wuDownloadCancel);
      break;
    default:
      FError = ueDownloadFailed;
      SetState(wuDownloadError);
      break;
  }
}

void TffmyWebUpdate::done(int Result) {
  // closing in any state ends the running request; no partial file stays
  if (Client->Busy()) {
    // Cleared first, so that an answer triggered by the abort is ignored and cannot change the
    // state of a closing form.
    FPending = pnNone;
    Client->Abort(true);
    Log(QStringLiteral("ResponseAbort"));
  }
  QDialog::done(Result);
}

// FWU in the form is this component, and the form is deleted before returning, after its state and
// package details have been read.
void TmyWebUpdate::Execute(QObject* MDebug, int APPI) {
  // Forgets the package of an earlier run, so that a cancelled or failed run does not leave it in
  // place.
  SetDownloadedFile(QString());
  auto* form = new TffmyWebUpdate(this);
  if (APPI != 0) form->ScaleForPPI(APPI);
  // An object of another type, or none, simply means that log lines go to the form's own page
  // alone.
  if (auto* memo = qobject_cast<QPlainTextEdit*>(MDebug)) form->SetLogTarget(memo);
  ffmyWebUpdate = form;
  DialogService().ExecDialog(form);
  ffmyWebUpdate = nullptr;
  if (form->State() == wuDownloadComplete)
    SetDownloadedFile(form->DownloadFile(), form->DownloadSize(), form->DownloadSha256());
  delete form;
}

}  // namespace morv
