// The page selector of the ASME/AWS form and the type-of-test lists: rows
// per process as processes come and go, the default exam templates, the
// performed tests with the look-up list of test types and its filter,
// stepping a cell through its list, and the values dialog of fracture and
// macro tests.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include "QualiFormsSupport.h"
#include "data/node/ItemList.h"
#include "lang/ExamA.h"
#include "lang/Lingua.h"
#include "lang/RegisterLang.h"
#include "lang/texts/Texte.h"
#include "support/TestSupport.h"
#include "views/lookup/LookUpDlg.h"
#include "welderui/editor/ExamALookupTree.h"
#include "welderui/editor/ExamAValuesDlg.h"
#include "welderui/editor/ExamTrees.h"
#include "welderui/editor/PropsSelector.h"
#include "welderui/editor/ScopeTree.h"

using namespace morv;
using namespace welderuitest;

namespace {

class ExamListsTest : public QualiFormsTest {
 protected:
  TffQualiPropsSelector* Selector() const {
    auto forms = SubFormsOf<TffQualiPropsSelector>();
    return forms.empty() ? nullptr : forms.front();
  }
  QStringList Captions() const {
    QStringList c;
    for (auto* row : Selector()->Rows()) c << Selector()->GetCaption(row);
    return c;
  }
  // Clicks the selector's row of that caption.
  void ClickRow(const QString& ACaption) {
    TffQualiPropsSelector* s = Selector();
    for (auto* row : s->Rows())
      if (s->GetCaption(row) == ACaption) {
        const QRect r = s->SelectorTree->GetDisplayRect(s->HH->Node(row), 0);
        ASSERT_FALSE(r.isEmpty());
        ClickAt(s->SelectorTree, r.center());
        return;
      }
    FAIL() << ACaption.toStdString();
  }
  static QString Of(const TBaseData* AData, const char* AName) {
    const TValueData* v = AData ? AData->ValueD(QString::fromLatin1(AName)) : nullptr;
    return v ? v->GetS() : QString();
  }
  TffWelderQualiExamALookupTree* LookupList() const {
    auto forms = SubFormsOf<TffWelderQualiExamALookupTree>();
    return forms.empty() ? nullptr : forms.front();
  }
  TItemList* ExamAList() const { return dynamic_cast<TItemList*>(Copy()->DataD(QStringLiteral("ExamAList"))); }
  // Answers the values dialog with AFill, then OK or Cancel; records the card shown.
  void AnswerValues(std::function<void(TffExamAValuesDlg01*)> AFill, bool AOk) {
    FBoxes->QueueDialog([this, AFill, AOk](QObject* ADialog) {
      QDialog* d = ShowDialog(ADialog);
      auto* dlg = d ? d->findChild<TffExamAValuesDlg01*>() : nullptr;
      if (!dlg) return int(mrNone);
      FCard = dlg->CardPanel1->currentWidget() == dlg->CardFracture ? "fracture" : "macro";
      if (AFill) AFill(dlg);
      TEditorScene::Click(AOk ? dlg->btnOK : dlg->btnCancel);
      return d->result();
    });
  }
  static void TypeInto(QLineEdit* ABox, const QString& AText) {
    ABox->setFocus();
    QTest::keyClicks(ABox, AText);
  }
  QString FCard;
};

// ------------------------------------------------------------ page selector

TEST_F(ExamListsTest, SelectorRowsFollowProcessesAddedAndDeleted) {
  TWelder* w = AddWelder("Kim");
  Open(w, UsQuali(w, "ASME Sect. IX", "A", "W", 2));
  auto* asme = dynamic_cast<TffQualiMainASME*>(Form());
  ASSERT_NE(asme, nullptr);
  ASSERT_NE(Selector(), nullptr);
  EXPECT_EQ(Captions(), (QStringList{"General", "Base metals", "Test data / range of qualification", "Process 1",
                                     "Process 2", "Type of test", "Testing centres"}));
  EXPECT_EQ(asme->PagesQuali->currentWidget(), asme->PageQualiOverview);
  TWeldQualiProcessList* processes = Copy()->GetProcesses();
  // a process row shows its page and focuses its process
  ClickRow("Process 2");
  EXPECT_EQ(processes->FocusedData(), processes->ItemData(1));
  EXPECT_EQ(asme->PagesQuali->currentWidget(), asme->ProcessPage(dynamic_cast<TBaseItem*>(processes->ItemData(1))));
  ClickRow("Type of test");
  EXPECT_EQ(asme->PagesQuali->currentWidget(), asme->PageExamA);
  EXPECT_EQ(processes->FocusedData(), nullptr);
  // a third process: its row after process 2, focused, its page shown
  ClickRow("Process 2");
  TEditorScene::ClickAction(asme->tbProcess, asme->acAddProcess);
  ASSERT_EQ(processes->Count(), 3);
  EXPECT_EQ(Captions(), (QStringList{"General", "Base metals", "Test data / range of qualification", "Process 1",
                                     "Process 2", "Process 3", "Type of test", "Testing centres"}));
  auto* third = dynamic_cast<TBaseItem*>(processes->ItemData(2));
  EXPECT_EQ(Selector()->FocusedRow()->Process.get(), third);
  EXPECT_EQ(asme->PagesQuali->currentWidget(), asme->ProcessPage(third));
  // process 2 deleted: its row goes, the others are numbered anew
  ClickRow("Process 2");
  TEditorScene::ClickAction(asme->tbProcess, asme->acDeleteProcess);
  ASSERT_EQ(processes->Count(), 2);
  EXPECT_EQ(Captions(), (QStringList{"General", "Base metals", "Test data / range of qualification", "Process 1",
                                     "Process 2", "Type of test", "Testing centres"}));
  EXPECT_EQ(Selector()->Rows()[4]->Process.get(), third);
}

TEST_F(ExamListsTest, SelectorLookAndHotRow) {
  TWelder* w = AddWelder("Kim");
  Open(w, UsQuali(w, "AWSD1120", "W", "O", 1));
  TffQualiPropsSelector* s = Selector();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(TffQualiPropsSelector::FocusedColor(), QColor(186, 203, 242));
  EXPECT_EQ(TffQualiPropsSelector::HotColor(), QColor(204, 215, 245));
  EXPECT_EQ(s->SelectorTree->palette().color(QPalette::Active, QPalette::Highlight), QColor(186, 203, 242));
  EXPECT_FALSE(s->SelectorTree->Header()->isVisible());
  PVirtualNode second = s->HH->Node(s->Rows()[1]);
  const QRect r = s->SelectorTree->GetDisplayRect(second, 0);
  EXPECT_EQ(r.height(), 30);
  QTest::mouseMove(s->SelectorTree->viewport(), r.center());
  QApplication::processEvents();
  EXPECT_EQ(s->HotNode(), second);
}

TEST_F(ExamListsTest, EverySelectorCaptionIsReadInFullInTheNarrowPanel) {
  TWelder* w = AddWelder("Kim");
  Open(w, UsQuali(w, "ASME Sect. IX", "A", "W", 1));
  auto* asme = dynamic_cast<TffQualiMainASME*>(Form());
  ASSERT_NE(asme, nullptr);
  TffQualiPropsSelector* s = Selector();
  ASSERT_NE(s, nullptr);
  ClickRow("Process 1");
  TEditorScene::ClickAction(asme->tbProcess, asme->acAddProcess);
  ASSERT_EQ(s->Rows().size(), 7u);
  const QFontMetrics fm(s->SelectorTree->font());
  for (auto* row : s->Rows()) {
    const QString text = s->GetCaption(row);
    SCOPED_TRACE(text.toStdString());
    PVirtualNode n = s->HH->Node(row);
    // the cell less the text margins of the row
    const QRect r = s->SelectorTree->GetDisplayRect(n, 0);
    const int width = r.width() - 8;
    ASSERT_GT(width, 0);
    const bool oneLine = fm.horizontalAdvance(text) <= width;
    const bool wrapped = s->SelectorTree->MultiLine(n) &&
                         fm.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, text).height() <= r.height();
    EXPECT_TRUE(oneLine || wrapped) << fm.horizontalAdvance(text) << " px in " << width;
  }
}

// ------------------------------------------------------------ type of test (ISO) and templates

TEST_F(ExamListsTest, DefaultRowsAreTheSevenKindsOfTest) {
  TWelder* w = AddWelder("Kim");
  TWeldQuali* q = AddQuali(w, "ISO 9606-1", "E", "W");
  TWeldQualiExamList* exams = q->GetExamList();
  ASSERT_EQ(exams->Count(), 7);
  for (int i = 0; i < 7; ++i) {
    const QString type = Of(exams->ItemData(i), "TypeC");
    EXPECT_EQ(type, QString::fromUtf8(TffDefaultExamTree::KindTexts()[size_t(i)]));
    EXPECT_EQ(TffDefaultExamTree::TestKind(type), i) << type.toStdString();
  }
  EXPECT_EQ(TffDefaultExamTree::TestKind("Durchstrahlungsprüfung"), 1);
  EXPECT_EQ(TffDefaultExamTree::TestKind("Härteprüfung"), 0);
  EXPECT_EQ(TffDefaultExamTree::TestKind("biegeprüfung"), 0);
}

TEST_F(ExamListsTest, TemplateSetsEveryRowByItsKindOfTest) {
  TWelder* w = AddWelder("Kim");
  TWeldQuali* q = AddQuali(w, "ISO 9606-1", "E", "W");
  // a row of no known kind gets the visual test's pair
  TWeldQualiExamList* source = q->GetExamList();
  TBaseData* odd = TListServices::CreateNode(source->MaItem()->GetDataName(), source->MaItem());
  source->Add(odd);
  Set(odd, "TypeC", "Härteprüfung");
  Open(w, q);
  auto defaults = SubFormsOf<TffDefaultExamTree>();
  ASSERT_EQ(defaults.size(), 1u);
  TffDefaultExamTree* d = defaults[0];
  ASSERT_EQ(d->TemplateCount(), 4);
  EXPECT_EQ(d->Template(2)->CaptionLangID, "xlT_RT");
  EXPECT_EQ(d->Template(2)->Caption, "Radiographic testing (RT)");
  EXPECT_EQ(d->btnOK->text(), "<< Accept");
  // the template row clicked, then the button
  Form()->PagesQuali->setCurrentWidget(Form()->PageExamE);
  Form()->PagesLookup->setCurrentWidget(Form()->PageExamESetter);
  QApplication::processEvents();
  const QRect rt = d->Tree->GetDisplayRect(d->HH->Node(d->Template(2)), NoColumn);
  ASSERT_FALSE(rt.isEmpty());
  ClickAt(d->Tree, rt.center());
  TEditorScene::Click(d->btnOK);
  TWeldQualiExamList* exams = Copy()->GetExamList();
  ASSERT_EQ(exams->Count(), 8);
  for (int i = 0; i < exams->Count(); ++i) {
    TBaseData* row = exams->ItemData(i);
    const QString type = Of(row, "TypeC");
    const QString pair = Of(row, "Passed") + u'/' + Of(row, "Demanded");
    const QString want = type == u"Sichtprüfung" || type == u"Härteprüfung" ? "ja/-" : type == u"RT / UT" ? "RT/-" : "-/x";
    EXPECT_EQ(pair, want) << type.toStdString();
  }
  // a double click on the bend test takes that one
  DoubleClickAt(d->Tree, d->Tree->GetDisplayRect(d->HH->Node(d->Template(3)), NoColumn).center());
  EXPECT_EQ(Of(exams->byType("Biegeprüfung"), "Passed"), "ja");
  EXPECT_EQ(Of(exams->byType("RT / UT"), "Passed"), "-");
}

TEST_F(ExamListsTest, DoubleClickStepsThroughTheListAndWraps) {
  TWelder* w = AddWelder("Kim");
  Open(w, AddQuali(w, "ISO 9606-1", "E", "W"));
  auto trees = SubFormsOf<TffWelderQualiExamETree>();
  ASSERT_EQ(trees.size(), 1u);
  TffWelderQualiExamETree* t = trees[0];
  Form()->PagesQuali->setCurrentWidget(Form()->PageExamE);
  QApplication::processEvents();
  // 200 pixels each, all but the first centred
  for (int c = 0; c < t->Tree->Header()->Count(); ++c) {
    EXPECT_EQ(t->Tree->Header()->Column(c)->Width(), 200 * t->GetCurrentFormPPI() / 96);
    EXPECT_EQ(t->Tree->Header()->Column(c)->Alignment() == Qt::AlignCenter, c > 0);
  }
  auto columnOf = [t](const char* AName) {
    for (int c = 0; c < t->Tree->Header()->Count(); ++c)
      if (const TValueData* v = t->GetValue(t->Tree->GetFirst(), c); v && v->GetXMLName() == QLatin1String(AName))
        return c;
    return -1;
  };
  TBaseData* visual = Copy()->GetExamList()->ItemData(0);
  struct Step {
    const char* value;
    const char* from;
    const char* to;
  };
  // "Demanded" holds two entries; "Passed" three, the last back to the first
  const Step steps[] = {{"Demanded", "-", "x"}, {"Demanded", "x", "-"}, {"Passed", "-", "ja"}, {"Passed", "ja", "nein"},
                        {"Passed", "unlisted", "unlisted"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.value) + " " + s.from);
    const int c = columnOf(s.value);
    ASSERT_GE(c, 0);
    visual->ValueD(QString::fromLatin1(s.value))->SetValue(QString::fromUtf8(s.from));
    PVirtualNode row = t->NodeOf(visual);
    t->Tree->FlushChanges();
    const QRect r = t->Tree->GetDisplayRect(row, c);
    ASSERT_FALSE(r.isEmpty());
    ClickAt(t->Tree, r.center());
    t->Tree->CancelEditNode();
    DoubleClickAt(t->Tree, r.center());
    t->Tree->CancelEditNode();
    EXPECT_EQ(Of(visual, s.value), QString::fromUtf8(s.to));
  }
  EXPECT_FALSE(qualieditor::StepLookupValue(nullptr));
}

// ------------------------------------------------------------ performed tests (ASME/AWS)

TEST_F(ExamListsTest, LookUpListFiltersByNormAndJointType) {
  TWelder* w = AddWelder("Kim");
  Open(w, UsQuali(w, "ASME Sect. IX", "A", "W", 1));
  TffWelderQualiExamALookupTree* list = LookupList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Tree->Header()->Count(), 3);
  EXPECT_TRUE(list->Filtered());
  EXPECT_TRUE(list->acFilterOnOff->isChecked());
  // no joint type: the 19 ASME types
  EXPECT_EQ(list->ShownTypes().size(), 19);
  // the joint type typed into the scope table refilters at once
  TffScopeTree* scope = SubFormFor<TffScopeTree>(Copy()->GetWQScopes());
  ASSERT_NE(scope, nullptr);
  PVirtualNode row = nullptr;
  for (PVirtualNode n = scope->Tree->GetFirst(); n; n = scope->Tree->GetNext(n))
    if (const TValueData* v = scope->GetValue(n, 1); v && v->GetXMLName() == u"wqsJointtype3") row = n;
  ASSERT_NE(row, nullptr);
  scope->TreeNewText(row, 1, "vaPipeFillet");
  EXPECT_EQ(list->ShownTypes(),
            (QStringList{"vaExamA_VT1", "vaExamA_fracture2", "vaExamA_macro2", "vaExamA_macro3"}));
  // the filter off shows every type
  Form()->SetQualiPropsViewSite(qsTestTypes);
  QApplication::processEvents();
  TEditorScene::ClickAction(list->ToolBar1, list->acFilterOnOff);
  EXPECT_FALSE(list->Filtered());
  EXPECT_EQ(list->ShownTypes().size(), ExamAData().Count());
  EXPECT_EQ(ExamAData().Count(), 39);
  TEditorScene::ClickAction(list->ToolBar1, list->acFilterOnOff);
  EXPECT_EQ(list->ShownTypes().size(), 4);
  list->ExecuteTask("ReloadData", {});
  EXPECT_EQ(list->ShownTypes().size(), 4);
  // the titles of fracture and macro tests say which values belong there
  const TLU_ExamAItem* fracture = nullptr;
  for (const auto& item : ExamAData().Items())
    if (item->TypeOfTest == u"vaExamA_fracture2") fracture = item.get();
  ASSERT_NE(fracture, nullptr);
  EXPECT_EQ(list->CellText(fracture, "Title"),
            "Fillet weld fracture test, pipe Length and percent of defects: ____ mm / ____ %");
  EXPECT_EQ(list->CellText(fracture, "AccCriteria"), "QW-182");
}

TEST_F(ExamListsTest, AwsQualificationShowsTheAwsTypes) {
  TWelder* w = AddWelder("Kim");
  Open(w, UsQuali(w, "AWSD1120", "W", "W", 1));
  ASSERT_NE(LookupList(), nullptr);
  EXPECT_EQ(LookupList()->ShownTypes().size(), 20);
  EXPECT_TRUE(LookupList()->ShownTypes().contains("vaExamA_VT2"));
}

TEST_F(ExamListsTest, FractureTestTakenOverWithCancelAndMacroWithValues) {
  TWelder* w = AddWelder("Kim");
  Open(w, UsQuali(w, "ASME Sect. IX", "A", "W", 1));
  Form()->SetQualiPropsViewSite(qsTestTypes);
  QApplication::processEvents();
  TffWelderQualiExamALookupTree* list = LookupList();
  ASSERT_NE(list, nullptr);
  TItemList* exams = ExamAList();
  ASSERT_NE(exams, nullptr);
  const int before = exams->Count();
  // nothing focused: nothing added
  list->SendExamA();
  EXPECT_EQ(exams->Count(), before);
  // a fracture test by double click, the dialog cancelled: added all the same, without values
  ASSERT_TRUE(list->FocusType("vaExamA_fracture1"));
  AnswerValues([](TffExamAValuesDlg01* D) { TypeInto(D->eFractureLengt, "12"); }, false);
  DoubleClickAt(list->Tree, list->Tree->GetDisplayRect(list->Tree->FocusedNode(), 0).center());
  EXPECT_EQ(FCard, "fracture");
  ASSERT_EQ(exams->Count(), before + 1);
  TBaseData* fracture = exams->ItemData(before);
  EXPECT_EQ(Of(fracture, "TypeOfTest"), "vaExamA_fracture1");
  EXPECT_EQ(Of(fracture, "AccCriteria"), "QW-182");
  const TValueInfo* info = fracture->ValueD("TypeOfTest")->FindSubInfo();
  EXPECT_TRUE(!info || (!info->GetExists("Length") && !info->GetExists("Percentage")));
  // a macro test through the button, with values; an empty box keeps no value
  ASSERT_TRUE(list->FocusType("vaExamA_macro1"));
  AnswerValues(
      [](TffExamAValuesDlg01* D) {
        TypeInto(D->eMacroFilletSize1, "6");
        TypeInto(D->eMacroFilletSize2, "7.5");
        TEditorScene::Click(D->rbConvexity);
      },
      true);
  TEditorScene::ClickAction(list->ToolBar1, list->acSendExamA);
  EXPECT_EQ(FCard, "macro");
  ASSERT_EQ(exams->Count(), before + 2);
  const TValueData* macro = exams->ItemData(before + 1)->ValueD("TypeOfTest");
  ASSERT_NE(macro->FindSubInfo(), nullptr);
  EXPECT_EQ(macro->FindSubInfo()->GetValue("FilletSize1"), "6");
  EXPECT_EQ(macro->FindSubInfo()->GetValue("FilletSize2"), "7.5");
  EXPECT_EQ(macro->FindSubInfo()->GetValue("ConType"), "Convex");
  EXPECT_FALSE(macro->FindSubInfo()->GetExists("ConValue"));
  // a test that asks for nothing goes in at once
  ASSERT_TRUE(list->FocusType("vaExamA_VT1"));
  const int dialogs = FBoxes->Dialogs.size();
  TEditorScene::ClickAction(list->ToolBar1, list->acSendExamA);
  EXPECT_EQ(FBoxes->Dialogs.size(), dialogs);
  EXPECT_EQ(exams->Count(), before + 3);
  // the performed tests read as their names, with the values typed, never as their codes
  auto performed = SubFormsOf<TffWelderQualiExamATree>();
  ASSERT_FALSE(performed.empty());
  TmyVTree* t = performed.front()->Tree;
  t->FlushChanges();
  QStringList shown;
  for (PVirtualNode n = t->GetFirst(); n; n = t->GetNext(n)) shown << t->Text(n, 0);
  ASSERT_EQ(shown.size(), before + 3);
  for (const QString& text : shown) EXPECT_FALSE(text.contains(u"vaExamA")) << text.toStdString();
  EXPECT_TRUE(shown[before].startsWith(u"Fillet weld fracture test, plate")) << shown[before].toStdString();
  EXPECT_TRUE(shown[before].contains(u"____")) << shown[before].toStdString();
  EXPECT_TRUE(shown[before + 1].startsWith(u"Macro examination, plate fillet")) << shown[before + 1].toStdString();
  EXPECT_TRUE(shown[before + 1].contains(u"6 x 7.5 mm")) << shown[before + 1].toStdString();
  EXPECT_EQ(shown[before + 2], "Visual examination (QW-302.4)");
}

// The catalogue's remark "see ASME IX - ..." reads in the program's
// language in the look-up list; the reference itself stays.
TEST_F(ExamListsTest, TheRemarkOfAnExamTypeSpeaksTheUsersLanguage) {
  const QString was = Lingua().GetLingua(), wasA = Lingua().GetLinguaA();
  TWelder* w = AddWelder("Kim");
  Open(w, UsQuali(w, "ASME Sect. IX", "A", "W", 1));
  TffWelderQualiExamALookupTree* list = LookupList();
  ASSERT_NE(list, nullptr);
  const TLU_ExamAItem* visual = nullptr;
  for (const auto& item : ExamAData().Items())
    if (item->TypeOfTest == u"vaExamA_VT1") visual = item.get();
  ASSERT_NE(visual, nullptr);
  for (const auto& [lang, remark] : {std::pair{"de", "siehe ASME IX - QW-452.1 (a)"},
                                     std::pair{"en", "see ASME IX - QW-452.1 (a)"}}) {
    SCOPED_TRACE(lang);
    Lingua().SetLingua(QString::fromLatin1(lang), QStringLiteral("none"));
    EXPECT_EQ(list->CellText(visual, "Remark"), QString::fromUtf8(remark));
  }
  // taken over under German, the test keeps the catalogue's remark: the tests performed show it in the
  // interface's language, an English printout in English
  Lingua().SetLingua(QStringLiteral("de"), QStringLiteral("none"));
  ASSERT_TRUE(list->FocusType("vaExamA_VT1"));
  list->SendExamA();
  TBaseListBBase* exams = ExamAList();
  ASSERT_GT(exams->Count(), 0);
  const TBaseData* remark = exams->ItemData(exams->Count() - 1)->DataD(QStringLiteral("Remark"));
  ASSERT_NE(remark, nullptr);
  EXPECT_EQ(TMorvTexte::TreeText(remark), QStringLiteral("siehe ASME IX - QW-452.1 (a)"));
  const QString print1 = Lingua().GetPrintLangID1();
  Lingua().SetPrintLangID1(QStringLiteral("en"));
  EXPECT_EQ(TMorvTexte::PrintText(remark), QStringLiteral("see ASME IX - QW-452.1 (a)"));
  Lingua().SetPrintLangID1(print1);
  Lingua().SetLingua(was, wasA);
}

TEST_F(ExamListsTest, ValuesDialogSpeaksTheUsersLanguage) {
  const QString was = Lingua().GetLingua(), wasA = Lingua().GetLinguaA();
  struct Case {
    const char* lang;
    const char* title;
    const char* length;
    const char* fillet;
  };
  for (const Case& c : {Case{"de", "Messwerte eingeben", "Länge:", "Schenkellängen"},
                        Case{"en", "Input values", "Length:", "Fillet size"}}) {
    SCOPED_TRACE(c.lang);
    Lingua().SetLingua(QString::fromLatin1(c.lang), QStringLiteral("none"));
    TffExamAValuesDlg01 dlg;
    dlg.EnsureCreated();
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(dlg.lblLength->text(), QString::fromUtf8(c.length));
    EXPECT_EQ(dlg.gbFilletSize->title(), QString::fromUtf8(c.fillet));
    EXPECT_FALSE(dlg.rbConcavity->text().isEmpty());
  }
  Lingua().SetLingua(was, wasA);
}

TEST_F(ExamListsTest, NumbersTypedInTheUsersFormatAreKeptAsDecimals) {
  morvtest::LocaleGuard german(QStringLiteral("de_DE"));
  TWelder* w = AddWelder("Kim");
  TWeldQuali* q = UsQuali(w, "ASME Sect. IX", "A", "W", 1);
  auto* list = dynamic_cast<TItemList*>(q->DataD(QStringLiteral("ExamAList")));
  std::unique_ptr<TBaseData> exam(TListServices::CreateNode(QStringLiteral("ExamA"), list->MaItem()));
  exam->ValueD("TypeOfTest")->SetValue("vaExamA_fracture2");
  AnswerValues(
      [](TffExamAValuesDlg01* D) {
        EXPECT_TRUE(D->eFractureLengt->hasFocus() || !D->isActiveWindow());
        TypeInto(D->eFractureLengt, "2,5");
        TypeInto(D->eFracturePercentage, "10");
      },
      true);
  EXPECT_TRUE(TffExamAValuesDlg01::Execute1(exam.get()));
  EXPECT_EQ(FCard, "fracture");
  const TValueInfo* info = exam->ValueD("TypeOfTest")->FindSubInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetValue("Length"), "2.5");
  EXPECT_EQ(info->GetValue("Percentage"), "10");
}

// A number the user's language reads as two ("2.5" where decimals are
// written "2,5") keeps the dialog open at OK with a word naming the decimal
// separator; the corrected text goes in.
TEST_F(ExamListsTest, ANumberInAnotherLanguagesFormIsRefusedAtOK) {
  const struct {
    const char* Language;
    const char* Locale;
    const char* Typed;
    const char* Said;
    const char* Corrected;
  } cases[] = {
      {"de", "de_DE", "2.5", "\"2.5\" ist hier keine Zahl: Schreiben Sie Dezimalstellen mit \",\"", "2,5"},
      {"en", "en_GB", "2,5", "\"2,5\" is no number here: write decimals with \".\"", "2.5"},
  };
  InstallControlsTexts();  // as start-up does
  const QString was = Lingua().GetLingua(), wasA = Lingua().GetLinguaA();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    morvtest::LocaleGuard locale(QString::fromLatin1(c.Locale));
    Lingua().SetLingua(QString::fromLatin1(c.Language), QStringLiteral("none"));
    TWelder* w = AddWelder("Kim");
    TWeldQuali* q = UsQuali(w, "ASME Sect. IX", "A", "W", 1);
    auto* list = dynamic_cast<TItemList*>(q->DataD(QStringLiteral("ExamAList")));
    std::unique_ptr<TBaseData> exam(TListServices::CreateNode(QStringLiteral("ExamA"), list->MaItem()));
    exam->ValueD("TypeOfTest")->SetValue("vaExamA_fracture2");
    const qsizetype boxes = FBoxes->Boxes.size();
    QString said;
    bool open = false;
    FBoxes->QueueDialog([&](QObject* ADialog) {
      QDialog* d = ShowDialog(ADialog);
      auto* dlg = d ? d->findChild<TffExamAValuesDlg01*>() : nullptr;
      if (!dlg) return int(mrNone);
      TypeInto(dlg->eFractureLengt, QString::fromLatin1(c.Typed));
      TEditorScene::Click(dlg->btnOK);
      open = d->isVisible();
      if (FBoxes->Boxes.size() > boxes) said = FBoxes->Boxes.last().Text;
      EXPECT_EQ(dlg->eFractureLengt->text(), QString::fromLatin1(c.Typed));
      dlg->eFractureLengt->selectAll();
      TypeInto(dlg->eFractureLengt, QString::fromLatin1(c.Corrected));
      TEditorScene::Click(dlg->btnOK);
      return d->result();
    });
    EXPECT_TRUE(TffExamAValuesDlg01::Execute1(exam.get()));
    EXPECT_TRUE(open);
    EXPECT_TRUE(said.startsWith(QString::fromUtf8(c.Said))) << said.toStdString();
    const TValueInfo* info = exam->ValueD("TypeOfTest")->FindSubInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetValue("Length"), "2.5");
  }
  Lingua().SetLingua(was, wasA);
}

TEST_F(ExamListsTest, PerformedTestsAddDeleteAndMultiLineRows) {
  TWelder* w = AddWelder("Kim");
  Open(w, UsQuali(w, "ASME Sect. IX", "A", "W", 1));
  Form()->SetQualiPropsViewSite(qsTestTypes);
  QApplication::processEvents();
  auto trees = SubFormsOf<TffWelderQualiExamATree>();
  ASSERT_EQ(trees.size(), 1u);
  TffWelderQualiExamATree* t = trees[0];
  TItemList* exams = ExamAList();
  TEditorScene::ClickAction(t->ToolBar1, t->acExamAAdd);
  TEditorScene::ClickAction(t->ToolBar1, t->acExamAAdd);
  ASSERT_EQ(exams->Count(), 2);
  t->Tree->FlushChanges();
  for (PVirtualNode n = t->Tree->GetFirst(); n; n = t->Tree->GetNext(n)) {
    t->Tree->InitNodeIfNeeded(n);
    EXPECT_TRUE(t->Tree->MultiLine(n));
  }
  // the new one goes after the focused one
  TBaseData* first = exams->ItemData(0);
  exams->SetFocusedData(first);
  TEditorScene::ClickAction(t->ToolBar1, t->acExamAAdd);
  ASSERT_EQ(exams->Count(), 3);
  EXPECT_EQ(exams->ItemData(0), first);
  TBaseData* inserted = exams->ItemData(1);
  exams->SetFocusedData(inserted);
  TEditorScene::ClickAction(t->ToolBar1, t->acExamADelete);
  ASSERT_EQ(exams->Count(), 2);
  EXPECT_EQ(exams->ItemData(0), first);
}

// A stored test with values opens two lines tall, as it was when it was
// entered: the name's column takes the free width before the rows are
// measured.
TEST_F(ExamListsTest, AStoredTestWithValuesOpensTwoLinesTall) {
  TWelder* w = AddWelder("Kim");
  TWeldQuali* q = UsQuali(w, "ASME Sect. IX", "A", "W", 1);
  auto* list = dynamic_cast<TItemList*>(q->DataD(QStringLiteral("ExamAList")));
  ASSERT_NE(list, nullptr);
  TBaseData* exam = TListServices::CreateNode(QStringLiteral("ExamA"), list->MaItem());
  TValueData* type = exam->ValueD(QStringLiteral("TypeOfTest"));
  type->SetValue(QStringLiteral("vaExamA_fracture1"));
  type->SubInfo().SetValue(QStringLiteral("Length"), QStringLiteral("12.5"));
  type->SubInfo().SetValue(QStringLiteral("Percentage"), QStringLiteral("10"));
  list->Add(exam);
  Open(w, q);
  Form()->SetQualiPropsViewSite(qsTestTypes);
  QApplication::processEvents();
  auto trees = SubFormsOf<TffWelderQualiExamATree>();
  ASSERT_EQ(trees.size(), 1u);
  TmyVTree* t = trees[0]->Tree;
  PVirtualNode row = t->GetFirst();
  ASSERT_NE(row, nullptr);
  EXPECT_GT(t->Header()->Column(0)->Width(), 400);
  const int line = QFontMetrics(t->font()).height();
  EXPECT_LE(t->NodeHeight(row), 2 * line + 12) << t->NodeHeight(row) << " px for lines of " << line;
}

// The side panel shows the list of the cell the user is in: moving from a
// process page to the performed tests leaves it empty until a cell of a
// test with a list (its result) is entered.
TEST_F(ExamListsTest, SidePanelFollowsThePageTheSelectorShows) {
  TWelder* w = AddWelder("Kim");
  Open(w, UsQuali(w, "ASME Sect. IX", "A", "W", 1));
  TffLookUpDlg* panel = Form()->LookUpDlg();
  TffQualiPropsSelector* s = Selector();
  ASSERT_NE(s, nullptr);
  const auto clickSite = [&](TQualiPropsViewSite ASite) {
    const QRect r = s->SelectorTree->GetDisplayRect(s->HH->Node(s->ItemList.bySite(ASite)), 0);
    ASSERT_FALSE(r.isEmpty());
    ClickAt(s->SelectorTree, r.center());
  };
  // clicks the cell of AColumn in the row that shows AValue
  const auto clickCell = [](TffMatrixTreeBase* ATable, const TValueData* AValue, int AColumn) {
    ATable->Tree->FlushChanges();
    for (PVirtualNode n = ATable->Tree->GetFirst(); n; n = ATable->Tree->GetNext(n))
      if (ATable->GetValue(n, AColumn) == AValue) {
        ATable->Tree->ScrollIntoView(n, false, false);
        QApplication::processEvents();
        const QRect r = ATable->Tree->GetDisplayRect(n, AColumn);
        ASSERT_FALSE(r.isEmpty());
        ClickAt(ATable->Tree, QPoint(r.left() + 20, r.center().y()));
        return;
      }
    FAIL() << "no cell shows " << AValue->GetXMLName().toStdString();
  };
  clickSite(qsQualiProcess);
  auto* process = dynamic_cast<TWeldQualiProcess*>(Copy()->GetProcesses()->ItemData(0));
  auto* table = SubFormFor<TffScopeTree>(process->GetWQScopes());
  ASSERT_NE(table, nullptr);
  TValueData* position = process->GetWQScopes()->byType("T")->ValueNoL("wqsPosition");
  clickCell(table, position, 1);
  ASSERT_EQ(panel->LinkedValue(), position);
  ASSERT_FALSE(panel->LookupInfo().LookupItemName.isEmpty());

  clickSite(qsTestTypes);
  EXPECT_EQ(panel->LinkedValue(), nullptr);
  EXPECT_TRUE(panel->LookupInfo().LookupItemName.isEmpty());
  int shown = 0;
  for (PVirtualNode n = panel->LookupTree->GetFirst(); n; n = panel->LookupTree->GetNext(n))
    shown += panel->LookupTree->IsVisible(n) ? 1 : 0;
  EXPECT_EQ(shown, 0);

  ASSERT_TRUE(LookupList()->FocusType(QStringLiteral("vaExamA_VT1")));
  LookupList()->SendExamA();
  auto trees = SubFormsOf<TffWelderQualiExamATree>();
  ASSERT_EQ(trees.size(), 1u);
  TValueData* results = ExamAList()->ItemData(0)->ValueD(QStringLiteral("Results"));
  ASSERT_NE(results, nullptr);
  int column = -1;
  for (int c = 0; c < trees[0]->Tree->Header()->Count() && column < 0; ++c)
    if (trees[0]->GetValue(trees[0]->Tree->GetFirst(), c) == results) column = c;
  ASSERT_GE(column, 0);
  clickCell(trees[0], results, column);
  EXPECT_EQ(panel->LinkedValue(), results);
  EXPECT_FALSE(panel->LookupInfo().LookupItemName.isEmpty());
}

}  // namespace
