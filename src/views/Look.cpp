/*
 * Applies fixed colours, sizes and option sets to controls that the screens pass in, and builds
 * the command bar, its buttons and the read-only strip. The helpers keep no state: all results
 * land in the control itself. A page makes its bar first, adds buttons to the bar's layout, then
 * gives them images by name from the image service. The tree look gathers its options in local
 * sets, lets the kind flags change them in a fixed order, and writes them to the tree at the end.
 */
#include "views/Look.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>

#include "controls/ActionLink.h"
#include "controls/Button.h"
#include "controls/CaptionBar.h"
#include "controls/Colors.h"
#include "controls/Panel.h"
#include "controls/tree/VTree.h"
#include "framework/Images.h"
#include "views/Colors.h"

namespace morv {

void TMorvLook::InitmyButtonLook(TmyButton* B, TMorvLookType AType) {
  if (!B) return;
  // FromBGR takes blue as the highest byte, so 0xCAB9AD is the colour #ADB9CA.
  const QColor hover = FromBGR(0xCAB9AD);
  B->SetColorHover(hover);
  B->SetColorClick(hover);
  B->SetColorFontClick(clWhite());
  // For ltButton the normal font colour is left as the button has it.
  if (AType == ltHome) B->SetColorFont(clWhite());
}

void TMorvLook::InitmyButtonLookRange(const QList<TmyButton*>& AButtons, TMorvLookType AType) {
  for (TmyButton* b : AButtons) InitmyButtonLook(b, AType);
}

QLabel* TMorvLook::NewReadOnlyStrip(QWidget* AParent) {
  auto* strip = new QLabel(AParent);
  strip->setObjectName(QStringLiteral("lblReadOnly"));
  strip->setWordWrap(true);
  strip->setContentsMargins(8, 4, 8, 4);
  // The selector names the object, so the colours and the border stay on this label and don't
  // spread to child widgets.
  strip->setStyleSheet(QStringLiteral("#lblReadOnly { background: #FFF4C2; color: #5A4500; "
                                      "border-bottom: 1px solid #E0C860; }"));
  strip->hide();
  return strip;
}

QWidget* TMorvLook::NewCommandBar(QWidget* AParent, const char* AName) {
  auto* bar = new QWidget(AParent);
  bar->setObjectName(QString::fromLatin1(AName));
  // A command button is 60 high and the row below has margins of 2 at top and bottom: 2 + 60 + 2 =
  // 64. Change these numbers together.
  bar->setFixedHeight(64);
  bar->setAttribute(Qt::WA_StyledBackground);
  bar->setStyleSheet(QStringLiteral("#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                    "stop:0 #FFFFFF, stop:1 #DDE4EE); }")
                         .arg(bar->objectName()));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(0);
  return bar;
}

TmyButton* TMorvLook::AddCommandButton(QWidget* ABar, const char* AName) {
  auto* b = new TmyButton(ABar);
  b->setObjectName(QString::fromLatin1(AName));
  b->SetCaptionPosition(cpBottom);
  b->setFixedSize(110, 60);
  InitmyButtonLook(b, ltButton);
  // On a parent without a layout the button is still a child, but the caller has to place it.
  if (ABar && ABar->layout()) ABar->layout()->addWidget(b);
  return b;
}

void TMorvLook::InitCommandButtonImages(IImages* AImages, const QList<QPair<TmyButton*, const char*>>& AButtons) {
  if (!AImages) return;
  TmyImageList* big = AImages->WorkImageList(TImageListType::ltBig, true);
  TmyImageList* bigGrey = AImages->WorkImageList(TImageListType::ltBig, false);
  for (const auto& [button, image] : AButtons) {
    if (!button) continue;
    button->SetImageList(big);
    button->SetDisabledImages(bigGrey);
    // With a null image name only the two lists are set, and the button's image index stays
    // untouched.
    if (image) button->SetImageIndex(AImages->GetImageIndex(TImageListType::ltBig, QString::fromLatin1(image)));
  }
}

void TMorvLook::InitCommandImages(IImages* AImages, const QList<QPair<QAction*, const char*>>& ACommands) {
  if (!AImages) return;
  TmyImageList* big = AImages->WorkImageList(TImageListType::ltBig, true);
  for (const auto& [command, image] : ACommands) {
    if (!command || !image) continue;
    const int index = AImages->GetImageIndex(TImageListType::ltBig, QString::fromLatin1(image));
    // The index is checked against the list first; an unknown name clears an icon the command had
    // before. The index is stored on the action in either case.
    command->setIcon(big && big->ValidIndex(index) ? big->Icon(index) : QIcon());
    SetActionImageIndex(command, index);
  }
}

// The order of the blocks matters, because a later flag overrides an earlier one. With ltRowData
// and ltWelder the header first becomes 60 high without root lines, then 68 with them. With
// ltRowData and ltWPS it ends at 40.
void TMorvLook::InitTreeLook(TmyVTree* ATree, TMorvTreeLookTypes AType) {
  if (!ATree) return;
  TmyVTreeHeader* header = ATree->Header();
  ATree->SetDefaultNodeHeight(22);
  ATree->EditDelay = 200;
  int headerHeight = 30;
  // Add the columns before this call; on a header without columns the width is skipped and not
  // made up later.
  if (header->Count() > 0) header->Column(0)->SetWidth(250);

  // colours: selection in the active and the inactive palette, lines, header
  ATree->TreeLineColor = clGray();
  // The palette is copied from the tree and only its highlight roles change, so the other colours
  // stay as they were.
  ATree->GridLineColor = clSilver();
  QPalette pal = ATree->palette();
  pal.setColor(QPalette::Active, QPalette::Highlight, FromBGR(0xD58E55));
  pal.setColor(QPalette::Active, QPalette::HighlightedText, clWhite());
  pal.setColor(QPalette::Inactive, QPalette::Highlight, FromBGR(0xE6BA98));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText, clBlack());
  ATree->setPalette(pal);
  ATree->SetruvoHeaderLineGroupColor(FromBGR(0));
  ATree->SetruvoHeaderLineColor(FromBGR(0x808080));
  header->SetBackground(FromBGR(0xF5EDE8));

  // These four sets start from scratch and replace what the tree had. The header options start
  // from the current ones, so flags not touched here survive.
  TVTSelectionOptions sel{toRightClickSelect, toSimpleDrawSelection};
  TVTMiscOptions misc{toAcceptOLEDrop, toFullRepaintOnResize, toInitOnSave, toToggleOnDblClick, toWheelPanning,
                      toEditOnClick};
  TVTPaintOptions paint{toHideFocusRect,     toShowButtons, toShowDropmark, toShowHorzGridLines,
                        toShowRoot,          toShowVertGridLines, toThemeAware, toUseBlendedImages};
  TVTAutoOptions autoOpt{toAutoDropExpand,   toAutoScrollOnExpand, toAutoSort,           toAutoTristateTracking,
                         toAutoHideButtons, toAutoDeleteMovedNodes, toAutoChangeScale};
  TVTHeaderOptions hopt = header->Options();

  if (AType.Contains(ltFullRow)) {
    sel.Include(toFullRowSelect);
  } else {
    // Without full-row selection the focus can move to single cells, which toExtendedFocus allows.
    sel.Include(toExtendedFocus);
    misc.Include(toGridExtensions);
  }
  if (AType.Contains(ltRowData)) {
    paint.Exclude(toShowRoot);
    headerHeight = 60;
  }
  misc.Set(toVariableNodeHeight, AType.Contains(ltColData));
  const bool editable = AType.Contains(ltEditable);
  // One flag drives all three edit options, and it overrides the toEditOnClick in the starting
  // set: a tree without ltEditable loses it here.
  misc.Set(toEditable, editable).Set(toEditOnClick, editable).Set(toEditOnDblClick, editable);
  ATree->ZEQ_EditOnKey = editable;
  // Sorting works the same way: without ltAutoSort both the tree's automatic sorting and the
  // sorting by header click are off.
  autoOpt.Set(toAutoSort, AType.Contains(ltAutoSort));
  hopt.Set(hoHeaderClickAutoSort, AType.Contains(ltAutoSort));
  if (AType.Contains(ltWPS)) {
    ATree->SetIndent(9);
    headerHeight = 40;
    paint.Exclude(toShowRoot);
  }
  if (AType.Contains(ltWelder)) {
    ATree->SetIndent(9);
    headerHeight = 68;
    paint.Include(toShowRoot);
    sel.Include(toMultiSelect).Include(toLevelSelectConstraint);
  }
  for (TMorvTreeLookType t : {ltPQR, ltWPQR}) {
    if (!AType.Contains(t)) continue;
    ATree->SetIndent(9);
    headerHeight = 40;
    paint.Exclude(toShowRoot);
  }
  // Comes last so that it wins over the other kinds: it hides the header and takes back the cell
  // focus that a tree without ltFullRow was given above.
  if (AType.Contains(ltExamDefault)) {
    hopt.Exclude(hoVisible);
    paint.Exclude(toShowRoot).Exclude(toHideFocusRect).Exclude(toShowHorzGridLines);
    sel.Exclude(toExtendedFocus);
    misc.Exclude(toGridExtensions);
  }
  // Everything is written once, after all flags have had their say; an option changed below this
  // point would not reach the tree.
  header->SetOptions(hopt);
  header->SetHeight(headerHeight);
  ATree->SetSelectionOptions(sel);
  ATree->SetMiscOptions(misc);
  ATree->SetPaintOptions(paint);
  ATree->SetAutoOptions(autoOpt);
}

void TMorvControlConfigurator::ConfigWorldNormCapBar(TmyCaptionBar* ACapBar, const QString& AWorldZone) {
  if (!ACapBar) return;
  ACapBar->SetLeftEdge(20);
  ACapBar->SetRightEdge(20);
  ACapBar->SetBorderWidth(2);
  // room around each norm name, so that the register line does not touch it
  ACapBar->SetCaptionMargins(QMargins(8, 3, 8, 3));
  ACapBar->SetCaptionAlignement(Qt::AlignHCenter);
  ACapBar->SetColorHot(clNone());
  ACapBar->SetColorSel(clNone());
  // Emptied first, so that configuring the same bar again doesn't double its items.
  ACapBar->ClearItems();
  struct Row {
    const char* Caption;
    const char* Tag;
    TMorvColorKind Kind;
  };
  static const Row rows[] = {{"ISO", "E", ckISO}, {"ASME", "A", ckASME}, {"AWS", "W", ckAWS},
                             {"Other", "X", ckWorldNorm_Other}};
  for (const Row& r : rows) {
    // Only the "Other" row depends on the zone, so a bar has four items for "W" and three for any
    // other text, the empty one included.
    if (r.Kind == ckWorldNorm_Other && AWorldZone != QLatin1String("W")) continue;
    TmyCaptionBarItem* item = ACapBar->AddBarItem(QLatin1String(r.Caption));
    item->SetsTag(QLatin1String(r.Tag));
    item->SetColor(MorvColors().GetColor(r.Kind));
  }
  // ISO is the first row and is never skipped, so item 0 exists here.
  ACapBar->SetFocusedItem(ACapBar->Items(0));
}

void TMorvGUIUtils::ColorizingLabels(QWidget* ACtrl) {
  if (!ACtrl) return;
  for (QLabel* l : ACtrl->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    QPalette pal = l->palette();
    // Only the text colour changes, in a copy of the label's own palette.
    pal.setColor(QPalette::WindowText, FromBGR(0x555555));
    l->setPalette(pal);
  }
}

void TMorvGUIUtils::InitPanles(const QList<TPanel*>& ACtrls) {
  for (TPanel* p : ACtrls) {
    if (!p) continue;
    p->SetShowCaption(false);
    p->SetBevelOuter(bvNone);
  }
}

}  // namespace morv
