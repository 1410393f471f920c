/*
 * Builds a small modal dialog of two radio groups and turns the choice into a list of strings. The
 * constructor makes both groups; ExecuteTask2 then sets them up for the current norm, runs the
 * dialog and writes the answers into the same list that brought the caller's suggestion in. The
 * norm decides whether the second group is shown and whether its choice counts. InitLang puts
 * translated captions in place of the built-in ones.
 */
#include "welderui/editor/QualiNewDlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/Panel.h"
#include "framework/DialogService.h"
#include "lang/Lingua.h"
#include "print/config/PrintSettingsIO.h"
#include "views/ViewStates.h"

namespace morv {

namespace {

QGroupBox* QndGroup(QWidget* AParent, const char* AName) {
  auto* box = new QGroupBox(QStringLiteral("Wählen Sie ..."), AParent);
  box->setObjectName(QString::fromLatin1(AName));
  box->setProperty(kTextIdProperty, QStringLiteral("xlT_ChooseDots"));
  new QVBoxLayout(box);
  return box;
}

QRadioButton* QndRadio(QGroupBox* ABox, const char* AName, const QString& ACaption, const char* ATextId) {
  auto* rb = new QRadioButton(ACaption, ABox);
  rb->setObjectName(QString::fromLatin1(AName));
  // A button made without an id gets its caption from InitLang by hand, as the two unit buttons
  // do.
  if (ATextId) rb->setProperty(kTextIdProperty, QString::fromLatin1(ATextId));
  ABox->layout()->addWidget(rb);
  return rb;
}

}  // namespace

TffWeldersQualiNewDlg::TffWeldersQualiNewDlg(QWidget* AParent) : TffBaseDlg(AParent) {
  setObjectName(QStringLiteral("ffQualiNewDlg"));
  auto* layout = new QVBoxLayout(ClientArea());
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(10);
  HeaderPanel2 = QndGroup(ClientArea(), "HeaderPanel2");
  rbWelder = QndRadio(HeaderPanel2, "rbWelder", QStringLiteral("Welder"), "xlT_wqsTypeW");
  rbOperator = QndRadio(HeaderPanel2, "rbOperator", QStringLiteral("Operator"), "xlT_wqsTypeO");
  rbWelder->setChecked(true);
  HeaderPanel3 = QndGroup(ClientArea(), "HeaderPanel3");
  rbUnitSI = QndRadio(HeaderPanel3, "rbUnitSI", QStringLiteral("SI units"), nullptr);
  rbUnitUS = QndRadio(HeaderPanel3, "rbUnitUS", QStringLiteral("U.S.  Customary units"), nullptr);
  rbUnitSI->setChecked(true);
  layout->addWidget(HeaderPanel2);
  layout->addWidget(HeaderPanel3);
  layout->addStretch(1);
  resize(319, 241 + Panel1->height());
}

QString TffWeldersQualiNewDlg::ViewNorm() const {
  auto* env = dynamic_cast<IMorvPrintEnvironment*>(GetEnvironment());
  // An environment of another kind, or none, gives an empty norm, which the next line turns into
  // "E".
  const QString norm = env ? env->GUIViewStates().WelderViewState().WorldNorm() : QString();
  return norm.isEmpty() ? QStringLiteral("E") : norm;
}

bool TffWeldersQualiNewDlg::ExecuteTask2(const QString& ATaskName, QStringList& AParams) {
  Q_UNUSED(ATaskName);
  const bool iso = ViewNorm() == u"E";
  // 1. the unit system is asked for ASME and AWS only
  if (GetEnvironment()) {
    // The resize below asks isVisibleTo, because isVisible stays false for a child until the
    // dialog itself is open.
    HeaderPanel3->setVisible(!iso);
    // no empty space where the unit choice was
    resize(319, HeaderPanel3->isVisibleTo(this) ? 241 + Panel1->height() : sizeHint().height());
  }
  // the kind the caller suggests for the person ("O" an operator), else a welder: never the
  // last answer given for someone else
  EnsureCreated();
  // Read before the list is cleared below, since the same list carries the suggestion in and the
  // answers out.
  const bool operatorFits = !AParams.isEmpty() && AParams.front() == u"O";
  (operatorFits ? rbOperator : rbWelder)->setChecked(true);
  // 2. nothing unless OK
  AParams.clear();
  // Cancel also returns true, so a caller knows it by the empty list and not by the result.
  if (ShowModal() != mrOk) return true;
  // 3. the welder type and the unit system
  AParams << (rbOperator->isChecked() ? QStringLiteral("O") : QStringLiteral("W"));
  // The hidden unit group may still hold an earlier choice, as only the welder type is reset
  // above. An operator under norm "E" therefore gives "O", "SI" whatever rbUnitUS says.
  if (iso) AParams << QStringLiteral("SI");
  else AParams << (rbUnitUS->isChecked() ? QStringLiteral("US") : QStringLiteral("SI"));
  return true;
}

void TffWeldersQualiNewDlg::InitLang() {
  TffBaseDlg::InitLang();
  Lingua().TranslateControl(this);
  rbUnitSI->setText(Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_UnitsSI")));
  rbUnitUS->setText(Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_UnitsUS")));
  setWindowTitle(Lingua().Text(QStringLiteral("Actions"), QStringLiteral("acwqNewQuali")));
}

}  // namespace morv
