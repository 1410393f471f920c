#pragma once
// TffHome ("ffHome"): the first page the user sees. The program's logo in
// the current language, four large buttons (manual, web site, mail to the
// support, new version) bound to the general commands of the action pool,
// the version line that opens the release notes, the maker's line, the
// logos of the installed catalogues (each a link to its maker's web page)
// and a short word on the interfaces. The panels scroll when the window is
// small; the button row stays centred.

#include <QList>
#include <QPair>
#include <QStringList>

#include "framework/Tasks.h"
#include "views/FormBase.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace morv {

class TLinkImage;
class TmyCaptionPanel;

// One catalogue's big logo file (may be empty) and its web address.
using TLogoEntry = QPair<QString, QString>;

// The built-in logo of the program for a GUI language: "Morv9de" for "de",
// "Morv9en" for every other one.
QString ProgramLogoName(const QString& ALanguage);
// The logo as a picture at the given device-pixel ratio; null when missing.
QPixmap ProgramLogo(const QString& AName, qreal ARatio = 1.0);

class TffHome : public TffBaseMain, public ITask {
  Q_OBJECT
 public:
  explicit TffHome(QWidget* AParent = nullptr);

  void InitLang() override;
  void AfterInitEnvironment() override;
  bool CanCloseForm() override { return true; }
  // "LoadPluginLogos" loads the catalogue logos; other names do nothing.
  void ExecuteTask(const QString& ATaskName, const QStringList& AParams) override;

  // One link image per distinct logo file name, in order; an entry whose
  // picture can't be read keeps its image without a picture and the next
  // one follows. Without entries the panel says that no catalogue is
  // installed.
  void LoadPluginLogos(const QList<TLogoEntry>& AEntries);
  // LoadPluginLogos over the catalogue registry.
  void LoadPluginLogos();
  QList<TLinkImage*> Logos() const;
  QString NoCataloguesText() const;

  // The logo shown, by its built-in name.
  const QString& LogoName() const { return FLogoName; }
  // The release notes "whatsnew.txt" of the program folder; a missing
  // file is reported with its name.
  void lblVersClick();

  QToolButton* btnManual = nullptr;
  QToolButton* btnWWW = nullptr;
  QToolButton* btnMail = nullptr;
  QToolButton* btnWebUpdate = nullptr;
  QLabel* lblVers = nullptr;
  QLabel* LblCRight = nullptr;
  QLabel* imgLogo = nullptr;

 protected:
  bool eventFilter(QObject* AObj, QEvent* AEvent) override;

 private:
  void LoadMorvLogo();
  void LayoutLogos();

  QScrollArea* ScrollBox1 = nullptr;
  QWidget* pnlLogo = nullptr;
  TmyCaptionPanel* pnlMorv = nullptr;
  TmyCaptionPanel* pnlPlugin = nullptr;
  TmyCaptionPanel* pnlFunctions = nullptr;
  QWidget* pnlButtonsCenter = nullptr;
  QWidget* FP = nullptr;
  QLabel* FNoCatalogues = nullptr;
  QLabel* Label1 = nullptr;
  QString FLogoName;
};

}  // namespace morv
