#pragma once
// TmyWPR: the program's formatted rich-text editor. Notes, free pages and the rich-text values of
// documents are edited in it and stored as RTF (controls/Rtf.h), so asS gives and takes the
// document as RTF text that is safe to store in XML. On top of QTextEdit it adds a default font,
// a plain-text mode and flat pasting, a context menu, merge fields turned into text objects, the
// page in the middle of the view and a print dialog with a page-range text.
// TRichEditURL stays the plain note editor with links; this is the formatted one.
//
// The user-visible texts come from the language table through ControlsHooks().Texts
// (controls/Hooks.h); until it is set the English texts are shown.

#include <QFont>
#include <QMenu>
#include <QPrintDialog>
#include <QTextEdit>

class QPagedPaintDevice;
class QPrinter;

namespace morv {

class TmyWPR;

// The text of the editor and its tool bar for a text identifier ("wprCut", ...; see
// ControlsHooks().Texts); English gives the fallback.
QString WPRText(const QString& Id, const QString& English);

enum TWPPasteOption { poPasteFlat = 1 };
Q_DECLARE_FLAGS(TWPPasteOptions, TWPPasteOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TWPPasteOptions)

enum TWPPasteMode { wpPasteStandard, wpPasteAsText };

// A page range typed by the user: "from-to", optionally followed by "*" and a number of copies
// ("2-3*2", "*3", "4"). Parts that are no number keep the defaults.
struct TWPPageRange {
  int From = 1;
  int To = 1;
  int Copies = 1;
  bool PageRange = false;  // from and to were given: print those pages, not all
  bool operator==(const TWPPageRange&) const = default;
};
TWPPageRange ParsePageRange(const QString& Text, const TWPPageRange& Defaults);

// The editor's context menu: cut, copy, paste.
class TWPRDefaultPopupMenu : public QMenu {
  Q_OBJECT
 public:
  explicit TWPRDefaultPopupMenu(TmyWPR* Editor);
  QAction* MICut;
  QAction* MICopy;
  QAction* MIPaste;
  // Enables the entries for the editor's state: paste with text on the clipboard, cut and copy
  // with a selection.
  void DoPopup();

 private:
  TmyWPR* FEditor;
};

// The print dialog of the editor: pages, current page, copies.
class TPrintDialogSite : public QPrintDialog {
  Q_OBJECT
 public:
  explicit TPrintDialogSite(QPrinter* Printer, QWidget* parent = nullptr);
};

class TmyWPR : public QTextEdit {
  Q_OBJECT
 public:
  explicit TmyWPR(QWidget* parent = nullptr);
  ~TmyWPR() override;

  // The default font ("Arial" 8 pt; Arial is drawn as Liberation Sans).
  const QFont& ZeqFont() const { return FZeqFont; }
  void SetZeqFont(const QFont& Value);
  // Resets the document's default character format to ZeqFont and clears the writing format.
  void ApplayZeqFont();

  // Plain-text mode: typed and pasted text carries no character formats.
  bool ZeqPlainText() const { return FPlainText; }
  void SetZeqPlainText(bool Value);
  TWPPasteOptions ZeqPasteOptions() const { return FPasteOptions; }
  void SetZeqPasteOptions(TWPPasteOptions Value) { FPasteOptions = Value; }
  // Kept for the forms that set it; has no effect.
  bool ZeqUseThemes() const { return FUseThemes; }
  void SetZeqUseThemes(bool Value) { FUseThemes = Value; }
  bool ZeqUsePrintDialog() const { return FUsePrintDialog; }
  void SetZeqUsePrintDialog(bool Value) { FUsePrintDialog = Value; }
  bool MouseIn() const { return FMouseIn; }

  // The document as RTF without control characters other than tab, line feed and carriage
  // return; empty for an empty document.
  QString asS() const;
  // Loads RTF, or puts plain text into the first paragraph; then OnAfterLoadString.
  void SetasS(const QString& Value);

  // The page (from 0) whose text is in the middle of the view, as printed; -1 when none.
  int ZEQPageNumber() const;
  // The number of printed pages.
  int PageCount() const;

  // Turns every merge field named FieldName into one text object named NewName.
  void Field2TextObj(const QString& FieldName, const QString& NewName);

  // Pastes; as text with Shift held, in wpPasteAsText mode and in plain-text mode.
  void PasteFromClipboard(TWPPasteMode Mode = wpPasteStandard);

  // Shows the formatting marks (tabs, blanks, paragraph ends).
  bool ShowFormat() const { return FShowFormat; }
  void SetShowFormat(bool Value);

  // Runs the print dialog and prints; PageRange presets the dialog (see ParsePageRange).
  // Printer: the printer to use (none: the default one; false without any printer).
  // Returns true when pages were printed.
  bool PrintDialog(const QString& PageRange = QString(), QPrinter* Printer = nullptr);
  // Prints the pages From to To (from 1) Copies times on Device with the document's page setup.
  // Returns the number of pages printed.
  int PrintPages(QPagedPaintDevice* Device, int From, int To, int Copies = 1, bool Collate = true) const;

 signals:
  void OnAfterLoadString(TmyWPR* Sender);
  void OnVisibleChange(TmyWPR* Sender);

 protected:
  bool canInsertFromMimeData(const QMimeData* Source) const override;
  void insertFromMimeData(const QMimeData* Source) override;
  QMimeData* createMimeDataFromSelection() const override;
  void contextMenuEvent(QContextMenuEvent* Event) override;
  bool event(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;

 private:
  QFont FZeqFont;
  bool FMouseIn = false;
  bool FUseThemes = false;
  bool FPlainText = false;
  bool FUsePrintDialog = true;
  bool FShowFormat = false;
  TWPPasteOptions FPasteOptions;
  TWPRDefaultPopupMenu* FPopup;

  void InsertPlain(const QString& Text);
  // Ctrl+B, Ctrl+I and Ctrl+U toggle bold, italic and underline of the
  // selection or of what is typed next (not in plain-text mode); true when
  // the key was one of them.
  bool ToggleFormatKey(QKeyEvent* Event);
};

}  // namespace morv
