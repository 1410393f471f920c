#pragma once
// Fixtures of the print tests: XHTML files of tests/print/data loaded into a
// print document, and small documents written inline.
#include <QByteArray>
#include <QFile>
#include <QString>

#include "print/document/PrintDoc.h"
#include "support/TestSupport.h"

namespace printtest {

inline QString DataFile(const QString& AName) { return morvtest::TestDataDir() + QLatin1Char('/') + AName; }

inline QByteArray ReadData(const QString& AName) {
  QFile f(DataFile(AName));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// A body of inline XHTML wrapped into a document.
inline QByteArray Xhtml(const QString& ABody) {
  return ("<html><body>" + ABody + "</body></html>").toUtf8();
}

}  // namespace printtest
