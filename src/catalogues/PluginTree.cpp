#include "catalogues/PluginTree.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogues/PluginManager.h"
#include "controls/Colors.h"
#include "controls/tree/VTreeHeader.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/Platform.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "views/DMImages.h"
#include "views/Look.h"

namespace morv {

namespace {

// Lower case of the letters A to Z only.
QString LowerAZ(QString S) {
  for (QChar& c : S)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  return S;
}

QString ActionText(const QString& AId) { return Lingua().Text(QStringLiteral("Actions"), AId); }

}  // namespace


TLinkOpener& TffPluginTreeBase::LinkOpener() {
  static TLinkOpener opener = [](const QString& AAddress) {
    QString err;
    const bool ok = myShellExecute(QStringLiteral("open"), AAddress, QString(), QString(), &err);
    if (!ok) MorvMsgDlg(err, mtError, {mbOK});
    return ok;
  };
  return opener;
}

TffPluginTreeBase::TffPluginTreeBase(QWidget* AParent, TPluginDataClass ADataClass)
    : TffBaseTree(AParent), FPlugInDatas(std::make_unique<TPluginDatas>(ADataClass)) {
  setObjectName(QStringLiteral("ffPluginTreeBase"));
  FormCreate();
}

TffPluginTreeBase::~TffPluginTreeBase() {
  if (Tree) {
    Tree->CancelEditNode();
    Tree->OnFocusChanged = nullptr;
  }
}

void TffPluginTreeBase::FormCreate() {
  TMorvLook::InitTreeLook(Tree, TMorvTreeLookTypes{ltRowData, ltFullRow, ltAutoSort});
  auto* lay = qobject_cast<QVBoxLayout*>(layout());

  EditToolbar = new QToolBar(this);
  EditToolbar->setObjectName(QStringLiteral("EditToolbar"));
  acNew = EditToolbar->addAction(QIcon(), QStringLiteral("+"));
  acNew->setObjectName(QStringLiteral("acNew"));
  acCopy = EditToolbar->addAction(QIcon(), QStringLiteral("++"));
  acCopy->setObjectName(QStringLiteral("acCopy"));
  acDelete = EditToolbar->addAction(QIcon(), QStringLiteral("-"));
  acDelete->setObjectName(QStringLiteral("acDelete"));
  connect(acNew, &QAction::triggered, this, [this] { DoNew(); });
  connect(acCopy, &QAction::triggered, this, [this] { DoCopy(); });
  connect(acDelete, &QAction::triggered, this, [this] { DoDelete(); });
  EditToolbar->setVisible(false);
  if (TDMImages* images = DMImages()) {
    EditToolbar->setIconSize(QSize(images->Size(ltSmall), images->Size(ltSmall)));
    const int size = images->Size(ltSmall);
    for (auto [action, name] :
         {std::pair{acNew, "Doc_Add"}, {acCopy, "Doc_Copy"}, {acDelete, "Doc_Delete"}}) {
      const int index = images->GetImageIndex(ltSmall, QString::fromLatin1(name));
      if (index < 0) continue;
      QPixmap pm(size, size);
      pm.fill(Qt::transparent);
      QPainter p(&pm);
      images->Draw(p, 0, 0, index, true);
      p.end();
      action->setIcon(QIcon(pm));
    }
    EditToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }

  GridPanel1 = new QWidget(this);
  GridPanel1->setObjectName(QStringLiteral("GridPanel1"));
  auto* grid = new QGridLayout(GridPanel1);
  grid->setContentsMargins(2, 2, 2, 2);
  eFind = new QLineEdit(GridPanel1);
  eFind->setObjectName(QStringLiteral("eFind"));
  eFind->setClearButtonEnabled(true);
  cFilterBox = new QComboBox(GridPanel1);
  cFilterBox->setObjectName(QStringLiteral("cFilterBox"));
  grid->addWidget(eFind, 0, 0);
  grid->addWidget(cFilterBox, 0, 1);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 1);
  cFilterBox->setMinimumContentsLength(14);
  lay->insertWidget(0, EditToolbar);
  lay->insertWidget(1, GridPanel1);

  connect(eFind, &QLineEdit::textChanged, this, [this] { DoFilter(); });
  eFind->installEventFilter(this);
  connect(cFilterBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cFilterBoxChange(); });

  Tree->installEventFilter(this);
  Tree->viewport()->installEventFilter(this);
  // another column dragged wider or narrower: the last one fills the width again
  connect(Tree->Header(), &QHeaderView::sectionResized, this, [this](int Logical, int, int) {
    if (Logical != FStretchColumn) StretchLastColumn();
  });
  Tree->viewport()->setMouseTracking(true);
  Tree->OnGetText = [this](TmyVTree*, PVirtualNode Node, int Column, TVSTTextType, QString& Text) {
    Text = ColToText(Column, NodeData(Node));
  };
  Tree->OnCompareNodes = [this](TmyVTree*, PVirtualNode N1, PVirtualNode N2, int Column, int& Result) {
    TPluginDataBase* d1 = NodeData(N1);
    TPluginDataBase* d2 = NodeData(N2);
    if (!d1 || !d2) {
      Result = 0;
      return;
    }
    // plain code-unit order
    Result = ColToText(Column, d1).compare(ColToText(Column, d2), Qt::CaseSensitive);
  };
  Tree->OnFocusChanged = [this](TmyVTree*, PVirtualNode Node, int) {
    UpdateActions();
    RowLeft(NodeData(Node));
    if (FOnTreeChanged) FOnTreeChanged(this, NodeData(Node));
  };
  Tree->OnAfterCellPaint = [this](TmyVTree* S, QPainter& C, PVirtualNode N, int Col, const QRect& R) {
    TreeAfterCellPaint(S, C, N, Col, R);
  };
  Tree->OnCreateEditor = [this](TmyVTree*, PVirtualNode Node, int Column, IVTEditLinkPtr& Link) {
    TPluginDataBase* d = NodeData(Node);
    TTreeParam* p = ColToParam(Column, d);
    if (p) Link = std::make_shared<TWPSTreeEditor>(this, p, Column);
  };
  Tree->OnEditing = [this](TmyVTree*, PVirtualNode Node, int, bool& Allowed) {
    Allowed = FEdit_CanEdit && NodeData(Node) != nullptr;
  };
  Tree->OnDblClick = [this](QObject*) { TreeDblClick(); };
  Tree->OnMouseUp = [this](QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    if (Button != Qt::LeftButton) return;
    if (const TTreePlugInItem* item = LinkAt(Tree->GetNodeAt(X, Y), Tree->GetColumnAt(X), X)) OpenLink(*item);
  };
  UpdateActions();
}

void TffPluginTreeBase::InitLang() {
  TffBaseTree::InitLang();
  eFind->setPlaceholderText(ActionText(QStringLiteral("aceFind")));
  eFind->setToolTip(eFind->placeholderText());
  acNew->setToolTip(ActionText(QStringLiteral("acNew")));
  acNew->setText(acNew->toolTip());
  acCopy->setToolTip(ActionText(QStringLiteral("acCopy")));
  acCopy->setText(acCopy->toolTip());
  acDelete->setToolTip(ActionText(QStringLiteral("acDelete")));
  acDelete->setText(acDelete->toolTip());
  TmyVTreeHeader* h = Tree->Header();
  for (int i = 0; i < h->Count() && i < int(FColumns.size()); ++i) {
    const TCatalogueColumn& c = FColumns[std::size_t(i)];
    QString cap = c.CaptLangID;
    Lingua().Plugin(cap, QString());
    // a caption the file writes per language was translated when it was read
    if (cap == c.CaptLangID) cap = c.Caption;
    h->Column(i)->SetText(cap);
  }
}

TPluginDataBase* TffPluginTreeBase::NodeData(PVirtualNode Node) const {
  return Node ? static_cast<TPluginDataBase*>(Tree->GetNodeData(Node)) : nullptr;
}

std::vector<const TPluginDataBase*> TffPluginTreeBase::RowRecords() const {
  std::vector<const TPluginDataBase*> r;
  for (PVirtualNode n = Tree->GetFirstChild(Tree->RootNode()); n; n = Tree->GetNextSibling(n))
    if (const TPluginDataBase* d = NodeData(n)) r.push_back(d);
  return r;
}

PVirtualNode TffPluginTreeBase::NodeOf(const TPluginDataBase* AData) const { return Tree->NodeOfData(AData); }

TTreeParam* TffPluginTreeBase::ColToParam(int ACol, TPluginDataBase* AData) {
  if (!AData || ACol < 0 || ACol >= int(FColumns.size())) return nullptr;
  return &AData->PN(FColumns[std::size_t(ACol)].DataName);
}

QString TffPluginTreeBase::ColToText(int ACol, TPluginDataBase* AData) {
  TTreeParam* p = ColToParam(ACol, AData);
  if (!p) return QString();
  // the material type is kept as its code ("STEEL") and shown as its text in
  // the interface language, as the picker's edit and the WPS show it
  if (p->Name.compare(QLatin1String("MAT_Type"), Qt::CaseInsensitive) == 0 && !p->S.isEmpty()) {
    const QString text = Lingua().TextNLUV(QStringLiteral("xl_GWMatType_LU"), p->S);
    if (!text.isEmpty()) return text;
  }
  return p->S;
}

void TffPluginTreeBase::LoadFromXML(const pugi::xml_document& ADoc, bool ALoadAll) {
  Tree->CancelEditNode();
  Tree->Clear();
  FFilterInfo = nullptr;
  FPlugInDatas->Clear();
  FPlugInDatas->FFilter.clear();
  FPlugInDatas->FInfo.Clear();
  TMorvPluginIO::LoadFromXML(ADoc, *FPlugInDatas, ALoadAll);
  FColumns.clear();
  TMorvPluginIO::LoadFromXMLHeader(ADoc, FColumns);

  Tree->BeginUpdate();
  Tree->DDR().Clear();
  for (const TCatalogueColumn& c : FColumns) {
    TMyVTreeDataDescr* d = Tree->DDR().Add(c.DataName, c.Caption, c.ColWidth96);
    d->CaptLangID = c.CaptLangID;
    d->AutoWidth = c.AutoWidth;
    d->Aligment = c.Alignment;
    d->WordWrap = c.WordWrap;
  }
  UpdateCaption();
  UpdateFilterBox();
  for (TPluginDataBase* r : FPlugInDatas->Records()) Tree->AddChild(nullptr, r);
  Tree->Header()->SetSortColumn(NoColumn);
  Tree->InitHeaderColsByDDR(96);
  for (int i = 0; i < int(FColumns.size()) && i < Tree->Header()->Count(); ++i)
    Tree->Header()->Column(i)->SetText(FColumns[std::size_t(i)].Caption);
  AnalyzePluginInfo();
  FLinkColumn = -1;
  const QString sheetCol = FPlugInDatas->FInfo.Values.value(QStringLiteral("SheetColumn"));
  for (int i = 0; !sheetCol.isEmpty() && i < int(FColumns.size()); ++i)
    if (FColumns[std::size_t(i)].DataName.compare(sheetCol, Qt::CaseInsensitive) == 0) {
      FLinkColumn = i;
      break;
    }
  Tree->EndUpdate();
  FStretchColumn = -1;
  const bool autoColumn = std::any_of(FColumns.begin(), FColumns.end(), [](const auto& c) { return c.AutoWidth; });
  if (TmyVTreeColumn* last = Tree->Header()->LastVisibleColumn(); last && !autoColumn) {
    FStretchColumn = last->Index();
    FStretchDesign = last->Width();
  }
  StretchLastColumn();
  DoFilter();
}

void TffPluginTreeBase::StretchLastColumn() {
  TmyVTreeHeader* h = Tree->Header();
  TmyVTreeColumn* last = FStretchColumn >= 0 && FStretchColumn < h->Count() ? h->Column(FStretchColumn) : nullptr;
  if (!last || FStretching || !last->Visible()) return;
  int others = 0;
  for (int i = 0; i < h->Count(); ++i)
    if (i != FStretchColumn && h->Column(i)->Visible()) others += h->Column(i)->Width();
  const int w = std::max(FStretchDesign, Tree->viewport()->width() - others);
  if (w == last->Width()) return;
  FStretching = true;
  last->SetWidth(w);
  FStretching = false;
}

void TffPluginTreeBase::UpdateCaption() {
  setWindowTitle(QString());
  const QString cap = FPlugInDatas->FInfo.Values.value(QStringLiteral("Caption"));
  if (cap.isEmpty()) return;
  QString t = cap;
  Lingua().Plugin(t, QString());
  setWindowTitle(t);
  // the tab sheet that holds the frame shows it too
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(this) || tabs->widget(i) == this) tabs->setTabText(i, t);
      break;
    }
  }
}

void TffPluginTreeBase::UpdateFilterBox() {
  QSignalBlocker block(cFilterBox);
  cFilterBox->clear();
  for (const TFilterInfo& f : FPlugInDatas->FFilter) cFilterBox->addItem(f.Caption);
  cFilterBox->setCurrentIndex(-1);
  cFilterBox->setEnabled(!FPlugInDatas->FFilter.empty());
}

void TffPluginTreeBase::AnalyzePluginInfo() {
  const QString sort = FPlugInDatas->FInfo.Values.value(QStringLiteral("SortColumn"));
  if (sort.isEmpty()) return;
  for (const QString& part : sort.split(u',')) {
    for (int i = 0; i < int(FColumns.size()); ++i) {
      if (FColumns[std::size_t(i)].DataName == part) {
        Tree->Header()->SetSortColumn(i);
        Tree->SortTree(i, sdAscending);
        return;
      }
    }
  }
}

void TffPluginTreeBase::cFilterBoxChange() {
  const int i = cFilterBox->currentIndex();
  FFilterInfo =
      (i >= 0 && i < int(FPlugInDatas->FFilter.size())) ? &FPlugInDatas->FFilter[std::size_t(i)] : nullptr;
  DoFilter();
}

void TffPluginTreeBase::DoFilter() {
  Tree->BeginUpdate();
  for (PVirtualNode n = Tree->GetFirstChild(Tree->RootNode()); n; n = Tree->GetNextSibling(n)) {
    TPluginDataBase* d = NodeData(n);
    Tree->SetVisible(n, d && isInSearchFilter(d) && isInSpecialFilter(d));
  }
  Tree->EndUpdate();
  PVirtualNode f = Tree->FocusedNode();
  if (f && !Tree->IsVisible(f)) Tree->SetFocusedNode(Tree->GetFirstVisible());
}

bool TffPluginTreeBase::SearchMatches(const QString& ASearch, const QString& ACellText) {
  QString cell = ACellText;
  if (!ASearch.contains(u'.')) cell.remove(u'.');
  if (!ASearch.contains(u' ')) cell.remove(u' ');
  if (!ASearch.contains(u'-')) cell.remove(u'-');
  return LowerAZ(cell).contains(LowerAZ(ASearch));
}

bool TffPluginTreeBase::RowMatches(PVirtualNode Node, const QString& ASearch) {
  TPluginDataBase* d = NodeData(Node);
  if (!d || ASearch.isEmpty()) return false;
  for (int c = 0; c < int(FColumns.size()); ++c)
    if (SearchMatches(ASearch, ColToText(c, d))) return true;
  return false;
}

bool TffPluginTreeBase::isInSearchFilter(TPluginDataBase* AData) {
  const QString s = eFind->text();
  if (s.trimmed().isEmpty()) return true;
  for (int c = 0; c < int(FColumns.size()); ++c)
    if (SearchMatches(s, ColToText(c, AData))) return true;
  return false;
}

bool TffPluginTreeBase::isInSpecialFilter(TPluginDataBase*) { return true; }

QColor TffPluginTreeBase::FindColor() const { return eFind->palette().color(QPalette::Text); }

bool TffPluginTreeBase::FindNext() {
  const QString s = eFind->text();
  PVirtualNode f = Tree->FocusedNode();
  PVirtualNode start = nullptr;
  if (f)
    for (PVirtualNode n = Tree->GetNextSibling(f); n && !start; n = Tree->GetNextSibling(n))
      if (Tree->IsVisible(n)) start = n;
  if (!start) start = Tree->GetFirstVisible();
  bool found = false;
  if (start) {
    PVirtualNode n = start;
    do {
      if (RowMatches(n, s)) {
        Tree->SetFocusedNode(n);
        Tree->ScrollIntoView(n, false);
        found = true;
        break;
      }
      PVirtualNode next = nullptr;
      for (PVirtualNode m = Tree->GetNextSibling(n); m && !next; m = Tree->GetNextSibling(m))
        if (Tree->IsVisible(m)) next = m;
      n = next ? next : Tree->GetFirstVisible();
    } while (n && n != start);
  }
  QPalette pal = eFind->palette();
  pal.setColor(QPalette::Text, found ? QColor(Qt::black) : QColor(Qt::red));
  eFind->setPalette(pal);
  return found;
}

// --- links

const TTreePlugInItem* TffPluginTreeBase::LinkAt(PVirtualNode Node, int Column, int X) const {
  if (FLinkColumn < 0 || Column != FLinkColumn) return nullptr;
  TPluginDataBase* d = NodeData(Node);
  if (!d) return nullptr;
  TmyVTreeColumn* col = Tree->Header()->Column(FLinkColumn);
  for (int i = 0; i < d->FPlugInItemList.Count(); ++i) {
    const TTreePlugInItem& g = d->FPlugInItemList[i];
    const int left = col->Left() + col->Width() + g.XPos();
    if (X > left && X < left + 16) return &g;
  }
  return nullptr;
}

bool TffPluginTreeBase::OpenLink(const TTreePlugInItem& AItem) {
  QString file = AItem.GetFileName(Lingua().GetLingua(), Lingua().GetPrintLangID2());
  const auto refuse = [&file] {
    MorvMsgDlg(Lingua().TextN(QStringLiteral("xlT_msg_LinkRefused")).arg(file), mtError, {mbOK});
    return false;
  };
  if (file.isEmpty()) return false;
  if (file.startsWith(QStringLiteral("http"), Qt::CaseInsensitive)) {
    const QUrl url(file, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) ||
        url.host().isEmpty())
      return refuse();
    return LinkOpener()(file);
  }
  // a plain relative name inside the catalogue's folder
  if (file.contains(u':') || file.startsWith(u'/') || file.startsWith(u'\\') || file.contains(u'\\') ||
      file.split(u'/').contains(QStringLiteral("..")) || !FPlugin)
    return refuse();
  if (QFileInfo(file).suffix() != QStringLiteral("pdf")) file += QStringLiteral(".pdf");
  const QString folder = QDir(FPlugin->Path).absolutePath();
  const QString full = QDir(folder).absoluteFilePath(file);
  if (!QFileInfo::exists(full)) {
    MorvMsgDlg(Lingua().TextN(QStringLiteral("xlT_msg_LinkMissing")).arg(file), mtError, {mbOK});
    return false;
  }
  // a link that leads out of the folder (through a symbolic link) is refused too
  if (!QFileInfo(full).canonicalFilePath().startsWith(QDir(folder).canonicalPath() + u'/')) return refuse();
  return LinkOpener()(full);
}

void TffPluginTreeBase::TreeAfterCellPaint(TmyVTree*, QPainter& Canvas, PVirtualNode Node, int Column,
                                           const QRect& CellRect) {
  if (Column != FLinkColumn || FLinkColumn < 0) return;
  TPluginDataBase* d = NodeData(Node);
  if (!d) return;
  for (int i = 0; i < d->FPlugInItemList.Count(); ++i) {
    const TTreePlugInItem& g = d->FPlugInItemList[i];
    const QString name = g.Typ == ltInstruction ? QStringLiteral("help") : QStringLiteral("Doc_Info");
    const QRect r(CellRect.right() + 1 + g.XPos(), CellRect.top() + 1, 16, 16);
    const int index = DMImages() ? DMImages()->GetImageIndex(ltSmall, name) : -1;
    if (index >= 0) {
      DMImages()->Draw(Canvas, r.left(), r.top(), index, true);
    } else {
      Canvas.save();
      Canvas.setPen(QColor(0x30, 0x60, 0xA0));
      Canvas.setBrush(g.Typ == ltInstruction ? QColor(0xFF, 0xE0, 0x80) : QColor(0xE0, 0xEC, 0xFF));
      Canvas.drawRoundedRect(r.adjusted(1, 1, -2, -2), 2, 2);
      Canvas.drawText(r, Qt::AlignCenter, g.Typ == ltInstruction ? QStringLiteral("?") : QStringLiteral("i"));
      Canvas.restore();
    }
  }
}

// --- subclasses

TffPlugin_GW_Tree::TffPlugin_GW_Tree(QWidget* AParent) : TffPluginTreeBase(AParent, DataClassFor(ptmGW)) {
  setObjectName(QStringLiteral("ffPlugin_GW_Tree"));
}

bool TffPlugin_GW_Tree::isInSpecialFilter(TPluginDataBase* AData) {
  if (!FFilterInfo) return true;
  const QString& key = FFilterInfo->Value;
  const QString type = AData->FTreeParams.Text(QStringLiteral("MAT_Type"));
  if (key == QStringLiteral("ffSteel")) return type == QStringLiteral("STEEL");
  if (key == QStringLiteral("ffAlu")) return type == QStringLiteral("ALU");
  if (key == QStringLiteral("ffCu")) return type == QStringLiteral("CU");
  return true;
}

void TffPlugin_GW_Tree::LoadFromXML(const pugi::xml_document& ADoc, bool ALoadAll) {
  TffPluginTreeBase::LoadFromXML(ADoc, ALoadAll);
  if (Tree->Header()->SortColumn() == NoColumn && Tree->Header()->Count() > 0) {
    Tree->Header()->SetSortColumn(0);
    Tree->SortTree(0, sdAscending);
  }
}

bool TffPlugin_GW_Tree::GWisSame(TPluginDataBase* AData, TBaseData* AGW) {
  if (!AData || !AGW) return false;
  const auto val = [AGW](const char* n) {
    TValueData* v = AGW->ValueNoL(QString::fromLatin1(n));
    return v ? v->S() : QString();
  };
  const QString wnr = AData->FTreeParams.Text(QStringLiteral("WNR"));
  const QString gwWnr = val("WNR");
  if (!wnr.isEmpty() && !gwWnr.isEmpty()) return wnr == gwWnr;
  const QString en = AData->FTreeParams.Text(QStringLiteral("EN_TEXT"));
  const QString gwEn = val("EN");
  if (!en.isEmpty() && !gwEn.isEmpty()) return en == gwEn;
  return false;
}

void TffPlugin_GW_Tree::SelectGW(TBaseData* AGW) {
  for (PVirtualNode n = Tree->GetFirstChild(Tree->RootNode()); n; n = Tree->GetNextSibling(n)) {
    if (GWisSame(NodeData(n), AGW)) {
      Tree->SetFocusedNode(n);
      Tree->ScrollIntoView(n, true);
      return;
    }
  }
}

TffPlugin_Gas_Tree::TffPlugin_Gas_Tree(QWidget* AParent) : TffPluginTreeBase(AParent, DataClassFor(ptmGas)) {
  setObjectName(QStringLiteral("ffPlugin_Gas_Tree"));
}

bool TffPlugin_Gas_Tree::isInSpecialFilter(TPluginDataBase* AData) {
  if (!FFilterInfo || FFilterInfo->Value == QStringLiteral("ffAll")) return true;
  QString list;
  bool all = false;
  if (FilterGasKind == QStringLiteral("F"))
    list = AData->FTreeParams.Text(QStringLiteral("F_PROC"));
  else if (FilterGasKind == QStringLiteral("P") || FilterGasKind == QStringLiteral("S"))
    list = AData->FTreeParams.Text(QStringLiteral("S_PROC"));
  else if (FilterGasKind == QStringLiteral("T"))
    all = true;
  if (!FilterWeldMethod.isEmpty() && !all) return list.contains(FilterWeldMethod, Qt::CaseSensitive);
  return true;
}

TffPlugin_WE_Tree::TffPlugin_WE_Tree(QWidget* AParent)
    : TffPluginTreeBase(AParent, DataClassFor(ptmTungsten)) {
  setObjectName(QStringLiteral("ffPlugin_WE_Tree"));
}

void TffPlugin_WE_Tree::TreeAfterCellPaint(TmyVTree* Sender, QPainter& Canvas, PVirtualNode Node, int Column,
                                           const QRect& CellRect) {
  TffPluginTreeBase::TreeAfterCellPaint(Sender, Canvas, Node, Column, CellRect);
  if (Column < 0 || Column >= int(FColumns.size()) ||
      FColumns[std::size_t(Column)].DataName != QStringLiteral("BCOLOR"))
    return;
  auto* d = dynamic_cast<TPluginDataWE*>(NodeData(Node));
  if (!d) return;
  const unsigned c1 = d->GetBackColor(0);
  if (c1 == TPluginDataWE::kNoColor) return;
  unsigned c2 = d->GetBackColor(1);
  if (c2 == TPluginDataWE::kNoColor) c2 = c1;
  const int mid = CellRect.left() + CellRect.width() / 2;
  Canvas.fillRect(QRect(QPoint(CellRect.left(), CellRect.top()), QPoint(mid, CellRect.bottom())),
                  FromBGR(c1));
  Canvas.fillRect(QRect(QPoint(mid + 1, CellRect.top()), CellRect.bottomRight()), FromBGR(c2));
}

}  // namespace morv
