#pragma once
// Fixture WPS for the tests of the EN ISO WPS printout: a filled head,
// parent materials and joint, passes of the processes asked for, and the
// print document prepared from them; the PDF text of a printout by page.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRectF>
#include <cmath>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "lang/Lingua.h"
#include "lang/texts/MatrixTexte.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintDoc.h"
#include "print/document/PrintTasks.h"
#include "procedures/WPSCatalogueFixture.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/wps/print/WPSPrintISO.h"

#include "support/PdfText.h"

namespace wpsprinttest {

// One pass of a fixture: its process and the values that differ.
struct TPassSpec {
  const char* Process;
  const char* Voltage;
  const char* Current = "120";
  const char* Filler = "G3Si1";
  const char* Gas = "M21";
};

class WPSPrintFixture : public wpstest::WPSCatalogueTest {
 protected:
  // the captions and value texts of the catalogues, as start-up installs them
  void SetUp() override { morv::InstallMatrixTexts(); }
  void TearDown() override {
    morv::Lingua().SetPrintLangID1(QStringLiteral("en"));
    morv::Lingua().SetPrintLangID2(QString());
  }
  // A WPS with a filled head and joint and the passes given.
  std::unique_ptr<morv::TWPSData> MakeWPS(const std::vector<TPassSpec>& APasses) {
    auto wps = wpstest::NewWPS();
    EXPECT_NE(wps, nullptr);
    if (!wps) return wps;
    const std::pair<const char*, const char*> values[] = {
        {"DataA/WPS", "W-101"},          {"DataA/REV", "B"},
        {"DataA/Produkt", "Pressure vessel PV-3"},
        {"DataA/Manuf", "Acme Welding Ltd"}, {"DataA/Ort", "Workshop 2"},
        {"DataA/PQR", "Q-17"},           {"DataA/Kunde", "City Utilities"},
        {"DataA/Auftrag", "4711"},       {"DataA/Zeichnung", "D-55"},
        {"DataA/Teil", "Nozzle N1"},     {"DataB/GW1/Descr", "P265GH"},
        {"DataB/GW1/GroupISO", "1.1"},   {"DataB/GW2/Descr", "P355NH"},
        {"DataB/GW2/GroupISO", "1.2"},   {"DataB/Width", "12"},
        {"DataB/DMesser", "168.3"},      {"DataB/VorTemp", "100"},
        {"DataB/ZwiTemp", "250"},
    };
    for (const auto& [path, text] : values) Set(wps.get(), QString::fromLatin1(path), QString::fromUtf8(text));
    int i = 0;
    for (const TPassSpec& p : APasses) {
      morv::TLageElement* pass = wpstest::AddPass(wps.get(), QString::fromLatin1(p.Process));
      EXPECT_NE(pass, nullptr);
      if (!pass) continue;
      ++i;
      Set(pass, "Name", QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0')));
      Set(pass, "Spannung", QString::fromLatin1(p.Voltage));
      Set(pass, "StromVer/Grund", QString::fromLatin1(p.Current));
      Set(pass, "WeldSpeed", QStringLiteral("%1").arg(100 + i));
      if (p.Filler && *p.Filler) {
        Set(pass, "SZW/Descr", QString::fromLatin1(p.Filler));
        Set(pass, "SZW/DMesser", QStringLiteral("1.2"));
      }
      if (p.Gas && *p.Gas) {
        Set(pass, "SGas/Descr", QString::fromLatin1(p.Gas));
        Set(pass, "SGas/YN", QStringLiteral("1"));
        Set(pass, "SGas/Menge", QStringLiteral("12"));
      }
    }
    return wps;
  }
  // The print document of the WPS, prepared as the print form prepares it.
  void Prepare(morv::TWPSData* AWPS) {
    QString error;
    ASSERT_TRUE(morv::PrepareWPSPrintDoc(doc, tasks, AWPS, &error)) << error.toStdString();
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
  // The top-level tables of the body whose text contains AText.
  std::vector<morv::TParagraph> TablesWith(const QString& AText) const {
    std::vector<morv::TParagraph> tables;
    for (morv::TParagraph c = doc.Body().first_child(); c; c = c.next_sibling())
      if (morv::mwpIsTable(c) && Words(c).contains(AText)) tables.push_back(c);
    return tables;
  }
  // The cell texts of a table, row by row.
  static std::vector<QStringList> Cells(const morv::TParagraph& ATable) {
    std::vector<QStringList> rows;
    for (const morv::TParagraph& r : morv::TableRows(ATable)) {
      QStringList cells;
      for (const morv::TParagraph& c : morv::RowCells(r)) cells << Words(c);
      rows.push_back(cells);
    }
    return rows;
  }
  QString BodyText() const { return Words(doc.Body()); }

  morv::TPrintDoc doc;
  morv::TAfterEndUpdateTasks tasks;
};

// The PDF text readers live with every test program's support.
using morvtest::ReadPdfText;
using morvtest::ReadPdfTitle;
using morvtest::TPdfText;
using morvtest::TPdfWord;

}  // namespace wpsprinttest
