// The welder tree's stored settings and its sort: the column widths of each
// column set and the welder sort in "WelderWin" > "Table", the save and
// restore of the sort around a column switch, and the welder compare.
#include <QString>

#include "controls/tree/VTree.h"
#include "data/node/NameTable.h"
#include "data/node/ValueData.h"
#include "framework/Settings.h"
#include "welderui/page/WelderTree.h"

namespace morv {

namespace {

QString SortS(const char* AText) { return QString::fromLatin1(AText); }

bool IsWelderRow(const TBaseData* AData) {
  static const QString welder = QStringLiteral("Welder");
  return AData && AData->GetDataName() == welder;
}

// A welder's own value by its shared name, then by the name's text.
const TValueData* WelderValue(const TBaseData* AData, const QString* AShared, const QString& AName) {
  if (!AData) return nullptr;
  if (const TBaseData* child = AData->ChildByName(AShared); child && child->isValue()) return child->AsValue();
  return AData->ValueD(AName);
}

}  // namespace

TXSettingsBase* TffWelderQualiTree::ColumnSettings(TColumnBuild ABuild) {
  if (!XSetter || ABuild == cbNone) return nullptr;
  return XSetter->N({SortS("WelderWin"), SortS("Table"), ABuild == cbWelder ? SortS("WelderCols") : SortS("QualiCols")});
}

void TffWelderQualiTree::SaveColumnInfo() {
  TmyVTreeHeader* h = Tree->Header();
  if (h->SortColumn() < 0 || FColumnInfo.Build != cbWelder) return;
  FColumnInfo.SortCol_Welder = h->SortColumn();
  FColumnInfo.SortDir_Welder = h->SortDirection();
  TmyVTreeColumn* c = h->Column(h->SortColumn());
  const auto* d = c ? dynamic_cast<const TMyVTreeDataDescr*>(c->FObj) : nullptr;
  FSortDataName = d ? d->DataName : QString();
}

void TffWelderQualiTree::RestoreColumnInfo() {
  TmyVTreeHeader* h = Tree->Header();
  if (FColumnInfo.Build != cbWelder) {
    h->SetOptions(h->Options() - hoShowSortGlyphs);
    h->SetSortColumn(NoColumn);
    return;
  }
  h->SetOptions(h->Options() + hoShowSortGlyphs);
  h->SetSortColumn(FColumnInfo.SortCol_Welder);
  h->SetSortDirection(FColumnInfo.SortDir_Welder);
  Tree->SetAutoOptions(Tree->AutoOptions() + toAutoSort);
  SortNow();
}

void TffWelderQualiTree::SortNow() {
  TmyVTreeHeader* h = Tree->Header();
  if (h->SortColumn() < 0 || h->SortColumn() >= h->Count()) return;
  // the rows are in this order already when nothing changed since
  if (h->SortColumn() == FSortedColumn && h->SortDirection() == FSortedDirection) return;
  Tree->SortTree(h->SortColumn(), h->SortDirection(), false);
  FSortedColumn = h->SortColumn();
  FSortedDirection = h->SortDirection();
}

void TffWelderQualiTree::WriteColumnSettings() {
  // only a set the header shows: before the first one the stored widths stay
  TXSettingsBase* node = FColumnsShown ? ColumnSettings(FColumnInfo.Build) : nullptr;
  if (!node) return;
  const TMyVTreeDataDescriptor& ddr = Tree->DDR();
  int n = 0;
  for (int i = 0; i < ddr.Count(); ++i) {
    const TMyVTreeDataDescr* d = ddr[i];
    if (d->SettingsName.isEmpty()) continue;
    TXSettingsBase* column = node->N(SortS("Column"), n++);
    column->V(SortS("Name"))->SetS(d->SettingsName);
    column->V(SortS("Width"))->SetI(d->ColWidth96());
  }
}

void TffWelderQualiTree::ReadColumnSettings() {
  TXSettingsBase* node = ColumnSettings(FColumnInfo.Build);
  if (!node) return;
  const TMyVTreeDataDescriptor& ddr = Tree->DDR();
  for (int i = 0; TXSettingsBase* column = node->byNameWithNull(SortS("Column"), i); ++i) {
    const TXSettingsValue* name = column->ValueWithNull(SortS("Name"));
    const TXSettingsValue* width = column->ValueWithNull(SortS("Width"));
    TMyVTreeDataDescr* d = name ? ddr.bySettingsName(name->S()) : nullptr;
    if (!d || !width) continue;
    // a width that is no positive number keeps the column's own
    bool ok = false;
    const int w = width->S().trimmed().toInt(&ok);
    if (!ok || w <= 0) continue;
    d->SetColWidth96(w);
    d->Changed();
  }
}

QString TffWelderQualiTree::WelderSortKey(PVirtualNode ANode) const {
  if (FColumnInfo.Build != cbWelder) return {};
  const TBaseData* welder = RowObject(ANode);
  if (!IsWelderRow(welder)) return {};
  TmyVTreeColumn* c = Tree->Header()->Column(Tree->Header()->SortColumn());
  const auto* d = c ? dynamic_cast<const TMyVTreeDataDescr*>(c->FObj) : nullptr;
  if (!d || d->DataName.isEmpty()) return {};
  // each welder's text is looked up and folded once per sort column
  if (d->DataName != FSortKeysName) {
    FSortKeys.clear();
    FSortKeysName = d->DataName;
    FSortKeysShared = TNameTable::Intern(d->DataName);
  }
  auto it = FSortKeys.find(welder);
  if (it == FSortKeys.end()) {
    const TValueData* v = WelderValue(welder, FSortKeysShared, d->DataName);
    it = FSortKeys.insert(welder, v ? v->GetS().toCaseFolded() : QString());
  }
  return *it;
}

TXSettingsBase* TffWelderQualiTree::SortSettings() {
  return XSetter ? XSetter->N({SortS("WelderWin"), SortS("Table"), SortS("WelderSort")}) : nullptr;
}

void TffWelderQualiTree::WriteSortSettings() {
  // the welder sort as the header shows it, or as it was when the welder
  // columns were last shown; by the column's data name, which stays when
  // the set's columns move
  SaveColumnInfo();
  TXSettingsBase* node = FColumnsShown ? SortSettings() : nullptr;
  if (!node) return;
  QString name;
  if (FColumnInfo.Build == cbWelder) {
    TmyVTreeColumn* c = Tree->Header()->Column(FColumnInfo.SortCol_Welder);
    const auto* d = c ? dynamic_cast<const TMyVTreeDataDescr*>(c->FObj) : nullptr;
    name = d ? d->DataName : QString();
  } else {
    name = FSortDataName;
  }
  if (name.isEmpty()) return;
  node->V(SortS("SortColumn"))->SetS(name);
  node->V(SortS("SortDirection"))->SetS(FColumnInfo.SortDir_Welder == sdDescending ? SortS("Descending") : SortS("Ascending"));
}

void TffWelderQualiTree::ReadSortSettings() {
  // once, the first time the welder columns are shown: a column the set no
  // longer has, or a direction that is no word of ours, keeps the start
  // (the name, ascending)
  FSortSettingsRead = true;
  TXSettingsBase* node = SortSettings();
  const TXSettingsValue* column = node ? node->ValueWithNull(SortS("SortColumn")) : nullptr;
  const TXSettingsValue* direction = node ? node->ValueWithNull(SortS("SortDirection")) : nullptr;
  if (!column || column->S().isEmpty()) return;
  for (int i = 0; i < Tree->Header()->Count(); ++i) {
    TmyVTreeColumn* c = Tree->Header()->Column(i);
    const auto* d = c ? dynamic_cast<const TMyVTreeDataDescr*>(c->FObj) : nullptr;
    if (!d || d->DataName != column->S()) continue;
    FColumnInfo.SortCol_Welder = i;
    const QString dir = direction ? direction->S() : QString();
    if (dir == u"Descending") FColumnInfo.SortDir_Welder = sdDescending;
    else if (dir == u"Ascending") FColumnInfo.SortDir_Welder = sdAscending;
    return;
  }
}

}  // namespace morv
