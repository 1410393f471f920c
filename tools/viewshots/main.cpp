// Renders one screen of the view framework to a PNG file (see CMakeLists.txt).

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/CaptionBar.h"
#include "controls/ImageList.h"
#include "lang/LanguageData.h"
#include "views/BaseDlg.h"
#include "views/DMImages.h"
#include "views/Look.h"
#include "views/Progress.h"
#include "views/RegisterViews.h"
#include "../common/ShotArgs.h"

using namespace morv;
using namespace morv::shots;

namespace {

// Every image of the service: 32 and 16 px, enabled and greyed, with its name.
class TIconSheet : public QWidget {
 public:
  explicit TIconSheet(TDMImages* AImages) : FImages(AImages) {
    // Rounds up, so a partly filled last row still gets its height: 23 images give (23 + 9) / 10 =
    // 3 rows, and the sheet is 174 px high.
    const int rows = (int(AImages->ImageNames().size()) + kCols - 1) / kCols;
    setFixedSize(kCols * kCellW, rows * kCellH);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    const QStringList& names = FImages->ImageNames();
    for (int i = 0; i < names.size(); ++i) {
      // Cells fill row by row: image 23 is in column 3 of row 2, counted from 0, so its corner is
      // at x = 300, y = 116.
      const int x = (i % kCols) * kCellW, y = (i / kCols) * kCellH;
      // The two 32 px images stand side by side with a gap of 4 px, at 4 and 40. The two 16 px
      // images are stacked at 76, the greyed one 18 px below the enabled one.
      FImages->ILBig()->Draw(p, x + 4, y + 4, i, true);
      FImages->ILBigDisable()->Draw(p, x + 40, y + 4, i, true);
      FImages->ILSmall()->Draw(p, x + 76, y + 4, i, true);
      FImages->ILSmallDisable()->Draw(p, x + 76, y + 22, i, true);
      QString n = names.at(i);
      // The prefix is cut off to save width. Names that are still too long lose their middle, so
      // the beginning and the ending stay readable.
      n.remove(QStringLiteral("RSIcon_"));
      p.setPen(Qt::darkGray);
      p.drawText(QRect(x + 2, y + 40, kCellW - 4, 14), Qt::AlignLeft | Qt::AlignVCenter,
                 p.fontMetrics().elidedText(n, Qt::ElideMiddle, kCellW - 4));
    }
  }

 private:
  static constexpr int kCols = 10;
  static constexpr int kCellW = 100;
  static constexpr int kCellH = 58;
  // Borrowed, not owned: the image service has to outlive the sheet, which draws from it at each
  // paint.
  TDMImages* FImages;
};

// A dialog on the form base, as a user would meet one.
class TSampleDlg : public TffBaseDlg {
 public:
  explicit TSampleDlg(bool AGerman) {
    setWindowTitle(AGerman ? QStringLiteral("Prüfer bearbeiten") : QStringLiteral("Edit examiner"));
    // The rows go into the client area the form base provides, not into a layout on the dialog
    // itself.
    auto* form = new QFormLayout(ClientArea());
    form->setContentsMargins(16, 16, 16, 16);
    form->addRow(AGerman ? QStringLiteral("Name:") : QStringLiteral("Name:"), new QLineEdit(QStringLiteral("K. Brandt")));
    form->addRow(AGerman ? QStringLiteral("Prüfstelle:") : QStringLiteral("Examining body:"),
                 new QLineEdit(QStringLiteral("TÜV Nord")));
    form->addRow(QString(), new QCheckBox(AGerman ? QStringLiteral("Auf Bescheinigungen drucken")
                                                  : QStringLiteral("Print on certificates")));
  }
};

}  // namespace

// Exit codes: 0 when the picture is saved, 2 for an unknown page, 3 when saving fails.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QString lang = arg(args, "--lang", QStringLiteral("en"));
  const QString file = arg(args, "--shot");
  const QString page = arg(args, "--page", QStringLiteral("icons"));
  // The language is loaded before the views are registered and before a screen is built.
  LoadLanguageData(lang, QString());
  registerViews();
  TDMImages* images = CreateDMImages();

  QWidget* shown = nullptr;
  // Holds whichever screen is built, while shown is only a plain pointer to it. It is declared out
  // here so that the screen lives through the event loop and can be released at a chosen moment.
  std::unique_ptr<QWidget> owner;
  if (page == QLatin1String("icons")) {
    owner = std::make_unique<TIconSheet>(images);
    shown = owner.get();
  } else if (page == QLatin1String("dialog")) {
    auto* dlg = new TSampleDlg(lang == QLatin1String("de"));
    dlg->EnsureCreated();
    // Replaces the window flags as a whole, so it comes after EnsureCreated and before the window
    // is shown.
    dlg->setWindowFlags(Qt::Dialog);
    owner.reset(dlg);
    shown = dlg;
  } else if (page == QLatin1String("normbars")) {
    owner = std::make_unique<QWidget>();
    owner->setWindowTitle(QStringLiteral("Norm caption bars"));
    auto* layout = new QVBoxLayout(owner.get());
    for (const char* zone : {"Q", "W"}) {
      layout->addWidget(new QLabel(zone[0] == 'W' ? QStringLiteral("Welder register (zone \"W\")")
                                                  : QStringLiteral("WPQR module (zone \"Q\")")));
      auto* bar = new TmyCaptionBar;
      bar->setFixedHeight(32);
      // as the module pages show it: a register line under the focused norm
      bar->SetDrawOption(coDrawAsRegisterLight);
      TMorvControlConfigurator::ConfigWorldNormCapBar(bar, QLatin1String(zone));
      // Only the welder bar gets its focus moved. This follows the configuration call, since the
      // items have to be there before one can be picked.
      if (zone[0] == 'W') bar->SetFocusedItem(bar->Items(1));
      layout->addWidget(bar);
    }
    owner->resize(520, 150);
    shown = owner.get();
  } else if (page == QLatin1String("progress")) {
    auto* progress = new TffProgress;
    owner.reset(progress);
    const QString kind = arg(args, "--kind", QStringLiteral("bar"));
    // Any kind other than "text" or "info" is shown as the bar.
    const TProgressShowType type =
        kind == QLatin1String("text") ? stText : kind == QLatin1String("info") ? stInfo : stBalken;
    const bool de = lang == QLatin1String("de");
    progress->Anzeigen(de ? QStringLiteral("Schweißerdaten werden gespeichert …")
                          : QStringLiteral("Saving the welder register …"),
                       20, type, 0, args.contains(QStringLiteral("--cancel")));
    // Seven steps leave the display part of the way, so the picture shows work in progress and not
    // an empty start.
    for (int i = 0; i < 7; ++i) progress->Inc();
    shown = progress;
  } else {
    return 2;
  }
  shown->show();
  // The 300 ms let the window be laid out and painted first. The lambda may use the locals by
  // reference because main stays in exec until it has run.
  QTimer::singleShot(300, [&]() {
    const QPixmap pm = shown->grab();
    app.exit(pm.save(file) ? 0 : 3);
  });
  const int rc = app.exec();
  // The screen goes first, because the icon sheet keeps a pointer to the images that the next line
  // frees.
  owner.reset();
  FreeDMImages();
  return rc;
}
