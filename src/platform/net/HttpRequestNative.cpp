// The desktop's requests: cpp-httplib on a thread of their own.
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <thread>

#include "platform/net/HttpRequestImpl.h"

namespace eng {

struct HttpTransport {
  std::unique_ptr<httplib::Client> client;
  std::thread worker;
  // A copy of the request's socket, taken as soon as it exists, so that the connection can be cut
  // at any moment: httplib's stop() cuts only a request already under way, and one called just
  // before that leaves the worker waiting for the whole time-out. The copy keeps the socket's
  // number from being reused, so cutting it never reaches another file.
  int cut = -1;
  bool done = false;
  std::condition_variable ended;
};

// Shuts the connection down in both directions; a worker waiting on it, connecting or reading,
// wakes at once.
void CutTransport(HttpRequest::Impl& impl) {
  if (impl.transport && impl.transport->cut >= 0) ::shutdown(impl.transport->cut, SHUT_RDWR);
}

HttpRequest::~HttpRequest() {
  LiveHttpRequests().erase(this);
  impl_->abandoned = true;
  std::shared_ptr<HttpTransport> t = impl_->transport;
  if (!t || !t->worker.joinable()) return;
  std::unique_lock lock(impl_->mutex);
  CutTransport(*impl_);
  // Only a name lookup can still hold the worker (it has no socket to cut): it ends by itself
  // later, keeping what it uses alive, rather than holding up the game that is closing.
  if (t->ended.wait_for(lock, std::chrono::seconds(1), [&] { return t->done; })) {
    lock.unlock();
    t->worker.join();
  } else {
    lock.unlock();
    t->worker.detach();
  }
}

void HttpRequest::Send() {
  std::lock_guard lock(impl_->mutex);
  std::string origin, path;
  if (!Begin(origin, path)) return;
  auto transport = std::make_shared<HttpTransport>();
  transport->client = std::make_unique<httplib::Client>(origin);
  if (!transport->client->is_valid()) {
    impl_->state = State::Error;
    impl_->error = "cannot make a client for " + origin;
    return;
  }
  double t = std::max(0.001, limits_.timeoutSeconds);
  time_t sec = static_cast<time_t>(t);
  time_t usec = static_cast<time_t>((t - double(sec)) * 1e6);
  httplib::Client* client = transport->client.get();
  client->set_connection_timeout(sec, usec);
  client->set_read_timeout(sec, usec);
  client->set_write_timeout(sec, usec);
  client->set_follow_location(false);
  client->set_socket_options([impl = impl_.get(), t = transport.get()](int sock) {
    std::lock_guard lock(impl->mutex);
    if (t->cut >= 0) ::close(t->cut);
    t->cut = ::dup(sock);
    if (impl->abandoned) CutTransport(*impl);
  });
  impl_->transport = transport;
  impl_->state = State::Processing;

  size_t cap = limits_.maxBodyBytes;
  transport->worker = std::thread([impl = impl_, t = transport.get(), client, path, cap] {
    std::string body;
    bool tooLarge = false;
    int status = 0;
    auto onResponse = [&](const httplib::Response& r) {
      status = r.status;
      if (r.has_header("Content-Length")) {
        auto len = std::strtoull(r.get_header_value("Content-Length").c_str(), nullptr, 10);
        if (len > cap) return tooLarge = true, false;
      }
      return !impl->abandoned.load();
    };
    auto onData = [&](const char* data, size_t n) {
      if (body.size() + n > cap) return tooLarge = true, false;
      body.append(data, n);
      return !impl->abandoned.load();
    };
    httplib::Result res = client->Get(path, onResponse, onData);
    std::lock_guard lock(impl->mutex);
    if (t->cut >= 0) ::close(t->cut);
    t->cut = -1;
    t->done = true;
    t->ended.notify_all();
    if (impl->state != State::Processing) return;  // already timed out for the caller
    if (tooLarge) {
      impl->state = State::Error;
      impl->error = TooLargeError(cap);
    } else if (!res) {
      auto e = res.error();
      impl->state = (e == httplib::Error::ConnectionTimeout || e == httplib::Error::Read) && status == 0
                        ? State::TimedOut
                        : State::Error;
      impl->error = httplib::to_string(e);
    } else {
      impl->state = State::Finished;
      impl->status = res->status;
      impl->body = std::move(body);
    }
  });
}

}  // namespace eng
