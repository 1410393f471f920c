/*
 * Builds a strip of search edits and turns their texts into criteria for a data filter. Loading
 * adds an edit for each filterable field; typing in an edit or switching the form runs
 * UpdateFilter, which empties the criteria list and refills it from the current form. In the short
 * form the field edits are hidden but still supply the data names under which the one search text
 * is looked for. Nothing is filtered before FormCreate has finished and a data filter is set,
 * which the callback given to the registry does.
 */
#include "views/filter/TreeFilter2.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/ImageList.h"
#include "data/catalogue/Matrix.h"
#include "framework/Environment.h"
#include "framework/Images.h"
#include "lang/Lingua.h"
#include "lang/filters/DataFilter.h"
#include "lang/texts/MatrixTexte.h"
#include "views/DMImages.h"
#include "views/fields/FieldDescriber.h"

namespace morv {

namespace {

// UpdateFilter clears the list of this name on each run, so criteria put there by other code don't
// last.
const QString kCriteriaList = QStringLiteral("Fields");
// The long form's edits sit right of the mode button.
constexpr int kLongIndent = 27;

// Gives a null icon when the image set, its list or the named image is missing; callers then keep
// the icon they have.
QIcon smallIcon(IImages* AImages, const QString& AName) {
  if (!AImages) return {};
  const int index = AImages->GetImageIndex(ltSmall, AName);
  TmyImageList* list = AImages->WorkImageList(ltSmall, true);
  return list && list->ValidIndex(index) ? list->Icon(index) : QIcon();
}

QString newText(const char* AId) { return Lingua().Text(QStringLiteral("New"), QString::fromLatin1(AId)); }

}  // namespace

// ------------------------------------------------------------ TFilterEdit

TFilterEdit::TFilterEdit(QWidget* AParent) : QLineEdit(AParent) {
  // The button doesn't clear the text itself: it emits the signal, and the strip's
  // eFilterRightButtonClick empties the edit.
  FRightButton = addAction(QApplication::style()->standardIcon(QStyle::SP_LineEditClearButton),
                           QLineEdit::TrailingPosition);
  connect(FRightButton, &QAction::triggered, this, [this] { emit RightButtonClick(this); });
}

void TFilterEdit::SetRightButtonIcon(const QIcon& AIcon) {
  if (!AIcon.isNull()) FRightButton->setIcon(AIcon);
}

// ------------------------------------------------------------ TffTreeFilter2

TffTreeFilter2::TffTreeFilter2(QWidget* AParent) : TffBase(AParent) {
  setObjectName(QStringLiteral("ffTreeFilter2"));
  FormCreate();
}

// With FEditListMade off, a text change during teardown returns from UpdateFilter before it uses
// the list or the data filter.
TffTreeFilter2::~TffTreeFilter2() {
  // the edits go with the form; the list only forgets them
  FEditListMade = false;
  FEditList.clear();
}

// The order matters: the actions, the panels and eFilter must exist before ApplyIcons and
// SetFilterDlgState use them.
void TffTreeFilter2::FormCreate() {
  setWindowTitle(QStringLiteral("Suchen / Filter"));

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // the strip scrolls when its edits need more room than the host gives it
  FScroll = new QScrollArea(this);
  FScroll->setFrameShape(QFrame::NoFrame);
  FScroll->setWidgetResizable(true);
  FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  outer->addWidget(FScroll);
  auto* content = new QWidget(FScroll);
  content->setObjectName(QStringLiteral("pnlContent"));
  FScroll->setWidget(content);

  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(3);

  acFilterLong = new QAction(this);
  acFilterLong->setObjectName(QStringLiteral("acFilterLong"));
  acFilterLong->setToolTip(QStringLiteral("mehr..."));
  // The style's arrows are a fallback that ApplyIcons replaces when the image set has its own.
  acFilterLong->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowDown));
  acFilterShort = new QAction(this);
  acFilterShort->setObjectName(QStringLiteral("acFilterShort"));
  acFilterShort->setToolTip(QStringLiteral("weniger..."));
  acFilterShort->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowUp));
  connect(acFilterLong, &QAction::triggered, this, [this] { acFilterShortLongExecute(acFilterLong); });
  connect(acFilterShort, &QAction::triggered, this, [this] { acFilterShortLongExecute(acFilterShort); });

  btnFilterKind = new QToolButton(content);
  btnFilterKind->setObjectName(QStringLiteral("btnFilterKind"));
  btnFilterKind->setAutoRaise(true);
  // 27 - 3 makes the button 24 pixels wide; with the row spacing of 3 the edits start 27 pixels
  // right of the button's left edge.
  btnFilterKind->setFixedSize(kLongIndent - 3, kLongIndent - 3);
  row->addWidget(btnFilterKind, 0, Qt::AlignTop);

  auto* panels = new QVBoxLayout;
  panels->setContentsMargins(0, 0, 0, 0);
  panels->setSpacing(0);
  row->addLayout(panels, 1);

  pnlFilterShort = new QWidget(content);
  pnlFilterShort->setObjectName(QStringLiteral("pnlFilterShort"));
  auto* shortLayout = new QVBoxLayout(pnlFilterShort);
  shortLayout->setContentsMargins(0, 0, 0, 0);
  eFilter = new TFilterEdit(pnlFilterShort);
  eFilter->setObjectName(QStringLiteral("eFilter"));
  eFilter->setPlaceholderText(QStringLiteral("Suchen..."));
  shortLayout->addWidget(eFilter);
  panels->addWidget(pnlFilterShort);

  pnlFilterLong = new QWidget(content);
  pnlFilterLong->setObjectName(QStringLiteral("pnlFilterLong"));
  auto* longLayout = new QVBoxLayout(pnlFilterLong);
  longLayout->setContentsMargins(0, 0, 0, 0);
  longLayout->setSpacing(0);
  panels->addWidget(pnlFilterLong);
  // Takes up spare height, so the edits stay at the top of a tall host.
  panels->addStretch(1);

  connect(eFilter, &QLineEdit::textChanged, this, [this] { FilterEditChange(); });
  connect(eFilter, &TFilterEdit::RightButtonClick, this, &TffTreeFilter2::eFilterRightButtonClick);

  ApplyIcons(DMImages());
  SetFilterDlgState(fsSingle);
  // Set last, so that the SetFilterDlgState call above shows the short form without running the
  // filter.
  FEditListMade = true;
}

// Runs at creation and again for a new image set. An image that isn't found leaves the present
// icon in place. Field edits added later fetch their icon in AddFieldEdit.
void TffTreeFilter2::ApplyIcons(IImages* AImages) {
  if (!AImages) return;
  const QIcon down = smallIcon(AImages, QStringLiteral("MenuIcon_arrow_down"));
  const QIcon up = smallIcon(AImages, QStringLiteral("MenuIcon_arrow_up"));
  if (!down.isNull()) acFilterLong->setIcon(down);
  if (!up.isNull()) acFilterShort->setIcon(up);
  btnFilterKind->setIconSize(QSize(AImages->Size(ltSmall), AImages->Size(ltSmall)));
  const QIcon clear = smallIcon(AImages, QStringLiteral("RSIcon_remove_button"));
  eFilter->SetRightButtonIcon(clear);
  for (TFilterEdit* edit : FEditList) edit->SetRightButtonIcon(clear);
}

void TffTreeFilter2::InitImages(IImages* AImages) {
  TffBase::InitImages(AImages);
  ApplyIcons(AImages);
}

// Puts the edit into the long panel and into FEditList, whose order is the order of the criteria.
// Duplicates aren't looked for: loading the same fields twice would give two edits for each.
TFilterEdit* TffTreeFilter2::AddFieldEdit(const QString& ADataName) {
  auto* edit = new TFilterEdit(pnlFilterLong);
  edit->setObjectName(QStringLiteral("eField_") + ADataName);
  edit->MorvDataName = ADataName;
  edit->setContentsMargins(1, 1, 1, 1);
  static_cast<QVBoxLayout*>(pnlFilterLong->layout())->addWidget(edit);
  if (TDMImages* images = DMImages())
    edit->SetRightButtonIcon(smallIcon(images, QStringLiteral("RSIcon_remove_button")));
  connect(edit, &QLineEdit::textChanged, this, [this] { FilterEditChange(); });
  connect(edit, &TFilterEdit::RightButtonClick, this, &TffTreeFilter2::eFilterRightButtonClick);
  FEditList.append(edit);
  return edit;
}

// updateGeometry tells the host's layout to ask for sizeHint again, now that the number of edits
// has changed.
void TffTreeFilter2::SizeLongPanel() {
  pnlFilterLong->adjustSize();
  updateGeometry();
}

// Asks the content and not the scroll area, whose own hint is capped and wouldn't grow with the
// edits. A layout leaves hidden widgets out, so the hint follows the form that is showing.
QSize TffTreeFilter2::sizeHint() const {
  const QWidget* content = FScroll->widget();
  return content->layout() ? content->layout()->sizeHint() : content->sizeHint();
}

QSize TffTreeFilter2::minimumSizeHint() const {
  // one edit's height; more content scrolls
  return QSize(120, pnlFilterShort->sizeHint().height() + 4);
}

// The root is kept because InitLang reads the captions from it again after a language change. A
// null root adds no edits. InitLang must come after the loop, since it puts the captions on the
// edits in FEditList.
void TffTreeFilter2::LoadMatrix(TMatrixItem* AMatrixItem) {
  FRootMatrixItem = AMatrixItem;
  if (AMatrixItem) {
    for (const TMatrixItem* child : AMatrixItem->Items()) {
      if (child->I(QStringLiteral("TreeVisible")) != 1) continue;
      if (!child->InS(QStringLiteral("Filter"), u'T')) continue;
      AddFieldEdit(child->GetDataName());
    }
  }
  SizeLongPanel();
  InitLang();
}

// The describer is kept as a plain pointer and read again by InitLang, so it must stay alive while
// the strip can still change its language.
void TffTreeFilter2::LoadFieldDescriber(TMorvFieldDescriber* obj) {
  FFieldDescriber = obj;
  if (obj) {
    for (TMorvField* field : obj->UserFilter)
      if (field) AddFieldEdit(field->DataName);
  }
  SizeLongPanel();
  InitLang();
}

// A text the language doesn't have leaves the present one standing, at first the built-in one from
// FormCreate.
void TffTreeFilter2::InitLang() {
  TffBase::InitLang();
  const QString find = Lingua().Text(QStringLiteral("Actions"), QStringLiteral("aceFind"));
  if (!find.isEmpty()) eFilter->setPlaceholderText(find);
  const QString more = newText("fltMore");
  const QString less = newText("fltLess");
  if (!more.isEmpty()) acFilterLong->setToolTip(more);
  if (!less.isEmpty()) acFilterShort->setToolTip(less);
  const QString caption = newText("fltCaption");
  if (!caption.isEmpty()) setWindowTitle(caption);
  for (TFilterEdit* edit : FEditList) {
    if (edit->MorvDataName.isEmpty()) continue;
    QString hint;
    if (const TMatrixItem* root = FRootMatrixItem.get())
      if (const TMatrixItem* item = root->Items().byDataName(edit->MorvDataName))
        hint = TMatrixTexte::TreeText(item, QString(), false);
    // Comes second on purpose: if both sources know the data name, the describer's caption wins
    // over the catalogue text. If neither does, the hint is emptied.
    if (FFieldDescriber)
      if (const TMorvField* field = FFieldDescriber->byDataName(edit->MorvDataName)) hint = field->Caption;
    // the long form has no labels: the caption shows in the empty edit too
    edit->setToolTip(hint);
    edit->setPlaceholderText(hint);
  }
}

// The new state is stored first, so a handler that asks GetFilterDlgState sees the form being
// switched to. In the long form the handler runs early so the host can make room before the taller
// panel appears. The button takes the action that leads to the other form. Setting the same state
// again still runs the handler and the filter.
void TffTreeFilter2::SetFilterDlgState(TFilterDlgState AState) {
  FFilterDlgState = AState;
  if (AState == fsSingle) {
    pnlFilterShort->setVisible(true);
    pnlFilterLong->setVisible(false);
    btnFilterKind->setDefaultAction(acFilterLong);
    if (FOnFilterDlgStateChanged) FOnFilterDlgStateChanged(this);
  } else {
    if (FOnFilterDlgStateChanged) FOnFilterDlgStateChanged(this);
    pnlFilterLong->setVisible(true);
    pnlFilterShort->setVisible(false);
    btnFilterKind->setDefaultAction(acFilterShort);
  }
  updateGeometry();
  // The texts haven't changed, but each form makes different criteria from them.
  UpdateFilter();
}

// Any sender other than acFilterShort switches to the long form.
void TffTreeFilter2::acFilterShortLongExecute(QObject* ASender) {
  SetFilterDlgState(ASender == acFilterShort ? fsSingle : fsMulti);
}

void TffTreeFilter2::FilterEditChange() { UpdateFilter(); }

// Clearing an edit that is already empty changes no text, so the filter doesn't run for it.
void TffTreeFilter2::eFilterRightButtonClick(TFilterEdit* ASender) {
  // the change handler filters again
  if (ASender) ASender->clear();
}

// With fields A and B, the short text "12" gives A "12" or B "12". In the long form, "12" in A and
// nothing in B gives the single criterion A "12", so an empty edit doesn't restrict the rows.
// Texts of the form that is hidden stay in their edits and count again after switching back.
void TffTreeFilter2::UpdateFilter() {
  if (!FEditListMade || !FDataFilter) return;
  TFilterItemList& list = FDataFilter->GetFilter(kCriteriaList);
  list.Clear();
  const bool isLong = FFilterDlgState == fsMulti;
  list.Operation = isLong ? QStringLiteral("and") : QStringLiteral("or");
  const QString search = eFilter->text();
  for (const TFilterEdit* edit : FEditList) {
    if (isLong) {
      if (!edit->text().isEmpty()) list.Add(edit->MorvDataName, edit->text());
    } else if (!search.isEmpty()) {
      list.Add(edit->MorvDataName, search);
    }
  }
  // Also runs with an empty list, so that deleting the last character takes the restriction away
  // again.
  FDataFilter->FilterNow();
}

// ------------------------------------------------------------ registration

void registerTreeFilter() {
  // withFilter keeps a function and not the filter itself, so the filter is fetched when the
  // callback runs for a strip, not at registration. The strip stores its address, so the function
  // must return a lasting object. The Contains tests let the registration be called more than
  // once.
  TqorEnvObjects& objects = EnvObjects();
  const auto withFilter = [](TMorvDataFilter& (*AFilter)()) {
    return [AFilter](TqorEnvironment*, TObject* AObj) {
      if (auto* strip = dynamic_cast<TffTreeFilter2*>(AObj)) strip->SetDataFilter(&AFilter());
    };
  };
  if (!objects.Contains(QStringLiteral("ffPropsFilterMulti_WPS")))
    objects.Add(QStringLiteral("ffPropsFilterMulti_WPS"), EnvClass<TffTreeFilter2>(),
                withFilter([]() -> TMorvDataFilter& { return WPSFileFilter(); }), -1);
  if (!objects.Contains(QStringLiteral("ffPropsFilterMulti_PQR")))
    objects.Add(QStringLiteral("ffPropsFilterMulti_PQR"), EnvClass<TffTreeFilter2>(),
                withFilter([]() -> TMorvDataFilter& { return PQRDataFilter(); }), -1);
}

}  // namespace morv
