#pragma once
// Fixture qualifications for the certificate printouts: a welder with head
// data and the qualifications the certificates are tested on (ISO 9606-1
// welder, ISO 14732 operator, ISO 9606-2 welder, ASME welder and operator,
// AWS welder), the two print forms prepared in one or two print languages,
// and the words of a print node.

#include <QStringList>
#include <functional>
#include <memory>

#include "WelderUITestSupport.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "lang/texts/MatrixTexte.h"
#include "print/document/MergeFields.h"
#include "views/editors/ValueCombo.h"
#include "welderui/print/WelderCertificateAll.h"
#include "welderui/print/WelderZeugnis.h"
#include "welders/WelderCommands.h"

namespace welderuitest {

// One process of a fixture: test and range values by name.
struct TCertProcess {
  std::vector<std::pair<const char*, const char*>> Test;
  std::vector<std::pair<const char*, const char*>> Range;
};

class CertificateTest : public WelderUITest {
 protected:
  void SetUp() override {
    WelderUITest::SetUp();
    morv::LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    morv::InstallMatrixTexts();
  }
  void TearDown() override {
    iso.reset();
    asme.reset();
    morv::Lingua().SetPrintLangID1(QStringLiteral("en"));
    morv::Lingua().SetPrintLangID2(QString());
    WelderUITest::TearDown();
  }

  // A welder with name, birth, identification, company and number.
  morv::TWelder* MakeWelder() {
    morv::TWelder* w = AddWelder(QStringLiteral("Fuchs"));
    const std::pair<const char*, const char*> values[] = {
        {"SurName", "Frieda"},     {"Birthday", "12/03/1985"}, {"Birthplace", "Kiel"},
        {"PA", "L01X00T47"},       {"PAArt", "vawqsLegiIDCard"}, {"Firma", "Nordstahl GmbH"},
        {"WelderNr", "W-6"},       {"Depart", "Pressure vessels"}};
    for (const auto& [name, text] : values) Set(w, name, QString::fromUtf8(text));
    return w;
  }
  static morv::TBaseData* Scope(morv::TBaseData* AOwner, const char* AType) {
    auto* list = dynamic_cast<morv::TBaseListBBase*>(AOwner->DataD(QStringLiteral("WeldQualiScopeList")));
    return list ? list->ItemDataByType(QString::fromLatin1(AType)) : nullptr;
  }
  static void SetAll(morv::TBaseData* AData, const std::vector<std::pair<const char*, const char*>>& AValues) {
    for (const auto& [name, text] : AValues) Set(AData, name, QString::fromUtf8(text));
  }
  // The processes of a qualification, made as the editor makes them.
  static void SetProcesses(morv::TWeldQuali* AQuali, const std::vector<TCertProcess>& AProcesses) {
    morv::TWeldQualiProcessList* list = AQuali->GetProcesses();
    for (size_t i = 0; i < AProcesses.size(); ++i) {
      if (static_cast<int>(i) >= list->Count()) {
        morv::TMatrixItem* ma = list->MaItem();
        list->Add(morv::TListServices::CreateNode(ma->GetDataName(), ma));
      }
      morv::TBaseData* process = list->ItemData(static_cast<int>(i));
      SetAll(Scope(process, "T"), AProcesses[i].Test);
      SetAll(Scope(process, "R"), AProcesses[i].Range);
    }
  }
  // An ISO/EN qualification of the welder with examination data and scopes.
  morv::TWeldQuali* MakeISO(morv::TWelder* AWelder, const char* ANorm = "ISO 9606-1", const char* AType = "W") {
    morv::TWeldQuali* q = AddQuali(AWelder, QString::fromLatin1(ANorm), QStringLiteral("E"), QString::fromLatin1(AType));
    const bool iso96061 = QString::fromLatin1(ANorm).contains(QLatin1String("9606-1"));
    SetAll(q, {{"QNo", "ZQ-2026-017"}, {"WPS", "WPS 135-P-BW-01"}, {"BelegNumber", "PB-4711"},
               {"ExamDate", "02/03/2026"}, {"ValidUntil", "01/03/2029"}, {"Examinar", "Dr. Hans Berger"},
               {"ExamFirm", "TÜV Nord Systems"}, {"ExamPlace", "Hamburg"}, {"ExamNumber", "E-17"},
               {"ResultDocNo", "PR-88"}});
    if (iso96061) Set(q, "ValidRange", QStringLiteral("vawqsQualiExtension9606-1_3Y"));
    SetAll(Scope(q, "T"), {{"wqsPlateOrTube", "P"}, {"wqsJointtype", "BW"}, {"wqsWksgroup", "1"},
                           {"wqsThickness", "10"}});
    SetAll(Scope(q, "R"), {{"wqsPlateOrTube", "P"}, {"wqsJointtype", "BW"}, {"wqsWksgroup", "1, 2, 3"},
                           {"wqsThickness", "3 - 20"}});
    SetProcesses(q, {{{{"wqsProcess", "135"}, {"wqsFiller", "S"}, {"wqsGas", "vawqsCompGas"}, {"wqsPosition", "PA"},
                       {"wqsJointlayers", "ml"}, {"wqsSZWgroup", "FM1"}, {"wqsTransferMode", "vaWASpray1"}},
                      {{"wqsProcess", "135"}, {"wqsFiller", "S"}, {"wqsGas", "vawqsCompGas"}, {"wqsPosition", "PA"},
                       {"wqsJointlayers", "sl, ml"}, {"wqsSZWgroup", "FM1, FM2"}, {"wqsTransferMode", "vaWASpray1"}}}});
    return q;
  }
  // An ASME ("A") or AWS ("W") qualification with AProcesses processes.
  morv::TWeldQuali* MakeASME(morv::TWelder* AWelder, const char* AEA, const char* AType, int AProcesses) {
    const bool asmeNorm = QString::fromLatin1(AEA) == QLatin1String("A");
    morv::TWeldQuali* q = AddQuali(AWelder, asmeNorm ? QStringLiteral("ASME Sect. IX") : QStringLiteral("AWS D1.1"),
                                   QString::fromLatin1(AEA), QString::fromLatin1(AType));
    SetAll(q, {{"QNo", "WPQ-31"}, {"WPS", "WPS-A-7"}, {"BelegNumber", "T-55"}, {"TestPieceNo", "TC-3"},
               {"ExamDate", "02/03/2026"}, {"Examinar", "J. Miller"}, {"ExamFirm", "Hartford Inspection"},
               {"Employer", "Nordstahl GmbH"}, {"SignName", "K. Lund"}, {"SignDate", "05/03/2026"}});
    SetAll(Scope(q, "T"), {{"wqsJointtype3", "vaPlateGroove"}, {"wqsBaseMaterials", "vaPnoG1"},
                           {"PlateThicknessGroove", "10"}});
    SetAll(Scope(q, "R"), {{"wqsJointtype3", "vaPlateGroove"}, {"wqsBaseMaterials", "vaPnoG1"},
                           {"PlateThicknessGroove", "20"}});
    const char* codes[] = {"141", "111", "135"};
    std::vector<TCertProcess> processes;
    for (int i = 0; i < AProcesses; ++i)
      processes.push_back({{{"wqsProcess", codes[i]}, {"wqsPosition", "1G"}, {"wqsFillerSpec", "SFA 5.18"},
                            {"wqsFillerClass", "ER70S-6"}, {"wqsFillerFNo", "6"}},
                           {{"wqsProcess", codes[i]}, {"wqsPosition", "1G"}, {"wqsFillerFNo", "6"},
                            {"wqsPosRangeGroove_A", "F"}}});
    SetProcesses(q, processes);
    return q;
  }

  // The ISO certificate of the qualification prepared in the print languages.
  morv::TffWelderZeugnis& PrepareISO(morv::TWeldQuali* AQuali, morv::TWelder* AWelder, const char* ALang2 = "none",
                                     const char* ALang1 = "en") {
    iso = std::make_unique<morv::TffWelderZeugnis>();
    iso->cbLanguage1->SetValue(QString::fromLatin1(ALang1));
    iso->cbLanguage2->SetValue(QString::fromLatin1(ALang2));
    iso->SetWelder(AWelder);
    iso->SetQuali(AQuali);
    iso->Prepare();
    return *iso;
  }
  morv::TffPrintWelderCertificateAll& PrepareASME(morv::TWeldQuali* AQuali, const char* ALang2 = "none") {
    asme = std::make_unique<morv::TffPrintWelderCertificateAll>();
    asme->cbLanguage2->SetValue(QString::fromLatin1(ALang2));
    asme->SetQuali(AQuali);
    asme->Prepare();
    return *asme;
  }

  // The trimmed texts below a node joined by blanks.
  static QString Words(const morv::TParagraph& ANode) {
    QStringList words;
    std::function<void(const morv::TParagraph&)> walk = [&](const morv::TParagraph& n) {
      for (morv::TParagraph c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata) {
          const QString t = QString::fromUtf8(c.value()).simplified();
          if (!t.isEmpty()) words << t;
        } else if (c.type() == pugi::node_element) {
          walk(c);
        }
      }
    };
    walk(ANode);
    return words.join(QLatin1Char(' '));
  }
  // The rows of the smallest table (at any depth) whose words contain AText.
  static std::vector<QStringList> RowsOf(const morv::TParagraph& ARoot, const QString& AText) {
    morv::TParagraph found;
    qsizetype size = -1;
    std::function<void(const morv::TParagraph&)> walk = [&](const morv::TParagraph& n) {
      for (morv::TParagraph c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (morv::mwpIsTable(c)) {
          const QString words = Words(c);
          if (words.contains(AText) && (size < 0 || words.size() < size)) {
            found = c;
            size = words.size();
          }
        }
        walk(c);
      }
    };
    walk(ARoot);
    std::vector<QStringList> rows;
    if (!found) return rows;
    for (const morv::TParagraph& r : morv::TableRows(found)) {
      QStringList cells;
      for (const morv::TParagraph& c : morv::RowCells(r)) cells << Words(c);
      rows.push_back(cells);
    }
    return rows;
  }

  std::unique_ptr<morv::TffWelderZeugnis> iso;
  std::unique_ptr<morv::TffPrintWelderCertificateAll> asme;
};

}  // namespace welderuitest
