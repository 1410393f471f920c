#pragma once
// The typed value edit. It holds its value as text (RmyValue2: numbers in the
// user's locale, dates as day numbers counted from 1899-12-30), shows it
// formatted with its unit while it is not focused and in an editing form
// while it is, filters typed keys by value type, and reports a change only
// when the value really changed (by default when the user leaves the field).
// It carries an attached label, a highlight colour for editable fields, an
// optional grey prefix text and up to two picture buttons inside its frame;
// the date variant opens a pop-up calendar from its right button.

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace morv {

enum TmyValue2Type { vtString, vtInt, vtFloat, vtDate, vtTime };
enum TmyValue2OutPut { ouTextValue, outTextGeneral, ouTextEdit, ouTextShow };
enum TELabelPosition { elpNone, elpLeft, elpAbove, elpInvisible };

// The value of a typed edit, held as text.
struct RmyValue2 {
  QString FValue;
  QString AsString() const { return FValue; }
  void SetString(const QString& S) { FValue = S; }
  int AsInteger() const;
  void SetInteger(int X) { FValue = QString::number(X); }
  double AsFloat() const;  // NaN when no number
  void SetFloat(double X);
  double AsDateTime() const;  // 0 when no number
  void SetDateTime(double X);
  double AsTime() const;  // 0 when no time
  void SetTime(double X);
  void AddTime(double X);
  void AddDate(double X);
  bool operator==(const RmyValue2& o) const { return FValue == o.FValue; }
};

class TMyEdit2Styler : public QObject {
  Q_OBJECT
 public:
  explicit TMyEdit2Styler(QObject* Parent = nullptr);
  QColor FontColor, ReadOnlyColor, EditColor, DisabledColor, DisabledFontColor;
  void Changed() { emit OnChanged(); }
 signals:
  void OnChanged();
};

class TMyCustomEdit2;

// A picture button inside an edit's frame.
class TEditGlyph : public QWidget {
  Q_OBJECT
 public:
  explicit TEditGlyph(TMyCustomEdit2* AEdit);
  QPixmap Picture() const { return FPicture; }
  void SetPicture(const QPixmap& P);
 signals:
  void Pressed();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  TMyCustomEdit2* FEdit;
  QPixmap FPicture;
};

class TMyCustomEdit2 : public QLineEdit {
  Q_OBJECT
 public:
  explicit TMyCustomEdit2(QWidget* Parent = nullptr);
  ~TMyCustomEdit2() override;
  struct TColors {
    QColor BKEdit;    // background of an editable field
    QColor BKNormal;  // background of a read-only field
  };
  TColors Colors() const { return FColors; }
  void SetColors(const TColors& C);
  TMyEdit2Styler* Styler() const { return FStyler; }
  void SetStyler(TMyEdit2Styler* S);
  virtual void SetReadOnly(bool V);
  bool ReadOnlyNoTabStop() const { return FReadOnlyNoTabStop; }
  void SetReadOnlyNoTabStop(bool V);
  QLabel* ELabel() const { return FELabel; }
  void SetELabel(QLabel* L);
  TELabelPosition ELabelPosition() const { return FELabelPosition; }
  void SetELabelPosition(TELabelPosition P);
  QString ELabelCaption() const { return FELabel ? FELabel->text() : QString(); }
  void SetELabelCaption(const QString& S);
  QString PreText() const { return FPreText; }
  void SetPreText(const QString& S);
  bool ReturnIsTab = true;
  bool AutoSelect = true;
  void PlaceLabel();

 protected:
  virtual void DoChange() {}
  virtual void DoBeforeExit() {}
  virtual void UpdateText() {}
  virtual void UpdateMargins();
  void UpdateStyle();
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  int FLeftMargin = 0;
  int FRightMargin = 0;

 private:
  TColors FColors;
  QPointer<TMyEdit2Styler> FStyler;
  bool FReadOnlyNoTabStop = false;
  Qt::FocusPolicy FFocusPolicy = Qt::StrongFocus;
  QPointer<QLabel> FILabel;
  QPointer<QLabel> FELabel;
  TELabelPosition FELabelPosition = elpLeft;
  QString FPreText;
};

class TmyGlyphEdit2 : public TMyCustomEdit2 {
  Q_OBJECT
 public:
  explicit TmyGlyphEdit2(QWidget* Parent = nullptr);
  bool ButtonLeftVisible() const { return FButtonLeftVisible; }
  void SetButtonLeftVisible(bool V);
  bool ButtonRightVisible() const { return FButtonRightVisible; }
  void SetButtonRightVisible(bool V);
  QPixmap ButtonRightGlyph() const { return FGlyphRight->Picture(); }
  void SetButtonRightGlyph(const QPixmap& P);
  void SetButtonLeftGlyph(const QPixmap& P);
  TEditGlyph* GlyphLeft() const { return FGlyphLeft; }
  TEditGlyph* GlyphRight() const { return FGlyphRight; }
  virtual void RightButtonClick();
  virtual void LeftButtonClick();
  void SetReadOnly(bool V) override;
 signals:
  void OnLeftButtonClick();
  void OnRightButtonClick();

 protected:
  void UpdateMargins() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  TEditGlyph* FGlyphLeft;
  TEditGlyph* FGlyphRight;
  bool FButtonLeftVisible = false;
  bool FButtonRightVisible = false;
};

class TmyEdit2 : public TmyGlyphEdit2 {
  Q_OBJECT
 public:
  explicit TmyEdit2(QWidget* Parent = nullptr);
  // --- value views ---
  QString asS();
  void SetasS(const QString& S);
  QString asGeneral();
  int asI() const { return InternValue.AsInteger(); }
  void SetasI(int X);
  double asD();
  void SetasD(double X);
  double asID() const { return InternValue.AsFloat(); }
  double asDT();
  void SetasDT(double X);
  // --- settings ---
  int Digits() const { return FDigits; }
  void SetDigits(int V);
  TmyValue2Type ValueType() const { return FValueType; }
  void SetValueType(TmyValue2Type V);
  QString EH() const { return FEH; }
  void SetEH(const QString& V);
  bool ChangeOnExit = true;
  virtual QString GetString(TmyValue2OutPut Output) const;
  // Commits the typed text to the value; true when the value changed.
  bool CheckChanged();
  RmyValue2 InternValue;
 signals:
  void OnChange();

 protected:
  void DoChange() override;
  void DoBeforeExit() override;
  void UpdateText() override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  int FDigits = 2;
  TmyValue2Type FValueType = vtString;
  QString FEH;
  bool FChangeChecking = false;
  bool FSettingText = false;
};

// The pop-up month calendar of the date edit; it keeps the time of day apart.
class TmyKalender : public QCalendarWidget {
  Q_OBJECT
 public:
  explicit TmyKalender(QWidget* Parent = nullptr);
  double DateTime() const;
  void SetDateTime(double X);
  TmyEdit2* Edit = nullptr;
 signals:
  void OnSelect();

 private:
  double FTime = 0;
};

class TMyKalenderEdit2 : public TmyEdit2 {
  Q_OBJECT
 public:
  explicit TMyKalenderEdit2(QWidget* Parent = nullptr);
  void RightButtonClick() override;
  TmyKalender* Kalender() const { return FKalender; }

 protected:
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void KalenderSelect();
  QPointer<TmyKalender> FKalender;
};

}  // namespace morv
