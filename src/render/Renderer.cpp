#include "render/Renderer.h"

#include <filesystem>

#include "render/Gl.h"
#include "render/TextureCache.h"
#include "render/UiRenderer.h"

extern "C" int stbi_write_png(const char* filename, int w, int h, int comp, const void* data, int stride_in_bytes);

namespace render {

struct Renderer::Impl {
  TextureCache textures;
  SceneRenderer scene{textures};
  UiRenderer ui{textures};
  // Signatures of the scene and the UI: of the picture made ready, and of the last one drawn.
  std::pair<uint64_t, uint64_t> prepared{0, 0}, drawn{1, 1};
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Init(std::string& error, std::string& warning) {
  if (!impl_->scene.Init(error)) return false;
  return impl_->ui.Init(error, warning);
}

void Renderer::Draw(const eng::Engine& engine, int width, int height, float dt, int qualityLevel,
                    const std::function<void(ImDrawList&)>& underlay) {
  Prepare(engine, width, height, dt, qualityLevel, underlay);
  Submit();
}

bool Renderer::Prepare(const eng::Engine& engine, int width, int height, float dt, int qualityLevel,
                       const std::function<void(ImDrawList&)>& underlay) {
  Impl& s = *impl_;
  s.prepared = {s.scene.Prepare(engine, width, height, qualityLevel),
                s.ui.Prepare(engine, width, height, dt, underlay)};
  return s.prepared != s.drawn;
}

void Renderer::Submit() {
  Impl& s = *impl_;
  s.scene.Draw();
  s.ui.Submit();
  s.drawn = s.prepared;
}

void Renderer::DrawUiOnly(const eng::Engine& engine, int width, int height) {
  impl_->ui.Draw(engine, width, height, 0.016f);
}

void Renderer::Clear(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glClearColor(0.08f, 0.10f, 0.13f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

const SceneStats& Renderer::sceneStats() const {
  return impl_->scene.stats();
}
const Fonts& Renderer::fonts() const {
  return impl_->ui.fonts();
}

std::vector<unsigned char> Renderer::ReadPixels(int width, int height) {
  std::vector<unsigned char> px(size_t(width) * size_t(height) * 4);
  if (px.empty()) return px;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // GL's rows run from the bottom; a picture file's from the top.
  const size_t row = size_t(width) * 4;
  std::vector<unsigned char> tmp(row);
  for (int y = 0; y < height / 2; ++y) {
    unsigned char* a = px.data() + size_t(y) * row;
    unsigned char* b = px.data() + size_t(height - 1 - y) * row;
    std::copy(a, a + row, tmp.begin());
    std::copy(b, b + row, a);
    std::copy(tmp.begin(), tmp.end(), b);
  }
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // the window has no transparency
  return px;
}

bool Renderer::SavePng(const std::string& path, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "the window has no pixels to save";
    return false;
  }
  auto px = ReadPixels(width, height);
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!stbi_write_png(path.c_str(), width, height, 4, px.data(), width * 4)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace render
