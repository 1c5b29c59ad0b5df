// The browser's requests: emscripten_fetch, which the browser runs beside the page and answers on
// the main thread between frames. The address checks, the time-out and the body cap are those of
// the desktop; a body past the cap is refused as soon as its announced length or its bytes so far
// pass it. The browser follows redirects by itself (a page cannot stop it).
//
// A fetch the game gives up (time-out, cap, a request destroyed) is aborted in the browser first
// and only then closed: a fetch closed while its XMLHttpRequest still runs would later be called
// back with freed memory. Its transport lives until the fetch has ended, whatever became of the
// request.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

#include "platform/net/HttpRequestImpl.h"

namespace eng {

struct HttpTransport {
  emscripten_fetch_t* fetch = nullptr;
  size_t cap = 0;
  double timeoutSeconds = 0;
  bool closing = false;
  std::weak_ptr<HttpRequest::Impl> owner;
  std::shared_ptr<HttpTransport> self;  ///< keeps the transport while the fetch runs
};

namespace {

HttpTransport* TransportOf(emscripten_fetch_t* f) {
  return static_cast<HttpTransport*>(f->userData);
}

// Records how the request ended, unless it already ended for the caller (timed out).
void Record(HttpTransport* t, emscripten_fetch_t* f, HttpRequest::State state, std::string error) {
  auto impl = t->owner.lock();
  if (!impl) return;
  std::lock_guard lock(impl->mutex);
  if (impl->state != HttpRequest::State::Processing) return;
  impl->state = state;
  impl->error = std::move(error);
  if (state == HttpRequest::State::Finished) {
    impl->status = f->status;
    impl->body.assign(f->data, size_t(f->numBytes));
  }
}

// The fetch has ended: its memory goes back to the browser's side and the transport may go.
void Release(emscripten_fetch_t* f) {
  HttpTransport* t = TransportOf(f);
  t->fetch = nullptr;
  std::shared_ptr<HttpTransport> keep = std::move(t->self);
  if (!t->closing) {
    t->closing = true;
    emscripten_fetch_close(f);
  }
}

// Stops the browser's transfer, then closes the fetch (which calls OnError once, at once).
void Abort(HttpTransport* t) {
  if (!t->fetch || t->closing) return;
  EM_ASM(
      {
        var xhr = Fetch.xhrs[$0 - 1];
        if (xhr) xhr.abort();
      },
      t->fetch->id);
  t->closing = true;
  emscripten_fetch_t* f = t->fetch;
  emscripten_fetch_close(f);
}

void OnSuccess(emscripten_fetch_t* f) {
  HttpTransport* t = TransportOf(f);
  if (size_t(f->numBytes) > t->cap)
    Record(t, f, HttpRequest::State::Error, TooLargeError(t->cap));
  else
    Record(t, f, HttpRequest::State::Finished, "");
  Release(f);
}

void OnError(emscripten_fetch_t* f) {
  HttpTransport* t = TransportOf(f);
  if (t->closing) {
    // Aborted by us: whoever aborted it has said why.
  } else if (f->status != 0) {
    // An answer with a status other than 2xx: a finished request, as on the desktop, whose
    // status says what the server meant.
    Record(t, f, size_t(f->numBytes) > t->cap ? HttpRequest::State::Error : HttpRequest::State::Finished,
           size_t(f->numBytes) > t->cap ? TooLargeError(t->cap) : "");
  } else if (auto impl = t->owner.lock()) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - impl->started).count();
    Record(t, f, elapsed + 0.05 >= t->timeoutSeconds ? HttpRequest::State::TimedOut : HttpRequest::State::Error,
           "no answer from the server");
  }
  Release(f);
}

void OnProgress(emscripten_fetch_t* f) {
  HttpTransport* t = TransportOf(f);
  if (size_t(f->totalBytes) > t->cap || size_t(f->dataOffset + f->numBytes) > t->cap) {
    Record(t, f, HttpRequest::State::Error, TooLargeError(t->cap));
    Abort(t);
  }
}

}  // namespace

void CutTransport(HttpRequest::Impl& impl) {
  if (impl.transport) Abort(impl.transport.get());
}

HttpRequest::~HttpRequest() {
  LiveHttpRequests().erase(this);
  impl_->abandoned = true;
  std::lock_guard lock(impl_->mutex);
  CutTransport(*impl_);
}

void HttpRequest::Send() {
  std::lock_guard lock(impl_->mutex);
  std::string origin, path;
  if (!Begin(origin, path)) return;
  auto transport = std::make_shared<HttpTransport>();
  transport->cap = limits_.maxBodyBytes;
  transport->timeoutSeconds = std::max(0.001, limits_.timeoutSeconds);
  transport->owner = impl_;
  transport->self = transport;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(transport->timeoutSeconds * 1000);
  attr.userData = transport.get();
  attr.onsuccess = OnSuccess;
  attr.onerror = OnError;
  attr.onprogress = OnProgress;
  impl_->state = State::Processing;
  impl_->transport = transport;
  transport->fetch = emscripten_fetch(&attr, (origin + path).c_str());
}

}  // namespace eng
