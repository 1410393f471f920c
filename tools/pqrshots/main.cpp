// Renders a screen of the PQR register in the started program to a PNG file
// (or the list printout to a PDF). The register is made up in memory and
// never saved; the shot only clicks what a user would click.

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "../common/ProgramShots.h"
#include "../common/ShotArgs.h"
#include "controls/tree/VTree.h"
#include "data/catalogue/DataFactory.h"
#include "framework/DateUtils.h"
#include "framework/Hooks.h"
#include "lang/filters/DataFilter.h"
#include "pqr/PQRData.h"
#include "pqrui/PQRCaptions.h"
#include "pqrui/editor/PQREditDlg.h"
#include "pqrui/page/PQRHeader.h"
#include "pqrui/page/PQRList.h"
#include "pqrui/page/PQRMain.h"
#include "pqrui/editor/PQRNewDlg.h"
#include "pqrui/print/PQRPrintDlg.h"
#include "pqrui/print/PQRPrintList.h"
#include "pqrui/PQRCommands.h"
#include "pqrui/page/PQRTree.h"
#include "shell/MainWindow.h"
#include "shell/MorvEnvironment.h"

using namespace morv;
using namespace morv::shots;

namespace {

// The register the page had the document service read.
TAllPQRData& Reg() {
  TAllPQRData* reg = pqrcmd::OpenRegister();
  if (!reg) {
    std::fprintf(stderr, "the PQR page has not read the register\n");
    std::exit(6);
  }
  return *reg;
}

TPQRData* MakePQR(const QString& ANo, int AScopes) {
  auto* pqr = dynamic_cast<TPQRData*>(Reg().PQRs()->Add());
  Set(pqr, "PQRNo", ANo);
  pqr->CreateFirstScopes();
  for (int i = 2; i < AScopes; ++i) {
    std::unique_ptr<TBaseData> scope = DataFactory().CreateDataMI(QStringLiteral("PQRScope"), PQRScopeMatrixName(), false);
    pqr->GetScopeList()->Add(scope.release());
  }
  return pqr;
}

// A register with a range at every light, test data and a few second ranges.
void MakeRegister() {
  Reg().PQRs()->Clear();
  struct TRow {
    const char* No;
    int Days;  // 0: no date
    const char* Norm;
    const char* Material;
    const char* Group;
    const char* Process;
    const char* Thickness;
    int Scopes;
  };
  const TRow rows[] = {
      {"PQR-2019-004", -30, "ISO 15614-1", "P265GH", "1.1", "135", "8", 2},
      {"PQR-2021-011", 12, "ISO 15614-1", "S355J2", "1.2", "136", "12", 3},
      {"PQR-2022-003", 30, "ASME IX", "SA-516 Gr.70", "", "141", "6", 2},
      {"PQR-2023-017", 200, "ISO 15614-1", "X5CrNi18-10", "8.1", "141", "4", 3},
      {"PQR-2024-002", 0, "ISO 15614-1", "S235JR", "1.1", "111", "10", 2},
      {"PQR-2024-009", 400, "ISO 15614-1", "16Mo3", "1.2", "135 ,136", "20", 2},
  };
  for (const TRow& r : rows) {
    TPQRData* pqr = MakePQR(QString::fromLatin1(r.No), r.Scopes);
    Set(pqr, "ProofNorm", QString::fromLatin1(r.Norm));
    Set(pqr, "TestCenter", QStringLiteral("TÜV Süd"));
    Set(pqr, "TestNo", QStringLiteral("TN-") + QString::fromLatin1(r.No).right(3));
    Set(pqr, "WPSNoRev", QStringLiteral("WPS-") + QString::fromLatin1(r.No).right(3) + QStringLiteral("-A"));
    Set(pqr, "TestDate", DateToStr(Today().addDays(-700)));
    for (int i = 0; i < pqr->GetScopeList()->GetCount(); ++i) {
      TPQRScope* s = pqr->GetScopeList()->GetItems(i);
      Set(s, "GW1Name", QString::fromLatin1(r.Material));
      Set(s, "GW1Group", QString::fromLatin1(r.Group));
      Set(s, "GW2Name", QString::fromLatin1(r.Material));
      Set(s, "WeldProcess", QString::fromLatin1(r.Process));
      Set(s, "Thickness", QString::fromLatin1(r.Thickness));
      Set(s, "PlateOrTube", i % 2 ? QStringLiteral("T") : QStringLiteral("P"));
      Set(s, "SZW1", QStringLiteral("G3Si1"));
      Set(s, "Gas1", QStringLiteral("M21"));
      if (i > 0) Set(s, "ValidUntil", r.Days ? DateToStr(Today().addDays(r.Days + 40 * (i - 1))) : QString());
    }
  }
  Reg().SetModified(false);
}

void Grab(QWidget* AWindow, const QString& AFile, int& ARc, int ADelay) {
  QTimer::singleShot(ADelay, AWindow, [AWindow, AFile, &ARc] {
    QWidget* top = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : AWindow;
    QScreen* screen = top->screen();
    const QRect g = top->frameGeometry();
    const QPixmap shot = screen ? screen->grabWindow(0, g.x(), g.y(), g.width(), g.height()) : top->grab();
    ARc = (shot.isNull() ? top->grab() : shot).save(AFile) ? 0 : 5;
    // a modal dialog ends first, then the program
    if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dlg->reject();
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    QTimer::singleShot(0, qApp, [&ARc] { QApplication::exit(ARc); });
  });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("morvane"));
  QApplication::setOrganizationName(QStringLiteral("tarvo"));
  const QStringList args = app.arguments();
  const QString state = arg(args, "--state", QStringLiteral("list"));
  const QString file = arg(args, "--shot");
  int rc = 3;
  {
    const std::unique_ptr<TApplicationRun> run = StartProgram(args, QStringLiteral("pqr"));
    if (!run) return 2;
    TffMain* window = run->MainWindow();
    auto* page = MainEnv()->GetObj<TffPQRMain>(QStringLiteral("ffPQRMain"));
    if (!page) return 4;
    QTimer::singleShot(300, window, [&] {
      page->LoadRegister();
      MakeRegister();
      page->Tree()->TreeLoadData();
      TffPQRList* list = page->List();
      TffPQRHeader* head = list->Header();
      if (state == u"list") {
        for (QCheckBox* box : {head->cbShowProof, head->cbShowAllScope}) QTest::mouseClick(box, Qt::LeftButton);
        if (TffTreeFilter2* strip = list->FilterStrip()) strip->SetFilterDlgState(fsMulti);
        page->Tree()->Tree->SetFocusedNode(page->Tree()->Tree->GetFirst());
        return Grab(window, file, rc, 600);
      }
      if (state == u"window") {
        TPQRData* pqr = Reg().PQRs()->GetItems(1);
        Set(pqr, "FolderUse", QStringLiteral("1"));
        Set(pqr, "FolderName", QStringLiteral("PQR-2021-011"));
        TffPQREditDlg* win = page->CreatePQRWin(pqr);
        if (win) win->PageControlRight->setCurrentWidget(win->TabDocs);
        return Grab(window, file, rc, 600);
      }
      if (state == u"newdlg") {
        Grab(window, file, rc, 600);
        TffNewPQRDlg dlg(&Reg());
        QString number = QStringLiteral("PQR-2024-009");
        QTimer::singleShot(200, &dlg, [&dlg] { dlg.btnOKClick(); });
        dlg.Execute(number);
        return;
      }
      if (state == u"printdlg") {
        Grab(window, file, rc, 600);
        TffPQRPrintDlg dlg;
        dlg.InitLang();
        dlg.SetFieldDescriber(PQRCaptions());
        dlg.ShowModal();
        dlg.btnCancelClick();
        return;
      }
      // the preview and the PDF: a few more columns than the defaults
      TPQRFieldDescriber* c = PQRCaptions();
      for (const auto& [name, mm] : {std::pair<const char*, int>{"ValidUntil", 22}, {"GW1Name", 35}, {"GW1Group", 15},
                                     {"WeldProcess", 25}, {"Thickness", 18}, {"WPSNoRev", 30}})
        if (TMorvField* f = c->byDataName(QString::fromLatin1(name))) {
          f->Print[0].Print = true;
          f->Print[0].FWidth = mm;
        }
      for (QCheckBox* box : {head->cbShowAllScope}) QTest::mouseClick(box, Qt::LeftButton);
      auto* preview = new TffPQRPrintList;
      preview->setAttribute(Qt::WA_DeleteOnClose);
      preview->SetRows(page->Tree()->ListData());
      preview->Preview(true);
      if (state == u"pdf") {
        QString error;
        rc = preview->PrintToPDF(file, &error) ? 0 : 5;
        if (rc) std::fprintf(stderr, "%s\n", qPrintable(error));
        delete preview;
        QApplication::exit(rc);
        return;
      }
      preview->resize(1300, 820);
      preview->show();
      Grab(preview, file, rc, 900);
      QTimer::singleShot(1500, preview, [preview] { preview->close(); });
    });
    QApplication::exec();
    Reg().SetModified(false);
    window->close();
  }
  ResetFrameworkHooks();
  return rc;
}
