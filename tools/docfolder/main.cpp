// morvane-docfolder FOLDER [COUNT] [--welders N]
//
// Writes a data folder as the program keeps it, with COUNT documents in all
// (default 5000): a third WPS files in "Plans" with "WPS.index", a third
// WPQR files in "WPQRs" with "WPQR.index", the rest welders in
// "Welders.xml" (N welders with --welders), each with four to six
// qualifications of every norm world, welder type and alarm level
// (WelderRegisterText.h, dates around today). The WPS and WPQR documents
// are plausible but small; the folder serves to show that the start of the
// program does not depend on how many documents it holds.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "WelderRegisterText.h"

namespace {

bool WriteText(const QString& AFileName, const QString& AText) {
  QFile f(AFileName);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(AFileName));
    return false;
  }
  f.write(AText.toUtf8());
  return true;
}

const char* kProcesses[] = {"111", "135", "136", "141", "121"};
const char* kPositions[] = {"PA", "PB", "PC", "PF", "PE"};

QString Wps(int i) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<morvanex V=\"10.0\">\n  <WPSData>\n"
             "    <WPSNr Value=\"WPS-%1\"/>\n    <Revision Value=\"0\"/>\n    <Process Value=\"%2\"/>\n"
             "    <Position Value=\"%3\"/>\n    <Thickness Value=\"%4\"/>\n  </WPSData>\n</morvanex>\n")
      .arg(i, 5, 10, QLatin1Char('0'))
      .arg(QLatin1String(kProcesses[i % 5]))
      .arg(QLatin1String(kPositions[i % 5]))
      .arg(3 + i % 30);
}

QString Wpqr(int i) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<morvanex V=\"10.0\">\n  <WPQRData>\n"
             "    <EA Value=\"E\"/>\n    <WPQRNr Value=\"WPQR-%1\"/>\n    <Process Value=\"%2\"/>\n"
             "  </WPQRData>\n</morvanex>\n")
      .arg(i, 5, 10, QLatin1Char('0'))
      .arg(QLatin1String(kProcesses[i % 5]));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments();
  int welderCount = -1;
  if (const int at = args.indexOf(QStringLiteral("--welders")); at > 0 && at + 1 < args.size()) {
    welderCount = args[at + 1].toInt();
    args.remove(at, 2);
  }
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: morvane-docfolder FOLDER [COUNT] [--welders N]\n");
    return 2;
  }
  const QDir root(args[1]);
  const int count = args.size() > 2 ? args[2].toInt() : 5000;
  if (count <= 0 || !QDir().mkpath(root.filePath("Plans")) || !QDir().mkpath(root.filePath("WPQRs")) ||
      !QDir().mkpath(root.filePath("CostCalc"))) {
    std::fprintf(stderr, "cannot make the folders below %s\n", qPrintable(root.path()));
    return 1;
  }
  const int wps = count / 3, wpqr = count / 3;
  const int welders = welderCount >= 0 ? welderCount : count - wps - wpqr;

  QString index = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<morvanex V=\"10.0\">\n <WPSFiles>\n");
  for (int i = 1; i <= wps; ++i) {
    const QString name = QStringLiteral("WPS-%1_0.xml").arg(i, 5, 10, QLatin1Char('0'));
    if (!WriteText(root.filePath("Plans/" + name), Wps(i))) return 1;
    index += QStringLiteral("  <WPSFile><FileName Value=\"%1\"/></WPSFile>\n").arg(name);
  }
  index += QStringLiteral(" </WPSFiles>\n</morvanex>\n");
  if (!WriteText(root.filePath("Plans/WPS.index"), index)) return 1;

  index = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<morvanex V=\"8.0\">\n <WPQRFileList>\n");
  for (int i = 1; i <= wpqr; ++i) {
    const QString name = QStringLiteral("WPQR-%1.wpqr").arg(i, 5, 10, QLatin1Char('0'));
    if (!WriteText(root.filePath("WPQRs/" + name), Wpqr(i))) return 1;
    index += QStringLiteral("  <WPQRFile><FileName Value=\"%1\"/></WPQRFile>\n").arg(name);
  }
  index += QStringLiteral(" </WPQRFileList>\n</morvanex>\n");
  if (!WriteText(root.filePath("WPQRs/WPQR.index"), index)) return 1;

  const QString register_ = docfolder::WelderRegisterXml(welders, QDate::currentDate());
  if (!WriteText(root.filePath("Welders.xml"), register_)) return 1;
  std::printf("%d WPS, %d WPQR, %d welders in %s\n", wps, wpqr, welders, qPrintable(root.path()));
  return 0;
}
