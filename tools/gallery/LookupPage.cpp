// Gallery page of the look-up side panel, which has no host window yet: one panel per card and
// layout, each bound to a field of a small made-up WPS.
//   morvane-gallery --page lookup [--lang de] [--shot FILE.png]

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

#include "GalleryArgs.h"
#include "controls/tree/VTree.h"
#include "data/catalogue/Matrix.h"
#include "data/node/BaseItem.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "lang/LanguageData.h"
#include "views/DMImages.h"
#include "views/RegisterViews.h"
#include "views/lookup/LookUpDlg.h"

using namespace morv;

namespace {

// Shows eight look-up panels in one window, each joining a value field of a small document to a
// catalogue entry that decides what the panel offers. TLookupPage owns the catalogue, an ISO and
// an ASME document and the window, and Build creates the fields, the entries and the panels bound
// to them. RunLookupPage sets the language and starts the views before building, then runs the
// event loop or saves a picture. The page is destroyed before the shared images are freed.
bool German = false;
QString T(const char* AEnglish, const char* AGerman) { return QString::fromUtf8(German ? AGerman : AEnglish); }

// A document of its own norm.
class TPageDoc : public TBaseItem {
 public:
  TPageDoc(const QString& AName, QString ANorm) : TBaseItem(nullptr, AName), FNorm(std::move(ANorm)) {}
  // The answer is fixed per document and is what tells the two apart: "E" for Iso, "A" for Asme.
  TWorldNorm GetWorldNorm() const override { return FNorm; }

 private:
  QString FNorm;
};

// The member order matters: Window comes last and is therefore destroyed first, while the
// documents and the catalogue that its panels were given still exist.
struct TLookupPage {
  TMatrix Matrix{QStringLiteral("GalleryLookup")};
  std::unique_ptr<TPageDoc> Iso = std::make_unique<TPageDoc>(QStringLiteral("WPS"), QStringLiteral("E"));
  std::unique_ptr<TPageDoc> Asme = std::make_unique<TPageDoc>(QStringLiteral("WPS"), QStringLiteral("A"));
  std::unique_ptr<QWidget> Window;

  // Creates a value under ADoc and enters it in the document's value list. The type is set before
  // the text, so the text arrives in a field that already has its final type.
  TValueData* Field(TBaseData* ADoc, const QString& AName, const QString& AText,
                    TValueTypeEnum AType = TValueTypeEnum::vtString) {
    auto* v = new TValueData(ADoc, AName);
    ADoc->AddToValueList(v);
    v->SetVType(AType);
    v->SetSilent(AText);
    return v;
  }

  // Each call adds a new entry, even for a code used before: both process panels get an
  // "xlWeldMethods" entry of their own.
  TMatrixItem* Entry(const QString& ACode) {
    TMatrixItem* item = Matrix.Root()->Items().AddNew();
    item->SetS(QStringLiteral("Lookup"), ACode);
    return item;
  }

  void Build() {
    Window = std::make_unique<QWidget>();
    Window->setWindowTitle(T("Look-up side panel", "Auswahl-Seitenleiste"));
    auto* grid = new QGridLayout(Window.get());
    int cell = 0;
    // Panels are placed row by row, four to a row. The fifth has cell = 4 and lands in row 1,
    // column 0, so eight panels fill two rows. InitValue comes after the layout and the language
    // have been set.
    auto add = [&](const QString& ATitle, TLookUpDlgLayout ALayout, TValueData* AValue, TMatrixItem* AItem) {
      auto* box = new QGroupBox(ATitle, Window.get());
      auto* lay = new QVBoxLayout(box);
      lay->setContentsMargins(2, 2, 2, 2);
      auto* panel = new TffLookUpDlg(box);
      panel->SetLayout(ALayout);
      panel->InitLangOld();
      panel->InitValue(AValue, AItem, QString(), nullptr);
      lay->addWidget(panel);
      grid->addWidget(box, cell / 4, cell % 4);
      ++cell;
      return panel;
    };

    add(T("List, WPS window", "Liste, WPS-Fenster"), layWPS, Field(Iso.get(), "Process", "141"),
        Entry(QStringLiteral("xlWeldMethods")));
    add(T("Texts only, WPQR window", "Nur Texte, WPQR-Fenster"), layPQR, Field(Iso.get(), "Shape2", "vaCircle"),
        Entry(QStringLiteral("xl_Shape_LUV-D")));
    add(T("Several entries", "Mehrfachauswahl"), layQuali, Field(Iso.get(), "Pos", "PA, PF"),
        Entry(QStringLiteral("xl_WeldPos_LUV-M")));
    // Same look-up code as the first panel, but the field belongs to the ASME document and holds
    // the letter code GTAW instead of the number 141.
    add(T("Processes, ASME", "Prozesse, ASME"), layQuali, Field(Asme.get(), "Process", "GTAW"),
        Entry(QStringLiteral("xlWeldMethods")));
    TffLookUpDlg* gas = add(T("Shielding gases", "Schutzgase"), layWPS,
                            Field(Iso.get(), "Gas", "ISO 14175 - M21 - ArC - 18"), Entry(QStringLiteral("xlTARVOGas")));
    gas->setObjectName(QStringLiteral("GasPanel"));

    // This entry has no look-up code. Its choices come from EUnit, where backslashes separate the
    // names: the literal reads mm\cm\m, three units.
    TMatrixItem* units = Entry(QString());
    units->SetS(QStringLiteral("EUnit"), QStringLiteral("mm\\cm\\m"));
    TOneUnitData first;
    // Needs EUnit to be set already. The result in first then becomes the unit of the field, so
    // the number 12 has a unit when the panel is bound.
    units->SetUnit(wuSI, first);
    TValueData* width = Field(Iso.get(), "Width", "12", TValueTypeEnum::vtFloat);
    width->AUnit().SI_Unit = first;
    add(T("Units", "Einheiten"), layWPS, width, units);

    TValueData* date = Field(Iso.get(), "Date", QString(), TValueTypeEnum::vtDate);
    date->SetDate(DateTimeToSerial(QDateTime(QDate(2025, 3, 11), QTime(0, 0))));
    // The field is created empty and dated afterwards; clearing the flag last makes it start out
    // as unmodified.
    date->SetModified(false);
    add(T("Calendar", "Kalender"), layWPS, date, Entry(QStringLiteral("xlDate")));
    add(T("Memo", "Memo"), layWPS,
        Field(Iso.get(), "Remark",
              T("Grind the root before the capping pass.\r\nCheck the interpass temperature every pass.",
                "Wurzel vor der Decklage ausschleifen.\r\nZwischenlagentemperatur bei jeder Lage prüfen."),
              TValueTypeEnum::vtMemo),
        Entry(QStringLiteral("xlMemo")));
    Window->resize(1240, 860);
  }
};

}  // namespace

// Runs the page when the arguments ask for it; false otherwise.
bool RunLookupPage(int argc, char** argv, int& Result) {
  const QStringList args = gallery::Arguments(argc, argv);
  // Leaves before an application object is created, so the caller can go on to another page.
  if (gallery::ArgumentAfter(args, "--page") != QLatin1String("lookup")) return false;
  German = gallery::ArgumentAfter(args, "--lang") == QLatin1String("de");
  QApplication app(argc, argv);
  gallery::StartViews(German);
  {
    // The inner block ends the life of the page, and with it all panels, before FreeDMImages
    // below.
    TLookupPage p;
    p.Build();
    p.Window->show();
    const qsizetype shot = args.indexOf(QStringLiteral("--shot"));
    if (shot < 0 || shot + 1 >= args.size()) {
      Result = app.exec();
    } else {
      const QString file = args[shot + 1];
      // The delay gives the window time to be laid out and painted. The references captured stay
      // valid because the event loop runs inside this block.
      QTimer::singleShot(400, [&] {
        Result = p.Window->grab().save(file) ? 0 : 1;
        app.exit(Result);
      });
      app.exec();
    }
  }
  FreeDMImages();
  return true;
}
