// Index:
//   1. the renderer's state: programs, meshes, the shadow map and the off-screen picture
//   2. collecting the frame's shapes; the static bake takes what does not move
//   3. instanced batches of what is left, drawn near first, transparent last
//   4. the frame: the shadow pass, then each camera (shapes, ground shadows, sky, glass)
#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "render/Gl.h"
#include "render/GlProgram.h"
#include "render/GpuMesh.h"
#include "render/Mat4.h"
#include "render/Primitives.h"
#include "render/QualityPreset.h"
#include "render/SceneItem.h"
#include "render/SceneShaders.h"
#include "render/Signature.h"
#include "render/StaticBatch.h"
#include "render/TextureCache.h"

namespace render {

using eng::Color;
using eng::Quat;
using eng::Vec3;
using namespace shaders;

namespace {
Vec3 Rgb(const Color& c) {
  return {c.r, c.g, c.b};
}
Vec3 Mix(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}
// A camera's focal length in pixels for a picture `height` pixels high (see CoarseBeyond).
float FocalPixels(const eng::Camera& c, float height) {
  return height * 0.5f / std::tan(eng::Clamp(c.fieldOfView, 1, 179) * 0.5f * eng::kDeg2Rad);
}
}  // namespace

// ---- 1. the renderer's state ----------------------------------------------------------------

struct SceneRenderer::Impl {
  TextureCache& textures;
  SceneStats stats;  // of the picture being made
  // Of the last picture drawn: a prepared picture that is not drawn (the same as the one on
  // screen) leaves it as it was.
  SceneStats drawn;
  GlProgram scene, simple, shadow, groundShadow, sky, glow, smooth;
  GLuint glowVao = 0, glowVbo = 0;
  struct Glow {
    float centre[4];  // xyz, radius
    float color[4];
    float facing[4];  // the way it shines (x, z), the least radius in pixels (y), 1 when the way is known (w)
  };
  std::vector<Glow> glows;
  GLuint instanceVbo = 0, emptyVao = 0, repeatSampler = 0;
  GpuMesh primitives[4];        // box, plane, cylinder, sphere
  GpuMesh coarsePrimitives[2];  // cylinder, sphere
  std::unordered_map<const eng::Mesh*, GpuMesh> meshes;
  long long frame = 0, loadsSeen = 0;

  // Shadow map.
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  bool shadowFiltered = false;  // compared texels blended (GL_LINEAR) rather than the nearest one
  // Off-screen target for a reduced resolution or multisampling, and its resolve.
  GLuint fbo = 0, colorRb = 0, depthRb = 0, resolveFbo = 0, resolveRb = 0;
  GLuint pictureTex = 0;  // the picture the edge-smoothing pass reads
  int fbW = 0, fbH = 0, fbSamples = -1;
  bool fbSmoothed = false;
  int maxSamples = 0;

  std::vector<SceneItem> items;
  // What a renderer's transform and shape make of its item, kept while neither changes: most of
  // a course never moves, and working its 800 shapes out again every frame cost a millisecond.
  struct Pose {
    uint64_t revision = 0;  // of the transform, its parents' included
    eng::MeshRenderer::Shape shape{};
    Vec3 size;
    const GpuMesh* mesh = nullptr;
    Mat4 model;
    std::array<float, 9> normal{};
    Vec3 centre;
    float radius = 0, bottom = 0;
    std::array<Vec3, 3> extent{};
    bool flat = false;
    const eng::Transform* root = nullptr;
    uint64_t hash = 0;    // of the model matrix
    long long seen = -1;  // picture it was last in
  };
  std::unordered_map<uint64_t, Pose> poses;  // by the renderer's handle
  StaticBatch bake;
  std::vector<Instance> instances;
  struct Batch {
    const GpuMesh* mesh;
    int submesh;
    unsigned texture;
    size_t first, count;
  };
  std::vector<Batch> batches;
  size_t opaqueBatches = 0;          // the transparent ones follow
  std::vector<Batch> casterBatches;  // ground shadows
  std::vector<Instance> shadowInstances;

  explicit Impl(TextureCache& t) : textures(t) {}

  ~Impl() {
    bake.Clear();
    for (auto& p : primitives) Free(p);
    for (auto& p : coarsePrimitives) Free(p);
    for (auto& [k, g] : meshes) Free(g);
    if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    if (glowVao) glDeleteVertexArrays(1, &glowVao);
    if (glowVbo) glDeleteBuffers(1, &glowVbo);
    if (repeatSampler) glDeleteSamplers(1, &repeatSampler);
    FreeShadow();
    FreeTarget();
  }

  void FreeShadow() {
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowTex) glDeleteTextures(1, &shadowTex);
    shadowFbo = shadowTex = 0;
    shadowSize = 0;
  }

  void FreeTarget() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (colorRb) glDeleteRenderbuffers(1, &colorRb);
    if (depthRb) glDeleteRenderbuffers(1, &depthRb);
    if (resolveFbo) glDeleteFramebuffers(1, &resolveFbo);
    if (resolveRb) glDeleteRenderbuffers(1, &resolveRb);
    if (pictureTex) glDeleteTextures(1, &pictureTex);
    fbo = colorRb = depthRb = resolveFbo = resolveRb = pictureTex = 0;
    fbW = fbH = 0;
    fbSamples = -1;
    fbSmoothed = false;
  }

  const GpuMesh* MeshFor(const eng::MeshRenderer& r) {
    using S = eng::MeshRenderer::Shape;
    switch (r.shape) {
      case S::Box:
        return &primitives[0];
      case S::Plane:
        return &primitives[1];
      case S::Cylinder:
        return &primitives[2];
      case S::Sphere:
        return &primitives[3];
      case S::Mesh:
        break;
    }
    return Uploaded(r.mesh);
  }

  // A mesh on the GPU, uploaded on first use with its coarse version.
  GpuMesh* Uploaded(const eng::MeshPtr& mesh) {
    if (!mesh) return nullptr;
    auto it = meshes.find(mesh.get());
    if (it != meshes.end()) {
      if (it->second.owner.lock() == mesh) return &it->second;
      Free(it->second);
      meshes.erase(it);
    }
    GpuMesh g = Upload(mesh, instanceVbo);
    g.owner = mesh;
    g.coarseBelowPixels = mesh->coarseBelowPixels;
    GpuMesh* coarse = Uploaded(mesh->coarse);  // held by the mesh: it goes with it
    GpuMesh& placed = meshes[mesh.get()] = std::move(g);
    placed.coarse = coarse;
    return &placed;
  }

  void CollectMeshes() {
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (it->second.owner.expired()) {
        Free(it->second);
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
  }

  void EnsureShadow(int size, bool filtered) {
    if (size == shadowSize && filtered == shadowFiltered) return;
    FreeShadow();
    if (size <= 0) return;
    shadowSize = size;
    shadowFiltered = filtered;
    glGenTextures(1, &shadowTex);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    // Two cascades side by side.
    // OpenGL ES takes 24-bit depth only from whole numbers.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 2 * size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // A filtered tap blends four comparisons; a hard one takes one, at a quarter of the cost.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      eng::Log("Shadow map of " + std::to_string(size) + " texels is not supported; drawing without shadows");
      FreeShadow();
      shadowSize = -size;  // do not try again every frame
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // Returns the framebuffer the cameras draw into (0: straight into the window). A picture to be
  // smoothed ends in `pictureTex`: drawn into it, or resolved into it from the multisampled one.
  GLuint EnsureTarget(int w, int h, int samples, bool smoothed) {
    samples = std::max(0, std::min(samples, maxSamples));
    if (samples == 0 && !smoothed && w == fbTargetW && h == fbTargetH) return 0;
    if (fbo && w == fbW && h == fbH && samples == fbSamples && smoothed == fbSmoothed) return fbo;
    FreeTarget();
    fbW = w;
    fbH = h;
    fbSamples = samples;
    fbSmoothed = smoothed;
    if (smoothed) {
      glGenTextures(1, &pictureTex);
      glBindTexture(GL_TEXTURE_2D, pictureTex);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glBindTexture(GL_TEXTURE_2D, 0);
    }
    glGenRenderbuffers(1, &depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (smoothed && samples == 0) {
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureTex, 0);
    } else {
      glGenRenderbuffers(1, &colorRb);
      glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples > 0 && (smoothed || w != fbTargetW || h != fbTargetH)) {
      // A multisampled picture is resolved at its own size before it is scaled or smoothed.
      glGenFramebuffers(1, &resolveFbo);
      glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
      if (smoothed) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureTex, 0);
      } else {
        glGenRenderbuffers(1, &resolveRb);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb);
      }
      ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
      eng::Log("Off-screen picture of " + std::to_string(w) + "x" + std::to_string(h) +
               " is not supported; drawing straight to the window");
      FreeTarget();
      return 0;
    }
    return fbo;
  }
  int fbTargetW = 0, fbTargetH = 0;  // the window's size this frame

  // ---- 2. collecting the frame's shapes ----

  // Works out where a renderer's shape lies, once its transform or shape changed.
  static void Place(Pose& p, const eng::MeshRenderer& r, const GpuMesh& g, uint64_t revision) {
    const eng::Transform& t = r.transform();
    Vec3 s = t.lossyScale();
    using S = eng::MeshRenderer::Shape;
    switch (r.shape) {
      case S::Box:
        s = {s.x * r.size.x, s.y * r.size.y, s.z * r.size.z};
        break;
      case S::Plane:
        s = {s.x * r.size.x, s.y, s.z * r.size.z};
        break;
      case S::Cylinder:
        s = {s.x * r.size.x, s.y * r.size.y, s.z * r.size.x};
        break;
      case S::Sphere:
        s = s * r.size.x;
        break;
      case S::Mesh:
        break;
    }
    const eng::Transform* root = &t;
    while (root->parent()) root = root->parent();
    p.revision = revision;
    p.shape = r.shape;
    p.size = r.size;
    p.mesh = &g;
    p.model = Mat4::TRS(t.position(), t.rotation(), s);
    p.root = root;
    p.normal = p.model.NormalMatrix();
    const float height = std::fabs(p.model.at(1, 0)) * g.half.x + std::fabs(p.model.at(1, 1)) * g.half.y +
                         std::fabs(p.model.at(1, 2)) * g.half.z;
    p.flat = height < 0.03f;
    p.centre = p.model.TransformPoint(g.centre);
    p.bottom = p.centre.y - height;
    p.radius = g.radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    p.extent = BoxExtent(p.model, g.half);
    Signature sig;
    sig.AddBytes(p.model.data(), sizeof(float) * 16);
    p.hash = sig.value();
  }

  void Collect(const eng::Engine& engine) {
    items.clear();
    for (eng::MeshRenderer* r : eng::SceneList<eng::MeshRenderer>::Of(engine)) {
      if (!r->enabled() || r->materials.empty()) continue;
      const GpuMesh* g = MeshFor(*r);
      if (!g) continue;
      const eng::Transform& t = r->transform();
      const eng::Handle h = r->GetHandle();
      Pose& p = poses[(uint64_t(h.slot) << 32) | h.gen];
      const uint64_t revision = t.WorldRevision();
      if (p.seen < 0 || p.revision != revision || p.shape != r->shape || !(p.size == r->size) || p.mesh != g)
        Place(p, *r, *g, revision);
      p.seen = frame;
      SceneItem it;
      it.mesh = g;
      it.renderer = r;
      it.model = p.model;
      it.root = p.root;
      it.normal = p.normal;
      it.flat = p.flat;
      it.bottom = p.bottom;
      it.centre = p.centre;
      it.radius = p.radius;
      it.extent = p.extent;
      it.signature = p.hash;
      items.push_back(it);
    }
    std::unordered_map<const eng::Transform*, float> ground;
    for (const SceneItem& it : items) {
      auto [pos, fresh] = ground.emplace(it.root, it.bottom);
      if (!fresh) pos->second = std::min(pos->second, it.bottom);
    }
    for (SceneItem& it : items) {
      it.ground = ground[it.root];
      Signature sig;
      sig.Add(it.signature);
      sig.Add(static_cast<const void*>(it.mesh));
      sig.Add(it.ground);
      sig.Add(uint64_t(it.renderer->castShadows));
      for (const eng::Material& m : it.renderer->materials) {
        sig.Add(m.color.r);
        sig.Add(m.color.g);
        sig.Add(m.color.b);
        sig.Add(m.color.a);
        sig.Add(m.textureScale.x);
        sig.Add(m.textureScale.y);
        sig.Add(m.smoothness);
        sig.Add(uint64_t(m.emissive) | uint64_t(m.cutout) << 1);
        sig.Add(static_cast<const void*>(m.texture.get()));
      }
      it.signature = sig.value();
    }
    // Lit lamps glow: small shapes that light themselves. A lamp shines away from the middle of
    // what it is mounted on (a car's headlights forwards, its tail lights backwards, a signal's
    // lamps out of its housing), so its glow fades when seen from behind.
    glows.clear();
    for (const SceneItem& it : items) {
      const eng::Material& m = it.renderer->materials.front();
      if (!m.emissive || !m.glows || it.radius > 1.5f || it.radius < 0.01f || m.color.a < 0.5f) continue;
      const float r = eng::Clamp(it.radius * 2.2f, 0.15f, 1.5f);
      Vec3 out = it.centre - it.root->position();
      out.y = 0;
      // A signal lamp's glow keeps a size that reads from afar, and shines stronger.
      const bool signal = m.glowPixels > 0;
      glows.push_back({{it.centre.x, it.centre.y, it.centre.z, r},
                       {m.color.r, m.color.g, m.color.b, signal ? 0.75f : 0.4f},
                       {out.x, m.glowPixels, out.z, out.SqrLength() > 0.01f ? 1.0f : 0.0f}});
    }
    stats.renderers = int(items.size());
    bake.Update(items, textures, frame, engine.FrameCount());
    stats.baked = int(bake.bakedShapes());
  }

  // ---- 3. instanced batches ----

  static void Fill(Instance& in, const SceneItem& it, const eng::Material& m) {
    std::memcpy(in.model, it.model.data(), sizeof in.model);
    for (int c = 0; c < 3; ++c) {
      in.normal[c * 4 + 0] = it.normal[size_t(c * 3 + 0)];
      in.normal[c * 4 + 1] = it.normal[size_t(c * 3 + 1)];
      in.normal[c * 4 + 2] = it.normal[size_t(c * 3 + 2)];
    }
    in.normal[3] = m.textureScale.x;
    in.normal[7] = m.textureScale.y;
    in.normal[11] = 0;
    in.color[0] = m.color.r;
    in.color[1] = m.color.g;
    in.color[2] = m.color.b;
    in.color[3] = m.color.a;
    in.params[0] = m.emissive ? 1.0f : 0.0f;
    in.params[1] = eng::Clamp01(m.smoothness);
    in.params[2] = it.ground + 0.02f;  // where its shadow lies on the ground
    in.params[3] = m.cutout ? 1.0f : 0.0f;
  }

  // Groups the visible items into instanced batches; transparent shapes come last, one per
  // batch, from far to near.
  /// `viewer` and `focal`: where the camera is and its focal length in pixels, which pick the
  /// shapes' detail (see CoarseBeyond). `insideOf`: the vehicle the
  /// camera rides in, whose glass the camera looks through and does not draw (a pass over the
  /// whole picture that would barely show).
  void BuildBatches(const Frustum& frustum, Vec3 eye, Vec3 viewer, float focal, bool shadowPass,
                    float groundShadowDistance = 0, const eng::Transform* insideOf = nullptr) {
    instances.clear();
    batches.clear();
    casterBatches.clear();
    struct Key {
      const GpuMesh* mesh;
      int submesh;
      unsigned texture;
      bool operator==(const Key&) const = default;
    };
    struct KeyHash {
      size_t operator()(const Key& k) const {
        return std::hash<const void*>()(k.mesh) ^ (size_t(k.submesh) * 1315423911u) ^ (size_t(k.texture) << 20);
      }
    };
    struct Entry {
      const SceneItem* item;
      const eng::Material* material;
      float dist;
    };
    struct Group {
      Key key;
      std::vector<Entry>* list;
      float nearest;
    };
    std::unordered_map<Key, std::vector<Entry>, KeyHash> opaque;
    std::vector<std::pair<Key, Entry>> transparent;
    for (const SceneItem& it : items) {
      if (it.batched) continue;
      if (shadowPass && (!it.renderer->castShadows || it.flat)) continue;
      if (!Visible(frustum, it.centre, it.extent)) continue;
      const float dist = (it.centre - eye).SqrLength();
      const auto& mats = it.renderer->materials;
      const GpuMesh* mesh = MeshSeenFrom(it, viewer, focal);
      for (size_t s = 0; s < mesh->submeshes.size(); ++s) {
        const eng::Material& m = mats[std::min(s, mats.size() - 1)];
        if (shadowPass && (m.emissive || m.color.a < 0.5f)) continue;
        unsigned tex = shadowPass ? 0 : textures.Get(m.texture);
        Key k{mesh, int(s), tex};
        if (!shadowPass && m.color.a < 0.999f) {
          if (insideOf && it.root == insideOf && dist < it.radius * it.radius) continue;
          transparent.push_back({k, {&it, &m, dist}});
        } else
          opaque[k].push_back({&it, &m, dist});
      }
    }
    // Near shapes first, within a batch and batch by batch, so that hidden pixels fail the
    // depth test before they are shaded.
    std::vector<Group> groups;
    for (auto& [k, list] : opaque) {
      std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.dist < b.dist; });
      groups.push_back({k, &list, list.front().dist - list.front().item->radius * list.front().item->radius});
    }
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.nearest < b.nearest; });
    for (auto& g : groups) {
      Batch b{g.key.mesh, g.key.submesh, g.key.texture, instances.size(), g.list->size()};
      for (auto& e : *g.list) {
        instances.emplace_back();
        Fill(instances.back(), *e.item, *e.material);
      }
      batches.push_back(b);
    }
    opaqueBatches = batches.size();
    if (groundShadowDistance > 0) {
      // One batch per shape kind of every caster near the camera, with its ground's height.
      std::unordered_map<const GpuMesh*, std::vector<const SceneItem*>> casters;
      const float maxD2 = groundShadowDistance * groundShadowDistance;
      for (const SceneItem& it : items) {
        if (it.batched || it.flat || !it.renderer->castShadows || (it.centre - eye).SqrLength() > maxD2) continue;
        const eng::Material& m = it.renderer->materials.front();
        if (m.emissive || m.color.a < 0.5f) continue;
        casters[MeshSeenFrom(it, viewer, focal)].push_back(&it);
      }
      for (auto& [mesh, list] : casters) {
        Batch b{mesh, 0, 0, 0, 0};
        for (size_t sm = 0; sm < mesh->submeshes.size(); ++sm) {
          b.submesh = int(sm);
          b.first = shadowInstances.size();  // counted from the end of the shapes' own
          b.count = list.size();
          casterBatches.push_back(b);
        }
        for (const SceneItem* it : list) {
          shadowInstances.emplace_back();
          Fill(shadowInstances.back(), *it, it->renderer->materials.front());
        }
      }
    }
    std::sort(transparent.begin(), transparent.end(), [](auto& a, auto& b) { return a.second.dist > b.second.dist; });
    for (auto& [k, e] : transparent) {
      batches.push_back({k.mesh, k.submesh, k.texture, instances.size(), 1});
      instances.emplace_back();
      Fill(instances.back(), *e.item, *e.material);
    }
    // The casters' instances follow the shapes' own in the same buffer.
    const size_t own = instances.size();
    for (auto& b : casterBatches) b.first += own;
    instances.insert(instances.end(), shadowInstances.begin(), shadowInstances.end());
    shadowInstances.clear();
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
    if (!instances.empty())
      glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(instances.size() * sizeof(Instance)), instances.data());
    stats.instances += int(own);
  }

  void DrawBatches(bool shadowPass, bool mirrored, size_t begin, size_t end, bool transparent = false) {
    if (transparent) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    for (size_t i = begin; i < end && i < batches.size(); ++i) {
      const Batch& b = batches[i];
      const auto& range = b.mesh->submeshes[size_t(b.submesh)];
      if (range.count == 0) continue;
      glBindVertexArray(b.mesh->vao);
      SetInstanceLayout(instanceVbo, b.first);
      if (!shadowPass) {
        glFrontFace((b.mesh->clockwiseFront != mirrored) ? GL_CW : GL_CCW);
        glUniform1i(locHasTex, b.texture ? 1 : 0);  // of the program in use
        if (b.texture) {
          glActiveTexture(GL_TEXTURE0);
          glBindTexture(GL_TEXTURE_2D, b.texture);
        }
      }
      glDrawElementsInstanced(GL_TRIANGLES, GLsizei(range.count), GL_UNSIGNED_INT,
                              reinterpret_cast<const void*>(size_t(range.first) * sizeof(uint32_t)), GLsizei(b.count));
      ++stats.drawCalls;
      stats.triangles += int(range.count / 3 * b.count);
    }
    if (!shadowPass) {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
  }

  // The baked chunks in view: all of them, or only those that cast shadows. Standing shapes go
  // first, nearest first; then the flat layers from the top down (paint, then road, then the
  // ground), so that each pixel of the ground is shaded once, by its top layer. `viewer` and
  // `focal` pick their detail, as in BuildBatches.
  void DrawBaked(const Frustum& frustum, Vec3 eye, Vec3 viewer, float focal, bool castersOnly, bool textured,
                 bool mirrored) {
    struct Entry {
      bool flat;
      float top, dist;
      const StaticBatch::Chunk* c;
    };
    auto nearestTo = [](const StaticBatch::Chunk& c, Vec3 p) {
      return Vec3{eng::Clamp(p.x, c.lo.x, c.hi.x), eng::Clamp(p.y, c.lo.y, c.hi.y), eng::Clamp(p.z, c.lo.z, c.hi.z)};
    };
    std::vector<Entry> order;
    for (const auto& c : bake.chunks()) {
      if (castersOnly && !c.casts) continue;
      if (!Visible(frustum, c.lo, c.hi)) continue;
      order.push_back({c.flat, c.hi.y, (nearestTo(c, eye) - eye).SqrLength(), &c});
    }
    std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
      if (a.flat != b.flat) return !a.flat;
      if (a.flat && a.top != b.top) return a.top > b.top;
      return a.dist < b.dist;
    });
    if (textured) glFrontFace(mirrored ? GL_CW : GL_CCW);
    for (const Entry& e : order) {
      const StaticBatch::Chunk* c = e.c;
      StaticBatch::BindForDraw(*c);
      if (textured) {
        glUniform1i(locHasTex, c->texture ? 1 : 0);
        if (c->texture) glBindTexture(GL_TEXTURE_2D, c->texture);
      }
      stats.triangles += int(StaticBatch::DrawAt(*c, (nearestTo(*c, viewer) - viewer).Length(), focal) / 3);
      ++stats.drawCalls;
    }
    glBindVertexArray(0);
  }

  int locHasTex = -1;

  // What Prepare found for the frame Draw draws.
  struct Frame {
    bool ready = false;
    int width = 0, height = 0;
    QualityPreset q;
    std::vector<eng::Camera*> cameras;
    Vec3 lightDir, lightColor;
    float ambient = 0;
    bool lightShadows = true;
  } next;
};

// ---- 4. the frame ----------------------------------------------------------------------------

SceneRenderer::SceneRenderer(TextureCache& textures) : impl_(std::make_unique<Impl>(textures)) {}
SceneRenderer::~SceneRenderer() = default;

const SceneStats& SceneRenderer::stats() const {
  return impl_->drawn;
}

bool SceneRenderer::Init(std::string& error) {
  Impl& s = *impl_;
  if (!s.scene.Build(kSceneVS, kSceneFS, error) || !s.simple.Build(kSimpleVS, kSimpleFS, error) ||
      !s.shadow.Build(kShadowVS, kShadowFS, error) || !s.groundShadow.Build(kGroundShadowVS, kGroundShadowFS, error) ||
      !s.sky.Build(kSkyVS, kSkyFS, error) || !s.glow.Build(kGlowVS, kGlowFS, error) ||
      !s.smooth.Build(kSmoothVS, kSmoothFS, error))
    return false;
  glGenVertexArrays(1, &s.glowVao);
  glBindVertexArray(s.glowVao);
  glGenBuffers(1, &s.glowVbo);
  glBindBuffer(GL_ARRAY_BUFFER, s.glowVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(Impl::Glow), nullptr, GL_STREAM_DRAW);
  for (GLuint a = 0; a < 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Impl::Glow), reinterpret_cast<const void*>(size_t(a) * 16));
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  glGenBuffers(1, &s.instanceVbo);
  glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(Instance), nullptr, GL_STREAM_DRAW);
  glGenVertexArrays(1, &s.emptyVao);
  glGenSamplers(1, &s.repeatSampler);
  glSamplerParameteri(s.repeatSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(s.repeatSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glSamplerParameteri(s.repeatSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glSamplerParameteri(s.repeatSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const eng::Mesh shapes[4] = {MakeBox(), MakePlane(), MakeCylinder(), MakeSphere()};
  for (int i = 0; i < 4; ++i) s.primitives[i] = Upload(shapes[i], s.instanceVbo);
  s.coarsePrimitives[0] = Upload(MakeCoarseCylinder(), s.instanceVbo);
  s.coarsePrimitives[1] = Upload(MakeCoarseSphere(), s.instanceVbo);
  s.primitives[2].coarse = &s.coarsePrimitives[0];
  s.primitives[3].coarse = &s.coarsePrimitives[1];
  glGetIntegerv(GL_MAX_SAMPLES, &s.maxSamples);
  s.scene.Use();
  glUniform1i(s.scene.Loc("uTex"), 0);
  glUniform1i(s.scene.Loc("uShadow"), 1);
  s.simple.Use();
  glUniform1i(s.simple.Loc("uTex"), 0);
  s.smooth.Use();
  glUniform1i(s.smooth.Loc("uPicture"), 0);
  glUseProgram(0);
  return true;
}

void SceneRenderer::Draw(const eng::Engine& engine, int width, int height, int qualityLevel) {
  Prepare(engine, width, height, qualityLevel);
  Draw();
}

uint64_t SceneRenderer::Prepare(const eng::Engine& engine, int width, int height, int qualityLevel) {
  Impl& s = *impl_;
  Impl::Frame& f = s.next;
  s.stats = {};
  f.ready = false;
  if (width <= 0 || height <= 0) return 0;
  f.width = width;
  f.height = height;
  f.q = PresetFor(qualityLevel);
  // A scene load leaves the last scene's meshes and pictures behind at once: collected only every
  // 300 pictures, a script that loads faster than that (--fast) kept megabytes of each load.
  if (++s.frame % 300 == 0 || engine.SceneLoads() != s.loadsSeen) {
    // The shapes of a scene that went are forgotten with it.
    const long long keep = engine.SceneLoads() != s.loadsSeen ? 0 : 600;
    s.loadsSeen = engine.SceneLoads();
    s.CollectMeshes();
    s.textures.Collect();
    std::erase_if(s.poses, [&](const auto& kv) { return s.frame - kv.second.seen > keep; });
  }

  f.cameras.clear();
  for (eng::Camera* c : eng::SceneList<eng::Camera>::Of(engine))
    if (c->enabled()) f.cameras.push_back(c);
  std::stable_sort(f.cameras.begin(), f.cameras.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
  s.stats.cameras = int(f.cameras.size());
  f.ready = true;
  // What the picture shows, in one signature: the size and level, every camera, the sun, and
  // every shape's own signature.
  Signature sig;
  sig.Add(uint64_t(width) << 32 | uint64_t(height));
  sig.Add(uint64_t(qualityLevel));
  if (f.cameras.empty()) return sig.value();
  s.Collect(engine);

  // The sun.
  f.lightDir = Vec3{0.35f, -1.0f, 0.45f}.Normalized();
  f.lightColor = {1, 1, 1};
  f.ambient = 0.35f;
  f.lightShadows = true;
  for (eng::Light* l : eng::SceneList<eng::Light>::Of(engine)) {
    if (!l->enabled()) continue;
    f.lightDir = l->transform().forward().Normalized();
    f.lightColor = Rgb(l->color) * l->intensity;
    f.ambient = eng::Clamp01(l->ambient);
    f.lightShadows = l->shadows;
    break;
  }
  for (const float v : {f.lightDir.x, f.lightDir.y, f.lightDir.z, f.lightColor.x, f.lightColor.y, f.lightColor.z,
                        f.ambient, f.lightShadows ? 1.0f : 0.0f})
    sig.Add(v);
  for (const eng::Camera* c : f.cameras) {
    const eng::Transform& t = c->transform();
    const Vec3 p = t.position();
    const Quat r = t.rotation();
    for (const float v :
         {p.x, p.y, p.z, r.x, r.y, r.z, r.w, c->fieldOfView, c->nearClip, c->farClip, c->clearColor.r, c->clearColor.g,
          c->clearColor.b, c->viewport.x, c->viewport.y, c->viewport.width, c->viewport.height})
      sig.Add(v);
    sig.Add(uint64_t(c->clearsScreen) | uint64_t(c->mirror) << 1 | uint64_t(uint32_t(c->depth)) << 2);
  }
  for (const SceneItem& it : s.items) sig.Add(it.signature);
  return sig.value();
}

void SceneRenderer::Draw() {
  Impl& s = *impl_;
  Impl::Frame& f = s.next;
  if (!f.ready) return;
  f.ready = false;
  const int width = f.width, height = f.height;
  const QualityPreset& q = f.q;
  const std::vector<eng::Camera*>& cameras = f.cameras;
  s.fbTargetW = width;
  s.fbTargetH = height;

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  if (cameras.empty()) {
    glClearColor(0.08f, 0.10f, 0.13f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    s.drawn = s.stats;
    return;
  }
  const Vec3 lightDir = f.lightDir, lightColor = f.lightColor;
  const float ambient = f.ambient;
  const bool lightShadows = f.lightShadows;

  const int targetW = std::max(1, int(std::lround(width * q.resolutionScale)));
  const int targetH = std::max(1, int(std::lround(height * q.resolutionScale)));

  // Shadow pass, around what the first full-screen camera looks at.
  Mat4 lightViewProj, lightViewProjNear, shadowFar, nearFromFar;
  int shadowMode = 0;
  const eng::Camera* main = cameras.front();
  for (auto* c : cameras)
    if (c->clearsScreen) {
      main = c;
      break;
    }
  if (q.shadowMapSize > 0 && lightShadows) {
    s.EnsureShadow(q.shadowMapSize, q.shadowFilter != ShadowFilter::Hard);
    if (s.shadowSize > 0) {
      const eng::Transform& ct = main->transform();
      const Quat lrot =
          std::fabs(lightDir.y) > 0.99f ? Quat::LookRotation(lightDir, {0, 0, 1}) : Quat::LookRotation(lightDir);
      const Mat4 lightView = Mat4::InverseRigid({0, 0, 0}, lrot);
      // Shadows keep the detail the main camera sees the shapes with.
      const float mainFocal = FocalPixels(*main, main->viewport.height * float(targetH));
      // A cascade: the square of the map around `centre`, its texels fixed on the ground while the
      // camera moves so that shadow edges do not crawl.
      const float farRadius = q.shadowDistance * 0.55f, nearRadius = 8.0f;
      auto cascade = [&](Vec3 centre, float radius) {
        const float texel = 2 * radius / float(s.shadowSize);
        Vec3 lc = lightView.TransformPoint(centre);
        lc = {std::floor(lc.x / texel) * texel, std::floor(lc.y / texel) * texel, lc.z};
        return Mat4::Ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, lc.z - 250, lc.z + 250) *
               lightView;
      };
      const Vec3 farCentre = ct.position() + ct.forward() * (q.shadowDistance * 0.4f);
      lightViewProj = cascade(farCentre, farRadius);
      lightViewProjNear = cascade(ct.position() + ct.forward() * 4.0f, nearRadius);
      glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
      glViewport(0, 0, 2 * s.shadowSize, s.shadowSize);
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
      glDisable(GL_CULL_FACE);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1.5f, 3.0f);
      s.shadow.Use();
      for (int c = 0; c < 2; ++c) {
        const Mat4& vp = c == 0 ? lightViewProjNear : lightViewProj;
        glViewport(c * s.shadowSize, 0, s.shadowSize, s.shadowSize);
        glUniformMatrix4fv(s.shadow.Loc("uLightViewProj"), 1, GL_FALSE, vp.data());
        const Frustum lightFrustum = FrustumOf(vp);
        const Vec3 from = (c == 0 ? ct.position() : farCentre) - lightDir * 250.0f;
        s.BuildBatches(lightFrustum, from, ct.position(), mainFocal, true);
        s.DrawBatches(true, false, 0, s.batches.size());
        s.DrawBaked(lightFrustum, from, ct.position(), mainFocal, true, false, false);
      }
      glDisable(GL_POLYGON_OFFSET_FILL);
      // From the light's clip space to each cascade's half of the map. The depth is biased against
      // a surface shadowing itself by a few of the cascade's texels as measured on the ground, so
      // that a coarse map does not lift the shadows off low shapes (the light's depth range of
      // 500 m is 1 in the map's depth).
      auto bias = [&](float radius) { return std::max(0.04f, 3 * 2 * radius / float(s.shadowSize)) / 500.0f; };
      const Mat4 toFar = Mat4::Translate({0.75f, 0.5f, 0.5f - bias(farRadius)}) * Mat4::Scale({0.25f, 0.5f, 0.5f});
      const Mat4 toNear = Mat4::Translate({0.25f, 0.5f, 0.5f - bias(nearRadius)}) * Mat4::Scale({0.25f, 0.5f, 0.5f});
      shadowFar = toFar * lightViewProj;
      nearFromFar = toNear * lightViewProjNear * shadowFar.Inverse();
      shadowMode = q.shadowFilter == ShadowFilter::Wide ? 9 : q.shadowFilter == ShadowFilter::Soft ? 4 : 1;
    }
  }

  const GLuint target = s.EnsureTarget(targetW, targetH, q.msaaSamples, q.edgeSmoothing);
  const int tw = target ? s.fbW : width, th = target ? s.fbH : height;
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, tw, th);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  bool freshTarget = true;  // the depth and stencil just cleared serve the first full-screen camera
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMode ? s.shadowTex : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, s.repeatSampler);

  for (eng::Camera* cam : cameras) {
    const eng::Rect vp = cam->viewport;
    const int x = int(std::lround(vp.x * tw)), y = int(std::lround(vp.y * th));
    const int w = std::max(1, int(std::lround(vp.width * tw))), h = std::max(1, int(std::lround(vp.height * th)));
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);

    const eng::Transform& ct = cam->transform();
    const Vec3 eye = ct.position();
    // A small inset (a mirror) shows the near scene only, fading into the haze, and without the
    // ground's shadows or the lamps' glow: too small to see, dear to draw a second time.
    const bool inset = vp.width * vp.height < 0.15f;
    const float nearZ = std::max(0.01f, cam->nearClip);
    const float farZ = std::max(nearZ + 0.1f, inset ? std::min(cam->farClip, 90.0f) : cam->farClip);
    Mat4 proj = Mat4::Perspective(eng::Clamp(cam->fieldOfView, 1, 179), float(w) / float(h), nearZ, farZ);
    const float focal = FocalPixels(*cam, float(h));
    if (cam->mirror) proj = Mat4::Scale({-1, 1, 1}) * proj;
    const Mat4 viewProj = proj * Mat4::InverseRigid(eye, ct.rotation());

    const Vec3 zenith = Rgb(cam->clearColor);
    const Vec3 horizon = Mix(zenith, {0.93f, 0.95f, 0.97f}, 0.55f);
    const bool full = x == 0 && y == 0 && w == tw && h == th;
    if (!(freshTarget && full)) glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    freshTarget = false;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    GlProgram& prog = shadowMode ? s.scene : s.simple;
    prog.Use();
    s.locHasTex = prog.Loc("uHasTex");
    glUniformMatrix4fv(prog.Loc("uViewProj"), 1, GL_FALSE, viewProj.data());
    if (shadowMode) {
      glUniformMatrix4fv(prog.Loc("uShadowFar"), 1, GL_FALSE, shadowFar.data());
      glUniform3f(prog.Loc("uNearScale"), nearFromFar.at(0, 0), nearFromFar.at(1, 1), nearFromFar.at(2, 2));
      glUniform3f(prog.Loc("uNearOffset"), nearFromFar.at(0, 3), nearFromFar.at(1, 3), nearFromFar.at(2, 3));
    }
    glUniform1i(prog.Loc("uShadowMode"), shadowMode);
    glUniform1f(prog.Loc("uShadowTexel"), s.shadowSize > 0 ? 1.0f / float(s.shadowSize) : 0.0f);
    glUniform3f(prog.Loc("uLightDir"), lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(prog.Loc("uLightColor"), lightColor.x, lightColor.y, lightColor.z);
    glUniform1f(prog.Loc("uAmbient"), ambient);
    const Vec3 skyAmb = Mix(lightColor, zenith, 0.35f), groundAmb = Mix(lightColor, {0.55f, 0.5f, 0.42f}, 0.6f) * 0.75f;
    glUniform3f(prog.Loc("uSkyAmbient"), skyAmb.x, skyAmb.y, skyAmb.z);
    glUniform3f(prog.Loc("uGroundAmbient"), groundAmb.x, groundAmb.y, groundAmb.z);
    glUniform3f(prog.Loc("uCamPos"), eye.x, eye.y, eye.z);
    glUniform3f(prog.Loc("uFogColor"), horizon.x, horizon.y, horizon.z);
    glUniform2f(prog.Loc("uFogRange"), std::min(150.0f, farZ * 0.3f), farZ);
    const float tanHalf = std::tan(eng::Clamp(cam->fieldOfView, 1, 179) * 0.5f * eng::kDeg2Rad);
    glUniform4f(prog.Loc("uViewRect"), float(x), float(y), float(w), float(h));
    glUniform2f(prog.Loc("uTanHalf"), tanHalf * float(w) / float(h), tanHalf);

    const bool ground = q.groundShadows && lightShadows && lightDir.y < -0.05f && !inset;
    const Frustum frustum = FrustumOf(viewProj);
    const eng::Transform* camRoot = &ct;
    while (camRoot->parent()) camRoot = camRoot->parent();
    s.BuildBatches(frustum, eye, eye, focal, false, ground ? q.shadowDistance : 0, camRoot);
    // Each flush hands what is queued to the drawing threads of a software renderer, which start
    // only then, so that they fill pixels while this thread queues the rest of the frame instead
    // of waiting for it all; a hardware driver sends its commands a little earlier, no more. An
    // inset's few pixels are not worth a flush: each costs the software renderer more than it wins.
    s.DrawBatches(false, cam->mirror, 0, s.opaqueBatches);
    if (!inset) glFlush();
    s.DrawBaked(frustum, eye, eye, focal, false, true, cam->mirror);
    if (!inset) glFlush();
    if (ground) {
      // Each shadowed pixel is darkened once however many shapes cover it.
      glEnable(GL_STENCIL_TEST);
      glStencilFunc(GL_EQUAL, 0, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
      glDepthFunc(GL_LEQUAL);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1.0f, -2.0f);
      s.groundShadow.Use();
      glUniformMatrix4fv(s.groundShadow.Loc("uViewProj"), 1, GL_FALSE, viewProj.data());
      glUniform3f(s.groundShadow.Loc("uLightDir"), lightDir.x, lightDir.y, lightDir.z);
      glUniform1f(s.groundShadow.Loc("uStrength"), eng::Clamp(0.75f * (1 - ambient), 0.0f, 0.6f));
      std::swap(s.batches, s.casterBatches);
      s.DrawBatches(true, false, 0, s.batches.size());
      std::swap(s.batches, s.casterBatches);
      s.DrawBaked(frustum, eye, eye, focal, true, false, false);
      glDisable(GL_POLYGON_OFFSET_FILL);
      glDisable(GL_BLEND);
      glDisable(GL_STENCIL_TEST);
      glDepthMask(GL_TRUE);
      glDepthFunc(GL_LESS);
      glEnable(GL_CULL_FACE);
      prog.Use();
    }
    if (cam->clearsScreen) {
      // The sky goes where no shape was drawn, so it costs only the pixels it covers.
      glDepthFunc(GL_LEQUAL);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      s.sky.Use();
      glUniformMatrix4fv(s.sky.Loc("uInvViewProj"), 1, GL_FALSE, viewProj.Inverse().data());
      glUniform3f(s.sky.Loc("uCamPos"), eye.x, eye.y, eye.z);
      glUniform3f(s.sky.Loc("uZenith"), zenith.x, zenith.y, zenith.z);
      glUniform3f(s.sky.Loc("uHorizon"), horizon.x, horizon.y, horizon.z);
      const Vec3 ground = horizon * 0.8f;
      glUniform3f(s.sky.Loc("uGround"), ground.x, ground.y, ground.z);
      glBindVertexArray(s.emptyVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ++s.stats.drawCalls;
      glDepthMask(GL_TRUE);
      glDepthFunc(GL_LESS);
      glEnable(GL_CULL_FACE);
      prog.Use();
    }
    s.DrawBatches(false, cam->mirror, s.opaqueBatches, s.batches.size(), true);
    if (!s.glows.empty() && !inset) {
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE);
      s.glow.Use();
      glUniformMatrix4fv(s.glow.Loc("uViewProj"), 1, GL_FALSE, viewProj.data());
      const Vec3 right = ct.right(), up = ct.up();
      glUniform3f(s.glow.Loc("uCamRight"), right.x, right.y, right.z);
      glUniform3f(s.glow.Loc("uCamUp"), up.x, up.y, up.z);
      glUniform3f(s.glow.Loc("uCamPos"), eye.x, eye.y, eye.z);
      glUniform1f(s.glow.Loc("uFocal"), focal);
      glBindVertexArray(s.glowVao);
      glBindBuffer(GL_ARRAY_BUFFER, s.glowVbo);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.glows.size() * sizeof(Impl::Glow)), s.glows.data(), GL_STREAM_DRAW);
      glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(s.glows.size()));
      ++s.stats.drawCalls;
      glBindVertexArray(0);
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      glEnable(GL_CULL_FACE);
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
  glBindSampler(0, 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);

  if (target && s.resolveFbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.resolveFbo);
    glBlitFramebuffer(0, 0, tw, th, 0, 0, tw, th, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  if (target && s.pictureTex) {
    // The picture goes to the window through the edge-smoothing pass, which also scales it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    s.smooth.Use();
    glUniform2f(s.smooth.Loc("uTexel"), 1.0f / float(tw), 1.0f / float(th));
    glBindTexture(GL_TEXTURE_2D, s.pictureTex);
    glBindVertexArray(s.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++s.stats.drawCalls;
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
  } else if (target) {
    GLuint src = s.resolveFbo ? s.resolveFbo : target;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, tw, th, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      (tw == width && th == height) ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(0, 0, width, height);
  s.drawn = s.stats;
}

}  // namespace render
