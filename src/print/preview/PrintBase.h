#pragma once
// TffPrintBase: the preview window every printout of the program is. It
// holds the print document, the paginator and the page view below the print
// line, and a language panel for printouts in two languages.
//
// Whoever makes a printout names it (XS_Names: window and page sections, the
// body template's resource and file), hands it its data, calls Prepare and
// shows it (ShowModal). Prepare rebuilds the whole document every time, in
// this order, inside one update (the view is not laid out or painted while
// it runs, and the update ends also when a step throws; the error reaches
// the caller):
//   clear the task list; print languages; clear the document;
//   LoadCSSStyle, LoadBody, LoadHeader, LoadFooter; landscape repair;
//   tokens become merge fields; SettingsLoadPageDefaults, SettingsLoadPage,
//   SettingsLoadIndividual, LoadConfig; the "head*" fields;
//   PrepareBeforeHeaderFooter, PrepareHeader, PrepareFooter,
//   PrepareAfterHeaderFooter, PrepareBody, PrepareAfterBody, PrepareAfterAll;
// then, after the update, AfterEndUpdate (the deferred paragraph tasks, once,
// on the final document) and one layout into pages.
//
// A printout subclasses the form and replaces the steps it needs; PrepareBody
// is where it runs its section printers (print/merge/PrintoutBase.h), each
// set up through SetupPrintout. Prepare runs again after every page setup
// (OK writes the "Page" node first; Cancel changes nothing) and every change
// of the print languages.
//
// Template names from templates and settings are plain names only
// (TemplateNameError): a body file or a sub-template link that is not one
// loads nothing and is reported, so a template never reads a file outside
// the program folder.

#include <QString>
#include <QStringList>
#include <memory>

#include "framework/Resources.h"
#include "print/PrintDest.h"
#include "print/document/PrintDoc.h"
#include "print/document/PrintTasks.h"
#include "print/document/PrintTexts.h"
#include "print/preview/PrintPreview.h"
#include "views/FormBase.h"
#include "views/PrintoutIntf.h"

class QEventLoop;
class QLabel;

namespace morv {

class TMorvValueCombo;
class TMorvWPRPrintoutBase;
struct TMergeInsertContents;

// The names of a printout: its window section (child "Size"), its page
// section (child "Page"), the body template's resource and its file name in
// the program folder (a file there replaces the resource).
struct RXS_Names {
  QString XS_WIN;
  QString XS_PAGE;
  QString BODY_RES;
  QString BODY_FILE;
};

// One print language (the interface language; no panel), ASME (English
// first, a second one may be chosen) or any two.
enum TLinguaPrintType { lpNone, lpASME, lpAll };

class TffPrintBase : public TffBase, public IMorvPrintout {
  Q_OBJECT
 public:
  explicit TffPrintBase(QWidget* AParent = nullptr);
  ~TffPrintBase() override;

  RXS_Names XS_Names;
  // A template of the printout's own; the base does not read it.
  TRessNames TemplateName;
  // The print destinations of a list printout; the base does not read it.
  TMorvPrintDest PrintDest;

  // ------------------------------------------------------------ virtual steps
  void InitLang() override;
  virtual void SettingsLoadIndividual() {}
  virtual void SettingsLoadPage();
  virtual void SettingsLoadPageDefaults();
  virtual void SettingsWritePage();
  virtual void LoadConfig() {}
  virtual void LoadHeader() {}
  virtual void LoadBody();
  virtual void LoadFooter();
  virtual void LoadCSSStyle() {}
  virtual void PrepareBeforeHeaderFooter() {}
  virtual void PrepareHeader();
  virtual void PrepareFooter();
  virtual void PrepareAfterHeaderFooter() {}
  virtual void PrepareBody();
  virtual void PrepareAfterBody() {}
  virtual void PrepareAfterAll();
  virtual void AfterEndUpdate();
  void Prepare() override;

  // ------------------------------------------------------------ operations
  void SetLinguaPrintType(TLinguaPrintType AType);
  // Fills the second language's box: "none" and every language but the
  // first; a second language that became the first goes back to none.
  void FillSecondLanguage();
  TLinguaPrintType LinguaPrintType() const { return FLinguaPrintType; }
  // Gives a section printer the document, this form's task list and its data.
  void SetupPrintout(TMorvWPRPrintoutBase& APrintout, TBaseData* AData);
  // Loads the sub-templates the body links to (<a href="name" target="AW">):
  // a link applies when its "Target" is empty, ANorm is empty or ANorm's
  // letter is in it; its paragraph then becomes the template "<name>.html"
  // of the program folder, else the resource "name". A link that does not
  // apply loses its paragraph; a link whose name is no plain name loses it
  // too and is reported. True when at least one template was loaded.
  bool LoadHyperLinkedRessource(const QString& ANorm);
  // The XHTML of a caption or value text in the print languages
  // (TPrintTextUtils::MakeText).
  static QString MakeText(const TMorvLangTexte& ATexte, int AFontSize, TMakeTextOptions AOptions) {
    return TPrintTextUtils::MakeText(ATexte, AOptions, AFontSize);
  }
  // Deletes empty paragraphs at the end of the body; the first one stays.
  void FixEmptyParsAtEnd();
  // Answers the "head*" fields: "headDate", "headPage", "headPageOf",
  // "headLogo", "headTitle" (others keep the engine's default).
  virtual void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents);
  // Fills a field with the company logo (50 x 14 mm at most) when the
  // options show the graphic and there is one, else with the company lines.
  void InsertLogoOrText(TMergeInsertContents& AContents);
  // Answers the running header fields a list printout's template shares
  // (case ignored): "prPage", "prPageOf", "prDate" (its caption),
  // "DataDate" (today) and "DataText123" (the logo, centred, or the company
  // lines); each is deleted once filled. False for any other field, which
  // stays as it was.
  bool MergeListHeaderField(const QString& AFieldName, TMergeInsertContents& AContents);

  // Writes every page to AFileName (through a temporary file); false with
  // AError when it failed (an existing file stays).
  bool PrintToPDF(const QString& AFileName, QString* AError = nullptr);
  // The print line's PDF event: asks for a file, writes it, opens it.
  void PrintPDF();
  // The print line's page-setup event: the dialog; OK runs AfterPageSetup.
  bool PageSetupShow();
  // Takes a new page: the document's page, "Page" written, Prepare.
  void AfterPageSetup(const TPrintPageSetup& ASetup);

  // Shows the form as a modal window (placement from "Size") and returns
  // when it was closed.
  void ShowModal();

  // IMorvPrintout: how a command that knows the printout only by its name
  // drives it (names, Prepare, the modal preview).
  void SetPrintNames(const TPrintoutNames& ANames) override;
  int ShowPrintout() override;

  // ------------------------------------------------------------ access
  TPrintDoc& WPR() { return FDoc; }
  const TPrintPaginator& Pages() const { return FPages; }
  TPrintPageView* View() const { return FView; }
  TffwpPrintLine* PrintLine() const { return ff_PrintLine; }
  TAfterEndUpdateTasks& Tasks() { return FAfterEndUpdateTasks; }
  // The printout's title: window caption, "headTitle", the PDF's title.
  QString Title() const { return FTitle; }
  void SetTitle(const QString& ATitle);
  // Whether Prepare is inside its update (tests).
  bool Updating() const { return FUpdating > 0; }
  // How often the document was laid out into pages (tests).
  int LayoutCount() const { return FLayouts; }
  // What the last Prepare refused (template names that are no plain names).
  const QStringList& TemplateProblems() const { return FTemplateProblems; }

  QWidget* pnlSelectLingua = nullptr;
  QLabel* lblLang1 = nullptr;
  QLabel* lblLang2 = nullptr;
  TMorvValueCombo* cbLanguage1 = nullptr;
  TMorvValueCombo* cbLanguage2 = nullptr;

 protected:
  void showEvent(QShowEvent* AEvent) override;
  void closeEvent(QCloseEvent* AEvent) override;
  // Stores the window placement in "Size" of XS_WIN.
  virtual void FormClose();
  // Restores it (100 px from the work area's edges when nothing is stored).
  virtual void FormShow();
  // A refused template name, told once per Prepare.
  void ReportTemplateProblem(const QString& AProblem);

  bool FPagination = false;
  QString FFooterText;
  QString FFooterInfo2;
  TLinguaPrintType FLinguaPrintType = lpNone;
  TffwpPrintLine* ff_PrintLine = nullptr;
  TAfterEndUpdateTasks FAfterEndUpdateTasks;

 private:
  void cbLinguaChange();
  void layoutPages();
  TXSettingsBase* section(const QString& AName, bool ACreate) const;

  TPrintDoc FDoc;
  TPrintPaginator FPages;
  TPrintPageView* FView = nullptr;
  QString FTitle;
  int FUpdating = 0;
  int FLayouts = 0;
  bool FPlaced = false;
  // A page chosen in the dialog while the printout has no page section.
  std::unique_ptr<TPrintPageSetup> FUnsavedPage;
  QStringList FTemplateProblems;
  QEventLoop* FModalLoop = nullptr;
};

}  // namespace morv
