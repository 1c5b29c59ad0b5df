// An HTTP GET that runs beside the game (on a thread of its own on the desktop, in the browser's
// fetch on the web) and is polled once per frame:
//
//   auto req = std::make_unique<eng::HttpRequest>(url, eng::HttpRequest::Limits{10, 64 * 1024});
//   req->Send();
//   while (req->IsBusy()) co_await eng::NextFrame{};
//   if (req->Succeeded()) use(req->Body());
//
// Only http and https addresses are fetched. The time-out covers the whole request (connect and
// every read); a body larger than the cap ends the request as an error. Destroying a request
// that is still running cuts its connection at once, whether it is being made or waits for an
// answer, and waits for its thread (one still looking up a name is left to end by itself).
// HttpRequest.cpp holds what both builds share; HttpRequestNative.cpp and HttpRequestWeb.cpp
// move the bytes.
#pragma once

#include <memory>
#include <string>

namespace eng {

class HttpRequest {
 public:
  enum class State { Initial, Processing, Finished, Error, TimedOut };
  struct Limits {
    double timeoutSeconds = 10;
    size_t maxBodyBytes = 64 * 1024;
  };

  HttpRequest(std::string url, Limits limits);
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  /// Starts the request on its own thread (once; later calls do nothing).
  void Send();
  /// The state now; a request past its time-out reads as TimedOut from then on.
  State state() const;
  /// Initial or Processing.
  bool IsBusy() const;
  /// Finished with a 2xx status.
  bool Succeeded() const;
  /// The HTTP status once finished (0 before, or when no response came).
  int status() const;
  /// The response body once finished (empty before).
  std::string Body() const;
  /// Why the request failed, for the log (empty while it has not).
  std::string ErrorText() const;
  const std::string& url() const { return url_; }

  /// Splits an http(s) address into "scheme://host[:port]" and a path; false when it is not an
  /// address this client fetches (other schemes, credentials, spaces or control characters).
  static bool SplitUrl(const std::string& url, std::string& origin, std::string& path);

  /// True while some request made on this thread is still busy (runners wait on it).
  static bool AnyBusy();

  struct Impl;

 private:
  /// The start of Send (with the lock held): false when there is nothing to send (sent before, or
  /// an address this client does not fetch, which ends the request as an error).
  bool Begin(std::string& origin, std::string& path);

  std::string url_;
  Limits limits_;
  std::shared_ptr<Impl> impl_;
};

const char* ToString(HttpRequest::State s);

}  // namespace eng
