// Gallery pages of the tree grid and the input controls:
//   morvane-gallery --page grid|inputs [--lang de] [--shot FILE.png]
// The grid page shows a welder register with a grouped header, button cells
// and a number editor open with its symbol bar; the inputs page every input
// control of the library.

#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include "controls/edits/DateTimePicker.h"
#include "controls/edits/IntegerEdit.h"
#include "controls/edits/MyEdits.h"
#include "controls/edits/MyEdits2.h"
#include "controls/edits/OpenFile.h"
#include "controls/tree/TreeEditors.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHelper.h"
#include "framework/DateUtils.h"

using namespace morv;

namespace {

// Builds one of two demo windows, a tree grid of welders with their qualifications or a form of
// input controls, and shows it or saves a picture of it. The grid's rows are TQuali objects held
// by a store in RunControlPages; a helper ties them to tree nodes, and the tree's callbacks read
// texts, fonts and editors from them on demand. The language flag is shared by the whole page code
// and is read while texts are built, so it has to be set before a page is made. The store has to
// outlive the window, because painting goes back to the rows.
bool German = false;
// The choice is made at the moment of the call, so a later change of German does not alter texts
// already handed to a widget. The literals are UTF-8, hence fromUtf8 for the umlauts.
QString T(const char* En, const char* De) { return QString::fromUtf8(German ? De : En); }

// One row of the grid. A welder row fills Name and sets Welder, and its other texts stay empty; a
// qualification row carries its standard in Name.
struct TQuali : TObject {
  QString Name, Process, Position, Thickness, Valid, Remark;
  bool Welder = false;
};

// Store takes ownership of every row created here and must live longer than the returned page. The
// caller owns the page.
QWidget* GridPage(std::vector<std::unique_ptr<TQuali>>& Store) {
  auto* page = new QWidget;
  page->setWindowTitle(QStringLiteral("TmyVTree"));
  auto* lay = new QVBoxLayout(page);
  auto* tree = new TmyVTree(page);
  lay->addWidget(tree);
  tree->SetDefaultNodeHeight(22);
  // Each option set is extended from its current value, so the flags the tree already has are
  // kept.
  tree->SetMiscOptions(tree->MiscOptions() + toEditable);
  tree->SetSelectionOptions(tree->SelectionOptions() + toExtendedFocus);
  tree->SetPaintOptions(tree->PaintOptions() + toShowHorzGridLines + toShowVertGridLines + toHideFocusRect);
  tree->ZEQ_EditOnKey = true;
  tree->Header()->SetHeight(40);
  tree->Header()->SetBackground(QColor(0xE8, 0xED, 0xF5));
  tree->SetruvoHeaderLineColor(QColor(0x80, 0x80, 0x80));
  tree->SetruvoHeaderLineGroupColor(QColor(0, 0, 0));
  auto& ddr = tree->DDR();
  // The order of the Add calls sets the column numbers which the callbacks use as plain integers:
  // 3 is Thickness, 5 is Remark. A column inserted in between means changing the cols array and
  // those comparisons too.
  ddr.Add(QStringLiteral("Name"), T("Welder / standard", "Schweißer / Norm"), 190)->AutoWidth = true;
  auto* p = ddr.Add(QStringLiteral("Process"), T("Process", "Prozess"), 70);
  // Columns with the same number share a caption in the upper header line, and the first one
  // carries the text: group 1 spans Process, Position and Thickness, group 2 spans Valid and
  // Remark.
  p->Group = 1;
  p->GroupCaption = T("Scope of qualification", "Geltungsbereich");
  ddr.Add(QStringLiteral("Position"), T("Position", "Position"), 70)->Group = 1;
  auto* th = ddr.Add(QStringLiteral("Thickness"), T("Thickness mm", "Dicke mm"), 105);
  th->Group = 1;
  th->Aligment = Qt::AlignRight;
  th->CaptAlig = Qt::AlignRight;
  auto* v = ddr.Add(QStringLiteral("Valid"), T("Valid until", "Gültig bis"), 90);
  v->Group = 2;
  v->GroupCaption = T("Validity", "Gültigkeit");
  ddr.Add(QStringLiteral("Remark"), T("Confirmation", "Bestätigung"), 100)->Group = 2;
  // The header takes its columns from the definitions gathered above, so this follows the last
  // Add.
  tree->InitHeaderColsByDDR(96);
  tree->Header()->SetSortColumn(0);
  auto* helper = new TMyVTreeHelper<TQuali>(tree, false);
  // Nothing else here deletes the helper. Tying it to the tree's destroyed signal keeps the
  // pointer captured by the callbacks valid while the tree is in use.
  QObject::connect(tree, &QObject::destroyed, [helper] { delete helper; });
  tree->OnGetText = [helper](TmyVTree*, PVirtualNode N, int C, TVSTTextType, QString& S) {
    TQuali* q = helper->Data(N);
    if (!q) return;
    const QString cols[] = {q->Name, q->Process, q->Position, q->Thickness, q->Valid, q->Remark};
    // A column outside 0 to 5 leaves S as it came in. For Jana Albrecht's first qualification, C =
    // 3 yields "3 - 12".
    if (C >= 0 && C < 6) S = cols[C];
  };
  tree->OnPaintText = [helper](TmyVTree*, QPainter& P, PVirtualNode N, int, TVSTTextType) {
    if (helper->Data(N)->Welder) {
      // The font is copied, changed and set again, because the painter's own font cannot be
      // altered in place.
      QFont f = P.font();
      f.setBold(true);
      P.setFont(f);
    }
  };
  tree->OnGetEditType = [helper](TmyVTree*, PVirtualNode N, int C, TMyVTreeEditType& E) {
    // A button appears in the confirmation column of qualification rows; for other cells E keeps
    // the value it came with.
    if (!helper->Data(N)->Welder && C == 5) E = etButton;
  };
  // The parameter T hides the translation function T inside this lambda, so T->Text asks the tree
  // for the cell's present text.
  tree->OnCreateEditor = [](TmyVTree* T, PVirtualNode N, int C, IVTEditLinkPtr& L) {
    L = std::make_shared<TTreeEditSimple>(T->Text(N, C), C == 3 ? ecFloat : ecEdit);
  };
  tree->OnNewText = [helper](TmyVTree*, PVirtualNode N, int C, const QString& S) {
    // Thickness is the one column that accepts input. Text entered elsewhere is dropped, and the
    // cell goes on showing what OnGetText returns.
    if (C == 3) helper->Data(N)->Thickness = S;
  };
  // A welder with up to three qualifications, each listed as standard, process, position,
  // thickness range and ISO date. A null first text marks an unused place.
  struct W {
    const char* Name;
    const char* Q[3][6];
  };
  // Places left out of an initializer become null pointers, so Sven Ohlsen's two missing rows look
  // the same as the null row written out for Jana Albrecht.
  const W welders[] = {
      {"Jana Albrecht",
       {{"ISO 9606-1", "135", "PB", "3 - 12", "2027-04-30", ""},
        {"ISO 9606-1", "141", "PF", "≥ 3", "2026-11-15", ""},
        {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}}},
      {"Marek Nowak",
       {{"ISO 9606-1", "111", "PA", "3 - 24", "2026-09-01", ""},
        {"ISO 9606-1", "136", "PC", "≥ 5", "2027-02-28", ""},
        {"ISO 14732", "121", "PA", "10 - 40", "2028-01-31", ""}}},
      {"Sven Ohlsen", {{"ISO 9606-1", "141", "H-L045", "Ø ≤ 60", "2026-06-30", ""}}},
  };
  // The row enters the store before the tree gets it, and the returned node can serve as parent
  // for further rows.
  auto add = [&](TQuali* Q, PVirtualNode Parent) {
    Store.emplace_back(Q);
    return helper->AddData(Q, Parent);
  };
  PVirtualNode edited = nullptr;
  for (const W& w : welders) {
    auto* wq = new TQuali;
    wq->Name = QString::fromUtf8(w.Name);
    wq->Welder = true;
    PVirtualNode parent = add(wq, nullptr);
    for (const auto& q : w.Q) {
      // Without this test the unused places would show up as blank child rows.
      if (!q[0]) continue;
      auto* x = new TQuali;
      x->Name = QString::fromUtf8(q[0]);
      x->Process = QString::fromUtf8(q[1]);
      x->Position = QString::fromUtf8(q[2]);
      x->Thickness = QString::fromUtf8(q[3]);
      // The table keeps dates in ISO form whatever the language; the text shown is produced here
      // by DateToStr.
      x->Valid = DateToStr(QDate::fromString(QString::fromUtf8(q[4]), Qt::ISODate));
      PVirtualNode n = add(x, parent);
      // Remembers the first row with process 111, which is Marek Nowak's "3 - 24", for the editor
      // opened below.
      if (!edited && x->Process == QLatin1String("111")) edited = n;
    }
    tree->SetExpanded(parent, true);
  }
  page->resize(760, 300);
  // Delayed so that it runs in the event loop, once the page is shown, and still well ahead of the
  // picture taken at 400 ms. With the tree as context object, the call is dropped if the tree is
  // gone by then.
  QTimer::singleShot(50, tree, [tree, edited] {
    tree->setFocus();
    tree->SetFocusedNode(edited);
    tree->SetFocusedColumn(3);
    tree->SetSelected(edited, true);
    tree->EditNode(edited, 3);
  });
  return page;
}

QWidget* InputsPage() {
  auto* page = new QWidget;
  page->setWindowTitle(T("Input controls", "Eingabefelder"));
  auto* lay = new QHBoxLayout(page);
  auto* left = new QGroupBox(QStringLiteral("TmyEdit2"), page);
  auto* form = new QFormLayout(left);
  auto* f = new TmyEdit2(left);
  f->SetValueType(vtFloat);
  f->SetDigits(2);
  f->SetEH(QStringLiteral("mm"));
  f->SetasD(1234.5);
  form->addRow(T("Thickness (vtFloat)", "Dicke (vtFloat)"), f);
  auto* i = new TmyEdit2(left);
  i->SetValueType(vtInt);
  i->SetEH(T("passes", "Lagen"));
  i->SetasI(7);
  form->addRow(T("Passes (vtInt)", "Lagen (vtInt)"), i);
  auto* s = new TmyEdit2(left);
  s->SetPreText(T("No.", "Nr."));
  s->SetasS(QStringLiteral("WPS-0815"));
  form->addRow(T("Prefix text", "Vortext"), s);
  auto* ro = new TmyEdit2(left);
  ro->SetasS(T("read-only", "schreibgeschützt"));
  ro->SetReadOnly(true);
  form->addRow(T("Read-only", "Nur lesen"), ro);
  auto* d = new TMyKalenderEdit2(left);
  d->SetasDT(double(DayNumber(QDate(2026, 5, 4))));
  form->addRow(QStringLiteral("TMyKalenderEdit2"), d);
  auto* t = new TmyEdit2(left);
  t->SetValueType(vtTime);
  // The value counts days, so the fraction .5 stands for half a day, 12:00.
  t->SetasDT(46000.5);
  form->addRow(T("Time (vtTime)", "Zeit (vtTime)"), t);
  lay->addWidget(left);

  auto* right = new QGroupBox(T("Other inputs", "Weitere Eingaben"), page);
  auto* form2 = new QFormLayout(right);
  auto* ie = new TIntegerEdit(right);
  ie->SetMinValue(1);
  ie->SetMaxValue(10);
  ie->SetValidate(true);
  // 25 lies outside the range 1 to 10 set just before, with validation on, so the page shows how
  // the control deals with such a value.
  ie->SetValue(25);
  form2->addRow(QStringLiteral("TIntegerEdit (1..10)"), ie);
  auto* vc = new TmyValueCombo(right);
  vc->Add(T("Carbon steel", "Unlegierter Stahl"), QStringLiteral("1.1"));
  vc->Add(T("Stainless steel", "Nichtrostender Stahl"), QStringLiteral("8.1"));
  // The entry is picked by its stored value "8.1" and not by its caption, so the selection is the
  // same in both languages.
  vc->SetValue(QStringLiteral("8.1"));
  form2->addRow(QStringLiteral("TmyValueCombo"), vc);
  auto* nb = new TmyNumberBox(right);
  nb->setValue(42);
  form2->addRow(QStringLiteral("TmyNumberBox"), nb);
  auto* dp = new TmyDateTimePicker(right);
  // No date is assigned to this picker, which leaves it in the empty state this text is for.
  dp->SetEmptyString(T("(no date)", "(kein Datum)"));
  form2->addRow(T("Picker, empty", "Auswahl, leer"), dp);
  auto* dp2 = new TmyDateTimePicker(right);
  dp2->SetDateTime(double(DayNumber(QDate(2026, 12, 13))));
  form2->addRow(T("Picker, set", "Auswahl, gesetzt"), dp2);
  auto* of = new TOpenFile(right);
  of->SetCaption(T("Folder:", "Ordner:"));
  of->SetKind(ofPath);
  of->SetFileName(QStringLiteral("/home/qs/wps"));
  form2->addRow(QStringLiteral("TOpenFile"), of);
  lay->addWidget(right);
  page->resize(760, 260);
  QTimer::singleShot(50, f, [f] { f->setFocus(); });
  return page;
}

}  // namespace

// Runs a page when the arguments ask for one; false otherwise.
bool RunControlPages(int argc, char** argv, int& Result) {
  QStringList args;
  // Copied before QApplication exists, since that removes the options it knows from argv.
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const qsizetype page = args.indexOf(QStringLiteral("--page"));
  if (page < 0 || page + 1 >= args.size()) return false;
  German = args.contains(QStringLiteral("de"));
  // Set before any widget is built, so that a default-constructed QLocale is German from here on.
  if (German) QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QApplication app(argc, argv);
  // Declared before the window, hence destroyed after it.
  std::vector<std::unique_ptr<TQuali>> store;
  // Any page name other than "inputs" gives the grid, so a caller that tries several page runners
  // has to ask this one after the others.
  std::unique_ptr<QWidget> w(args[page + 1] == QLatin1String("inputs") ? InputsPage() : GridPage(store));
  w->show();
  const qsizetype shot = args.indexOf(QStringLiteral("--shot"));
  if (shot < 0 || shot + 1 >= args.size()) {
    Result = app.exec();
    return true;
  }
  const QString file = args[shot + 1];
  QTimer::singleShot(400, [&] {
    // Result becomes 0 when the picture was written and 1 when saving failed; the same number ends
    // the event loop.
    Result = w->grab().save(file) ? 0 : 1;
    app.exit(Result);
  });
  app.exec();
  w.reset();
  return true;
}
