#include "procedureui/wps/dialogs/DlgNewWPS.h"

#include <QDir>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "data/DocUtils.h"
#include "data/io/DataPaths.h"
#include "framework/MorvFileUtils.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "procedureui/NormFlags.h"
#include "procedureui/UiTexts_p.h"

namespace morv {

namespace {

using procui::TextOr;

QString TrimRight(QString AText) {
  while (!AText.isEmpty() && AText.back().isSpace()) AText.chop(1);
  return AText;
}

}  // namespace

TffDlgNewWPS::TffDlgNewWPS(QWidget* AParent) : TffBaseDlg(AParent) {
  setObjectName(QStringLiteral("ffDlgNewWPS"));
  auto* layout = new QVBoxLayout(ClientArea());
  auto* norms = new QHBoxLayout();
  const auto radio = [&](const char* AName, QChar ANorm, const char* ACaption) {
    auto* rb = new QRadioButton(QString::fromLatin1(ACaption), ClientArea());
    rb->setObjectName(QString::fromLatin1(AName));
    auto* flag = new QLabel(ClientArea());
    flag->setPixmap(NormFlag(ANorm, devicePixelRatioF()));
    norms->addWidget(rb);
    norms->addWidget(flag);
    norms->addSpacing(12);
    return rb;
  };
  rbEN = radio("rbEN", u'E', "EN/ISO");
  rbASME = radio("rbASME", u'A', "ASME");
  rbAWS = radio("rbAWS", u'W', "AWS");
  rbEN->setChecked(true);
  norms->addStretch(1);
  layout->addLayout(norms);
  auto* form = new QFormLayout();
  E_WPS = new QLineEdit(ClientArea());
  E_WPS->setObjectName(QStringLiteral("E_WPS"));
  E_WPS->setMaxLength(40);
  E_REV = new QLineEdit(ClientArea());
  E_REV->setObjectName(QStringLiteral("E_REV"));
  E_REV->setMaxLength(4);
  for (QLineEdit* e : {E_WPS, E_REV}) e->installEventFilter(this);
  form->addRow(QStringLiteral("WPS No.:"), E_WPS);
  form->addRow(QStringLiteral("Revision:"), E_REV);
  layout->addLayout(form);
  // Tab goes from the number to the revision, then the norms, OK and Cancel
  QWidget* order[] = {E_WPS, E_REV, rbEN, rbASME, rbAWS, btnOK, btnCancel};
  for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  resize(360, 160);
}

void TffDlgNewWPS::InitLang() {
  TffBaseDlg::InitLang();
  setWindowTitle(TextOr("WPS_01", "wpsNumber", "WPS number"));
  if (auto* form = ClientArea()->findChild<QFormLayout*>()) {
    if (auto* l = qobject_cast<QLabel*>(form->labelForField(E_WPS)))
      l->setText(TextOr("WPS_01", "wpsNo", "WPS No.") + u':');
    if (auto* l = qobject_cast<QLabel*>(form->labelForField(E_REV)))
      l->setText(TextOr("WPS_01", "wpsRevision", "Revision") + u':');
  }
}

QString TffDlgNewWPS::GetWorldNorm() const {
  if (rbASME->isChecked()) return QStringLiteral("A");
  if (rbAWS->isChecked()) return QStringLiteral("W");
  return QStringLiteral("E");
}

QString TffDlgNewWPS::GetWPS() const { return TrimRight(E_WPS->text()); }
QString TffDlgNewWPS::GetRev() const { return TrimRight(E_REV->text()); }

QString TffDlgNewWPS::FileNameOf(const QString& ANumber, const QString& ARevision) {
  const QString no = MakeValidFileName(ANumber);
  if (no.isEmpty()) return {};
  const QString name = GetWPSFileNameOnly(no, MakeValidFileName(ARevision));
  return TDataPaths::IsPlainName(name) ? name : QString();
}

void TffDlgNewWPS::Propose(const QString& ANorm, const QString& ANumber, const QString& ARevision) {
  rbASME->setChecked(ANorm == u"A");
  rbAWS->setChecked(ANorm == u"W");
  rbEN->setChecked(ANorm != u"A" && ANorm != u"W");
  E_WPS->setText(ANumber);
  E_REV->setText(ARevision);
  // the user types the revision over the one proposed
  E_REV->selectAll();
  E_REV->setFocus();
}

QString TffDlgNewWPS::NextRevision(const QString& ARevision) {
  QString rev = TrimRight(ARevision);
  if (rev.isEmpty()) return QStringLiteral("1");
  qsizetype digits = rev.size();
  while (digits > 0 && rev.at(digits - 1).isDigit()) --digits;
  if (digits < rev.size()) {
    const QString number = rev.mid(digits);
    const QString next = QString::number(number.toLongLong() + 1);
    return rev.left(digits) + QString(std::max<qsizetype>(0, number.size() - next.size()), u'0') + next;
  }
  const QChar last = rev.back();
  if ((last >= u'a' && last < u'z') || (last >= u'A' && last < u'Z')) {
    rev.back() = QChar(last.unicode() + 1);
    return rev;
  }
  return rev + QStringLiteral("1");
}

bool TffDlgNewWPS::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if ((AWatched == E_WPS || AWatched == E_REV) && AEvent->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(AEvent);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      btnOK->click();
      return true;
    }
  }
  return TffBaseDlg::eventFilter(AWatched, AEvent);
}

bool TffDlgNewWPS::Check() {
  FFileNameOnly.clear();
  if (GetWPS().trimmed().isEmpty()) {
    MorvMsgDlg(TextOr("WPS_01", "wpsNewWPSNo", "Please enter a WPS number"), mtError, {mbOK});
    return false;
  }
  // a number with a folder part or ".." is refused, not quietly made into
  // another file name than the number says; the message names what
  for (const QString& text : {GetWPS(), GetRev()})
    for (const QString& part : {QStringLiteral("/"), QStringLiteral("\\"), QStringLiteral("..")})
      if (text.contains(part)) {
        MorvMsgDlg(ReplacePlaceholders(TextOr("New", "xlT_msg_WPSNoCharacter",
                                              "\"%s\" can't stand in a WPS number or revision: the file name would "
                                              "name a folder."),
                                       {part}),
                   mtError, {mbOK});
        return false;
      }
  const QString name = FileNameOf(GetWPS(), GetRev());
  if (name.isEmpty() || TDataPaths::FileInFolder(SC_PLAN_DIR, name).isEmpty()) {
    MorvMsgDlg(TextOr("New", "xlT_msg_WPSNoNoFileName", "No file name can be made of this WPS number."), mtError,
               {mbOK});
    return false;
  }
  for (const QString& f : QDir(SC_PLAN_DIR).entryList(QDir::Files | QDir::Hidden))
    if (f.compare(name, Qt::CaseInsensitive) == 0) {
      MorvMsgDlg(TextOr("WPS_01", "wpsNewWPSNoExists", "WPS number already exists"), mtError, {mbOK});
      return false;
    }
  FFileNameOnly = name;
  return true;
}

}  // namespace morv
