// What a request holds, shared by HttpRequest.cpp (states, limits and address checks, the same in
// every build) and the back end that moves the bytes: HttpRequestNative.cpp (cpp-httplib on a
// thread of its own) or HttpRequestWeb.cpp (the browser's fetch).
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/net/HttpRequest.h"

namespace eng {

/// The back end's own part of a request (its connection or fetch).
struct HttpTransport;

struct HttpRequest::Impl {
  std::mutex mutex;
  State state = State::Initial;
  int status = 0;
  std::string body;
  std::string error;
  std::chrono::steady_clock::time_point started;
  std::atomic<bool> abandoned{false};
  std::shared_ptr<HttpTransport> transport;
};

/// Ends the transfer at once (called with `mutex` held), as a request past its time-out does.
void CutTransport(HttpRequest::Impl& impl);

/// Why a body past the cap was refused, in the same words from every back end.
std::string TooLargeError(size_t cap);

/// Requests alive on the main thread, for AnyBusy.
std::set<const HttpRequest*>& LiveHttpRequests();

}  // namespace eng
