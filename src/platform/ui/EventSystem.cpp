#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace eng {

float EventSystem::dragThreshold = 10;

namespace {

struct PointerState {
  Ref<GameObject> press, click, dragTarget;
  bool dragging = false, clickEligible = true, overUi = false;
  Vec2 pressPos, lastPos;
};

struct State {
  Ref<GameObject> selected;
  std::map<int, PointerState> pointers;
};

State& S() {
  static State s;
  return s;
}

bool Takes(const Component* c) {
  if (c->IsPendingDestroy()) return false;
  if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->enabled();
  return true;
}

template <class I>
GameObject* HandlerFor(GameObject* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    GameObject& g = t->gameObject();
    if (!g.activeInHierarchy()) continue;
    for (auto& c : g.components())
      if (dynamic_cast<I*>(c.get()) && Takes(c.get())) return &g;
  }
  return nullptr;
}

template <class I>
void Send(GameObject* target, PointerEventData& e, void (I::*fn)(PointerEventData&)) {
  if (!target) return;
  Ref<GameObject> ref(target);
  e.target = target;
  std::vector<Ref<Component>> comps;
  for (auto& c : target->components()) comps.emplace_back(c.get());
  for (auto& rc : comps) {
    Component* c = rc.Get();
    if (!c || !ref) continue;
    if (auto* h = dynamic_cast<I*>(c); h && Takes(c)) Engine::Guard("pointer event", [&] { (h->*fn)(e); });
  }
}

bool BlockedAbove(const GameObject& g, Vec2 p) {
  for (const Transform* t = g.transform().parent(); t; t = t->parent()) {
    const GameObject& a = t->gameObject();
    if (auto* cg = a.GetComponent<CanvasGroup>(); cg && !cg->blocksRaycasts) return true;
    if (a.GetComponent<RectMask>()) {
      if (auto* rt = a.GetComponent<RectTransform>(); rt && !rt->ScreenRect().Contains(p)) return true;
    }
  }
  if (auto* cg = g.GetComponent<CanvasGroup>(); cg && !cg->blocksRaycasts) return true;
  return false;
}

void Walk(Transform& t, Vec2 p, GameObject*& best) {
  GameObject& g = t.gameObject();
  if (!g.activeInHierarchy() || g.IsPendingDestroy()) return;
  for (auto* gr : g.GetComponents<Graphic>()) {
    if (!gr->enabled() || !gr->raycastTarget) continue;
    auto* rt = g.GetComponent<RectTransform>();
    if (rt && rt->ScreenRect().Contains(p) && !BlockedAbove(g, p)) best = &g;
  }
  for (Transform* ch : t.children()) Walk(*ch, p, best);
}

}  // namespace

GameObject* EventSystem::currentSelectedGameObject() {
  return S().selected.Get();
}
void EventSystem::SetSelectedGameObject(GameObject* go) {
  S().selected = go;
}

GameObject* EventSystem::Raycast(Vec2 p) {
  return Raycast(p, nullptr);
}

GameObject* EventSystem::Raycast(Vec2 p, const Transform* ignored) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  std::vector<Canvas*> canvases;
  for (Canvas* c : SceneList<Canvas>::Of(*e)) {
    Transform* up = c->transform().parent();
    bool nested = up && up->gameObject().GetComponentInParent<Canvas>();
    if (c->enabled() && !nested && &c->transform() != ignored) canvases.push_back(c);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  GameObject* best = nullptr;
  for (Canvas* c : canvases) Walk(c->transform(), p, best);
  return best;
}

void EventSystem::PointerDown(int id, Vec2 pos) {
  PointerState st;
  GameObject* hit = Raycast(pos);
  st.overUi = hit != nullptr;
  st.pressPos = st.lastPos = pos;
  st.press = HandlerFor<IPointerDownHandler>(hit);
  st.click = HandlerFor<IPointerClickHandler>(hit);
  st.dragTarget = HandlerFor<IDragHandler>(hit);
  GameObject* selectable = HandlerFor<Selectable>(hit);
  S().selected = selectable;
  S().pointers[id] = st;
  PointerEventData e{id, pos, {}, pos, nullptr};
  Send<IPointerDownHandler>(st.press.Get(), e, &IPointerDownHandler::OnPointerDown);
}

void EventSystem::PointerMove(int id, Vec2 pos) {
  auto it = S().pointers.find(id);
  if (it == S().pointers.end()) return;
  PointerState& st = it->second;
  PointerEventData e{id, pos, pos - st.lastPos, st.pressPos, nullptr};
  st.lastPos = pos;
  if (GameObject* d = st.dragTarget.Get()) {
    if (!st.dragging && Vec2::Distance(pos, st.pressPos) >= dragThreshold) {
      st.dragging = true;
      if (d != st.click.Get()) st.clickEligible = false;
      Send<IBeginDragHandler>(d, e, &IBeginDragHandler::OnBeginDrag);
    }
    if (st.dragging && st.dragTarget) Send<IDragHandler>(st.dragTarget.Get(), e, &IDragHandler::OnDrag);
  }
}

void EventSystem::PointerUp(int id, Vec2 pos) {
  auto it = S().pointers.find(id);
  if (it == S().pointers.end()) return;
  if (it->second.lastPos.x != pos.x || it->second.lastPos.y != pos.y) PointerMove(id, pos);
  it = S().pointers.find(id);
  if (it == S().pointers.end()) return;
  PointerState st = it->second;
  S().pointers.erase(it);
  PointerEventData e{id, pos, {}, st.pressPos, nullptr};
  Send<IPointerUpHandler>(st.press.Get(), e, &IPointerUpHandler::OnPointerUp);
  if (st.click && st.clickEligible && HandlerFor<IPointerClickHandler>(Raycast(pos)) == st.click.Get())
    Send<IPointerClickHandler>(st.click.Get(), e, &IPointerClickHandler::OnPointerClick);
  if (st.dragging) Send<IEndDragHandler>(st.dragTarget.Get(), e, &IEndDragHandler::OnEndDrag);
}

bool EventSystem::IsPointerOverUI(int id) {
  auto it = S().pointers.find(id);
  return it != S().pointers.end() && it->second.overUi;
}

bool EventSystem::AnyPointerDown() {
  return !S().pointers.empty();
}

void EventSystem::Reset() {
  S().pointers.clear();
  S().selected = nullptr;
}

}  // namespace eng
