/*
 * Lists the dates within a chosen period at which qualifications end or their six-month
 * confirmation does, grouped by month, and counts the past ones before it. Changes from the
 * pickers, the date actions and the overdue button end in FillTree, which rebuilds the whole tree
 * from the welder register. The dialog owns the row records in FRows while the tree nodes refer to
 * them, so the tree must be emptied before the records go. The period is read from the settings at
 * construction and written back on close.
 */
#include "welderui/lists/WelderToDoDlg.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <cstdint>

#include "controls/Dpi.h"
#include "controls/edits/DateTimePicker.h"
#include "controls/tree/VTree.h"
#include "framework/DateUtils.h"
#include "data/node/ValueData.h"
#include "framework/Settings.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/texts/Texte.h"
#include "welderui/lists/ToDoPrint.h"
#include "welders/WelderData.h"

namespace morv {

namespace {

QString TdText(const char* ASection, const char* AId, const char* AFallback) {
  const QString t = Lingua().Text(QString::fromLatin1(ASection), QString::fromLatin1(AId));
  return t.isEmpty() ? QString::fromUtf8(AFallback) : t;
}

// the month rows' background
const QColor kToDoMonthColor(0x87, 0xCE, 0xEB);

// The settings section of the period; none without settings.
TXSettingsBase* ToDoSettings() {
  return XSetter ? XSetter->N({QStringLiteral("WQOptions"), QStringLiteral("ToDo")}) : nullptr;
}

// Both limits are included. A missing, invalid or far-off stored date fails here, and ReadSettings
// then uses its default.
bool InStoredRange(const QDate& ADate) {
  return ADate.isValid() && ADate >= QDate(2000, 1, 1) && ADate <= QDate(3000, 12, 31);
}

// The date actions: name, months (0: today).
struct TToDoAction {
  // The name does more than identify: acFromAddExecute chooses by its prefix which end to move and
  // which date to count from, so renaming an action can change what it does.
  const char* name;
  int months;
};
constexpr TToDoAction kToDoActions[] = {
    {"acFromToday", 0},    {"acFromAdd01", 1},    {"acFromAdd02", 2},    {"acFromAdd03", 3},
    {"acFromAdd06", 6},    {"acFromAdd12", 12},   {"acFrom_ToAdd01", 1}, {"acFrom_ToAdd02", 2},
    {"acFrom_ToAdd03", 3}, {"acFrom_ToAdd06", 6}, {"acFrom_ToAdd12", 12}, {"acToToday", 0},
    {"acToAdd01", 1},      {"acToAdd02", 2},      {"acToAdd06", 6},      {"acToAdd12", 12},
};
// what each tool bar shows, in order
constexpr const char* kToDoBarFrom[] = {"acFromToday", "acFromAdd01", "acFromAdd02", "acFromAdd06", "acFromAdd12"};
constexpr const char* kToDoBarFromTo[] = {"acFrom_ToAdd01", "acFrom_ToAdd02", "acFrom_ToAdd03", "acFrom_ToAdd06",
                                          "acFrom_ToAdd12"};
constexpr const char* kToDoBarTo[] = {"acToToday", "acToAdd01", "acToAdd02", "acFrom_ToAdd06", "acFrom_ToAdd12"};

// The tree's columns: data name, caption (section, id, fallback), width at 96 dpi.
struct TToDoColumn {
  const char* name;
  const char* section;
  const char* id;
  const char* fallback;
  int width;
};
// The order is tied to CellText, which answers by column number 0 to 4, and to InitLang, which
// hands out the captions in the same order.
constexpr TToDoColumn kToDoColumns[] = {
    {"Date", "Common", "coDate", "Date", 120},      {"Welder", "WQ", "wWelder", "Welder", 150},
    {"WelderNr", "WQ", "wN4", "Welder no.", 100},  {"Typ", "New", "xlWAEvent", "Event", 220},
    {"Quali", "WQ", "qQuali", "Qualification", 800},
};

}  // namespace

QString TGridData::DateS() const {
  // On a month row 14 March 2025 gives "3/2025": the month is not padded, the year is filled to
  // four digits.
  if (isMainNode()) return QStringLiteral("%1/%2").arg(Time.date().month()).arg(Time.date().year(), 4, 10, QLatin1Char('0'));
  return DateToStr(Time.date());
}

TDlgToDo::TDlgToDo(QWidget* AParent) : TffBase(AParent) {
  setObjectName(QStringLiteral("DlgToDo"));
  setWindowFlag(Qt::Dialog);
  resize(ScaleDPI(this, 1000), ScaleDPI(this, 600));
  auto* layout = new QVBoxLayout(this);

  auto* period = new QGridLayout;
  lblFrom = new QLabel(this);
  lblFrom->setObjectName(QStringLiteral("lblFrom"));
  lblTo = new QLabel(this);
  lblTo->setObjectName(QStringLiteral("lblTo"));
  DatePicker1 = new TmyDateTimePicker(this);
  DatePicker1->setObjectName(QStringLiteral("DatePicker1"));
  DatePicker2 = new TmyDateTimePicker(this);
  DatePicker2->setObjectName(QStringLiteral("DatePicker2"));
  for (TmyDateTimePicker* p : {DatePicker1, DatePicker2}) {
    // the pickers show dates as the rest of the program does (the locale's short format, four-digit year)
    p->setDisplayFormat(LocaleDateFormat());
    p->setCalendarPopup(true);
    connect(p, &TmyDateTimePicker::OnChange, this, [this] { DateChanged(); });
  }
  tbFrom = new QToolBar(this);
  tbFrom->setObjectName(QStringLiteral("tbFrom"));
  tbFromTo = new QToolBar(this);
  tbFromTo->setObjectName(QStringLiteral("tbFromTo"));
  tbTo = new QToolBar(this);
  tbTo->setObjectName(QStringLiteral("tbTo"));
  period->addWidget(lblFrom, 0, 0);
  period->addWidget(DatePicker1, 0, 1);
  period->addWidget(tbFrom, 0, 2);
  period->addWidget(tbFromTo, 1, 2);
  period->addWidget(lblTo, 2, 0);
  period->addWidget(DatePicker2, 2, 1);
  period->addWidget(tbTo, 2, 2);
  period->setColumnStretch(3, 1);
  layout->addLayout(period);

  pnlOverdue = new QWidget(this);
  pnlOverdue->setObjectName(QStringLiteral("pnlOverdue"));
  auto* overdue = new QHBoxLayout(pnlOverdue);
  overdue->setContentsMargins(0, 2, 0, 2);
  lblOverdue = new QLabel(pnlOverdue);
  lblOverdue->setObjectName(QStringLiteral("lblOverdue"));
  lblOverdue->setStyleSheet(QStringLiteral("QLabel { color: #B00000; font-weight: bold; }"));
  btnShowOverdue = new QPushButton(pnlOverdue);
  btnShowOverdue->setObjectName(QStringLiteral("btnShowOverdue"));
  // Moving the start to the earliest overdue date brings the counted dates into the list, as far
  // as the end of the period allows.
  connect(btnShowOverdue, &QPushButton::clicked, this, [this] {
    if (FFirstOverdue.isValid()) SetDateFrom(FFirstOverdue);
  });
  overdue->addWidget(lblOverdue);
  overdue->addWidget(btnShowOverdue);
  overdue->addStretch(1);
  pnlOverdue->hide();
  layout->addWidget(pnlOverdue);

  Tree = new TmyVTree(this);
  Tree->setObjectName(QStringLiteral("Tree"));
  Tree->SetIndent(0);
  Tree->SetDefaultNodeHeight(ScaleDPI(this, 20));
  Tree->Header()->SetHeight(ScaleDPI(this, 24));
  Tree->Header()->SetOptions({hoVisible, hoColumnResize});
  Tree->SetAutoOptions({toAutoSpanColumns});
  Tree->SetPaintOptions({toShowHorzGridLines, toShowVertGridLines, toHideSelection});
  Tree->SetSelectionOptions({toDisableDrawSelection});
  Tree->SetMiscOptions({toReadOnly});
  Tree->setRootIsDecorated(false);
  Tree->setItemsExpandable(false);  // the months are never collapsed
  for (const TToDoColumn& c : kToDoColumns) {
    TmyVTreeColumn* column = Tree->Header()->Add();
    column->SetWidth(ScaleDPI(this, c.width));
  }
  Tree->OnGetText = [this](TmyVTree*, PVirtualNode ANode, int AColumn, TVSTTextType, QString& AText) {
    AText = CellText(ANode, AColumn);
  };
  // Orders by time alone. A month row carries the date of the event that created it, not the first
  // of the month; months still sort correctly, since the dates of different months cannot overlap.
  Tree->OnCompareNodes = [this](TmyVTree*, PVirtualNode A, PVirtualNode B, int, int& AResult) {
    const TGridData* a = Row(A);
    const TGridData* b = Row(B);
    AResult = (!a || !b || a->Time == b->Time) ? 0 : (a->Time < b->Time ? -1 : 1);
  };
  Tree->OnBeforeCellPaint = [this](TmyVTree*, QPainter& ACanvas, PVirtualNode ANode, int, TVTCellPaintMode AMode,
                                   const QRect& ACell, QRect&) {
    if (AMode != cpmPaint) return;
    if (const TGridData* row = Row(ANode); row && row->isMainNode()) ACanvas.fillRect(ACell, kToDoMonthColor);
  };
  Tree->OnPaintText = [this](TmyVTree*, QPainter& ACanvas, PVirtualNode ANode, int, TVSTTextType) {
    QFont font = Tree->font();
    const TGridData* row = Row(ANode);
    // Bold is set in both directions, so a detail row does not depend on the font used for the row
    // painted before it.
    font.setBold(row && row->isMainNode());
    ACanvas.setFont(font);
  };
  layout->addWidget(Tree, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnPrint = new QPushButton(this);
  btnPrint->setObjectName(QStringLiteral("btnPrint"));
  connect(btnPrint, &QPushButton::clicked, this, [this] { Print_Welder_TimeTable(this); });
  Button1 = new QPushButton(this);
  Button1->setObjectName(QStringLiteral("Button1"));
  connect(Button1, &QPushButton::clicked, this, &QWidget::close);
  buttons->addWidget(btnPrint);
  buttons->addWidget(Button1);
  layout->addLayout(buttons);

  // MakeActions puts its actions into the tool bars built above, and InitLang captions those
  // actions, so both must come after the widgets and in this order.
  MakeActions();
  ReadSettings();
  InitLang();
}

// The tree is a child widget, destroyed after this body and after the members, while its callbacks
// use the dialog and its nodes refer to FRows. Unhooking the callbacks and clearing the nodes here
// keeps the tree's own destruction from reaching either.
TDlgToDo::~TDlgToDo() {
  Tree->OnGetText = nullptr;
  Tree->OnCompareNodes = nullptr;
  Tree->OnBeforeCellPaint = nullptr;
  Tree->OnPaintText = nullptr;
  Tree->Clear();
}

// The actions are made first and then placed by name, since one may sit in two bars:
// acFrom_ToAdd06 is in both tbFromTo and tbTo. The month count travels in the action's data.
void TDlgToDo::MakeActions() {
  for (const TToDoAction& a : kToDoActions) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(a.name));
    action->setData(a.months);
    connect(action, &QAction::triggered, this, [this, action] { acFromAddExecute(action); });
    FDateActions.push_back(action);
  }
  for (const char* name : kToDoBarFrom) tbFrom->addAction(DateAction(QString::fromLatin1(name)));
  for (const char* name : kToDoBarFromTo) tbFromTo->addAction(DateAction(QString::fromLatin1(name)));
  for (const char* name : kToDoBarTo) tbTo->addAction(DateAction(QString::fromLatin1(name)));
}

// Returns null for a name not in FDateActions, so the names in the bar tables must match
// kToDoActions exactly.
QAction* TDlgToDo::DateAction(const QString& AName) const {
  for (QAction* a : FDateActions)
    if (a->objectName() == AName) return a;
  return nullptr;
}

void TDlgToDo::InitLang() {
  TffBase::InitLang();
  setWindowTitle(TdText("WQ", "wqToDo", "To-do list"));
  lblFrom->setText(TdText("New", "xlT_From", "from"));
  lblTo->setText(TdText("New", "xlT_To", "to"));
  btnPrint->setText(TdText("New", "xlACPrint", "Print"));
  btnShowOverdue->setText(TdText("WQ", "wqToDoShowOverdue", "List them"));
  UpdateOverdueLine();
  Button1->setText(TdText("New", "xlACClose", "Close"));
  int i = 0;
  for (const TToDoColumn& c : kToDoColumns)
    if (TmyVTreeColumn* column = Tree->Header()->Column(i++)) column->SetText(TdText(c.section, c.id, c.fallback));
  for (QAction* a : FDateActions) {
    const int months = a->data().toInt();
    if (months == 0) {
      a->setText(QStringLiteral("↓"));
      a->setToolTip(TdText("New", "xlT_ToDoToday", "Today"));
      continue;
    }
    a->setText(QStringLiteral("+%1").arg(months));
    a->setToolTip(months == 1 ? TdText("New", "xlT_ToDoAdd1", "add 1 month")
                              : TdText("New", "xlT_ToDoAddN", "add %s months").replace(QStringLiteral("%s"), QString::number(months)));
  }
}

void TDlgToDo::ReadSettings() {
  // While the flag is set DateChanged returns at once, so setting the pickers one after the other
  // cannot fill the tree from a half-read period.
  FReadingSettings = true;
  QDate from, to;
  if (TXSettingsBase* s = ToDoSettings()) {
    if (TXSettingsValue* v = s->ValueWithNull(QStringLiteral("DateFrom"))) from = v->GetDate().date();
    if (TXSettingsValue* v = s->ValueWithNull(QStringLiteral("DateTo"))) to = v->GetDate().date();
  }
  // Each end falls back on its own: the start to today, the end to today plus 12 months.
  if (!InStoredRange(from)) from = Today();
  if (!InStoredRange(to)) to = Today().addMonths(12);
  DatePicker1->SetDate(double(DayNumber(from)));
  DatePicker2->SetDate(double(DayNumber(to)));
  FReadingSettings = false;
}

void TDlgToDo::WriteSettings() {
  TffBase::WriteSettings();
  if (TXSettingsBase* s = ToDoSettings()) {
    s->V(QStringLiteral("DateFrom"))->SetDate(GetDateFrom());
    s->V(QStringLiteral("DateTo"))->SetDate(GetDateTo());
  }
}

// The period is stored at closing, so Button1, which calls close, saves it just as the window's
// own close button does.
void TDlgToDo::closeEvent(QCloseEvent* AEvent) {
  WriteSettings();
  TffBase::closeEvent(AEvent);
}

// The picker holds a day number as a double; the cast drops any fraction, so 45000.75 counts as
// day 45000.
QDate TDlgToDo::GetDateFrom() const { return DateFromDayNumber(qint64(DatePicker1->Date())); }
QDate TDlgToDo::GetDateTo() const { return DateFromDayNumber(qint64(DatePicker2->Date())); }

// The overdue button passes FFirstOverdue by reference, and FillTree resets that member, so ADate
// must not be read after DateChanged.
void TDlgToDo::SetDateFrom(const QDate& ADate) {
  DatePicker1->SetDate(double(DayNumber(ADate)));
  DateChanged();
}

void TDlgToDo::SetDateTo(const QDate& ADate) {
  DatePicker2->SetDate(double(DayNumber(ADate)));
  DateChanged();
}

void TDlgToDo::DateChanged() {
  if (FReadingSettings) return;
  FillTree();
}

void TDlgToDo::AfterSetData() {
  TffBase::AfterSetData();
  if (GetData()) FillTree();
}

void TDlgToDo::acFromAddExecute(QAction* AAction) {
  if (!AAction) return;
  const QString name = AAction->objectName();
  const int months = AAction->data().toInt();
  // The longer prefix is tested first because "acFrom_To" also begins with "acFrom"; the other
  // order would move the start instead of the end. The new end is counted from the start: 31
  // January 2025 plus 1 month gives 28 February 2025, as addMonths falls back to the month's last
  // day. The other actions with months count from the date they move, so each further click adds
  // again.
  if (name.startsWith(u"acFrom_To"))
    SetDateTo(GetDateFrom().addMonths(months));
  else if (name.startsWith(u"acFrom"))
    SetDateFrom(months == 0 ? Today() : GetDateFrom().addMonths(months));
  else if (name.startsWith(u"acTo"))
    SetDateTo(months == 0 ? Today() : GetDateTo().addMonths(months));
}

const TGridData* TDlgToDo::Row(TVirtualNode* ANode) const {
  return ANode ? static_cast<const TGridData*>(Tree->GetNodeData(ANode)) : nullptr;
}

QString TDlgToDo::CellText(TVirtualNode* ANode, int AColumn) const {
  const TGridData* row = Row(ANode);
  if (!row) return {};
  switch (AColumn) {
    case 0: return row->DateS();
    case 1: return row->Name;
    case 2: return row->Nr;
    case 3: return row->Typ;
    case 4: return row->Quali;
    default: return {};
  }
}

// A month row is made when its first event arrives, so months without events have none. Year and
// month are both compared, which keeps March 2025 and March 2026 apart.
TVirtualNode* TDlgToDo::GetMonthNode(const QDateTime& ADate) {
  for (TVirtualNode* n : MonthNodes) {
    const TGridData* row = Row(n);
    if (row && row->Time.date().year() == ADate.date().year() && row->Time.date().month() == ADate.date().month())
      return n;
  }
  auto month = std::make_unique<TGridData>();
  month->Time = ADate;
  // The raw pointer given to the node stays valid after the move below: the unique_ptr goes into
  // FRows, the record keeps its address.
  TVirtualNode* n = Tree->AddChild(nullptr, month.get());
  FRows.push_back(std::move(month));
  MonthNodes.push_back(n);
  return n;
}

void TDlgToDo::FillTree() {
  Tree->BeginUpdate();
  // 1. nothing of the last filling stays
  Tree->Clear();
  // The records go after the nodes that refer to them. MonthNodes is emptied as well, or
  // GetMonthNode would search deleted nodes.
  FRows.clear();
  MonthNodes.clear();
  const QString sixMonthText = TdText("New", "xlWAEndSixMonths", "End of the six-month confirmation");
  const QString validText = TdText("New", "xlWAEndofValidity", "End of validity");
  const QDate from = GetDateFrom();
  const QDate to = GetDateTo();
  const QDate today = Today();
  // Data of another type gives null here, and the filling then ends with an empty tree and no
  // overdue line.
  auto* reg = dynamic_cast<TAllQualiData*>(GetData());
  TWelderList* welders = reg ? reg->GetWelders() : nullptr;
  int id = 0;
  FOverdueCount = 0;
  FFirstOverdue = QDate();
  // 3. one event of a qualification, when its date lies in the period; one
  // before the start that is already past is counted as overdue
  const auto addQuali = [&](TWelder* AWelder, TWeldQuali* AQuali, const QDate& ADate, const QString& AText) {
    // With today 10 March 2025 and a start of 1 June 2025, 1 February counts as overdue, while 1
    // April is neither counted nor listed, as it is still to come. If the start lies before today,
    // past dates from the start on become rows and are not counted.
    if (ADate.isValid() && ADate < from && ADate < today) {
      ++FOverdueCount;
      if (!FFirstOverdue.isValid() || ADate < FFirstOverdue) FFirstOverdue = ADate;
    }
    // Both ends belong to the period; a start after the end yields no rows.
    if (!ADate.isValid() || ADate < from || ADate > to) return;
    AQuali->FTempID = ++id;
    auto row = std::make_unique<TGridData>();
    row->Time = QDateTime(ADate, QTime(0, 0));
    row->Name = TMorvTexte::TreeText(AWelder->ValueD(QStringLiteral("FullName")));
    row->Nr = TMorvTexte::TreeText(AWelder->ValueD(QStringLiteral("WelderNr")));
    row->Typ = AText;
    const TMorvLangTexte texts = TMorvTexte::TreeTexte(AQuali);
    row->Quali = texts.Text2.isEmpty() ? texts.Text1 : texts.Text2;
    row->ID = id;
    Tree->AddChild(GetMonthNode(row->Time), row.get());
    FRows.push_back(std::move(row));
  };
  // 2. the active qualifications of the active welders
  for (int i = 0; welders && i < welders->GetCount(); ++i) {
    auto* welder = dynamic_cast<TWelder*>(welders->GetItems(i));
    if (!welder || !welder->IsActive()) continue;
    TWeldQualiList* qualis = welder->GetQualis();
    for (int j = 0; qualis && j < qualis->GetCount(); ++j) {
      auto* quali = dynamic_cast<TWeldQuali*>(qualis->GetItems(j));
      if (!quali || !quali->IsActive()) continue;
      // World "X" has a single date here. The others can give two, so one qualification may fill
      // two rows or raise the overdue count by two.
      if (quali->GetWorldNorm() == u"X") {
        addQuali(welder, quali, quali->OtherCertUntil(), validText);
      } else {
        addQuali(welder, quali, quali->SixMonth(), sixMonthText);
        addQuali(welder, quali, quali->ValidUntil(), validText);
      }
    }
  }
  Tree->EndUpdate();
  // Months and rows were added in register order, so sorting waits until all are in. The months
  // are expanded by code because setItemsExpandable(false) leaves the user no way to open them.
  Tree->SortTree(0, sdAscending);
  Tree->FullExpand();
  UpdateOverdueLine();
}

void TDlgToDo::UpdateOverdueLine() {
  if (!pnlOverdue) return;
  if (FOverdueCount <= 0) {
    pnlOverdue->hide();
    return;
  }
  const QString text = FOverdueCount == 1
                           ? TdText("WQ", "wqToDoOverdue1", "1 date before %s is overdue.")
                           : TdText("WQ", "wqToDoOverdueN", "%s dates before %s are overdue.");
  // The singular text takes just the date, the plural the number and then the date: a count of 3
  // fills "%s dates before %s are overdue." with 3 and the start of the period. A translation has
  // to keep that order.
  const QStringList args = FOverdueCount == 1 ? QStringList{DateToStr(GetDateFrom())}
                                              : QStringList{QString::number(FOverdueCount), DateToStr(GetDateFrom())};
  lblOverdue->setText(ReplacePlaceholders(text, args));
  // FFirstOverdue is valid here, because FillTree sets it with the first date it counts.
  btnShowOverdue->setToolTip(
      ReplacePlaceholders(TdText("WQ", "wqToDoShowOverdueHint", "The period starts on %s, the first overdue date."),
                          {DateToStr(FFirstOverdue)}));
  pnlOverdue->show();
}

}  // namespace morv
