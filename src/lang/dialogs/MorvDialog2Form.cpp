#include "lang/dialogs/MorvDialog2Form.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "controls/CtrlPanel.h"
#include "controls/LinkLabels.h"
#include "lang/Hooks.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvRegistry.h"

namespace morv {

namespace {

constexpr int kImageSize = 32;
constexpr int kIndent = kImageSize + 12;  // text beside the image
constexpr int kGap = 8;                   // below each part of the upper panel

QPixmap styleImage(const QString& AImageName, int ASize) {
  QStyle::StandardPixmap sp;
  if (AImageName == u"MenuIcon_warning")
    sp = QStyle::SP_MessageBoxWarning;
  else if (AImageName == u"MenuIcon_error")
    sp = QStyle::SP_MessageBoxCritical;
  else if (AImageName == u"MenuIcon_info")
    sp = QStyle::SP_MessageBoxInformation;
  else if (AImageName == u"MenuIcon_help")
    sp = QStyle::SP_MessageBoxQuestion;
  else
    return {};
  return QApplication::style()->standardIcon(sp).pixmap(ASize, ASize);
}

// Texts of the language table end their lines with CR LF.
QString lines(const QString& AText) {
  QString t = AText;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  return t;
}

QLabel* plainLabel(QWidget* AParent, const char* AName) {
  auto* l = new QLabel(AParent);
  l->setObjectName(QLatin1String(AName));
  // file names and exception texts are shown as they are, never as markup
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

}  // namespace

QPixmap DialogImage(const QString& AImageName, int ASize) {
  if (const auto& image = LangHooks().DialogImage) return image(AImageName, ASize);
  return styleImage(AImageName, ASize);
}

TffMorvDialog2::TffMorvDialog2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ffMorvDialog2"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  setSizeGripEnabled(false);
  resize(kDesignWidth, kDesignHeight);

  pnlMain = new TmyCtrlPanel(this);
  pnlMain->setObjectName(QStringLiteral("pnlMain"));
  pnlMain->SetColor(Qt::white);
  pnlMain->SetShowCaption(false);
  pnlMain->SetAlignDirection(adVertical);
  pnlMain->setContentsMargins(12, 12, 12, 4);

  lblCapt = plainLabel(pnlMain, "lblCapt");
  QFont captFont = QApplication::font();
  captFont.setPixelSize(13);
  captFont.setBold(true);
  lblCapt->setFont(captFont);
  lblCapt->setContentsMargins(0, 0, 0, kGap);

  pnlMsg = new QWidget(pnlMain);
  pnlMsg->setObjectName(QStringLiteral("pnlMsg"));
  img = new QLabel(pnlMsg);
  img->setObjectName(QStringLiteral("img"));
  img->setFixedSize(kImageSize, kImageSize);
  img->setAlignment(Qt::AlignCenter);
  lblMsg = plainLabel(pnlMsg, "lblMsg");

  pnlInfo = new QWidget(pnlMain);
  pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
  lblInfo = plainLabel(pnlInfo, "lblInfo");
  pnlInfo->hide();

  lblLink = new TLinkText(pnlMain);
  lblLink->setObjectName(QStringLiteral("lblLink"));
  lblLink->hide();

  pnlDontShowAgain = new QWidget(pnlMain);
  pnlDontShowAgain->setObjectName(QStringLiteral("pnlDontShowAgain"));
  cbDontShowAgain = new QCheckBox(pnlDontShowAgain);
  cbDontShowAgain->setObjectName(QStringLiteral("cbDontShowAgain"));
  pnlDontShowAgain->hide();

  for (QWidget* w :
       {static_cast<QWidget*>(lblCapt), pnlMsg, pnlInfo, static_cast<QWidget*>(lblLink), pnlDontShowAgain})
    SetAlign(w, alTop);
  pnlMain->ClearAndAdd({lblCapt, pnlMsg, pnlInfo, lblLink, pnlDontShowAgain});

  pnlButtons = new QWidget(this);
  pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
  auto makeButton = [this](const char* AName, const QString& ACaption, int AResult) {
    auto* b = new QPushButton(ACaption, pnlButtons);
    b->setObjectName(QLatin1String(AName));
    b->resize(kButtonWidth, kButtonHeight);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, AResult] { done(AResult); });
    return b;
  };
  btnCancel = makeButton("btnCancel", QStringLiteral("Abbrechen"), mrCancel);
  btnOK = makeButton("btnOK", QStringLiteral("OK"), mrOk);
  btnOK->setDefault(true);
  btnNo = makeButton("btnNo", QStringLiteral("Nein"), mrNo);
  btnNo->hide();
  btnYes = makeButton("btnYes", QStringLiteral("Ja"), mrYes);
  btnYes->hide();

  FOrigWidth = width();
}

TffMorvDialog2::~TffMorvDialog2() = default;

QString TffMorvDialog2::TypeCaptionID(TMsgDlgType AType) {
  switch (AType) {
    case mtWarning:
      return QStringLiteral("xlT_Warning");
    case mtError:
      return QStringLiteral("xlT_Error");
    case mtInformation:
      return QStringLiteral("xlT_Information");
    case mtConfirmation:
      return QStringLiteral("xlT_Confimation");
    case mtCustom:
      break;
  }
  return {};
}

QString TffMorvDialog2::TypeImageName(TMsgDlgType AType) {
  switch (AType) {
    case mtWarning:
      return QStringLiteral("MenuIcon_warning");
    case mtError:
      return QStringLiteral("MenuIcon_error");
    case mtInformation:
      return QStringLiteral("MenuIcon_info");
    case mtConfirmation:
      return QStringLiteral("MenuIcon_help");
    case mtCustom:
      break;
  }
  return {};
}

QPushButton* TffMorvDialog2::ButtonOf(TMsgDlgBtn AKind) const {
  switch (AKind) {
    case mbYes:
      return btnYes;
    case mbNo:
      return btnNo;
    case mbOK:
      return btnOK;
    case mbCancel:
      return btnCancel;
    default:
      return nullptr;
  }
}

int TffMorvDialog2::Show(TDialog2Data* AData) {
  if (!AData) return mrNone;
  FAutoSize = false;
  setFixedWidth(FOrigWidth);
  if (NoShowList().contains(AData->GetIDS())) return mrNone;

  pnlDontShowAgain->setVisible(AData->DontShowAgainVisible);
  cbDontShowAgain->setText(Lingua().TextN(QStringLiteral("xlT_DontShowAgain")));
  cbDontShowAgain->setChecked(false);

  const TMsgDlgBtn kinds[] = {mbYes, mbNo, mbOK, mbCancel};
  for (TMsgDlgBtn kind : kinds) {
    QPushButton* btn = ButtonOf(kind);
    TDialog2Button* b = AData->Buttons.Get(kind);
    btn->setVisible(b && b->Visible);
    if (!b) continue;
    btn->setText(b->Caption);
    b->OriginalWidth = btn->width();
    if (b->DlgBtnWidth == dwDouble)
      btn->resize(b->OriginalWidth * 2, btn->height());
    else if (b->DlgBtnWidth == dwTrippel)
      btn->resize(b->OriginalWidth * 3, btn->height());
  }

  const QString captionID = TypeCaptionID(AData->DlgType);
  setWindowTitle(captionID.isEmpty() ? QString() : Lingua().TextN(captionID));
  FImageName = TypeImageName(AData->DlgType);
  img->setPixmap(FImageName.isEmpty() ? QPixmap() : DialogImage(FImageName, kImageSize));

  lblCapt->setText(lines(AData->Caption));
  lblCapt->setVisible(!AData->Caption.isEmpty());
  lblMsg->setText(lines(AData->Message));
  lblInfo->setText(lines(AData->Info));
  pnlInfo->setVisible(!AData->Info.isEmpty());

  const int w = width();
  setFixedWidth(w + qRound(w * AData->WiderPercent / 100.0));
  FAutoSize = true;
  AdjustLayout();
  CenterOnMainForm();

  const int result = DialogService().ExecDialog(this);

  if (cbDontShowAgain->isChecked()) {
    const QString ids = AData->GetIDS();
    if (!NoShowList().contains(ids)) NoShowList().append(ids);
    TMorvRegistry::PutNoShowList(NoShowList());
  }
  for (TMsgDlgBtn kind : kinds) {
    if (TDialog2Button* b = AData->Buttons.Get(kind))
      ButtonOf(kind)->resize(b->OriginalWidth, ButtonOf(kind)->height());
  }
  return result;
}

void TffMorvDialog2::reject() { done(mrCancel); }

void TffMorvDialog2::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  if (FAutoSize) AdjustLayout();
}

void TffMorvDialog2::AdjustLayout() {
  if (FAdjusting) return;
  FAdjusting = true;
  const int W = width();
  const QMargins m = pnlMain->contentsMargins();
  const int iw = std::max(0, W - m.left() - m.right());
  const int tw = std::max(0, iw - kIndent);

  lblCapt->resize(iw, lblCapt->heightForWidth(iw));

  const int msgHeight = lblMsg->heightForWidth(tw);
  img->move(0, 0);
  lblMsg->setGeometry(kIndent, 0, tw, msgHeight);
  pnlMsg->resize(iw, std::max(kImageSize, msgHeight) + kGap);

  const int infoHeight = lblInfo->heightForWidth(tw);
  lblInfo->setGeometry(kIndent, 0, tw, infoHeight);
  pnlInfo->resize(iw, infoHeight + kGap);

  lblLink->resize(iw, lblLink->sizeHint().height());

  const int cbHeight = cbDontShowAgain->sizeHint().height();
  cbDontShowAgain->setGeometry(kIndent, 0, tw, cbHeight);
  pnlDontShowAgain->resize(iw, cbHeight + kGap);

  int h = m.top() + m.bottom();
  for (QWidget* part : pnlMain->AlignList().Items())
    if (!part->isHidden()) h += part->height();
  pnlMain->setGeometry(0, 0, W, h);
  pnlMain->Realign();

  // the button row flows from the right edge to the left
  const int rowHeight = kButtonHeight + 2 * kButtonMargin;
  pnlButtons->setGeometry(0, h, W, rowHeight);
  int x = W - kButtonMargin;
  for (QPushButton* btn : {btnCancel, btnOK, btnNo, btnYes}) {
    if (btn->isHidden()) continue;
    x -= btn->width();
    btn->move(x, kButtonMargin);
    x -= 2 * kButtonMargin;
  }
  setFixedSize(W, h + rowHeight);
  FAdjusting = false;
}

void TffMorvDialog2::CenterOnMainForm() {
  QWidget* main = QApplication::activeWindow();
  if (main == this) main = nullptr;
  QRect area;
  if (main) {
    area = main->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
}

}  // namespace morv
