#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <memory>
#include <vector>

namespace testing_support {

// A small HTTP server on 127.0.0.1 inside the test process, served by the Qt event loop (the
// blocking downloads under test run one). Each path answers as set up; unknown paths get 404.
class LocalHttpServer {
 public:
  struct Answer {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/rss+xml";
    QByteArray extraHeaders;  // whole lines, each ended by CR LF
    bool never = false;       // accept the request and never answer
    bool sized = true;        // false: no Content-Length, the body ends when the connection does
  };

  LocalHttpServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Serve(*socket); });
      }
    });
  }

  void Set(const QString& path, Answer answer) { answers_[path] = std::move(answer); }
  void Set(const QString& path, const QByteArray& body) { answers_[path].body = body; }
  QString Url(const QString& path) const {
    return QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
  }
  // Every request as received: request line and headers.
  const std::vector<QByteArray>& Requests() const { return requests_; }
  int Count(const QString& path) const {
    int n = 0;
    for (const auto& r : requests_) n += r.startsWith("GET " + path.toLatin1() + " ");
    return n;
  }

 private:
  void Serve(QTcpSocket& socket) {
    QByteArray& pending = partial_[&socket];
    pending += socket.readAll();
    const int end = pending.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QByteArray head = pending.left(end);
    partial_.erase(&socket);
    requests_.push_back(head);
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
    Answer answer;
    if (auto it = answers_.find(path); it != answers_.end()) answer = it->second;
    else answer = {404, "not here", "text/plain", {}, false};
    if (answer.never) return;
    QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n";
    response += "Content-Type: " + answer.contentType + "\r\n";
    if (answer.sized) response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    response += answer.extraHeaders;
    response += "Connection: close\r\n\r\n" + answer.body;
    socket.write(response);
    socket.disconnectFromHost();
  }

  QTcpServer server_;
  std::map<QString, Answer> answers_;
  std::map<QTcpSocket*, QByteArray> partial_;
  std::vector<QByteArray> requests_;
};

}  // namespace testing_support
