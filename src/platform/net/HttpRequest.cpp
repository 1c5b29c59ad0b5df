#include "platform/net/HttpRequest.h"

#include <cctype>

#include "platform/net/HttpRequestImpl.h"

namespace eng {

std::set<const HttpRequest*>& LiveHttpRequests() {
  thread_local std::set<const HttpRequest*> live;
  return live;
}

std::string TooLargeError(size_t cap) {
  return "the response is larger than " + std::to_string(cap) + " bytes";
}

bool HttpRequest::AnyBusy() {
  for (const HttpRequest* r : LiveHttpRequests())
    if (r->IsBusy()) return true;
  return false;
}

const char* ToString(HttpRequest::State s) {
  switch (s) {
    case HttpRequest::State::Initial:
      return "initial";
    case HttpRequest::State::Processing:
      return "processing";
    case HttpRequest::State::Finished:
      return "finished";
    case HttpRequest::State::Error:
      return "error";
    case HttpRequest::State::TimedOut:
      return "timed out";
  }
  return "?";
}

bool HttpRequest::SplitUrl(const std::string& url, std::string& origin, std::string& path) {
  for (unsigned char c : url)
    if (c < 0x21 || c == 0x7f) return false;
  std::string lower;
  for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t schemeEnd;
  if (lower.rfind("http://", 0) == 0)
    schemeEnd = 7;
  else if (lower.rfind("https://", 0) == 0)
    schemeEnd = 8;
  else
    return false;
  size_t slash = url.find('/', schemeEnd);
  std::string authority = url.substr(schemeEnd, slash == std::string::npos ? std::string::npos : slash - schemeEnd);
  if (authority.empty() || authority.find('@') != std::string::npos) return false;
  for (char c : authority)
    if (c == '?' || c == '#' || c == '\\') return false;
  origin = lower.substr(0, schemeEnd) + authority;
  path = slash == std::string::npos ? "/" : url.substr(slash);
  return true;
}

HttpRequest::HttpRequest(std::string url, Limits limits)
    : url_(std::move(url)), limits_(limits), impl_(std::make_shared<Impl>()) {
  LiveHttpRequests().insert(this);
}

bool HttpRequest::Begin(std::string& origin, std::string& path) {
  if (impl_->state != State::Initial) return false;
  impl_->started = std::chrono::steady_clock::now();
  if (SplitUrl(url_, origin, path)) return true;
  impl_->state = State::Error;
  impl_->error = "not an http or https address";
  return false;
}

HttpRequest::State HttpRequest::state() const {
  std::lock_guard lock(impl_->mutex);
  if (impl_->state == State::Processing) {
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - impl_->started).count();
    if (elapsed > limits_.timeoutSeconds) {
      impl_->state = State::TimedOut;
      impl_->error = "no complete answer within " + std::to_string(limits_.timeoutSeconds) + " s";
      impl_->abandoned = true;
      CutTransport(*impl_);
    }
  }
  return impl_->state;
}

bool HttpRequest::IsBusy() const {
  State s = state();
  return s == State::Initial || s == State::Processing;
}

bool HttpRequest::Succeeded() const {
  if (state() != State::Finished) return false;
  std::lock_guard lock(impl_->mutex);
  return impl_->status >= 200 && impl_->status < 300;
}

int HttpRequest::status() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->status;
}

std::string HttpRequest::Body() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->state == State::Finished ? impl_->body : std::string();
}

std::string HttpRequest::ErrorText() const {
  std::lock_guard lock(impl_->mutex);
  if (impl_->state == State::Finished && (impl_->status < 200 || impl_->status >= 300))
    return "HTTP status " + std::to_string(impl_->status);
  return impl_->error;
}

}  // namespace eng
