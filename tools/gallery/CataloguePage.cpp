// Gallery page of the catalogue tree, which has no host screen yet: a base-
// material catalogue with data-sheet and instruction icons and a filter
// chosen, a search that found nothing (red), and the user's own catalogue
// with a cell being edited, all over a small made-up catalogue.
//   morvane-gallery --page catalogue [--lang de] [--shot FILE.png]

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>
#include <pugixml.hpp>

#include "catalogues/PluginTree.h"
#include "GalleryArgs.h"
#include "controls/tree/VTree.h"
#include "lang/LanguageData.h"
#include "views/DMImages.h"
#include "views/RegisterViews.h"

using namespace morv;

namespace {

bool German = false;

const char* kCatalogue = R"(<MorvaneData Owner="tarvo">
  <Info><SortColumn>WNR</SortColumn><SheetColumn>EN_TEXT</SheetColumn></Info>
  <Filters>
    <Filter><Caption>xlCatFltAll</Caption><Value>ffAll</Value></Filter>
    <Filter><Caption>xlCatFltSteel</Caption><Value>ffSteel</Value></Filter>
    <Filter><Caption>xlCatFltAlu</Caption><Value>ffAlu</Value></Filter>
  </Filters>
  <Header>
    <Col><Caption>pppWksNumber</Caption><Data>WNR</Data><Visible>1</Visible><Width>135</Width></Col>
    <Col><Caption>pppShortName</Caption><Data>EN_TEXT</Data><Visible>1</Visible><Width>190</Width></Col>
    <Col><Caption>pppStandard</Caption><Data>NORM1_TEXT</Data><Visible>1</Visible><Width>150</Width></Col>
    <Col><Caption>pppMatType</Caption><Data>MAT_Type</Data><Visible>1</Visible><Width>120</Width><Align>center</Align></Col>
  </Header>
  <Datastore>
    <Data><WNR>1.0038</WNR><EN_TEXT>S235JR</EN_TEXT><NORM1_TEXT>EN 10025-2</NORM1_TEXT><GROUP>1.1</GROUP><MAT_Type>STEEL</MAT_Type><DATASHEET_EN>s235jr</DATASHEET_EN><INSTRUCTION>steel</INSTRUCTION></Data>
    <Data><WNR>1.0570</WNR><EN_TEXT>S355J2</EN_TEXT><NORM1_TEXT>EN 10025-2</NORM1_TEXT><GROUP>1.2</GROUP><MAT_Type>STEEL</MAT_Type><DATASHEET_EN>s355j2</DATASHEET_EN></Data>
    <Data><WNR>1.4301</WNR><EN_TEXT>X5CrNi18-10</EN_TEXT><NORM1_TEXT>EN 10088-2</NORM1_TEXT><GROUP>8.1</GROUP><MAT_Type>STEEL</MAT_Type></Data>
    <Data><WNR>1.4404</WNR><EN_TEXT>X2CrNiMo17-12-2</EN_TEXT><NORM1_TEXT>EN 10088-2</NORM1_TEXT><GROUP>8.1</GROUP><MAT_Type>STEEL</MAT_Type><INSTRUCTION>stainless</INSTRUCTION></Data>
    <Data><WNR>3.3547</WNR><EN_TEXT>EN AW-5083</EN_TEXT><NORM1_TEXT>EN 573-3</NORM1_TEXT><GROUP>22.4</GROUP><MAT_Type>ALU</MAT_Type></Data>
    <Data><WNR>1.7335</WNR><EN_TEXT>13CrMo4-5</EN_TEXT><NORM1_TEXT>EN 10028-2</NORM1_TEXT><GROUP>5.1</GROUP><MAT_Type>STEEL</MAT_Type><DATASHEET_EN>13crmo45</DATASHEET_EN></Data>
  </Datastore>
</MorvaneData>)";

const char* kOwn = R"(<MorvaneUserMaterials>
  <Header>
    <Col><Caption>pppWksNumber</Caption><Data>WNR</Data><Visible>1</Visible><Width>135</Width></Col>
    <Col><Caption>pppShortName</Caption><Data>EN_TEXT</Data><Visible>1</Visible><Width>190</Width></Col>
    <Col><Caption>pppMatType</Caption><Data>MAT_Type</Data><Visible>1</Visible><Width>120</Width></Col>
  </Header>
  <Datastore>
    <Data><WNR>1.0425</WNR><EN_TEXT>P265GH</EN_TEXT><MAT_Type>STEEL</MAT_Type></Data>
    <Data><WNR>1.0487</WNR><EN_TEXT>P275NH</EN_TEXT><MAT_Type>STEEL</MAT_Type></Data>
  </Datastore>
</MorvaneUserMaterials>)";

QString T(const char* AEnglish, const char* AGerman) {
  return QString::fromUtf8(German ? AGerman : AEnglish);
}

void Load(TffPluginTreeBase* ATree, const char* AText) {
  pugi::xml_document doc;
  doc.load_string(AText);
  ATree->LoadFromXML(doc, true);
  ATree->InitLang();
}

}  // namespace

bool RunCataloguePage(int argc, char** argv, int& Result) {
  const QStringList args = gallery::Arguments(argc, argv);
  if (gallery::ArgumentAfter(args, "--page") != QLatin1String("catalogue")) return false;
  German = gallery::ArgumentAfter(args, "--lang") == QLatin1String("de");
  QApplication app(argc, argv);
  gallery::StartViews(German);
  {
    QWidget window;
    window.setWindowTitle(T("Catalogue tree", "Katalogbaum"));
    auto* lay = new QVBoxLayout(&window);
    const auto box = [&](const QString& ACaption) {
      auto* g = new QGroupBox(ACaption, &window);
      auto* l = new QVBoxLayout(g);
      lay->addWidget(g, 1);
      return l;
    };
    auto* links = new TffPlugin_GW_Tree;
    box(T("Catalogue with data sheets and instructions, filter chosen",
          "Katalog mit Datenblättern und Anleitungen, Filter gewählt"))
        ->addWidget(links);
    Load(links, kCatalogue);
    links->cFilterBox->setCurrentIndex(1);

    auto* search = new TffPlugin_GW_Tree;
    box(T("Search without a match", "Suche ohne Treffer"))->addWidget(search);
    Load(search, kCatalogue);
    search->eFind->setText(QStringLiteral("S690"));
    search->FindNext();

    auto* own = new TffPlugin_GW_Tree;
    box(T("The user's own catalogue while editing", "Eigener Katalog beim Bearbeiten"))->addWidget(own);
    Load(own, kOwn);
    own->SetEdit_CanEdit(true);
    own->Tree->SetFocusedNode(own->Tree->GetLast());

    window.resize(760, 760);
    window.show();
    QTimer::singleShot(100, [&] {
      own->Tree->SetFocusedColumn(1);
      own->TypeChar(u'P');
    });
    const qsizetype shot = args.indexOf(QStringLiteral("--shot"));
    if (shot < 0 || shot + 1 >= args.size()) {
      Result = app.exec();
    } else {
      const QString file = args[shot + 1];
      QTimer::singleShot(600, [&] {
        Result = window.grab().save(file) ? 0 : 1;
        app.exit(Result);
      });
      app.exec();
    }
  }
  FreeDMImages();
  return true;
}
