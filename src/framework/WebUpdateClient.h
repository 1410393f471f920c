#pragma once
// The HTTPS client of the web update: one request at a time to the update
// server, on the GUI thread, reporting through signals.
//
// A text (the info file, release notes) is read into memory up to a limit.
// A package is streamed into a temporary file beside its target while its
// SHA-256 is computed; only with status 200, the stated size, the stated
// checksum and more than 1024 bytes is the temporary file renamed to the
// target. Every other end (error, abort, a wrong answer) leaves no file.
//
// The login is given to the configured host only, once per request; the
// proxy gets its own login. Redirects never lead from HTTPS to HTTP.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <memory>

#include "framework/WebUpdate.h"

class QCryptographicHash;
class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

namespace morv {

// The request kinds, as the wizard names them.
inline constexpr const char* waInfo = "Info";
inline constexpr const char* waNeutxt = "Neutxt";
inline constexpr const char* waFile = "File";

struct TWebUpdateReply {
  enum TResult {
    rrOK,
    rrConnectError,      // no HTTP answer: unreachable, refused, TLS, timeout
    rrHttpStatus,        // an answer other than 200 (Body holds its start)
    rrTooLarge,          // a text above the limit
    rrSizeMismatch,      // a package of another size than stated
    rrChecksumMismatch,  // a package with another SHA-256 than stated
    rrTooSmall,          // a package of 1024 bytes or fewer
    rrWriteError,        // the package could not be written
    rrAborted            // cancelled
  };
  QString Action;  // waInfo, waNeutxt or waFile
  TResult Result = rrOK;
  int Status = 0;     // the HTTP status, 0 without an answer
  QByteArray Body;    // a text's body; for a status error the start of the answer
  QString FileName;   // the package written (rrOK of a file only)
  qint64 Size = -1;   // bytes received
  QByteArray Sha256;  // of the bytes received (files)
  QString ErrorText;  // for the log; never holds a login
};

class TWebUpdateClient : public QObject {
  Q_OBJECT
 public:
  // The largest text (info file, notes) accepted.
  static constexpr qint64 MaxTextSize = 1024 * 1024;

  explicit TWebUpdateClient(QObject* parent = nullptr);
  ~TWebUpdateClient() override;

  // Server, login, proxy, trusted certificates and timeout from the
  // component.
  void Configure(const TWebUpdate& Update);

  // The address of a server file name (MakeHostFileName); invalid when the
  // host is not a plain "name" or "name:port".
  QUrl MakeUrl(const QString& Name) const;

  // Fetches a text; Finished reports it.
  void GetText(const QString& Action, const QString& Name);
  // Fetches a package into TargetFile; Progress reports the bytes, Finished
  // the end.
  void GetFile(const QString& Name, const QString& TargetFile, qint64 ExpectedSize,
               const QByteArray& ExpectedSha256);

  bool Busy() const { return FReply != nullptr; }
  // Cancels the running request; Finished reports rrAborted unless Silent.
  void Abort(bool Silent = false);

 signals:
  void Progress(qint64 Received, qint64 Total);
  void Finished(const TWebUpdateReply& Reply);
  void Log(const QString& Line);

 private:
  void start(const QString& Action, const QString& Name);
  void onReadyRead();
  void onFinished();
  void failNow(TWebUpdateReply::TResult Result, const QString& Text);

  QNetworkAccessManager* FManager;
  QString FHost;
  QString FPath;
  TmyWebUpdateLogin FLogin;
  QList<QSslCertificate> FCaCertificates;
  int FTimeout = 30000;

  // the running request
  QNetworkReply* FReply = nullptr;
  TWebUpdateReply FResult;
  bool FFailed = false;  // FResult already holds the outcome
  bool FLoginGiven = false;
  bool FProxyLoginGiven = false;
  std::unique_ptr<QSaveFile> FFile;
  std::unique_ptr<QCryptographicHash> FHash;
  qint64 FExpectedSize = -1;
  QByteArray FExpectedSha256;
};

}  // namespace morv

Q_DECLARE_METATYPE(morv::TWebUpdateReply)
