// Renders each state of the update wizard in a real window into a PNG file,
// with the English or the German texts, without asking any server.

#include <QApplication>
#include <QDir>
#include <QTest>

#include "controls/WebUpdateForm.h"

using namespace morv;

namespace {

// Replaces the texts the wizard comes with. For German only the caption is set in main, and all
// other texts stay as TmyWebUpdate brings them.
void EnglishTexts(TmyWebUpdateText& t) {
  t.FCaption = QStringLiteral("morvane Web update");
  t.WU_START = QStringLiteral("Click \"Start\" to look for available updates.");
  // The first %s takes the installed version and the second the new one, so a changed wording has
  // to keep this order. The carriage returns are the line breaks.
  t.WU_UPDATE = QStringLiteral("A new version is available.\r\rInstalled version: %s\r\rNew version: %s");
  t.WU_NOUPDATE = QStringLiteral("No new version is available.");
  t.WU_Neu = QStringLiteral("What's new?");
  t.WU_INFO = QStringLiteral("Information");
  t.WU_DOWNLOAD = QStringLiteral("The new update is being downloaded.");
  t.WU_PROGRESS = QStringLiteral("Download progress");
  t.WU_DOWNLOADDONE =
      QStringLiteral("The download is complete and checked.\r\rThe package is not installed by itself: its folder is shown, install it from there.");
  t.WU_DOWNLOADERROR = QStringLiteral("An error occurred while downloading the file.");
  t.WU_CONERROR = QStringLiteral("The server cannot be reached.");
  t.WU_RESPONSEERROR = QStringLiteral("The server returned an invalid answer.");
  t.WU_NOHOST = QStringLiteral("No update address is configured.");
  t.WU_AC_Start = QStringLiteral("Start");
  t.WU_AC_Exit = QStringLiteral("Exit");
  t.WU_AC_Next = QStringLiteral("Next");
  t.WU_AC_Download = QStringLiteral("Download");
  t.WU_AC_Cancel = QStringLiteral("Cancel");
  t.WU_CONSENT = QStringLiteral("Yes, install the new version");
}

const char* StateName(TwuState S) {
  // The state's value is the index, so the names have to stand in the order of TwuState, and a
  // state added there needs its name at the same place here. The name becomes part of the file
  // name.
  static const char* names[] = {"None",         "Start",           "StartPending",     "HiUpdatePending",
                                "HiUpdate",     "Update",          "NoUpdate",         "NewText",
                                "Download",     "DownloadPending", "DownloadCancel",   "DownloadComplete",
                                "DownloadError", "ConnectingError", "ResponseError",    "NoHost"};
  return names[S];
}

}  // namespace

// Returns 0 when all pictures are saved, 1 when a window does not appear and 2 when a file cannot
// be written. The first failure ends the run, and pictures saved before it remain.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const auto arg = [&args](const char* Name, const QString& Default) {
    // A name at the very end of the command line has no value after it and so counts as not given.
    const qsizetype i = args.indexOf(QLatin1String(Name));
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : Default;
  };
  const QString out = arg("--out", QStringLiteral("."));
  // Any language other than "en" gives the German pictures.
  const bool english = arg("--lang", QStringLiteral("en")) == QLatin1String("en");
  const QString suffix = arg("--suffix", QString());
  // Creates missing parent folders as well, and an existing folder is no error.
  QDir().mkpath(out);

  // A SHA-256 sum written in hexadecimal has 64 characters, so this has the full length.
  const QString sha(64, QLatin1Char('7'));
  // The answers are lines of the form name=value, as the wizard reads them. A full version uses
  // the names beginning with "new", while the patch below has update=1 and its file, size and sum
  // under names beginning with "update". The size 52428800 is 50 * 1024 * 1024 bytes.
  const QString newInfo = QStringLiteral("newversion=10.2\nnewfile=morvane-10.2.zip\nnewtext=new.txt\n"
                                         "newsize=52428800\nnewsha256=") + sha;
  const QString patchInfo = QStringLiteral("newversion=10.1.5.300\nupdate=1\nupdatefile=patch.zip\n"
                                           "updatesize=2048000\nupdatesha256=") + sha;
  const QString notes = english ? QStringLiteral(
                                      "Version 10.2\n\n- WPS: fillet welds with throat and leg length\n"
                                      "- Welder register: reminders for extensions 30 days ahead\n"
                                      "- PDF printouts: fonts embedded\n\nDetails: https://example.org/morvane/10.2")
                                : QStringLiteral(
                                      "Version 10.2\n\n- WPS: Kehlnähte mit a- und z-Maß\n"
                                      "- Schweißerregister: Erinnerung an Verlängerungen 30 Tage vorher\n"
                                      "- PDF-Ausdrucke: Schriften eingebettet\n\n"
                                      "Einzelheiten: https://example.org/morvane/10.2");
  // An HTML page in place of name=value lines, used as the answer for the wuResponseError picture.
  const QString errorPage = QStringLiteral(
      "<html><head><title>401 Authorization Required</title></head>\n<body>\n"
      "<h1>Authorization Required</h1>\n<p>This server could not verify that you are authorized to access "
      "the document requested.</p>\n</body></html>");

  // One picture: the state to show, the server answer and the notes that belong to it, and the
  // download progress in percent.
  struct Shot {
    TwuState State;
    QString Info;
    QString Notes;
    int Progress;
  };
  // A state gets a picture only through a row here. Each state appears once, so no file of a run
  // overwrites another.
  const Shot shots[] = {
      {wuStart, QString(), QString(), 0},           {wuUpdate, newInfo, QString(), 0},
      {wuNewText, newInfo, notes, 0},               {wuHiUpdatePending, patchInfo, notes, 0},
      {wuHiUpdate, patchInfo, notes, 0},            {wuNoUpdate, QString(), QString(), 0},
      {wuDownloadPending, newInfo, QString(), 42},  {wuDownloadComplete, newInfo, QString(), 100},
      {wuDownloadError, newInfo, QString(), 0},     {wuConnectingError, QString(), QString(), 0},
      {wuResponseError, errorPage, QString(), 0},   {wuNoHost, QString(), QString(), 0},
  };
  for (const Shot& s : shots) {
    // Each picture starts from a fresh object, so no text or state carries over from the one
    // before. The form is declared after it and keeps a pointer to it, so the form is destroyed
    // first.
    TmyWebUpdate wu;
    if (english) EnglishTexts(wu.GetTexte());
    else wu.GetTexte().FCaption = QStringLiteral("morvane Web-Update");
    wu.SetInstalledVersion(QStringLiteral("10.1.5.300"));
    TffmyWebUpdate form(&wu);
    // Puts the form straight into the state with the given data, so the steps that normally lead
    // there are not run.
    form.Preview(s.State, s.Info, s.Notes, s.Progress);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    // An exposed window may still have painting to do, and this wait keeps processing events so
    // that it gets done.
    QTest::qWait(50);
    // With the default folder and no suffix the first file is ./webupdate-Start-en.png. A suffix
    // such as "-b" gives webupdate-Start-en-b.png, so several runs can share one folder.
    const QString file = QStringLiteral("%1/webupdate-%2-%3%4.png")
                             .arg(out, QLatin1String(StateName(s.State)), english ? u"en" : u"de", suffix);
    if (!form.grab().save(file)) return 2;
  }
  return 0;
}
