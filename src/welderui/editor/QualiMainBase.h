#pragma once
// TffQualiMainBase: what the three norm forms of the qualification editor
// share. A norm form sits client-filling in the editor's host window and
// edits a working copy of one qualification: the copy is made here, filled
// from the caller's qualification without notices and freed with the form,
// so that nothing reaches the register before the caller copies it back on
// OK. The welder is the copy's parent for look-ups only (paths, norm, unit
// system): a change of the copy never climbs into the register.
//
// The layout is common: a header strip with the kind of qualification and
// the welder's photo, the page control of the qualification beside the
// look-up area (the side panel and the default type-of-test list), and a
// bottom bar with the print button, OK and Cancel. The pages and the
// sub-forms on them are the derived forms' business (QualiMainForms.h); the
// sub-forms are requested by name, and a name nobody registered is skipped.

#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "views/FormBase.h"
#include "welderui/WelderForms.h"
#include "welderui/editor/QualiEditorNames.h"

class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;

namespace morv {

class TBaseData;
class TValueData;
class TffLookUpDlg;
class TMorvImage;
class TPanel;
class TWelder;
class TWeldQuali;

class TffQualiMainBase : public TffBase, public IffQualiMain, public IQualiViewSite {
  Q_OBJECT
 public:
  enum TQualiFormKind { fkISO, fkASME, fkOther };

  explicit TffQualiMainBase(TQualiFormKind AKind, QWidget* AParent = nullptr);
  ~TffQualiMainBase() override;

  // --- IffQualiMain
  TWelder* GetWelder() const override;
  // Stores the welder, makes it the working copy's look-up parent, then InitWelder.
  void SetWelder(TWelder* AWelder) override;
  // The working copy.
  TWeldQuali* GetQuali() const override { return FQuali.get(); }
  // Copies AQuali into the working copy without notices, then InitQuali.
  void SetQuali(TWeldQuali* AQuali) override;
  // A norm form is shown by its host; mrNone.
  int ShowModal() override;
  // --- IQualiViewSite: only the ASME/AWS form acts on it.
  void SetQualiPropsViewSite(TQualiPropsViewSite ASite) override { (void)ASite; }

  // --- virtual operations, in their order
  // Builds the pages and sub-forms for the working copy; empty here.
  virtual void InitQuali() {}
  // Not called by anyone; empty.
  virtual void InitQualiNew(const QString& ANorm, const QString& AUnitSystem, const QString& AWelderType);
  // The welder's photo.
  virtual void InitWelder();
  // The form's own caption, as the host's (not visible while embedded).
  virtual void UpdateCaption();

  // --- form base
  void InitLang() override;
  void InitImages(IImages* AImages) override;

  // The text of the kind label; UpdateWOSLabel puts it into Label2.
  virtual QString WOSLabelText() const;
  void UpdateWOSLabel();

  // The user changed the working copy since it was filled.
  bool HasChanges() const;
  // Without changes true; with changes the question whether to throw them
  // away, true on Yes (Cancel, Escape and the close box ask it).
  bool CanDiscard();
  // What a qualification needs for its alarms and certificate and the
  // working copy lacks (test date, certificate number, a process), as the
  // captions of those fields; empty when nothing is missing.
  QStringList MissingEntries() const;
  // Asks, when something is missing, whether to take the qualification as
  // it is (the user may not have every entry at hand); true on Yes or when
  // nothing is missing. No keeps the window open for the entries.
  bool ConfirmMissing();
  // The captions of the ranges whose calculated value, offered ticked, differs from the recorded one
  // (the qualification's and its processes'), not taken over with the arrow, of the calculations
  // made since the window opened (a recorded range that differs from what the window found
  // calculated is the user's own choice); empty when none.
  QStringList RangesNotTakenOver() const;
  // Asks, when calculated ranges were not taken over, whether to take the qualification with the
  // recorded ones: true on Yes or when none differs. No keeps the window open for the arrow.
  bool ConfirmRangesNotTakenOver();
  // How OK and Cancel end the window the form sits in (set by the host).
  std::function<void(int)> OnCloseHost;
  // The sub-forms made, in order (gone ones read as none).
  std::vector<QWidget*> SubForms() const;
  TQualiFormKind Kind() const { return FKind; }
  TffLookUpDlg* LookUpDlg() const { return FLookUpDlg; }

  // --- controls, named as the form names them
  QWidget* pnlHeader;
  QLabel* Label2;
  QWidget* pnlPhoto;
  TMorvImage* imgPhoto;
  QWidget* pnlLeft = nullptr;  // ASME/AWS: the process tool bar and the page selector
  QWidget* pnlSelector = nullptr;
  QWidget* pnlQuali;
  QTabWidget* PagesQuali;
  QWidget* PageQualiOverview;
  QWidget* PageQualiNoProcess = nullptr;
  QWidget* PageExamE = nullptr;
  QWidget* PageExamA = nullptr;
  QWidget* ExamAGridPanel = nullptr;
  QWidget* PageTestAuthory = nullptr;
  QWidget* PageMaterial = nullptr;
  QSplitter* Splitter;
  QTabWidget* PagesLookup;
  QWidget* PageLookup;
  QWidget* PageExamESetter;
  TPanel* pnlBottom;
  QPushButton* btnPrint;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void showEvent(QShowEvent* AEvent) override;
  // Requests the sub-form AName for AData and lays it into AParent (filling
  // it when AFill); with ALookup it gets the form's look-up panel, with
  // AClearOnOther it drops its focused row when another tree takes the
  // focus. None, with nothing changed, when the name is not registered or
  // the object is no widget.
  QWidget* CreateSubForm(const QString& AName, TBaseData* AData, QWidget* AParent, bool AFill, bool ALookup,
                         bool AClearOnOther);
  // Shows or hides the tab of APage in APages.
  static void SetTabShown(QTabWidget* APages, QWidget* APage, bool AShown);
  static bool TabShown(const QTabWidget* APages, const QWidget* APage);
  // The steps every form with pages begins InitQuali with: the calculator
  // allowed as asked, the copy taken as the form's data, the overview tree.
  void InitQualiOverview(bool ACalcAllowed);
  // The exam pages: the type-of-test lists for an ISO welder, the performed
  // tests for ASME/AWS; the pages that apply to neither are hidden.
  void InitQualiExams();
  // The stored text of a value of the copy; empty without one.
  QString Stored(const QString& AName) const;
  // The caption of a page tab, two blanks in front as the tabs have them.
  void SetTabCaption(QTabWidget* APages, QWidget* APage, const QString& AText);
  // The page control's page changed: the default-exams tab follows the exam page.
  virtual void PagesQualiChanged();
  void PrintClick();
  void CloseHost(int AResult);

  TWeak<TWelder> FWelder;
  std::unique_ptr<TWeldQuali> FQuali;
  // Each calculated range value of the working copy with the range value of its name in the same
  // scope list (the qualification's, then each process's).
  void ForEachCalcedRange(const std::function<void(const TValueData*, const TValueData*)>& AVisit) const;
  // The calculated ranges' texts when the window got the qualification.
  QHash<const TValueData*, QString> FCalcedAtOpen;
  std::vector<QPointer<QWidget>> FSubForms;

 private:
  void FormCreate();
  QWidget* NewPage(const char* AName);

  TQualiFormKind FKind;
  TffLookUpDlg* FLookUpDlg = nullptr;
};

}  // namespace morv
