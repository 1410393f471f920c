// The editing of the user's own catalogue in its tree (TffPluginTreeBase, PluginTree.h): the
// commands new, copy and delete, the keys that start, move and end a cell edit, and the cell
// editor, which writes a value only when its column takes it (catalogues/OwnCells.h).
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>

#include "catalogues/OwnCells.h"
#include "catalogues/PluginTree.h"
#include "controls/tree/VTreeHeader.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"

namespace morv {

QChar& TffPluginTreeBase::EditFirstChar() {
  static QChar c;
  return c;
}

QString& TffPluginTreeBase::EditPresetText() {
  static QString text;
  return text;
}

// --- editing

void TffPluginTreeBase::SetEdit_CanEdit(bool AValue) {
  FEdit_CanEdit = AValue;
  if (!AValue) return;
  // a click focuses the cell clicked: a click on the focused cell, a double
  // click, F2 and typing edit that cell
  TVTSelectionOptions so = Tree->SelectionOptions();
  so.Exclude(toFullRowSelect);
  so.Include(toExtendedFocus);
  Tree->SetSelectionOptions(so);
  TVTMiscOptions mo = Tree->MiscOptions();
  mo.Include(toEditable);
  mo.Include(toGridExtensions);
  mo.Include(toEditOnClick);
  mo.Include(toEditOnDblClick);
  Tree->SetMiscOptions(mo);
  Tree->WantTabs = true;
  EditToolbar->setVisible(true);
  UpdateActions();
}

void TffPluginTreeBase::UpdateActions() {
  const bool has = Tree->FocusedNode() != nullptr;
  acNew->setEnabled(true);
  acCopy->setEnabled(has);
  acDelete->setEnabled(has);
}

void TffPluginTreeBase::DoNew() {
  Tree->EndEditNode();
  TPluginDataBase& r = FPlugInDatas->Add();
  PVirtualNode n = Tree->AddChild(nullptr, &r);
  Tree->SetFocusedNode(n);
  Tree->SetFocusedColumn(0);
  Tree->ScrollIntoView(n, false);
  FModified = true;
  if (FEdit_CanEdit) Tree->EditNode(n, 0);
}

void TffPluginTreeBase::DoCopy() {
  Tree->EndEditNode();
  TPluginDataBase* src = FocusedData();
  if (!src) return;
  TPluginDataBase& r = FPlugInDatas->Add();
  src->CopyTo(r);
  r.ReadSheets();
  // the copy gets a key of its own, and its key cell is opened for the real one
  TTreeParam* key = FColumns.empty() ? nullptr : ColToParam(0, &r);
  if (key) key->S = owncells::CopyKey(key->S, Keys(&r));
  PVirtualNode n = Tree->AddChild(nullptr, &r);
  Tree->SetFocusedNode(n);
  Tree->SetFocusedColumn(0);
  Tree->ScrollIntoView(n, false);
  FModified = true;
  if (FEdit_CanEdit && key) Tree->EditNode(n, 0);
}

QStringList TffPluginTreeBase::Keys(const TPluginDataBase* AExcept) {
  QStringList keys;
  if (FColumns.empty()) return keys;
  for (PVirtualNode n = Tree->GetFirstChild(Tree->RootNode()); n; n = Tree->GetNextSibling(n))
    if (TPluginDataBase* d = NodeData(n); d && d != AExcept) keys << ColToText(0, d).trimmed();
  return keys;
}

QString TffPluginTreeBase::CellRefusal(int ACol, const TPluginDataBase* AData, const QString& AText) {
  if (ACol < 0 || ACol >= int(FColumns.size()) || !AData) return QString();
  const QString caption = Tree->Header()->Column(ACol) ? Tree->Header()->Column(ACol)->Text() : QString();
  const QString row = ACol == 0 ? QString() : ColToText(0, const_cast<TPluginDataBase*>(AData)).trimmed();
  if (ACol == 0 && !AText.trimmed().isEmpty() && Keys(AData).contains(AText.trimmed())) {
    QString format = Lingua().TextN(QStringLiteral("xlT_msg_OwnKeyTaken"));
    if (format.isEmpty())
      format = QStringLiteral("\"%s\" is already the %s of another entry. Each entry needs a key of its own.");
    return ReplacePlaceholders(format, {AText.trimmed(), caption});
  }
  return owncells::CellRefusal(FColumns[std::size_t(ACol)].DataName, AText, caption, row);
}

void TffPluginTreeBase::RefuseCell(const TPluginDataBase* AData, int ACol, const QString& AText,
                                   const QString& AWhy) {
  // said and reopened after the edit has ended, on the cell it was typed into
  QTimer::singleShot(0, this, [this, AData, ACol, AText, AWhy] {
    MorvMsgDlg(AWhy, mtWarning, {mbOK});
    PVirtualNode n = NodeOf(AData);
    if (!n || !FEdit_CanEdit) return;
    Tree->SetFocusedNode(n);
    Tree->SetFocusedColumn(ACol);
    EditPresetText() = AText;
    if (!Tree->EditNode(n, ACol)) EditPresetText().clear();
  });
}

void TffPluginTreeBase::RowLeft(const TPluginDataBase* ANew) {
  const TPluginDataBase* left = FRowRecord;
  FRowRecord = ANew;
  if (!FEdit_CanEdit || !left || left == ANew || !dynamic_cast<const TPluginDataGas*>(left)) return;
  if (owncells::GasSumOk(*left)) return;
  const QString name = ColToText(0, const_cast<TPluginDataBase*>(left)).trimmed();
  const QString message = owncells::GasSumMessage(*left, name);
  // told once the focus has moved; the row of the gas is focused again for its correction
  QTimer::singleShot(0, this, [this, left, message] {
    MorvMsgDlg(message, mtWarning, {mbOK});
    if (PVirtualNode n = NodeOf(left)) Tree->SetFocusedNode(n);
  });
}

void TffPluginTreeBase::DoDelete() {
  Tree->EndEditNode();
  PVirtualNode n = Tree->FocusedNode();
  if (!n) return;
  // the entry by the first text its row shows
  QString name;
  for (TmyVTreeColumn* c : Tree->Header()->ColumnsInPositionOrder())
    if (c->Visible() && !(name = Tree->Text(n, c->Index()).trimmed()).isEmpty()) break;
  QString question = Lingua().TextN(QStringLiteral("xlT_msg_DeleteEntryNamed"));
  if (question.isEmpty()) question = QStringLiteral("Delete the entry \"%s\"?");
  if (!MorvAskDelete(ReplacePlaceholders(question, {MorvDeleteName(name)})) || Tree->FocusedNode() != n) return;
  Tree->CancelEditNode();
  FRowRecord = nullptr;  // a deleted gas is not checked when the focus leaves it
  // the focus goes to the row next to it on the screen; the record stays in
  // the catalogue until the frame goes, it is no longer shown or saved
  Tree->DeleteNode(n);
  FModified = true;
  UpdateActions();
}

bool TffPluginTreeBase::TypeChar(QChar AChar) {
  if (!FEdit_CanEdit || AChar.unicode() < 20 || !Tree->FocusedNode()) return false;
  EditFirstChar() = AChar;
  Tree->SetFocusedColumn(std::max(0, Tree->FocusedColumn()));
  if (!Tree->EditNode(Tree->FocusedNode(), Tree->FocusedColumn())) EditFirstChar() = QChar();
  return true;
}

void TffPluginTreeBase::EnterKey() {
  PVirtualNode n = Tree->FocusedNode();
  if (!n) return;
  const int cols = Tree->Header()->Count();
  const int c = Tree->FocusedColumn();
  if (c + 1 < cols) {
    Tree->SetFocusedColumn(c + 1);
    return;
  }
  PVirtualNode next = Tree->GetNextVisible(n);
  if (!next) return;
  Tree->SetFocusedNode(next);
  Tree->SetFocusedColumn(0);
}

bool TffPluginTreeBase::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == eFind && AEvent->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(AEvent);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      FindNext();
      return true;
    }
  }
  if (AWatched == Tree && AEvent->type() == QEvent::KeyPress && FEdit_CanEdit && !Tree->IsEditing()) {
    auto* k = static_cast<QKeyEvent*>(AEvent);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      EnterKey();
      return true;
    }
    const QString t = k->text();
    if (t.size() == 1 && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && TypeChar(t[0]))
      return true;
  }
  if (AWatched == Tree->viewport() && AEvent->type() == QEvent::Resize) StretchLastColumn();
  if (AWatched == Tree->viewport() && AEvent->type() == QEvent::MouseMove) {
    auto* m = static_cast<QMouseEvent*>(AEvent);
    const QPoint p = m->position().toPoint();
    const bool over = LinkAt(Tree->GetNodeAt(p.x(), p.y()), Tree->GetColumnAt(p.x()), p.x()) != nullptr;
    Tree->viewport()->setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  return TffBaseTree::eventFilter(AWatched, AEvent);
}

void TffPluginTreeBase::TreeDblClick() {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* f = dynamic_cast<IPickerHost*>(w)) {
      // a picker picks the row; the editors of the options page edit the cell
      if (!f->PicksOnDoubleClick()) return;
      Tree->CancelEditNode();
      f->PickerOK();
      return;
    }
    if (w->isWindow()) break;
  }
}

// --- TWPSTreeEditor

TWPSTreeEditor::TWPSTreeEditor(TffPluginTreeBase* AForm, TTreeParam* AParam, int AColumn)
    : FForm(AForm), FParam(AParam), FColumn(AColumn) {}

TWPSTreeEditor::~TWPSTreeEditor() { delete FEdit; }

bool TWPSTreeEditor::PrepareEdit(TmyVTree* Tree, PVirtualNode Node, int) {
  FTree = Tree;
  FNode = Node;
  FEdit = new QLineEdit(Tree->viewport());
  FEdit->setObjectName(QStringLiteral("WPSTreeEditor"));
  FEdit->hide();
  QChar& first = TffPluginTreeBase::EditFirstChar();
  QString& preset = TffPluginTreeBase::EditPresetText();
  if (!preset.isNull()) {
    // a refused text, back for its correction
    FEdit->setText(preset);
    preset = QString();
    first = QChar();
  } else if (!first.isNull()) {
    FEdit->setText(QString(first));
    FEdit->setCursorPosition(1);
    first = QChar();
  } else {
    FEdit->setText(FParam->S);
    FEdit->selectAll();
  }
  return true;
}

bool TWPSTreeEditor::BeginEdit() {
  if (!FEdit) return false;
  FEdit->show();
  FEdit->setFocus();
  return true;
}

bool TWPSTreeEditor::EndEdit() {
  if (!FEdit) return true;
  if (FForm && FEdit->text() != FParam->S) {
    const TPluginDataBase* record = FForm->NodeData(FNode);
    const QString why = FForm->CellRefusal(FColumn, record, FEdit->text());
    if (!why.isEmpty()) {
      // the cell keeps its value; the text comes back for its correction
      FForm->RefuseCell(record, FColumn, FEdit->text(), why);
      FEdit->hide();
      if (FTree) FTree->InvalidateNode(FNode);
      return false;
    }
  }
  FParam->S = FEdit->text();
  if (FForm) FForm->FModified = true;
  FEdit->hide();
  if (FTree) {
    FTree->InvalidateNode(FNode);
    if (!FForm || !FForm->property("destroying").toBool()) FTree->setFocus();
  }
  return true;
}

bool TWPSTreeEditor::CancelEdit() {
  if (FEdit) FEdit->hide();
  if (FTree) FTree->setFocus();
  return true;
}

QRect TWPSTreeEditor::GetBounds() const { return FEdit ? FEdit->geometry() : QRect(); }
void TWPSTreeEditor::SetBounds(QRect R) {
  if (FEdit) FEdit->setGeometry(R);
}
QWidget* TWPSTreeEditor::EditControl() const { return FEdit; }

}  // namespace morv
