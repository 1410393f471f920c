// Fuzzes the RTF reader: any bytes are read as RTF (an input that does not begin like RTF gets
// the RTF opening put before it), the document is laid out, written and read once more.

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>

#include "controls/Rtf.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "fuzz_rtf";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  QByteArray in(reinterpret_cast<const char*>(Data), qsizetype(Size));
  if (!morv::IsRtf(QByteArrayView(in))) in.prepend("{\\rtf1 ");
  QTextDocument doc;
  morv::RtfToDocument(QByteArrayView(in), &doc);
  doc.setTextWidth(600);
  (void)doc.size();
  const QByteArray out = morv::DocumentToRtf(&doc);
  QTextDocument again;
  morv::RtfToDocument(QByteArrayView(out), &again);
  return 0;
}
