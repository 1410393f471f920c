#include "welderui/page/TypedDateEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>

#include "framework/DateUtils.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"

namespace morv {

namespace {

QString TdeS(const char* AText) { return QString::fromLatin1(AText); }

// A text the field takes as a date or as no date at all.
bool TdeReadsAsDate(const QString& AText) {
  const QString t = AText.trimmed();
  if (t.isEmpty() || t == u"0" || t.compare(TdeS("nil"), Qt::CaseInsensitive) == 0) return true;
  QDate date;
  return TryStrToDate(t, date);
}

QString TdeText(const char* ASection, const char* AId, const char* AEnglish, const QStringList& AArgs) {
  QString t = Lingua().Text(TdeS(ASection), TdeS(AId));
  if (t.isEmpty()) t = QString::fromUtf8(AEnglish);
  return ReplacePlaceholders(t, AArgs);
}

}  // namespace

TWelderDateEdit::TWelderDateEdit(QWidget* AParent) : TMorvKalenderEdit(AParent) {
  // a corrected text loses its mark as soon as it reads as a date
  connect(this, &QLineEdit::textChanged, this, [this](const QString& AText) {
    if (FNoDate && TdeReadsAsDate(AText)) Mark(false);
  });
}

void TWelderDateEdit::SetValueS(const QString& Value) {
  Mark(false);
  if (TdeReadsAsDate(Value)) {
    TMorvKalenderEdit::SetValueS(Value);
    return;
  }
  // kept from the file as it was: shown, marked, and no date behind it
  TMorvKalenderEdit::SetValueS(QString());
  setText(Value.trimmed());
  setModified(false);
  Mark(true);
}

void TWelderDateEdit::keyPressEvent(QKeyEvent* AEvent) {
  const QString typed = AEvent->text();
  const bool character = !typed.isEmpty() && typed.at(0).isPrint() &&
                         !(AEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  // the plain date edit drops what is neither a digit nor the separator;
  // here "07/21/1979" stays as typed, to be refused with its own words
  if (character && !isReadOnly()) {
    TmyGlyphEdit2::keyPressEvent(AEvent);
    return;
  }
  TMorvKalenderEdit::keyPressEvent(AEvent);
}

void TWelderDateEdit::DoBeforeExit() {
  const QString typed = text().trimmed();
  if (TdeReadsAsDate(typed)) {
    Mark(false);
    TMorvKalenderEdit::DoBeforeExit();
    return;
  }
  // nothing is stored: the text stays for its correction
  Mark(true);
  if (!isModified() || FRefusing) return;
  setModified(false);
  FRefusing = true;
  MorvMsgDlg(TdeText("New", "xlT_msg_ValueNoDate", "\"%s\" is no date: write a date such as %s",
                     {typed, DateToStr(Today())}),
             mtWarning, {mbOK});
  FRefusing = false;
}

void TWelderDateEdit::UpdateText() {
  if (FNoDate) return;
  TMorvKalenderEdit::UpdateText();
}

void TWelderDateEdit::Mark(bool ANoDate) {
  if (!FNoDate && !ANoDate) return;
  FNoDate = ANoDate;
  QPalette p = palette();
  p.setColor(QPalette::Text, ANoDate ? QColor(0xC0, 0x00, 0x00) : QApplication::palette(this).color(QPalette::Text));
  setPalette(p);
  setToolTip(ANoDate ? TdeText("WQ", "wqFieldNoDate", "\"%s\" is no date: correct it to a date such as %s",
                               {text().trimmed(), DateToStr(Today())})
                     : QString());
  setProperty("noDate", ANoDate);
}

}  // namespace morv
