// Gallery pages of the property pages, which have no host screen yet: a page
// with every kind of data-bound editor bound to one made-up qualification,
// the same page bound to a selection of three (every editor shows "nil"),
// and the free rich-text page beside a note page.
//   morvane-gallery --page props|props-multi|props-addpage [--lang de] [--shot FILE.png]

#include <QApplication>
#include <QBuffer>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "data/node/BaseItem.h"
#include "data/node/DataUtils.h"
#include "data/node/SelDatas.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "views/DMImages.h"
#include "views/RegisterViews.h"
#include "views/editors/MorvCtrls2.h"
#include "views/editors/ValueCombo.h"
#include "views/props/PropsBase.h"

using namespace morv;

namespace {

// Shows property pages whose editors are bound by path to values of a made-up qualification, for
// one object or for a selection of three, and a separate window with a rich-text page beside a
// note. Data objects are created under a common owner, the page registers each bound editor under
// the path of its value, and handing data to the page then fills the editors. Language, locale,
// views and images are prepared before any widget is built. Paths and value names are plain
// strings in different places and have to agree.
bool German = false;
// Reads the flag at each call, so German has to be set before the data and the widgets are made.
QString T(const char* AEnglish, const char* AGerman) {
  return QString::fromUtf8(German ? AGerman : AEnglish);
}

// The value is created under AParent and also entered in its value list before it receives its
// text.
TValueData* Val(TBaseData* AParent, const QString& AName, const QString& AText) {
  auto* v = new TValueData(AParent, AName);
  AParent->AddToValueList(v);
  v->SetSilent(AText);
  return v;
}

// A joint sketch as PNG picture text.
QString SketchText() {
  QImage image(240, 120, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so it is filled before anything is drawn.
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 40), 2));
  p.setBrush(QColor(190, 195, 200));
  // The two grey plates mirror each other around x = 120 and leave a gap of 30 pixels at the top
  // (105 to 135) and 10 at the bottom (115 to 125). The third polygon fills exactly that gap as
  // the weld.
  p.drawPolygon(QPolygonF({QPointF(10, 40), QPointF(105, 40), QPointF(115, 90), QPointF(10, 90)}));
  p.drawPolygon(QPolygonF({QPointF(230, 40), QPointF(135, 40), QPointF(125, 90), QPointF(230, 90)}));
  p.setBrush(QColor(220, 120, 60));
  p.drawPolygon(QPolygonF({QPointF(105, 40), QPointF(135, 40), QPointF(125, 90), QPointF(115, 90)}));
  // Painting has to be finished before the image is encoded.
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "png");
  // Values hold text, so the PNG bytes are converted to the text form used for pictures.
  return BytesToPicText(bytes);
}

// One made-up qualification with every value the page binds.
TBaseItem* Qualification(TBaseData* AOwner, const QString& AName, const QString& AThickness, bool AValid) {
  // The value names below are the ones the binding table of TffGalleryProps refers to; renaming
  // one here means changing the path there.
  auto* q = new TBaseItem(AOwner, QStringLiteral("Quali"));
  Val(q, QStringLiteral("Name"), AName);
  Val(q, QStringLiteral("Thickness"), AThickness);
  Val(q, QStringLiteral("Layers"), QStringLiteral("3"));
  Val(q, QStringLiteral("Process"), QStringLiteral("135"));
  Val(q, QStringLiteral("Gas"), QStringLiteral("M21 (ISO 14175)"));
  // Written as 1 or 0 because the check box bound to it is switched to integer values.
  Val(q, QStringLiteral("Valid"), AValid ? QStringLiteral("1") : QStringLiteral("0"));
  // The date is stored as text in the style of the locale set in RunPropsPages: dots for de_DE,
  // slashes for en_GB.
  Val(q, QStringLiteral("TestDate"), German ? QStringLiteral("14.03.2025") : QStringLiteral("14/03/2025"));
  Val(q, QStringLiteral("State"), T("Valid until 14/03/2028", "Gültig bis 14.03.2028"));
  Val(q, QStringLiteral("Link"), QStringLiteral("https://example.org/wpqr/135-4711"));
  Val(q, QStringLiteral("Remark"),
      T("Root pass welded from one side,\nno backing.",
        "Wurzellage einseitig geschweißt,\nohne Badsicherung."));
  Val(q, QStringLiteral("Notes"),
      T("Procedure sheet: https://example.org/wps/135-12",
        "Arbeitsanweisung: https://example.org/wps/135-12"));
  Val(q, QStringLiteral("Text"),
      T("Preheat to 100 °C; interpass temperature at most 250 °C.",
        "Vorwärmen auf 100 °C; Zwischenlagentemperatur höchstens 250 °C."));
  // The picture sits one level deeper, in a child node, which is why its binding path has two
  // parts.
  auto* pic = new TBaseData(q, QStringLiteral("Pic1"));
  Val(pic, QStringLiteral("Data"), SketchText());
  return q;
}

// The page with one editor of every kind.
class TffGalleryProps : public TffPropsBase {
 public:
  // Creates the editors, arranges them and finally binds them; no data is needed at this point.
  // All editors are children of the page and are deleted with it.
  explicit TffGalleryProps(QWidget* AParent = nullptr) : TffPropsBase(AParent) {
    auto* outer = new QHBoxLayout(this);
    auto* leftColumn = new QVBoxLayout;
    auto* left = new QFormLayout;
    leftColumn->addLayout(left);
    // The stretch takes up the spare height, so the form rows stay together at the top.
    leftColumn->addStretch(1);
    auto* right = new QVBoxLayout;
    outer->addLayout(leftColumn, 3);
    outer->addLayout(right, 2);

    auto* name = new TMorvEditS(this);
    name->SetReturnIsTab(true);
    auto* thickness = new TMorvEditS(this);
    auto* layers = new TMorvSpinEdit(this);
    auto* process = new TMorvComboBox(this);
    process->SetDropDownList(true);
    // In this mode an entry has a caption and a separate value. The data holds "135", which
    // belongs to the entry for MAG welding whatever the language of its caption.
    process->SetNameValue(true);
    process->AddNameValue(T("111 Manual metal arc welding", "111 Lichtbogenhandschweißen"),
                          QStringLiteral("111"));
    process->AddNameValue(T("135 MAG welding, solid wire", "135 MAG-Schweißen mit Massivdraht"),
                          QStringLiteral("135"));
    process->AddNameValue(T("141 TIG welding, solid wire", "141 WIG-Schweißen mit Massivdraht"),
                          QStringLiteral("141"));
    auto* gas = new TMorvComboBox(this);
    // These entries are plain text, so the stored value is the full visible text, such as "M21
    // (ISO 14175)".
    gas->addItems({QStringLiteral("I1 (ISO 14175)"), QStringLiteral("M21 (ISO 14175)"),
                   QStringLiteral("C1 (ISO 14175)")});
    auto* date = new TMorvKalenderEdit(this);
    auto* valid = new TMorvCheckBox(this);
    valid->SetisInteger(true);
    valid->setText(T("Certificate valid", "Zertifikat gültig"));
    auto* state = new TMorvLabelS(this);
    auto* link = new TMorvLinkLabel(this);
    // The two labels keep their own height and are not stretched by the layout.
    state->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    link->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* remark = new TMorvMemo(this);
    remark->setMaximumHeight(60);
    auto* notes = new TMorvRichEdit(this);
    notes->SetPlainText(true);
    notes->setMaximumHeight(50);
    auto* language = new TMorvValueCombo(this);
    // This combo is not in the binding table: its selection comes from the language of the run and
    // not from the qualification.
    FillLinguaComboBox(language, QStringLiteral("coLingua"),
                       German ? QStringLiteral("de") : QStringLiteral("en"), true);

    left->addRow(T("Welder", "Schweißer"), name);
    left->addRow(T("Thickness (mm)", "Dicke (mm)"), thickness);
    left->addRow(T("Layers", "Lagen"), layers);
    left->addRow(T("Process", "Prozess"), process);
    left->addRow(T("Shielding gas", "Schutzgas"), gas);
    left->addRow(T("Test date", "Prüfdatum"), date);
    left->addRow(QString(), valid);
    left->addRow(T("Status", "Status"), state);
    left->addRow(T("Record", "Nachweis"), link);
    left->addRow(T("Remark", "Bemerkung"), remark);
    left->addRow(T("Notes", "Notizen"), notes);
    left->addRow(T("Print language", "Drucksprache"), language);

    auto* wpr = new TMorvWPR(this);
    wpr->setMinimumHeight(90);
    // The font is a copy, so the new size takes effect when it is set again.
    QFont wprFont = wpr->ZeqFont();
    wprFont.setPointSizeF(10);
    wpr->SetZeqFont(wprFont);
    auto* picture = new TMorvImageCtrl(this);
    picture->setMinimumSize(240, 130);
    picture->SetCenter(true);
    picture->SetStretch(true);
    right->addWidget(new QLabel(T("Procedure text", "Verfahrenstext"), this));
    right->addWidget(wpr, 1);
    right->addWidget(new QLabel(T("Joint sketch", "Nahtskizze"), this));
    right->addWidget(picture, 1);

    // The common interface lets widgets of different classes share one table. Paths are relative
    // to the object given to the page, and a slash steps into a child node: "Pic1/Data" is the
    // value Data of the node Pic1.
    const std::pair<const char*, IMorvCtrl*> bindings[] = {
        {"Name", name},         {"Thickness", thickness}, {"Layers", layers}, {"Process", process},
        {"Gas", gas},           {"TestDate", date},       {"Valid", valid},   {"State", state},
        {"Link", link},         {"Remark", remark},       {"Notes", notes},   {"Text", wpr},
        {"Pic1/Data", picture},
    };
    for (const auto& [path, edit] : bindings) {
      // Set before the editor is registered, so the setting is in place when data first reaches
      // it.
      edit->SetWantPureValue(true);
      ParamControlling()->AddPC(QString::fromLatin1(path), edit);
    }
  }
};

// Builds the same page for either mode. AOwner and ASelection have to outlive the window, since
// the page works on the objects they hold. ASelection is filled in multi mode and left untouched
// otherwise.
QWidget* PropsPage(TBaseData* AOwner, bool AMulti, TSelectionList* ASelection) {
  auto* window = new QWidget;
  auto* v = new QVBoxLayout(window);
  auto* caption = new QLabel(window);
  QFont f = caption->font();
  f.setBold(true);
  caption->setFont(f);
  v->addWidget(caption);
  auto* page = new TffGalleryProps(window);
  v->addWidget(page, 1);
  TBaseItem* first = Qualification(AOwner, QStringLiteral("Anna Berger"), QStringLiteral("12"), true);
  if (!AMulti) {
    caption->setText(T("Qualification 135 P BW - one object", "Qualifikation 135 P BW - ein Objekt"));
    // AfterSetData follows SetData as a second step once the object is known to the page.
    page->SetData(first);
    page->AfterSetData();
  } else {
    caption->setText(
        T("Three qualifications selected: the fields show no value; what you enter applies to all three",
          "Drei Qualifikationen ausgewählt: die Felder zeigen keinen Wert; eine Eingabe gilt für alle drei"));
    ASelection->Add(first);
    // The three objects differ in name, in thickness (12, 12 and 8) and in validity (1, 0 and 1);
    // their other values are the same.
    ASelection->Add(Qualification(AOwner, QStringLiteral("Jan Novak"), QStringLiteral("12"), false));
    ASelection->Add(Qualification(AOwner, QStringLiteral("Lea Roth"), QStringLiteral("8"), true));
    // The selection goes straight to the parameter control in place of SetData, after all three
    // objects have been added.
    page->ParamControlling()->UpdateDatas(ASelection);
  }
  window->resize(900, 560);
  return window;
}

// The left page is fed from a data node; the note on the right has no data and gets its text
// directly.
QWidget* AdditionalPages(TBaseData* AOwner) {
  auto* window = new QWidget;
  auto* h = new QHBoxLayout(window);
  auto* addBox = new QGroupBox(T("Additional page", "Zusatzseite"), window);
  auto* addLay = new QVBoxLayout(addBox);
  auto* addPage = new TffAdditionalPageBase(addBox);
  // Requires CreateDMImages to have run, which RunPropsPages does before it builds a page.
  addPage->InitImages(DMImages());
  addLay->addWidget(addPage);
  auto* data = new TBaseData(AOwner, QStringLiteral("AdditionalPage"));
  // The text is RTF, with backslashes doubled for C++. Characters outside ASCII are written as \'
  // and two hex digits: \'b0 is the degree sign and \'fchen reads as an umlaut u followed by
  // "hen", because just two digits belong to the code.
  Val(data, QStringLiteral("Text"),
      T("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b Heat treatment}\\par Post-weld heat treatment "
        "at "
        "{\\i 580 to 620 \\'b0C}, holding time 2 h.\\par}",
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b W\\'e4rmebehandlung}\\par "
        "Spannungsarmgl\\'fchen bei "
        "{\\i 580 bis 620 \\'b0C}, Haltezeit 2 h.\\par}"));
  // The flags of this page are stored as the word True, unlike the 1 and 0 of the check box on the
  // property page.
  Val(data, QStringLiteral("NewPage"), QStringLiteral("True"));
  Val(data, QStringLiteral("PrintPage"), QStringLiteral("True"));
  // Called when all values exist, so the page finds them at once.
  addPage->SetData(data);
  addPage->AfterSetData();

  auto* noteBox = new QGroupBox(T("Note", "Notiz"), window);
  auto* noteLay = new QVBoxLayout(noteBox);
  auto* note = new TffNoticeBase(noteBox);
  noteLay->addWidget(note);
  note->RichEdit()->setPlainText(
      T("Filler batch certificates: https://example.org/certs/2025\nQuestions to the QA office: "
        "mailto:qa@example.org",
        "Chargenzeugnisse der Zusatzwerkstoffe: https://example.org/certs/2025\nFragen an die QS: "
        "mailto:qa@example.org"));
  h->addWidget(addBox, 3);
  h->addWidget(noteBox, 2);
  window->resize(900, 420);
  return window;
}

}  // namespace

bool RunPropsPages(int argc, char** argv, int& Result) {
  QStringList args;
  // Collected before QApplication is created, which takes the options it knows out of argv.
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const qsizetype at = args.indexOf(QStringLiteral("--page"));
  if (at < 0 || at + 1 >= args.size()) return false;
  const QString name = args[at + 1];
  // The three names are compared in full, so other pages are refused here before an application or
  // any shared state is created.
  if (name != u"props" && name != u"props-multi" && name != u"props-addpage") return false;
  const qsizetype lang = args.indexOf(QStringLiteral("--lang"));
  // German is chosen when "de" directly follows --lang; anything else, or no option at all, means
  // English.
  German = lang >= 0 && lang + 1 < args.size() && args[lang + 1] == QLatin1String("de");
  QApplication app(argc, argv);
  // The default locale has to match the way Qualification writes its dates, and it is set before
  // the first editor exists.
  QLocale::setDefault(QLocale(German ? QStringLiteral("de_DE") : QStringLiteral("en_GB")));
  // Language data, view registration and images come in this order before any page is created,
  // since the pages draw on them in their constructors and set-up calls.
  LoadLanguageData(German ? QStringLiteral("de") : QStringLiteral("en"), QStringLiteral("none"));
  registerViews();
  CreateDMImages();
  {
    // Locals are destroyed in reverse order, so the window goes first, then the selection, then
    // the owner of the data objects.
    TBaseData owner(nullptr, QStringLiteral("Register"));
    TSelectionList selection(nullptr);
    std::unique_ptr<QWidget> w(name == u"props-addpage"
                                   ? AdditionalPages(&owner)
                                   : PropsPage(&owner, name == u"props-multi", &selection));
    w->show();
    const qsizetype shot = args.indexOf(QStringLiteral("--shot"));
    if (shot < 0 || shot + 1 >= args.size()) {
      Result = app.exec();
    } else {
      const QString file = args[shot + 1];
      QTimer::singleShot(400, [&] {
        // The exit code tells a calling script whether the picture was written: 0 if it was, 1 if
        // not.
        Result = w->grab().save(file) ? 0 : 1;
        app.exit(Result);
      });
      app.exec();
    }
  }
  // The images are released after the block, when no page is left that could use them.
  FreeDMImages();
  return true;
}
