// Gallery pages of the material pickers in a real window, over the built-in
// catalogues and a data folder of their own:
//   morvane-gallery --page pickers-gw|pickers-szw|pickers-gas|pickers-we [--norm A] [--lang de] [--shot FILE.png]
//   morvane-gallery --page pickers-owngas ...: the gas picker on the user's tab while editing
// The base materials of the filler picker are the same material (1.0038), so
// its proposals carry the suitability icons and the legend.

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "GalleryArgs.h"
#include "catalogues/MyGWLoader.h"
#include "catalogues/NormEditHelper.h"
#include "catalogues/PluginDlg_GW.h"
#include "catalogues/PluginDlg_Gas.h"
#include "catalogues/PluginDlg_SZW.h"
#include "catalogues/PluginDlg_WE.h"
#include "catalogues/PluginManager.h"
#include "controls/tree/VTree.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"

using namespace morv;

namespace {

// A document root of one norm.
class TGalleryDoc : public TBaseData {
 public:
  // The norm comes from the command line, so one document class serves every norm; the nodes of
  // the page are created below it.
  explicit TGalleryDoc(const QString& ANorm) : TBaseData(nullptr, QStringLiteral("WPSData")), FNorm(ANorm) {}
  TWorldNorm GetWorldNorm() const override { return FNorm; }
  QString FNorm;
};

// Creates a child node with one value per pair. A pair with an empty text still creates the value,
// so the node offers that field although nothing is filled in.
TBaseData* Node(TBaseData* AParent, const char* AName,
                std::initializer_list<std::pair<const char*, const char*>> AValues) {
  auto* n = new TBaseData(AParent, QString::fromLatin1(AName));
  for (const auto& [name, text] : AValues) {
    auto* v = new TValueData(n, QString::fromLatin1(name));
    n->AddToValueList(v);
    v->SetS(QString::fromUtf8(text));
  }
  return n;
}

// GW1 and GW2 get the same texts and differ in the node name alone.
TBaseData* Material(TBaseData* AParent, const char* AName) {
  return Node(AParent, AName,
              {{"Descr", "EN 10025-2 - S235JR"}, {"WNR", "1.0038"}, {"GroupISO", "1.1"}, {"EN", "S235JR"},
               {"DIN", ""}, {"AM", ""}, {"AA", ""}, {"ASMEPNo", "1"}, {"ASMEGrNo", "1"}, {"ASMEUNS", ""},
               {"ASMEUNSShow", ""}, {"AWSMatNo", ""}, {"AWSGroupNo", ""}});
}

}  // namespace

// Handles page names that start with "pickers-" and returns false for others before an application
// exists, leaving Result untouched. It prepares an empty data folder, builds a document with two
// base materials and a pass, creates the picker named by the page and gives it the node to fill
// in. Then it initializes the picker, focuses a row, shows the window and runs or saves a picture.
// An unknown ending after the prefix opens the gas picker.
bool RunPickersPage(int argc, char** argv, int& Result) {
  const QStringList args = gallery::Arguments(argc, argv);
  const QString page = gallery::ArgumentAfter(args, "--page");
  if (!page.startsWith(QStringLiteral("pickers-"))) return false;
  const bool german = gallery::ArgumentAfter(args, "--lang") == QLatin1String("de");
  // A missing or empty norm counts as "E". Just the value "A" switches on the ASME settings below.
  const QString norm = gallery::ArgumentAfter(args, "--norm").isEmpty() ? QStringLiteral("E")
                                                                        : gallery::ArgumentAfter(args, "--norm");
  const bool asme = norm == QStringLiteral("A");
  QApplication app(argc, argv);
  gallery::StartViews(german);
  // The folder is removed with its contents on return, so a run starts without stored data and
  // leaves none behind. Both the loader and the plugin manager have to be pointed at it before
  // LoadPlugins.
  QTemporaryDir data;
  DMmyGWLoader().SetDataPath(data.path());
  PluginManager().SetPluginPaths({data.path()});
  PluginManager().LoadPlugins();
  {
    // Declared before the picker and so destroyed after it, because the picker is handed nodes of
    // this document.
    TGalleryDoc doc(norm);
    TBaseData* gw1 = Material(&doc, "GW1");
    TBaseData* gw2 = Material(&doc, "GW2");
    TBaseData* pass = Node(&doc, "Lage", {{"Procedure", "111"}});
    std::unique_ptr<TffPluginMainBase> picker;
    if (page == QStringLiteral("pickers-gw")) {
      auto* p = new TffPluginDlg_GW;
      // Ownership passes to the base-class pointer at once, while p keeps the concrete type for
      // the setters that follow. The other branches do the same.
      picker.reset(p);
      // With the ASME norm the picker gets a new node with empty texts; otherwise it gets the
      // filled base material.
      p->SetEditNode(asme ? Node(&doc, "GW1", {{"Descr", ""}, {"WNR", ""}, {"ASMEPNo", ""}}) : gw1);
      p->SetisGW1(true);
    } else if (page == QStringLiteral("pickers-szw")) {
      auto* p = new TffPluginDlg_SZW;
      picker.reset(p);
      p->SetmyGW1(gw1);
      p->SetmyGW2(gw2);
      p->SetSZW(Node(pass, "SZW", {{"Descr", ""}, {"WNR", ""}, {"SFA", ""}, {"AWS", ""}}));
      p->SetmyProcess(QStringLiteral("111"));
    } else if (page == QStringLiteral("pickers-we")) {
      auto* p = new TffPluginDlg_WE;
      picker.reset(p);
      p->SetWolf(Node(pass, "Tungsten", {{"Typ", "WC20"}, {"Manuf", ""}, {"Marke", ""}}));
    } else {
      auto* p = new TffPluginDlg_Gas;
      picker.reset(p);
      if (page == QStringLiteral("pickers-owngas")) {
        // one gas of the user's, being edited
        TPluginDataGas mine;
        // Naming std::pair in the first element gives the whole list its type, so the others can
        // be plain braces.
        for (auto [n, v] : {std::pair{"NAME", "Argon 4.6"}, {"MANUF", "Gasworks"}, {"DESCISO14175", "I1"},
                            {"DESCAWS", "SG-A"}, {"KAR", "100"}})
          mine.FTreeParams.Add(QString::fromLatin1(n), QString::fromLatin1(v));
        TPluginDataGas mix;
        // The CO2 share is written with the decimal separator of the chosen language, "2,5" or
        // "2.5".
        for (auto [n, v] : {std::pair{"NAME", "Mix 2.5"}, {"MANUF", "Gasworks"}, {"DESCISO14175", "M12-ArC-2.5"},
                            {"DESCAWS", "SG-AC-2.5"}, {"KCO2", german ? "2,5" : "2.5"}, {"KAR", "pppRest"}})
          mix.FTreeParams.Add(QString::fromLatin1(n), QString::fromLatin1(v));
        // The gases are stored in the temporary folder before Init below, so that they are there
        // when the picker starts up.
        DMmyGWLoader().SaveGas({&mine, &mix});
        // This setting is read back as own further down, where it selects the embedded form, skips
        // the focus on the first page and starts the simulated input.
        p->SetEditOwnDataOnly(true);
      } else {
        p->SetGas(Node(pass, "SGas", {{"Descr", ""}, {"Marke", ""}, {"Manuf", ""}, {"Group", ""}, {"GasKind", ""}}));
        p->SetWeldProcess(QStringLiteral("135"));
      }
    }
    if (asme) {
      // The picker and its norm editor hold separate flags; both are set before Init.
      picker->isASME = true;
      picker->NormEditor->isASME = true;
    }
    const bool own = picker->EditOwnDataOnly();
    picker->Init(own ? pfEmbedded : pfStandAlone);
    // Pages are available after Init, so the focused row is chosen here. The casts recover the
    // concrete type: filler and gas take the first visible row, tungsten the one after it, and the
    // base material picker gets none.
    if (auto* szw = dynamic_cast<TffPluginDlg_SZW*>(picker.get())) {
      TffPluginTreeBase* t = szw->PageDatas[0].Tree;
      t->Tree->SetFocusedNode(t->Tree->GetFirstVisible());
    } else if (auto* we = dynamic_cast<TffPluginDlg_WE*>(picker.get())) {
      TffPluginTreeBase* t = we->PageDatas[0].Tree;
      t->Tree->SetFocusedNode(t->Tree->GetNext(t->Tree->GetFirstVisible()));
    } else if (auto* gas = dynamic_cast<TffPluginDlg_Gas*>(picker.get()); gas && !own) {
      TffPluginTreeBase* t = gas->PageDatas[0].Tree;
      t->Tree->SetFocusedNode(t->Tree->GetFirstVisible());
    }
    picker->show();
    if (own) {
      // Focuses a cell in the last row of the user's own tree and passes it the character 2 as if
      // typed, which starts the editing that this page is meant to show. Without a user tree
      // nothing happens. The picture follows at 700 ms, well after this.
      QTimer::singleShot(100, [&] {
        TffPluginTreeBase* t = picker->PageDatas.GetUserTree();
        if (!t) return;
        t->Tree->SetFocusedNode(t->Tree->GetLast());
        t->Tree->SetFocusedColumn(6);
        t->TypeChar(u'2');
      });
    }
    const qsizetype shot = args.indexOf(QStringLiteral("--shot"));
    if (shot < 0 || shot + 1 >= args.size()) {
      Result = app.exec();
    } else {
      const QString file = args[shot + 1];
      QTimer::singleShot(700, [&] {
        Result = picker->grab().save(file) ? 0 : 1;
        app.exit(Result);
      });
      app.exec();
    }
  }
  // The block above has destroyed the picker by now.
  FreeDMImages();
  return true;
}
