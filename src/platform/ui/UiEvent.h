// An event with listeners, as buttons, sliders and triggers raise it. Listeners are copied with
// their component when a template is instantiated, so a listener should capture Ref<T> of the
// objects it uses (they are redirected to the copies), never raw pointers.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Engine.h"

namespace eng {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener fn) { listeners_.push_back(std::move(fn)); }
  /// A listener that calls a member of a component while the component lives.
  template <class T>
  void AddListener(Ref<T> target, void (T::*fn)(Args...)) {
    listeners_.push_back([target, fn](Args... a) {
      if (T* t = target.Get()) (t->*fn)(a...);
    });
  }
  /// A listener bound to a fixed argument, like a button wired with a value in the scene.
  template <class T, class A>
  void AddListener(Ref<T> target, void (T::*fn)(A), std::decay_t<A> arg) {
    listeners_.push_back([target, fn, arg](Args...) {
      if (T* t = target.Get()) (t->*fn)(arg);
    });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  /// Calls every listener in order; one that fails is logged and the others still run.
  void Invoke(Args... args) const {
    auto copy = listeners_;  // a listener may change the list
    for (auto& l : copy) Engine::Guard("UI listener", [&] { l(args...); });
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace eng
