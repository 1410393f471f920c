/*
 * Shows the results of a document's calculations as a table: a fixed set of rows, one column per
 * calculation, and a per-metre, per-hour or per-seam view chosen by radio buttons. Cell texts are
 * not stored here; the tree asks for them through a callback, which reads the calculation at the
 * row's path for the current view. One observer watches the list of calculations: additions and
 * deletions queue a column check, value changes queue a repaint, each on a later turn of the event
 * loop. FColCalcs mirrors the columns, shifted by one because column 0 holds the captions.
 */
#include "costui/CCResults.h"

#include <algorithm>
#include <cstdint>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/Dpi.h"
#include "controls/tree/VTree.h"
#include "cost/CostData.h"
#include "data/node/DataTypes.h"
#include "data/node/ValueData.h"
#include "framework/Observer.h"
#include "lang/Lingua.h"
#include "views/AppData.h"

namespace morv {

namespace {

const QString kSection = QStringLiteral("CostCalc");
// the headings' light blue
const QColor kHeadingColor(0xA6, 0xCA, 0xF0);

QString Text(const QString& AId, const QString& AFallback) {
  // An empty language text counts as missing, so a label shows its English fallback rather than
  // nothing.
  const QString t = Lingua().Text(kSection, AId);
  return t.isEmpty() ? AFallback : t;
}

// A result row: the same path below three parents, with suffixes _M, _H, _S.
TCCResultData CostRow(const char* ACaption, const char* ACode, const QString& APrefix) {
  TCCResultData d;
  d.Caption = QString::fromUtf8(ACaption);
  d.LangCode = QString::fromLatin1(ACode);
  d.DataName[cvPerMetre] = APrefix + QStringLiteral("Cost_M");
  d.DataName[cvPerHour] = APrefix + QStringLiteral("Cost_H");
  d.DataName[cvPerSeam] = APrefix + QStringLiteral("Cost_S");
  return d;
}

// The per-metre name is passed in because it differs: filler wire uses Verbrauch_S_M, gas and flux
// use Verbrauch_M. The other two views share their suffixes.
TCCResultData UseRow(const char* ACaption, const char* ACode, const QString& APrefix, const char* APerMetre) {
  TCCResultData d;
  d.Caption = QString::fromUtf8(ACaption);
  d.LangCode = QString::fromLatin1(ACode);
  d.DataName[cvPerMetre] = APrefix + QString::fromLatin1(APerMetre);
  d.DataName[cvPerHour] = APrefix + QStringLiteral("Verbrauch_H");
  d.DataName[cvPerSeam] = APrefix + QStringLiteral("Verbrauch_S");
  return d;
}

// A heading sets LangCodes instead of LangCode, so InitLang picks its caption by view, and leaves
// DataName empty, so CellText gives blank cells. The paint callbacks take a valid Color as the
// mark of a heading.
TCCResultData Heading(const char* ACaption, const char* AM, const char* AH, const char* AN) {
  TCCResultData d;
  d.Caption = QString::fromUtf8(ACaption);
  d.LangCodes[cvPerMetre] = QString::fromLatin1(AM);
  d.LangCodes[cvPerHour] = QString::fromLatin1(AH);
  d.LangCodes[cvPerSeam] = QString::fromLatin1(AN);
  d.Color = kHeadingColor;
  return d;
}

bool UsUnits(const TBaseData* AData) {
  // The document's unit system wins; the program's setting decides only while there is no
  // document.
  if (AData) return AData->GetWorldUnitSystem() == wuUS;
  return ProgramUnitSystem() == wuUS;
}

}  // namespace

TffCCResults::TffCCResults(QWidget* AParent) : QWidget(AParent) {
  setObjectName(QStringLiteral("ffCCResults"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* top = new QWidget(this);
  top->setObjectName(QStringLiteral("pnlTop"));
  top->setFixedHeight(ScaleDPI(this, 57));
  auto* topLayout = new QVBoxLayout(top);
  topLayout->setContentsMargins(ScaleDPI(this, 8), ScaleDPI(this, 6), ScaleDPI(this, 8), ScaleDPI(this, 4));
  Label1 = new QLabel(top);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont f = Label1->font();
  f.setPixelSize(ScaleDPI(this, 13));
  f.setBold(true);
  Label1->setFont(f);
  QPalette pal = Label1->palette();
  pal.setColor(QPalette::WindowText, QColor(0x00, 0x33, 0x99));
  Label1->setPalette(pal);
  topLayout->addWidget(Label1);
  auto* radios = new QHBoxLayout;
  radios->setSpacing(ScaleDPI(this, 16));
  rbM = new QRadioButton(top);
  rbM->setObjectName(QStringLiteral("rbM"));
  rbH = new QRadioButton(top);
  rbH->setObjectName(QStringLiteral("rbH"));
  rbN = new QRadioButton(top);
  rbN->setObjectName(QStringLiteral("rbN"));
  // Checked before the handlers are connected: the toggle would otherwise run InitLang, which uses
  // Tree, and Tree isn't created yet.
  rbM->setChecked(true);
  int tag = 0;
  for (QRadioButton* rb : {rbM, rbH, rbN}) {
    radios->addWidget(rb);
    // The tag is captured by value, so the buttons keep 0, 1 and 2. One click toggles two buttons;
    // the one going off is ignored.
    connect(rb, &QRadioButton::toggled, this, [this, tag](bool AOn) {
      if (!AOn) return;
      SetViewType(tag);
      InitLang();
    });
    ++tag;
  }
  radios->addStretch(1);
  topLayout->addLayout(radios);
  layout->addWidget(top);

  Tree = new TmyVTree(this);
  Tree->setObjectName(QStringLiteral("Tree"));
  Tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Tree->SetSelectionOptions({toFullRowSelect, toDisableDrawSelection});
  Tree->SetPaintOptions({toHideFocusRect, toHideSelection, toShowHorzGridLines, toShowVertGridLines});
  Tree->SetAutoOptions({toAutoSpanColumns});
  Tree->SetMiscOptions({toReadOnly});
  Tree->setRootIsDecorated(false);
  Tree->GridLineColor = QColor(0xC0, 0xC0, 0xC0);
  Tree->TreeLineColor = QColor(0x80, 0x80, 0x80);
  Tree->Header()->SetOptions({hoVisible, hoColumnResize});
  Tree->Header()->SetHeight(ScaleDPI(this, 30));
  Tree->OnGetText = [this](TmyVTree*, PVirtualNode ANode, int AColumn, TVSTTextType, QString& AText) {
    AText = CellText(RowOfNode(ANode), AColumn);
  };
  Tree->OnPaintText = [this](TmyVTree*, QPainter& ACanvas, PVirtualNode ANode, int AColumn, TVSTTextType) {
    QFont font = Tree->font();
    const int row = RowOfNode(ANode);
    // Captions and whole heading rows are bold. RowOfNode gives -1 for a node without a row, so
    // the row is tested before it is used as an index.
    font.setBold(AColumn == 0 || (row >= 0 && FRows[size_t(row)].Color.isValid()));
    ACanvas.setFont(font);
    // results are computed: grey like every calculated value
    ACanvas.setPen(AColumn == 0 ? Tree->palette().color(QPalette::Text) : QColor(0x50, 0x50, 0x50));
  };
  Tree->OnBeforeCellPaint = [this](TmyVTree*, QPainter& ACanvas, PVirtualNode ANode, int, TVTCellPaintMode AMode,
                                   const QRect& ACell, QRect&) {
    if (AMode != cpmPaint) return;
    const int row = RowOfNode(ANode);
    if (row >= 0 && FRows[size_t(row)].Color.isValid()) ACanvas.fillRect(ACell, FRows[size_t(row)].Color);
  };
  layout->addWidget(Tree, 1);

  FObserver = TObserver::Create(
      [this](const QString& ANotice, TObject* AObj) {
        // calculations added or deleted by anyone: the columns follow on the next turn
        if (ANotice == obs::ListItemAdded || ANotice == obs::ListItemDeleted) {
          ScheduleRebuild();
          return;
        }
        auto* v = dynamic_cast<TValueData*>(AObj);
        // A calculation's name sits at OverView/Name, so the value's parent is the overview and
        // the parent above it the calculation. Another owner's "Name" matches no column in
        // CalcRenamed and changes nothing.
        if (v && v->GetXMLName() == u"Name" && v->ParentData()) CalcRenamed(v->ParentData()->ParentData());
        ScheduleRepaint(v);
      },
      {});
  // The rows and the caption column come before InitLang, which fills in the row captions.
  // Calculation columns follow later, through SetCostData.
  AddRows();
  TmyVTreeColumn* c0 = Tree->Header()->Add();
  c0->SetWidth(ScaleDPI(this, 200));
  InitLang();
}

TffCCResults::~TffCCResults() {
  // The list can outlive this widget, and the observer's callback captures this, so the observer
  // is taken off the list first.
  if (TBaseData* list = FObserved.get()) list->ObserverAbmelden(FObserver);
  // Tree is a child widget, destroyed by the base class after this class's own members. Its
  // callbacks read FRows, so they are cleared while FRows still exists.
  Tree->OnGetText = nullptr;
  Tree->OnPaintText = nullptr;
  Tree->OnBeforeCellPaint = nullptr;
}

void TffCCResults::AddRows() {
  const QString filler = QStringLiteral("Material/FillerMaterial/");
  const QString gas = QStringLiteral("Material/Gas/");
  const QString flux = QStringLiteral("Material/Flux/");
  TCCResultData duration;
  duration.Caption = QStringLiteral("Gesamtdauer");
  duration.LangCode = QStringLiteral("ccRes60");
  // The duration doesn't depend on the view, so all three paths are the same.
  for (QString& path : duration.DataName) path = QStringLiteral("OverView/Dauer");
  FRows = {duration,
           Heading("Kosten pro Meter", "ccRes33", "ccRes30", "ccRes32"),
           CostRow("Zusatzwerkstoff", "ccRes40", filler),
           CostRow("Gas", "ccRes41", gas),
           CostRow("Pulver", "ccRes42", flux),
           CostRow("Lohnkosten", "ccRes43", QStringLiteral("Work/Work/")),
           CostRow("Maschinenkosten", "ccRes44", QStringLiteral("Work/Machine/")),
           CostRow("Gesamtkosten", "ccRes45", QString()),
           Heading("Verbrauch pro Meter", "ccRes34", "ccRes31", "ccRes35"),
           UseRow("Zuatzwerkstoff", "ccRes40", filler, "Verbrauch_S_M"),
           UseRow("Gas", "ccRes41", gas, "Verbrauch_M"),
           UseRow("Pulver", "ccRes42", flux, "Verbrauch_M")};
  Tree->BeginUpdate();
  // the row's index is its node data: the rows never change
  for (size_t i = 0; i < FRows.size(); ++i)
    Tree->AddChild(nullptr, reinterpret_cast<void*>(static_cast<std::intptr_t>(i + 1)));
  Tree->EndUpdate();
}

int TffCCResults::RowOfNode(TVirtualNode* ANode) const {
  if (!ANode) return -1;
  // Undoes the shift by one made in AddRows: stored 1 is row 0, stored 12 is row 11, and a node
  // with no data gives -1.
  const auto i = static_cast<int>(reinterpret_cast<std::intptr_t>(Tree->GetNodeData(ANode))) - 1;
  return i >= 0 && i < RowCount() ? i : -1;
}

TAllCostData* TffCCResults::CostData() const { return dynamic_cast<TAllCostData*>(FCostData.get()); }

void TffCCResults::SetCostData(TAllCostData* AData) {
  FCostData = TWeak<TBaseData>(AData);
  UpdateTree();
}

void TffCCResults::SetViewType(int AType) {
  // FViewType indexes DataName and LangCodes without a further check, so the range is forced here:
  // -1 becomes 0 and 7 becomes 2.
  FViewType = std::clamp(AType, 0, 2);
  QRadioButton* rb = FViewType == cvPerMetre ? rbM : FViewType == cvPerHour ? rbH : rbN;
  if (!rb->isChecked()) {
    // Without the block the toggled handler would call SetViewType again.
    const QSignalBlocker block(rb);
    rb->setChecked(true);
  }
  // the headings name the view ("Costs per hour")
  InitLang();
  Tree->viewport()->update();
}

void TffCCResults::UpdateTree() {
  ++FRebuilds;
  // the list watched follows the document
  TAllCostData* data = CostData();
  TBaseData* list = data ? data->Calcs() : nullptr;
  // The observer moves only when the list is another one, so rebuilding for the same document
  // doesn't register it twice.
  if (FObserved.get() != list) {
    if (TBaseData* old = FObserved.get()) old->ObserverAbmelden(FObserver);
    FObserved = TWeak<TBaseData>(list);
    if (list) list->ObserverAnmelden(FObserver);
  }
  Tree->BeginUpdate();
  TmyVTreeHeader* h = Tree->Header();
  while (h->Count() > 1) h->Delete(h->Count() - 1);
  // Refilled in step with the columns, so that FColCalcs[i] belongs to column i + 1; ColumnCalc,
  // InitLang and CalcRenamed count on this.
  FColCalcs.clear();
  if (data) {
    for (int i = 0; i < data->Calcs()->GetCount(); ++i) {
      TCostCalc* calc = data->Calcs()->GetItems(i);
      if (!calc) continue;
      TmyVTreeColumn* c = h->Add();
      c->SetWidth(ScaleDPI(this, 150));
      c->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
      c->SetCaptionAlignment(Qt::AlignRight);
      c->FObj = calc;
      c->SetText(calc->Title());
      FColCalcs.emplace_back(calc);
    }
  }
  Tree->EndUpdate();
  Tree->viewport()->update();
}

TCostCalc* TffCCResults::ColumnCalc(int AColumn) const {
  // Column 3 reads entry 2. Column 0 and columns past the end give null, and so does an entry
  // whose calculation is gone.
  if (AColumn <= 0 || AColumn > int(FColCalcs.size())) return nullptr;
  return dynamic_cast<TCostCalc*>(FColCalcs[size_t(AColumn - 1)].get());
}

QString TffCCResults::CellText(int ARow, int AColumn) const {
  if (ARow < 0 || ARow >= RowCount()) return {};
  const TCCResultData& row = FRows[size_t(ARow)];
  if (AColumn == 0) return row.Caption;
  const QString& path = row.DataName[FViewType];
  // Heading rows have no path in any view.
  if (path.isEmpty()) return {};
  TCostCalc* calc = ColumnCalc(AColumn);
  return calc ? calc->DisplayText(path) : QString();
}

// Only texts that name a length change for US units: "ccRes33" becomes "ccRes33i", while the
// hourly heading "ccRes30" stays as it is.
QString TffCCResults::UnitCode(const QString& AGiven) {
  if (AGiven == u"ccRes33" || AGiven == u"ccRes34" || AGiven == u"ccRes50") return AGiven + u'i';
  return AGiven;
}

// Runs again after each change of view as well, because the heading rows take their caption from
// the current view.
void TffCCResults::InitLang() {
  const bool us = UsUnits(CostData());
  Label1->setText(Text(QStringLiteral("ccResCaption"), QStringLiteral("Results of all calculations")));
  for (TCCResultData& row : FRows) {
    if (!row.LangCode.isEmpty()) {
      const QString t = Lingua().Text(kSection, row.LangCode);
      // An empty text keeps the caption the row already has, at first the built-in one.
      if (!t.isEmpty()) row.Caption = t;
    } else if (!row.LangCodes[FViewType].isEmpty()) {
      const QString code = us ? UnitCode(row.LangCodes[FViewType]) : row.LangCodes[FViewType];
      const QString t = Lingua().Text(kSection, code);
      if (!t.isEmpty()) row.Caption = t;
    }
  }
  rbM->setText(Text(us ? QStringLiteral("ccRes50i") : QStringLiteral("ccRes50"),
                    us ? QStringLiteral("per foot") : QStringLiteral("per metre")));
  rbH->setText(Text(QStringLiteral("ccRes51"), QStringLiteral("per hour")));
  rbN->setText(Text(QStringLiteral("ccRes52"), QStringLiteral("per seam")));
  // an unnamed calculation's heading is a word of the language
  for (size_t i = 0; i < FColCalcs.size(); ++i)
    if (auto* calc = dynamic_cast<TCostCalc*>(FColCalcs[i].get()))
      if (TmyVTreeColumn* c = Tree->Header()->Column(int(i) + 1)) c->SetText(calc->Title());
  Tree->viewport()->update();
}

void TffCCResults::ScheduleRepaint(const TBaseData* AData) {
  // Each changed value is noted, but one timer serves them all, so a recalculation that writes
  // many results leads to one repaint. With this as its context, the timer's call is dropped when
  // the widget is destroyed first.
  FChanged.Note(AData);
  if (FRepaintQueued) return;
  FRepaintQueued = true;
  ++FRepaints;
  QTimer::singleShot(0, this, [this] { RepaintChanged(); });
}

void TffCCResults::RepaintChanged() {
  // Cleared before the repaint, so a change reported from here on queues a new one.
  FRepaintQueued = false;
  FChanged.Repaint(Tree->viewport(), [this](const TBaseData* ACalc) -> TmyVTreeColumn* {
    // Finds the column of a changed calculation, entry i giving column i + 1; null for a
    // calculation that has no column.
    const auto at = std::find_if(FColCalcs.begin(), FColCalcs.end(),
                                 [ACalc](const TWeak<TBaseData>& c) { return c.get() == ACalc; });
    return at == FColCalcs.end() ? nullptr : Tree->Header()->Column(int(at - FColCalcs.begin()) + 1);
  });
}

void TffCCResults::ScheduleRebuild() {
  // Five calculations added in a row queue one check, which then sees the list with all five.
  if (FRebuildQueued) return;
  FRebuildQueued = true;
  QTimer::singleShot(0, this, [this] {
    FRebuildQueued = false;
    // When UpdateTree has run in the meantime, say through SetCostData, the columns already match
    // and are not built again.
    if (!ColumnsMatchList()) UpdateTree();
  });
}

bool TffCCResults::ColumnsMatchList() const {
  TAllCostData* data = CostData();
  const int count = data ? data->Calcs()->GetCount() : 0;
  // With equal counts, the loop below can index both lists by the same i.
  if (count != int(FColCalcs.size())) return false;
  // Order counts too: columns B, A don't match a list A, B, although both hold the same
  // calculations.
  for (int i = 0; i < count; ++i)
    if (FColCalcs[size_t(i)].get() != data->Calcs()->GetItems(i)) return false;
  return true;
}

// Changes the heading text in place, so columns and their widths stay. A calculation without a
// column is skipped; UpdateTree sets its title when it makes the column.
void TffCCResults::CalcRenamed(TBaseData* ACalc) {
  if (!ACalc) return;
  for (size_t i = 0; i < FColCalcs.size(); ++i)
    if (FColCalcs[i].get() == ACalc)
      if (TmyVTreeColumn* c = Tree->Header()->Column(int(i) + 1))
        if (auto* calc = dynamic_cast<TCostCalc*>(ACalc)) c->SetText(calc->Title());
}

}  // namespace morv
