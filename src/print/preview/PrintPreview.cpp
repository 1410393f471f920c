/*
 * Shows a paginated print document on screen, zooms and pages through it, and sends it to a
 * printer or a PDF. The window lays the document out into a paginator, the scrolling view draws
 * from that paginator, and the tool line steers the view and follows its page and zoom signals.
 * Refresh, PDF, page setup and close leave the tool line as signals, so the window that owns it
 * decides what they do. Page numbers are zero-based inside and one-based in the edit field and for
 * the printer. After a change to the document the layout must be loaded again before the view, the
 * printer or the PDF shows it.
 */
#include "print/preview/PrintPreview.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "framework/Platform.h"
#include "lang/Help.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "print/preview/PageSettings.h"
#include "views/ActionImages.h"
#include "views/DMImages.h"

namespace morv {

// An empty lookup counts as not translated and gives the English text, so a caption missing from
// the language data still reads sensibly.
QString PreviewText(const QString& AId, const QString& AEnglish) {
  const QString t = Lingua().Text(QStringLiteral("New"), AId);
  return t.isEmpty() ? AEnglish : t;
}

// ---- page view --------------------------------------------------------------

TPrintPageView::TPrintPageView(QWidget* AParent) : QAbstractScrollArea(AParent) {
  viewport()->setAutoFillBackground(true);
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  viewport()->setPalette(pal);
  setFocusPolicy(Qt::StrongFocus);
}

// Keeps the pointer, not a copy, so the paginator has to live as long as the view shows it.
// PageChanged goes out even if the page number is the same, because the page count may differ and
// the print line reads it again on this signal.
void TPrintPageView::SetPages(const TPrintPaginator* APages) {
  FPages = APages;
  FLastPage = -1;
  updateScrollBars();
  viewport()->update();
  emit PageChanged(CurrentPage());
}

// Without a paginator a fixed size stands in, so that scale() and the scroll ranges still have
// something to divide by.
QSizeF TPrintPageView::pageSize() const { return FPages ? FPages->PagePixels() : QSizeF(794, 1123); }

// Screen pixels per page pixel, worked out afresh on each call because the fit modes depend on the
// window size. A fixed zoom of 150 gives 1.5. In the fit modes the floor of 0.05 keeps the factor
// positive when the window is smaller than the two gaps; CurrentPage divides by a step built from
// it.
double TPrintPageView::scale() const {
  const QSizeF page = pageSize();
  const QSize vp = viewport()->size();
  if (FZoom == ZoomPageWidth) return std::max(0.05, (vp.width() - 2.0 * PageGap) / page.width());
  if (FZoom == ZoomWholePage)
    return std::max(0.05, std::min((vp.width() - 2.0 * PageGap) / page.width(),
                                   (vp.height() - 2.0 * PageGap) / page.height()));
  return FZoom / 100.0;
}

double TPrintPageView::EffectiveZoom() const { return scale() * 100.0; }

// The fit modes are negative marker values, so they must bypass the clamp. An unchanged zoom
// returns without a signal, which is why applyZoomEdit refreshes the fields itself.
void TPrintPageView::SetZoom(int AZoom) {
  if (AZoom != ZoomPageWidth && AZoom != ZoomWholePage) AZoom = std::clamp(AZoom, ZoomMin, ZoomMax);
  if (AZoom == FZoom) return;
  // Keep the reading position: the same fraction of the document at the top.
  const double total = std::max(1, verticalScrollBar()->maximum() + viewport()->height());
  // Has to be taken before FZoom and the ranges change. With value 500, maximum 1500 and a window
  // height of 500 the fraction is 0.25; if the new total is 4000, the view lands at 1000.
  const double fraction = verticalScrollBar()->value() / total;
  FZoom = AZoom;
  // The new ranges come first: a scroll bar clamps setValue to its current range, so zooming in
  // would otherwise stop at the old maximum.
  updateScrollBars();
  const double newTotal = std::max(1, verticalScrollBar()->maximum() + viewport()->height());
  verticalScrollBar()->setValue(int(std::lround(fraction * newTotal)));
  viewport()->update();
  emit ZoomChanged(FZoom);
}

// Must run whenever the zoom, the pages or the window size change. A range that shrinks below the
// current value moves the bar, and Qt then calls scrollContentsBy, so PageChanged can be emitted
// from in here.
void TPrintPageView::updateScrollBars() {
  const double s = scale();
  const QSizeF page = pageSize() * s;
  const int n = PageCount();
  // One gap above each page and one more below the last: three pages take three page heights and
  // four gaps. paintEvent places the pages by the same rule, so change both together.
  const int h = int(std::ceil(n * (page.height() + PageGap) + PageGap));
  const int w = int(std::ceil(page.width() + 2 * PageGap));
  verticalScrollBar()->setRange(0, std::max(0, h - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setSingleStep(20);
  horizontalScrollBar()->setRange(0, std::max(0, w - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
}

// Zero-based, and also 0 when there are no pages, so callers that care must check PageCount first.
int TPrintPageView::CurrentPage() const {
  if (PageCount() == 0) return 0;
  const double step = pageSize().height() * scale() + PageGap;
  // The page that holds the line a third down the window.
  const double y = verticalScrollBar()->value() + std::min(viewport()->height() / 3.0, step / 2);
  // The cap at half a step matters when several pages fit in the window. With a height of 1500, a
  // step of 400 and no scrolling, a third of the window is 500 and would name page 1; the cap
  // makes it 200 and page 0.
  return std::clamp(int(y / step), 0, PageCount() - 1);
}

// Clamps its argument, so the callers may pass the current page plus or minus one, or the -1 that
// an empty page field yields, without checking the ends.
void TPrintPageView::GoToPage(int APage) {
  if (PageCount() == 0) return;
  APage = std::clamp(APage, 0, PageCount() - 1);
  const double step = pageSize().height() * scale() + PageGap;
  verticalScrollBar()->setValue(int(std::lround(APage * step)));
  viewport()->update();
  // When the bar moved, scrollContentsBy has normally announced the page already and FLastPage
  // stops a second signal. This covers the case where the scroll position stayed as it was.
  if (APage != FLastPage) {
    FLastPage = APage;
    emit PageChanged(APage);
  }
}

void TPrintPageView::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
  if (!FPages) return;
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const double s = scale();
  const QSizeF page = pageSize() * s;
  // Centres a page narrower than the window, otherwise starts one gap in. A 600 pixel page in a
  // 1000 pixel window starts at 200 before horizontal scrolling is taken off.
  const double x0 = std::max<double>(PageGap, (viewport()->width() - page.width()) / 2.0) - horizontalScrollBar()->value();
  const double y0 = PageGap - verticalScrollBar()->value();
  for (int k = 0; k < PageCount(); ++k) {
    const double y = y0 + k * (page.height() + PageGap);
    // Pages wholly above or below the window are skipped, so the cost of drawing follows what is
    // visible and not the length of the document.
    if (y > viewport()->height() || y + page.height() < 0) continue;
    const QRectF r(x0, y, page.width(), page.height());
    p.fillRect(r.translated(3, 3), QColor(0x50, 0x50, 0x50));
    p.fillRect(r, Qt::white);
    // DrawPage works in unscaled page pixels from the page's own corner. Translation and scale add
    // up in the painter, so without save and restore the next page would be placed and sized
    // wrongly.
    p.save();
    p.setClipRect(r);
    p.translate(r.topLeft());
    p.scale(s, s);
    FPages->DrawPage(p, k);
    p.restore();
  }
}

void TPrintPageView::resizeEvent(QResizeEvent* AEvent) {
  QAbstractScrollArea::resizeEvent(AEvent);
  // The ranges depend on the window size at a fixed zoom too, so this runs for both kinds of zoom.
  updateScrollBars();
  // A fit mode changes its percentage with the window.
  if (FZoom < 0) emit ZoomChanged(FZoom);
}

// Qt calls this when either scroll bar moves. It repaints the whole viewport instead of shifting
// pixels, and FLastPage limits the signal to real page changes, not every scrolled pixel.
void TPrintPageView::scrollContentsBy(int, int) {
  viewport()->update();
  const int page = CurrentPage();
  if (page != FLastPage) {
    FLastPage = page;
    emit PageChanged(page);
  }
}

// ---- print line -------------------------------------------------------------

int TffwpPrintLine::ParseZoom(const QString& AText) {
  // Trimmed again after the percent sign is cut, so the field's own format "150 %" reads back as
  // 150.
  QString t = AText.trimmed();
  if (t.endsWith(u'%')) t.chop(1);
  bool ok = false;
  const int v = t.trimmed().toInt(&ok);
  // Text that is no whole number, such as an empty field or "87.5", gives the smallest zoom;
  // numbers outside the limits go to the nearer one.
  if (!ok) return TPrintPageView::ZoomMin;
  return std::clamp(v, TPrintPageView::ZoomMin, TPrintPageView::ZoomMax);
}

TffwpPrintLine::TffwpPrintLine(QWidget* AParent) : QWidget(AParent) {
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(4, 2, 4, 2);
  lay->setSpacing(2);
  // addAction puts the action on the widget itself, which lets its shortcut work and lets
  // SetImageList find it through actions(). The image number travels as a property, with -1 for no
  // image. The tooltip falls back to the caption when there is no hint text.
  auto act = [&](const QString& AId, const QString& AEnglish, int AImage) {
    auto* a = new QAction(PreviewText(AId, AEnglish), this);
    a->setProperty("printLineImage", AImage);
    a->setToolTip(PreviewText(AId + QStringLiteral("Hint"), a->text()));
    addAction(a);
    return a;
  };
  // The button takes text, icon and enabled state from its default action, so later code changes
  // the action and leaves the button alone. Visibility is the exception, see SetPrintLineButtons.
  auto button = [&](QAction* A) {
    auto* b = new QToolButton(this);
    b->setDefaultAction(A);
    b->setToolButtonStyle(A->property("printLineImage").toInt() < 0 ? Qt::ToolButtonTextOnly
                                                                     : Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    lay->addWidget(b);
    return b;
  };
  ActPrint = act(QStringLiteral("plPrint"), QStringLiteral("Print..."), imPrint);
  ActPageSetup = act(QStringLiteral("plPageSetup"), QStringLiteral("Page setup..."), imPage_setup);
  ActPDF = act(QStringLiteral("plPDF"), QStringLiteral("PDF..."), imExport_pdf);
  ActRefresh = act(QStringLiteral("plRefresh"), QStringLiteral("Refresh"), imPage_update);
  ActZoomWidth = act(QStringLiteral("plZoomWidth"), QStringLiteral("Page width"), imView_page_width);
  ActZoomPage = act(QStringLiteral("plZoomPage"), QStringLiteral("Whole page"), imView_full_screen);
  ActZoom100 = act(QStringLiteral("plZoom100"), QStringLiteral("100 %"), imView_page_100percent);
  ActFirst = act(QStringLiteral("plFirst"), QStringLiteral("First page"), imPage_first);
  ActPrior = act(QStringLiteral("plPrior"), QStringLiteral("Previous page"), imPage_prev);
  ActNext = act(QStringLiteral("plNext"), QStringLiteral("Next page"), imPage_next);
  ActLast = act(QStringLiteral("plLast"), QStringLiteral("Last page"), imPage_last);
  ActClose = act(QStringLiteral("plClose"), QStringLiteral("Close"), -1);
  ActPrior->setShortcut(QKeySequence::MoveToPreviousPage);
  ActNext->setShortcut(QKeySequence::MoveToNextPage);
  ActPrint->setShortcut(QKeySequence::Print);

  button(ActPrint);
  FButtonSetup = button(ActPageSetup);
  FButtonPDF = button(ActPDF);
  FButtonRefresh = button(ActRefresh);
  lay->addSpacing(12);
  for (QAction* a : {ActZoomWidth, ActZoomPage, ActZoom100}) button(a)->setToolButtonStyle(Qt::ToolButtonIconOnly);
  ZoomEdit = new QLineEdit(this);
  ZoomEdit->setFixedWidth(56);
  ZoomEdit->setToolTip(PreviewText(QStringLiteral("plZoomHint"), QStringLiteral("Zoom in percent (25-250)")));
  lay->addWidget(ZoomEdit);
  lay->addSpacing(12);
  for (QAction* a : {ActFirst, ActPrior}) button(a)->setToolButtonStyle(Qt::ToolButtonIconOnly);
  PageEdit = new QLineEdit(this);
  PageEdit->setFixedWidth(40);
  // Keeps out text that is no page number. The upper limit is not the page count; GoToPage clamps
  // a number beyond the last page.
  PageEdit->setValidator(new QIntValidator(1, 99999, PageEdit));
  lay->addWidget(PageEdit);
  auto* of = new QLabel(this);
  of->setObjectName(QStringLiteral("PageOfLabel"));
  lay->addWidget(of);
  for (QAction* a : {ActNext, ActLast}) button(a)->setToolButtonStyle(Qt::ToolButtonIconOnly);
  lay->addStretch(1);
  button(ActClose);

  // A lambda, because triggered passes a bool that is not meant for Print's printer parameter.
  // Called without a printer, Print shows the dialog.
  connect(ActPrint, &QAction::triggered, this, [this] { Print(); });
  connect(ActPageSetup, &QAction::triggered, this, &TffwpPrintLine::OnPageSetup);
  connect(ActPDF, &QAction::triggered, this, &TffwpPrintLine::OnPrintPDF);
  connect(ActRefresh, &QAction::triggered, this, &TffwpPrintLine::OnRefresh);
  connect(ActClose, &QAction::triggered, this, &TffwpPrintLine::OnClose);
  connect(ActZoomWidth, &QAction::triggered, this, [this] { if (FView) FView->SetZoom(TPrintPageView::ZoomPageWidth); });
  connect(ActZoomPage, &QAction::triggered, this, [this] { if (FView) FView->SetZoom(TPrintPageView::ZoomWholePage); });
  connect(ActZoom100, &QAction::triggered, this, [this] { if (FView) FView->SetZoom(100); });
  connect(ActFirst, &QAction::triggered, this, [this] { if (FView) FView->GoToPage(0); });
  connect(ActPrior, &QAction::triggered, this, [this] { if (FView) FView->GoToPage(FView->CurrentPage() - 1); });
  connect(ActNext, &QAction::triggered, this, [this] { if (FView) FView->GoToPage(FView->CurrentPage() + 1); });
  connect(ActLast, &QAction::triggered, this, [this] { if (FView) FView->GoToPage(FView->PageCount() - 1); });
  connect(ZoomEdit, &QLineEdit::editingFinished, this, &TffwpPrintLine::applyZoomEdit);
  connect(PageEdit, &QLineEdit::editingFinished, this, &TffwpPrintLine::applyPageEdit);
  // No view is set yet, so this starts with empty fields and with printing, paging and zooming
  // disabled.
  syncFromView();
}

// May be called again with another list. Without a list, or when the name has no valid index in
// it, the icon is cleared, so no picture from the former list remains.
void TffwpPrintLine::SetImageList(TmyImageList* AList) {
  FImageList = AList;
  TDMImages* images = DMImages();
  for (QAction* a : actions()) {
    const int type = a->property("printLineImage").toInt();
    if (type < 0) continue;  // the close button shows its caption only
    int index = -1;
    const QString name = PrintLineImageName(static_cast<TPrintLineImageType>(type));
    if (AList && images && !name.isEmpty()) index = images->GetImageIndex(ltSmall, name);
    a->setIcon(AList && AList->ValidIndex(index) ? AList->Icon(index) : QIcon());
  }
}

// Drops the connections to the former view before taking the new one; otherwise its signals would
// go on refreshing the fields. The final sync also handles a null view.
void TffwpPrintLine::SetWPR(TPrintPageView* AView) {
  if (FView == AView) return;
  disconnect(FPageConn);
  disconnect(FZoomConn);
  FView = AView;
  if (FView) {
    FPageConn = connect(FView, &TPrintPageView::PageChanged, this, &TffwpPrintLine::syncFromView);
    FZoomConn = connect(FView, &TPrintPageView::ZoomChanged, this, &TffwpPrintLine::syncFromView);
  }
  syncFromView();
}

// Hiding the button leaves its action usable by other means, so the action is disabled as well.
// syncFromView does not touch these three actions, so the choice survives page and zoom changes.
void TffwpPrintLine::SetPrintLineButtons(TPrintLineButtons AButtons) {
  FButtons = AButtons;
  FButtonSetup->setVisible(AButtons & lbPageSetup);
  FButtonPDF->setVisible(AButtons & lbPDF);
  FButtonRefresh->setVisible(AButtons & lbRefresh);
  ActPageSetup->setEnabled(AButtons & lbPageSetup);
  ActPDF->setEnabled(AButtons & lbPDF);
  ActRefresh->setEnabled(AButtons & lbRefresh);
}

// Copies the view's state into the fields. setText does not raise editingFinished, so this cannot
// loop back into the apply methods.
void TffwpPrintLine::syncFromView() {
  const bool has = FView && FView->PageCount() > 0;
  for (QAction* a : {ActPrint, ActFirst, ActPrior, ActNext, ActLast, ActZoomWidth, ActZoomPage, ActZoom100})
    a->setEnabled(has);
  auto* of = findChild<QLabel*>(QStringLiteral("PageOfLabel"));
  if (!FView) {
    ZoomEdit->clear();
    PageEdit->clear();
    of->clear();
    return;
  }
  // Shows the real percentage in the fit modes as well, rounded to a whole number, not the
  // negative marker value.
  ZoomEdit->setText(QStringLiteral("%1 %").arg(std::lround(FView->EffectiveZoom())));
  PageEdit->setText(QString::number(FView->CurrentPage() + 1));
  of->setText(PreviewText(QStringLiteral("plPageOf"), QStringLiteral("of %1")).arg(FView->PageCount()));
}

// The sync afterwards is needed when the zoom did not change: at 100 an entry of "100" emits
// nothing, and the field would keep the typed text instead of "100 %".
void TffwpPrintLine::applyZoomEdit() {
  if (!FView) return;
  FView->SetZoom(ParseZoom(ZoomEdit->text()));
  syncFromView();
}

// The field counts from 1. In a document of 10 pages an entry of 50 becomes index 49, is clamped
// to 9, and the sync then rewrites the field from the view.
void TffwpPrintLine::applyPageEdit() {
  if (!FView) return;
  FView->GoToPage(PageEdit->text().toInt() - 1);
  syncFromView();
}

// With a printer given, it prints without a dialog but still respects that printer's page range.
// Returns false without pages, after Cancel, or when no page was printed.
bool TffwpPrintLine::Print(QPrinter* APrinter) {
  if (!FView || !FView->Pages() || FView->PageCount() == 0) return false;
  const TPrintPaginator& pages = *FView->Pages();
  QPrinter own(QPrinter::HighResolution);
  QPrinter* printer = APrinter ? APrinter : &own;
  // Puts the origin at the paper's corner instead of the printable area's. This and the page setup
  // are applied before the dialog opens, so it starts out with the document's paper.
  printer->setFullPage(true);
  pages.SetupDevice(*printer);
  printer->setFromTo(1, pages.PageCount());
  if (!APrinter) {
    QPrintDialog dlg(printer, this);
    dlg.setMinMax(1, pages.PageCount());
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    if (dlg.exec() != QDialog::Accepted) return false;
  }
  // The printer counts from 1 and PrintPages from 0: a chosen range of 3 to 5 becomes 2 to 4.
  // Choices other than a range or the current page print the whole document.
  int from = 0, to = pages.PageCount() - 1;
  if (printer->printRange() == QPrinter::PageRange) {
    from = printer->fromPage() - 1;
    to = printer->toPage() - 1;
  } else if (printer->printRange() == QPrinter::CurrentPage) {
    from = to = FView->CurrentPage();
  }
  return pages.PrintPages(*printer, from, to) > 0;
}

// ---- page setup -------------------------------------------------------------

namespace {
// Sizes are upright, with W not greater than H; the dialog turns a paper upright before comparing
// and Setup swaps the sides for landscape.
struct TPaper {
  const char* Name;
  double W, H;  // mm
};
// The position in this table is also the index in the paper box, and Setup reads it back that way.
// A custom paper comes after the last entry.
constexpr TPaper Papers[] = {{"A4", 210, 297}, {"A3", 297, 420}, {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6}};
// 1440 twips to the inch and 25.4 mm to the inch, so 210 mm is about 11906 twips.
constexpr double TwipsPerMm = 1440.0 / 25.4;
}  // namespace

TPrintPageSetupDlg::TPrintPageSetupDlg(const TPrintPageSetup& ASetup, QWidget* AParent) : QDialog(AParent) {
  setWindowTitle(PreviewText(QStringLiteral("psTitle"), QStringLiteral("Page setup")));
  auto* form = new QFormLayout;
  FPaper = new QComboBox(this);
  QSizeF mm = ASetup.PaperTwips / TwipsPerMm;
  // Turned upright so that a landscape 297 x 210 is still found as A4.
  if (mm.width() > mm.height()) mm.transpose();
  int found = -1;
  for (int k = 0; k < int(std::size(Papers)); ++k) {
    FPaper->addItem(QString::fromLatin1(Papers[k].Name));
    // The tolerance of 1 mm absorbs the rounding of sizes kept in twips: 11906 twips come back as
    // 210.01 mm.
    if (std::abs(mm.width() - Papers[k].W) < 1 && std::abs(mm.height() - Papers[k].H) < 1) found = k;
  }
  // A size not in the table gets an entry of its own and is kept unrounded in FCustomPaper, so OK
  // hands back the real size and not the whole millimetres shown.
  if (found < 0) {
    FCustomPaper = mm;
    FPaper->addItem(QStringLiteral("%1 x %2 mm").arg(mm.width(), 0, 'f', 0).arg(mm.height(), 0, 'f', 0));
    found = FPaper->count() - 1;
  }
  FPaper->setCurrentIndex(found);
  form->addRow(PreviewText(QStringLiteral("psPaper"), QStringLiteral("Paper:")), FPaper);
  auto* orient = new QHBoxLayout;
  FPortrait = new QRadioButton(PreviewText(QStringLiteral("psPortrait"), QStringLiteral("Portrait")), this);
  // Landscape is preselected when the flag is set or the paper is wider than high, so a setup that
  // expresses it in just one of the two ways is still shown correctly.
  FLandscape = new QRadioButton(PreviewText(QStringLiteral("psLandscape"), QStringLiteral("Landscape")), this);
  (ASetup.Landscape || ASetup.PaperTwips.width() > ASetup.PaperTwips.height() ? FLandscape : FPortrait)->setChecked(true);
  orient->addWidget(FPortrait);
  orient->addWidget(FLandscape);
  orient->addStretch(1);
  form->addRow(PreviewText(QStringLiteral("psOrientation"), QStringLiteral("Orientation:")), orient);
  const QString names[4] = {PreviewText(QStringLiteral("psLeft"), QStringLiteral("Left margin (mm):")),
                            PreviewText(QStringLiteral("psTop"), QStringLiteral("Top margin (mm):")),
                            PreviewText(QStringLiteral("psRight"), QStringLiteral("Right margin (mm):")),
                            PreviewText(QStringLiteral("psBottom"), QStringLiteral("Bottom margin (mm):"))};
  // Left, top, right, bottom: the same order as the captions above and as the QMarginsF that Setup
  // builds from FMargins.
  const double values[4] = {ASetup.MarginTwips.left(), ASetup.MarginTwips.top(), ASetup.MarginTwips.right(),
                            ASetup.MarginTwips.bottom()};
  for (int k = 0; k < 4; ++k) {
    FMargins[k] = new QDoubleSpinBox(this);
    // Margins are held to 0 to 100 mm and to a tenth of a millimetre, so a value may shift
    // slightly on its way through the dialog: 1000 twips show as 17.6 mm and return as about 998.
    FMargins[k]->setRange(0, 100);
    FMargins[k]->setDecimals(1);
    FMargins[k]->setValue(values[k] / TwipsPerMm);
    form->addRow(names[k], FMargins[k]);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // the program's own words: Qt's button texts are not translated here
  for (const auto& [which, id] : {std::pair{QDialogButtonBox::Ok, "acOK"}, std::pair{QDialogButtonBox::Cancel, "acCancel"}}) {
    const QString text = Lingua().Text(QStringLiteral("Actions"), QLatin1String(id));
    if (!text.isEmpty()) buttons->button(which)->setText(text);
  }
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* lay = new QVBoxLayout(this);
  lay->addLayout(form);
  lay->addWidget(buttons);
}

// Orientation is given twice, by the flag and by the swapped sides: A4 landscape gives about 16838
// x 11906 twips. The margins are not turned with the paper; left stays left.
TPrintPageSetup TPrintPageSetupDlg::Setup() const {
  TPrintPageSetup s;
  const int k = FPaper->currentIndex();
  const QSizeF mm = k < int(std::size(Papers)) ? QSizeF(Papers[k].W, Papers[k].H) : FCustomPaper;
  s.PaperTwips = mm * TwipsPerMm;
  s.Landscape = FLandscape->isChecked();
  if (s.Landscape) s.PaperTwips.transpose();
  s.MarginTwips = QMarginsF(FMargins[0]->value(), FMargins[1]->value(), FMargins[2]->value(), FMargins[3]->value()) *
                  TwipsPerMm;
  return s;
}

// ---- window -----------------------------------------------------------------

TPrintPreviewWindow::TPrintPreviewWindow(TPrintDoc& ADoc, const QString& ATitle,
                                         std::function<void(TPrintDoc&)> APrepare, QWidget* AParent)
    : QWidget(AParent), FDoc(ADoc), FTitle(ATitle), FPrepare(std::move(APrepare)) {
  setWindowTitle(ATitle);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  FLine = new TffwpPrintLine(this);
  FView = new TPrintPageView(this);
  lay->addWidget(FLine);
  lay->addWidget(FView, 1);
  // Connected before the Refresh at the end, so the first layout already fills the page and zoom
  // fields.
  FLine->SetWPR(FView);
  if (TDMImages* images = DMImages()) images->InitControls({FLine}, ltSmall);
  connect(FLine, &TffwpPrintLine::OnRefresh, this, [this] {
    // The callback is optional. It rebuilds the document's content, and Refresh must follow it to
    // lay the result out into pages.
    if (FPrepare) FPrepare(FDoc);
    Refresh();
  });
  connect(FLine, &TffwpPrintLine::OnPrintPDF, this, &TPrintPreviewWindow::PrintToPDFInteractive);
  connect(FLine, &TffwpPrintLine::OnPageSetup, this, &TPrintPreviewWindow::PageSetupInteractive);
  connect(FLine, &TffwpPrintLine::OnClose, this, &QWidget::close);
  // The constructor lays out the document as it is handed over and does not run the callback, so
  // the caller has to fill it beforehand.
  Refresh();
}

// Remembers the page before the new layout changes the scroll ranges and goes back to it
// afterwards. If the document became shorter, GoToPage clamps: index 7 with five pages left
// becomes 4.
void TPrintPreviewWindow::Refresh() {
  const int page = FView->CurrentPage();
  FPages.Load(FDoc);
  FView->SetPages(&FPages);
  FView->GoToPage(page);
}

// Writes the pages of the last layout, not the document itself, so a changed document needs a
// Refresh first.
bool TPrintPreviewWindow::PrintToPDF(const QString& AFileName, QString* AError) {
  return WritePrintPdf(FPages, AFileName, FTitle, AError);
}

void TPrintPreviewWindow::PrintToPDFInteractive() { SavePdfInteractive(this, FPages, FTitle); }

// Returns true once the PDF is written, whether or not it can be opened afterwards; false on
// Cancel or after a failure the user has been told about.
bool SavePdfInteractive(QWidget* AParent, const TPrintPaginator& APages, const QString& ATitle) {
  // The title becomes the suggested file name, with other characters replaced by an underscore:
  // "Offer 12/3: A" turns into "Offer 12_3_ A". A blank title falls back to a fixed name.
  QString name = ATitle;
  for (QChar& c : name)
    if (!(c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u' ' || c == u'.')) c = u'_';
  if (name.trimmed().isEmpty()) name = QStringLiteral("printout");
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QFileDialog dlg(AParent, PreviewText(QStringLiteral("plPDF"), QStringLiteral("PDF...")));
  dlg.setObjectName(QStringLiteral("PdfSaveDialog"));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setNameFilter(QStringLiteral("PDF (*.pdf)"));
  dlg.setDefaultSuffix(QStringLiteral("pdf"));
  dlg.setDirectory(dir);
  dlg.selectFile(name + QStringLiteral(".pdf"));
  if (DialogService().ExecDialog(&dlg) != mrOk || dlg.selectedFiles().isEmpty()) return false;
  const QString file = dlg.selectedFiles().first();
  if (file.isEmpty()) return false;
  QString error;
  if (!WritePrintPdf(APages, file, ATitle, &error)) {
    // the error put in once, never read as a format
    QString text = PreviewText(QStringLiteral("plPDFFailed"), QStringLiteral("The PDF could not be written: %1"));
    // A translated text may lack the placeholder; the error is then added at the end so that it is
    // not lost. Otherwise it replaces the two characters of "%1".
    const qsizetype at = text.indexOf(QLatin1String("%1"));
    text = at < 0 ? text + QLatin1Char(' ') + error : text.left(at) + error + text.mid(at + 2);
    MorvMsgDlg(AParent ? AParent->windowTitle() : ATitle, text, mtWarning, {mbOK});
    return false;
  }
  OpenWrittenFileOrSay(file);
  return true;
}

// The new page is stored and announced before the callback runs, so the rebuild can already use
// it; listeners to PageSetupChanged still meet the old layout. Without a page section the choice
// lasts in the document but is not written to the settings. Cancel changes nothing.
bool TPrintPreviewWindow::PageSetupInteractive() {
  TPrintPageSetupDlg dlg(FDoc.PageSetup, this);
  if (dlg.exec() != QDialog::Accepted) return false;
  FDoc.PageSetup = dlg.Setup();
  if (FPageSection) WritePageSettings(FDoc.PageSetup, FPageSection);
  emit PageSetupChanged(FDoc.PageSetup);
  if (FPrepare) FPrepare(FDoc);
  Refresh();
  return true;
}

}  // namespace morv
