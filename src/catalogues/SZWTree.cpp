#include "catalogues/SZWTree.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QVBoxLayout>

#include "catalogues/PluginManager.h"
#include "controls/Colors.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"
#include "data/node/BaseData.h"
#include "catalogues/MaterialHelpers.h"
#include "data/node/ValueData.h"
#include "lang/Lingua.h"
#include "lang/WeldMethods.h"
#include "views/DMImages.h"

namespace morv {

namespace {

const QString kProposalGW1 = QStringLiteral("ffProposalGW1");
const QString kProposalGW2 = QStringLiteral("ffProposalGW2");
const QString kProposal = QStringLiteral("ffProposal");

QString NodeValue(const TBaseData* ANode, const char* AName) {
  TValueData* v = ANode ? ANode->ValueNoL(QString::fromLatin1(AName)) : nullptr;
  return v ? v->GetS() : QString();
}

bool IsDigit15(const QString& AValue) {
  return AValue.size() == 1 && AValue[0] >= u'1' && AValue[0] <= u'5';
}

// The colours of the register letters of the "velsa" catalogue (0x00BBGGRR).
bool RegisterColorOf(const QString& APart, QColor& AColor) {
  static const std::pair<const char*, std::uint32_t> colours[] = {
      {"A", 0x00FFFF}, {"B", 0x548A94}, {"C", 0x50D092}, {"D", 0x00C0FF}, {"E", 0xD58D53},
      {"F", 0xF1D9C5}, {"G", 0x0000FF}, {"H", 0x3E240F}, {"J", 0xDCCD92}};
  for (const auto& [letter, bgr] : colours)
    if (APart == QLatin1String(letter)) {
      AColor = FromBGR(bgr);
      return true;
    }
  return false;
}

// The tensile strength class (ksi) of an AWS filler classification:
// "ER70S-2" and "E7018" 70, "E11018-M" 110, "E71T-1C" and "F7A2-EM12K" 70;
// 0 for none.
int AWSStrengthClass(const QString& AClass) {
  const QString c = AClass.trimmed().toUpper();
  qsizetype i = 0;
  while (i < c.size() && c.at(i).isLetter()) ++i;
  const QString letters = c.left(i);
  qsizetype j = i;
  while (j < c.size() && c.at(j).isDigit()) ++j;
  const QString digits = c.mid(i, j - i);
  if (digits.isEmpty()) return 0;
  // flux cored ("E71T") and submerged arc ("F7A2"): the first digit in 10 ksi
  if (letters == u"F" || (j < c.size() && c.at(j) == u'T')) return digits.left(1).toInt() * 10;
  if (digits.size() == 4 || digits.size() == 5) return digits.left(digits.size() - 2).toInt();
  return digits.toInt();
}

// The weld metal analyses (A-No.) a carbon or low-alloy steel of a P-No.
// is welded with; none for a P-No. this table does not know.
QStringList ANosOfPNo(const QString& APNo) {
  static const std::pair<const char*, const char*> kTable[] = {
      {"1", "A1"}, {"3", "A2"}, {"4", "A3"}, {"5A", "A4"}, {"5B", "A5"}, {"6", "A6"},
      {"7", "A7"}, {"8", "A8|A9"}, {"9A", "A10"}, {"9B", "A10"}};
  const QString p = APNo.trimmed().toUpper().remove(QStringLiteral("P-NO.")).trimmed();
  for (const auto& [pno, anos] : kTable)
    if (p == QLatin1String(pno)) return QString::fromLatin1(anos).split(u'|');
  return {};
}

// The strength classes AWS D1.1 matches to the groups of its table of
// prequalified base metals.
QList<int> StrengthsOfD11Group(const QString& AGroup) {
  const QString g = AGroup.trimmed().toUpper();
  if (g == u"I") return {60, 70};
  if (g == u"II") return {70};
  if (g == u"III") return {80};
  if (g == u"IV") return {100, 110};
  return {};
}

}  // namespace

void DrawSuitabilityIcon(QPainter& ACanvas, int X, int Y, const QString& ADigit) {
  if (!IsDigit15(ADigit)) return;
  const QString name = QStringLiteral("RSIcon_weiser_0") + ADigit;
  TDMImages* images = DMImages();
  const int index = images ? images->GetImageIndex(ltSmall, name) : -1;
  if (index >= 0) {
    images->Draw(ACanvas, X, Y, index, true);
    return;
  }
  // without the image service: a round mark with the digit
  ACanvas.save();
  ACanvas.setRenderHint(QPainter::Antialiasing);
  ACanvas.setPen(QColor(0x30, 0x50, 0x70));
  ACanvas.setBrush(QColor(0xE8, 0xF0, 0xF8));
  ACanvas.drawEllipse(QRect(X + 1, Y + 1, 13, 13));
  ACanvas.drawText(QRect(X, Y, 16, 16), Qt::AlignCenter, ADigit);
  ACanvas.restore();
}

TffPlugin_SZW_Tree::TffPlugin_SZW_Tree(QWidget* AParent) : TffPluginTreeBase(AParent, DataClassFor(ptmSZW)) {
  setObjectName(QStringLiteral("ffPlugin_SZW_Tree"));
  pnlLegend = new QWidget(this);
  pnlLegend->setObjectName(QStringLiteral("pnlLegend"));
  auto* lay = new QVBoxLayout(pnlLegend);
  lay->setContentsMargins(2, 4, 2, 2);
  lay->setSpacing(2);
  Label1 = new QLabel(pnlLegend);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  TreeLegend = new TmyVTree(pnlLegend);
  TreeLegend->setObjectName(QStringLiteral("TreeLegend"));
  TreeLegend->SetPaintOptions({toHideFocusRect});
  TreeLegend->SetSelectionOptions({toFullRowSelect});
  TVTMiscOptions mo = TreeLegend->MiscOptions();
  mo.Include(toVariableNodeHeight);
  TreeLegend->SetMiscOptions(mo);
  TreeLegend->Header()->SetOptions({hoAutoResize});
  TreeLegend->Header()->Add()->SetWidth(24);
  TreeLegend->Header()->Add()->SetWidth(400);
  TreeLegend->Header()->SetAutoSizeIndex(1);
  TreeLegend->SetDefaultNodeHeight(18);
  TreeLegend->setFixedHeight(112);
  TreeLegend->OnGetText = [](TmyVTree* T, PVirtualNode N, int Column, TVSTTextType, QString& Text) {
    const auto* e = static_cast<const TSZWLegendEntry*>(T->GetNodeData(N));
    Text = e && Column == 1 ? e->Text : QString();
  };
  TreeLegend->OnAfterCellPaint = [](TmyVTree* T, QPainter& C, PVirtualNode N, int Column, const QRect& R) {
    const auto* e = static_cast<const TSZWLegendEntry*>(T->GetNodeData(N));
    if (e && Column == 0) DrawSuitabilityIcon(C, R.left() + 2, R.top() + 1, e->Value);
  };
  TreeLegend->OnMeasureItem = [](TmyVTree* T, QPainter*, PVirtualNode N, int& Height) {
    const auto* e = static_cast<const TSZWLegendEntry*>(T->GetNodeData(N));
    if (!e) return;
    // the text column's width, but no narrower than a legend line of the picker as it opens (rows
    // are measured once, some before the legend has its width)
    const int width = std::max(600, T->viewport()->width() - T->Header()->Column(0)->Width() - 8);
    const QRect r = QFontMetrics(T->font()).boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, e->Text);
    Height = std::max(18, r.height() + 4);
  };
  TreeLegend->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lay->addWidget(Label1);
  lay->addWidget(TreeLegend);
  pnlLegend->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* frame = qobject_cast<QVBoxLayout*>(layout());
  frame->addWidget(pnlLegend);
  frame->setStretchFactor(Tree, 1);
  pnlLegend->setVisible(false);
  // the register text of the "velsa" catalogue: bold, white on the darkest colour
  TVTPaintText before = Tree->OnPaintText;
  Tree->OnPaintText = [this, before](TmyVTree* S, QPainter& C, PVirtualNode N, int Column, TVSTTextType T) {
    if (before) before(S, C, N, Column, T);
    if (Column < 0 || Column != RegisterColumn() || !IsVelsa()) return;
    QFont f = C.font();
    f.setBold(true);
    C.setFont(f);
    if (ColToText(Column, NodeData(N)) == QStringLiteral("H")) C.setPen(Qt::white);
  };
}

void TffPlugin_SZW_Tree::InitLang() {
  TffPluginTreeBase::InitLang();
  Label1->setText(Lingua().Text(QStringLiteral("New"), QStringLiteral("xlSZWLegend")));
  FillLegendTree();
}

bool TffPlugin_SZW_Tree::GWIsSet(const TBaseData* AGW) {
  return AGW && (TGWDataUtils::hasData(AGW) || !NodeValue(AGW, "Descr").isEmpty());
}

void TffPlugin_SZW_Tree::SetGW1(TBaseData* AGW) {
  FGW1 = AGW;
  FKeysValid = false;
  FGWGleich = GWIsSet(FGW1) && GWIsSet(FGW2) && TGWDataUtils::isGleich(FGW1, FGW2);
}

void TffPlugin_SZW_Tree::SetGW2(TBaseData* AGW) {
  FGW2 = AGW;
  FKeysValid = false;
  FGWGleich = GWIsSet(FGW1) && GWIsSet(FGW2) && TGWDataUtils::isGleich(FGW1, FGW2);
}

QString TffPlugin_SZW_Tree::FilterKey() const { return FFilterInfo ? FFilterInfo->Value : QString(); }

bool TffPlugin_SZW_Tree::IsVelsa() const { return FPlugin && FPlugin->Name == QStringLiteral("velsa"); }

int TffPlugin_SZW_Tree::RegisterColumn() const {
  for (int i = 0; i < int(FColumns.size()); ++i)
    if (FColumns[std::size_t(i)].DataName == QStringLiteral("REGISTER")) return i;
  return -1;
}

void TffPlugin_SZW_Tree::LoadFromXML(const pugi::xml_document& ADoc, bool ALoadAll) {
  TffPluginTreeBase::LoadFromXML(ADoc, ALoadAll);
  LoadLegend(ADoc);
  UpdateLegend();
}

void TffPlugin_SZW_Tree::LoadLegend(const pugi::xml_document& ADoc) {
  FLegend.clear();
  const QString owner = FPlugInDatas->FInfo.Owner;
  if (owner == QStringLiteral("Safra")) {
    const pugi::xml_node root = ADoc.document_element();
    pugi::xml_node legend = root.child("Legend");
    if (!legend) legend = root.child("Info").child("Legend");
    for (pugi::xml_node item = legend.child("Item"); item; item = item.next_sibling("Item")) {
      TSZWLegendEntry e;
      e.Register = QString::fromUtf8(item.attribute("Register").value());
      e.Value = QString::fromUtf8(item.child("Value").child_value()).trimmed();
      e.Text = Lingua().Text(QStringLiteral("New"), QString::fromUtf8(item.child("Text").child_value()).trimmed());
      FLegend.push_back(e);
    }
  } else {
    QString prefix;
    if (owner.compare(QStringLiteral("Safra"), Qt::CaseInsensitive) == 0)
      prefix = QStringLiteral("pppSafraLeg");
    else if (owner.compare(QStringLiteral("Orvik"), Qt::CaseInsensitive) == 0 ||
             owner.compare(QStringLiteral("tarvo"), Qt::CaseInsensitive) == 0)
      prefix = QStringLiteral("pppORVIKLeg");
    if (!prefix.isEmpty()) {
      for (QChar letter : QStringLiteral("BCDEFGHJKLMN")) {
        QStringList pairs;
        Lingua().ListValues(QStringLiteral("Plugin"), prefix + letter, pairs, false);
        for (const QString& pair : pairs) {
          const int eq = pair.indexOf(u'=');
          FLegend.push_back({QString(letter), pair.left(eq), pair.mid(eq + 1)});
        }
      }
    }
  }
  FillLegendTree();
}

void TffPlugin_SZW_Tree::FillLegendTree() {
  TreeLegend->BeginUpdate();
  TreeLegend->Clear();
  for (const TSZWLegendEntry& e : FLegend) {
    PVirtualNode n = TreeLegend->AddChild(nullptr, const_cast<TSZWLegendEntry*>(&e));
    TreeLegend->SetMultiLine(n, true);
  }
  TreeLegend->EndUpdate();
}

void TffPlugin_SZW_Tree::DoFilter() {
  FKeysValid = false;  // the base material may have changed since the last filtering
  TffPluginTreeBase::DoFilter();
  UpdateLegend();
}

void TffPlugin_SZW_Tree::UpdateLegend() {
  const QString key = FilterKey();
  FShowMatrixValue = (key == kProposalGW1 || key == kProposalGW2) && FGWGleich;
  pnlLegend->setVisible(FShowMatrixValue);
  if (!FShowMatrixValue) return;
  QSet<QString> registers;
  for (PVirtualNode n = Tree->GetFirstChild(Tree->RootNode()); n; n = Tree->GetNextSibling(n))
    if (Tree->IsVisible(n))
      if (TPluginDataBase* d = NodeData(n)) registers.insert(d->FTreeParams.Text(QStringLiteral("REGISTER")).toUpper());
  TreeLegend->BeginUpdate();
  for (PVirtualNode n = TreeLegend->GetFirstChild(TreeLegend->RootNode()); n; n = TreeLegend->GetNextSibling(n)) {
    const auto* e = static_cast<const TSZWLegendEntry*>(TreeLegend->GetNodeData(n));
    TreeLegend->SetVisible(n, e && registers.contains(e->Register.toUpper()));
  }
  TreeLegend->EndUpdate();
  Tree->viewport()->update();
}

std::vector<const TSZWLegendEntry*> TffPlugin_SZW_Tree::ShownLegend() const {
  std::vector<const TSZWLegendEntry*> r;
  if (!FShowMatrixValue) return r;
  for (PVirtualNode n = TreeLegend->GetFirstChild(TreeLegend->RootNode()); n; n = TreeLegend->GetNextSibling(n))
    if (TreeLegend->IsVisible(n)) r.push_back(static_cast<const TSZWLegendEntry*>(TreeLegend->GetNodeData(n)));
  return r;
}

bool TffPlugin_SZW_Tree::ProcessIn(const TPluginDataBase& AData) const {
  if (Process.isEmpty()) return false;
  const QString processes = AData.FTreeParams.Text(QStringLiteral("PROCESS"));
  if (processes.contains(Process, Qt::CaseSensitive)) return true;
  // the catalogues name processes by their ISO 4063 number: an ASME or AWS
  // process ("GTAW") is found by its counterpart ("141")
  const TWeldMethod* method = Methods().byID(Process);
  const QString counterpart = method ? method->Param(QStringLiteral("Transform")) : QString();
  if (counterpart.isEmpty() || counterpart == Process) return false;
  if (processes.contains(counterpart, Qt::CaseSensitive)) return true;
  // GMAW is metal inert and metal active gas welding alike (131, 135, 138):
  // the steel wires are listed for 135
  return counterpart == u"131" && (processes.contains(QStringLiteral("135")) || processes.contains(QStringLiteral("138")));
}

QString TffPlugin_SZW_Tree::GWMatType() const {
  QString type = NodeValue(FGW1, "MAT_Type");
  if (type.isEmpty()) type = NodeValue(FGW2, "MAT_Type");
  return type;
}

bool TffPlugin_SZW_Tree::isInSpecialFilter(TPluginDataBase* AData) {
  const QString key = FilterKey();
  if (key.isEmpty() || key == QStringLiteral("ffAll")) return true;
  const QString type = AData->FTreeParams.Text(QStringLiteral("MAT_Type"));
  if (key == QStringLiteral("ffHardfacing")) return AData->FTreeParams.Text(QStringLiteral("HARDFACING")) == u"1";
  if (key == QStringLiteral("ffSteel")) return type == QStringLiteral("STEEL");
  if (key == QStringLiteral("ffAlu")) return type == QStringLiteral("ALU");
  if (key == QStringLiteral("ffCu")) return type == QStringLiteral("CU");
  if (key == QStringLiteral("ffGWMatType")) return type == GWMatType();
  if (key == QStringLiteral("ffWeldMethod")) return ProcessIn(*AData);
  if (key == QStringLiteral("ffGWMatTypeWeldMethod")) return type == GWMatType() && ProcessIn(*AData);
  if (key == kProposalGW1 || key == kProposalGW2 || key == kProposal) {
    auto* szw = dynamic_cast<TPluginDataSZW*>(AData);
    return szw && isFilterProposal(*szw, key);
  }
  return true;
}

TffPlugin_SZW_Tree::TGWKeys TffPlugin_SZW_Tree::KeysOf(const TBaseData* AGW) {
  TGWKeys k;
  if (!AGW) return k;
  // FindGWWNR: the material number's part before "(" and its part in parentheses
  const QString wnr = NodeValue(AGW, "WNR");
  QString first = wnr, second = wnr;
  if (const qsizetype open = wnr.indexOf(u'('); open >= 0) {
    first = wnr.left(open);
    const qsizetype close = wnr.indexOf(u')', open + 1);
    second = close >= 0 ? wnr.mid(open + 1, close - open - 1) : QString();
  }
  k.WNr1 = NormGW(first);
  k.WNr2 = NormGW(second);
  k.Descr = NormGW(NodeValue(AGW, "Descr"));
  k.EN = NormGW(NodeValue(AGW, "EN"));
  k.PNo = NodeValue(AGW, "ASMEPNo").trimmed();
  k.D11Group = NodeValue(AGW, "AWSGroupNo").trimmed();
  return k;
}

bool TffPlugin_SZW_Tree::FindRow(const TPluginDataSZW& AData, const TGWKeys& AKeys, QString& AValue) {
  const auto same = [](const QString& AKey, const QString& ARow) { return !AKey.isEmpty() && AKey == ARow; };
  for (const TSZW_GW& row : AData.FGWList) {
    row.Normalize();
    if (same(AKeys.WNr1, row.NWNr) || same(AKeys.WNr2, row.NWNr) || same(AKeys.Descr, row.NEN_Text) ||
        same(AKeys.EN, row.NEN_Text)) {
      AValue = row.Value;
      return true;
    }
  }
  // an ASME or AWS base material, which the filler's list names by no EN
  // number: a filler of the weld metal its P-No. is welded with, or of the
  // strength AWS D1.1 matches to its group (an AWS document's group first)
  const QString ano = AData.FTreeParams.Text(QStringLiteral("ANo")).trimmed().toUpper();
  const int strength = AWSStrengthClass(AData.FTreeParams.Text(QStringLiteral("AWS")));
  // carbon-steel (A-No. 1) and low-alloy weld metals of the structural steels (A-No. 10 to 12)
  static const QStringList kStructural = {QStringLiteral("A1"), QStringLiteral("A10"), QStringLiteral("A11"),
                                          QStringLiteral("A12")};
  const bool byGroup = !AKeys.D11Group.isEmpty() && strength > 0 && kStructural.contains(ano) &&
                       StrengthsOfD11Group(AKeys.D11Group).contains(strength);
  const bool byPNo = AKeys.D11Group.isEmpty() && !ano.isEmpty() && ANosOfPNo(AKeys.PNo).contains(ano);
  if (!byGroup && !byPNo) return false;
  AValue = QStringLiteral("1");
  return true;
}

bool TffPlugin_SZW_Tree::Filter_FindGW(const TPluginDataSZW& AData, const TBaseData* AGW, QString& AValue) {
  return FindRow(AData, KeysOf(AGW), AValue);
}

bool TffPlugin_SZW_Tree::isFilterProposal(TPluginDataSZW& AData, const QString& AKey) {
  const TBaseData* gw = nullptr;
  if (AKey == kProposalGW1) {
    gw = FGW1;
  } else if (AKey == kProposalGW2) {
    gw = FGW2;
  } else if (GWIsSet(FGW1) != GWIsSet(FGW2)) {
    gw = GWIsSet(FGW1) ? FGW1 : FGW2;
  }
  QString value;
  bool pass = GWIsSet(gw) && ProcessIn(AData);
  if (pass) {
    // the material's keys are made once per filtering
    if (!FKeysValid || FKeysFor != gw) {
      FKeys = KeysOf(gw);
      FKeysFor = gw;
      FKeysValid = true;
    }
    pass = FindRow(AData, FKeys, value);
  }
  AData.Value = pass ? value : QString();
  return pass;
}

std::vector<TffPlugin_SZW_Tree::TSlice> TffPlugin_SZW_Tree::RegisterSlices(const QString& ARegister,
                                                                           const QRect& ACell) {
  // parts separated by "/"; a register without "/" is read letter by letter ("BK")
  QStringList parts;
  if (ARegister.contains(u'/'))
    parts = ARegister.split(u'/');
  else
    for (QChar c : ARegister) parts << QString(c);
  const int count = parts.size() < 2 ? 1 : int(parts.size());
  const int width = int(std::lround(double(ACell.width()) / count));
  std::vector<TSlice> slices;
  QColor colour;
  bool coloured = false;
  for (int i = 0; i < int(parts.size()); ++i) {
    QColor own;
    if (RegisterColorOf(parts[i], own)) {
      colour = own;
      coloured = true;
    }
    if (!coloured) continue;
    const QRect r(QPoint(ACell.left() + i * width, ACell.top()), ACell.bottomRight());
    slices.push_back({r, colour});
    if (count == 1) break;
  }
  return slices;
}

void TffPlugin_SZW_Tree::TreeBeforeCellPaint(TmyVTree* Sender, QPainter& TargetCanvas, PVirtualNode Node,
                                             int Column, TVTCellPaintMode CellPaintMode, const QRect& CellRect,
                                             QRect& ContentRect) {
  if (Column >= 0 && Column == RegisterColumn() && IsVelsa())
    for (const TSlice& s : RegisterSlices(ColToText(Column, NodeData(Node)), CellRect))
      TargetCanvas.fillRect(s.Rect, s.Color);
  TffPluginTreeBase::TreeBeforeCellPaint(Sender, TargetCanvas, Node, Column, CellPaintMode, CellRect, ContentRect);
}

void TffPlugin_SZW_Tree::TreeAfterCellPaint(TmyVTree* Sender, QPainter& Canvas, PVirtualNode Node, int Column,
                                            const QRect& CellRect) {
  TffPluginTreeBase::TreeAfterCellPaint(Sender, Canvas, Node, Column, CellRect);
  if (Column != 0 || !FShowMatrixValue) return;
  if (auto* d = dynamic_cast<TPluginDataSZW*>(NodeData(Node)))
    DrawSuitabilityIcon(Canvas, CellRect.left() + 2, CellRect.top() + 1, d->Value);
}

}  // namespace morv
