// Gallery page of the matrix trees, which have no host screen yet: a
// column-data tree in the shape of a WPQR test overview (three specimens,
// a current programme, a "..." cell, decorations of the focused column) and
// a row-data tree in the shape of a pass list (grouped header, an open
// editor), both over a small made-up catalogue.
//   morvane-gallery --page matrix [--lang de] [--shot FILE.png]

#include <QApplication>
#include <QGroupBox>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

#include "GalleryArgs.h"
#include "data/catalogue/Matrix.h"
#include "data/node/BaseItem.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "views/DMImages.h"
#include "views/RegisterViews.h"
#include "views/matrix/MatrixTreeColData.h"
#include "views/matrix/MatrixTreeRowData.h"

using namespace morv;

namespace {

// Shows the same kind of data in two trees: test specimens as columns, and weld passes as rows.
// Two small catalogues describe the entries, and Build turns a catalogue into a data item by
// creating a node or value for each entry and filling in texts by name. TMatrixPage holds the
// catalogues, the item lists and the window, and its steps depend on each other: Catalogues, then
// Data, then BuildWindow, then Focus once the window is shown. The language has to be fixed before
// the first step, since captions are stored in the catalogue as finished texts.
bool German = false;
QString T(const char* AEnglish, const char* AGerman) { return QString::fromUtf8(German ? AGerman : AEnglish); }

// Props is a QString because several definitions join a translated group caption into it at run
// time; the other members point to literals.
struct TEntryDef {
  const char* Name;
  const char* En;
  const char* De;
  QString Props;  // "Name=Value|..." further properties
};

// Standard properties are written first and those of Props after them, so a definition can replace
// a standard: "Level=2" takes the place of the "1" set here.
TMatrixItem* AddEntry(TMatrixItem* AParent, const TEntryDef& D) {
  TMatrixItem* item = AParent->Items().AddNew();
  item->SetS(QStringLiteral("DataName"), QLatin1String(D.Name));
  item->SetS(QStringLiteral("Level"), QStringLiteral("1"));
  item->SetS(QStringLiteral("TreeVisible"), QStringLiteral("1"));
  item->SetS(QStringLiteral("Enable"), QStringLiteral("1"));
  // The property holds the caption in the language of this run, German included, whatever its name
  // says.
  item->SetS(QStringLiteral("EN-Tree"), T(D.En, D.De));
  for (const QString& p : D.Props.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
    // The split is at the first equals sign, so a value may contain more of them:
    // "Column=W=70;A=Center" becomes the property Column with the value "W=70;A=Center". A
    // vertical bar cannot be part of a value.
    const int eq = p.indexOf(QLatin1Char('='));
    item->SetS(p.left(eq), p.mid(eq + 1));
  }
  return item;
}

// The nodes of AItem's entries below AParent, with texts from ATexts by name.
void Build(TBaseData* AParent, TMatrixItem* AItem, const QHash<QString, QString>& ATexts) {
  for (TMatrixItem* child : AItem->Items()) {
    // An entry with children becomes a node and has no text of its own; its children are built
    // below it by the same function. StromVer is the one such entry here, with six values under
    // it.
    if (child->Items().Count() > 0) {
      auto* node = new TBaseData(AParent, child->GetDataName());
      node->SetMaItem(child);
      Build(node, child, ATexts);
      continue;
    }
    auto* v = new TValueData(AParent, child->GetDataName());
    AParent->AddToValueList(v);
    v->SetMaItem(child);
    const QString type = child->S(QStringLiteral("DataType"));
    // The type is settled before the text is stored. Without a DataType the value keeps the type
    // it was created with.
    if (type == QLatin1String("Float")) v->SetVType(TValueTypeEnum::vtFloat);
    if (type == QLatin1String("Memo")) v->SetVType(TValueTypeEnum::vtMemo);
    // ATexts is one flat table for all levels, so "Start" inside StromVer is found like a
    // top-level name and names must not repeat between levels. A name missing from the table gives
    // an empty text.
    v->SetSilent(ATexts.value(child->GetDataName()));
  }
}

// Window is declared after the catalogues and lists, so it is destroyed first, while the data its
// trees were given still exists. ColTree and RowTree are plain pointers to children of the window
// and are null until BuildWindow has run.
struct TMatrixPage {
  TMatrix Tests{QStringLiteral("GalleryTests")};
  TMatrix Passes{QStringLiteral("GalleryPasses")};
  std::unique_ptr<TItemList> Specimens = std::make_unique<TItemList>(nullptr, QStringLiteral("Specimens"));
  std::unique_ptr<TItemList> PassList = std::make_unique<TItemList>(nullptr, QStringLiteral("Passes"));
  std::unique_ptr<QWidget> Window;
  TffMatrixTreeColData* ColTree = nullptr;
  TffMatrixTreeRowData* RowTree = nullptr;

  void Catalogues() {
    TMatrixItem* r = Tests.Root();
    AddEntry(r, {"Specimen", "Specimen", "Probe", "EditType=E"});
    AddEntry(r, {"Shape", "Specimen shape", "Probenform", "EditType=E|Lookup=xl_Shape_LUV-D"});
    AddEntry(r, {"Temp", "Test temperature", "Prüftemperatur", "EditType=E|DataType=Float"});
    AddEntry(r, {"Machine", "Testing machine", "Prüfmaschine", "EditType=EB"});
    AddEntry(r, {"Energy", "Impact energy", "Kerbschlagarbeit", "EditType=C"});
    // The returned entry is the parent of the six lines that follow, which raise their own level
    // to 2 to match.
    TMatrixItem* strom = AddEntry(r, {"StromVer", "Current programme", "Stromprogramm", ""});
    AddEntry(strom, {"Start", "Start", "Start", "Level=2|EditType=E"});
    AddEntry(strom, {"Anstieg", "Up-slope", "Anstieg", "Level=2|EditType=E"});
    AddEntry(strom, {"Grund", "Base", "Grundstrom", "Level=2|EditType=E"});
    AddEntry(strom, {"Impuls", "Pulse", "Impulsstrom", "Level=2|EditType=E"});
    AddEntry(strom, {"Freq", "Frequency", "Frequenz", "Level=2|EditType=E"});
    AddEntry(strom, {"End", "End", "Ende", "Level=2|EditType=E"});
    AddEntry(r, {"Remark", "Remarks", "Bemerkungen", "EditType=E|DataType=Memo"});

    TMatrixItem* p = Passes.Root();
    // Neighbouring columns belong together when their Group texts are equal, which is why the same
    // translated caption is repeated: Pass and Procedure, then Filler and Dia, then the three
    // electrical columns.
    AddEntry(p, {"Pass", "Pass", "Lage", "EditType=E|Group=" + T("Pass", "Lage") + "|Column=W=50"});
    AddEntry(p, {"Procedure", "Process", "Prozess", "EditType=E|Group=" + T("Pass", "Lage") + "|Column=W=70;A=Center"});
    AddEntry(p, {"Filler", "Filler metal", "Zusatzwerkstoff", "EditType=EB|Group=" + T("Filler", "Zusatz") + "|Column=W=160"});
    AddEntry(p, {"Dia", "Ø [mm]", "Ø [mm]", "EditType=E|DataType=Float|Group=" + T("Filler", "Zusatz") + "|Column=W=60"});
    AddEntry(p, {"Current", "Current [A]", "Strom [A]", "EditType=E|DataType=Float|Group=" + T("Electrical", "Elektrisch") + "|Column=W=80"});
    AddEntry(p, {"Voltage", "Voltage [V]", "Spannung [V]", "EditType=E|DataType=Float|Group=" + T("Electrical", "Elektrisch") + "|Column=W=95"});
    AddEntry(p, {"Speed", "Travel speed [cm/min]", "Vorschub [cm/min]",
                 "EditType=E|DataType=Float|Group=" + T("Electrical", "Elektrisch") + "|Column=W=125"});
    AddEntry(p, {"Heat", "Heat input [kJ/mm]", "Wärmeeinbringung [kJ/mm]", "EditType=C|Group=stop|Column=W=110"});
  }

  void Data() {
    const char* const sp[][4] = {{"1", "vaRect", "-20", "Charpy 300 J"},
                                 {"2", "vaRect", "-20", "Charpy 300 J"},
                                 {"3", "vaCircle", "20", ""}};
    // The specimens differ in the table values and in the impact energy, which the formula 48 + 7
    // * i makes 48, 55 and 62. The current programme and the remark are the same for all three.
    for (int i = 0; i < 3; ++i) {
      auto* s = new TBaseItem(nullptr, QStringLiteral("Specimen"));
      Build(s, Tests.Root(),
            {{"Specimen", QLatin1String(sp[i][0])}, {"Shape", QLatin1String(sp[i][1])},
             {"Temp", QLatin1String(sp[i][2])}, {"Machine", QLatin1String(sp[i][3])},
             {"Energy", QString::number(48 + 7 * i)}, {"Start", "20 A"}, {"Anstieg", "0.5 s"},
             {"Grund", "85 A"}, {"Impuls", "160 A"}, {"Freq", "2 Hz"}, {"End", "15 A"},
             {"Remark", T("Notch in the weld metal", "Kerb im Schweißgut")}});
      // The item is complete when it enters the list; it was created without a parent.
      Specimens->Add(s);
    }
    const char* const ps[][7] = {{"1", "141", "W3Si1", "2.4", "95", "11.5", "8.2"},
                                 {"2", "141", "W3Si1", "2.4", "120", "12.0", "10.5"},
                                 {"3", "135", "G3Si1", "1.0", "180", "22.5", "32.0"},
                                 {"4", "135", "G3Si1", "1.0", "195", "23.5", "35.5"}};
    for (const auto& row : ps) {
      auto* s = new TBaseItem(nullptr, QStringLiteral("Pass"));
      // heat input Q = k * U * I / v, thermal efficiency k 0.6 for TIG (141), 0.8 for MAG (135)
      const double k = QLatin1String(row[1]) == QLatin1String("141") ? 0.6 : 0.8;
      // Speed times 10 / 60 turns cm/min into mm/s, and the last division turns J into kJ. For
      // pass 1: 0.6 * 95 * 11.5 = 655.5 W, 8.2 cm/min = 1.367 mm/s, which gives 479.6 J/mm and the
      // text "0.48". For pass 3: 3240 W at 5.333 mm/s gives "0.61". The speed must not be zero.
      const double heat = k * QString::fromLatin1(row[4]).toDouble() * QString::fromLatin1(row[5]).toDouble() /
                          (QString::fromLatin1(row[6]).toDouble() * 10.0 / 60.0) / 1000.0;
      Build(s, Passes.Root(),
            {{"Pass", row[0]}, {"Procedure", row[1]}, {"Filler", QStringLiteral("EN ISO 636-A - ") + row[2]},
             {"Dia", row[3]}, {"Current", row[4]}, {"Voltage", row[5]}, {"Speed", row[6]},
             {"Heat", QString::number(heat, 'f', 2)}});
      PassList->Add(s);
    }
  }

  // Expects the catalogues and both lists to be filled. In each tree the catalogue is loaded
  // before the data, because the entries describe what the data items contain.
  void BuildWindow() {
    Window = std::make_unique<QWidget>();
    Window->setWindowTitle(T("Matrix trees", "Matrixbäume"));
    auto* lay = new QVBoxLayout(Window.get());
    auto* b1 = new QGroupBox(T("Column data: test overview", "Spaltendaten: Prüfübersicht"), Window.get());
    auto* l1 = new QVBoxLayout(b1);
    ColTree = new TffMatrixTreeColData(b1);
    l1->addWidget(ColTree);
    lay->addWidget(b1, 3);
    auto* b2 = new QGroupBox(T("Row data: pass list", "Zeilendaten: Lagenliste"), Window.get());
    auto* l2 = new QVBoxLayout(b2);
    RowTree = new TffMatrixTreeRowData(b2);
    l2->addWidget(RowTree);
    lay->addWidget(b2, 2);

    ColTree->Tree->Header()->Column(0)->SetText(T("Parameter", "Parameter"));
    ColTree->LoadMatrix(Tests.Root(), QStringLiteral("E"));
    ColTree->SetData(Specimens.get());
    // Column 0 keeps the caption "Parameter" set above, so numbering starts at 1. The loop follows
    // SetData so that it covers the columns present once the specimens are in.
    for (int c = 1; c < ColTree->Tree->Header()->Count(); ++c)
      ColTree->Tree->Header()->Column(c)->SetText(T("Specimen %1", "Probe %1").arg(c));
    RowTree->LoadMatrix(Passes.Root(), QStringLiteral("E"));
    RowTree->SetData(PassList.get());
    Window->resize(1000, 760);
  }

  // The focused column with its decorations, and an open editor.
  void Focus() {
    // Column 2 is the one captioned "Specimen 2" in BuildWindow.
    ColTree->Tree->SetFocusedColumn(2);
    // The row is looked up by its data name and not by position, so entries can be added to the
    // catalogue without moving the focus elsewhere. If no entry matches, the walk ends with a null
    // node.
    PVirtualNode n = ColTree->Tree->GetFirst();
    while (n && ColTree->GetDataName(n) != QLatin1String("Machine")) n = ColTree->Tree->GetNext(n);
    ColTree->Tree->SetFocusedNode(n);
    // The node is found through its data item, the one at index 2 of the pass list.
    PVirtualNode row = RowTree->NodeOf(PassList->ItemData(2));
    RowTree->Tree->SetFocusedColumn(4);
    RowTree->Tree->SetFocusedNode(row);
    // Both trees have a focused cell, but the keyboard focus goes to the lower one, just before
    // its editor is opened.
    RowTree->Tree->setFocus();
    RowTree->Tree->EditNode(row, 4);
  }
};

}  // namespace

// Runs the page when the arguments ask for it; false otherwise.
bool RunMatrixTreePage(int argc, char** argv, int& Result) {
  const QStringList args = gallery::Arguments(argc, argv);
  if (gallery::ArgumentAfter(args, "--page") != QLatin1String("matrix")) return false;
  German = gallery::ArgumentAfter(args, "--lang") == QLatin1String("de");
  QApplication app(argc, argv);
  gallery::StartViews(German);
  {
    TMatrixPage p;
    // These three calls have to stay in this order: the items are built from the catalogues, and
    // the trees are loaded from both.
    p.Catalogues();
    p.Data();
    p.BuildWindow();
    p.Window->show();
    // Runs from the event loop after the window is shown, and 500 ms before the picture is taken,
    // so the open editor is part of it.
    QTimer::singleShot(100, [&] { p.Focus(); });
    const qsizetype shot = args.indexOf(QStringLiteral("--shot"));
    if (shot < 0 || shot + 1 >= args.size()) {
      Result = app.exec();
    } else {
      const QString file = args[shot + 1];
      QTimer::singleShot(600, [&] {
        Result = p.Window->grab().save(file) ? 0 : 1;
        app.exit(Result);
      });
      app.exec();
    }
  }
  // Comes after the block, when the trees no longer exist.
  FreeDMImages();
  return true;
}
