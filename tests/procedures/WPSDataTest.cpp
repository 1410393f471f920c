#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <pugixml.hpp>

#include "data/catalogue/DataFactory.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/ValueData.h"
#include "framework/Settings.h"
#include "lang/LangIO.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "lang/WeldMethods.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPSData.h"
#include "procedures/WPSUtils.h"
#include "support/TestSupport.h"
#include "WPSTestSupport.h"

using namespace morv;
using wpstest::AddPass;
using wpstest::NewWPS;

namespace {

const char* kCaptions = R"(<?xml version="1.0" encoding="utf-8"?>
<MorvaneLingua>
  <Lingua Section="WPS_01" ID="wpsPNo"><en>P-No.</en><de>P-Nr.</de></Lingua>
  <Lingua Section="WPS_01" ID="wpsGrNo"><en>Group No.</en><de>Gruppen-Nr.</de></Lingua>
</MorvaneLingua>)";

class WPSDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!MatrixList().GetMatrix(QStringLiteral("WPSData"))) {
      pugi::xml_document doc;
      const QString path = morvtest::TestDataDir() + QStringLiteral("/WPSFix.xml");
      ASSERT_TRUE(doc.load_file(QFile::encodeName(path).constData())) << path.toStdString();
      TMatrixLoader::LoadMatrixDocument(MatrixList(), QStringLiteral("WPSFix"), doc);
    }
    if (Methods().Count() == 0) Methods().LoadFromXML();
    if (!LookupMan().GetItem(QStringLiteral("xl_TestJoint"))) {
      auto list = std::make_unique<TLookupItem>(QStringLiteral("xl_TestJoint"));
      for (const auto& [code, option] : {std::pair{"vaSingleV", "vaGrooveWeld"},
                                         std::pair{"vaTeeJoint", "vaFilletWeld"}, std::pair{"vaPlain", ""}})
        list->AddEntry(std::make_unique<TLookupEntry>(QString(), QStringLiteral("xl_TestJoint"),
                                                      QString::fromLatin1(code), QString(),
                                                      QString::fromLatin1(option), QString()));
      LookupMan().AddItem(QStringLiteral("xl_TestJoint"), std::move(list));
    }
    pugi::xml_document captions;
    captions.load_string(kCaptions);
    TLangIO().LoadFromDocument(captions);
    Lingua().SetLingua(QStringLiteral("en"));
  }
  // the hooks are put back after each test: each test registers anew
  void SetUp() override {
    registerDataFactoryClasses();
    registerItemListClasses();
    registerProcedures();
  }

  static void Set(TBaseData* AData, const QString& APath, const QString& AText) {
    TValueData* v = TMorvDataUtils::GetValue(AData, APath);
    ASSERT_NE(v, nullptr) << APath.toStdString();
    v->SetValue(AText);
  }
  static QString Get(const TBaseData* AData, const QString& APath) {
    const TValueData* v = TMorvDataUtils::GetValue(AData, APath);
    return v ? v->GetS() : QStringLiteral("<none>");
  }
};

}  // namespace

TEST_F(WPSDataTest, ShellIsBuiltWithItsPartsAndNavigatedByPath) {
  auto wps = NewWPS();
  ASSERT_NE(wps, nullptr);
  EXPECT_EQ(wps->DataVersion().CurrentVersion(), QStringLiteral("V7.0"));
  EXPECT_EQ(TMatrixAttribute::MatrixName(wps.get()), QStringLiteral("WPSData"));
  ASSERT_NE(wps->GetDataA(), nullptr);
  ASSERT_NE(wps->GetDataB(), nullptr);
  ASSERT_NE(wps->GetDataC(), nullptr);
  ASSERT_NE(wps->GetDataD_Pics(), nullptr);
  ASSERT_NE(wps->GetDataE(), nullptr);
  ASSERT_NE(wps->GetDataB()->GetGW1(), nullptr);
  ASSERT_NE(wps->GetDataC()->GetLagen(), nullptr);
  ASSERT_NE(wps->GetDataD_Pics()->Pic1(), nullptr);
  ASSERT_NE(wps->GetDataD_Pics()->Pic2(), nullptr);
  EXPECT_EQ(wps->GetDataD_Pics()->DatabyName(QStringLiteral("Masse"))->ClassName(), QStringLiteral("TMasse"));
  TGasList* gases = wps->GetDataC()->GetGasList();
  ASSERT_NE(gases, nullptr);
  EXPECT_FALSE(gases->XMLSave());
  EXPECT_EQ(TMorvDataUtils::GetDataDomain(wps.get()), TMorvDataDomain::ddWPS);

  using U = TMorvDataUtils;
  EXPECT_EQ(U::GetData(wps.get(), QStringList{"WPSData", "DataB", "GW1"}), wps->GetDataB()->GetGW1());
  EXPECT_EQ(U::GetData(wps.get(), QStringList{"WPSData", "DataX"}), nullptr);
  EXPECT_EQ(U::GetData(wps.get(), QStringList{"WPSData", "DataE"}), nullptr);  // not a step of the walk
  EXPECT_EQ(wps->DataD(QStringLiteral("WPSData/DataE/Temp")),
            wps->GetDataE()->ValueD(QStringLiteral("Temp")));
  Set(wps.get(), QStringLiteral("WPSData/DataA/WPS"), QStringLiteral("12"));
  EXPECT_EQ(wps->GetDataA()->ValueD(QStringLiteral("WPS"))->GetS(), QStringLiteral("12"));

  TLageElement* pass1 = AddPass(wps.get(), QStringLiteral("141"));
  TLageElement* pass2 = AddPass(wps.get(), QStringLiteral("111"));
  ASSERT_NE(pass2, nullptr);
  EXPECT_EQ(wps->GetDataC()->GetLagen()->GetItems(1), pass2);
  EXPECT_EQ(pass1->GetWeldData(), wps.get());
  EXPECT_EQ(pass1->GetDataNamePath(), QStringLiteral("WPSData/DataC/Lage"));
  EXPECT_EQ(pass1->GetWeldMethod()->Group(), QStringLiteral("GTAW"));
  ASSERT_NE(pass1->SGas(), nullptr);
  ASSERT_NE(pass1->SZW(), nullptr);
  EXPECT_EQ(pass1->SZW()->ValueD(QStringLiteral("SHOW"))->GetS(), QStringLiteral("0"));
  EXPECT_NE(pass1->SZW()->ValueD(QStringLiteral("Descr")), nullptr);  // completed from the catalogue
  EXPECT_EQ(Get(wps.get(), QStringLiteral("WPSData/DataC/LageList/Lage/Procedure")), QStringLiteral("141"));
  EXPECT_EQ(U::FindValueAround(pass2, QStringLiteral("WPS"))->GetS(), QStringLiteral("12"));
}

TEST_F(WPSDataTest, NormLetterReadsAsISOUnlessASMEOrAWS) {
  struct Case {
    const char* stored;
    const char* norm;
    const char* caption;
  } cases[] = {{"", "E", "ISO"}, {"E", "E", "ISO"}, {"A", "A", "ASME"}, {"W", "W", "AWS"}, {"x", "E", "ISO"}};
  for (const Case& c : cases) {
    auto wps = NewWPS();
    wps->EA()->SetValue(QString::fromLatin1(c.stored));
    EXPECT_EQ(wps->GetWorldNorm(), QString::fromLatin1(c.norm)) << c.stored;
    EXPECT_EQ(Get(wps.get(), QStringLiteral("HH_WorldNormStr")), QString::fromLatin1(c.caption)) << c.stored;
    EXPECT_EQ(wps->GetDataB()->GetGW1()->GetWorldNorm(), QString::fromLatin1(c.norm)) << c.stored;
  }
}

TEST_F(WPSDataTest, BaseMaterialTexts) {
  auto wps = NewWPS();
  TGW* gw = wps->GetDataB()->GetGW1();
  Set(gw, QStringLiteral("EN"), QStringLiteral("S235JR+AR"));
  EXPECT_EQ(gw->ShortText(), QStringLiteral("S235JR+AR"));  // SHOW 0: the EN name
  EXPECT_EQ(gw->LongText(), QStringLiteral(" S235JR+AR"));  // the blank stands without a number
  Set(gw, QStringLiteral("Descr"), QStringLiteral("S235JR"));
  Set(gw, QStringLiteral("WNR"), QStringLiteral("1.0037"));
  Set(gw, QStringLiteral("ASMEPNo"), QStringLiteral("1"));
  Set(gw, QStringLiteral("ASMEGrNo"), QStringLiteral("2"));
  EXPECT_EQ(gw->LongText(), QStringLiteral("[1.0037] S235JR"));
  wps->EA()->SetValue(QStringLiteral("A"));
  EXPECT_EQ(gw->LongText(), QStringLiteral("[1.0037] S235JR, P-No. 1, Group No. 2"));
}

TEST_F(WPSDataTest, SavedDocumentLoadsBackWithMigrations) {
  QTemporaryDir dir;
  auto wps = NewWPS();
  Set(wps.get(), QStringLiteral("DataA/WPS"), QStringLiteral("W-7"));
  Set(wps.get(), QStringLiteral("DataB/NahtGeo"), QStringLiteral("vaTeeJoint"));
  TLageElement* tig = AddPass(wps.get(), QStringLiteral("141"));
  Set(tig, QStringLiteral("DrahtSpeed"), QLocale().toString(250));
  Set(tig, QStringLiteral("Duese"), QStringLiteral("8"));
  Set(tig, QStringLiteral("PGas/PlasmaInj"), QStringLiteral("2"));
  TLageElement* mag = AddPass(wps.get(), QStringLiteral("135"));
  Set(mag, QStringLiteral("DrahtSpeed"), QStringLiteral("9"));
  Set(mag, QStringLiteral("PGas/PlasmaInj"), QStringLiteral("3"));
  const QString file = dir.filePath(QStringLiteral("w7.xml"));
  wps->SaveToXML(file);

  // The same file marked as written by version 6.0.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray text = f.readAll();
  f.close();
  ASSERT_TRUE(text.contains("V=\"V7.0\""));
  const QString oldFile = dir.filePath(QStringLiteral("w6.xml"));
  QFile old(oldFile);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write(QByteArray(text).replace("V=\"V7.0\"", "V=\"V6.0\""));
  old.close();

  // a file of this version keeps the injection where it was entered; an
  // older file moves it into the nozzle
  struct Case {
    QString file;
    QString wireSpeed;
    QString nozzle1, injection1, nozzle2, injection2;
  } cases[] = {{file, QLocale().toString(250), "8", "2", "", "3"},
               {oldFile, QLocale().toString(2.5), "8 (2)", "", "3", ""}};
  for (const Case& c : cases) {
    auto loaded = NewWPS();
    loaded->Load(c.file, TLoadFileOption::loAll);
    EXPECT_FALSE(loaded->ReadOnly());
    EXPECT_EQ(Get(loaded.get(), QStringLiteral("DataA/WPS")), QStringLiteral("W-7"));
    TLageList* passes = loaded->GetDataC()->GetLagen();
    ASSERT_EQ(passes->Count(), 2);
    TLageElement* p1 = passes->GetItems(0);
    EXPECT_EQ(Get(p1, QStringLiteral("DrahtSpeed")), c.wireSpeed);
    EXPECT_EQ(Get(p1, QStringLiteral("Duese")), c.nozzle1);
    EXPECT_EQ(Get(p1, QStringLiteral("PGas/PlasmaInj")), c.injection1);
    // A MAG pass keeps its wire speed; with no nozzle an older file's gives
    // it the injection value.
    EXPECT_EQ(Get(passes->GetItems(1), QStringLiteral("DrahtSpeed")), QStringLiteral("9"));
    EXPECT_EQ(Get(passes->GetItems(1), QStringLiteral("Duese")), c.nozzle2);
    EXPECT_EQ(Get(passes->GetItems(1), QStringLiteral("PGas/PlasmaInj")), c.injection2);
    EXPECT_EQ(Get(loaded.get(), QStringLiteral("DataB/NahtGeo2")), QStringLiteral("vaFilletWeld"));
  }
}

TEST_F(WPSDataTest, LoadingOnlyXMLFilesAndFailuresLeaveAMarkedReadOnlyDocument) {
  QTemporaryDir dir;
  const QString other = dir.filePath(QStringLiteral("w.txt"));
  const QString broken = dir.filePath(QStringLiteral("broken.XML"));
  for (const QString& name : {other, broken}) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<Version V=\"V7.0\"><DataA WPS=\"9\"");
  }
  auto wps = NewWPS();
  Set(wps.get(), QStringLiteral("DataA/WPS"), QStringLiteral("kept"));
  EXPECT_EQ(wps->Load(other, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorFileReadError);
  EXPECT_EQ(Get(wps.get(), QStringLiteral("DataA/WPS")), QStringLiteral("kept"));
  EXPECT_TRUE(wps->ReadOnly());  // reported as not loaded, not left as an editable empty document

  // nothing read: the number the file is named by
  auto failed = NewWPS();
  EXPECT_EQ(failed->Load(broken, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorErrorReadingXml);
  EXPECT_EQ(Get(failed.get(), QStringLiteral("DataA/WPS")), QStringLiteral("broken"));
  EXPECT_EQ(QFileInfo(failed->FailedLoadFile()).fileName(), QStringLiteral("broken.XML"));
  EXPECT_TRUE(failed->ReadOnly());
  EXPECT_ANY_THROW(failed->SaveToXML(dir.filePath(QStringLiteral("broken.xml"))));

  // a file cut short: the part before the cut is read, the number among it
  const QString cut = dir.filePath(QStringLiteral("W-7 B.xml"));
  QFile f(cut);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<Version V=\"V7.0\"><DataA><WPS Value=\"W-12\"/><Kunde Value=\"ACME\"/></DataA><DataB><Width Val");
  f.close();
  auto part = NewWPS();
  EXPECT_EQ(part->Load(cut, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorErrorReadingXml);
  EXPECT_EQ(Get(part.get(), QStringLiteral("DataA/WPS")), QStringLiteral("W-12"));
  EXPECT_EQ(Get(part.get(), QStringLiteral("DataA/Kunde")), QStringLiteral("ACME"));
  EXPECT_FALSE(part->FailedLoadFile().isEmpty());
  EXPECT_TRUE(part->ReadOnly());
  EXPECT_ANY_THROW(part->SaveToXML(cut));
}

TEST_F(WPSDataTest, JointClassFromTheJointType) {
  auto wps = NewWPS();
  TValueData* joint = wps->GetDataB()->ValueD(QStringLiteral("NahtGeo"));
  TValueData* joint2 = wps->GetDataB()->ValueD(QStringLiteral("NahtGeo2"));
  struct Case {
    const char* joint;
    const char* expected;
  } cases[] = {{"vaSingleV, vaTeeJoint", "vaGrooveWeld"},
               {"vaSingleV, vaFilletWeld", "vaGrooveWeld"},
               {"vaTeeJoint", "vaFilletWeld"},
               {"vaUnknown, vaTeeJoint", "vaFilletWeld"},
               {"vaPlain", ""},
               {"", "vaGrooveWeld"}};
  for (const Case& c : cases) {
    joint->SetValue(QString::fromLatin1(c.joint));
    TDataWPSUtils::CalcJointType2(joint, joint2);
    EXPECT_EQ(joint2->GetS(), QString::fromLatin1(c.expected)) << c.joint;
  }
  TValueData loose(nullptr, QStringLiteral("NahtGeo"));  // no catalogue entry
  loose.SetSilent(QStringLiteral("vaTeeJoint"));
  TDataWPSUtils::CalcJointType2(&loose, joint2);
  EXPECT_EQ(joint2->GetS(), QStringLiteral("vaGrooveWeld"));
}

TEST_F(WPSDataTest, ListRowTakesTheSummaryOfTheDocument) {
  auto wps = NewWPS();
  Set(wps.get(), QStringLiteral("DataA/WPS"), QStringLiteral("12"));
  Set(wps.get(), QStringLiteral("DataA/REV"), QStringLiteral("b"));
  Set(wps.get(), QStringLiteral("DataA/Kunde"), QStringLiteral("ACME"));
  Set(wps.get(), QStringLiteral("DataB/GW1/Descr"), QStringLiteral("S235JR"));
  Set(wps.get(), QStringLiteral("DataB/GW1/GroupISO"), QStringLiteral("1.1"));
  Set(wps.get(), QStringLiteral("DataB/GW2/GroupISO"), QStringLiteral("1.1"));
  Set(wps.get(), QStringLiteral("DataB/GW2/ASMEPNo"), QStringLiteral("1"));
  for (const char* proc : {"141", "111", "141"}) {
    TLageElement* pass = AddPass(wps.get(), QString::fromLatin1(proc));
    Set(pass, QStringLiteral("SGas/Descr"), QStringLiteral("Ar"));
  }
  Set(wps.get(), QStringLiteral("DataA/Remark"), QStringLiteral("note\r\n @wps-pdf-link=C:/ Docs/a.pdf"));

  TWPSFiles files;
  files.SetNodeName(QStringLiteral("WPSFileDataList"));
  EXPECT_EQ(files.GetDataVersion()->GetCurrentVersion(), QStringLiteral("V9.0"));
  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSFileData"), false);
  auto* row = dynamic_cast<TWPSFile*>(node.get());
  ASSERT_NE(row, nullptr);
  files.Add(node.release());
  Set(row, QStringLiteral("WPS_Order"), QStringLiteral("old"));

  bool needSave = false;
  TDataWPSUtils::WPSDataToWPSFile(wps.get(), row, needSave);
  EXPECT_EQ(Get(row, QStringLiteral("WPS_No")), QStringLiteral("12"));
  EXPECT_EQ(Get(row, QStringLiteral("WPS_Rev")), QStringLiteral("b"));
  EXPECT_EQ(Get(row, QStringLiteral("WPS_Customer")), QStringLiteral("ACME"));
  EXPECT_EQ(Get(row, QStringLiteral("WPS_Order")), QString());
  EXPECT_EQ(Get(row, QStringLiteral("WPS_Type")), QStringLiteral("E"));
  EXPECT_EQ(Get(row, QStringLiteral("WPS_GW1")), QStringLiteral(" S235JR"));
  EXPECT_EQ(Get(row, QStringLiteral("ISOGroup")), QStringLiteral("1.1"));
  EXPECT_EQ(Get(row, QStringLiteral("ASMEGroup")), QStringLiteral("1"));
  EXPECT_EQ(Get(row, QStringLiteral("WeldProcess")), QStringLiteral("141, 111"));
  EXPECT_EQ(Get(row, QStringLiteral("ShieldingGas")), QStringLiteral("Ar"));
  // Without the settings' support flag the remark stays as it is.
  EXPECT_FALSE(needSave);
  EXPECT_EQ(Get(wps.get(), QStringLiteral("DataA/PDFLink")), QString());

  // The row's list entry leads to its open document.
  row->AddToChildDatas(wps.release());
  EXPECT_NE(row->GetWPS(), nullptr);
}

TEST_F(WPSDataTest, PDFLinkMovesFromTheRemarkWhenTheSettingsSupportIt) {
  TXSetter setter(QStringLiteral("Settings"));
  setter.N(QStringLiteral("Support"))
      ->V(QStringLiteral("SupportString"))
      ->SetS(QStringLiteral("x;SBBWPSPDFLinks"));
  TXSetter* before = XSetter;
  XSetter = &setter;
  struct Case {
    const char* remark;
    const char* remarkAfter;
    const char* link;
    bool needSave;
  } cases[] = {
      {"note\r\n @wps-pdf-link=C:/ Docs/a.pdf", "note", "C:/Docs/a.pdf", true},
      {"@wps-pdf-link=x\nnote", "note", "", false},  // too short: dropped, the line goes all the same
      {"note only", "note only", "", false},
  };
  for (const Case& c : cases) {
    auto wps = NewWPS();
    Set(wps.get(), QStringLiteral("DataA/Remark"), QString::fromLatin1(c.remark));
    std::unique_ptr<TBaseData> row = DataFactory().CreateDataB(QStringLiteral("WPSFileData"), false);
    bool needSave = false;
    TDataWPSUtils::WPSDataToWPSFile(wps.get(), row.get(), needSave);
    EXPECT_EQ(needSave, c.needSave) << c.remark;
    EXPECT_EQ(Get(wps.get(), QStringLiteral("DataA/Remark")), QString::fromLatin1(c.remarkAfter)) << c.remark;
    EXPECT_EQ(Get(wps.get(), QStringLiteral("DataA/PDFLink")), QString::fromLatin1(c.link)) << c.remark;
    EXPECT_EQ(Get(row.get(), QStringLiteral("PDFLink")), QString::fromLatin1(c.link)) << c.remark;
  }
  XSetter = before;
}

TEST(WPSLageParams, DistinctTextsInFirstOrder) {
  TDataWPSUtils::TLageParams params;
  params.AddValue(QStringLiteral("WeldProcess"), QStringLiteral("141"));
  params.AddValue(QStringLiteral("Filler"), QString());
  params.AddValue(QStringLiteral("WeldProcess"), QStringLiteral("111"));
  params.AddValue(QStringLiteral("WeldProcess"), QStringLiteral("141"));
  params.AddValue(QStringLiteral("Filler"), QStringLiteral("G3Si1"));
  EXPECT_EQ(params.Names(), QStringList({"WeldProcess", "Filler"}));
  EXPECT_EQ(params.ToString(QStringLiteral("WeldProcess")), QStringLiteral("141, 111"));
  EXPECT_EQ(params.ToString(QStringLiteral("Filler")), QStringLiteral("G3Si1"));
  EXPECT_EQ(params.ToString(QStringLiteral("Missing")), QString());
}
