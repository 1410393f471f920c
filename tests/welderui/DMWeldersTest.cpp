// The welder commands of TDMWelders with stand-ins registered under the
// window names and scripted message boxes: the pool, new and edited
// qualifications, delete with its question, copy and paste, enabling, the
// date commands, the extensions from bound input fields, and the printouts.

#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "WelderUITestSupport.h"
#include "controls/ActionLink.h"
#include "controls/edits/MyEdits2.h"
#include "data/io/MorvIO.h"
#include "data/node/SelDatas.h"
#include "framework/DateUtils.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "lang/io/RegisterIO.h"
#include "views/CtrlAction.h"
#include "views/DMImages.h"
#include "welders/QualiNorm.h"

using namespace morv;
using namespace welderuitest;

namespace {

TEST_F(WelderUITest, PoolHoldsThe29CommandsInOrder) {
  const QStringList& names = TDMWelders::PoolNames();
  ASSERT_EQ(names.size(), 29);
  EXPECT_EQ(names.first(), "acWelderAdd");
  EXPECT_EQ(names[7], "acWQPrint");
  EXPECT_EQ(names.last(), "acExtendCertPlan2");
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_NE(FDM->Action(name), nullptr);
    EXPECT_EQ(FActionPool.GetAction(name), FDM->Action(name));
  }
  EXPECT_EQ(FDM->Action("acWQPrint")->objectName(), "acPrint");
  EXPECT_NE(dynamic_cast<TExtensionAction*>(FDM->Action("acExtendCertPlan1")), nullptr);
  EXPECT_EQ(FDM->Action("acNothing"), nullptr);
  EXPECT_EQ(FDM->ILAlarm48().Count(), 3);
}

TEST_F(WelderUITest, NewQualificationThroughDialogAndEditor) {
  RegisterStandIns();
  TWelder* w = AddWelder("Kim");
  Reg()->SetFocusedData(w);
  SetNorm("E");
  ASSERT_TRUE(Run("acQualiAdd"));
  EXPECT_EQ(Record().NewDlgAsked, 1);
  EXPECT_EQ(Record().EditorWelder, w);
  ASSERT_EQ(w->GetQualis()->Count(), 1);
  auto* q = dynamic_cast<TWeldQuali*>(w->GetQualis()->ItemData(0));
  EXPECT_EQ(Text(q, "ProofNorm"), "ISO 9606-1");
  EXPECT_EQ(Text(q, "ValidRange"), "vawqsQualiExtension9606-1_3Y");
  EXPECT_EQ(Text(q, "WelderType"), "W");

  // cancelled dialog or editor: nothing added
  Record().NewDlgOk = false;
  Run("acQualiAdd");
  Record().NewDlgOk = true;
  Record().EditorResult = mrCancel;
  Run("acQualiAdd");
  EXPECT_EQ(w->GetQualis()->Count(), 1);
  EXPECT_EQ(Record().EditorShown, 2);

  // the "X" view asks no dialog
  Record().EditorResult = kModalOK;
  SetNorm("X");
  Run("acQualiAdd");
  EXPECT_EQ(Record().NewDlgAsked, 3);
  ASSERT_EQ(w->GetQualis()->Count(), 2);
  EXPECT_EQ(Text(w->GetQualis()->ItemData(1), "WelderType"), "X");
  EXPECT_EQ(Text(w->GetQualis()->ItemData(1), "WorldUnit"), "SI");
}

TEST_F(WelderUITest, UnregisteredWindowsMakeCommandsDoNothing) {
  TWelder* w = AddWelder("Kim");
  TWeldQuali* q = AddQuali(w, "ISO 9606-1", "E", "W");
  Reg()->SetFocusedData(q);
  Run("acQualiAdd");
  EXPECT_EQ(w->GetQualis()->Count(), 1);
  Run("acQualiEdit");
  Run("acPrintWelderList");
  Run("acWQPrint");
  Run("acPrintZeugnis");
  EXPECT_EQ(Record().EditorShown, 0);
  EXPECT_EQ(Record().ListPrinted, 0);
  EXPECT_TRUE(Record().Certificates.isEmpty());
}

TEST_F(WelderUITest, EditCopiesTheEditedQualificationBack) {
  RegisterStandIns();
  TWelder* w = AddWelder("Kim");
  TWeldQuali* q = AddQuali(w, "ISO 9606-1", "E", "W");
  Reg()->SetFocusedData(q);
  Record().EditorSetsBeleg = "B-42";
  FDM->ExecuteTask("EditQuali", {});
  EXPECT_EQ(Record().EditorQuali, q);
  EXPECT_EQ(Text(q, "BelegNumber"), "B-42");
  // cancelled: unchanged
  Record().EditorSetsBeleg = "B-43";
  Record().EditorResult = mrCancel;
  Run("acQualiEdit");
  EXPECT_EQ(Text(q, "BelegNumber"), "B-42");
  // a focused welder: the task does nothing
  Reg()->SetFocusedData(w);
  FDM->ExecuteTask("EditQuali", {});
  EXPECT_EQ(Record().EditorShown, 2);
}

TEST_F(WelderUITest, DeleteAsksAndCopyBufferFollowsTheNode) {
  TWelder* kim = AddWelder("Kim");
  TWelder* lou = AddWelder("Lou");
  TWeldQuali* q = AddQuali(kim, "ISO 9606-1", "E", "W");
  TWeldQuali* louQuali = AddQuali(lou, "ISO 9606-1", "E", "W");

  // paste a qualification on another welder's qualification
  Reg()->SetFocusedData(q);
  Run("acWQCopy");
  EXPECT_EQ(FDM->CopyData(), q);
  Reg()->SetFocusedData(louQuali);
  ASSERT_TRUE(Run("acWQPaste"));
  EXPECT_EQ(lou->GetQualis()->Count(), 2);

  // the question names the welder and how many qualifications go with him; No deletes nothing
  Reg()->SetFocusedData(kim);
  Run("acWQCopy");
  FBoxes->QueueBoxAnswer(mrNo);
  Run("acWQDelete");
  ASSERT_EQ(FBoxes->Boxes.size(), 1);
  EXPECT_TRUE(FBoxes->Boxes[0].Text.contains(u"Kim")) << FBoxes->Boxes[0].Text.toStdString();
  EXPECT_TRUE(FBoxes->Boxes[0].Text.contains(QString::number(kim->GetQualis()->Count()) + u' '))
      << FBoxes->Boxes[0].Text.toStdString();
  EXPECT_EQ(Reg()->GetWelders()->Count(), 2);
  // Yes deletes the welder; focus, active items and copy buffer let go of it
  FBoxes->QueueBoxAnswer(mrYes);
  Run("acWQDelete");
  EXPECT_EQ(Reg()->GetWelders()->Count(), 1);
  EXPECT_EQ(Reg()->FocusedData(), nullptr);
  EXPECT_EQ(Reg()->ActiveWelder(), nullptr);
  EXPECT_EQ(FDM->CopyData(), nullptr);
  Reg()->SetFocusedData(louQuali);
  FDM->AL2Update();
  EXPECT_FALSE(A("acWQPaste")->isEnabled());
  EXPECT_FALSE(Run("acWQPaste"));
  // a qualification is asked about by its norm and welder
  FBoxes->QueueBoxAnswer(mrYes);
  Run("acWQDelete");
  EXPECT_TRUE(FBoxes->Boxes.last().Text.contains(u"ISO 9606-1")) << FBoxes->Boxes.last().Text.toStdString();
  EXPECT_TRUE(FBoxes->Boxes.last().Text.contains(u"Lou")) << FBoxes->Boxes.last().Text.toStdString();
  EXPECT_EQ(lou->GetQualis()->Count(), 1);
}

TEST_F(WelderUITest, EnablingFollowsFocusNormAndRegister) {
  TWelder* w = AddWelder("Kim");
  TWeldQuali* q = AddQuali(w, "ISO 9606-1", "E", "W");
  struct Case {
    const char* norm;
    bool focusQuali;
    bool readOnly;
    bool otherList, lists, cert, dates, save;
  };
  const Case cases[] = {
      {"E", false, false, false, true, false, false, true},
      // read-only: printing stays, the edits go
      {"E", true, true, false, true, true, false, false},
      {"X", true, false, true, false, false, true, true},
      {"A", true, false, false, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.norm);
    SetNorm(c.norm);
    Reg()->SetFocusedData(c.focusQuali ? static_cast<TBaseItem*>(q) : w);
    Reg()->FileInfo().SetFileState(c.readOnly ? TFileState::fsReadOnly : TFileState::fsReadWrite);
    FDM->AL2Update();
    FDM->ALDatesUpdate();
    EXPECT_EQ(A("acPrintOtherList")->isEnabled(), c.otherList);
    EXPECT_EQ(A("acPrintWelderList")->isEnabled(), c.lists);
    EXPECT_EQ(A("acPrintOperatorList")->isEnabled(), c.lists);
    EXPECT_EQ(A("acPrintZeugnis")->isEnabled(), c.cert);
    EXPECT_EQ(A("acWQSave")->isEnabled(), c.save);
    EXPECT_EQ(A("acQualiEdit")->isEnabled(), c.focusQuali && !c.readOnly);
    EXPECT_EQ(A("acWelderAdd")->isEnabled(), !c.readOnly);
    for (const char* d : {"acDateOfWeldingNone", "acDateOfProofApply", "acDateOtherCertDelete"})
      EXPECT_EQ(A(d)->isEnabled(), c.dates) << d;
  }
}

// The commands carry their pictures (the page's buttons and the tree's menu
// show them); delete shows a welder's or a qualification's by the focus.
TEST_F(WelderUITest, CommandsCarryTheirPicturesAndDeleteFollowsTheFocus) {
  TDMImages images;
  FEnv->Services.SetInterface(ServiceID<IImages>(), &images);
  FDM->InitImages(&images);
  const auto big = [&](const char* AName) { return images.GetImageIndex(TImageListType::ltBig, QString::fromLatin1(AName)); };
  const std::pair<const char*, const char*> pictures[] = {
      {"acWelderAdd", "User_Add"}, {"acQualiAdd", "Doc_Add"}, {"acQualiEdit", "Doc_Edit"}, {"acWQSave", "Doc_Save"}};
  for (const auto& [command, picture] : pictures) {
    SCOPED_TRACE(command);
    ASSERT_GE(big(picture), 0);
    EXPECT_EQ(ActionImageIndex(A(command)), big(picture));
    EXPECT_FALSE(A(command)->icon().isNull());
  }
  TWelder* w = AddWelder("Kim");
  TWeldQuali* q = AddQuali(w, "ISO 9606-1", "E", "W");
  const std::pair<TBaseItem*, const char*> focus[] = {{w, "User_Delete"}, {q, "Doc_Delete"}, {w, "User_Delete"}};
  for (const auto& [item, picture] : focus) {
    SCOPED_TRACE(picture);
    Reg()->SetFocusedData(item);
    FDM->AL2Update();
    EXPECT_EQ(ActionImageIndex(A("acWQDelete")), big(picture));
  }
  FEnv->Services.SetInterface(ServiceID<IImages>(), nullptr);
}

TEST_F(WelderUITest, DateCommandsWorkOnTheActiveQualification) {
  SetTodayForTests(QDate(2024, 6, 20));
  TWelder* w = AddWelder("Kim");
  TWeldQuali* q = AddQuali(w, "ISO 9606-1", "E", "W");
  Reg()->SetFocusedData(q);
  ASSERT_TRUE(Run("acDateOfWeldingToday"));
  EXPECT_EQ(TMorvQualiRangeUtils::ParseDate(Text(q, "ExamDate")), QDate(2024, 6, 20));
  Set(q, "ExamDate", TMorvQualiRangeUtils::DateText(QDate(2024, 3, 15)));
  ASSERT_TRUE(Run("acDateOfExtensionApply"));
  EXPECT_EQ(TMorvQualiRangeUtils::ParseDate(q->ValueD("SixMonth")->StoredText()), QDate(2024, 9, 13));
  Run("acDateOfExtensionApply");
  EXPECT_EQ(TMorvQualiRangeUtils::ParseDate(q->ValueD("SixMonth")->StoredText()), QDate(2025, 3, 12));
  Reg()->SetFocusedData(w);
  EXPECT_FALSE(Run("acDateOfWeldingDelete"));
  SetTodayForTests(QDate(2026, 6, 15), QTime(10, 0));
}

TEST_F(WelderUITest, ExtensionsReadTheBoundFields) {
  TWelder* w = AddWelder("Kim");
  TWeldQuali* threeYears = AddQuali(w, "ISO 9606-1", "E", "W");
  TWeldQuali* twoYears = AddQuali(w, "ISO 9606-2", "E", "W");
  Set(threeYears, "ValidRange", "vawqsQualiExtension9606-1_3Y");
  Set(twoYears, "ValidRange", "vawqsQualiExtension9606-2_2Y");
  for (TWeldQuali* q : {threeYears, twoYears}) Set(q, "ExamDate", TMorvQualiRangeUtils::DateText(QDate(2024, 3, 15)));
  QLineEdit name, title, job;
  TMyKalenderEdit2 extendedOn;
  name.setText("Ada");
  title.setText("IWE");
  job.setText("J-7");
  extendedOn.SetasDT(double(DayNumber(QDate(2026, 3, 1))));
  auto* plan1 = dynamic_cast<TExtensionAction*>(FDM->Action("acExtendCertPlan1"));
  ASSERT_NE(plan1, nullptr);
  plan1->SetControls({{"Name", &name}, {"Title", &title}, {"Job", &job}, {"DateOfExtension", &extendedOn}});
  EXPECT_TRUE(plan1->isEnabled());

  // one item: no dialog
  Reg()->GetSelDatas()->Add(twoYears);
  const QDate until = twoYears->ValidUntil();
  // a prolongation given after the validity ran out asks under its own part of ISO 9606; No logs nothing
  extendedOn.SetasDT(double(DayNumber(QDate(2026, 6, 1))));
  const qsizetype asked = FBoxes->Boxes.size();
  FBoxes->QueueBoxAnswer(mrNo);
  plan1->Execute();
  ASSERT_EQ(FBoxes->Boxes.size(), asked + 1);
  EXPECT_TRUE(FBoxes->Boxes.last().Text.contains(QStringLiteral("ISO 9606-2, 9.3"))) << FBoxes->Boxes.last().Text.toStdString();
  EXPECT_EQ(twoYears->GetProtocolList()->Count(), 0);
  // given while the validity (until 14.03.2026) still ran: logged without a question
  extendedOn.SetasDT(double(DayNumber(QDate(2026, 3, 1))));
  ASSERT_TRUE(plan1->Execute());
  EXPECT_TRUE(FDialogs.Shown.empty());
  TItemList* protocol = twoYears->GetProtocolList();
  ASSERT_EQ(protocol->Count(), 1);
  EXPECT_EQ(Text(protocol->ItemData(0), "Name"), "Ada");
  EXPECT_EQ(Text(protocol->ItemData(0), "Reference"), "J-7");
  EXPECT_EQ(TMorvQualiRangeUtils::ParseDate(Text(protocol->ItemData(0), "DateOfExtension")), QDate(2026, 3, 1));
  EXPECT_EQ(TMorvQualiRangeUtils::ParseDate(Text(protocol->ItemData(0), "StartDateOfExt")), until.addDays(1));

  // two items, one admits no extension of its validity: 300 then 302; the
  // other's period now runs for years, which is asked (Yes)
  Reg()->GetSelDatas()->Add(threeYears);
  const qsizetype boxes = FBoxes->Boxes.size();
  FBoxes->QueueBoxAnswer(mrYes);
  plan1->Execute();
  EXPECT_EQ(FBoxes->Boxes.size(), boxes + 1);
  EXPECT_EQ(FDialogs.Shown, (std::vector<int>{300, 302}));
  EXPECT_EQ(protocol->Count(), 2);
  EXPECT_EQ(threeYears->GetProtocolList()->Count(), 0);

  // both admit the six-month confirmation: 300 then 301
  FDialogs.Shown.clear();
  auto* sixMonth = dynamic_cast<TExtensionAction*>(FDM->Action("acExtend6MonthPlan1"));
  sixMonth->SetControls({{"Name", &name}});
  // one confirmation lapsed in 2024, the other's period runs into 2028: both asked (Yes)
  FBoxes->QueueBoxAnswer(mrYes);
  FBoxes->QueueBoxAnswer(mrYes);
  sixMonth->Execute();
  EXPECT_EQ(FBoxes->Boxes.size(), boxes + 3);
  EXPECT_EQ(FDialogs.Shown, (std::vector<int>{300, 301}));
  EXPECT_EQ(threeYears->GetProtocolList()->Count(), 1);

  // without a name the command is disabled
  name.clear();
  EXPECT_FALSE(sixMonth->isEnabled());
}

TEST_F(WelderUITest, ListPrintoutsGetTheirNamesKindsAndFlag) {
  RegisterStandIns();
  TWelder* kim = AddWelder("Kim");
  TWelder* lou = AddWelder("Lou");
  AddQuali(kim, "ISO 9606-1", "E", "W");
  AddQuali(lou, "ISO 9606-1", "E", "W");
  AddQuali(lou, "ISO 14732", "E", "O");
  SetNorm("E");
  ASSERT_TRUE(Run("acPrintWelderList"));
  EXPECT_EQ(Record().ConfigAsked, 1);
  EXPECT_EQ(Record().ListPrinted, 1);
  EXPECT_TRUE(Record().Prepared);
  EXPECT_EQ(Record().Names.XS_WIN, "PrtWelderList");
  EXPECT_EQ(Record().Names.XS_PAGE, "PrintWelderList");
  EXPECT_EQ(Record().Names.BODY_RES, "WELDERLIST");
  EXPECT_EQ(Record().Names.BODY_FILE, "WELDERLIST.html");
  EXPECT_EQ(Record().Dest, TMorvPrintDest{dkWelder});
  EXPECT_EQ(FEnv->PrintDest(), TMorvPrintDest{dkWelder});
  EXPECT_EQ(Record().Welders, (QStringList{"Kim", "Lou"}));
  EXPECT_FALSE(Record().OneOnly);
  EXPECT_EQ(Record().AlarmImages, 3);

  // only the focused operator
  Reg()->SetFocusedData(lou);
  Run("acPrintOneOperator");
  EXPECT_EQ(Record().Dest, TMorvPrintDest{dkOperator});
  EXPECT_EQ(Record().Welders, QStringList{"Lou"});
  EXPECT_TRUE(Record().OneOnly);
  Run("acPrintOneWelder");
  EXPECT_EQ(Record().Welders, QStringList{"Lou"});
  EXPECT_EQ(Record().ListPrinted, 3);

  // the column dialog cancels; an empty list opens nothing
  Record().ConfigAnswer = false;
  Run("acPrintWelderList");
  EXPECT_EQ(Record().ListPrinted, 3);
  Record().ConfigAnswer = true;
  SetNorm("X");
  ASSERT_TRUE(Run("acPrintOtherList"));
  EXPECT_EQ(FEnv->PrintDest(), TMorvPrintDest{dkOther});
  EXPECT_EQ(Record().ListPrinted, 3);
}

TEST_F(WelderUITest, PrintChoiceAndCertificates) {
  RegisterStandIns();
  TWelder* w = AddWelder("Kim");
  TWeldQuali* iso = AddQuali(w, "ISO 9606-1", "E", "W");
  TWeldQuali* asme = AddQuali(w, "ASME Sect. IX", "A", "W");
  ASSERT_TRUE(Run("acWQPrint"));
  EXPECT_EQ(Record().Buttons,
            (QList<QAction*>{A("acPrintWelderList"), A("acPrintOperatorList"), A("acPrintZeugnis")}));
  SetNorm("E");
  Reg()->SetFocusedData(iso);
  ASSERT_TRUE(Run("acPrintZeugnis"));
  Reg()->SetFocusedData(asme);
  ASSERT_TRUE(Run("acPrintZeugnis"));
  EXPECT_EQ(Record().Certificates, (QStringList{welderforms::kCertificateISO, welderforms::kCertificateAll}));
  EXPECT_EQ(Record().CertificateQuali, asme);
  // never in the "X" view
  SetNorm("X");
  EXPECT_FALSE(Run("acPrintZeugnis"));
}

}  // namespace

namespace {

TEST_F(WelderUITest, TextsComeFromTheLanguageTable) {
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  FDM->InitLang();
  EXPECT_EQ(A("acWelderAdd")->text(), "New welder");
  EXPECT_EQ(A("acQualiEdit")->text(), "Edit");
  EXPECT_EQ(A("acWQPaste")->text(), "Paste");
  EXPECT_EQ(A("acPrintOtherList")->text(), "Print list of other certificates");
  EXPECT_EQ(A("acWQPrint")->text(), Lingua().TextN("xlACPrint"));
  EXPECT_EQ(A("acDateOfProofToday")->toolTip(), "Enter today's date");
  EXPECT_EQ(A("acDateOfExtensionApply")->toolTip(), Lingua().TextN("xlDateExtApply"));
  EXPECT_EQ(A("acExtend6MonthPlan2")->text(), Lingua().TextN("xlT_ExtendNow"));
  EXPECT_FALSE(A("acExtend6MonthPlan2")->text().isEmpty());
  EXPECT_EQ(TDMWelders::Msg4(), "Do you want to delete this welder?");
  EXPECT_EQ(TDMWelders::MsgDeleteItem(), Lingua().Text("Actions", "acMsgDeleteItem"));
}

// Another program saved the register file since this one read or wrote it:
// the save command asks (Yes: reload, No: save anyway, Cancel) and never
// writes over the other's welder unasked; after a cancel the register keeps
// its changes, says that nothing was saved and can be saved again.
TEST_F(WelderUITest, SaveAsksWhenAnotherProgramChangedTheRegisterFile) {
  TqorEnvObjects ioObjects;
  registerIO(ioObjects);  // the program's question, through the message boxes
  const struct {
    const char* What;
    int Answer;
    QStringList Welders;  // the register here afterwards
    QStringList InFile;
    bool Modified;
    int Boxes;  // the question, and for cancel why nothing was saved
  } cases[] = {
      {"reload", mrYes, {"Kim", "Lou"}, {"Kim", "Lou"}, false, 1},
      {"save anyway", mrNo, {"Kim", "Max"}, {"Kim", "Max"}, false, 1},
      {"cancel", mrCancel, {"Kim", "Max"}, {"Kim", "Lou"}, true, 2},
  };
  const auto names = [](const TAllQualiData* ARegister) {
    QStringList out;
    for (int i = 0; i < ARegister->GetWelders()->Count(); ++i)
      out << ARegister->GetWelders()->ItemData(i)->ValueD(QStringLiteral("Name"))->GetS();
    return out;
  };
  const auto load = [](const QString& AFile) {
    std::unique_ptr<TBaseData> reg =
        DataFactory().CreateDataMI(QStringLiteral("AllQualiData"), QStringLiteral("WelderQualiData"), false);
    TIOFileResult result;
    TMorvIO::LoadFromFile(reg.get(), AFile, result, TLoadFileOption::loAll);
    EXPECT_TRUE(result.IsSchonOK()) << result.MsgException().toStdString();
    return std::unique_ptr<TAllQualiData>(dynamic_cast<TAllQualiData*>(reg.release()));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Welders.xml"));
    Reg()->GetWelders()->Clear();
    Reg()->FileInfo().SetFileName(file);
    AddWelder(QStringLiteral("Kim"));
    FBoxes->Boxes.clear();
    ASSERT_TRUE(Run("acWQSave"));
    ASSERT_TRUE(FBoxes->Boxes.isEmpty()) << "the first save asks nothing";
    {
      // the other program: its own load of the file, a welder added, saved
      std::unique_ptr<TAllQualiData> theirs = load(file);
      ASSERT_NE(theirs, nullptr);
      TWelder* lou = TWelderEdits::AddWelder(*theirs);
      lou->ValueD(QStringLiteral("Name"))->SetValue(QStringLiteral("Lou"));
      TIOFileResult saved;
      TMorvIO::SaveToFile(nullptr, theirs.get(), saved);
      ASSERT_TRUE(saved.IsSchonOK()) << saved.MsgException().toStdString();
    }
    AddWelder(QStringLiteral("Max"));
    FBoxes->QueueBoxAnswer(c.Answer);
    Run("acWQSave");
    ASSERT_EQ(FBoxes->Boxes.size(), c.Boxes);
    EXPECT_EQ(FBoxes->Boxes[0].DlgType, mtWarning);
    EXPECT_TRUE(FBoxes->Boxes[0].Text.contains(file)) << FBoxes->Boxes[0].Text.toStdString();
    EXPECT_TRUE(FBoxes->Boxes[0].Buttons.ContainsAll({mbYes, mbNo, mbCancel}));
    if (c.Boxes > 1) {
      EXPECT_TRUE(FBoxes->Boxes[1].Text.contains(QStringLiteral("was not saved")));
    }
    EXPECT_EQ(names(Reg()), c.Welders);
    EXPECT_EQ(names(load(file).get()), c.InFile);
    EXPECT_EQ(Reg()->GetModified(), c.Modified);
    if (c.Answer == mrCancel) {
      EXPECT_TRUE(A("acWQSave")->isEnabled()) << "the register can be saved again";
    }
  }
}

}  // namespace
