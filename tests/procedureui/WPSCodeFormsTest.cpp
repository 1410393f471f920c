// What the ASME and AWS WPS can say as their forms ask it, on the WPS's
// pages and on paper: the joint design of the code's list or in the user's
// words, the tungsten by its AWS A5.12 class, the AWS methods of
// qualification with the form's "Prequalified" box, the base metals in the
// words of the print language (an AWS base metal by its D1.1 group).
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "WPSPrintASMETestSupport.h"
#include "WPSPagesSupport.h"
#include "controls/tree/VTree.h"
#include "data/Hooks.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "lang/LanguageData.h"
#include "support/TestSupport.h"
#include "support/TypedCell.h"
#include "views/lookup/LookUpDlg.h"

using namespace morv;

namespace {

class WPSCodeFormsTest : public wpsprinttest::WPSPrintASMEFixture {
 protected:
  void TearDown() override {
    Tree.reset();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    WPSPrintASMEFixture::TearDown();
  }
  // A page of the WPS (its head "DataA" or joint and base metals "DataB")
  // laid out whole, its look-up panel the test's own.
  TffColDataTree& Page(TBaseData* APart) {
    Tree = std::make_unique<TffColDataTree>();
    Tree->SetData(APart);
    wpspages::ShowAll(*Tree);
    Tree->SetLookup(&Panel);
    QApplication::processEvents();
    return *Tree;
  }
  // The captions the panel offers after a click on the row's value cell.
  QStringList Offered(const char* APath) {
    PVirtualNode row = wpspages::Row(*Tree, QString::fromLatin1(APath));
    EXPECT_NE(row, nullptr) << APath;
    if (!row) return {};
    Tree->Tree->ScrollIntoView(row, false);
    QTest::mouseClick(Tree->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, Tree->Tree->GetDisplayRect(row, 1).center());
    QApplication::processEvents();
    QStringList offered;
    for (PVirtualNode n = Panel.LookupTree->GetFirst(); n; n = Panel.LookupTree->GetNext(n))
      if (Panel.LookupTree->IsVisible(n)) offered << Panel.NodeData(n)->Caption;
    return offered;
  }
  // Picks the panel's entry of the caption with OK.
  void Pick(const QString& ACaption) {
    for (PVirtualNode n = Panel.LookupTree->GetFirst(); n; n = Panel.LookupTree->GetNext(n))
      Panel.LookupTree->SetSelected(n, Panel.NodeData(n)->Caption == ACaption);
    QTest::mouseClick(Panel.btnOK, Qt::LeftButton, Qt::NoModifier);
    QApplication::processEvents();
  }
  QString Shown(const char* APath) {
    return Tree->GetCellText(wpspages::Row(*Tree, QString::fromLatin1(APath)), 1, false, false);
  }
  // Types AText into the row's value cell; true when no message answered it.
  bool Type(const char* APath, const QString& AText) {
    const qsizetype boxes = Dialogs->Boxes.size();
    morvtest::TypeIntoCell(*Tree->Tree, wpspages::Row(*Tree, QString::fromLatin1(APath)), 1, AText);
    const bool taken = Dialogs->Boxes.size() == boxes;
    if (!taken) Tree->Tree->CancelEditNode();
    return taken;
  }
  static QString Flat(const QString& AText) { return QString(AText).replace(QRegularExpression("\\s+"), " "); }
  static void ShowValue(TBaseData* AParent, const char* APath) {
    if (TValueData* v = AParent->ValueD(QString::fromLatin1(APath))) v->SubInfo().SetB(QStringLiteral("Show"), true);
  }

  morvtest::LocaleGuard Locale{QStringLiteral("en_GB")};
  std::shared_ptr<TScriptedDialogService> Dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope Scope{Dialogs};
  TffLookUpDlg Panel;
  std::unique_ptr<TffColDataTree> Tree;
};

// QW-402.1: the joint design of an ASME or AWS WPS offers the code's groove
// designs (no ISO joint type), keeps a design picked and a description typed
// in the user's words, and the printout's "Joint design" shows either.
TEST_F(WPSCodeFormsTest, TheJointDesignOffersTheGrooveDesignsKeepsADescriptionAndPrintsIt) {
  for (const char* norm : {"A", "W"}) {
    SCOPED_TRACE(norm);
    auto wps = MakeASME(1, norm);
    ASSERT_NE(wps, nullptr);
    Page(wps->GetDataB());
    const QStringList offered = Offered("NahtGeo");
    for (const char* design : {"Single-V groove", "Double-bevel groove", "Fillet weld", "See sketch"})
      EXPECT_TRUE(offered.contains(QString::fromLatin1(design))) << design << " in " << offered.join(u'|').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("Single-V butt"))) << "an ISO joint type";
    Pick(QStringLiteral("Double-V groove"));
    EXPECT_EQ(Shown("NahtGeo"), QStringLiteral("Double-V groove"));
    Print(wps.get());
    EXPECT_TRUE(Flat(FormBody()).contains(QStringLiteral("Joint design Double-V groove"))) << FormBody().toStdString();
    const QString own = QStringLiteral("Single-V groove 60 deg, root gap 3 mm");
    EXPECT_TRUE(Type("NahtGeo", own));
    EXPECT_EQ(wps->ValueD(QStringLiteral("DataB/NahtGeo"))->GetS(), own);
    EXPECT_EQ(Shown("NahtGeo"), own);
    Print(wps.get());
    EXPECT_TRUE(Flat(FormBody()).contains(QStringLiteral("Joint design ") + own)) << FormBody().toStdString();
    // a typed design is a groove weld for the joint class
    EXPECT_EQ(wps->ValueD(QStringLiteral("DataB/NahtGeo2"))->GetS(), QStringLiteral("vaGrooveWeld"));
    Tree.reset();
  }
}

// QW-408/409: the tungsten an ASME or AWS WPS prints is its AWS A5.12 class,
// as the PQR prints it; an ISO WPS keeps the ISO 6848 class.
TEST_F(WPSCodeFormsTest, TheTungstenPrintsByTheClassOfTheCode) {
  for (const auto& [norm, shown, notShown] : {std::tuple{"A", "EWLa-1.5", "WL15"}, std::tuple{"W", "EWLa-1.5", "WL15"}}) {
    SCOPED_TRACE(norm);
    auto wps = MakeASME(1, norm);
    ASSERT_NE(wps, nullptr);
    Set(wps->GetDataC()->GetLagen()->GetItems(0), "Tungsten/Typ", QStringLiteral("WL15"));
    Set(wps->GetDataC()->GetLagen()->GetItems(0), "Tungsten/Diameter", QStringLiteral("2.4"));
    Print(wps.get());
    const QString body = Flat(FormBody());
    EXPECT_TRUE(body.contains(QString::fromLatin1(shown))) << body.toStdString();
    EXPECT_FALSE(body.contains(QString::fromLatin1(notShown))) << body.toStdString();
  }
  auto iso = MakeWPS({{"141", "11"}});
  Set(iso->GetDataC()->GetLagen()->GetItems(0), "Tungsten/Typ", QStringLiteral("WL15"));
  Prepare(iso.get());
  EXPECT_TRUE(BodyText().contains(QStringLiteral("WL15")));
  EXPECT_FALSE(BodyText().contains(QStringLiteral("EWLa")));
}

// AWS D1.1: the method of qualification offers the code's choices, and the
// form ticks "Prequalified" or "Qualified by testing" as chosen (a WPS that
// chose none: by testing when it names a PQR).
TEST_F(WPSCodeFormsTest, TheAWSMethodOfQualificationOffersTheCodesChoicesAndTicksTheBox) {
  auto wps = MakeASME(1, "W");
  ASSERT_NE(wps, nullptr);
  const auto ticked = [this, &wps]() {
    Print(wps.get());
    const QString row = Flat(Words(FormTablesWith(QStringLiteral("Prequalified")).at(0)));
    const bool pre = row.contains(QStringLiteral("\u2612 Prequalified"));
    const bool tested = row.contains(QStringLiteral("\u2612 Qualified by testing"));
    return pre == tested ? QStringLiteral("both or none: ") + row : pre ? QStringLiteral("pre") : QStringLiteral("tested");
  };
  EXPECT_EQ(ticked(), QStringLiteral("tested"));  // the fixture names PQR "Q-17"
  Page(wps->GetDataA());
  const QStringList offered = Offered("QType");
  EXPECT_EQ(offered, QStringList({"Prequalified (AWS D1.1)", "Qualified by testing (PQR)"}));
  Pick(QStringLiteral("Prequalified (AWS D1.1)"));
  EXPECT_EQ(Shown("QType"), QStringLiteral("Prequalified (AWS D1.1)"));
  EXPECT_EQ(ticked(), QStringLiteral("pre"));
  Offered("QType");
  Pick(QStringLiteral("Qualified by testing (PQR)"));
  EXPECT_EQ(ticked(), QStringLiteral("tested"));
}

// The base metals print in the first print language, whatever the program's
// language: an AWS base metal by its D1.1 group ("Group I", no M-number), an
// ASME one by "P-No. 1, Group No. 2" in English and "P-Nr. 1, Gruppe Nr. 2" in
// German.
TEST_F(WPSCodeFormsTest, TheBaseMetalsPrintInThePrintLanguageAndAnAWSOneByItsD11Group) {
  LoadLanguageData(QStringLiteral("de"), QStringLiteral("none"));
  auto aws = MakeASME(1, "W");
  ASSERT_NE(aws, nullptr);
  Set(aws.get(), "DataB/GW1/Descr", QStringLiteral("ASTM A36"));
  Set(aws.get(), "DataB/GW1/AWSMatNo", QStringLiteral("M-1"));
  ShowValue(aws->GetDataB(), "GW1/AWSMatNo");
  Lingua().SetPrintLangID1(QStringLiteral("en"));
  const QString line = DataHooks().MatrixTexts->PrintTexte(aws->ValueD(QStringLiteral("DataB/GW1/Descr")), false).Text1;
  EXPECT_TRUE(line.contains(QStringLiteral("Group I"))) << line.toStdString();
  for (const char* other : {"M-1", "AWS-", "Gruppe", "Werkstoff"})
    EXPECT_FALSE(line.contains(QString::fromLatin1(other))) << other << " in " << line.toStdString();
  Print(aws.get());
  const QString body = Flat(FormBody());
  for (const char* other : {"AWS-Werkstoffnr", "AWS-Gruppennr", "M-1"})
    EXPECT_FALSE(body.contains(QString::fromLatin1(other))) << other << " in " << body.toStdString();

  // an ISO WPS whose base metal shows its P-No.: German on a German printout
  auto iso = MakeWPS({{"141", "11"}});
  Set(iso.get(), "DataB/GW1/WNR", QStringLiteral("1.0577"));
  Set(iso.get(), "DataB/GW1/Descr", QStringLiteral("S355J2+N"));
  Set(iso.get(), "DataB/GW1/ASMEPNo", QStringLiteral("1"));
  Set(iso.get(), "DataB/GW1/ASMEGrNo", QStringLiteral("2"));
  ShowValue(iso->GetDataB(), "GW1/ASMEPNo");
  ShowValue(iso->GetDataB(), "GW1/WNR");
  for (const auto& [lang, words, other] : {std::tuple{"de", "P-Nr. 1, Gruppe Nr. 2", "P-No."},
                                           std::tuple{"en", "P-No. 1, Group No. 2", "P-Nr."}}) {
    Lingua().SetPrintLangID1(QString::fromLatin1(lang));
    Prepare(iso.get());
    EXPECT_TRUE(BodyText().contains(QString::fromLatin1(words))) << lang << ": " << BodyText().toStdString();
    EXPECT_FALSE(BodyText().contains(QString::fromLatin1(other))) << lang;
  }
}

}  // namespace
