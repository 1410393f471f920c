/*
 * Builds a welder in a data pool of its own and gives it, on request, a qualification filled with
 * fixed texts. The constructor makes the pool and the welder; Make then creates a qualification,
 * adds it to the welder's list and lets MakeISO or MakeASME fill it by kind. Both fill the head
 * first, then the "T" (tested) and "R" (range) scopes of the qualification and of its processes.
 * Values are addressed by name and set through one helper that passes over missing nodes. The
 * pointers handed out are borrowed, so the fixture has to outlive whatever uses them.
 */
#pragma once
// Made-up welders and qualifications for looking at the certificates and
// timing them (tools/certshots, bench/welderui/CertificateBench.cpp): an
// ISO 9606-1 welder (135, plate, butt weld with fillet weld test), an ISO
// 14732 operator, an ISO 9606-2 welder with remarks, an ASME welder with
// three processes, an ASME operator and an AWS welder, each of one welder
// with photograph in a register of its own.

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/DataPool.h"
#include "welders/WelderCommands.h"
#include "welders/WelderData.h"

namespace morv::certfixture {

using TCertValues = std::vector<std::pair<const char*, const char*>>;

// A null AData makes the call do nothing, so callers pass the result of a lookup or cast straight
// in. A name the node lacks is skipped without notice: a misspelt name shows up as an unfilled
// field. Names are read as Latin-1, texts as UTF-8, which "TÜV" and "T²⁾" need.
inline void SetValues(TBaseData* AData, const TCertValues& AValues) {
  for (const auto& [name, text] : AValues)
    if (TValueData* v = AData ? AData->ValueD(QString::fromLatin1(name)) : nullptr) v->SetValue(QString::fromUtf8(text));
}

// Works for a qualification as well as for one of its processes, since both are asked for a scope
// list of the same name. A null owner, an absent list or a node of another class gives null, which
// SetValues accepts.
inline TBaseData* CertScope(TBaseData* AOwner, const char* AType) {
  auto* list = AOwner ? dynamic_cast<TBaseListBBase*>(AOwner->DataD(QStringLiteral("WeldQualiScopeList"))) : nullptr;
  return list ? list->ItemDataByType(QString::fromLatin1(AType)) : nullptr;
}

// A passport photograph: a grey silhouette, 35 x 45 mm at 300 dpi.
inline QString CertPhotoText() {
  // 35 / 25.4 * 300 = 413 and 45 / 25.4 * 300 = 531 pixels, both rounded down.
  QImage image(413, 531, QImage::Format_RGB32);
  image.fill(QColor(214, 222, 230));
  // Qt counts dots per metre: 300 / 0.0254 = 11811. The resolution travels with the PNG, so the
  // picture keeps its physical size.
  image.setDotsPerMeterX(11811);
  image.setDotsPerMeterY(11811);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 96, 104));
  p.drawEllipse(QPointF(206, 200), 95, 115);
  // The shoulders reach down to y = 600, beyond the 531 rows of the image, so the lower rounded
  // corners are cut off and the figure runs out of the picture.
  p.drawRoundedRect(QRectF(56, 340, 300, 260), 120, 120);
  // The painter has to let go of the image before it is encoded below.
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // Picture values are text here: two upper-case hex digits for a byte, so the string is twice as
  // long as the PNG data.
  return QString::fromLatin1(bytes.toHex().toUpper());
}

class TCertFixture {
 public:
  // If the pool's register is not a TAllQualiData, FWelder stays null; the value calls below then
  // do nothing and Make returns null.
  TCertFixture() : FPool(std::make_unique<TMorvDataPool>()) {
    auto* reg = dynamic_cast<TAllQualiData*>(FPool->AllQualiData());
    FWelder = reg ? TWelderEdits::AddWelder(*reg) : nullptr;
    SetValues(FWelder, {{"Name", "Fuchs"}, {"SurName", "Frieda"}, {"Birthday", "12/03/1985"}, {"Birthplace", "Kiel"},
                        {"PA", "L01X00T47"}, {"PAArt", "vawqsLegiIDCard"}, {"Firma", "Nordstahl Apparatebau GmbH"},
                        {"WelderNr", "W-6"}, {"Depart", "Pressure vessels"}});
    // The photograph is drawn and encoded only when there is a value to take it.
    if (TValueData* data = FWelder ? FWelder->ValueD(QStringLiteral("Pic1/Data")) : nullptr)
      data->SetValue(CertPhotoText());
  }
  TWelder* Welder() const { return FWelder; }

  // "iso", "op", "iso2", "asme", "asmeop" or "aws"; none for another kind.
  TWeldQuali* Make(const QString& AKind) {
    if (!FWelder) return nullptr;
    // "asmeop" begins with "asme" and so counts here too; "aws" is added by name because it shares
    // the ASME filling and differs in its norm letter.
    const bool asme = AKind.startsWith(QLatin1String("asme")) || AKind == QLatin1String("aws");
    const bool op = AKind == QLatin1String("op") || AKind == QLatin1String("asmeop");
    // The first letter is the norm family: "W" for aws, "A" for the two asme kinds, "E" for ISO.
    // The second tells operator "O" from welder "W". certForm in main.cpp picks the form by the
    // family letter.
    std::unique_ptr<TWeldQuali> made = TWelderEdits::NewQualification(
        asme ? (AKind == QLatin1String("aws") ? QStringLiteral("W") : QStringLiteral("A")) : QStringLiteral("E"),
        op ? QStringLiteral("O") : QStringLiteral("W"), QStringLiteral("SI"));
    TWeldQuali* q = made.get();
    if (!q) return nullptr;
    // release() gives the node to the welder's list, so q is a borrowed pointer from here on.
    // Calling Make again adds a further qualification beside the earlier ones.
    FWelder->GetQualis()->Add(made.release());
    if (asme) {
      MakeASME(q, AKind);
    } else {
      MakeISO(q, AKind);
    }
    return q;
  }

 private:
  // Tops the list up to ACount and leaves existing entries alone: with one process present and
  // ACount 3, two are added. A longer list is not shortened.
  void Processes(TWeldQuali* AQuali, int ACount) {
    TWeldQualiProcessList* list = AQuali->GetProcesses();
    while (list->Count() < ACount) list->Add(TListServices::CreateNode(QStringLiteral("WeldQualiProcess"), list->MaItem()));
  }
  // AIndex counts from zero; call Processes first with a count above it.
  TBaseData* Process(TWeldQuali* AQuali, int AIndex) { return AQuali->GetProcesses()->ItemData(AIndex); }

  // One filling for three kinds: op and two pick the norm and the values that differ, and with
  // neither set the result is the ISO 9606-1 welder.
  void MakeISO(TWeldQuali* q, const QString& AKind) {
    const bool op = AKind == QLatin1String("op");
    const bool two = AKind == QLatin1String("iso2");
    SetValues(q, {{"ProofNorm", op ? "ISO 14732" : two ? "ISO 9606-2" : "ISO 9606-1"}});
    SetValues(q, {{"QNo", "ZQ-2026-017"}, {"WPS", "WPS 135-P-BW-01"}, {"BelegNumber", "PB-4711"},
                  {"ExamDate", "02/03/2026"}, {"ValidUntil", "01/03/2029"}, {"Examinar", "Dr. Hans Berger"},
                  {"ExamFirm", "TÜV Nord Systems GmbH"}, {"ExamPlace", "Hamburg"}, {"ExamNumber", "E-17/26"},
                  {"ResultDocNo", "PR-88"}, {"ExamResult", "Acceptable"}, {"Knowledge", "vawqsKnowPassed"}});
    // The validity rule differs by kind: the 6Y entry for the operator, 3Y for ISO 9606-1, 2Y for
    // ISO 9606-2. The operator also gets a qualification basis and function knowledge, and the ISO
    // 9606-2 welder alone gets a remark.
    if (op) {
      SetValues(q, {{"QBase", "vawqsQualiBase1473201"}, {"FunctionKnowledge", "vawqsKnowPassed"},
                    {"ValidRange", "vawqsQualiExtension14732_6Y"}});
    } else if (!two) {
      SetValues(q, {{"ValidRange", "vawqsQualiExtension9606-1_3Y"}});
    } else {
      SetValues(q, {{"ValidRange", "vawqsQualiExtension9606-2_2Y"},
                    {"AddHints", "Test piece welded in the workshop of the employer."}});
    }
    // "T" holds what was welded, as single values; "R" holds what that qualifies for, as lists or
    // spans. Thickness 10 here stands against "3 - 20" there.
    SetValues(CertScope(q, "T"), {{"wqsPlateOrTube", "P"}, {"wqsJointtype", "BW"}, {"wqsWksgroup", two ? "22" : "1"},
                                  {"wqsThickness", "10"}, {"wqsFiletWeldTest", "vawqsfwtYes"}});
    SetValues(CertScope(q, "R"), {{"wqsPlateOrTube", two ? "P, T²⁾" : "P"}, {"wqsJointtype", "BW, FW"},
                                  {"wqsWksgroup", two ? "21, 22" : "1, 2, 3, 9.1, 11"}, {"wqsThickness", "3 - 20"}});
    // Has to precede the Process calls below, which index into this list; the ISO 9606-2 kind
    // needs index 1 as well.
    Processes(q, two ? 2 : 1);
    SetValues(CertScope(Process(q, 0), "T"),
              {{"wqsProcess", two ? "141" : "135"}, {"wqsFiller", "S"}, {"wqsGas", "vawqsCompGas"},
               {"wqsPosition", "PA"}, {"wqsJointlayers", "ml"}, {"wqsSZWgroup", "FM1"},
               {"wqsTransferMode", "vaWASpray1"}, {"wqsCurrentType", "vaDCEP"}, {"wqsFillerThickness", "10"},
               {"wqsJoindetails", "ss nb"}, {"wqsWeldEquip", "Fronius TPS 400i"}, {"wqsWeldUnit", "Carriage K2"},
               {"wqsVisualCheck", "vawqsDirect"}, {"wqsWeldRun", "ml"}});
    SetValues(CertScope(Process(q, 0), "R"),
              {{"wqsProcess", two ? "141" : "135"}, {"wqsFiller", "S, M"}, {"wqsGas", "vawqsCompGas"},
               {"wqsPosition", "PA, PB"}, {"wqsJointlayers", "sl, ml"}, {"wqsSZWgroup", "FM1, FM2"},
               {"wqsTransferMode", "vaWASpray1"}, {"wqsCurrentType", "vaDCEP"}, {"wqsFillerThickness", "3 - 20"},
               {"wqsJoindetails", "ss nb, ss mb, bs"}, {"wqsWeldEquip", "Fronius TPS 400i"},
               {"wqsWeldUnit", "Carriage K2"}, {"wqsVisualCheck", "vawqsDirect"}, {"wqsWeldRun", "sl, ml"}});
    // The second process gets just its number and gas, so the certificate is also seen with a
    // sparsely filled process.
    if (two) {
      SetValues(CertScope(Process(q, 1), "T"), {{"wqsProcess", "131"}, {"wqsGas", "vawqsCompGas131"}});
      SetValues(CertScope(Process(q, 1), "R"), {{"wqsProcess", "131"}, {"wqsGas", "vawqsCompGas131"}});
    }
  }

  // Serves three kinds: "asme" with three processes and three tests, "asmeop" with one process and
  // extra operator values, "aws" with one process, two tests and its own norm.
  void MakeASME(TWeldQuali* q, const QString& AKind) {
    const bool aws = AKind == QLatin1String("aws");
    const bool op = AKind == QLatin1String("asmeop");
    SetValues(q, {{"ProofNorm", aws ? "AWS D1.1" : "ASME Sect. IX"}});
    SetValues(q, {{"QNo", "WPQ-31"}, {"WPS", "WPS-A-7 Rev. 2"}, {"BelegNumber", "T-55"}, {"TestPieceNo", "TC-3"},
                  {"ExamDate", "02/03/2026"}, {"Examinar", "J. Miller"}, {"ExamFirm", "Hartford Inspection"},
                  {"Employer", "Nordstahl Apparatebau GmbH"}, {"SignName", "K. Lund"}, {"SignDate", "05/03/2026"},
                  {"IssueDate", "06/03/2026"}});
    // Both base metals carry the ASME numbers and the AWS group together, whichever norm is being
    // filled.
    SetValues(q->DataD(QStringLiteral("Materials/GW1")),
              {{"Descr", "Gr. 70"}, {"Spec", "SA-516"}, {"ASMEPNo", "1"}, {"ASMEGroupNo", "2"},
               {"AWSMatNo", "II"}, {"MatThickness", "19"}});
    SetValues(q->DataD(QStringLiteral("Materials/GW2")),
              {{"Descr", "Gr. B"}, {"Spec", "SA-106"}, {"ASMEPNo", "1"}, {"ASMEGroupNo", "1"},
               {"AWSMatNo", "I"}, {"MatThickness", "19"}});
    SetValues(CertScope(q, "T"), {{"wqsJointtype3", "vaPlateGroove"}, {"wqsBaseMaterials", "vaPnoG1"},
                                  {"PlateThicknessGroove", "19"}});
    SetValues(CertScope(q, "R"), {{"wqsJointtype3", "vaPlateGroove"}, {"wqsBaseMaterials", "vaPnoG1"},
                                  {"PlateThicknessGroove", "Max. to be welded"}, {"PlateThicknessFillet", "All"}});
    const char* codes[] = {"141", "111", "135"};
    // Must not exceed the three entries of codes. A single process is the first one, 141.
    const int count = op ? 1 : aws ? 1 : 3;
    Processes(q, count);
    // The filler follows the process: index 1 (111) takes SFA 5.1, E7018 and F-number 4, the other
    // two SFA 5.18, ER70S-6 and 6. Index 2 (135) is the semi-automatic one.
    for (int i = 0; i < count; ++i) {
      const TCertValues common{{"wqsProcess", codes[i]}, {"ProcessType", i == 2 ? "Semi-automatic" : "Manual"},
                               {"wqsPosition", "3G"}, {"wqsFillerSpec", i == 1 ? "SFA 5.1" : "SFA 5.18"},
                               {"wqsFillerClass", i == 1 ? "E7018" : "ER70S-6"}, {"wqsFillerFNo", i == 1 ? "4" : "6"},
                               {"wqsBacking", "vaWith"}, {"Progression", "Uphill"}};
      SetValues(CertScope(Process(q, i), "T"), common);
      SetValues(CertScope(Process(q, i), "R"), common);
      SetValues(CertScope(Process(q, i), "T"), {{"wqsFillerThickness", i == 0 ? "4" : "8"}});
      // Comes after common because it replaces values set there: position "3G" becomes "F, V" in
      // the range. The filler thickness is twice the tested one, 4 to 8 for the first process and
      // 8 to 16 for the others.
      SetValues(CertScope(Process(q, i), "R"),
                {{"wqsFillerThickness", i == 0 ? "8" : "16"}, {"wqsPosition", "F, V"},
                 {"wqsPosRangeGroove_A", "F, V"}, {"wqsPosRangeFillet_A", "F, H, V"}, {"Progression", "Uphill"},
                 {"wqsBacking", "vaWith"}});
    }
    if (op)
      SetValues(CertScope(Process(q, 0), "T"),
                {{"WeldingDrive", "vawqsMechanized"}, {"wqsVisualCheck", "vawqsDirect"}, {"wqsWeldRun", "ml"}});
    auto* exams = dynamic_cast<TBaseListBBase*>(q->DataD(QStringLiteral("ExamAList")));
    const char* tests[][3] = {{"vaExamA_VT1", "QW-194", "vaAcceptable"},
                              {"vaExamA_bend1", "QW-163", "vaAcceptable"},
                              {"vaExamA_bend2", "QW-163", "vaAcceptable"}};
    // aws stops after the visual test and the first bend test. Without an exam list the condition
    // fails at once.
    for (int i = 0; exams && i < (aws ? 2 : 3); ++i) {
      // The list's own MaItem supplies the class name, so the new entry fits the list without
      // naming its type here.
      TBaseData* item = TListServices::CreateNode(exams->MaItem()->GetDataName(), exams->MaItem());
      exams->Add(item);
      SetValues(item, {{"TypeOfTest", tests[i][0]}, {"AccCriteria", tests[i][1]}, {"Results", tests[i][2]}});
    }
    auto* centres = dynamic_cast<TBaseListBBase*>(q->DataD(QStringLiteral("WeldQualiTestCenterList")));
    const char* people[][3] = {{"R. Stone", "X-Ray Lab Kiel", "RT-551"}, {"M. Weber", "Materialprüfung Nord", "MT-88"},
                               {"J. Miller", "Hartford Inspection", ""}};
    // Unlike the exams, no entries are created: the ones already in the list are filled, up to the
    // three rows of people.
    for (int i = 0; centres && i < centres->Count() && i < 3; ++i)
      SetValues(centres->ItemData(i), {{"Name", people[i][0]}, {"Company", people[i][1]}, {"LabTestNo", people[i][2]}});
  }

  // Owns the pool whose register FWelder was added to; FWelder itself is a plain pointer and is
  // not deleted here.
  std::unique_ptr<TMorvDataPool> FPool;
  TWelder* FWelder = nullptr;
};

}  // namespace morv::certfixture
