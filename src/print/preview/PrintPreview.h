#pragma once
// The preview of a printout: the page view that shows the paginator's pages
// one below the other, the print line above it (print, page setup, PDF,
// refresh, zooms and page moves) and the page-setup dialog.
//
// The view draws exactly the pages the paginator gives the printer and the
// PDF. Its zoom is a percentage (25-250) or one of the fit modes
// ZoomPageWidth (-13) and ZoomWholePage (-14); a zoom change keeps the
// reading position. Pages are counted from 0 inside and shown from 1.
//
// TffwpPrintLine is bound to one view at a time (SetWPR); binding another
// leaves the first unbound. Printing goes through QPrintDialog with page
// ranges and the current page; PDF through a save dialog, then the written
// file opens through the restricted shell "open".

#include <QAbstractScrollArea>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "controls/ImageList.h"
#include "print/preview/Paginator.h"

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPrinter;
class QRadioButton;
class QToolButton;

namespace morv {

class TXSettingsBase;

class TPrintPageView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  static constexpr int ZoomPageWidth = -13;
  static constexpr int ZoomWholePage = -14;
  static constexpr int ZoomMin = 25;
  static constexpr int ZoomMax = 250;
  static constexpr int PageGap = 12;

  explicit TPrintPageView(QWidget* AParent = nullptr);

  // The pages shown (not owned; null shows nothing). Call again after the
  // paginator was loaded anew.
  void SetPages(const TPrintPaginator* APages);
  const TPrintPaginator* Pages() const { return FPages; }
  int PageCount() const { return FPages ? FPages->PageCount() : 0; }

  // A percentage (clamped to 25-250) or ZoomPageWidth / ZoomWholePage.
  void SetZoom(int AZoom);
  int Zoom() const { return FZoom; }
  // The percentage in effect (the fit modes worked out for the window).
  double EffectiveZoom() const;

  // The page at the top of the window (from 0).
  int CurrentPage() const;
  void GoToPage(int APage);

 signals:
  void PageChanged(int APage);
  void ZoomChanged(int AZoom);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void scrollContentsBy(int, int) override;

 private:
  double scale() const;
  QSizeF pageSize() const;
  void updateScrollBars();
  const TPrintPaginator* FPages = nullptr;
  int FZoom = ZoomPageWidth;
  int FLastPage = -1;
};

enum TPrintLineButton { lbPageSetup = 1, lbPDF = 2, lbRefresh = 4 };
using TPrintLineButtons = int;

// The print line's buttons show the images of the image service's list,
// found through the print line's own name table (PrintLineImageName,
// views/ActionImages.h); the close button has none.
class TffwpPrintLine : public QWidget, public IControlImages {
  Q_OBJECT
 public:
  explicit TffwpPrintLine(QWidget* AParent = nullptr);

  // IControlImages: the list of the image service (TDMImages::InitControls).
  TmyImageList* GetImageList() const override { return FImageList; }
  void SetImageList(TmyImageList* AList) override;

  // Binds the line to a view; the view bound before is left alone.
  void SetWPR(TPrintPageView* AView);
  TPrintPageView* WPR() const { return FView; }
  // The optional buttons shown.
  void SetPrintLineButtons(TPrintLineButtons AButtons);
  TPrintLineButtons PrintLineButtons() const { return FButtons; }

  // Reads the zoom edit: a number clamped to 25-250, anything else 25.
  static int ParseZoom(const QString& AText);

  // Prints through QPrintDialog (page ranges, the current page); false when
  // cancelled or there is nothing to print.
  bool Print(QPrinter* APrinter = nullptr);

  QAction* ActPrint = nullptr;
  QAction* ActPageSetup = nullptr;
  QAction* ActPDF = nullptr;
  QAction* ActRefresh = nullptr;
  QAction* ActZoomWidth = nullptr;
  QAction* ActZoomPage = nullptr;
  QAction* ActZoom100 = nullptr;
  QAction* ActFirst = nullptr;
  QAction* ActPrior = nullptr;
  QAction* ActNext = nullptr;
  QAction* ActLast = nullptr;
  QAction* ActClose = nullptr;
  QLineEdit* ZoomEdit = nullptr;
  QLineEdit* PageEdit = nullptr;

 signals:
  void OnPageSetup();
  void OnPrintPDF();
  void OnRefresh();
  void OnClose();

 private:
  void syncFromView();
  void applyZoomEdit();
  void applyPageEdit();
  QPointer<TPrintPageView> FView;
  QPointer<TmyImageList> FImageList;
  QMetaObject::Connection FPageConn, FZoomConn;
  TPrintLineButtons FButtons = lbPageSetup | lbPDF | lbRefresh;
  QToolButton* FButtonSetup = nullptr;
  QToolButton* FButtonPDF = nullptr;
  QToolButton* FButtonRefresh = nullptr;
};

// The page-setup dialog: paper (A4, A3, Letter, Legal), orientation and
// margins in mm.
class TPrintPageSetupDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TPrintPageSetupDlg(const TPrintPageSetup& ASetup, QWidget* AParent = nullptr);
  TPrintPageSetup Setup() const;

 private:
  QComboBox* FPaper = nullptr;
  QRadioButton* FPortrait = nullptr;
  QRadioButton* FLandscape = nullptr;
  QDoubleSpinBox* FMargins[4] = {};
  QSizeF FCustomPaper;
};

// A finished printout in a window: line, view and the paginator behind them.
// APrepare fills the print document again (refresh, after a page setup).
class TPrintPreviewWindow : public QWidget {
  Q_OBJECT
 public:
  TPrintPreviewWindow(TPrintDoc& ADoc, const QString& ATitle, std::function<void(TPrintDoc&)> APrepare = {},
                      QWidget* AParent = nullptr);
  TffwpPrintLine* Line() const { return FLine; }
  TPrintPageView* View() const { return FView; }
  const TPrintPaginator& Paginator() const { return FPages; }
  // Lays the document out again (after Prepare) and shows it.
  void Refresh();
  // Writes the PDF to AFileName (no dialog); false with AError on failure.
  bool PrintToPDF(const QString& AFileName, QString* AError = nullptr);
  // Asks for a file name, writes the PDF and opens it.
  void PrintToPDFInteractive();
  // Runs the page-setup dialog; OK changes the page, writes it to the page
  // section (when one is set) and prepares again; Cancel changes nothing.
  bool PageSetupInteractive();
  // The settings section whose "Page" node keeps this printout's page.
  void SetPageSection(TXSettingsBase* ASection) { FPageSection = ASection; }

 signals:
  void PageSetupChanged(const TPrintPageSetup& ASetup);

 private:
  TPrintDoc& FDoc;
  QString FTitle;
  std::function<void(TPrintDoc&)> FPrepare;
  TPrintPaginator FPages;
  TXSettingsBase* FPageSection = nullptr;
  TffwpPrintLine* FLine = nullptr;
  TPrintPageView* FView = nullptr;
};

// Asks for a PDF file name (the title, in the documents folder), writes the
// pages there and opens the file through the restricted shell "open"; a
// failed write is reported and opens nothing. False when cancelled or failed.
bool SavePdfInteractive(QWidget* AParent, const TPrintPaginator& APages, const QString& ATitle);

// A text of the preview, from section "New" (English when missing).
QString PreviewText(const QString& AId, const QString& AEnglish);

}  // namespace morv
