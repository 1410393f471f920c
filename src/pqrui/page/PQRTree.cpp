/*
 * Shows the register as flat rows, one for each scope, with the scope's pointer as the row's data.
 * Texts, pictures and order are fetched from the scopes through the tree's callbacks, so a changed
 * value mostly needs just a repaint, while notices from the register add and delete rows. Focus
 * runs the other way: TreeFocusChanged sets the active PQR and then tells the page by event.
 * Filtered rows stay in the tree but hidden. Rows have to go before their scopes do, because the
 * nodes hold plain pointers.
 */
#include "pqrui/page/PQRTree.h"

#include <QHeaderView>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "controls/Dpi.h"
#include "controls/ImageList.h"
#include "controls/tree/VTree.h"
#include "data/node/DataTypes.h"
#include "data/node/ValueData.h"
#include "framework/EventBus.h"
#include "framework/StringUtils.h"
#include "framework/Images.h"
#include "lang/dialogs/MorvDialogs.h"
#include "lang/filters/DataFilter.h"
#include "pqr/PQRData.h"
#include "pqr/PQRDataUtils.h"
#include "pqrui/PQRCaptions.h"
#include "pqrui/PQRCommands.h"
#include "views/Events.h"
#include "pqrui/editor/PQRNewDlg.h"
#include "pqrui/print/PQRPrintDlg.h"
#include "pqrui/print/PQRPrintList.h"
#include "pqrui/page/PQRRows.h"
#include "pqrui/PQRUiTexts_p.h"
#include "views/Look.h"

namespace morv {

namespace {

constexpr int kPqrSortColumn = 3;  // ValidUntil

void PqrSend(int AEvent, TObject* AObj) {
  // Without an event bus the event is dropped.
  if (IqorEventFIFO* bus = EventFIFO()) bus->SendEvent(AEvent, AObj);
}


bool PqrScopeFiltered(const TPQRScope* AScope) {
  // A scope without the value counts as not filtered and is shown.
  const TValueData* v = AScope ? AScope->ValueD(QStringLiteral("Filtered")) : nullptr;
  return v && v->GetAsBoolean();
}

}  // namespace

TffPQRTree::TffPQRTree(QWidget* AParent) : TffBase(AParent) {
  setObjectName(QStringLiteral("ffPQRTree"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Tree = new TmyVTree(this);
  Tree->setObjectName(QStringLiteral("Tree"));
  layout->addWidget(Tree);
  TMorvLook::InitTreeLook(Tree, TMorvTreeLookTypes{ltRowData, ltFullRow, ltAutoSort, ltPQR});
  // The options are read back and added to, so that what InitTreeLook has set is kept; the same
  // goes for the selection and paint options below.
  TVTHeaderOptions ho = Tree->Header()->Options();
  ho.Set(hoColumnResize, true).Set(hoDrag, true).Set(hoShowSortGlyphs, true).Set(hoVisible, true);
  Tree->Header()->SetOptions(ho);
  Tree->SetSelectionOptions(Tree->SelectionOptions().Set(toFullRowSelect, true).Set(toExtendedFocus, true));
  Tree->SetPaintOptions(Tree->PaintOptions().Set(toShowHorzGridLines, true).Set(toShowVertGridLines, true));
  Tree->SetDefaultNodeHeight(ScaleDPI(this, 20));

  Tree->OnGetText = [this](TmyVTree*, PVirtualNode N, int C, TVSTTextType, QString& S) { S = CellText(N, C); };
  Tree->OnGetImageIndex = [this](TmyVTree*, PVirtualNode N, TVTImageKind K, int C, bool&, int& Index) {
    // Only the first column has a kind picture; for other columns and image kinds Index keeps the
    // tree's own value.
    if (C == 0 && (K == ikNormal || K == ikSelected)) Index = NormalImageIndex(N);
  };
  Tree->OnAfterCellPaint = [this](TmyVTree*, QPainter& P, PVirtualNode N, int C, const QRect& R) {
    if (C != 0) return;
    // Before InitImages, or for index 4, the picture is null and nothing is drawn.
    const QPixmap light = PQRAlarmPixmap(FImages, StateImageIndex(N), 16);
    // right() is the last pixel inside the cell: in a cell from 0 to 99 the picture starts at 82
    // and ends at 97, two pixels short of the edge. In a row 20 high it sits 2 pixels below the
    // top.
    if (!light.isNull()) P.drawPixmap(QRect(R.right() - 17, R.top() + (R.height() - 16) / 2, 16, 16), light);
  };
  Tree->OnCompareNodes = [this](TmyVTree*, PVirtualNode A, PVirtualNode B, int C, int& Result) {
    TPQRFieldDescriber* captions = PQRCaptions();
    // A column's number is also its place in the catalogue, because TreeInitHeader adds one column
    // for each field in order.
    Result = captions && C >= 0 && C < captions->Count()
                 ? ComparePQRScopes(ScopeOf(A), ScopeOf(B), captions->Items(C)->DataName)
                 : 0;
  };
  Tree->OnFocusChanged = [this](TmyVTree*, PVirtualNode N, int) { TreeFocusChanged(N); };
  Tree->OnDblClick = [this](QObject*) { EditPQR(); };
  connect(Tree->Header(), &QHeaderView::sectionResized, this,
          [this](int ALogical, int, int ANewSize) { TreeColumnResize(ALogical, ANewSize); });

  // The first callback takes changes of values, the second the notices of the lists and the
  // filter.
  FScopesObserver = TObserver::Create([this](const QString& N, TObject* O) { ValueChanged(N, O); },
                                      [this](const QString& N, TObject* O) { RegisterChanged(N, O); });
  TreeInitHeader();
}

TffPQRTree::~TffPQRTree() {
  SetRegister(nullptr);
  // The tree is a child widget and outlives this body; emptied callbacks keep it from calling into
  // an object that is already half destroyed.
  Tree->OnGetText = nullptr;
  Tree->OnGetImageIndex = nullptr;
  Tree->OnAfterCellPaint = nullptr;
  Tree->OnCompareNodes = nullptr;
  Tree->OnFocusChanged = nullptr;
  Tree->OnDblClick = nullptr;
}

TAllPQRData* TffPQRTree::Register() const { return dynamic_cast<TAllPQRData*>(FRegister.get()); }

void TffPQRTree::SetRegister(TAllPQRData* ARegister) {
  // The observer leaves the old register before it joins the new one. An old register that is
  // already gone gives null here and needs no leaving.
  if (TAllPQRData* old = Register()) old->ObserverAbmelden(FScopesObserver);
  FRegister = ARegister;
  if (ARegister) ARegister->ObserverAnmelden(FScopesObserver);
  // Rows left behind would point into a register this tree no longer holds. FRegister is already
  // null by now, so a focus change during the clearing finds no register to write to. Rows of a
  // new register are left to TreeLoadData.
  if (!ARegister) Tree->Clear();
}

bool TffPQRTree::InRegister(const TPQRData* APQR) const {
  const TAllPQRData* reg = Register();
  return APQR && reg && reg->PQRs()->IndexOfData(APQR) >= 0;
}

// ------------------------------------------------------------ columns

void TffPQRTree::TreeInitHeader() {
  // sectionResized is already connected; the flag keeps TreeColumnResize from writing the widths
  // set up here back into the catalogue.
  FBuildingColumns = true;
  TmyVTreeHeader* h = Tree->Header();
  h->ClearColumns();
  if (TPQRFieldDescriber* captions = PQRCaptions()) {
    for (int i = 0; i < captions->Count(); ++i) {
      const TMorvField* field = captions->Items(i);
      TmyVTreeColumn* col = h->Add();
      col->SetText(field->LangID.isEmpty() ? QString() : field->Caption);  // the kind column shows its icons only
      col->Tag = i;
      TVTColumnOptions o = col->Options();
      // A ColWidth of -1 hides the column, a positive one is scaled to the screen, and 0 leaves
      // the column at its default width.
      o.Set(coWrapCaption, true).Set(coVisible, field->ColWidth != -1).Set(coFixed, field->ColFixed);
      col->SetOptions(o);
      if (field->ColWidth > 0) col->SetWidth(ScaleDPI(this, field->ColWidth));
    }
  }
  // With fewer than four columns the sort falls back to the first.
  h->SetSortColumn(h->Count() > kPqrSortColumn ? kPqrSortColumn : 0);
  h->SetSortDirection(sdAscending);
  FBuildingColumns = false;
}

void TffPQRTree::TreeColumnResize(int AColumn, int AWidth) {
  TPQRFieldDescriber* captions = PQRCaptions();
  // A hidden section is reported with width 0, which must not replace the stored width.
  if (FBuildingColumns || !captions || AColumn < 0 || AColumn >= captions->Count() || AWidth <= 0) return;
  // the column's own width: a drag below its heading's width stopped there
  if (const TmyVTreeColumn* col = Tree->Header()->Column(AColumn)) AWidth = std::max(AWidth, col->Width());
  const int dpi = ControlDPI(Tree);
  // Stored for 96 dpi, the reverse of the scaling in TreeInitHeader, with half the divisor added
  // to round: 100 pixels at 144 dpi give (9600 + 72) / 144 = 67. The floor of 20 keeps a dragged
  // column clear of 0 and -1, which have meanings of their own.
  captions->Items(AColumn)->ColWidth = dpi > 0 ? std::max(20, (AWidth * 96 + dpi / 2) / dpi) : AWidth;
}

void TffPQRTree::InitLang() {
  TffBase::InitLang();
  TPQRFieldDescriber* captions = PQRCaptions();
  if (!captions) return;
  captions->InitLang();
  TmyVTreeHeader* h = Tree->Header();
  // Only the headings are replaced, so widths, order and sort column survive a change of language.
  for (int c = 0; c < h->Count() && c < captions->Count(); ++c)
    h->Column(c)->SetText(captions->Items(c)->LangID.isEmpty() ? QString() : captions->Items(c)->Caption);
}

void TffPQRTree::InitImages(IImages* AImages) {
  TffBase::InitImages(AImages);
  FImages = AImages;
  if (!AImages) return;
  Tree->SetImageList(AImages->WorkImageList(TImageListType::ltSmall, true));
  // Both indices are looked up in the small list because that is the one the tree was just given.
  FIdxTest = AImages->GetImageIndex(TImageListType::ltSmall, QStringLiteral("ICON_PQR_ScopeTest"));
  FIdxScope = AImages->GetImageIndex(TImageListType::ltSmall, QStringLiteral("ICON_PQR_ScopeScope"));
}

// ------------------------------------------------------------ rows

TPQRScope* TffPQRTree::ScopeOf(PVirtualNode ANode) const {
  // The cast is unchecked; it holds because both AddChild calls of this class hand over a
  // TPQRScope.
  return static_cast<TPQRScope*>(Tree->GetNodeData(ANode));
}

PVirtualNode TffPQRTree::NodeOf(const TPQRScope* AScope) const { return AScope ? Tree->NodeOfData(AScope) : nullptr; }

TPQRScope* TffPQRTree::FocusedScope() const { return ScopeOf(Tree->FocusedNode()); }

QString TffPQRTree::CellText(PVirtualNode ANode, int AColumn) const {
  TPQRFieldDescriber* captions = PQRCaptions();
  if (!captions || AColumn < 0 || AColumn >= captions->Count()) return {};
  return PQRCellText(ScopeOf(ANode), captions->Items(AColumn)->DataName);
}

int TffPQRTree::NormalImageIndex(PVirtualNode ANode) const {
  const TPQRScope* scope = ScopeOf(ANode);
  if (!scope) return -1;
  // The first scope of a PQR gets the test picture, all later ones the scope picture.
  return scope->Index() == 0 ? FIdxTest : FIdxScope;
}

int TffPQRTree::StateImageIndex(PVirtualNode ANode) const {
  const TPQRScope* scope = ScopeOf(ANode);
  // 4 stands for no picture, also for a node without a scope.
  return scope ? GetWarningImage(scope) : 4;
}

void TffPQRTree::TreeLoadData() {
  Tree->BeginUpdate();
  Tree->Clear();
  if (TAllPQRData* reg = Register())
    reg->IterateScopes([this](TPQRScope* AScope) { Tree->AddChild(nullptr, AScope); });
  Tree->EndUpdate();
  NameWholeNumbers();
  SortNow();
  // The filter runs before ApplyFilter, which only reads each scope's "Filtered" value and shows
  // or hides the row by it.
  PQRDataFilter().FilterNow();
  ApplyFilter();
}

void TffPQRTree::NameWholeNumbers() {
  TPQRFieldDescriber* captions = PQRCaptions();
  const TAllPQRData* reg = Register();
  if (!captions || !reg) return;
  // Collected from every PQR in the register, also those whose rows are hidden, and handed over as
  // a whole list; so it is called again when a PQR is added or a PQRNo changes.
  QStringList numbers;
  for (int i = 0; i < reg->PQRs()->GetCount(); ++i)
    if (const TValueData* no = reg->PQRs()->GetItems(i)->ValueD(QStringLiteral("PQRNo"))) numbers << no->GetS();
  for (int c = 0; c < captions->Count() && c < Tree->Header()->Count(); ++c)
    if (captions->Items(c)->DataName == u"PQRNo") Tree->Header()->Column(c)->SetWholeTexts(numbers);
}

void TffPQRTree::TreeAddData(TPQRScope* AScope, bool ASelect) {
  // A scope can be announced while its PQR is not in the register's list; it gets no row then. Its
  // row comes when the PQR itself is announced as added.
  if (!AScope || !InRegister(AScope->PQR())) return;
  PVirtualNode n = NodeOf(AScope);
  // An existing row is kept, so the notice and the event for the same scope don't make two rows.
  if (!n) {
    n = Tree->AddChild(nullptr, AScope);
    Tree->SetVisible(n, !PqrScopeFiltered(AScope));
  }
  // A row the filter hides is neither focused nor selected.
  if (ASelect && Tree->IsVisible(n)) {
    Tree->ClearSelection();
    Tree->SetFocusedNode(n);
    Tree->SetSelected(n, true);
  }
}

void TffPQRTree::DeleteScope(TPQRScope* AScope) {
  // a focused row hands the focus to the row next to it on the screen
  if (PVirtualNode n = NodeOf(AScope)) Tree->DeleteNode(n);
}

void TffPQRTree::RemoveRowsOf(const TPQRData* APQR) {
  // Gathered first and deleted afterwards, because deleting a node during the walk would take away
  // the one GetNextSibling goes on from.
  std::vector<TPQRScope*> gone;
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNextSibling(n))
    if (TPQRScope* s = ScopeOf(n); s && s->PQR() == APQR) gone.push_back(s);
  for (TPQRScope* s : gone) DeleteScope(s);
}

PVirtualNode TffPQRTree::NearestVisible(PVirtualNode ANode) const { return Tree->NearestShown(ANode); }

void TffPQRTree::ApplyFilter() {
  Tree->BeginUpdate();
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNextSibling(n))
    Tree->SetVisible(n, !PqrScopeFiltered(ScopeOf(n)));
  Tree->EndUpdate();
  PVirtualNode focused = Tree->FocusedNode();
  // The focus may not stay on a hidden row, as the commands work on the focused one.
  if (focused && !Tree->IsVisible(focused)) {
    PVirtualNode next = NearestVisible(focused);
    Tree->SetFocusedNode(next);
    // With no row left to show, the empty focus is reported directly, so that the active PQR
    // becomes null and the header is told.
    if (!next) TreeFocusChanged(nullptr);
  }
}

void TffPQRTree::SortNow() {
  TmyVTreeHeader* h = Tree->Header();
  // SortTree needs a real column; a header without a sort column gets the first.
  if (h->SortColumn() < 0) h->SetSortColumn(0);
  Tree->SortTree(h->SortColumn(), h->SortDirection());
}

std::vector<TPQRScope*> TffPQRTree::ListData() const {
  // Follows the rows as they stand in the tree and leaves out hidden ones, so the printout has the
  // list's sort and filter.
  std::vector<TPQRScope*> rows;
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNextSibling(n))
    if (Tree->IsVisible(n))
      if (TPQRScope* s = ScopeOf(n)) rows.push_back(s);
  return rows;
}

// ------------------------------------------------------------ notices

void TffPQRTree::RegisterChanged(const QString& ANotice, TObject* AObj) {
  if (ANotice == obs::ListItemAdded) {
    // The same notice serves for a scope and for a whole PQR; a PQR brings all its scopes, and the
    // list of numbers grows.
    if (auto* scope = dynamic_cast<TPQRScope*>(AObj)) {
      TreeAddData(scope, false);
    } else if (auto* pqr = dynamic_cast<TPQRData*>(AObj)) {
      if (const TPQRScopeList* scopes = pqr->GetScopeList())
        for (int i = 0; i < scopes->GetCount(); ++i) TreeAddData(scopes->GetItems(i), false);
      NameWholeNumbers();
    }
    QueueRepaint();
  } else if (ANotice == obs::ListItemDeleted) {
    if (auto* scope = dynamic_cast<TPQRScope*>(AObj))
      DeleteScope(scope);
    else if (auto* pqr = dynamic_cast<TPQRData*>(AObj))
      RemoveRowsOf(pqr);
    QueueRepaint();
  } else if (ANotice == u"&ObsFilterChanged") {
    ApplyFilter();
  }
}

void TffPQRTree::ValueChanged(const QString&, TObject* AObj) {
  auto* value = dynamic_cast<TValueData*>(AObj);
  if (value && value->GetDataName() == u"Filtered") {
    // Only this one row is switched; moving the focus off a hidden row is left to ApplyFilter. A
    // "Filtered" value whose holder is not a scope finds no node and changes nothing.
    if (PVirtualNode n = NodeOf(dynamic_cast<TPQRScope*>(value->ParentDataD()))) Tree->SetVisible(n, !value->GetAsBoolean());
    return;
  }
  if (value && value->GetDataName() == u"PQRNo") NameWholeNumbers();
  QueueRepaint();
}

void TffPQRTree::QueueRepaint() {
  // Many changes in one turn of the event loop end in a single repaint.
  if (FRepaintQueued) return;
  FRepaintQueued = true;
  QTimer::singleShot(0, this, [this] {
    FRepaintQueued = false;
    Tree->viewport()->update();
  });
}

void TffPQRTree::TreeFocusChanged(PVirtualNode ANode) {
  TPQRScope* scope = ScopeOf(ANode);
  TPQRData* pqr = scope ? scope->PQR() : nullptr;
  // The register is set before the event goes out, since the page's handler reads GetActPQR to
  // fill the header. Without a focused row the active PQR becomes null.
  if (TAllPQRData* reg = Register()) reg->SetActPQR(pqr);
  if (pqr && pqr->GetScopeList()) pqr->GetScopeList()->SetFocusedData(scope);
  PqrSend(EV_PQR_FOCUSED, pqr);
}

// ------------------------------------------------------------ commands

void TffPQRTree::EditPQR() {
  TPQRScope* scope = FocusedScope();
  // No window is opened here; the page does that when the event reaches it.
  if (TPQRData* pqr = scope ? scope->PQR() : nullptr) PqrSend(EV_PQR_OPEN, pqr);
}

void TffPQRTree::ShowNewPQR(TPQRData* APQR) {
  // Sorting and filtering come first, so that the visibility tested below is that of the current
  // filter.
  SortNow();
  PQRDataFilter().FilterNow();
  ApplyFilter();
  const TPQRScopeList* scopes = APQR->GetScopeList();
  for (int i = 0; scopes && i < scopes->GetCount(); ++i) {
    PVirtualNode n = NodeOf(scopes->GetItems(i));
    if (!n || !Tree->IsVisible(n)) continue;
    Tree->ClearSelection();
    Tree->SetFocusedNode(n);
    Tree->SetSelected(n, true);
    EditPQR();
  }
}

void TffPQRTree::NewPQR() {
  TAllPQRData* reg = Register();
  // A read-only register ends the command before the number is asked for.
  if (!reg || reg->GetReadOnly()) return;
  QString number;
  TffNewPQRDlg dlg(reg);
  if (!dlg.Execute(number)) return;
  // The rows come from the register's notices; ShowNewPQR only looks them up.
  if (TPQRData* pqr = pqrcmd::NewPQR(reg, number)) ShowNewPQR(pqr);
}

void TffPQRTree::CopyPQR() {
  TAllPQRData* reg = Register();
  TPQRScope* scope = FocusedScope();
  // The focused row stands for its whole PQR, so any of its scopes will do as the source.
  TPQRData* source = scope ? scope->PQR() : nullptr;
  if (!reg || reg->GetReadOnly() || !source) return;
  QString number;
  TffNewPQRDlg dlg(reg);
  if (!dlg.Execute(number)) return;
  if (TPQRData* pqr = pqrcmd::CopyPQR(reg, source, number)) ShowNewPQR(pqr);
}

void TffPQRTree::DeletePQR() {
  TAllPQRData* reg = Register();
  TPQRScope* scope = FocusedScope();
  TPQRData* pqr = scope ? scope->PQR() : nullptr;
  if (!reg || reg->GetReadOnly() || !pqr) return;
  const TValueData* no = pqr->ValueD(QStringLiteral("PQRNo"));
  const QString question =
      ReplacePlaceholders(pqrui::PqrTextN("xlT_msg_DeletePQRNamed",
                                          QStringLiteral("Do you really want to delete the PQR \"%s\"?")),
                          {MorvDeleteName(no ? no->GetS() : QString())});
  // The PQR could go while the question is open, so it is held weakly and tested again after the
  // answer.
  TWeak<TBaseData> alive(pqr);
  if (!MorvAskDelete(question) || !alive) return;
  // its window first, then every pointer to it: rows, focus, header
  PqrSend(EV_PQR_DELETED, pqr);
  RemoveRowsOf(pqr);
  // Deleting the rows may already have moved the focus to another PQR. If the active one is still
  // the deleted one, it is set anew from the row now focused, or to null when there is none.
  if (reg->GetActPQR() == pqr) TreeFocusChanged(Tree->FocusedNode());
  pqrcmd::DeletePQR(reg, pqr);
}

void TffPQRTree::PrintPQRList() {
  TPQRFieldDescriber* captions = PQRCaptions();
  if (!captions) return;
  {
    // The inner block destroys the dialog before the preview is built.
    TffPQRPrintDlg dlg;
    dlg.InitLang();
    dlg.SetFieldDescriber(captions);
    if (dlg.ShowModal() != mrOk) {
      dlg.btnCancelClick();  // also the close box: the catalogue as it was
      return;
    }
  }
  TffPQRPrintList preview;
  preview.SetRows(ListData());
  preview.Preview(true);
  preview.ShowModal();
}

}  // namespace morv
