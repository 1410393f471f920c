#pragma once
// The text of a PDF page by page, as the printout tests read it: with
// poppler's Qt 6 binding when the test program links it (every word with
// its box, to check that nothing is drawn outside its page), else with
// pdftotext and pdfinfo.

#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cmath>
#include <memory>
#include <vector>

#ifdef MORVANE_HAVE_POPPLER_QT6
#include <poppler-qt6.h>
#endif

namespace morvtest {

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

}  // namespace morvtest
