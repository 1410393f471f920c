#pragma once
// A small HTTPS server on 127.0.0.1 for the web-update tests, running in the
// test's own event loop. Its certificate (EC P-256, for IP 127.0.0.1) is made
// fresh for each server with libcrypto and trusted only by the test that
// hands Certificate() to the update component: no key is kept on disk.
//
// Each path answers with a route (status, body); unknown paths get 404 with
// an HTML page. A route may ask for a Basic login, answering 401 with an
// HTML page otherwise, or stall halfway through its body so that a test can
// act while a download runs. Every request's path and Authorization header
// are recorded.
//
// Header-only, shared by the framework and the controls tests.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QString>
#include <QStringList>
#include <memory>

namespace wutest {

struct TRoute {
  TRoute(int AStatus = 200, QByteArray ABody = {}, QByteArray AContentType = "text/plain; charset=utf-8",
         QByteArray ARequireLogin = {})
      : Status(AStatus), Body(std::move(ABody)), ContentType(std::move(AContentType)),
        RequireLogin(std::move(ARequireLogin)) {}
  int Status;
  QByteArray Body;
  QByteArray ContentType;
  QByteArray RequireLogin;  // "user:password" for Basic; empty: none
  bool Stall = false;       // sends half of the body, then waits
};

// A package body of Size bytes (a repeating pattern) and its SHA-256 in hex.
inline QByteArray PackageBytes(int Size) {
  QByteArray b(Size, '\0');
  for (int i = 0; i < Size; ++i) b[i] = static_cast<char>('A' + (i * 7) % 26);
  return b;
}
inline QString Sha256Hex(const QByteArray& Data) {
  return QString::fromLatin1(QCryptographicHash::hash(Data, QCryptographicHash::Sha256).toHex());
}

// Every file in the folders below Dir, as "folder/file".
inline QStringList FilesBelow(const QString& Dir) {
  QStringList files;
  for (const QString& d : QDir(Dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    for (const QString& f : QDir(Dir + '/' + d).entryList(QDir::Files | QDir::Hidden)) files << d + '/' + f;
  return files;
}

namespace detail {

inline QByteArray bioText(BIO* Bio) {
  char* data = nullptr;
  const long len = BIO_get_mem_data(Bio, &data);
  return QByteArray(data, static_cast<qsizetype>(len));
}

// A self-signed certificate for 127.0.0.1 and its key, both PEM.
inline bool makeCertificate(QByteArray& CertPem, QByteArray& KeyPem) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
  if (!key || !cert) return false;
  X509* x = cert.get();
  X509_set_version(x, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
  X509_gmtime_adj(X509_getm_notBefore(x), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
  X509_set_pubkey(x, key.get());
  X509_NAME* name = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                             -1, 0);
  X509_set_issuer_name(x, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
  const std::pair<int, const char*> exts[] = {{NID_subject_alt_name, "IP:127.0.0.1"},
                                              {NID_basic_constraints, "critical,CA:TRUE"},
                                              {NID_key_usage, "critical,digitalSignature,keyCertSign"},
                                              {NID_ext_key_usage, "serverAuth"}};
  for (const auto& [nid, value] : exts) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    X509_add_ext(x, ext, -1);
    X509_EXTENSION_free(ext);
  }
  if (X509_sign(x, key.get(), EVP_sha256()) <= 0) return false;

  std::unique_ptr<BIO, decltype(&BIO_free)> certBio(BIO_new(BIO_s_mem()), BIO_free);
  std::unique_ptr<BIO, decltype(&BIO_free)> keyBio(BIO_new(BIO_s_mem()), BIO_free);
  if (!PEM_write_bio_X509(certBio.get(), x)) return false;
  if (!PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr)) return false;
  CertPem = bioText(certBio.get());
  KeyPem = bioText(keyBio.get());
  return true;
}

inline QByteArray reasonOf(int Status) {
  switch (Status) {
    case 200:
      return "OK";
    case 401:
      return "Unauthorized";
    case 404:
      return "Not Found";
    default:
      return "Error";
  }
}

}  // namespace detail

class TTestHttpsServer {
 public:
  TTestHttpsServer() {
    QByteArray certPem, keyPem;
    if (!detail::makeCertificate(certPem, keyPem)) return;
    FCertificate = QSslCertificate(certPem, QSsl::Pem);
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(FCertificate);
    conf.setPrivateKey(QSslKey(keyPem, QSsl::Ec, QSsl::Pem));
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    FServer.setSslConfiguration(conf);
    QObject::connect(&FServer, &QTcpServer::pendingConnectionAvailable, &FServer, [this] { accept(); });
    FServer.listen(QHostAddress::LocalHost, 0);
  }

  bool IsListening() const { return FServer.isListening() && !FCertificate.isNull(); }
  QSslCertificate Certificate() const { return FCertificate; }
  quint16 Port() const { return FServer.serverPort(); }
  // "127.0.0.1:<port>", as the update component's host.
  QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }

  void Route(const QString& Path, const TRoute& R) { FRoutes.insert(Path, R); }

  QStringList Requests;               // the paths asked for, in order
  QList<QByteArray> Authorizations;   // their Authorization headers
  // The sockets of stalled answers; a test can check they were dropped.
  QList<QSslSocket*> Stalled() const {
    QList<QSslSocket*> open;
    for (QSslSocket* s : FStalled)
      if (s->state() == QAbstractSocket::ConnectedState) open << s;
    return open;
  }

 private:
  void accept() {
    while (QTcpSocket* socket = FServer.nextPendingConnection()) {
      auto* ssl = qobject_cast<QSslSocket*>(socket);
      if (!ssl) {
        socket->deleteLater();
        continue;
      }
      auto buffer = std::make_shared<QByteArray>();
      QObject::connect(ssl, &QSslSocket::readyRead, ssl, [this, ssl, buffer] {
        buffer->append(ssl->readAll());
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end >= 0) answer(ssl, buffer->left(end));
      });
      QObject::connect(ssl, &QSslSocket::disconnected, ssl, [this, ssl] {
        FStalled.removeAll(ssl);
        ssl->deleteLater();
      });
      if (ssl->bytesAvailable() > 0) emit ssl->readyRead();
    }
  }

  void answer(QSslSocket* Socket, const QByteArray& Head) {
    const QList<QByteArray> lines = Head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    const QString path = QString::fromUtf8(first.value(1));
    QByteArray authorization;
    for (const QByteArray& line : lines)
      if (line.toLower().startsWith("authorization:")) authorization = line.mid(14).trimmed();
    Requests << path;
    Authorizations << authorization;

    TRoute r = FRoutes.value(path, TRoute{404, "<html><body><h1>404 Not Found</h1></body></html>",
                                          "text/html"});
    QByteArray extra;
    if (!r.RequireLogin.isEmpty() && authorization != "Basic " + r.RequireLogin.toBase64()) {
      r = TRoute{401, "<html><head><title>401 Authorization Required</title></head><body>"
                      "<h1>Authorization Required</h1><script>alert(1)</script></body></html>",
                 "text/html"};
      extra = "WWW-Authenticate: Basic realm=\"update\"\r\n";
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(r.Status) + ' ' + detail::reasonOf(r.Status) + "\r\n";
    head += "Content-Type: " + r.ContentType + "\r\nContent-Length: " + QByteArray::number(r.Body.size()) +
            "\r\nConnection: close\r\n" + extra + "\r\n";
    if (r.Stall) {
      Socket->write(head + r.Body.left(r.Body.size() / 2));
      FStalled << Socket;
      return;
    }
    Socket->write(head + r.Body);
    Socket->disconnectFromHost();
  }

  QSslServer FServer;
  QSslCertificate FCertificate;
  QHash<QString, TRoute> FRoutes;
  QList<QSslSocket*> FStalled;
};

}  // namespace wutest
