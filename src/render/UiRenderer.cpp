#include "render/UiRenderer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "render/Fonts.h"
#include "render/Signature.h"
#include "render/TextLayout.h"
#include "render/TextureCache.h"
#include "render/UiGeometry.h"

namespace render {

namespace {

ImU32 ToU32(const eng::Color& c) {
  auto b = [](float v) { return static_cast<int>(std::lround(eng::Clamp01(v) * 255.0f)); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

ImTextureID TexId(unsigned tex) {
  return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex));
}

struct CachedText {
  std::string text;
  TextBox box;
  TextStyle style;
  bool richText;
  TextLayoutResult layout;
  long long usedAt = 0;
};

bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.pixels == b.pixels && a.unit == b.unit && a.minPixels == b.minPixels && a.lineSpacing == b.lineSpacing &&
         a.bold == b.bold && a.alignment == b.alignment && a.color == b.color;
}

}  // namespace

struct UiRenderer::Impl {
  TextureCache& textures;
  Fonts fonts;
  ImGuiContext* context = nullptr;
  bool backend = false;
  bool prepared = false;  // draw lists made and not drawn yet
  ImDrawList* dl = nullptr;
  float screenH = 0;
  ImageQuad screenClip;
  int drawn = 0;
  long long frame = 0;
  std::unordered_map<const eng::Text*, CachedText> textCache;

  explicit Impl(TextureCache& t) : textures(t) {}
  ~Impl() {
    if (backend) ImGui_ImplOpenGL3_Shutdown();
    if (context) ImGui::DestroyContext(context);
  }

  // Draws what one call added to the draw list through the widget's 2D transform.
  void Transform(int firstVertex, const Affine2& m) {
    if (m.IsIdentity()) return;
    for (int i = firstVertex; i < dl->VtxBuffer.Size; ++i) {
      ImDrawVert& v = dl->VtxBuffer[i];
      eng::Vec2 p = m.Apply({v.pos.x, v.pos.y});
      v.pos = ImVec2(p.x, p.y);
    }
  }

  void DrawImage(const eng::Image& img, const eng::RectTransform& rt, float unit, const ImageQuad& clip, bool rotated) {
    const eng::Rect r = rt.ScreenRect();
    const unsigned tex = img.sprite ? textures.Get(img.sprite) : 0;
    const int pw = img.sprite ? img.sprite->width : 0, ph = img.sprite ? img.sprite->height : 0;
    ImageQuad q = ImageQuadFor(r, screenH, rt.pivot, pw, ph, img.preserveAspect && tex,
                               img.type == eng::Image::Type::Filled, img.fillAmount);
    if (q.Empty() || (!rotated && Intersect(q, clip).Empty())) return;
    const ImU32 col = ToU32(img.DrawColor());
    const float rounding = std::min(img.cornerRadius * unit, std::min(q.x1 - q.x0, q.y1 - q.y0) / 2);
    const ImVec2 p0(q.x0, q.y0), p1(q.x1, q.y1);
    if (tex) {
      if (rounding > 0.5f)
        dl->AddImageRounded(TexId(tex), p0, p1, ImVec2(q.u0, q.v0), ImVec2(q.u1, q.v1), col, rounding);
      else
        dl->AddImage(TexId(tex), p0, p1, ImVec2(q.u0, q.v0), ImVec2(q.u1, q.v1), col);
    } else {
      dl->AddRectFilled(p0, p1, col, rounding > 0.5f ? rounding : 0.0f);
    }
    ++drawn;
  }

  void DrawRaw(const eng::RawImage& img, const eng::RectTransform& rt, const ImageQuad& clip, bool rotated) {
    ImageQuad q = ToDrawList(rt.ScreenRect(), screenH);
    if (q.Empty() || (!rotated && Intersect(q, clip).Empty())) return;
    const unsigned tex = textures.Get(img.texture);
    const ImU32 col = ToU32(img.DrawColor());
    if (tex)
      dl->AddImage(TexId(tex), ImVec2(q.x0, q.y0), ImVec2(q.x1, q.y1), ImVec2(0, 0), ImVec2(1, 1), col);
    else
      dl->AddRectFilled(ImVec2(q.x0, q.y0), ImVec2(q.x1, q.y1), col);
    ++drawn;
  }

  const TextLayoutResult& Layout(const eng::Text& t, const TextBox& box, const TextStyle& style) {
    CachedText& c = textCache[&t];
    if (c.usedAt == 0 || c.text != t.text() || c.richText != t.richText || c.box.x != box.x || c.box.y != box.y ||
        c.box.width != box.width || c.box.height != box.height || !SameStyle(c.style, style)) {
      c.text = t.text();
      c.richText = t.richText;
      c.box = box;
      c.style = style;
      std::vector<eng::TextRun> runs;
      if (t.richText)
        runs = eng::RichText::Parse(t.text());
      else
        runs.push_back(eng::TextRun{t.text()});
      c.layout = LayoutText(fonts, runs, style, box);
    }
    c.usedAt = frame;
    return c.layout;
  }

  void DrawText(const eng::Text& t, const eng::RectTransform& rt, float unit, const ImageQuad& clip, bool rotated) {
    if (t.text().empty()) return;
    const eng::Rect r = rt.ScreenRect();
    ImageQuad q = ToDrawList(r, screenH);
    TextBox box{q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0};
    TextStyle st;
    st.pixels = t.fontSize * unit * Fonts::kPixelsPerEm;
    st.unit = unit;
    st.minPixels = t.minFontSize * unit * Fonts::kPixelsPerEm;
    st.lineSpacing = t.lineSpacing > 0 ? t.lineSpacing : 1;
    st.bold = t.bold;
    st.alignment = t.alignment;
    st.color = t.DrawColor();
    const TextLayoutResult& lay = Layout(t, box, st);
    for (const TextPiece& p : lay.pieces) {
      if (!p.font) continue;
      if (!rotated && (p.y > clip.y1 || p.y + p.pixels < clip.y0)) continue;
      const int first = dl->VtxBuffer.Size;
      dl->AddText(p.font, p.pixels, ImVec2(p.x, p.y), ToU32(p.color), p.text.data(), p.text.data() + p.text.size());
      if (p.italic) {
        for (int i = first; i < dl->VtxBuffer.Size; ++i)
          dl->VtxBuffer[i].pos.x += (p.baseline - dl->VtxBuffer[i].pos.y) * 0.2f;
      }
    }
    ++drawn;
  }

  void Walk(const eng::Transform& t, const Affine2& parent, const ImageQuad& clip, float unit) {
    const eng::GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.IsPendingDestroy()) return;
    const eng::RectTransform* rt = go.GetComponent<eng::RectTransform>();
    Affine2 m = parent;
    if (rt) {
      const float angle = t.localEulerAngles().z;
      const eng::Vec3 s = t.localScale();
      if (angle != 0 || s.x != 1 || s.y != 1) {
        const eng::Vec2 sp = rt->ScreenPivot();
        m = parent * Affine2::About({sp.x, screenH - sp.y}, angle, {s.x, s.y});
      }
    }
    const bool rotated = !m.IsIdentity();
    if (rt) {
      for (eng::Graphic* g : go.GetComponents<eng::Graphic>()) {
        if (!g->IsVisible()) continue;
        const int first = dl->VtxBuffer.Size;
        if (auto* img = dynamic_cast<eng::Image*>(g))
          DrawImage(*img, *rt, unit, clip, rotated);
        else if (auto* txt = dynamic_cast<eng::Text*>(g))
          DrawText(*txt, *rt, unit, clip, rotated);
        else if (auto* raw = dynamic_cast<eng::RawImage*>(g))
          DrawRaw(*raw, *rt, clip, rotated);
        Transform(first, m);
      }
    }
    ImageQuad inner = clip;
    const bool masks = rt && go.GetComponent<eng::RectMask>();
    if (masks) {
      inner = Intersect(clip, ToDrawList(rt->ScreenRect(), screenH));
      if (inner.Empty()) return;
      dl->PushClipRect(ImVec2(inner.x0, inner.y0), ImVec2(inner.x1, inner.y1), true);
    }
    for (const eng::Transform* ch : t.children()) Walk(*ch, m, inner, unit);
    if (masks) dl->PopClipRect();
  }
};

UiRenderer::UiRenderer(TextureCache& textures) : impl_(std::make_unique<Impl>(textures)) {}
UiRenderer::~UiRenderer() = default;

const Fonts& UiRenderer::fonts() const {
  return impl_->fonts;
}

bool UiRenderer::Init(std::string& error, std::string& warning) {
  Impl& s = *impl_;
  IMGUI_CHECKVERSION();
  s.context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  if (!s.fonts.Build(*io.Fonts, warning)) {
    // Drawn with the built-in font; the warning says why.
  }
#ifdef __EMSCRIPTEN__
  constexpr const char* glsl = "#version 300 es";
#else
  constexpr const char* glsl = "#version 330 core";
#endif
  if (!ImGui_ImplOpenGL3_Init(glsl)) {
    error = "the UI's OpenGL back end did not start";
    return false;
  }
  s.backend = true;
  return true;
}

void UiRenderer::Draw(const eng::Engine& engine, int width, int height, float dt,
                      const std::function<void(ImDrawList&)>& underlay) {
  Prepare(engine, width, height, dt, underlay);
  Submit();
}

void UiRenderer::Submit() {
  Impl& s = *impl_;
  if (!s.prepared) return;
  s.prepared = false;
  ImGui::SetCurrentContext(s.context);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

uint64_t UiRenderer::Prepare(const eng::Engine& engine, int width, int height, float dt,
                             const std::function<void(ImDrawList&)>& underlay) {
  Impl& s = *impl_;
  s.prepared = false;
  if (!s.backend || width <= 0 || height <= 0) return 0;
  ++s.frame;
  ImGui::SetCurrentContext(s.context);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(float(width), float(height));
  io.DeltaTime = dt > 1e-4f ? dt : 1e-4f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  s.dl = ImGui::GetBackgroundDrawList();
  s.screenH = float(height);
  s.screenClip = {0, 0, float(width), float(height)};
  s.drawn = 0;
  if (underlay) underlay(*s.dl);

  std::vector<eng::Canvas*> canvases;
  for (eng::Canvas* c : eng::SceneList<eng::Canvas>::Of(engine)) {
    const eng::Transform* up = c->transform().parent();
    bool nested = up && up->gameObject().GetComponentInParent<eng::Canvas>();
    if (c->enabled() && !nested) canvases.push_back(c);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
  for (eng::Canvas* c : canvases) s.Walk(c->transform(), Affine2{}, s.screenClip, c->ScaleFactor());
  ImGui::Render();
  s.prepared = true;
  drawn_ = s.drawn;

  if (s.frame % 600 == 0) {
    for (auto it = s.textCache.begin(); it != s.textCache.end();) {
      if (s.frame - it->second.usedAt > 600)
        it = s.textCache.erase(it);
      else
        ++it;
    }
  }
  // What the draw lists would draw: their corners, indices and commands.
  Signature sig;
  const ImDrawData* data = ImGui::GetDrawData();
  sig.Add(uint64_t(width) << 32 | uint64_t(height));
  for (int i = 0; data && i < data->CmdListsCount; ++i) {
    const ImDrawList* list = data->CmdLists[i];
    sig.AddBytes(list->VtxBuffer.Data, size_t(list->VtxBuffer.Size) * sizeof(ImDrawVert));
    sig.AddBytes(list->IdxBuffer.Data, size_t(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
    for (const ImDrawCmd& c : list->CmdBuffer) {
      for (const float v : {c.ClipRect.x, c.ClipRect.y, c.ClipRect.z, c.ClipRect.w}) sig.Add(v);
      sig.Add(reinterpret_cast<const void*>(c.TextureId));
      sig.Add(uint64_t(c.VtxOffset) << 32 | c.IdxOffset);
      sig.Add(uint64_t(c.ElemCount));
      sig.Add(reinterpret_cast<const void*>(c.UserCallback));
    }
  }
  return sig.value();
}

}  // namespace render
