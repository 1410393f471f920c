#pragma once
// Fixture WPS of the ASME and AWS norms for the tests of their printout:
// base metals with P-Nos and specifications, passes with SFA and AWS
// classes, F-No and A-No, and the print form prepared from them.

#include <QTemporaryDir>
#include <memory>

#include "WPSPrintTestSupport.h"
#include "framework/Settings.h"
#include "print/RegisterPrint.h"
#include "procedureui/wps/print/WPSPrintASME.h"

namespace wpsprinttest {

class WPSPrintASMEFixture : public WPSPrintFixture {
 protected:
  void SetUp() override {
    WPSPrintFixture::SetUp();
    morv::registerPrint();
    settings = std::make_unique<morv::TdmSettingsXML>(dir.filePath(QStringLiteral("morvane.config.xml")));
  }
  void TearDown() override {
    if (form) form->SetData(nullptr);
    form.reset();
    settings.reset();
    WPSPrintFixture::TearDown();
  }
  // An ASME ("A") or AWS ("W") WPS with APasses passes of the process.
  std::unique_ptr<morv::TWPSData> MakeASME(int APasses, const char* ANorm = "A", const char* AProcess = "GTAW") {
    std::vector<TPassSpec> passes;
    static const char* voltages[] = {"11", "12", "13", "14", "15", "16", "17", "18", "19"};
    for (int i = 0; i < APasses; ++i) passes.push_back({AProcess, voltages[i % 9], "120", "ER70S-2", "Argon"});
    auto wps = MakeWPS(passes);
    if (!wps) return wps;
    Set(wps.get(), "EA", QString::fromLatin1(ANorm));
    const std::pair<const char*, const char*> values[] = {
        {"DataB/GW1/ASMEPNo", "1"},           {"DataB/GW1/ASMEGrNo", "2"},
        {"DataB/GW1/ASMESpecification", "SA-516"}, {"DataB/GW1/ASMEGrade", "70"},
        {"DataB/GW1/ASMEUNS", "K02700"},      {"DataB/GW1/WNR", "1.0481"},
        {"DataB/GW2/ASMEPNo", "8"},           {"DataB/GW2/ASMEGrNo", "1"},
        {"DataB/GW2/ASMESpecification", "SA-240"}, {"DataB/GW2/ASMEGrade", "304"},
        {"DataB/GW1/AWSMatNo", "A36"},        {"DataB/GW1/AWSGroupNo", "I"},
        {"DataA/Remark", "Clean to bright metal"},
    };
    for (const auto& [path, text] : values) Set(wps.get(), QString::fromLatin1(path), QString::fromLatin1(text));
    morv::TLageList* list = wps->GetDataC()->GetLagen();
    for (int i = 0; i < list->GetCount(); ++i) {
      morv::TLageElement* pass = list->GetItems(i);
      Set(pass, "SZW/SFA", QStringLiteral("5.18"));
      Set(pass, "SZW/AWS", QStringLiteral("ER70S-2"));
      Set(pass, "SZW/FNo", QStringLiteral("6"));
      Set(pass, "SZW/ANo", QStringLiteral("1"));
    }
    return wps;
  }
  // The print form prepared for the WPS.
  morv::TffWPSPrintASME& Print(morv::TWPSData* AWPS) {
    if (form) form->SetData(nullptr);
    form = std::make_unique<morv::TffWPSPrintASME>();
    form->SetData(AWPS);
    form->Prepare();
    return *form;
  }
  // The top-level tables of the printout's body whose text contains AText.
  std::vector<morv::TParagraph> FormTablesWith(const QString& AText) const {
    std::vector<morv::TParagraph> tables;
    for (morv::TParagraph c = form->WPR().Body().first_child(); c; c = c.next_sibling())
      if (morv::mwpIsTable(c) && Words(c).contains(AText)) tables.push_back(c);
    return tables;
  }
  QString FormBody() const { return Words(form->WPR().Body()); }

  QTemporaryDir dir;
  std::unique_ptr<morv::TdmSettingsXML> settings;
  std::unique_ptr<morv::TffWPSPrintASME> form;
};

}  // namespace wpsprinttest
