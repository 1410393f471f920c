#pragma once
// The text of a PDF the welder lists wrote, page by page: read with poppler's
// Qt 6 binding when the tests were built with it, else with pdftotext.

#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>

#ifdef MORVANE_HAVE_POPPLER_QT6
#include <poppler-qt6.h>
#endif

namespace welderuitest {

inline QStringList PdfPages(const QString& AFileName) {
  QStringList pages;
#ifdef MORVANE_HAVE_POPPLER_QT6
  std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(AFileName);
  if (!pdf) return pages;
  for (int i = 0; i < pdf->numPages(); ++i)
    if (std::unique_ptr<Poppler::Page> page = pdf->page(i)) pages << page->text(QRectF());
#else
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), AFileName, QStringLiteral("-")});
  p.waitForFinished(30000);
  pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar(0x0C), Qt::SkipEmptyParts);
#endif
  return pages;
}

}  // namespace welderuitest
