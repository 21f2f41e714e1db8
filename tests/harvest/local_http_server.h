#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace harvest_test {

// A small HTTP server on 127.0.0.1, on a thread of its own so that it answers while the test
// waits in any way it likes. Serves fixed bodies by path; a path marked hanging gets its
// headers and a first part, then nothing more until the server goes.
class LocalHttpServer {
 public:
  struct Reply {
    QByteArray type;
    QByteArray body;
    int status = 200;
    bool hang = false;
    qint64 announced = 0;  // a Content-Length other than the body's (with hang)
  };

  LocalHttpServer() {
    thread_.start();
    server_ = new QTcpServer;
    server_->moveToThread(&thread_);
    QMetaObject::invokeMethod(server_, [this] {
      server_->listen(QHostAddress::LocalHost, 0);
      QObject::connect(server_, &QTcpServer::newConnection, server_, [this] { Accept(); });
    }, Qt::BlockingQueuedConnection);
  }
  ~LocalHttpServer() {
    QMetaObject::invokeMethod(server_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
  }

  void Serve(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(reply);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server_->serverPort()) + path;
  }
  // Request lines seen so far with their Referer header ("GET /a.jpg" -> referrer).
  std::vector<std::pair<std::string, std::string>> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  int CountOf(const std::string& path) const {
    int n = 0;
    for (const auto& [request, referrer] : Requests()) n += request == "GET " + path;
    return n;
  }

 private:
  void Accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
      auto* buffer = new QByteArray;
      QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
        delete buffer;
        socket->deleteLater();
      });
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        const int end = buffer->indexOf("\r\n\r\n");
        if (end < 0) return;
        Answer(socket, buffer->left(end));
        buffer->clear();
      });
    }
  }

  void Answer(QTcpSocket* socket, const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    std::string path = first.value(1).toStdString();
    std::string referrer;
    for (const auto& line : lines)
      if (line.toLower().startsWith("referer:")) referrer = line.mid(8).trimmed().toStdString();
    Reply reply{"text/plain", "not found", 404, false};
    {
      std::lock_guard lock(mutex_);
      requests_.emplace_back(first.value(0).toStdString() + " " + path, referrer);
      const auto query = path.find('?');
      const auto it = routes_.find(path.substr(0, query));
      if (it != routes_.end()) reply = it->second;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\nContent-Type: " + reply.type +
                     "\r\nCache-Control: no-store\r\n";
    if (reply.hang) {
      // More announced than ever sent: the browser keeps waiting for the rest.
      const qint64 length = reply.announced ? reply.announced : reply.body.size() + 100000;
      out += "Content-Length: " + QByteArray::number(length) + "\r\n\r\n" + reply.body;
      socket->write(out);
      return;
    }
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
    socket->write(out);
    socket->disconnectFromHost();
  }

  QThread thread_;
  QTcpServer* server_ = nullptr;
  mutable std::mutex mutex_;
  std::map<std::string, Reply> routes_;
  std::vector<std::pair<std::string, std::string>> requests_;
};

}  // namespace harvest_test
