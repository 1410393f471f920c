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
#include "procedureui/wps/WPSPrintISO.h"

#ifdef MORVANE_HAVE_POPPLER_QT6
#include <poppler-qt6.h>
#endif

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

// The text of every page of a PDF, and whether every word lies inside its page.
struct TPdfWord {
  int Page = 0;
  QString Text;
  QRectF Box;
};
struct TPdfText {
  QStringList Pages;
  bool WordsInsidePages = true;
  QString Reader;
  std::vector<TPdfWord> Words;  // with poppler only
  // Whether the two words stand side by side on one line of one page (the
  // first occurrence of AFirst); with pdftotext, on one line of the layout.
  bool OnOneLine(const QString& AFirst, const QString& ASecond) const {
    if (Words.empty()) {
      for (const QString& page : Pages)
        for (const QString& line : page.split(QLatin1Char('\n')))
          if (line.contains(AFirst)) return line.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(ASecond);
      return false;
    }
    for (const TPdfWord& a : Words) {
      if (a.Text != AFirst) continue;
      for (const TPdfWord& b : Words)
        if (b.Page == a.Page && b.Text == ASecond && std::abs(b.Box.center().y() - a.Box.center().y()) < 3.0)
          return true;
      return false;
    }
    return false;
  }
};

// The title in the PDF's document information.
inline QString ReadPdfTitle(const QString& AFileName) {
#ifdef MORVANE_HAVE_POPPLER_QT6
  std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(AFileName);
  return pdf ? pdf->info(QStringLiteral("Title")) : QString();
#else
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {AFileName});
  info.waitForFinished(30000);
  for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("Title:"))) return line.mid(6).trimmed();
  return QString();
#endif
}

inline TPdfText ReadPdfText(const QString& AFileName) {
  TPdfText result;
#ifdef MORVANE_HAVE_POPPLER_QT6
  result.Reader = QStringLiteral("poppler-qt6");
  std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(AFileName);
  if (!pdf) return result;
  for (int i = 0; i < pdf->numPages(); ++i) {
    std::unique_ptr<Poppler::Page> page = pdf->page(i);
    if (!page) continue;
    const QRectF box(QPointF(0, 0), page->pageSizeF());
    for (const auto& word : page->textList()) {
      if (!box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word->boundingBox())) result.WordsInsidePages = false;
      result.Words.push_back({i, word->text(), word->boundingBox()});
    }
    result.Pages << page->text(QRectF());
  }
#else
  result.Reader = QStringLiteral("pdftotext");
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {AFileName});
  info.waitForFinished(30000);
  int pages = 0;
  for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("Pages:"))) pages = line.mid(6).trimmed().toInt();
  for (int i = 1; i <= pages; ++i) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(i), QStringLiteral("-l"),
                                          QString::number(i), QStringLiteral("-layout"), AFileName,
                                          QStringLiteral("-")});
    p.waitForFinished(30000);
    result.Pages << QString::fromUtf8(p.readAllStandardOutput());
  }
#endif
  return result;
}

}  // namespace wpsprinttest
