#include "welderui/page/PropsQualiExtensionTree.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "controls/Dpi.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/StringUtils.h"
#include "framework/Object.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "views/matrix/MatrixTreeBase.h"

namespace morv {

namespace {
QString QxS(const char* AText) { return QString::fromLatin1(AText); }

QString QxDeleteText() {
  const QString t = Lingua().Text(QxS("New"), QxS("xlT_DeleteLastItem"));
  return t.isEmpty() ? QStringLiteral("Letzten Eintrag löschen") : t;
}

QString QxEntryText(const TBaseData* AEntry, const char* AName) {
  const TValueData* v = AEntry ? AEntry->ValueD(QxS(AName)) : nullptr;
  return v ? v->GetS().trimmed() : QString();
}

// The question before the last entry goes: its kind in words, the day it
// was given (else the day its period starts) and the end it gave.
QString QxDeleteQuestion(const TBaseData* AEntry) {
  const QString kind = Lingua().TextNLUV(QxS("xl_wqs_ExtensionType_LUV"), QxEntryText(AEntry, "Type"), QxS("xx"));
  QString given = QxEntryText(AEntry, "DateOfExtension");
  if (given.isEmpty()) given = QxEntryText(AEntry, "StartDateOfExt");
  const QString until = QxEntryText(AEntry, "DateValidUntil");
  QString t = Lingua().Text(QxS("WQ"), QxS("wqDelLastEntry"));
  if (t.isEmpty()) t = QxS("Delete the last entry of the protocol, \"%s\" of %s (valid until %s)?");
  return ReplacePlaceholders(t, {kind, given.isEmpty() ? QxS("-") : given, until.isEmpty() ? QxS("-") : until});
}
}  // namespace

TffPropsQualiExtensionTree::TffPropsQualiExtensionTree(QWidget* AParent) : TffMatrixTreeRowData(AParent) {
  setObjectName(QxS("ffPropsQualiExtensionTree"));
  const int row = int(std::lround(1.8 * Tree->DefaultNodeHeight()));
  Tree->SetDefaultNodeHeight(row);
  Tree->Header()->SetHeight(row);
  Tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // a record of what was done: no look-up or edit marks in its cells
  bDrawEditableCells = false;
  btnDelLast = new QPushButton(this);
  btnDelLast->setObjectName(QxS("btnDelLast"));
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(0, 4, 0, 0);
  bar->addStretch(1);
  bar->addWidget(btnDelLast);
  static_cast<QVBoxLayout*>(layout())->addLayout(bar);
  connect(btnDelLast, &QPushButton::clicked, this, [this] { btnDelLastClick(); });
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  FitRows();
  UpdateDelLast();
}

void TffPropsQualiExtensionTree::LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) {
  TffMatrixTreeRowData::LoadMatrix(AItem, AWorldNorm);
  FAutoColumns.clear();
  TmyVTreeHeader* h = Tree->Header();
  for (int c = 0; c < h->Count(); ++c) {
    auto* item = dynamic_cast<TMatrixItem*>(h->Column(c)->FObj);
    // a column without catalogue data ends the sharing
    if (!item) break;
    if (item->SRef(QxS("Column")).contains(QxS("W=auto"), Qt::CaseInsensitive)) FAutoColumns << c;
  }
  AutoColumnWidths();
}

void TffPropsQualiExtensionTree::AutoColumnWidths() {
  TmyVTreeHeader* h = Tree->Header();
  // a column of catalogue width keeps at least the longest word of its
  // wrapping caption ("extension" of "Kind of extension")
  const QFontMetrics metrics(h->font());
  const QFontMetrics cellMetrics(Tree->font());
  const int margins = 2 * ScaleDPI(h, 4) + 2;
  for (int c = 0; c < h->Count(); ++c) {
    TmyVTreeColumn* col = h->Column(c);
    if (FAutoColumns.contains(c) || !col->Options().Contains(coVisible)) continue;
    const auto longestWord = [](const QString& AText, const QFontMetrics& AMetrics, int& ALongest) {
      for (const QString& word : AText.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        ALongest = std::max(ALongest, AMetrics.horizontalAdvance(word));
    };
    int longest = 0;
    longestWord(col->Text(), metrics, longest);
    // and the longest word of its cells ("Confirmation" of the kind)
    for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n))
      longestWord(GetCellText(n, c, false, false), cellMetrics, longest);
    if (col->Width() < longest + margins) col->SetWidth(longest + margins);
  }
  if (FAutoColumns.isEmpty()) return;
  int fixed = 0;
  int shared = 0;
  for (int c = 0; c < h->Count(); ++c) {
    TmyVTreeColumn* col = h->Column(c);
    if (!col->Options().Contains(coVisible)) continue;
    if (FAutoColumns.contains(c))
      ++shared;
    else
      fixed += col->Width();
  }
  if (shared == 0) return;
  // the grid fills the form's width (no vertical bar); its viewport may not have followed yet
  const int client = width() - 2 * Tree->frameWidth();
  const int each = std::max(40, (client - fixed) / shared);
  for (int c : FAutoColumns) h->Column(c)->SetWidth(each);
}

void TffPropsQualiExtensionTree::LoadSubData(TBaseData* AData, PVirtualNode ANode) {
  TffMatrixTreeRowData::LoadSubData(AData, ANode);
  if (ANode) Tree->SetMultiLine(ANode, true);
}

void TffPropsQualiExtensionTree::AfterSetData() {
  TffMatrixTreeRowData::AfterSetData();
  AutoColumnWidths();
  FitRows();
  UpdateDelLast();
}

void TffPropsQualiExtensionTree::MainDataAdded(TBaseData* AData) {
  TffMatrixTreeRowData::MainDataAdded(AData);
  FitRows();
  UpdateDelLast();
}

void TffPropsQualiExtensionTree::MainDataDeleted(TBaseData* AData) {
  TffMatrixTreeRowData::MainDataDeleted(AData);
  FitRows();
  UpdateDelLast();
}

void TffPropsQualiExtensionTree::FitRows() {
  Tree->FlushChanges();
  int rows = 0;
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n)) rows += Tree->NodeHeight(n);
  const int h = Tree->Header()->Height() + std::max(rows, Tree->DefaultNodeHeight()) + 2 * Tree->frameWidth() + 2;
  Tree->setFixedHeight(h);
  updateGeometry();
}

QString TffPropsQualiExtensionTree::GetCellText(PVirtualNode ANode, int AColumn, bool AValueOnly, bool AHint) const {
  auto* item = AColumn >= 0 && AColumn < Tree->Header()->Count()
                   ? dynamic_cast<TMatrixItem*>(Tree->Header()->Column(AColumn)->FObj)
                   : nullptr;
  if (item && item->GetDataName() == u"Type") {
    const TValueData* type = GetValue(ANode, AColumn);
    if (!type) return {};
    // the kind in words of the interface ("Confirmation (six months)"), not its letter
    return Lingua().TextNLUV(QxS("xl_wqs_ExtensionType_LUV"), type->GetS(), QxS("xx"));
  }
  return TffMatrixTreeRowData::GetCellText(ANode, AColumn, AValueOnly, AHint);
}

void TffPropsQualiExtensionTree::UpdateDelLast() {
  auto* list = dynamic_cast<TItemList*>(GetData());
  btnDelLast->setEnabled(list && list->Count() > 0 && !DocumentReadOnly(list));
}

bool TffPropsQualiExtensionTree::btnDelLastClick() {
  auto* list = dynamic_cast<TItemList*>(GetData());
  if (!list || list->Count() == 0 || DocumentReadOnly(list)) return false;
  TWeak<TBaseData> last(list->Items(list->Count() - 1));
  if (!MorvAskDelete(QxDeleteQuestion(last.get()))) return false;
  // asked while the list may have changed under the question: only the entry named goes
  list = dynamic_cast<TItemList*>(GetData());
  if (!list || list->Count() == 0 || !last || list->Items(list->Count() - 1) != last.get()) return false;
  list->Delete(last.get());
  UpdateDelLast();
  return true;
}

void TffPropsQualiExtensionTree::InitLang() {
  TffMatrixTreeRowData::InitLang();
  btnDelLast->setText(QxDeleteText());
}

void TffPropsQualiExtensionTree::resizeEvent(QResizeEvent* AEvent) {
  TffMatrixTreeRowData::resizeEvent(AEvent);
  AutoColumnWidths();
}

}  // namespace morv
