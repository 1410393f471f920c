// Renders the welder tree's column sets to a PNG file (see CMakeLists.txt):
// a small register of welders with ISO and ASME qualifications whose dates
// give every alarm level, shown in three tree grids with the welder,
// ISO-welder and ASME-welder column sets.

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "controls/tree/VTree.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "lang/LanguageData.h"
#include "lang/texts/Texte.h"
#include "views/DMImages.h"
#include "views/RegisterViews.h"
#include "welderui/AlarmImages.h"
#include "welderui/WelderQualiColumns.h"
#include "welders/RegisterWelders.h"
#include "welders/WelderCommands.h"
#include "welders/WelderData.h"
#include "../common/ShotArgs.h"

using namespace morv;
using namespace morv::shots;

namespace {

// Looks at the first process only. A missing or empty process list, an entry of another type or
// missing scopes all give null, so callers that read need just one check.
TBaseData* FirstProcessScope(TWeldQuali* AQuali, const QString& AType) {
  TWeldQualiProcessList* processes = AQuali->GetProcesses();
  auto* process = processes && processes->Count() > 0 ? dynamic_cast<TWeldQualiProcess*>(processes->ItemData(0))
                                                      : nullptr;
  return process && process->GetWQScopes() ? process->GetWQScopes()->byType(AType) : nullptr;
}

// The value a column shows for a row: the range on the certificate ("R")
// of the first process or of the qualification, else the test piece ("T").
TValueData* CellValue(TBaseData* ARow, const QString& APath) {
  static const QString p = QStringLiteral("WeldQualiProcess/WeldQualiScope/");
  static const QString s = QStringLiteral("WeldQualiScope/");
  auto* quali = dynamic_cast<TWeldQuali*>(ARow);
  // Only qualifications take this branch; a welder row with such a path goes on to the plain
  // lookup below. The two prefixes cannot both match, as they differ after "WeldQuali".
  if (quali && (APath.startsWith(p) || APath.startsWith(s))) {
    const bool process = APath.startsWith(p);
    // What remains is the bare value name: "WeldQualiProcess/WeldQualiScope/wqsProcess" becomes
    // "wqsProcess", to be read from the first process's scope.
    const QString name = APath.mid(process ? p.size() : s.size());
    for (const char* type : {"R", "T"}) {
      TBaseData* scope = process ? FirstProcessScope(quali, QString::fromLatin1(type))
                                 : quali->GetWQScopes()->byType(QString::fromLatin1(type));
      TValueData* v = scope ? scope->ValueD(name) : nullptr;
      // An empty "R" value counts as missing, so the loop goes on to "T" instead of showing a
      // blank range.
      if (v && !v->GetS().isEmpty()) return v;
    }
    return nullptr;
  }
  // Any other path is split at its last slash: "A/B/C" reads value C of node A/B. Without a slash
  // the index is -1, so the row itself is the node and mid(0) keeps the whole path as the name.
  const int slash = APath.lastIndexOf(u'/');
  TBaseData* node = slash < 0 ? ARow : ARow->DataD(APath.left(slash));
  return node ? node->ValueD(APath.mid(slash + 1)) : nullptr;
}

// Root owns the whole register. ISO and ASME only point into it, one entry per welder in the order
// of the people table, so they are valid no longer than Root.
struct TRegister {
  std::unique_ptr<TAllQualiData> Root;
  std::vector<TWeldQuali*> ISO;
  std::vector<TWeldQuali*> ASME;

  TWeldQuali* Add(TWelder* AWelder, const QString& ANorm, const QString& AType, int AExamDaysAgo) {
    std::unique_ptr<TWeldQuali> q = TWelderEdits::NewQualification(ANorm, AType, QStringLiteral("SI"));
    // The plain pointer is taken before release() empties the unique_ptr; the list gets the
    // object, and the caller may go on filling it through the returned pointer.
    TWeldQuali* quali = q.get();
    AWelder->GetQualis()->Add(q.release());
    Set(quali, QStringLiteral("State"), QStringLiteral("True"));
    // The exam date counts back from today, so 40 gives the day 40 days ago and the picture's
    // alarm states do not depend on when the tool is run.
    Set(quali, QStringLiteral("ExamDate"), TMorvQualiRangeUtils::DateText(Today().addDays(-AExamDaysAgo)));
    return quali;
  }

  TRegister() {
    std::unique_ptr<TBaseData> root =
        DataFactory().CreateDataMI(QStringLiteral("AllQualiData"), QStringLiteral("WelderQualiData"), false);
    Root.reset(dynamic_cast<TAllQualiData*>(root.release()));
    struct TPerson {
      const char *name, *surname, *depart, *firma, *nr;
      int isoDays, asmeDays;
      const char *process, *thickness, *position, *filler;
    };
    // The two numbers are days since the ISO and the ASME exam. 160, 175 and 178 lie shortly
    // before half a year, 200 and 400 beyond it, and 30 to 60 well within.
    const TPerson people[] = {
        {"Anna", "Keller", "Vessels", "Nordstahl GmbH", "W-014", 40, 60, "135", "3 - 24", "PA, PB, PC", "solid wire"},
        {"Jonas", "Berger", "Piping", "Nordstahl GmbH", "W-022", 160, 175, "141", "1.5 - 6", "H-L045", "solid rod"},
        {"Mira", "Hoffmann", "Structures", "Weser Montage", "W-031", 178, 200, "111", "3 - 30", "PA, PB, PF", "basic"},
        {"Luca", "Schmid", "Piping", "Weser Montage", "W-047", 400, 30, "136", "5 - 40", "PA, PB", "rutile flux cored"},
    };
    for (const TPerson& person : people) {
      TWelder* w = TWelderEdits::AddWelder(*Root);
      Set(w, QStringLiteral("State"), QStringLiteral("True"));
      Set(w, QStringLiteral("Name"), QString::fromUtf8(person.name));
      Set(w, QStringLiteral("SurName"), QString::fromUtf8(person.surname));
      Set(w, QStringLiteral("Depart"), QString::fromUtf8(person.depart));
      Set(w, QStringLiteral("Firma"), QString::fromUtf8(person.firma));
      Set(w, QStringLiteral("WelderNr"), QString::fromUtf8(person.nr));
      // mid(2) drops the "W-" of the welder number: "W-014" gives "014" and so "ID 0147731".
      Set(w, QStringLiteral("PA"), QStringLiteral("ID ") + QString::fromUtf8(person.nr).mid(2) + QStringLiteral("7731"));
      TWeldQuali* iso = Add(w, QStringLiteral("E"), QStringLiteral("W"), person.isoDays);
      Set(iso, QStringLiteral("Examinar"), QStringLiteral("TÜV Nord, K. Brandt"));
      Set(iso, QStringLiteral("BelegNumber"), QStringLiteral("ZP-") + QString::fromUtf8(person.nr));
      Set(iso, QStringLiteral("WPS"), QStringLiteral("WPS-") + QString::fromUtf8(person.process) + QStringLiteral("-01"));
      // Values are split over two scopes just as CellValue reads them: plate, joint, thickness,
      // group and diameter in the qualification's own "R" scope, those of the welding process in
      // the "R" scope of its first process.
      TBaseData* r = iso->GetWQScopes()->byType(QStringLiteral("R"));
      Set(r, QStringLiteral("wqsPlateOrTube"), QStringLiteral("P"));
      Set(r, QStringLiteral("wqsJointtype"), QStringLiteral("BW"));
      Set(r, QStringLiteral("wqsThickness"), QString::fromUtf8(person.thickness));
      Set(r, QStringLiteral("wqsWksgroup"), QStringLiteral("1.1, 1.2, 2, 3"));
      Set(r, QStringLiteral("wqsDiameter"), QStringLiteral("≥ 500"));
      TBaseData* pr = FirstProcessScope(iso, QStringLiteral("R"));
      Set(pr, QStringLiteral("wqsProcess"), QString::fromUtf8(person.process));
      Set(pr, QStringLiteral("wqsPosition"), QString::fromUtf8(person.position));
      Set(pr, QStringLiteral("wqsFiller"), QString::fromUtf8(person.filler));
      Set(pr, QStringLiteral("wqsJoindetails"), QStringLiteral("ss nb, bs"));
      Set(pr, QStringLiteral("wqsSZWgroup"), QStringLiteral("FM1"));
      Set(pr, QStringLiteral("wqsFillerThickness"), QString::fromUtf8(person.thickness));
      ISO.push_back(iso);
      TWeldQuali* asme = Add(w, QStringLiteral("A"), QStringLiteral("W"), person.asmeDays);
      Set(asme, QStringLiteral("BelegNumber"), QStringLiteral("WPQ-") + QString::fromUtf8(person.nr));
      Set(asme, QStringLiteral("WPS"), QStringLiteral("WPS-A-") + QString::fromUtf8(person.process));
      TBaseData* ar = FirstProcessScope(asme, QStringLiteral("R"));
      Set(ar, QStringLiteral("wqsProcess"), person.process[2] == '1' ? QStringLiteral("GTAW") : QStringLiteral("SMAW"));
      Set(ar, QStringLiteral("wqsPosition"), QStringLiteral("1G, 2G, 1F, 2F"));
      Set(asme->GetWQScopes()->byType(QStringLiteral("R")), QStringLiteral("PlateThicknessGroove"),
          QStringLiteral("0 - 2 T"));
      ASME.push_back(asme);
      // Called last, when both qualifications are in place with their exam dates.
      w->CheckAlarm();
    }
  }
};

// One grid with a set and its rows; the first column shows the alarm icons.
TmyVTree* MakeGrid(TWelderQualiColumns::TColumnViewState AState, const std::vector<TBaseData*>& ARows,
                   TDMImages* AImages, std::vector<std::unique_ptr<TWelderQualiColumns>>& AColumns) {
  // Made without a parent; the layout in main hands it to the window, which then deletes it.
  auto* tree = new TmyVTree;
  // The columns object works on this tree and has to outlive the function, so the caller's vector
  // keeps it. The pointer taken below stays valid when the vector grows, since only the
  // unique_ptrs move.
  AColumns.push_back(std::make_unique<TWelderQualiColumns>(tree));
  TWelderQualiColumns* cols = AColumns.back().get();
  // The set is chosen first, because the header is then built from the column descriptions, the
  // same ones OnGetText asks for each column's DataName.
  cols->SetColumnVieState(AState);
  tree->InitHeaderColsByDDR();
  // room for the captions that wrap
  tree->Header()->SetHeight(46);
  tree->OnGetText = [](TmyVTree* ATree, PVirtualNode ANode, int AColumn, TVSTTextType, QString& AText) {
    auto* row = static_cast<TBaseData*>(ATree->GetNodeData(ANode));
    const TMyVTreeDataDescr* d = ATree->DDR().byColumnIndex(AColumn);
    // Cleared before the checks, so a column without a DataName or a row without the value shows a
    // blank cell.
    AText.clear();
    if (!row || !d || d->DataName.isEmpty()) return;
    if (TValueData* v = CellValue(row, d->DataName)) AText = TMorvTexte::TreeText(v, false, false, QStringLiteral("Self"));
  };
  tree->OnAfterCellPaint = [AImages](TmyVTree* ATree, QPainter& ACanvas, PVirtualNode ANode, int AColumn,
                                     const QRect& ARect) {
    if (AColumn != 0) return;
    auto* row = static_cast<TBaseData*>(ATree->GetNodeData(ANode));
    // one icon: the worse of the six-month confirmation and the validity
    QPixmap icon;
    // A welder row shows the higher of his two levels with the merged icon kind, whichever of the
    // two it came from.
    if (auto* welder = dynamic_cast<TWelder*>(row)) {
      int six = 0, valid = 0;
      welder->AlarmLevels(six, valid);
      icon = TWelderAlarmImages::GetAlarmImageGUI(AImages, TWelderAlarmKind::akMerged, std::max(six, valid));
    } else if (auto* quali = dynamic_cast<TWeldQuali*>(row)) {
      const int six = quali->AlertSixM(), valid = quali->AlertValid();
      // A tie goes to the six-month icon: levels 2 and 2 draw ak6Month at 2, while six-month 1 and
      // validity 2 draw akValidation at 2.
      icon = valid > six ? TWelderAlarmImages::GetAlarmImageGUI(AImages, TWelderAlarmKind::akValidation, valid)
                         : TWelderAlarmImages::GetAlarmImageGUI(AImages, TWelderAlarmKind::ak6Month, six);
    }
    // Centres a 16-pixel icon in the row: a cell 20 pixels high puts it (20 - 16) / 2 = 2 pixels
    // below the top. A null icon draws nothing.
    if (!icon.isNull()) ACanvas.drawPixmap(ARect.left() + 2, ARect.top() + (ARect.height() - 16) / 2, icon);
  };
  // Rows are stored as TBaseData pointers, the very type both handlers cast the node data back to.
  // A pointer of a derived type should be converted before it is stored here.
  for (TBaseData* row : ARows) tree->AddChild(nullptr, row);
  // The height follows the row count, 19 pixels for each: four rows give 52 + 76 + 22 = 150. Being
  // fixed, it keeps the layout from stretching the grid.
  tree->setFixedHeight(52 + int(ARows.size()) * 19 + 22);
  return tree;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QString lang = arg(args, "--lang", QStringLiteral("en"));
  const QString file = arg(args, "--shot");
  // dates as the user's region writes them
  QLocale::setDefault(QLocale(lang == QLatin1String("de") ? QStringLiteral("de_DE") : QStringLiteral("en_GB")));
  LoadLanguageData(lang, QString());
  registerViews();
  registerDataFactoryClasses();
  registerItemListClasses();
  registerWelders();
  LoadAllMatrices();
  TDMImages* images = CreateDMImages();

  // The constructor asks the data factory for its root node, so the class registrations and the
  // matrices above have to be in place by now.
  auto reg = std::make_unique<TRegister>();
  std::vector<std::unique_ptr<TWelderQualiColumns>> columns;
  auto window = std::make_unique<QWidget>();
  window->setWindowTitle(QStringLiteral("Welder tree column sets"));
  auto* layout = new QVBoxLayout(window.get());
  const bool de = lang == QLatin1String("de");
  std::vector<TBaseData*> welders, iso, asme;
  for (TBaseItem* item : *reg->Root->GetWelders()) welders.push_back(item);
  // Copied one by one, since a vector of TWeldQuali pointers does not convert to the vector of
  // TBaseData pointers that MakeGrid takes.
  for (TWeldQuali* q : reg->ISO) iso.push_back(q);
  for (TWeldQuali* q : reg->ASME) asme.push_back(q);
  // The tuples only point to the three row vectors, which therefore have to be filled already and
  // to live until the loop is through. Any language but "de" gets the English titles.
  const std::tuple<QString, TWelderQualiColumns::TColumnViewState, std::vector<TBaseData*>*> grids[] = {
      {de ? QStringLiteral("Schweißer") : QStringLiteral("Welders"), TWelderQualiColumns::cvWelder, &welders},
      {de ? QStringLiteral("ISO-Schweißer (ISO 9606-1)") : QStringLiteral("ISO welders (ISO 9606-1)"),
       TWelderQualiColumns::cvISOWelder, &iso},
      {de ? QStringLiteral("ASME-Schweißer (ASME Sect. IX)") : QStringLiteral("ASME welders (ASME Sect. IX)"),
       TWelderQualiColumns::cvASMEWelder, &asme},
  };
  for (const auto& [title, state, rows] : grids) {
    auto* label = new QLabel(title);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    layout->addWidget(label);
    layout->addWidget(MakeGrid(state, *rows, images, columns));
  }
  // Takes up the height left over, so labels and grids stay together at the top.
  layout->addStretch();
  window->resize(1500, 640);
  window->show();
  // The delay gives the event loop time to lay out and paint the window. The references stay valid
  // because exec() below holds main until this lambda calls exit; a failed save ends with 3.
  QTimer::singleShot(400, [&]() {
    const QPixmap pm = window->grab();
    app.exit(pm.save(file) ? 0 : 3);
  });
  const int rc = app.exec();
  // Taken down in order of use: the column sets before the trees they were made for, the window
  // with its trees before the register their rows point into, and the images last, as the paint
  // handlers hold them.
  columns.clear();
  window.reset();
  reg.reset();
  FreeDMImages();
  return rc;
}
