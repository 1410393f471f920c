#include "framework/WebUpdateClient.h"

#include <QAuthenticator>
#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSslConfiguration>

#include "framework/UpdateInfo.h"
#include "framework/VersionInfo.h"

namespace morv {

namespace {

// The start of an error answer kept for showing it.
constexpr qsizetype MaxErrorBody = 64 * 1024;
// A package of this size or smaller is an error page, not a package.
constexpr qint64 MinPackageSize = 1024;

int httpStatus(const QNetworkReply* Reply) {
  return Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// "name" or "name:port"; Port is -1 without one.
bool splitHostPort(const QString& Text, QString& Host, int& Port) {
  static const QRegularExpression re(
      QStringLiteral("^([A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?|\\[[0-9A-Fa-f:.]+\\])(?::(\\d{1,5}))?$"));
  const QRegularExpressionMatch m = re.match(Text.trimmed());
  if (!m.hasMatch()) return false;
  Host = m.captured(1);
  if (Host.startsWith(QLatin1Char('['))) Host = Host.mid(1, Host.size() - 2);
  Port = -1;
  if (m.hasCaptured(2)) {
    Port = m.captured(2).toInt();
    if (Port < 1 || Port > 65535) return false;
  }
  return true;
}

}  // namespace

TWebUpdateClient::TWebUpdateClient(QObject* parent) : QObject(parent), FManager(new QNetworkAccessManager(this)) {
  qRegisterMetaType<TWebUpdateReply>();
  FManager->setProxy(QNetworkProxy::NoProxy);
  connect(FManager, &QNetworkAccessManager::authenticationRequired, this,
          [this](QNetworkReply* Reply, QAuthenticator* Auth) {
            // the account goes to the update server only, and only once:
            // a refused login ends the request with its 401 answer
            if (Reply != FReply || FLoginGiven || FLogin.Username.isEmpty()) return;
            const QUrl server = MakeUrl(QString());
            if (Reply->url().scheme() != QLatin1String("https") ||
                Reply->url().host().compare(server.host(), Qt::CaseInsensitive) != 0 ||
                Reply->url().port(443) != server.port(443))
              return;
            FLoginGiven = true;
            Auth->setUser(FLogin.Username);
            Auth->setPassword(FLogin.Password);
            emit Log(QStringLiteral("Login requested"));
          });
  connect(FManager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
          [this](const QNetworkProxy&, QAuthenticator* Auth) {
            if (!FReply || FProxyLoginGiven || FLogin.ProxyUsername.isEmpty()) return;
            FProxyLoginGiven = true;
            Auth->setUser(FLogin.ProxyUsername);
            Auth->setPassword(FLogin.ProxyPassword);
            emit Log(QStringLiteral("Proxy login requested"));
          });
}

TWebUpdateClient::~TWebUpdateClient() { Abort(true); }

void TWebUpdateClient::Configure(const TWebUpdate& Update) {
  FHost = Update.GetHost();
  FPath = Update.GetPath();
  FLogin = Update.Login();
  FCaCertificates = Update.CaCertificates();
  FTimeout = Update.TransferTimeout();

  QString proxyHost;
  int proxyPort = -1;
  if (FLogin.ProxyAddr.trimmed().isEmpty() || !splitHostPort(FLogin.ProxyAddr, proxyHost, proxyPort)) {
    if (!FLogin.ProxyAddr.trimmed().isEmpty()) emit Log(QStringLiteral("Proxy address ignored: no host[:port]"));
    FManager->setProxy(QNetworkProxy::NoProxy);
  } else {
    FManager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxyHost,
                                     static_cast<quint16>(proxyPort < 0 ? 8080 : proxyPort)));
  }
}

QUrl TWebUpdateClient::MakeUrl(const QString& Name) const {
  QString host;
  int port = -1;
  if (!splitHostPort(FHost, host, port)) return QUrl();
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(host);
  if (port > 0) url.setPort(port);
  url.setPath(MakeHostFileName(FPath, Name), QUrl::DecodedMode);
  return url.isValid() ? url : QUrl();
}

void TWebUpdateClient::GetText(const QString& Action, const QString& Name) {
  FFile.reset();
  FHash.reset();
  FExpectedSize = -1;
  FExpectedSha256.clear();
  start(Action, Name);
}

void TWebUpdateClient::GetFile(const QString& Name, const QString& TargetFile, qint64 ExpectedSize,
                               const QByteArray& ExpectedSha256) {
  FFile = std::make_unique<QSaveFile>(TargetFile);
  FHash = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
  FExpectedSize = ExpectedSize;
  FExpectedSha256 = ExpectedSha256;
  start(QLatin1String(waFile), Name);
}

void TWebUpdateClient::start(const QString& Action, const QString& Name) {
  Abort(true);
  FResult = TWebUpdateReply();
  FResult.Action = Action;
  FFailed = false;
  FLoginGiven = false;
  FProxyLoginGiven = false;

  const QUrl url = MakeUrl(Name);
  const auto failLater = [this](const QString& Text) {
    FResult.Result = TWebUpdateReply::rrConnectError;
    FResult.ErrorText = Text;
    emit Log(QStringLiteral("Connection-Error: ") + Text);
    if (FFile) FFile->cancelWriting();
    FFile.reset();
    QMetaObject::invokeMethod(this, [this, r = FResult] { emit Finished(r); }, Qt::QueuedConnection);
  };
  if (!url.isValid()) return failLater(QStringLiteral("The update server is no plain host name."));
  if (FFile && !FFile->open(QIODevice::WriteOnly)) {
    FResult.Result = TWebUpdateReply::rrWriteError;
    FResult.ErrorText = FFile->errorString();
    FFile.reset();
    QMetaObject::invokeMethod(this, [this, r = FResult] { emit Finished(r); }, Qt::QueuedConnection);
    return;
  }

  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(FTimeout);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("morvane/") + ProgramVersionText());
  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
  if (!FCaCertificates.isEmpty()) ssl.addCaCertificates(FCaCertificates);
  ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
  request.setSslConfiguration(ssl);

  emit Log(QStringLiteral("GET ") + url.toDisplayString());
  FReply = FManager->get(request);
  connect(FReply, &QNetworkReply::readyRead, this, &TWebUpdateClient::onReadyRead);
  connect(FReply, &QNetworkReply::finished, this, &TWebUpdateClient::onFinished);
}

void TWebUpdateClient::failNow(TWebUpdateReply::TResult Result, const QString& Text) {
  FFailed = true;
  FResult.Result = Result;
  FResult.ErrorText = Text;
  if (FReply) FReply->abort();  // finishes at once
}

void TWebUpdateClient::onReadyRead() {
  if (!FReply || FFailed) return;
  const int status = httpStatus(FReply);
  FResult.Status = status;
  const QByteArray data = FReply->readAll();
  if (!FFile || status != 200) {
    // a text, or the answer of a failed package request
    const qint64 limit = FFile ? MaxErrorBody : MaxTextSize;
    if (FResult.Body.size() + data.size() > limit) {
      FResult.Body += data.left(limit - FResult.Body.size());
      if (!FFile) return failNow(TWebUpdateReply::rrTooLarge, QStringLiteral("The answer is too large."));
      return;
    }
    FResult.Body += data;
    return;
  }
  if (FResult.Size < 0) {
    FResult.Size = 0;
    // a stated length other than the info file's ends it before the body
    const QVariant length = FReply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() != FExpectedSize)
      return failNow(TWebUpdateReply::rrSizeMismatch,
                     QStringLiteral("The server announces %1 bytes, the info file %2.")
                         .arg(length.toLongLong())
                         .arg(FExpectedSize));
  }
  FResult.Size += data.size();
  if (FResult.Size > FExpectedSize)
    return failNow(TWebUpdateReply::rrSizeMismatch, QStringLiteral("The package is larger than stated."));
  FHash->addData(data);
  if (FFile->write(data) != data.size())
    return failNow(TWebUpdateReply::rrWriteError, FFile->errorString());
  emit Progress(FResult.Size, FExpectedSize);
}

void TWebUpdateClient::onFinished() {
  QNetworkReply* reply = FReply;
  if (!reply) return;
  onReadyRead();  // what is left
  FReply = nullptr;
  reply->disconnect(this);
  reply->deleteLater();

  TWebUpdateReply& r = FResult;
  if (!FFailed) {
    r.Status = httpStatus(reply);
    const QNetworkReply::NetworkError error = reply->error();
    if (r.Status == 200 && error == QNetworkReply::NoError) {
      r.Result = TWebUpdateReply::rrOK;
    } else if (r.Status != 0 && r.Status != 200) {
      r.Result = TWebUpdateReply::rrHttpStatus;
      r.ErrorText = QStringLiteral("HTTP status %1").arg(r.Status);
    } else {
      r.Result = TWebUpdateReply::rrConnectError;
      r.ErrorText = reply->errorString();
    }
  }

  if (FFile) {
    if (r.Result == TWebUpdateReply::rrOK) {
      r.Sha256 = FHash->result();
      if (r.Size != FExpectedSize) {
        r.Result = TWebUpdateReply::rrSizeMismatch;
        r.ErrorText = QStringLiteral("The package has %1 bytes, the info file states %2.")
                          .arg(qMax<qint64>(r.Size, 0))
                          .arg(FExpectedSize);
      } else if (r.Size <= MinPackageSize) {
        r.Result = TWebUpdateReply::rrTooSmall;
        r.ErrorText = QStringLiteral("Die Datei konnte nicht heruntergeladen werden.");
      } else if (r.Sha256 != FExpectedSha256) {
        r.Result = TWebUpdateReply::rrChecksumMismatch;
        r.ErrorText = QStringLiteral("The package's SHA-256 differs from the info file's.");
      } else if (!FFile->commit()) {
        r.Result = TWebUpdateReply::rrWriteError;
        r.ErrorText = QStringLiteral(
                          "!!! Der Download der UpdateDatei konnte nicht abgeschlossen werden. Die Datei "
                          "konnte nicht gespeichert werden. ") +
                      FFile->errorString();
      } else {
        r.FileName = FFile->fileName();
      }
    }
    if (r.FileName.isEmpty()) FFile->cancelWriting();
    FFile.reset();
  }
  if (r.Result == TWebUpdateReply::rrConnectError) emit Log(QStringLiteral("Connection-Error: ") + r.ErrorText);
  else if (r.Result == TWebUpdateReply::rrAborted) emit Log(QStringLiteral("ResponseAbort"));
  else if (r.Result != TWebUpdateReply::rrOK) emit Log(r.ErrorText);
  emit Finished(r);
}

void TWebUpdateClient::Abort(bool Silent) {
  if (!FReply) return;
  if (Silent) {
    QNetworkReply* reply = FReply;
    FReply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    if (FFile) FFile->cancelWriting();
    FFile.reset();
    return;
  }
  failNow(TWebUpdateReply::rrAborted, QStringLiteral("Cancelled"));
}

}  // namespace morv
