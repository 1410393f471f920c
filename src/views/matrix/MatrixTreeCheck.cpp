// TffMatrixTreeBase: the yes/no cells. A value of type Bool without a
// look-up list stores "1"/"0" (or "True"/"False", or "-1" for true); its cell
// shows a check box instead of that text, and a click on the box or the
// space bar toggles it when the cell takes edits. A toggle writes the format
// the value already holds, so that a file keeps one kind of yes/no text.
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "data/catalogue/DataVersion.h"
#include "data/catalogue/Matrix.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "lang/Lingua.h"
#include "views/matrix/MatrixTreeBase.h"

namespace morv {

TValueData* TffMatrixTreeBase::CheckValue(PVirtualNode ANode, int AColumn) const {
  if (!ANode || AColumn == NoColumn || AColumn >= Tree->Header()->Count()) return nullptr;
  if (!Tree->Header()->Column(AColumn)->FObj) return nullptr;
  TValueData* value = GetCellRealValue(ANode, AColumn);
  if (!value || value->VType().T() != TValueTypeEnum::vtBool || !DataEnabled(value)) return nullptr;
  TMatrixItem* item = GetWorkMaItem(value);
  if (!item) item = GetMatrixItem(value);
  // a yes/no value with a list of its own shows that list's texts
  if (!item || !item->DataLookupCode(value).isEmpty()) return nullptr;
  return value;
}

bool TffMatrixTreeBase::IsChecked(PVirtualNode ANode, int AColumn) const {
  TValueData* value = CheckValue(ANode, AColumn);
  return value && value->GetAsBoolean();
}

bool DocumentReadOnly(const TBaseData* AData) {
  for (const TBaseData* d = AData; d; d = d->ParentData())
    if (auto* main = dynamic_cast<const IMainData*>(d)) return main->GetReadOnly();
  return false;
}

bool TffMatrixTreeBase::DocReadOnly() const { return DocumentReadOnly(GetData()); }

bool TffMatrixTreeBase::CanToggleCheck(PVirtualNode ANode, int AColumn) const {
  TValueData* value = CheckValue(ANode, AColumn);
  if (!value || !Tree->isEnabled() || DocReadOnly()) return false;
  if (Tree->MiscOptions().Contains(toReadOnly) || !Tree->MiscOptions().Contains(toEditable)) return false;
  if (!Tree->Header()->Column(AColumn)->Options().Contains(coEditable)) return false;
  return DataEditType(value).contains(TDataEditType::teEdit);
}

QString TffMatrixTreeBase::BoolText(const TValueData* AValue, bool AChecked) {
  QString format = AValue ? AValue->StoredText().trimmed() : QString();
  if (format.isEmpty() && AValue) format = AValue->Default().trimmed();
  const bool word = format.compare(u"true", Qt::CaseInsensitive) == 0 ||
                    format.compare(u"false", Qt::CaseInsensitive) == 0;
  if (word) {
    QString text = AChecked ? QStringLiteral("True") : QStringLiteral("False");
    if (format == format.toLower()) return text.toLower();
    if (format == format.toUpper()) return text.toUpper();
    return text;
  }
  if (!AChecked) return QStringLiteral("0");
  return format == QLatin1String("-1") ? QStringLiteral("-1") : QStringLiteral("1");
}

QString TffMatrixTreeBase::YesNoText(bool AChecked) {
  return Lingua().Text(QStringLiteral("New"), AChecked ? QStringLiteral("vaYes") : QStringLiteral("vaNo"));
}

bool TffMatrixTreeBase::ToggleCheck(PVirtualNode ANode, int AColumn) {
  if (!CanToggleCheck(ANode, AColumn)) return false;
  TValueData* value = CheckValue(ANode, AColumn);
  if (Tree->IsEditing()) Tree->EndEditNode();
  value->SetValue(BoolText(value, !value->GetAsBoolean()));
  Tree->InvalidateNode(ANode);
  return true;
}

QRect TffMatrixTreeBase::CheckRectIn(const QRect& ACell, const QWidget* AWidget, bool ACentred) {
  const QStyle* style = AWidget ? AWidget->style() : nullptr;
  const int w = style ? style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, AWidget) : 13;
  const int h = style ? style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, AWidget) : 13;
  const int left = ACentred ? ACell.left() + (ACell.width() - w) / 2 : ACell.left() + 4;
  return QRect(left, ACell.top() + (ACell.height() - h) / 2, w, h);
}

bool TffMatrixTreeBase::CheckCentred(int AColumn) const {
  TmyVTreeColumn* c = Tree->Header()->Column(AColumn);
  return c && (c->Alignment() & Qt::AlignHCenter);
}

QRect TffMatrixTreeBase::CheckRect(PVirtualNode ANode, int AColumn) const {
  if (!CheckValue(ANode, AColumn)) return {};
  const QRect cell = Tree->GetDisplayRect(ANode, AColumn);
  return cell.isEmpty() ? QRect() : CheckRectIn(cell, Tree, CheckCentred(AColumn));
}

void TffMatrixTreeBase::PaintCheckBox(QPainter& TargetCanvas, PVirtualNode Node, int Column, const QRect& CellRect) {
  TValueData* value = CheckValue(Node, Column);
  if (!value) return;
  QStyleOptionButton o;
  o.initFrom(Tree);
  o.rect = CheckRectIn(CellRect, Tree, CheckCentred(Column));
  o.state = IsChecked(Node, Column) ? QStyle::State_On : QStyle::State_Off;
  if (CanToggleCheck(Node, Column)) o.state |= QStyle::State_Enabled;
  TargetCanvas.save();
  Tree->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, &TargetCanvas, Tree);
  TargetCanvas.restore();
}

bool TffMatrixTreeBase::CheckClick(QPoint APos) {
  PVirtualNode n = Tree->GetNodeAt(APos.x(), APos.y());
  const int c = Tree->GetColumnAt(APos.x());
  if (!n || c < 0) return false;
  // a little room around the box, so that a click on its edge counts
  const QRect box = CheckRect(n, c).adjusted(-3, -3, 3, 3);
  if (!box.contains(APos)) return false;
  ToggleCheck(n, c);
  return true;
}

}  // namespace morv
