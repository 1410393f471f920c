// TffMatrixTreeBase: painting of cells, in-place editing, the Enter key, the
// button cells and the height of multi-line rows.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

#include "controls/Colors.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/UnitMan.h"
#include "data/node/BaseData.h"
#include "data/catalogue/StringNumbers.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/NumberUtils.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "lang/LookupUtils.h"
#include "lang/dialogs/MorvDialogs.h"
#include "views/DMImages.h"
#include "views/matrix/MatrixTreeBase.h"
#include "views/matrix/TypedListEntry.h"

namespace morv {

namespace {
const QString kEditStromVer = QStringLiteral("StromVer");
const QString kEditGrund = QStringLiteral("Grund");
const QString kProcedure = QStringLiteral("Procedure");
const QString kPluginCaller = QStringLiteral("ffPluginCaller");

// The image of the small list by name, drawn at (X, Y).
void DrawIcon(QPainter& P, int X, int Y, const QString& AName) {
  TDMImages* images = DMImages();
  if (!images) return;
  const int index = images->GetImageIndex(AName);
  if (index >= 0) images->Draw(P, X, Y, index, true);
}
// The most decimals of any number in AText (digits after the separator
// ASep that follows a digit).
int MostDecimals(const QString& AText, QChar ASep) {
  int most = 0;
  int run = -1;  // decimals of the number being read; -1: before its separator
  bool digit = false;
  for (const QChar c : AText) {
    if (c.isDigit()) {
      if (run >= 0) most = std::max(most, ++run);
      digit = true;
    } else if (c == ASep && digit && run < 0) {
      run = 0;
    } else {
      run = -1;
      digit = false;
    }
  }
  return most;
}

// A number typed with more decimals than the field shows would be shown
// rounded without a word: refused, with what it would show.
QString DecimalsRefusal(const TValueData& AValue, const QString& AText) {
  if (AValue.VType().T() != TValueTypeEnum::vtFloat || AValue.AUnit().XUnit.isEmpty()) return {};
  const TOneUnitData* shown = TUnitMan::GetParamUnit(&AValue);
  const int digits = shown ? TUnitMan::MostTypedDecimals(*shown) : -1;
  if (digits < 0) return {};
  if (MostDecimals(AText, LocaleDecimalSeparator()) <= digits) return {};
  TStringNumbers sn;
  sn.SetInText(AText);
  const QString rounded = sn.Compose([shown](double v) { return TUnitMan::FormatNumber(v, *shown); });
  QString text = Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_msg_ValueTooManyDecimals"));
  if (text.isEmpty()) text = QStringLiteral("\"%s\" has more decimals than this field keeps: it would show as \"%s\"");
  return ReplacePlaceholders(text, {AText, rounded});
}

// A field with a single-choice list takes what a closed list offers (see
// TypedListEntry.h): a typed text that is no entry would be stored as a code
// no list knows, or printed as typed in every language.
QString NotInListRefusal(const TValueData& AValue, const QString& AText) {
  if (AText.trimmed().isEmpty()) return {};
  const TTypedListAnswer answer = TypedListAnswer(AValue, AText);
  if (!answer.List || !answer.Closed || !answer.Code.isEmpty()) return {};
  // a text the field holds already (a code of an older list) may stay
  if (AText == AValue.GetS()) return {};
  QString message = Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_msg_ValueNotInList"));
  if (message.isEmpty()) message = QStringLiteral("\"%s\" is no entry of this field's list: choose one of its entries");
  return ReplacePlaceholders(message, {AText});
}

// The editor of a typed cell: a text the value would refuse or show
// otherwise than typed is answered on Return or Tab, and the editor stays
// open with the text for its correction.
class TCheckedEditLink : public TTreeEditSimple {
 public:
  using TRefusal = std::function<QString(const QString&)>;
  TCheckedEditLink(const QString& AText, TTreeEditClass AKind, TRefusal ARefusal)
      : TTreeEditSimple(AText, AKind, true), FRefusal(std::move(ARefusal)) {}

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if (AWatched == FEdit && AEvent->type() == QEvent::KeyPress && FRefusal) {
      const int key = static_cast<QKeyEvent*>(AEvent)->key();
      auto* line = qobject_cast<QLineEdit*>(FEdit.data());
      // a text not touched is stored as it is: nothing to answer
      if (line && line->isModified() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        if (const QString refusal = FRefusal(line->text()); !refusal.isEmpty()) {
          MorvMsgDlg(refusal, mtError, {mbOK});
          if (FEdit && FEdit->isVisible()) FEdit->setFocus(Qt::OtherFocusReason);
          return true;
        }
      }
    }
    return TTreeEditSimple::eventFilter(AWatched, AEvent);
  }

 private:
  TRefusal FRefusal;
};

}  // namespace

// ------------------------------------------------------------ painting

void TffMatrixTreeBase::TreeBeforeCellPaint(TmyVTree* Sender, QPainter& TargetCanvas, PVirtualNode Node,
                                            int Column, TVTCellPaintMode CellPaintMode, const QRect& CellRect,
                                            QRect& ContentRect) {
  if (FDestroying) return;
  TargetCanvas.fillRect(CellRect, GetBackgroundColor(Node, Column));
  TffBaseTree::TreeBeforeCellPaint(Sender, TargetCanvas, Node, Column, CellPaintMode, CellRect, ContentRect);
}

void TffMatrixTreeBase::TreeAfterCellPaint(QPainter& TargetCanvas, PVirtualNode Node, int Column,
                                           const QRect& CellRect) {
  if (FDestroying) return;
  PaintCheckBox(TargetCanvas, Node, Column, CellRect);
  if (bDrawEditableCells) PaintCellDecorations(TargetCanvas, Node, Column, CellRect);
  PaintGroupLine(TargetCanvas, Node, Column, CellRect);
  // the grid's own lines are drawn after the before-paint step: the group line goes on top again
  DrawGroupLine(TargetCanvas, Column, CellRect);
}

TCellDecoration TffMatrixTreeBase::CellDecoration(PVirtualNode Node, int Column) const {
  TCellDecoration d;
  if (Column != Tree->FocusedColumn() || Column == NoColumn) return d;
  TBaseData* real = GetCellRealData(Node, Column);
  if (!real || !DataEnabled(real)) return d;
  TMatrixItem* item = GetWorkMaItem(real);
  if (!item) item = GetMatrixItem(Node, Column);
  if (!item || item->SRef(QStringLiteral("DataType")) == QLatin1String("Date")) return d;
  const TDataEditTypes et = DataEditType(real);
  d.Button = item->InS(QStringLiteral("EditType"), u'B');
  const QString code = item->DataLookupCode(real);
  if (!code.isEmpty())
    d.Icon = et.contains(TDataEditType::teEdit) ? QStringLiteral("book_edit") : QStringLiteral("book");
  else if (et.contains(TDataEditType::teEdit))
    d.Icon = QStringLiteral("pencil");
  if (et.contains(TDataEditType::teCalculated)) d.Icon = QStringLiteral("linked_value");
  auto* value = dynamic_cast<TValueData*>(real);
  d.World = value && !code.isEmpty() && Lingua().isLookupText(code, value->GetS());
  return d;
}

void TffMatrixTreeBase::PaintCellDecorations(QPainter& TargetCanvas, PVirtualNode Node, int Column,
                                             const QRect& CellRect) {
  const TCellDecoration d = CellDecoration(Node, Column);
  if (d.Button) TMatrixTreePainter::DrawButton(TargetCanvas, CellRect, Tree);
  // beside the button square, not on it
  const int right = CellRect.right() + 1 - (d.Button ? CellRect.height() : 0);
  if (!d.Icon.isEmpty()) DrawIcon(TargetCanvas, right - 20, CellRect.top() + 2, d.Icon);
  if (d.World) DrawIcon(TargetCanvas, right - 40, CellRect.top() + 2, QStringLiteral("world"));
}

void TffMatrixTreeBase::PaintGroupLine(QPainter& TargetCanvas, PVirtualNode Node, int Column, const QRect& CellRect) {
  PVirtualNode next = Tree->GetNextVisible(Node);
  if (!next) return;
  TMatrixItem* a = GetMatrixItem(Node, Column);
  TMatrixItem* b = GetMatrixItem(next, Column);
  if (!a || !b || a->SRef(QStringLiteral("Group")) == b->SRef(QStringLiteral("Group"))) return;
  TargetCanvas.save();
  TargetCanvas.setPen(FromBGR(0x303030));
  TargetCanvas.drawLine(CellRect.left(), CellRect.bottom(), CellRect.right(), CellRect.bottom());
  TargetCanvas.restore();
}

// ------------------------------------------------------------ button cells

void TffMatrixTreeBase::TreeClick(QPoint APos) {
  if (CheckClick(APos)) return;
  PVirtualNode n = Tree->GetNodeAt(APos.x(), APos.y());
  const int c = Tree->GetColumnAt(APos.x());
  if (!n || c < 0 || c >= Tree->Header()->Count()) return;
  TBaseData* main = GetMainData(n, c);
  TBaseData* cell = GetCellData(n, c);
  if (!main || !cell || !DataEditType(cell).contains(TDataEditType::teButton)) return;
  if (!Tree->Header()->Column(c)->FObj) return;
  const QRect r = Tree->GetDisplayRect(n, c);
  const QRect square(r.right() - r.height() + 1, r.top(), r.height(), r.height());
  if (!square.contains(APos)) return;
  if (TqorEnvironment* env = GetEnvironment()) env->ExecuteTaskBool(kPluginCaller, QString(), cell);
}

// ------------------------------------------------------------ editing

bool TffMatrixTreeBase::TreeEditing(PVirtualNode ANode, int AColumn) const {
  if (FTreeEntering) return false;
  // a yes/no cell is toggled, not typed into
  if (CheckValue(ANode, AColumn)) return false;
  return DataEditType(GetCellRealData(ANode, AColumn)).contains(TDataEditType::teEdit);
}

IVTEditLinkPtr TffMatrixTreeBase::TreeCreateEditor(PVirtualNode ANode, int AColumn) {
  TValueData* value = GetCellRealValue(ANode, AColumn);
  TBaseData* real = GetCellRealData(ANode, AColumn);
  if (!value && real && real->GetXMLName() == kEditStromVer) {
    // a programme is typed as its base current
    value = dynamic_cast<TValueData*>(real->GetData(kEditGrund));
    if (!value) return nullptr;
    return std::make_shared<TCheckedEditLink>(
        value->Text(false, true), ecEdit,
        [this, ANode, AColumn](const QString& AText) { return EditRefusal(ANode, AColumn, AText); });
  }
  if (!value) return nullptr;
  QString text = EditorText(ANode, AColumn);
  if (Tree->AutoOptions().Contains(toAutoSpanColumns) && text == QLatin1String(" ")) text.clear();
  TTreeEditClass kind = ecEdit;
  if (value->VType().T() == TValueTypeEnum::vtFloat)
    kind = ecFloat;
  else if (value->VType().T() == TValueTypeEnum::vtMemo)
    kind = ecMemo;
  else if (value->GetXMLName() == kProcedure)
    kind = ecCombo;
  auto link = std::make_shared<TCheckedEditLink>(
      text, kind, [this, ANode, AColumn](const QString& AText) { return EditRefusal(ANode, AColumn, AText); });
  link->OnPrepareEdit = [this](TObject* V, QWidget* E) { DoPrepareEdit(V, E); };
  return link;
}

void TffMatrixTreeBase::DoPrepareEdit(TObject*, QWidget* AEdit) {
  const QString text = EditorText(Tree->FocusedNode(), Tree->FocusedColumn());
  if (auto* e = qobject_cast<QLineEdit*>(AEdit)) {
    e->setText(text);
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(AEdit)) {
    m->setPlainText(text);
  } else if (auto* c = qobject_cast<QComboBox*>(AEdit)) {
    // the procedures of the value's list, each as "code=text"
    TValueData* value = GetCellRealValue(Tree->FocusedNode(), Tree->FocusedColumn());
    TMorvLookupRec rec;
    // as the side panel offers them: no hidden or obsolete entry, only those of the value's norm,
    // each text once
    if (value && TMorvLookupUtils::GetLookupInfo(value, rec))
      if (const TLookupItem* list = LookupMan().GetItem(rec.LookupItemName)) {
        const QString norm = value->GetWorldNorm();
        QStringList texts;
        for (const auto& entry : list->LookupEntryList()) {
          if (entry->Flag.contains(u'H') || entry->Option.contains(QLatin1String("obs"))) continue;
          if (!norm.isEmpty() && !entry->WorldNorm.isEmpty() && !entry->WorldNorm.contains(norm)) continue;
          const QString shown = Lingua().TextNLUV(rec.LookupItemName, entry->Value);
          if (texts.contains(shown)) continue;
          texts << shown;
          c->addItem(entry->Value + QLatin1Char('=') + shown);
        }
      }
    c->setEditText(text);
  }
}

QString TffMatrixTreeBase::EditorText(PVirtualNode ANode, int AColumn) const {
  const TValueData* value = GetCellRealValue(ANode, AColumn);
  if (value && value->GetS().isEmpty()) return GetCellText(GetCellRealData(ANode, AColumn), true, false, false);
  return GetCellText(ANode, AColumn, true, false);
}

TBaseData* TffMatrixTreeBase::NewTextTarget(PVirtualNode ANode, int AColumn) const {
  TBaseData* real = GetCellRealData(ANode, AColumn);
  if (real && real->GetXMLName() == kEditStromVer) return real->GetData(kEditGrund);
  return GetCellRealValue(ANode, AColumn);
}

QString TffMatrixTreeBase::EditRefusal(PVirtualNode ANode, int AColumn, const QString& AText) const {
  const auto* target = dynamic_cast<const TValueData*>(NewTextTarget(ANode, AColumn));
  if (!target || target->GetXMLName() == kProcedure) return {};
  if (QString refusal = target->TextRefusal(AText); !refusal.isEmpty()) return refusal;
  if (QString refusal = NotInListRefusal(*target, AText); !refusal.isEmpty()) return refusal;
  if (QString refusal = DecimalsRefusal(*target, AText); !refusal.isEmpty()) return refusal;
  return CellRefusal(ANode, AColumn, *target, AText);
}

QString TffMatrixTreeBase::CellRefusal(PVirtualNode, int, const TValueData&, const QString&) const { return {}; }

QString TffMatrixTreeBase::CellTypedText(PVirtualNode, int, const TValueData&, const QString& AText) const {
  return AText;
}

void TffMatrixTreeBase::TreeNewText(PVirtualNode ANode, int AColumn, const QString& ANewText) {
  auto* target = dynamic_cast<TValueData*>(NewTextTarget(ANode, AColumn));
  if (!target) return;
  // a text that a save and a load would change, or that would show other
  // than typed, is refused, as on the property pages: the value keeps what
  // it holds
  if (const QString refusal = EditRefusal(ANode, AColumn, ANewText); !refusal.isEmpty()) {
    MorvMsgDlg(refusal, mtError, {mbOK});
    return;
  }
  // what the cell stores for the text
  const QString stored = CellTypedText(ANode, AColumn, *target, ANewText);
  if (target->GetXMLName() == kProcedure) {
    // the code before the first "="; a text without one is a code typed as it is
    const int eq = stored.indexOf(QLatin1Char('='));
    target->SetValue((eq < 0 ? stored : stored.left(eq)).trimmed());
    UpdateDataState();
    return;
  }
  // a text the value can't keep (no date in a date value) is refused; numbers are read with their
  // units below
  const bool number = target->VType().T() == TValueTypeEnum::vtFloat;
  if (const QString refusal = number ? QString() : target->TextRefusal(stored); !refusal.isEmpty()) {
    MorvMsgDlg(refusal, mtError, {mbOK});
    return;
  }
  if (stored.isEmpty())
    target->SetValue(QString());
  else if (number)
    TUnitMan::InText(target, target->TypedText(stored));
  else if (const QString shown = TUnitMan::Unit(target); target->hasUnit() && shown != target->AUnit().XUnit)
    // a text kept in a unit and shown in another (a range of inches kept in
    // millimetres): its numbers go back into the stored unit, a unit typed
    // after them comes off
    TUnitMan::InText(target, stored.endsWith(shown) ? stored.chopped(shown.size()).trimmed() : stored);
  else if (const TTypedListAnswer answer = TypedListAnswer(*target, stored);
           stored != target->GetS() && answer.List && !answer.Code.isEmpty())
    target->SetValue(answer.Code);  // the code of the entry typed, in whichever language
  else
    target->SetValue(stored);
}

// ------------------------------------------------------------ keys

void TffMatrixTreeBase::TreeKeyDown(int& AKey, Qt::KeyboardModifiers AShift) {
  if (AKey == Qt::Key_Space && !(AShift & (Qt::ControlModifier | Qt::AltModifier)) &&
      CheckValue(Tree->FocusedNode(), Tree->FocusedColumn())) {
    // the space bar toggles a yes/no cell; it never opens an editor on one
    ToggleCheck(Tree->FocusedNode(), Tree->FocusedColumn());
    AKey = 0;
    return;
  }
  if (AKey != Qt::Key_Return && AKey != Qt::Key_Enter) return;
  PVirtualNode node = Tree->FocusedNode();
  if (!node) return;
  const int focusedCol = Tree->FocusedColumn();
  PVirtualNode targetNode = nullptr;
  int targetCol = focusedCol;
  if (FSelectNext == aeNextNode) {
    targetNode = Tree->GetNextVisible(node);
  } else {
    targetCol = NoColumn;
    const auto order = Tree->Header()->ColumnsInPositionOrder();
    bool after = false;
    for (TmyVTreeColumn* c : order) {
      if (after && c->Visible()) {
        targetCol = c->Index();
        break;
      }
      if (c->Index() == focusedCol) after = true;
    }
    if (targetCol == NoColumn) {
      targetCol = 0;
      targetNode = Tree->GetNextVisible(node);
      if (!targetNode) targetCol = focusedCol;
    }
  }
  if (targetCol >= 0 && targetCol < Tree->Header()->Count() && targetCol != focusedCol) {
    if (Tree->IsEditing()) Tree->EndEditNode();
    Tree->SetFocusedColumn(targetCol);
  }
  if (targetNode && targetNode != node) {
    if (Tree->IsEditing()) Tree->EndEditNode();
    Tree->SetFocusedNode(targetNode);
    Tree->SetSelected(targetNode, true);
  }
}

// ------------------------------------------------------------ row height

void TffMatrixTreeBase::TreeMeasureItem(PVirtualNode Node, int& NodeHeight) {
  if (FDestroying || !Node || !Tree->MultiLine(Node) || !Tree->IsVisible(Node) || Tree->IsFiltered(Node)) return;
  const QFontMetrics fm(Tree->font());
  int h = Tree->DefaultNodeHeight();
  for (int c = FMeasureItemStartColumn; c < Tree->Header()->Count(); ++c) {
    TmyVTreeColumn* col = Tree->Header()->Column(c);
    if (!col->Visible()) continue;
    const QString text = GetCellText(Node, c, false, false);
    if (text.isEmpty()) continue;
    const QRect r = fm.boundingRect(QRect(0, 0, std::max(col->Width() - 8, 10), 100000),
                                    Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    h = std::max(h, r.height());
  }
  NodeHeight = h + 10;
}

}  // namespace morv
