#pragma once
// TffMorvDialog2: the styled form of the numbered dialogs, filed in the
// environment as "ffMorvDialog2". A white upper part shows the bold title,
// the type's 32-pixel image beside the message, an additional line, a link
// (unused) and the check box that suppresses the message; below it a row of
// buttons (Yes, No, OK, Cancel from left to right, flowing from the right
// edge). Each Show resets what the previous one changed: the check box, the
// button widths and visibility, the form's width.
//
// The image of a type is asked of LangHooks().DialogImage (lang/Hooks.h),
// which the image service of the views is to answer; by default the style's
// message-box icons stand in.

#include <QDialog>
#include <QPixmap>

#include "framework/EnvBaseObject.h"
#include "lang/dialogs/MorvDialog2.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace morv {

class TmyCtrlPanel;
class TLinkText;

// The picture of an image name ("MenuIcon_warning", ...) at a pixel size;
// a null picture shows none.
QPixmap DialogImage(const QString& AImageName, int ASize);

class TffMorvDialog2 : public QDialog, public TqorEnvBaseObject, public IMorvDialog2Form {
  Q_OBJECT
 public:
  explicit TffMorvDialog2(QWidget* parent = nullptr);
  ~TffMorvDialog2() override;

  // Shows AData modally through the dialog service; see IMorvDialog2Form.
  int Show(TDialog2Data* AData) override;

  // The window caption of a message type ("xlT_Warning", ...), empty for
  // mtCustom, and the name of its image.
  static QString TypeCaptionID(TMsgDlgType AType);
  static QString TypeImageName(TMsgDlgType AType);
  // The image name shown now (empty: none).
  QString ImageName() const { return FImageName; }

  // Closing the window answers Cancel.
  void reject() override;

  static constexpr int kDesignWidth = 468;
  static constexpr int kDesignHeight = 247;
  static constexpr int kButtonWidth = 75;
  static constexpr int kButtonHeight = 25;
  static constexpr int kButtonMargin = 5;

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  QPushButton* ButtonOf(TMsgDlgBtn AKind) const;
  // Places the parts from top to bottom and fits the form's height to them.
  void AdjustLayout();
  void CenterOnMainForm();

  TmyCtrlPanel* pnlMain;
  QLabel* lblCapt;
  QWidget* pnlMsg;
  QLabel* img;
  QLabel* lblMsg;
  QWidget* pnlInfo;
  QLabel* lblInfo;
  TLinkText* lblLink;
  QWidget* pnlDontShowAgain;
  QCheckBox* cbDontShowAgain;
  QWidget* pnlButtons;
  QPushButton* btnCancel;
  QPushButton* btnOK;
  QPushButton* btnNo;
  QPushButton* btnYes;

  int FOrigWidth = kDesignWidth;
  bool FAutoSize = false;
  bool FAdjusting = false;
  QString FImageName;
};

}  // namespace morv
