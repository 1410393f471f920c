// What the welder register prints and offers reads as words in German and
// English, never as the program's own keys ("va…", "wqs…", "xl…"): the ISO
// and ASME certificates, the welder list printout and every look-up list
// that the qualification editor's panel offers for the fields of an ISO and
// an ASME qualification. The ISO certificate prints the job knowledge and
// the confirmations logged in their places, and its page line in the
// printout's language.

#include <QRegularExpression>

#include "controls/tree/VTree.h"
#include "CertificateTestSupport.h"
#include "controls/ImageList.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ItemList.h"
#include "framework/DateUtils.h"
#include "lang/LookupData.h"
#include "print/document/PrintDoc.h"
#include "views/lookup/LookUpDlg.h"
#include "welderui/lists/WelderListPrint.h"
#include "welders/QualiNorm.h"

using namespace morv;
using namespace welderuitest;

namespace {

// The program's keys: "vaPlateGroove", "wqsJointtype", "xlT_ExamPassed", "xl_wqs_…".
const QRegularExpression kRawKey(QStringLiteral("\\b(va[A-Z]|wqs[A-Z]|xl[A-Z_])\\w*"));

QStringList RawKeys(const QString& AText) {
  QStringList keys;
  for (auto it = kRawKey.globalMatch(AText); it.hasNext();) keys << it.next().captured(0);
  return keys;
}

class NoRawKeysTest : public CertificateTest {
 protected:
  void TearDown() override {
    list.reset();
    SetTodayForTests(QDate());
    CertificateTest::TearDown();
  }
  void Language(const char* ALang) {
    LoadLanguageData(QString::fromLatin1(ALang), QStringLiteral("none"));
    InstallMatrixTexts();
  }
  // Every value with a look-up list of the qualification, its scopes and its processes' scopes.
  static std::vector<TValueData*> LookupValues(TWeldQuali* AQuali) {
    std::vector<TValueData*> values;
    std::function<void(TBaseData*)> walk = [&](TBaseData* ANode) {
      for (TBaseData* child : ANode->ChildDatas()) {
        if (child->isValue()) {
          TValueData* v = child->AsValue();
          const TMatrixItem* item = GetWorkMaItem(v);
          if (item && !TMorvLookupRec(item->DataLookupCode(v)).LookupItemName.isEmpty()) values.push_back(v);
        } else if (child->GetDataName() != u"ProtocolExtension") {
          walk(child);
        }
      }
    };
    walk(AQuali);
    return values;
  }
  // What the editor's look-up panel lists for each of them: "field: row text" of every raw key.
  static QStringList PanelRawKeys(TWeldQuali* AQuali, int& ALists) {
    QStringList found;
    TffLookUpDlg panel;
    panel.SetLayout(layQuali);
    for (TValueData* v : LookupValues(AQuali)) {
      panel.ClearLookup();
      panel.InitValue(v, GetWorkMaItem(v), AQuali->GetWorldNorm(), nullptr);
      int rows = 0;
      for (PVirtualNode n = panel.LookupTree->GetFirst(); n; n = panel.LookupTree->GetNext(n)) {
        const TTreeData* d = panel.NodeData(n);
        if (!d) continue;
        ++rows;
        for (const QString& key : RawKeys(d->Caption + u' ' + d->Description))
          found << v->GetXMLName() + QStringLiteral(": ") + key;
      }
      if (rows > 0) ++ALists;
    }
    return found;
  }
  std::unique_ptr<TffWelderPrint> list;
  TmyImageList images{48, 48};
  TSelWelderList welders;
};

}  // namespace

TEST_F(NoRawKeysTest, CertificatesListAndLookUpListsReadAsWordsInBothLanguages) {
  SetTodayForTests(QDate(2026, 6, 15));
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    Language(lang);
    TWelder* w = MakeWelder();
    TWeldQuali* iso = MakeISO(w);
    Set(iso, "Knowledge", QStringLiteral("vawqsKnowPassed"));
    Set(iso, "ExamResult", QStringLiteral("vaAcceptable"));
    TWeldQuali* asmeQ = MakeASME(w, "A", "W", 2);

    // the certificates, in the language alone and with the other one
    const char* other = QString::fromLatin1(lang) == u"de" ? "en" : "de";
    for (const char* lang2 : {"none", other}) {
      SCOPED_TRACE(lang2);
      TffWelderZeugnis& cert = PrepareISO(iso, w, lang2, lang);
      const QString isoText = ParText(cert.WPR().Body()) + u' ' + ParText(cert.WPR().Header());
      EXPECT_EQ(RawKeys(isoText), QStringList()) << isoText.toStdString();
      const QString asmeText = ParText(PrepareASME(asmeQ, lang2).WPR().Body());
      EXPECT_EQ(RawKeys(asmeText), QStringList()) << asmeText.toStdString();
    }

    // the welder list printout in the default layout
    welders = TSelWelderList();
    welders.Add(w);
    list = std::make_unique<TffWelderPrint>();
    list->SetEnvironment(FEnv.get());
    list->SetPrintDest({dkWelder});
    list->SetWelderList(&welders);
    list->SetILAlarm(&images);
    list->Prepare();
    const QString listText = ParText(list->WPR().Body()) + u' ' + ParText(list->WPR().Header());
    EXPECT_EQ(RawKeys(listText), QStringList()) << listText.toStdString();

    // every list the editor's panel offers
    int lists = 0;
    EXPECT_EQ(PanelRawKeys(iso, lists), QStringList());
    EXPECT_EQ(PanelRawKeys(asmeQ, lists), QStringList());
    EXPECT_GT(lists, 20);
  }
}

// The ISO certificate of a welder: the job knowledge in its row, the
// confirmations and extensions logged in the renewal table, the page line
// in the printout's language whatever the screen's.
TEST_F(NoRawKeysTest, TheISOCertificatePrintsJobKnowledgeAndTheLoggedConfirmations) {
  Language("de");
  TWelder* w = MakeWelder();
  TWeldQuali* q = MakeISO(w);
  Set(q, "Knowledge", QStringLiteral("vawqsKnowPassed"));
  const auto log = [q](const char* AType, QDate ADate, const char* AName, const char* ATitle) {
    TItemList* protocol = q->GetProtocolList();
    TMatrixItem* ma = protocol->MaItem();
    TBaseData* e = TListServices::CreateNode(ma->GetDataName(), ma);
    protocol->Add(e);
    Set(e, "Type", QString::fromLatin1(AType));
    Set(e, "DateOfExtension", TMorvQualiRangeUtils::DateText(ADate));
    Set(e, "StartDateOfExt", TMorvQualiRangeUtils::DateText(ADate));
    Set(e, "Name", QString::fromLatin1(AName));
    Set(e, "Title", QString::fromLatin1(ATitle));
  };
  log("ExtSixMonth", QDate(2026, 8, 30), "I. Pruefer", "IWE");
  log("ExtValidity", QDate(2027, 2, 27), "K. Lund", "IWT");
  PrepareISO(q, w, "none", "en");
  const QString body = Words(iso->WPR().Body());
  const auto knowledge = RowsOf(iso->WPR().Body(), QStringLiteral("Job knowledge"));
  bool printed = false;
  for (const QStringList& row : knowledge)
    if (row.value(0).startsWith(QStringLiteral("Job knowledge"))) printed = row.value(1).contains(QStringLiteral("Passed"));
  EXPECT_TRUE(printed) << body.toStdString();
  const auto renewal = RowsOf(iso->WPR().Body(), QStringLiteral("I. Pruefer"));
  ASSERT_GE(renewal.size(), 3u) << body.toStdString();
  // the validity extension at the left, the confirmation at the right, in the lines below the captions
  const QStringList first = renewal[2];
  ASSERT_EQ(first.size(), 6);
  EXPECT_EQ(first.mid(1, 2), (QStringList{"K. Lund", "IWT"}));
  EXPECT_TRUE(first[0].contains(TMorvQualiRangeUtils::DateText(QDate(2027, 2, 27))));
  EXPECT_EQ(first.mid(4, 2), (QStringList{"I. Pruefer", "IWE"}));
  EXPECT_TRUE(first[3].contains(TMorvQualiRangeUtils::DateText(QDate(2026, 8, 30))));
  // the screen speaks German, the printout English
  const QString header = Words(iso->WPR().Header());
  EXPECT_FALSE(header.contains(QStringLiteral("Seite"))) << header.toStdString();
  EXPECT_TRUE(header.contains(QStringLiteral("Page"))) << header.toStdString();
  // an operator's certificate has no job-knowledge row
  TWeldQuali* op = MakeISO(w, "ISO 14732", "O");
  PrepareISO(op, w, "none", "en");
  EXPECT_FALSE(Words(iso->WPR().Body()).contains(QStringLiteral("Job knowledge")));
}
