#include "welderui/lists/WelderFilterPage.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/Dpi.h"
#include "controls/ToggleSwitch.h"
#include "lang/Lingua.h"
#include "lang/filters/FilterB.h"

namespace morv {

namespace {

QString WfText(const char* ASection, const char* AId, const char* AFallback) {
  const QString t = Lingua().Text(QString::fromLatin1(ASection), QString::fromLatin1(AId));
  return t.isEmpty() ? QString::fromUtf8(AFallback) : t;
}

// the hints' colour
const QColor kWelderFilterHintColor(0xA0, 0xB0, 0xE0);

}  // namespace

// ------------------------------------------------------------ the edit

TWelderFilterEdit::TWelderFilterEdit(QWidget* AParent) : QLineEdit(AParent) { setClearButtonEnabled(true); }

void TWelderFilterEdit::SetHint(const QString& AHint) {
  if (FHint == AHint) return;
  FHint = AHint;
  setToolTip(AHint);
  update();
}

void TWelderFilterEdit::paintEvent(QPaintEvent* AEvent) {
  QLineEdit::paintEvent(AEvent);
  if (!text().isEmpty() || hasFocus() || FHint.isEmpty()) return;
  QStyleOptionFrame option;
  initStyleOption(&option);
  QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  r.adjust(2, 0, -2, 0);
  QPainter p(this);
  p.setPen(isEnabled() ? kWelderFilterHintColor : palette().color(QPalette::Disabled, QPalette::Text));
  const QString shown = fontMetrics().elidedText(FHint, Qt::ElideRight, r.width());
  p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

// ------------------------------------------------------------ the delay

TWelderFilterDelay::TWelderFilterDelay(std::function<void()> AOnDue, QObject* AParent)
    : QObject(AParent), FOnDue(std::move(AOnDue)), FTimer(new QTimer(this)) {
  FClock = [] { return QDateTime::currentMSecsSinceEpoch(); };
  FTimer->setSingleShot(true);
  connect(FTimer, &QTimer::timeout, this, [this] {
    Poll();
    // a clock that has not reached the end yet: look again shortly
    if (FRunning) FTimer->start(10);
  });
}

void TWelderFilterDelay::Start() {
  if (FRunning) return;
  FRunning = true;
  FStarted = FClock();
  FTimer->start(kIntervalMs);
}

void TWelderFilterDelay::Stop() {
  FRunning = false;
  FTimer->stop();
}

void TWelderFilterDelay::Poll() {
  if (!FRunning || FClock() - FStarted < kIntervalMs) return;
  Stop();
  if (FOnDue) FOnDue();
}

// ------------------------------------------------------------ the page

namespace {

// A panel with a caption line above its controls.
QVBoxLayout* WfPanel(QWidget* AParent, QVBoxLayout* AOuter, const char* AName, QLabel*& ACaption) {
  auto* frame = new QFrame(AParent);
  frame->setObjectName(QString::fromLatin1(AName));
  frame->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(ScaleDPI(frame, 6), ScaleDPI(frame, 4), ScaleDPI(frame, 6), ScaleDPI(frame, 6));
  layout->setSpacing(ScaleDPI(frame, 4));
  ACaption = new QLabel(frame);
  ACaption->setObjectName(QString::fromLatin1(AName) + QStringLiteral("Caption"));
  QFont f = ACaption->font();
  f.setBold(true);
  ACaption->setFont(f);
  layout->addWidget(ACaption);
  AOuter->addWidget(frame);
  return layout;
}

}  // namespace

TffPropsWelderFilter::TffPropsWelderFilter(QWidget* AParent) : TffBase(AParent) {
  setObjectName(QStringLiteral("ffPropsWelderFilter"));
  setWindowTitle(QStringLiteral("Filter"));
  // wide enough for the hints and the switches' captions beside the welder tree
  setMinimumWidth(ScaleDPI(this, 260));
  FDelay = new TWelderFilterDelay([this] { UpdateFilter(); }, this);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ScrollBox1"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);
  auto* body = new QWidget(scroll);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(ScaleDPI(this, 4), ScaleDPI(this, 4), ScaleDPI(this, 4), ScaleDPI(this, 4));
  column->setSpacing(ScaleDPI(this, 6));
  scroll->setWidget(body);

  auto edit = [this](QVBoxLayout* ALayout, const char* AName) {
    auto* e = new TWelderFilterEdit(ALayout->parentWidget());
    e->setObjectName(QString::fromLatin1(AName));
    connect(e, &QLineEdit::textChanged, this, [this] { OnEditChange(); });
    ALayout->addWidget(e);
    return e;
  };
  auto toggle = [this](QVBoxLayout* ALayout, const char* AName, bool AOn) {
    auto* sw = new TToggleSwitch(ALayout->parentWidget());
    sw->setObjectName(QString::fromLatin1(AName));
    sw->setChecked(AOn);
    connect(sw, &QAbstractButton::clicked, this, [this] { UpdateFilter(); });
    ALayout->addWidget(sw);
    return sw;
  };

  QVBoxLayout* welder = WfPanel(body, column, "pnlWelder", lblWelder);
  eName = edit(welder, "eName");
  eSurName = edit(welder, "eSurName");
  eFirma = edit(welder, "eFirma");
  eAbt = edit(welder, "eAbt");
  eWelderNo = edit(welder, "eWelderNo");

  QVBoxLayout* active = WfPanel(body, column, "pnlActive", lblActive);
  swWelderActiv = toggle(active, "swWelderActiv", true);
  swWelderInactive = toggle(active, "swWelderInactive", false);
  swQualiActive = toggle(active, "swQualiActive", true);
  swQualiInactive = toggle(active, "swQualiInactive", false);

  QVBoxLayout* quali = WfPanel(body, column, "pnlQuali", lblQuali);
  eQualiNorm = edit(quali, "eQualiNorm");
  eQualiWPSNo = edit(quali, "eQualiWPSNo");
  eQualiBelegNr = edit(quali, "eQualiBelegNr");
  eQualiSixMonthVon = edit(quali, "eQualiSixMonthVon");
  cbDate6MonthRange = new QCheckBox(quali->parentWidget());
  cbDate6MonthRange->setObjectName(QStringLiteral("cbDate6MonthRange"));
  connect(cbDate6MonthRange, &QCheckBox::clicked, this, [this] { cbDate6MonthRangeClick(); });
  quali->addWidget(cbDate6MonthRange);
  eQualiSixMonthBis = edit(quali, "eQualiSixMonthBis");
  eQualiSixMonthBis->setEnabled(false);
  swScopeTest = toggle(quali, "swScopeTest", false);
  swScopeRange = toggle(quali, "swScopeRange", false);
  eScopeProcess = edit(quali, "eScopeProcess");
  eScopePoT = edit(quali, "eScopePoT");
  eScopeJointType = edit(quali, "eScopeJointType");
  eScopeMatGroup = edit(quali, "eScopeMatGroup");
  eScopeFillerGroup = edit(quali, "eScopeFillerGroup");
  eScopeFiller = edit(quali, "eScopeFiller");
  eScopeThickness = edit(quali, "eScopeThickness");
  eScopeDiameter = edit(quali, "eScopeDiameter");
  eScopePosition = edit(quali, "eScopePosition");
  // a scope value typed while neither scope is searched would find nothing:
  // the range of qualification is searched (what a coordinator asks for),
  // and its switch shows it
  for (TWelderFilterEdit* e : {eScopeProcess, eScopePoT, eScopeJointType, eScopeMatGroup, eScopeFillerGroup,
                               eScopeFiller, eScopeThickness, eScopeDiameter, eScopePosition})
    connect(e, &QLineEdit::textEdited, this, [this](const QString& AText) {
      if (!AText.trimmed().isEmpty() && !swScopeTest->isChecked() && !swScopeRange->isChecked())
        swScopeRange->setChecked(true);
    });
  column->addStretch(1);
  InitLang();
}

TWelderQualiFilter& TffPropsWelderFilter::Filter() const { return FFilter ? *FFilter : WelderQualiFilter(); }

void TffPropsWelderFilter::AfterSetData() {
  TffBase::AfterSetData();
  if (GetData()) UpdateFilter();
}

void TffPropsWelderFilter::OnEditChange() { FDelay->Start(); }

void TffPropsWelderFilter::cbDate6MonthRangeClick() {
  eQualiSixMonthBis->setEnabled(cbDate6MonthRange->isChecked());
  InitLangSixMonth();
  FDelay->Start();
}

void TffPropsWelderFilter::UpdateFilter() {
  FDelay->Stop();
  FillFilterData();
  ++FApplications;
  if (TBaseData* data = GetData()) Filter().Execute(data);
}

void TffPropsWelderFilter::SetFilterScope(TWelderQualiFilter& AFilter, const QString& AScopePart) const {
  const TMorvFilterOptions contains{TMorvFilterOption::foContains};
  const TMorvFilterOptions number{TMorvFilterOption::foZahl};
  const struct {
    const TWelderFilterEdit* edit;
    const char* value;
    bool process;
    TMorvFilterOptions options;
  } scope[] = {
      {eScopePoT, "wqsPlateOrTube", false, contains},      {eScopeJointType, "wqsJointtype", false, contains},
      {eScopeMatGroup, "wqsWksgroup", false, contains},    {eScopeThickness, "wqsThickness", false, number},
      {eScopeDiameter, "wqsDiameter", false, number},      {eScopeProcess, "wqsProcess", true, contains},
      {eScopeFillerGroup, "wqsSZWgroup", true, contains}, {eScopeFiller, "wqsFiller", true, contains},
      {eScopePosition, "wqsPosition", true, contains},
  };
  // a process value is searched in every process of the test, a process
  // also in the processes the test names for itself ("141, 135": each
  // qualifies itself), and the thickness of a butt weld where the range
  // puts it: the deposited thickness of its processes
  auto path = [](const QString& APart, bool AProcess, const char* AValue) {
    QString name = QStringLiteral("Qualification/");
    if (AProcess) name += QStringLiteral("WeldQualiProcess/Idx-*/");
    return name + QStringLiteral("WeldQualiScope/") + APart + u'/' + QString::fromLatin1(AValue);
  };
  for (const auto& s : scope) {
    QString name = path(AScopePart, s.process, s.value);
    if (s.edit == eScopeThickness) name += u'|' + path(AScopePart, true, "wqsFillerThickness");
    if (s.edit == eScopeProcess) name = path(QStringLiteral("Typ-T"), false, s.value) + u'|' + name;
    AFilter.SetFilterValue(QStringLiteral("Q"), name, s.options, s.edit->text());
  }
}

void TffPropsWelderFilter::FillFilterData() {
  TWelderQualiFilter& filter = Filter();
  // 1. nothing of the last application stays
  filter.Clear();
  // 2. the scopes
  if (swScopeTest->isChecked()) SetFilterScope(filter, QStringLiteral("Typ-T"));
  if (swScopeRange->isChecked()) SetFilterScope(filter, QStringLiteral("Typ-R"));
  // 3. the qualifications
  const QString q = QStringLiteral("Q");
  const QString w = QStringLiteral("W");
  const QString state = QStringLiteral("State");
  const QString none = QStringLiteral("NoValue");
  const TMorvFilterOptions multi{TMorvFilterOption::foFull, TMorvFilterOption::foMulti};
  const TMorvFilterOptions contains{TMorvFilterOption::foContains};
  filter.SetFilterValue(q, state, multi, swQualiActive->isChecked() ? QStringLiteral("1") : none);
  filter.SetFilterValue(q, state, multi, swQualiInactive->isChecked() ? QStringLiteral("0") : none);
  filter.SetFilterValue(q, QStringLiteral("ProofNorm"), contains, eQualiNorm->text());
  filter.SetFilterValue(q, QStringLiteral("WPS"), contains, eQualiWPSNo->text());
  filter.SetFilterValue(q, QStringLiteral("BelegNumber"), contains, eQualiBelegNr->text());
  const QString sixMonth = QStringLiteral("SixMonth");
  if (cbDate6MonthRange->isChecked()) {
    filter.SetFilterValue(q, sixMonth, {TMorvFilterOption::foDateFrom}, eQualiSixMonthVon->text());
    filter.SetFilterValue(q, sixMonth, {TMorvFilterOption::foDateTo}, eQualiSixMonthBis->text());
  } else {
    filter.SetFilterValue(q, sixMonth, {TMorvFilterOption::foDate}, eQualiSixMonthVon->text());
  }
  // 4. the welders
  filter.SetFilterValue(w, state, multi, swWelderActiv->isChecked() ? QStringLiteral("1") : none);
  filter.SetFilterValue(w, state, multi, swWelderInactive->isChecked() ? QStringLiteral("0") : none);
  filter.SetFilterValue(w, QStringLiteral("Name"), contains, eName->text());
  filter.SetFilterValue(w, QStringLiteral("SurName"), contains, eSurName->text());
  filter.SetFilterValue(w, QStringLiteral("Firma"), contains, eFirma->text());
  filter.SetFilterValue(w, QStringLiteral("Depart"), contains, eAbt->text());
  filter.SetFilterValue(w, QStringLiteral("WelderNr"), contains, eWelderNo->text());
}

void TffPropsWelderFilter::InitLangSixMonth() {
  eQualiSixMonthBis->SetHint(WfText("New", "xlT_6MonthTo", "Six-month confirmation to"));
  eQualiSixMonthVon->SetHint(cbDate6MonthRange->isChecked()
                                 ? WfText("New", "xlT_6MonthFrom", "Six-month confirmation from")
                                 : WfText("New", "xlT_6MonthEquals", "Six-month confirmation on"));
}

void TffPropsWelderFilter::InitLang() {
  TffBase::InitLang();
  setWindowTitle(WfText("New", "xlT_Search_Filter", "Filter"));
  lblActive->setText(WfText("Common", "coState", "State"));
  lblWelder->setText(WfText("New", "xlT_WelderOperator", "Welder / operator"));
  lblQuali->setText(WfText("New", "xlT_wpsQualification", "Qualification"));
  eName->SetHint(WfText("WQ", "wN5", "Last name"));
  eSurName->SetHint(WfText("WQ", "wN0", "First name"));
  eFirma->SetHint(WfText("WQ", "wN3", "Company"));
  eAbt->SetHint(WfText("WQ", "wN1", "Department"));
  eWelderNo->SetHint(WfText("WQ", "wN4", "Welder no."));
  eQualiNorm->SetHint(WfText("WQ", "qRegulation", "Regulation") + QStringLiteral(" / ") +
                      WfText("WQ", "qTestStandard", "Test standard"));
  eQualiWPSNo->SetHint(WfText("New", "xlT_wqsWPS", "WPS"));
  QString reference = WfText("New", "xlT_wqsReferenceNo", "Reference no.").trimmed();
  if (reference.endsWith(u':')) reference.chop(1);
  eQualiBelegNr->SetHint(reference.trimmed());
  eScopeProcess->SetHint(WfText("WQ", "qN1", "Welding process"));
  eScopePoT->SetHint(WfText("WQ", "qN2", "Plate / pipe"));
  eScopeJointType->SetHint(WfText("WQ", "qN3", "Joint type"));
  eScopeMatGroup->SetHint(WfText("WQ", "qN4", "Material group"));
  eScopeFillerGroup->SetHint(WfText("New", "xlT_SZWGroup", "Filler material group"));
  eScopeFiller->SetHint(WfText("WQ", "qN5", "Filler material"));
  eScopeThickness->SetHint(WfText("WQ", "qN6", "Thickness"));
  eScopeDiameter->SetHint(WfText("WQ", "qN7", "Outside diameter"));
  eScopePosition->SetHint(WfText("WQ", "qN8", "Welding position"));
  const struct {
    TToggleSwitch* sw;
    const char* id;
    const char* fallback;
  } switches[] = {
      {swWelderActiv, "xlT_ShowActiveWelders", "Show active welders"},
      {swWelderInactive, "xlT_ShowInactiveWelders", "Show inactive welders"},
      {swQualiActive, "xlT_ShowActiveQualis", "Show active qualifications"},
      {swQualiInactive, "xlT_ShowInactiveQualis", "Show inactive qualifications"},
      {swScopeTest, "xlT_SearchWeldTestDetails", "Search the test piece"},
      {swScopeRange, "xlT_SearchRangeOfApproval", "Search the range of qualification"},
  };
  for (const auto& s : switches) {
    const QString t = WfText("New", s.id, s.fallback);
    s.sw->SetCaptionOn(t);
    s.sw->SetCaptionOff(t);
  }
  cbDate6MonthRange->setText(WfText("New", "xlT_6MonthUseRange", "Use a period"));
  InitLangSixMonth();
}

}  // namespace morv
