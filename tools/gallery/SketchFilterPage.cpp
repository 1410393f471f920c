// Gallery pages of the filter strip and the sketch chooser, which have no host page yet.
//   morvane-gallery --page filter [--lang de] [--shot FILE.png]: the strip in its short and its
//                   long form, each above a small WPS list it filters
//   morvane-gallery --page sketch-dsg|sketch-dsn [--pick PIC_NAME.SVG] ...: the sketch chooser on
//                   the joint preparations or the weld sequences, one sketch chosen
//   morvane-gallery --page sketch-sheet ...: every sketch of the built-in library on one sheet

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "controls/tree/VTree.h"
#include "data/catalogue/Matrix.h"
#include "data/node/BaseItem.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "lang/filters/DataFilter.h"
#include "lang/texts/MatrixTexte.h"
#include "views/DMImages.h"
#include "views/RegisterViews.h"
#include "views/filter/TreeFilter2.h"
#include "views/sketch/SketchDlg.h"

using namespace morv;

namespace {

// Puts the filter strip and the sketch chooser on windows of their own, with data built in code
// rather than loaded from a WPS file. On the filter page two TFilterDemo objects each turn the
// tables below into a matrix, a row list, a strip and a tree. The filter keeps its verdict in each
// row's "Filtered" value, and a refresh after every text change copies it to the tree. The sketch
// pages fill a window from the sketch dialog or straight from TSketchLibrary. All of them then
// share one ending: show the window, run the event loop, and with --shot save a grab and leave
// with its exit code.
const char* const kFields[][2] = {{"WPS_No", "wpsF_RowWPS_No"},
                                  {"WPS_Customer", "wpsF_RowWPS_Customer"},
                                  {"WPS_Product", "wpsF_RowWPS_Product"},
                                  {"WeldProcess", "wpsF_RowWeldProcess"}};
// The columns follow kFields by position, so r[1] is stored as WPS_Customer. The preset filter
// texts occur in these rows regardless of case: "wel" in the customer of W-101 and the product of
// W-102, "acme" in the customer of W-102 and of P-301.
const char* const kRows[][4] = {{"W-101", "Welding Works Ltd", "Boiler drum", "135"},
                                {"W-102", "Acme Steel", "Frame, welded", "136"},
                                {"W-201", "Bridge Co", "Girder", "121"},
                                {"P-301", "Acme Steel", "Pipe spool", "141/135"},
                                {"P-302", "Harbour Cranes", "Jib", "111"}};

// A strip above a WPS list of its own.
struct TFilterDemo {
  // The strip keeps working with the address of Filter and with the matrix root, so a demo has to
  // outlive the widget that Build returns.
  TMatrix Matrix{QStringLiteral("GalleryWPSRow")};
  TBaseData Owner{nullptr, QStringLiteral("Pool")};
  TItemList* List = nullptr;
  TWPSFileFilter Filter;
  std::vector<std::unique_ptr<QString>> Keep;

  // Call it once per demo: it appends to Matrix, so a second call would give eight columns for
  // four fields. The returned box has no parent, and the caller takes it over by placing it in a
  // layout.
  QWidget* Build(bool ALong) {
    for (const auto& f : kFields) {
      TMatrixItem* item = Matrix.Root()->Items().AddNew();
      // The same string names the value that AddValue puts into each row, which ties a matrix item
      // to its row value.
      item->SetS(QStringLiteral("DataName"), QString::fromLatin1(f[0]));
      item->SetS(QStringLiteral("EN-Tree"), QString::fromLatin1(f[1]));
      item->SetS(QStringLiteral("TreeVisible"), QStringLiteral("1"));
      item->SetS(QStringLiteral("Filter"), QStringLiteral("T"));
    }
    List = new TItemList(&Owner, QStringLiteral("WPSFileDataList"));
    for (const auto& r : kRows) {
      auto* row = new TBaseItem(nullptr, QStringLiteral("WPSFile"));
      List->Add(row);
      for (int i = 0; i < 4; ++i) AddValue(row, kFields[i][0], r[i]);
      // Each row starts unmarked. The value has to exist from the start because refresh reads it
      // through ValueD without a null check.
      AddValue(row, "Filtered", "0");
    }
    Filter.SetDataToFilter(List);

    auto* box = new QWidget;
    auto* lay = new QVBoxLayout(box);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* strip = new TffTreeFilter2(box);
    strip->SetDataFilter(&Filter);
    strip->LoadMatrix(Matrix.Root());
    lay->addWidget(strip);
    auto* tree = new TmyVTree(box);
    tree->Header()->SetOptions({hoVisible, hoAutoResize});
    for (int i = 0; i < 4; ++i) {
      TmyVTreeColumn* c = tree->Header()->Add();
      // Tree column i takes its heading from matrix item i, while OnGetText looks up kFields[i].
      // Both come from the same loop order, so a reordering of one alone would put texts under the
      // wrong heading.
      c->SetText(TMatrixTexte::TreeText(Matrix.Root()->Items().Items(i), QString(), false));
      c->SetWidth(i == 0 ? 70 : 130);
    }
    tree->Header()->SetAutoSizeIndex(2);
    tree->OnGetText = [](TmyVTree* ATree, PVirtualNode ANode, int ACol, TVSTTextType, QString& AText) {
      // The node data is the row pointer handed to AddChild below. A node without data, or a
      // column outside 0 to 3, leaves AText untouched.
      const auto* row = static_cast<const TBaseData*>(ATree->GetNodeData(ANode));
      if (row && ACol >= 0 && ACol < 4) AText = row->ValueD(QString::fromLatin1(kFields[ACol][0]))->S();
    };
    for (int i = 0; i < List->Count(); ++i) tree->AddChild(nullptr, List->Items(i));
    // the list hides the rows its filter marks
    auto refresh = [tree] {
      tree->BeginUpdate();
      for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n)) {
        const auto* row = static_cast<const TBaseData*>(tree->GetNodeData(n));
        tree->SetFiltered(n, row->ValueD(QStringLiteral("Filtered"))->GetAsBoolean());
      }
      tree->EndUpdate();
    };
    // The edits are taken after LoadMatrix has run on the strip. Direct connections run in the
    // order they were made, so refresh comes after a handler the strip connected earlier. With the
    // tree as context object, the connections end when the tree is destroyed.
    for (TFilterEdit* e : strip->EditList()) QObject::connect(e, &QLineEdit::textChanged, tree, refresh);
    QObject::connect(strip->eFilter, &QLineEdit::textChanged, tree, refresh);
    if (ALong) {
      strip->SetFilterDlgState(fsMulti);
      strip->EditList().at(1)->setText(QStringLiteral("acme"));
    } else {
      strip->eFilter->setText(QStringLiteral("wel"));
    }
    refresh();
    lay->addWidget(tree, 1);
    return box;
  }

  // The value joins its parent's list first and gets its text afterwards, through SetSilent.
  static void AddValue(TBaseData* AParent, const char* AName, const char* AText) {
    auto* v = new TValueData(AParent, QString::fromLatin1(AName));
    AParent->AddToValueList(v);
    v->SetSilent(QString::fromUtf8(AText));
  }
};

// The window uses both demos for as long as it lives, so the caller destroys it before them.
QWidget* FilterWindow(TFilterDemo& AShort, TFilterDemo& ALong) {
  auto* w = new QWidget;
  w->setWindowTitle(QStringLiteral("Filter strip"));
  auto* lay = new QHBoxLayout(w);
  for (auto [demo, title, isLong] :
       {std::tuple{&AShort, "Short form", false}, std::tuple{&ALong, "Long form", true}}) {
    auto* g = new QGroupBox(QString::fromLatin1(title));
    auto* gl = new QVBoxLayout(g);
    gl->addWidget(demo->Build(isLong));
    lay->addWidget(g);
  }
  w->resize(1100, 380);
  return w;
}

// Every sketch of the built-in library on one sheet, with its name.
QWidget* SheetWindow() {
  auto* w = new QWidget;
  auto* grid = new QGridLayout(w);
  TSketchLibrary lib;
  QString error;
  lib.Open(error);
  pugi::xml_document doc;
  lib.LoadTree(doc, error);
  int n = 0;
  // A std::function, since a lambda held in an auto variable could not call itself by name. If the
  // document stayed empty, its root is a null node without children and the sheet simply has no
  // cells.
  std::function<void(const pugi::xml_node&)> walk = [&](const pugi::xml_node& ANode) {
    for (pugi::xml_node c = ANode.first_child(); c; c = c.next_sibling()) {
      const QString name = QString::fromUtf8(c.name());
      // Nodes without the PIC prefix are treated as groups and searched for sketches at any depth;
      // a PIC node is not searched further.
      if (!name.startsWith(QLatin1String("PIC"))) {
        walk(c);
        continue;
      }
      QString res, type;
      TSketchLibrary::SplitPictureName(name, res, type);
      QByteArray bytes;
      TSketchPicture pic;
      // A sketch that cannot be read or parsed is left out before n is raised, so it leaves no gap
      // in the grid.
      if (!lib.Resource(res, type, bytes, error) || !pic.Load(bytes, TSketchLibrary::KindOfType(type), error))
        continue;
      auto* cell = new QWidget;
      auto* cl = new QVBoxLayout(cell);
      auto* img = new QLabel;
      img->setPixmap(QPixmap::fromImage(pic.Render(QSize(300, 200))));
      img->setStyleSheet(QStringLiteral("border: 1px solid #ddd"));
      cl->addWidget(img);
      cl->addWidget(new QLabel(res));
      // Five cells to a row: the eighth sketch has n = 7 and lands in row 1, column 2.
      grid->addWidget(cell, n / 5, n % 5);
      ++n;
    }
  };
  walk(doc.document_element());
  return w;
}

}  // namespace

bool RunSketchFilterPages(int argc, char** argv, int& Result) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const qsizetype page = args.indexOf(QStringLiteral("--page"));
  // This false comes before a QApplication exists, which leaves the caller free to try another
  // page.
  if (page < 0 || page + 1 >= args.size()) return false;
  const QString name = args[page + 1];
  if (name != u"filter" && !name.startsWith(QLatin1String("sketch"))) return false;
  const qsizetype lang = args.indexOf(QStringLiteral("--lang"));
  const bool german = lang >= 0 && lang + 1 < args.size() && args[lang + 1] == QLatin1String("de");
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(german ? QStringLiteral("de_DE") : QStringLiteral("en_GB")));
  LoadLanguageData(german ? QStringLiteral("de") : QStringLiteral("en"), QStringLiteral("none"));
  registerViews();
  CreateDMImages();
  {
    // Declared before the window, so destroyed after it.
    TFilterDemo shortDemo, longDemo;
    std::unique_ptr<QWidget> window;
    if (name == u"filter") {
      window.reset(FilterWindow(shortDemo, longDemo));
    } else if (name == u"sketch-sheet") {
      window.reset(SheetWindow());
    } else {
      const bool dsn = name == u"sketch-dsn";
      auto* dlg = new TDlgLoadSketch;
      dlg->Load(dsn);
      dlg->resize(1000, 700);
      // --pick NAME: the category holding that sketch, and the sketch chosen
      const qsizetype pick = args.indexOf(QStringLiteral("--pick"));
      const QString wanted =
          pick >= 0 && pick + 1 < args.size()
              ? args[pick + 1]
              : (dsn ? QStringLiteral("PIC_DSN_STRINGER.SVG") : QStringLiteral("PIC_DSG_Y.SVG"));
      // The category is selected first because ChoosePreview picks from the previews then on
      // display. If no category holds the wanted sketch, the last one stays selected.
      for (const QString& path : dlg->CategoryPaths()) {
        dlg->SelectCategory(path);
        if (dlg->ChoosePreview(wanted)) break;
      }
      window.reset(dlg);
    }
    window->show();
    const qsizetype shot = args.indexOf(QStringLiteral("--shot"));
    if (shot < 0 || shot + 1 >= args.size()) {
      Result = app.exec();
    } else {
      const QString file = args[shot + 1];
      // The delay gives the window time to be laid out and painted. The references stay valid
      // because app.exec below runs inside the same block.
      QTimer::singleShot(400, [&] {
        Result = window->grab().save(file) ? 0 : 1;
        app.exit(Result);
      });
      app.exec();
    }
  }
  // Runs after the block has destroyed the widgets and while the application still exists.
  FreeDMImages();
  return true;
}
