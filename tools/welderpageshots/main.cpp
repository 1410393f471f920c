// Renders the welder page of the main window over a full register to a PNG
// file, or writes that register (see CMakeLists.txt). The program is started
// as it starts for the user; the shot only clicks what a user would click.

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QHeaderView>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <cstdio>
#include <functional>

#include "../common/ProgramShots.h"
#include "../common/ShotArgs.h"
#include "../docfolder/WelderRegisterText.h"
#include "controls/CaptionBar.h"
#include "controls/tree/VTree.h"
#include "framework/Hooks.h"
#include "lang/DataPool.h"
#include "lang/Lingua.h"
#include "lang/dialogs/WidgetDialogService.h"
#include "shell/MainWindow.h"
#include "shell/MorvEnvironment.h"
#include "shell/Startup.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "data/io/DataPaths.h"
#include "framework/DateUtils.h"
#include "data/catalogue/Matrix.h"
#include "views/docfolder/MorvDocs.h"
#include "views/editors/MorvCtrls2.h"
#include "welderui/page/PropsQuali3.h"
#include "welderui/page/PropsWelder.h"
#include "welderui/page/WelderTree.h"
#include "welderui/page/WeldersMain.h"
#include "welders/WelderData.h"

using namespace morv;
using namespace morv::shots;

namespace {

// Calls AThen once ADone holds, looking every 100 ms; gives up after 10 minutes.
void WhenDone(std::function<bool()> ADone, std::function<void()> AThen) {
  auto* timer = new QTimer(qApp);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(timer, &QTimer::timeout, qApp, [timer, clock, ADone, AThen] {
    if (!ADone() && clock->elapsed() < 600000) return;
    timer->deleteLater();
    timer->stop();
    AThen();
  });
  timer->start(100);
}

// The node of the first welder at or after AFrom whose test AWhich holds.
PVirtualNode FindWelder(TffWelderQualiTree* ATree, int AFrom, const std::function<bool(TWelder*)>& AWhich) {
  TmyVTree* t = ATree->Tree;
  int i = 0;
  for (PVirtualNode n = t->GetFirst(); n; n = t->GetNextSibling(n), ++i) {
    auto* w = dynamic_cast<TWelder*>(ATree->RowObject(n));
    if (i >= AFrom && w && t->IsVisible(n) && AWhich(w)) return n;
  }
  return nullptr;
}

// Clicks a row as a user does (its node scrolled into view first).
void ClickRow(TffWelderQualiTree* ATree, PVirtualNode ANode) {
  TmyVTree* t = ATree->Tree;
  if (!ANode) return;
  if (PVirtualNode p = t->NodeParent(ANode)) t->SetExpanded(p, true);
  t->FlushChanges();
  t->ScrollIntoView(ANode, true, false);
  QApplication::processEvents();
  QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->GetDisplayRect(ANode, 1).center());
  QApplication::processEvents();
}

void SetText(TBaseData* AData, const char* AName, const QString& AText) {
  if (TValueData* v = AData ? AData->ValueD(QString::fromLatin1(AName)) : nullptr) v->SetValue(AText);
}

// A passport-like photo drawn here: a head and shoulders on a light ground.
QByteArray MadePhoto() {
  QImage img(300, 400, QImage::Format_RGB32);
  img.fill(QColor(0xDD, 0xE6, 0xEE));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x45, 0x5A, 0x70));
  p.drawEllipse(QRect(40, 250, 220, 260));
  p.setBrush(QColor(0xE8, 0xBE, 0x9C));
  p.drawEllipse(QRect(95, 90, 110, 140));
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "JPG", 80);
  return bytes;
}

// The first visible qualification row of a welder whose norm world is ANorm;
// the welder's own row must be shown too (an inactive welder is filtered out,
// and a row under a hidden welder has no place on the screen to click).
PVirtualNode FindQuali(TffWelderQualiTree* ATree, const QString& ANorm, int AFrom) {
  TmyVTree* t = ATree->Tree;
  int i = 0;
  for (PVirtualNode w = t->GetFirst(); w; w = t->GetNextSibling(w), ++i) {
    if (i < AFrom || !t->IsVisible(w)) continue;
    for (PVirtualNode c = t->GetFirstChild(w); c; c = t->GetNextSibling(c)) {
      auto* q = dynamic_cast<TWeldQuali*>(ATree->RowObject(c));
      if (q && t->IsVisible(c) && q->GetWorldNorm() == ANorm && q->IsActive()) return c;
    }
  }
  return nullptr;
}

// The property pages staged as a user leaves them: a welder with photo and
// document folder, an ISO qualification with three protocol entries on
// either extension tab, two qualifications selected, an other certificate.
void StageProps(TffWeldersMain* APage, TffWelderQualiTree* ATree, const QString& APageName) {
  if (APageName == u"props-welder") {
    PVirtualNode n = FindWelder(ATree, 5, [](TWelder* W) { return W->IsActive(); });
    auto* welder = n ? dynamic_cast<TWelder*>(ATree->RowObject(n)) : nullptr;
    if (!welder) return;
    SetText(welder, "Firma", QStringLiteral("Stahlbau Nord GmbH"));
    SetText(welder, "Depart", QStringLiteral("Montage"));
    SetText(welder, "Birthday", DateToStr(QDate(1984, 3, 12)));
    SetText(welder, "Birthplace", QStringLiteral("Bremen"));
    SetText(welder, "PA", QStringLiteral("L01X00T47"));
    // the kind as the user picks it: the first entry of the list in the program's language
    QStringList kinds;
    Lingua().List(QStringLiteral("WQ"), QStringLiteral("wLegID_lu"), kinds);
    SetText(welder, "PAArt", kinds.value(0));
    SetText(welder, "WelderNr", QStringLiteral("W-0815"));
    SetText(welder, "WelderNrDateFrom", DateToStr(QDate(2024, 1, 1)));
    SetText(welder, "WelderNrDateTo", DateToStr(QDate(2026, 12, 31)));
    SetText(welder, "Remark", QStringLiteral("Night shift; also trained for orbital welding."));
    SetText(welder, "Pic1/Kind", QStringLiteral("JPG"));
    SetText(welder, "Pic1/Data", BytesToPicText(MadePhoto()));
    SetText(welder, "FolderUse", QStringLiteral("1"));
    const QDir dir(QDir(SC_WELDER_DIR).filePath(welder->ValueD(QStringLiteral("FolderName"))->GetS()));
    QDir().mkpath(dir.path());
    for (const char* name : {"Certificate 9606-1.pdf", "Bend test report.pdf", "Eye test 2025.jpg"}) {
      QFile f(dir.filePath(QString::fromLatin1(name)));
      if (f.open(QIODevice::WriteOnly)) f.write("x");
    }
    ClickRow(ATree, n);
    if (auto* props = APage->findChild<TffPropsWelder2*>(); props && props->Docs()) props->Docs()->acFolderRefresh()->trigger();
    return;
  }
  if (APageName == u"props-other") {
    APage->CaptBar->SetFocusedItem(APage->CaptBar->ItembyTag(QStringLiteral("X")));
    QApplication::processEvents();
    ClickRow(ATree, FindQuali(ATree, QStringLiteral("X"), 3));
    return;
  }
  PVirtualNode q = FindQuali(ATree, QStringLiteral("E"), 7);
  auto* quali = q ? dynamic_cast<TWeldQuali*>(ATree->RowObject(q)) : nullptr;
  if (!quali) return;
  if (APageName == u"props-two") {
    ClickRow(ATree, q);
    // the next row shown below the same welder, else one of a later welder
    PVirtualNode next = ATree->Tree->GetNextSibling(q);
    while (next && !ATree->Tree->IsVisible(next)) next = ATree->Tree->GetNextSibling(next);
    if (!next) next = FindQuali(ATree, QStringLiteral("E"), 9);
    ATree->Tree->FlushChanges();
    QTest::mouseClick(ATree->Tree->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      ATree->Tree->GetDisplayRect(next, 1).center());
    QApplication::processEvents();
    return;
  }
  // three protocol entries, oldest first
  SetText(quali, "ValidRange", QStringLiteral("vawqsQualiExtension9606-1_2Y"));
  if (TItemList* protocol = quali->GetProtocolList()) {
    const struct {
      const char* Type;
      QDate On;
      const char* Name;
      const char* Reference;
    } entries[] = {{"ExtSixMonth", QDate(2025, 1, 20), "K. Brandt", "Order 4711"},
                   {"ExtSixMonth", QDate(2025, 7, 14), "K. Brandt", "Order 5120"},
                   {"ExtValidity", QDate(2026, 1, 9), "Dr. A. Lorenz (IWE)", "Test report PR-2026-03"}};
    for (const auto& e : entries) {
      TMatrixItem* ma = protocol->MaItem();
      auto* item = ma ? TListServices::CreateNode(ma->GetDataName(), ma) : nullptr;
      if (!item) continue;
      protocol->Add(item);
      SetText(item, "Type", QString::fromLatin1(e.Type));
      SetText(item, "DateOfExtension", DateToStr(e.On));
      SetText(item, "StartDateOfExt", DateToStr(e.On));
      SetText(item, "Name", QString::fromLatin1(e.Name));
      SetText(item, "Reference", QString::fromLatin1(e.Reference));
    }
  }
  // the protocol's change may have made the welder's rows anew: the row looked up again
  QApplication::processEvents();
  ClickRow(ATree, ATree->NodeOfData(quali));
  if (auto* props = APage->findChild<TffPropsQuali3*>()) {
    props->eName->setText(QStringLiteral("K. Brandt"));
    props->eTitle->setText(QStringLiteral("Welding coordinator"));
    if (APageName == u"props-cert") props->PageControl1->setCurrentWidget(props->TabExtCert);
  }
}

int MakeRegister(const QString& AFolder, int ACount) {
  if (!QDir().mkpath(AFolder)) return 1;
  QSaveFile f(QDir(AFolder).filePath(QStringLiteral("Welders.xml")));
  if (!f.open(QIODevice::WriteOnly)) return 1;
  f.write(docfolder::WelderRegisterXml(ACount, QDate::currentDate()).toUtf8());
  if (!f.commit()) return 1;
  std::printf("%d welders in %s\n", ACount, qPrintable(f.fileName()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("morvane"));
  QApplication::setOrganizationName(QStringLiteral("tarvo"));
  const QStringList args = app.arguments();
  if (args.contains(QStringLiteral("--make"))) {
    const int at = args.indexOf(QStringLiteral("--make"));
    return MakeRegister(args.value(at + 1), at + 2 < args.size() ? args.at(at + 2).toInt() : 5000);
  }
  const QString pageName = arg(args, "--page", QStringLiteral("tab"));
  const QString tab = arg(args, "--tab", QStringLiteral("E"));
  const int level = arg(args, "--level", QStringLiteral("-1")).toInt();
  const QString file = arg(args, "--shot");

  int rc = 3;
  {
    const std::unique_ptr<TApplicationRun> run = shots::StartProgram(args, QStringLiteral("welders"));
    if (!run) return 2;
    TffMain* window = run->MainWindow();
    auto* page = MainEnv()->GetObj<TffWeldersMain>(QStringLiteral("ffWelderMain"));
    if (!page) return 4;

    // the screen, so that a hint window is in the picture too
    auto grab = [&rc, file, window](int ADelay) {
      QTimer::singleShot(ADelay, window, [&rc, file, window] {
        QScreen* screen = window->screen();
        const QRect g = window->frameGeometry();
        const QPixmap shot = screen ? screen->grabWindow(0, g.x(), g.y(), g.width(), g.height()) : window->grab();
        rc = (shot.isNull() ? window->grab() : shot).save(file) ? 0 : 5;
        QApplication::exit(rc);
      });
    };

    WhenDone([page] { return page->Started() && page->WelderTree(); }, [&] {
      TffWelderQualiTree* tree = page->WelderTree();
      TAllQualiData* reg = page->AllQualiData();
      page->CaptBar->SetFocusedItem(page->CaptBar->ItembyTag(tab));
      QApplication::processEvents();
      if (!tree || !reg) return QApplication::exit(6);
      if (level >= 0) {
        // the register as it would be with this highest level: qualifications
        // above it set inactive (a welder's level is that of his active ones)
        for (TBaseItem* item : *reg->GetWelders())
          if (auto* w = dynamic_cast<TWelder*>(item); w && w->GetQualis())
            for (TBaseItem* q : *w->GetQualis())
              if (auto* quali = dynamic_cast<TWeldQuali*>(q); quali && std::max(quali->AlertSixM(), quali->AlertValid()) > level)
                Set(quali, "State", QStringLiteral("0"));
        reg->SetModified(false);
      }
      if (pageName.startsWith(u"props-")) {
        StageProps(page, tree, pageName);
      } else if (pageName == u"quali") {
        PVirtualNode w = FindWelder(tree, 40, [](TWelder* W) { return W->IsActive(); });
        PVirtualNode q = nullptr;
        for (PVirtualNode c = w ? tree->Tree->GetFirstChild(w) : nullptr; c && !q; c = tree->Tree->GetNextSibling(c))
          if (tree->Tree->IsVisible(c)) q = c;
        ClickRow(tree, q);
      } else if (pageName == u"welder") {
        // clicks on the name header until it sorts descending
        QHeaderView* header = tree->Tree->Header();
        for (int i = 0; i < 3 && (tree->Tree->Header()->SortColumn() != 1 ||
                                  tree->Tree->Header()->SortDirection() != sdDescending);
             ++i)
          QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                            QPoint(header->sectionViewportPosition(1) + 20, header->height() / 2));
        ClickRow(tree, FindWelder(tree, 12, [](TWelder* W) { return W->IsActive(); }));
      } else if (pageName == u"inactive") {
        // inactive welders and qualifications are filtered out until the
        // filter page's switches show them: clicked as a user does
        page->PageControl1->setCurrentWidget(page->tabPropsFilter);
        QApplication::processEvents();
        for (const char* name : {"swWelderInactive", "swQualiInactive"})
          if (auto* sw = page->findChild<QAbstractButton*>(QString::fromLatin1(name)); sw && !sw->isChecked())
            QTest::mouseClick(sw, Qt::LeftButton);
        QApplication::processEvents();
        PVirtualNode n = FindWelder(tree, 3, [](TWelder* W) { return !W->IsActive(); });
        tree->Tree->FullExpand();
        ClickRow(tree, FindWelder(tree, 0, [](TWelder*) { return true; }));
        if (n) tree->Tree->ScrollIntoView(n, true, false);
      } else if (pageName == u"hint") {
        PVirtualNode n = FindWelder(tree, 8, [](TWelder* W) {
          int six = 0, valid = 0;
          W->AlarmLevels(six, valid);
          return W->IsActive() && six >= 2 && valid >= 2;
        });
        ClickRow(tree, n);
        const QRect r = tree->Tree->GetDisplayRect(n, 0);
        QTimer::singleShot(300, tree, [tree, n, r] {
          QToolTip::showText(tree->Tree->viewport()->mapToGlobal(r.center()), tree->GetHintText(n, 0), tree->Tree);
        });
        return grab(1200);
      }
      grab(700);
    });
    QApplication::exec();
    // what was staged for the picture is not to be saved: no question on closing
    if (TAllQualiData* reg = page->AllQualiData()) reg->SetModified(false);
    window->close();
  }
  ResetFrameworkHooks();
  return rc;
}
