// The field lint of the certificate templates: every caption text the ISO
// certificate names ("cert*" of section "WQ", "xlT_*" of "New") and every
// text field of the ASME/AWS sections exists in English and German, and
// every caption and value field of the ASME/AWS sections names an entry of
// the catalogue its path leads to (the qualification, its welder, its test
// and range scopes, a base metal, a process scope).
#include "CertificateTestSupport.h"
#include "data/catalogue/MatrixUtils.h"
#include "framework/Resources.h"
#include "print/merge/FieldGrammar.h"
#include "welderui/print/CertificateCommon.h"

using namespace morv;
using namespace welderuitest;

namespace {

class CertificateLintTest : public CertificateTest {
 protected:
  static QStringList Fields(const QString& ATemplate) {
    TPrintDoc doc;
    doc.LoadPart(TPrintPart::Body, LoadWPRResOrFile(ATemplate, QString()), ATemplate);
    ConvertMergeTokens(doc);
    QStringList names;
    for (const TParagraph& f : MergeFieldsIn(doc.Body())) names << FieldName(f);
    return names;
  }
  static QStringList MissingTexts(const QString& ASection, const QString& AID) {
    QStringList missing;
    for (const char* lang : {"en", "de"})
      if (Lingua().Text(ASection, AID, QString::fromLatin1(lang)).isEmpty())
        missing << ASection + QLatin1Char('/') + AID + QLatin1Char(' ') + QLatin1String(lang);
    return missing;
  }
};

}  // namespace

TEST_F(CertificateLintTest, ISOTemplateTexts) {
  QStringList problems;
  const QStringList fields = Fields(QStringLiteral("WelderZertificate_EN"));
  EXPECT_GE(fields.size(), 60);
  for (const QString& f : fields) {
    if (f.contains(QLatin1String("xlT_")))
      problems << MissingTexts(QStringLiteral("New"), f);
    else if (f.contains(QLatin1String("cert")) && f != u"certNFoto")
      problems << MissingTexts(QStringLiteral("WQ"), f);
  }
  // the texts the fields name by the norm's suffix
  for (const char* suffix : {"287-1", "9606-1", "9606-2", "9606-3", "9606-4", "9606-5", "9606-6", "14732", "1418"})
    for (const char* id : {"xlT_wqs_renewalYears", "xlT_wqs_renewal6Month"})
      problems << MissingTexts(QStringLiteral("New"), QString::fromLatin1(id) + QString::fromLatin1(suffix));
  for (const char* id : {"certN1B", "certNNo", "xlT_wqs_QualiBase", "xlT_wqs_QualiDocs", "xlP_wqs_QualiDocsA",
                         "xlwqRemarkFiletWeldTest", "xlwqRemarkGas", "xlwqRemarkPoTTubeFixed",
                         "xlwqRemarkPoTTubeRotating", "xlT_wqCertStatementASME", "xlT_wqCertStatementAWS"})
    problems << MissingTexts(QString::fromLatin1(id).startsWith(QLatin1String("cert")) ? QStringLiteral("WQ")
                                                                                          : QStringLiteral("New"),
                             QString::fromLatin1(id));
  EXPECT_EQ(problems, QStringList());
}

TEST_F(CertificateLintTest, ASMETemplateFields) {
  const auto matrix = [](const char* AName) { return TMatrixUtils::GetMatrixFromName(QString::fromLatin1(AName)); };
  struct TPrefix {
    const char* Prefix;
    const char* Matrix;
  };
  const TPrefix prefixes[] = {{"Welder.", "Welder"},        {"Welder/", "Welder"},
                              {"[T].", "WelderQualiScope"}, {"[R].", "WelderQualiScope"},
                              {"GW1.", "WelderQualiMaterial"}, {"GW2.", "WelderQualiMaterial"}};
  QStringList problems;
  int checked = 0;
  for (const char* section : {"", "Header", "Overview", "Overview2", "BaseMetals", "Operator1", "ProcessData",
                              "TestResults"}) {
    const QString name = QStringLiteral("printCertificateASME") + QString::fromLatin1(section);
    for (const QString& field : Fields(name)) {
      for (const QString& p : FieldNameProblems(field)) problems << field + QLatin1String(": ") + p;
      const TFieldInfo info = ParseFieldName(field);
      QString rest;
      const TFieldKind kind = FieldKindOf(info.Name, rest);
      if (kind == TFieldKind::Other) {
        if (rest.startsWith(QLatin1String("xl"))) problems << MissingTexts(QStringLiteral("New"), rest);
        continue;
      }
      // the photograph is the welder's own picture node, made by the program, not by the catalogue
      if (kind != TFieldKind::Caption && kind != TFieldKind::Value) continue;
      // list tables name the entries of their items
      TMatrixItem* root = matrix("WelderQuali");
      if (name.endsWith(QLatin1String("Overview2")) && !info.Name.contains(QLatin1String("Employer")) &&
          !info.Name.contains(QLatin1String("Exam")) && !info.Name.contains(QLatin1String("Sign")) &&
          !info.Name.contains(QLatin1String("Issue")))
        root = matrix("WelderQualiTestCenter");
      if (name.endsWith(QLatin1String("TestResults"))) root = matrix("WelderQualiExamA");
      if (name.endsWith(QLatin1String("Operator1"))) root = matrix("WelderQualiScopePro");
      for (const TPrefix& p : prefixes)
        if (rest.startsWith(QLatin1String(p.Prefix))) {
          rest = rest.mid(static_cast<int>(qstrlen(p.Prefix)));
          root = matrix(p.Matrix);
        }
      ++checked;
      if (!root || !TMatrixUtils::GetMatrixItemFromDataPath(rest, root))
        problems << name + QLatin1String(": ") + field + QLatin1String(" not in the catalogue");
    }
  }
  EXPECT_GE(checked, 40);
  EXPECT_EQ(problems, QStringList()) << problems.join(QLatin1Char('\n')).toStdString();
}
