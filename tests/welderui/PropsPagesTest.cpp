// The welder and qualification property pages on the welder page over the
// fixture register: the welder's data, photo and document folder, the
// remark panel, the two qualification pages by selection and norm, the
// validity choice, the extension commands run through the buttons and the
// protocol tree, and a read-only register.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "controls/Button.h"
#include "WelderPageSupport.h"
#include "controls/tree/VTree.h"
#include "data/io/DataPaths.h"
#include "framework/DateUtils.h"
#include "lang/LanguageData.h"
#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"
#include "views/docfolder/MorvDocs.h"
#include "welders/QualiNorm.h"
#include "views/editors/MorvCtrls2.h"
#include "lang/DataPool.h"
#include "views/DMImages.h"
#include "views/Events.h"
#include "welderui/page/PropsPageKit.h"
#include "welderui/page/PropsQuali.h"
#include "welderui/page/PropsQuali3.h"
#include "welderui/page/PropsQualiExtensionTree.h"
#include "welderui/page/PropsWelder.h"

using namespace morv;
using namespace welderuitest;

namespace {

class PropsPagesTest : public WelderPageTest {
 protected:
  void SetUp() override {
    WelderPageTest::SetUp();
    RegisterPropsPages();
  }

  void TearDown() override {
    WelderPageTest::TearDown();  // the environment goes before the pictures it lends
    FImages.reset();
  }

  void Start() {
    CopyFixture();
    MakePage();
    ASSERT_NE(Tree(), nullptr);
  }
  // The program's pictures for the commands and the pages made after it.
  void WithImages() {
    FImages = std::make_unique<TDMImages>();
    FEnv->Services.SetInterface(ServiceID<IImages>(), FImages.get());
    FDM->InitImages(FImages.get());
  }
  template <class T>
  T* Page() const {
    return FPage ? FPage->findChild<T*>() : nullptr;
  }
  TffPropsWelder2* WelderPage() const { return Page<TffPropsWelder2>(); }
  TffPropsQuali3* Quali3() const { return Page<TffPropsQuali3>(); }
  TffPropsQualiX* QualiX() const { return Page<TffPropsQualiX>(); }
  TWeldQuali* Quali(const char* AWelder, int AIndex) const {
    TWelder* w = WelderNamed(QString::fromLatin1(AWelder));
    return w ? dynamic_cast<TWeldQuali*>(w->GetQualis()->Items(AIndex)) : nullptr;
  }
  // A click on the row with Ctrl held adds it to the selection.
  void CtrlClickRow(const TBaseData* AData) {
    TffWelderQualiTree* tree = Tree();
    PVirtualNode n = tree->NodeOfData(AData);
    ASSERT_NE(n, nullptr);
    const QRect r = tree->Tree->GetDisplayRect(n, 1);
    QTest::mouseClick(tree->Tree->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
    QApplication::processEvents();
  }
  static void TypeInto(QLineEdit* AEdit, const QString& AText) {
    AEdit->setFocus();
    AEdit->selectAll();
    QTest::keyClicks(AEdit, AText);
    QTest::keyClick(AEdit, Qt::Key_Return);
    QApplication::processEvents();
  }
  static void Click(QAbstractButton* AButton) {
    ASSERT_TRUE(AButton->isVisible());
    // a check box or radio button takes clicks on its indicator and caption only
    const bool indicator = qobject_cast<QCheckBox*>(AButton) || qobject_cast<QRadioButton*>(AButton);
    QTest::mouseClick(AButton, Qt::LeftButton, Qt::NoModifier,
                      indicator ? QPoint(6, AButton->height() / 2) : AButton->rect().center());
    QApplication::processEvents();
  }
  static bool TabShown(QTabWidget* ATabs, QWidget* ATab) { return ATabs->isTabVisible(ATabs->indexOf(ATab)); }
  // Text that the test keys can't type, entered as a paste and committed with Enter.
  static void PasteInto(QLineEdit* AEdit, const QString& AText) {
    AEdit->setFocus();
    AEdit->selectAll();
    AEdit->insert(AText);
    QTest::keyClick(AEdit, Qt::Key_Return);
    QApplication::processEvents();
  }

  std::unique_ptr<TDMImages> FImages;
};

// ------------------------------------------------------------ welder page

TEST_F(PropsPagesTest, TheWelderPageEditsTheActiveWelderAndTheRemarkFollowsFocus) {
  Start();
  TffPropsWelder2* page = WelderPage();
  ASSERT_NE(page, nullptr);
  ClickRow(WelderNamed("Adler"));
  EXPECT_EQ(page->eName->text(), QStringLiteral("Adler"));
  EXPECT_EQ(page->eSurName->text(), QStringLiteral("Anna"));
  TypeInto(page->eFirma, QStringLiteral("Stahlbau Nord"));
  EXPECT_EQ(Text(WelderNamed("Adler"), "Firma"), QStringLiteral("Stahlbau Nord"));
  ClickRow(WelderNamed("Berger"));
  EXPECT_EQ(page->Welder(), WelderNamed("Berger"));
  EXPECT_EQ(page->eName->text(), QStringLiteral("Berger"));
  EXPECT_TRUE(page->eFirma->text().isEmpty());

  // the remark panel: the welder's, then the qualification's, then back
  auto* remark = FPage->findChild<TffWelderQualiPropsRemark*>();
  ASSERT_NE(remark, nullptr);
  Set(WelderNamed("Adler"), "Remark", QStringLiteral("welder note"));
  Set(Quali("Adler", 0), "Remark", QStringLiteral("quali note"));
  ClickRow(WelderNamed("Adler"));
  EXPECT_EQ(remark->Memo->toPlainText(), QStringLiteral("welder note"));
  ClickRow(Quali("Adler", 0));
  EXPECT_EQ(remark->Memo->toPlainText(), QStringLiteral("quali note"));
  remark->Memo->setFocus();
  remark->Memo->selectAll();
  QTest::keyClicks(remark->Memo, QStringLiteral("changed"));
  ClickRow(WelderNamed("Adler"));  // leaving commits
  EXPECT_EQ(Text(Quali("Adler", 0), "Remark"), QStringLiteral("changed"));
  EXPECT_EQ(remark->Memo->toPlainText(), QStringLiteral("welder note"));
}

// The kind of identity document is kept as it was entered, but the welder
// form shows it in the interface's words, also after a change of language;
// leaving the box unchanged stores nothing, and a free text stays as typed.
TEST_F(PropsPagesTest, TheKindOfIdentityDocumentReadsInTheInterfacesLanguage) {
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  Start();
  TffPropsWelder2* page = WelderPage();
  ASSERT_NE(page, nullptr);
  TWelder* adler = WelderNamed("Adler");
  Set(adler, "PAArt", QStringLiteral("Reisepass"));
  Set(WelderNamed("Berger"), "PAArt", QStringLiteral("vawqsLegiDriving"));
  ClickRow(adler);
  EXPECT_EQ(page->cLegiType->currentText(), QStringLiteral("Passport"));
  EXPECT_TRUE(page->cLegiType->findText(QStringLiteral("Passport")) >= 0);
  ClickRow(WelderNamed("Berger"));
  EXPECT_EQ(page->cLegiType->currentText(), QStringLiteral("Driving licence"));

  // the interface switches to German
  ClickRow(adler);
  LoadLanguageData(QStringLiteral("de"), QStringLiteral("none"));
  FEnv->EventFIFO()->SendEvent(EV_LANGUAGE_CHANGED);
  QApplication::processEvents();
  EXPECT_EQ(page->cLegiType->currentText(), QStringLiteral("Reisepass"));
  EXPECT_TRUE(page->cLegiType->findText(QStringLiteral("Reisepass")) >= 0);
  Set(adler, "PAArt", QStringLiteral("Passport"));
  EXPECT_EQ(page->cLegiType->currentText(), QStringLiteral("Reisepass"));

  // passing through the box without typing leaves the stored text alone
  page->cLegiType->setFocus();
  QTest::keyClick(page->cLegiType, Qt::Key_Tab);
  ClickRow(WelderNamed("Berger"));
  EXPECT_EQ(Text(adler, "PAArt"), QStringLiteral("Passport"));
  EXPECT_EQ(page->cLegiType->currentText(), QStringLiteral("Führerschein"));

  // a text of no known kind is stored and shown as typed
  ClickRow(adler);
  page->cLegiType->setFocus();
  page->cLegiType->lineEdit()->selectAll();
  QTest::keyClicks(page->cLegiType->lineEdit(), QStringLiteral("Seefahrtsbuch"));
  QTest::keyClick(page->cLegiType->lineEdit(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Text(adler, "PAArt"), QStringLiteral("Seefahrtsbuch"));
  ClickRow(WelderNamed("Berger"));
  ClickRow(adler);
  EXPECT_EQ(page->cLegiType->currentText(), QStringLiteral("Seefahrtsbuch"));
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

// A name longer than its field shows its start, whether the welder is
// clicked or the value changes while he is shown; the field the user types
// in keeps his cursor.
TEST_F(PropsPagesTest, ALongNameShowsItsStartInItsField) {
  Start();
  TffPropsWelder2* page = WelderPage();
  ASSERT_NE(page, nullptr);
  const QString longName = QStringLiteral("Stahl- und Apparatebau Nordwestdeutschland GmbH & Co. KG, Werk Bremerhaven");
  Set(WelderNamed("Adler"), "Firma", longName);
  ClickRow(WelderNamed("Adler"));
  ASSERT_EQ(page->eFirma->text(), longName);
  ASSERT_LT(page->eFirma->width(), page->eFirma->fontMetrics().horizontalAdvance(longName));
  EXPECT_EQ(page->eFirma->cursorPosition(), 0);
  Set(WelderNamed("Adler"), "Birthplace", longName);
  EXPECT_EQ(page->eBirthplace->cursorPosition(), 0);
  TypeInto(page->eDepart, QStringLiteral("Montage"));
  EXPECT_EQ(Text(WelderNamed("Adler"), "Depart"), QStringLiteral("Montage"));
  page->eDepart->setFocus();
  page->eDepart->end(false);
  Set(WelderNamed("Adler"), "Depart", QStringLiteral("Montagehalle"));
  if (page->eDepart->hasFocus()) EXPECT_EQ(page->eDepart->cursorPosition(), page->eDepart->text().size());
}

TEST_F(PropsPagesTest, APhotoIsStoredAsAFittedJpegAndAFileThatIsNoPictureChangesNothing) {
  Start();
  TffPropsWelder2* page = WelderPage();
  ASSERT_NE(page, nullptr);
  TWelder* welder = WelderNamed("Adler");
  ClickRow(welder);
  auto* pic = dynamic_cast<TPicData*>(welder->DataD(QStringLiteral("Pic1")));
  ASSERT_NE(pic, nullptr);
  const QString png = FDir.filePath(QStringLiteral("small.png"));
  QImage small(40, 60, QImage::Format_RGB32);
  small.fill(Qt::red);
  ASSERT_TRUE(small.save(png));
  const QString jpg = FDir.filePath(QStringLiteral("large.jpg"));
  QImage large(1000, 800, QImage::Format_RGB32);
  large.fill(Qt::blue);
  ASSERT_TRUE(large.save(jpg));
  const QString text = FDir.filePath(QStringLiteral("notes.txt"));
  QFile t(text);
  ASSERT_TRUE(t.open(QIODevice::WriteOnly));
  t.write("no picture at all, just some words to read");
  t.close();

  struct TCase {
    QString File;
    bool Stored;
    QSize Size;  // of the stored picture
  };
  const TCase cases[] = {
      {png, true, QSize(40, 60)},
      {jpg, true, QSize(350, 280)},  // fitted into 350 x 472, proportions kept
      {text, false, QSize(350, 280)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File.toStdString());
    FBoxes->Boxes.clear();
    FBoxes->QueueDialog([&c](QObject* ADialog) {
      auto* od = qobject_cast<QFileDialog*>(ADialog);
      if (od) od->selectFile(c.File);
      return od ? mrOk : mrCancel;
    });
    // the command as the tool bar runs it
    QToolBar* bar = page->tbPhoto;
    QTest::mouseClick(bar->widgetForAction(page->acPicLoad), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(FBoxes->Boxes.size(), c.Stored ? 0 : 1);
    if (!c.Stored) {
      ASSERT_FALSE(FBoxes->Boxes.isEmpty());
      EXPECT_TRUE(FBoxes->Boxes.first().Text.contains(QStringLiteral("notes.txt")));
    }
    EXPECT_EQ(pic->Kind()->GetS(), QStringLiteral("JPG"));
    QImage stored;
    ASSERT_TRUE(stored.loadFromData(PicTextToBytes(pic->Data()->GetS())));
    EXPECT_EQ(stored.size(), c.Size);
    EXPECT_TRUE(page->iPhoto->HasPicture());
  }
  QTest::mouseClick(page->tbPhoto->widgetForAction(page->acPicDelete), Qt::LeftButton);
  EXPECT_TRUE(pic->Data()->GetS().isEmpty());
  EXPECT_FALSE(page->iPhoto->HasPicture());
}

TEST_F(PropsPagesTest, TheDocumentFolderIsAPlainNameBelowTheWelderFolder) {
  Start();
  TffPropsWelder2* page = WelderPage();
  ASSERT_NE(page, nullptr);
  TWelder* welder = WelderNamed("Adler");
  ClickRow(welder);
  EXPECT_FALSE(page->pnlDocs->isVisibleTo(page));
  EXPECT_TRUE(page->eFolderName->isReadOnly());
  Set(welder, "Name", QStringLiteral("Hans"));
  Set(welder, "SurName", QStringLiteral("Müller"));
  Click(page->cbFolderUse);
  // the folder name made from the names
  EXPECT_EQ(Text(welder, "FolderName"), QStringLiteral("Hans_Müller"));
  ASSERT_NE(page->Docs(), nullptr);
  EXPECT_TRUE(page->pnlDocs->isVisibleTo(page));
  EXPECT_FALSE(page->eFolderName->isReadOnly());
  const QString expected = QDir(SC_WELDER_DIR).filePath(QStringLiteral("Hans_Müller"));
  EXPECT_EQ(QDir::cleanPath(page->Docs()->Dir()), QDir::cleanPath(expected));
  page->Docs()->acFolderCreate()->trigger();
  EXPECT_TRUE(QDir(expected).exists());

  struct TCase {
    QString Name;
    bool Refused;
  };
  const TCase cases[] = {{QStringLiteral("../x"), true},  {QStringLiteral("a/b"), true},
                         {QStringLiteral("."), true},     {QStringLiteral("bad\x01name"), true},
                         {QString(), false},             {QStringLiteral("Hans_Müller"), false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name.toStdString());
    const QStringList before = QDir(SC_WELDER_DIR).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    Set(welder, "FolderName", c.Name);
    if (c.Refused) {
      EXPECT_TRUE(page->Docs()->Dir().isEmpty());
      EXPECT_FALSE(page->Docs()->Label1()->text().isEmpty());
      EXPECT_FALSE(page->Docs()->acFolderCreate()->isEnabled());
      page->Docs()->acFolderCreate()->trigger();
    }
    EXPECT_EQ(QDir(SC_WELDER_DIR).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
  }
  // the old folder stays where it is
  EXPECT_TRUE(QDir(expected).exists());
  Click(page->cbFolderUse);
  EXPECT_FALSE(page->pnlDocs->isVisibleTo(page));
  EXPECT_TRUE(page->eFolderName->isReadOnly());
}

TEST_F(PropsPagesTest, ANewWelderEnteredOnThePageComesBackWholeAfterARestart) {
  Start();
  FDM->AL2Update();
  QTest::mouseClick(FPage->btnWelderNew, Qt::LeftButton);
  QApplication::processEvents();
  auto* added = dynamic_cast<TWelder*>(Reg()->FocusedData());
  ASSERT_NE(added, nullptr);
  TffPropsWelder2* page = WelderPage();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->Welder(), added);
  TypeInto(page->eName, QStringLiteral("Hans"));
  PasteInto(page->eSurName, QStringLiteral("Müller"));
  TypeInto(page->eFirma, QStringLiteral("Stahlbau Nord"));
  TypeInto(page->eWelderNo, QStringLiteral("W-77"));
  const QString photo = FDir.filePath(QStringLiteral("photo.jpg"));
  QImage image(500, 700, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  ASSERT_TRUE(image.save(photo));
  FBoxes->QueueDialog([&photo](QObject* ADialog) {
    auto* od = qobject_cast<QFileDialog*>(ADialog);
    if (od) od->selectFile(photo);
    return od ? mrOk : mrCancel;
  });
  QTest::mouseClick(page->tbPhoto->widgetForAction(page->acPicLoad), Qt::LeftButton);
  Click(page->cbFolderUse);
  EXPECT_EQ(Text(added, "FolderName"), QStringLiteral("Hans_Müller"));
  const QString pictureText = Text(added, "Pic1/Data");
  ASSERT_FALSE(pictureText.isEmpty());

  FBoxes->QueueBoxAnswer(mrYes);
  EXPECT_TRUE(FPage->CanCloseForm());
  Restart();
  TWelder* back = WelderNamed(QStringLiteral("Hans"));
  ASSERT_NE(back, nullptr);
  const std::pair<const char*, QString> values[] = {{"SurName", QStringLiteral("Müller")},
                                                    {"Firma", QStringLiteral("Stahlbau Nord")},
                                                    {"WelderNr", QStringLiteral("W-77")},
                                                    {"FolderUse", QStringLiteral("1")},
                                                    {"FolderName", QStringLiteral("Hans_Müller")},
                                                    {"Pic1/Kind", QStringLiteral("JPG")}};
  for (const auto& [name, value] : values) EXPECT_EQ(Text(back, name), value) << name;
  EXPECT_EQ(PicTextToBytes(Text(back, "Pic1/Data")), PicTextToBytes(pictureText));
  ClickRow(back);
  EXPECT_EQ(WelderPage()->eSurName->text(), QStringLiteral("Müller"));
  EXPECT_TRUE(WelderPage()->iPhoto->HasPicture());
  EXPECT_TRUE(WelderPage()->pnlDocs->isVisibleTo(WelderPage()));
}

TEST_F(PropsPagesTest, TheSelectionHeaderFillsInTheCountWhereItsTextHasAPlace) {
  const std::tuple<const char*, int, const char*> cases[] = {
      {"Daten (%s ausgewählt)", 2, "Daten (2 ausgewählt)"},
      {"Data", 3, "Data"},
      {"%s%%", 1, "1%"},
  };
  for (const auto& [text, count, shown] : cases)
    EXPECT_EQ(propskit::SelectedHeader(QString::fromUtf8(text), count), QString::fromUtf8(shown)) << text;
}

// ------------------------------------------------------------ qualification pages

TEST_F(PropsPagesTest, TwoQualificationsAreEditedTogetherWithTheirCountInTheHeader) {
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));  // the validity periods' list
  Start();
  TffPropsQuali3* page = Quali3();
  ASSERT_NE(page, nullptr);
  TWeldQuali* first = Quali("Fuchs", 0);
  TWeldQuali* second = Quali("Fuchs", 1);
  const QString twoYears = QStringLiteral("vawqsQualiExtension9606-1_2Y");
  Set(first, "ValidRange", twoYears);
  Set(second, "ValidRange", QStringLiteral("vawqsQualiExtension9606-1_3Y"));
  ClickRow(first);
  EXPECT_TRUE(page->HeaderPanelExtensionProtocol->isVisibleTo(page));
  EXPECT_TRUE(page->HeaderPanelQualiData->title().contains(u'1'));
  CtrlClickRow(second);
  ASSERT_EQ(Reg()->GetSelDatas()->Count(), 2);
  EXPECT_TRUE(page->HeaderPanelQualiData->title().contains(u'2'));
  EXPECT_FALSE(page->HeaderPanelExtensionProtocol->isVisibleTo(page));
  // one of them active, the other not: undetermined; one click sets both
  EXPECT_EQ(page->cbActive->checkState(), Qt::PartiallyChecked);
  Click(page->cbActive);
  EXPECT_EQ(Text(first, "State"), Text(second, "State"));
  EXPECT_TRUE(first->IsActive());
  EXPECT_TRUE(second->IsActive());
  // their validity periods differ: none is shown; a choice writes both, and then it shows
  TMorvComboBox* validity = page->cbQualiExtensionCombo;
  EXPECT_EQ(validity->currentIndex(), -1);
  EXPECT_TRUE(validity->currentText().isEmpty());
  const int at = validity->Values().indexOf(twoYears);
  ASSERT_GE(at, 0);
  validity->setCurrentIndex(at);
  QApplication::processEvents();
  EXPECT_EQ(Text(first, "ValidRange"), twoYears);
  EXPECT_EQ(Text(second, "ValidRange"), twoYears);
  EXPECT_EQ(validity->Values().value(validity->currentIndex()), twoYears);
}

TEST_F(PropsPagesTest, OtherCertificatesGetTheirOwnPage) {
  Start();
  auto* host = FPage->findChild<TffPropsQuali*>();
  ASSERT_NE(host, nullptr);
  ClickRow(Quali("Adler", 0));
  EXPECT_TRUE(host->pnlQualiProps_EAW->isVisibleTo(host));
  EXPECT_FALSE(host->pnlQualiProps_X->isVisibleTo(host));
  SetNorm(QStringLiteral("X"));
  ClickRow(Quali("Dorn", 0));
  EXPECT_FALSE(host->pnlQualiProps_EAW->isVisibleTo(host));
  EXPECT_TRUE(host->pnlQualiProps_X->isVisibleTo(host));
  TffPropsQualiX* x = QualiX();
  ASSERT_NE(x, nullptr);
  x->eQualiOtherCertUntil->setFocus();
  x->eQualiOtherCertUntil->setText(QStringLiteral("31/12/2027"));
  QTest::keyClick(x->eQualiOtherCertUntil, Qt::Key_Return);
  EXPECT_EQ(Quali("Dorn", 0)->OtherCertUntil(), QDate(2027, 12, 31));
  EXPECT_GE(x->toolBarDate2->actions().size(), 2);
}

// The date commands are tool buttons without a caption: each shows its picture,
// and a click on it sets or clears the date of every selected qualification.
TEST_F(PropsPagesTest, TheDateToolBarsShowTheirButtonsAndTheirClicksSetTheDates) {
  WithImages();
  Start();
  struct TCase {
    const char* Norm;
    const char* Welder;
    const char* Bar;    // object name of the tool bar
    const char* Value;  // the date it sets
  };
  const TCase cases[] = {
      {"E", "Adler", "toolBarDate1", "ExamDate"},
      {"X", "Dorn", "toolBarDate1", "ExamDate"},
      {"X", "Dorn", "toolBarDate2", "OtherCertUntil"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Welder) + " " + c.Bar);
    SetNorm(QString::fromLatin1(c.Norm));
    TWeldQuali* q = Quali(c.Welder, 0);
    ClickRow(q);
    QWidget* page = *c.Norm == 'X' ? static_cast<QWidget*>(QualiX()) : static_cast<QWidget*>(Quali3());
    ASSERT_NE(page, nullptr);
    auto* bar = page->findChild<QToolBar*>(QString::fromLatin1(c.Bar));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    QList<QToolButton*> buttons;
    for (QAction* a : bar->actions()) {
      auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a));
      ASSERT_NE(b, nullptr);
      EXPECT_TRUE(b->isVisible());
      EXPECT_FALSE(b->icon().isNull()) << a->objectName().toStdString();
      EXPECT_GE(b->width(), 16);
      buttons << b;
    }
    // delete, then today
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(Text(q, c.Value).isEmpty());
    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Text(q, c.Value), DateToStr(Today()));
  }
}

TEST_F(PropsPagesTest, TheExtensionTabsFollowNormSelectionAndWhatTheQualificationAllows) {
  Start();
  TffPropsQuali3* page = Quali3();
  ASSERT_NE(page, nullptr);
  QTabWidget* tabs = page->PageControl1;
  struct TCase {
    const char* Norm;
    const char* Welder;
    int Index;
    const char* Range;  // set first when not empty
    bool Second;        // a second qualification of the welder selected too
    bool Six, Cert;
  };
  const TCase cases[] = {
      {"E", "Adler", 0, "vawqsQualiExtension9606-1_2Y", false, true, true},
      {"E", "Adler", 0, "vawqsQualiExtension9606-1_3Y", false, true, false},
      {"E", "Adler", 0, "vawqsQualiExtension9606-1_6M", false, false, true},
      {"E", "Fuchs", 0, "vawqsQualiExtension9606-1_6M", true, true, true},
      {"A", "Adler", 1, "", false, true, false},
      {"W", "Claus", 0, "", false, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Welder) + " " + c.Range);
    SetNorm(QString::fromLatin1(c.Norm));
    QApplication::processEvents();
    TWeldQuali* q = Quali(c.Welder, c.Index);
    if (*c.Range) Set(q, "ValidRange", QString::fromLatin1(c.Range));
    ClickRow(q);
    if (c.Second) CtrlClickRow(Quali(c.Welder, c.Index + 1));
    EXPECT_EQ(TabShown(tabs, page->TabExtSixMonth), c.Six);
    EXPECT_EQ(TabShown(tabs, page->TabExtCert), c.Cert);
  }
}

TEST_F(PropsPagesTest, PlanTwoEnablesItsDateAndBindsItsCommandAtOnce) {
  Start();
  TffPropsQuali3* page = Quali3();
  ASSERT_NE(page, nullptr);
  ClickRow(Quali("Adler", 0));
  EXPECT_FALSE(page->keExtensionDate6Month->isEnabled());
  EXPECT_EQ(page->SixMonthAction(), A("acExtend6MonthPlan1"));
  Click(page->rbSixMonthPlan2);
  EXPECT_TRUE(page->keExtensionDate6Month->isEnabled());
  EXPECT_EQ(page->SixMonthAction(), A("acExtend6MonthPlan2"));
  Click(page->rbSixMonthPlan1);
  EXPECT_FALSE(page->keExtensionDate6Month->isEnabled());
  EXPECT_EQ(page->SixMonthAction(), A("acExtend6MonthPlan1"));
  page->PageControl1->setCurrentWidget(page->TabExtCert);
  Click(page->rbCertExtPlan2);
  EXPECT_TRUE(page->keExtensionDateCert->isEnabled());
  EXPECT_EQ(page->CertAction(), A("acExtendCertPlan2"));
}

TEST_F(PropsPagesTest, ExtensionsRunThroughTheButtonsAndTheProtocolFollows) {
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  Start();
  TffPropsQuali3* page = Quali3();
  ASSERT_NE(page, nullptr);
  TWeldQuali* q = Quali("Adler", 0);
  Set(q, "ValidRange", QStringLiteral("vawqsQualiExtension9606-1_2Y"));
  ClickRow(q);
  TffPropsQualiExtensionTree* tree = page->ExtensionTree();
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(q->GetProtocolList(), nullptr);
  const int entries = q->GetProtocolList()->Count();
  const QDate sixBefore = q->SixMonth();
  const QDate validBefore = q->ValidUntil();
  // no name: the command can't run
  EXPECT_FALSE(page->btnExtendSixMonth->isEnabled());
  TypeInto(page->eName, QStringLiteral("I. Pruefer"));
  EXPECT_TRUE(page->btnExtendSixMonth->isEnabled());
  // tested two weeks ago: the present periods still run for months, which
  // the program asks about; the user wants the entries all the same
  const qsizetype boxes = FBoxes->Boxes.size();
  FBoxes->QueueBoxAnswer(mrYes);
  Click(page->btnExtendSixMonth);
  EXPECT_EQ(FBoxes->Boxes.size(), boxes + 1);
  ASSERT_EQ(q->GetProtocolList()->Count(), entries + 1);
  EXPECT_NE(q->SixMonth(), sixBefore);
  EXPECT_EQ(tree->Tree->TotalCount(), entries + 1);

  page->PageControl1->setCurrentWidget(page->TabExtCert);
  TypeInto(page->eNameCert, QStringLiteral("I. Pruefer"));
  FBoxes->QueueBoxAnswer(mrYes);
  Click(page->btnExtendCert);
  EXPECT_EQ(FBoxes->Boxes.size(), boxes + 2);
  ASSERT_EQ(q->GetProtocolList()->Count(), entries + 2);
  EXPECT_NE(q->ValidUntil(), validBefore);
  EXPECT_EQ(tree->Tree->TotalCount(), entries + 2);
  // the kind column names each kind in words, never by a letter or digit
  const QStringList words = {QStringLiteral("Confirmation (six months)"), QStringLiteral("Prolongation of validity")};
  QStringList kinds;
  for (PVirtualNode n = tree->Tree->GetFirst(); n; n = tree->Tree->GetNext(n))
    for (int c = 0; c < tree->Tree->Header()->Count(); ++c) {
      const QString s = tree->GetCellText(n, c, false, false);
      EXPECT_FALSE(s == u"6" || s == u"Z") << s.toStdString();
      if (words.contains(s)) kinds << s;
    }
  EXPECT_EQ(kinds.mid(kinds.size() - 2), words);
  EXPECT_GT(tree->Tree->height(), tree->Tree->Header()->Height() + 2 * tree->Tree->DefaultNodeHeight());
  // the columns of automatic width share what the others leave
  tree->resize(640, tree->height());
  QApplication::processEvents();
  QList<int> widths;
  int total = 0;
  for (int c = 0; c < tree->Tree->Header()->Count(); ++c) {
    TmyVTreeColumn* col = tree->Tree->Header()->Column(c);
    if (!col->Visible()) continue;
    total += col->Width();
    widths << col->Width();
  }
  ASSERT_GE(widths.size(), 2);
  EXPECT_EQ(widths.at(widths.size() - 1), widths.at(widths.size() - 2));
  // the wrapping captions cut no word ("extension" of "Kind of extension")
  const QFontMetrics metrics(tree->Tree->Header()->font());
  for (int c = 0; c < tree->Tree->Header()->Count(); ++c) {
    TmyVTreeColumn* col = tree->Tree->Header()->Column(c);
    if (!col->Visible()) continue;
    for (const QString& word : col->Text().split(u' ', Qt::SkipEmptyParts))
      EXPECT_GT(col->Width(), metrics.horizontalAdvance(word)) << word.toStdString();
  }
  EXPECT_NEAR(total, tree->width() - 2 * tree->Tree->frameWidth(), 2);

  // deleting the last entry asks, naming its kind and dates; No (the default) keeps it, Yes deletes it
  FBoxes->QueueBoxAnswer(mrNo);
  Click(tree->btnDelLast);
  EXPECT_EQ(q->GetProtocolList()->Count(), entries + 2);
  const TMessageBoxRequest& asked = FBoxes->Boxes.last();
  const QString until = TMorvQualiRangeUtils::DateText(q->ValidUntil());
  for (const QString& part : {QStringLiteral("Prolongation of validity"), until})
    EXPECT_TRUE(asked.Text.contains(part)) << part.toStdString() << "\n" << asked.Text.toStdString();
  EXPECT_FALSE(asked.Text.contains(QStringLiteral("Confirmation (six months)"))) << asked.Text.toStdString();
  EXPECT_EQ(asked.DefaultButton, std::optional<TMsgDlgBtn>(mbNo));
  FBoxes->QueueBoxAnswer(mrYes);
  Click(tree->btnDelLast);
  EXPECT_EQ(q->GetProtocolList()->Count(), entries + 1);
  EXPECT_EQ(tree->Tree->TotalCount(), entries + 1);
}

// Berger's operator qualification is due for its confirmation within days
// (alert); once confirmed his row shows the icon of a welder with nothing
// due, as Adler's.
TEST_F(PropsPagesTest, ASixMonthConfirmationTakesTheAlarmIconOffTheWelderRow) {
  WithImages();
  Start();
  TffPropsQuali3* page = Quali3();
  ASSERT_NE(page, nullptr);
  TWelder* berger = WelderNamed("Berger");
  TWelder* adler = WelderNamed("Adler");
  ASSERT_EQ(berger->AlertSixM(), 3);
  ASSERT_EQ(adler->AlertSixM(), 1);
  const auto sixMonthIcon = [this](const TBaseData* AWelder) {
    TffWelderQualiTree* tree = Tree();
    PVirtualNode n = tree->NodeOfData(AWelder);
    tree->Tree->ScrollIntoView(n, false, false);
    QApplication::processEvents();
    const QRect icon = tree->AlarmIconRects(n, 0, tree->Tree->GetDisplayRect(n, 0)).first;
    return tree->Tree->viewport()->grab(icon).toImage();
  };
  ClickRow(Quali("Berger", 0));
  EXPECT_NE(sixMonthIcon(berger), sixMonthIcon(adler));
  TypeInto(page->eName, QStringLiteral("I. Pruefer"));
  Click(page->btnExtendSixMonth);
  EXPECT_EQ(berger->AlertSixM(), 1);
  EXPECT_EQ(sixMonthIcon(berger), sixMonthIcon(adler));
}

TEST_F(PropsPagesTest, TheValidityChoiceOffersThePeriodsOfTheNormAndShowsTheStoredCode) {
  Start();
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  TffPropsQuali3* page = Quali3();
  ASSERT_NE(page, nullptr);
  struct TCase {
    const char* Norm;
    const char* Welder;
    int Index;
    const char* Offered;  // every code offered contains it
  };
  const TCase cases[] = {
      {"E", "Adler", 0, "9606-1"},
      {"E", "Berger", 0, "14732"},
      {"A", "Adler", 1, ""},
      {"W", "Claus", 0, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Welder);
    SetNorm(QString::fromLatin1(c.Norm));
    TWeldQuali* q = Quali(c.Welder, c.Index);
    ClickRow(q);
    const QStringList codes = page->cbQualiExtensionCombo->Values();
    const QString stored = Text(q, "ValidRange");
    for (const QString& code : codes) EXPECT_TRUE(code.contains(QString::fromLatin1(c.Offered))) << code.toStdString();
    if (!stored.isEmpty()) {
      EXPECT_TRUE(codes.contains(stored));
      EXPECT_EQ(page->cbQualiExtensionCombo->Values().value(page->cbQualiExtensionCombo->currentIndex()), stored);
    }
    if (*c.Offered) EXPECT_GT(codes.size(), 1);
  }
}

// The validity choice of the shown qualification reads in the interface's
// language at once when the language is switched, without another click,
// and still names the stored period.
TEST_F(PropsPagesTest, TheValidityChoiceFollowsALanguageSwitch) {
  LoadLanguageData(QStringLiteral("de"), QStringLiteral("none"));
  Start();
  TffPropsQuali3* page = Quali3();
  ASSERT_NE(page, nullptr);
  TWeldQuali* q = Quali("Adler", 0);
  ASSERT_NE(q, nullptr);
  Set(q, "ValidRange", QStringLiteral("vawqsQualiExtension9606-1_3Y"));
  ClickRow(q);
  EXPECT_EQ(page->cbQualiExtensionCombo->currentText(),
            QStringLiteral("ISO 9606-1: erneute Prüfung alle drei Jahre (9.3 a)"));
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  FEnv->EventFIFO()->SendEvent(EV_LANGUAGE_CHANGED);
  QApplication::processEvents();
  EXPECT_EQ(page->cbQualiExtensionCombo->currentText(),
            QStringLiteral("ISO 9606-1: new test every three years (9.3 a)"));
  for (int i = 0; i < page->cbQualiExtensionCombo->count(); ++i)
    EXPECT_FALSE(page->cbQualiExtensionCombo->itemText(i).contains(QStringLiteral("Jahre")))
        << page->cbQualiExtensionCombo->itemText(i).toStdString();
  EXPECT_EQ(Text(q, "ValidRange"), QStringLiteral("vawqsQualiExtension9606-1_3Y"));
}

TEST_F(PropsPagesTest, AReadOnlyRegisterLeavesEveryEditorAndCommandReadOnly) {
  Start();
  // as a register from a newer program or a read-only file opens
  Reg()->FileInfo().SetFileState(TFileState::fsReadOnly);
  ASSERT_TRUE(Reg()->ReadOnly());
  ASSERT_GT(Reg()->GetWelders()->Count(), 0);
  TWelder* welder = WelderNamed(QStringLiteral("Berger"));
  ClickRow(welder);
  TffPropsWelder2* page = WelderPage();
  ASSERT_NE(page, nullptr);
  for (QLineEdit* e : page->findChildren<QLineEdit*>())
    if (!qobject_cast<QComboBox*>(e->parentWidget()) && !page->Docs()) {
      EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    }
  EXPECT_TRUE(page->mNotes->isReadOnly());
  EXPECT_FALSE(page->cbActive->isEnabled());
  EXPECT_FALSE(page->acPicLoad->isEnabled());
  EXPECT_FALSE(page->tbPhoto->isEnabled());
  if (welder->GetQualis()->Count() > 0) {
    ClickRow(welder->GetQualis()->Items(0));
    TffPropsQuali3* q3 = Quali3();
    ASSERT_NE(q3, nullptr);
    q3->eName->setText(QStringLiteral("Someone"));
    q3->UpdateActions();
    EXPECT_FALSE(q3->btnExtendSixMonth->isEnabled());
    EXPECT_FALSE(q3->cbActive->isEnabled());
    EXPECT_TRUE(q3->eQualiPrufDate->isReadOnly());
    EXPECT_FALSE(q3->toolBarDate1->isEnabled());
  }
}

}  // namespace
