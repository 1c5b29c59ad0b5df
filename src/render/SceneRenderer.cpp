// Index:
//   1. shaders
//   2. GPU meshes (the primitives and the scene's own meshes)
//   3. the frame: collecting renderers, the shadow pass, each camera, the resolve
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
#include "render/Mat4.h"
#include "render/Primitives.h"
#include "render/QualityPreset.h"
#include "render/TextureCache.h"

namespace render {

using eng::Color;
using eng::Quat;
using eng::Vec3;

// ---- 1. shaders ---------------------------------------------------------------------------

namespace {

// Per-instance data: the model matrix, the normal matrix, the colour and the material's
// switches, so that every shape of one kind and picture is a single instanced draw.
// Per-instance data: the model matrix, the normal matrix, the colour and the material's
// switches, so that every shape of one kind and picture is a single instanced draw. The sun is
// a directional light and most faces are flat, so its diffuse light is worked out per corner;
// only shadows, the sheen of smooth materials and the haze are worked out per pixel (the
// software renderer pays for every pixel's work).
const char* kSceneVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iNormal0;
layout(location = 8) in vec4 iNormal1;
layout(location = 9) in vec4 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iParams;   // emissive, smoothness, picture repeats x, y
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uLightDir;         // the way the sunlight travels
uniform vec3 uLightColor;       // colour times intensity
uniform float uAmbient;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out vec2 vMat;
out vec3 vAmbient;
out vec3 vDirect;
out vec4 vLight;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 w = model * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
  vNormal = n;
  vUv = vec2(aUv.x, 1.0 - aUv.y) * iParams.zw;   // pictures are stored top row first
  vColor = iColor;
  vMat = iParams.xy;
  vAmbient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) * uAmbient;
  vDirect = uLightColor * max(dot(n, -uLightDir), 0.0) * (1.0 - uAmbient);
  vLight = uLightViewProj * w;
  gl_Position = uViewProj * w;
}
)";

const char* kSceneFS = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
flat in vec2 vMat;
in vec3 vAmbient;
in vec3 vDirect;
in vec4 vLight;
uniform sampler2D uTex;
uniform int uHasTex;
uniform sampler2DShadow uShadow;
uniform int uShadowMode;        // 0 none, 1 one tap, 2 3 x 3 filtered taps
uniform float uShadowTexel;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;

float Shadow() {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  p.z -= uShadowTexel * 1.5;
  if (uShadowMode == 1) return texture(uShadow, p);
  float s = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y) s += texture(uShadow, p + vec3(float(x), float(y), 0.0) * uShadowTexel);
  return s / 9.0;
}

void main() {
  vec4 albedo = vColor;
  if (uHasTex != 0) albedo *= texture(uTex, vUv);
  vec3 color;
  if (vMat.x > 0.5) {
    color = albedo.rgb;   // lamps and screens light themselves
  } else {
    bool lit = vDirect.r + vDirect.g + vDirect.b > 0.001;
    float shadow = (uShadowMode != 0 && lit) ? Shadow() : 1.0;
    color = albedo.rgb * (vAmbient + vDirect * shadow);
    if (vMat.y > 0.35 && lit) {
      vec3 n = normalize(vNormal);
      vec3 h = normalize(normalize(uCamPos - vWorld) - uLightDir);
      color += uLightColor * (pow(max(dot(n, h), 0.0), mix(8.0, 96.0, vMat.y)) * vMat.y * 0.5 * shadow);
    }
  }
  vec3 d = vWorld - uCamPos;
  float fog = clamp((sqrt(dot(d, d)) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1.0), 0.0, 1.0);
  oColor = vec4(mix(color, uFogColor, fog * 0.85), albedo.a);
}
)";

// The same light without a shadow map (the lower quality levels): everything but the haze per
// corner, the haze from the pixel's depth.
const char* kSimpleVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iNormal0;
layout(location = 8) in vec4 iNormal1;
layout(location = 9) in vec4 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iParams;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCamPos;
flat out vec4 vColor;
flat out float vEmissive;
out vec3 vLit;
out vec3 vSheen;
out vec2 vUv;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 w = model * vec4(aPos, 1.0);
  vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
  float ndl = max(dot(n, -uLightDir), 0.0);
  vLit = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) * uAmbient + uLightColor * ndl * (1.0 - uAmbient);
  vec3 h = normalize(normalize(uCamPos - w.xyz) - uLightDir);
  float smooth_ = iParams.y;
  vSheen = ndl > 0.0 && smooth_ > 0.35 ? uLightColor * (pow(max(dot(n, h), 0.0), mix(8.0, 96.0, smooth_)) * smooth_ * 0.5) : vec3(0.0);
  vColor = iColor;
  vEmissive = iParams.x;
  vUv = vec2(aUv.x, 1.0 - aUv.y) * iParams.zw;
  gl_Position = uViewProj * w;
}
)";

const char* kSimpleFS = R"(#version 330 core
flat in vec4 vColor;
flat in float vEmissive;
in vec3 vLit;
in vec3 vSheen;
in vec2 vUv;
uniform sampler2D uTex;
uniform int uHasTex;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;
void main() {
  vec4 albedo = vColor;
  if (uHasTex != 0) albedo *= texture(uTex, vUv);
  vec3 color = vEmissive > 0.5 ? albedo.rgb : albedo.rgb * vLit + vSheen;
  float fog = clamp((1.0 / gl_FragCoord.w - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1.0), 0.0, 1.0);
  oColor = vec4(mix(color, uFogColor, fog * 0.85), albedo.a);
}
)";

// Shadows on the ground: each shape flattened along the sunlight onto the level of the lowest
// point of its object (a car's tyres, a post's foot), drawn as a dark veil once per pixel.
const char* kGroundShadowVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 11) in vec4 iParams;   // z: the ground's height under the object
uniform mat4 uViewProj;
uniform vec3 uLightDir;
void main() {
  vec4 w = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
  float t = max(w.y - iParams.z, 0.0) / max(-uLightDir.y, 0.05);
  gl_Position = uViewProj * vec4(w.xyz + uLightDir * t, 1.0);
}
)";

const char* kGroundShadowFS = R"(#version 330 core
uniform float uStrength;
out vec4 oColor;
void main() { oColor = vec4(0.0, 0.0, 0.0, uStrength); }
)";

const char* kShadowVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0); }
)";

const char* kShadowFS = R"(#version 330 core
void main() {}
)";

// A full-screen triangle that paints the sky behind everything.
const char* kSkyVS = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);   // on the far plane: drawn only where nothing else is
}
)";

const char* kSkyFS = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 oColor;
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(dir.y, 0.0, 1.0), 0.55))
                        : mix(uHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
  oColor = vec4(c, 1.0);
}
)";

struct Instance {
  float model[16];
  float normal[12];
  float color[4];
  float params[4];
};
static_assert(sizeof(Instance) == 36 * sizeof(float));

// ---- 2. GPU meshes -----------------------------------------------------------------------

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  std::vector<eng::Mesh::Range> submeshes;
  bool clockwiseFront = false;
  Vec3 centre, half;  // the local bounding box
  float radius = 0;
  std::weak_ptr<const eng::Mesh> owner;
};

void SetInstanceLayout(GLuint instanceVbo, size_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  const size_t base = firstInstance * sizeof(Instance);
  for (int i = 0; i < 9; ++i) {
    glVertexAttribPointer(GLuint(3 + i), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + size_t(i < 4 ? i * 16 : 64 + (i - 4) * 16)));
  }
}

GpuMesh Upload(const eng::Mesh& src, GLuint instanceVbo) {
  eng::Mesh m = src;
  CompleteMesh(m);
  GpuMesh g;
  g.submeshes = m.submeshes;
  g.clockwiseFront = IsClockwiseFront(m);
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (auto& p : m.positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  if (m.positions.empty()) lo = hi = {};
  g.centre = (lo + hi) * 0.5f;
  g.half = (hi - lo) * 0.5f;
  g.radius = (hi - lo).Length() * 0.5f;

  std::vector<float> verts;
  verts.reserve(m.positions.size() * 8);
  for (size_t i = 0; i < m.positions.size(); ++i) {
    const Vec3 p = m.positions[i], n = m.normals[i];
    const eng::Vec2 uv = m.uvs[i];
    for (float f : {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y}) verts.push_back(f);
  }
  // Indices past the corners would read outside the buffer: drop those triangles.
  std::vector<uint32_t> idx;
  idx.reserve(m.indices.size());
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    if (m.indices[t] < m.positions.size() && m.indices[t + 1] < m.positions.size() && m.indices[t + 2] < m.positions.size()) {
      idx.insert(idx.end(), {m.indices[t], m.indices[t + 1], m.indices[t + 2]});
    } else {
      idx.insert(idx.end(), {0, 0, 0});  // keeps the submesh ranges where they were
    }
  }
  for (auto& r : g.submeshes) {
    if (r.first > idx.size()) r.first = uint32_t(idx.size());
    if (r.first + r.count > idx.size()) r.count = uint32_t(idx.size()) - r.first;
  }

  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<const void*>(6 * sizeof(float)));
  glGenBuffers(1, &g.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
  for (GLuint a = 3; a < 12; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  SetInstanceLayout(instanceVbo, 0);
  glBindVertexArray(0);
  return g;
}

void Free(GpuMesh& g) {
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ibo) glDeleteBuffers(1, &g.ibo);
  g = {};
}

// ---- 3. the frame --------------------------------------------------------------------------

struct Item {
  const GpuMesh* mesh;
  const eng::MeshRenderer* renderer;
  Mat4 model;
  std::array<float, 9> normal;
  Vec3 centre;
  float radius;
  bool flat;  // lies flat on the ground (roads, paint, the ground itself): casts no shadow to speak of
  float bottom;  // lowest point
  const eng::Transform* root;
  float ground;  // lowest point of everything under the same root: where its shadow falls
};

struct Plane {
  float a, b, c, d;
};

std::array<Plane, 6> FrustumOf(const Mat4& vp) {
  std::array<Plane, 6> out{};
  auto row = [&](int r) { return std::array<float, 4>{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)}; };
  auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto make = [](std::array<float, 4> p, std::array<float, 4> q, float s) {
    Plane pl{p[0] + s * q[0], p[1] + s * q[1], p[2] + s * q[2], p[3] + s * q[3]};
    float len = std::sqrt(pl.a * pl.a + pl.b * pl.b + pl.c * pl.c);
    if (len > 0) pl = {pl.a / len, pl.b / len, pl.c / len, pl.d / len};
    return pl;
  };
  out = {make(r3, r0, 1), make(r3, r0, -1), make(r3, r1, 1), make(r3, r1, -1), make(r3, r2, 1), make(r3, r2, -1)};
  return out;
}

bool Visible(const std::array<Plane, 6>& fr, Vec3 c, float r) {
  for (auto& p : fr)
    if (p.a * c.x + p.b * c.y + p.c * c.z + p.d < -r) return false;
  return true;
}

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
Vec3 Mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

struct SceneRenderer::Impl {
  TextureCache& textures;
  SceneStats stats;
  GlProgram scene, simple, shadow, groundShadow, sky;
  GLuint instanceVbo = 0, emptyVao = 0, repeatSampler = 0;
  GpuMesh primitives[4];  // box, plane, cylinder, sphere
  std::unordered_map<const eng::Mesh*, GpuMesh> meshes;
  long long frame = 0;

  // Shadow map.
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  bool shadowSoft = false;
  // Off-screen target for a reduced resolution or multisampling, and its resolve.
  GLuint fbo = 0, colorRb = 0, depthRb = 0, resolveFbo = 0, resolveRb = 0;
  int fbW = 0, fbH = 0, fbSamples = -1;
  int maxSamples = 0;

  std::vector<Item> items;
  std::vector<Instance> instances;
  struct Batch {
    const GpuMesh* mesh;
    int submesh;
    unsigned texture;
    size_t first, count;
  };
  std::vector<Batch> batches;
  size_t opaqueBatches = 0;  // the transparent ones follow
  std::vector<Batch> casterBatches;  // ground shadows
  std::vector<Instance> shadowInstances;

  explicit Impl(TextureCache& t) : textures(t) {}

  ~Impl() {
    for (auto& p : primitives) Free(p);
    for (auto& [k, g] : meshes) Free(g);
    if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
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
    fbo = colorRb = depthRb = resolveFbo = resolveRb = 0;
    fbW = fbH = 0;
    fbSamples = -1;
  }

  const GpuMesh* MeshFor(const eng::MeshRenderer& r) {
    using S = eng::MeshRenderer::Shape;
    switch (r.shape) {
      case S::Box: return &primitives[0];
      case S::Plane: return &primitives[1];
      case S::Cylinder: return &primitives[2];
      case S::Sphere: return &primitives[3];
      case S::Mesh: break;
    }
    if (!r.mesh) return nullptr;
    auto it = meshes.find(r.mesh.get());
    if (it != meshes.end()) {
      if (it->second.owner.lock() == r.mesh) return &it->second;
      Free(it->second);
      meshes.erase(it);
    }
    GpuMesh g = Upload(*r.mesh, instanceVbo);
    g.owner = r.mesh;
    return &(meshes[r.mesh.get()] = std::move(g));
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

  void EnsureShadow(int size, bool soft) {
    if (size == shadowSize && soft == shadowSoft) return;
    FreeShadow();
    if (size <= 0) return;
    shadowSize = size;
    shadowSoft = soft;
    glGenTextures(1, &shadowTex);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    // Soft shadows blend four texels per tap; hard ones take one, at a quarter of the cost.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, soft ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, soft ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      eng::Log("Shadow map of " + std::to_string(size) + " texels is not supported; drawing without shadows");
      FreeShadow();
      shadowSize = -size;  // do not try again every frame
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // Returns the framebuffer the cameras draw into (0: straight into the window).
  GLuint EnsureTarget(int w, int h, int samples) {
    samples = std::max(0, std::min(samples, maxSamples));
    if (samples == 0 && w == fbTargetW && h == fbTargetH) return 0;
    if (fbo && w == fbW && h == fbH && samples == fbSamples) return fbo;
    FreeTarget();
    fbW = w;
    fbH = h;
    fbSamples = samples;
    glGenRenderbuffers(1, &colorRb);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples > 0 && (w != fbTargetW || h != fbTargetH)) {
      // A multisampled picture is resolved at its own size before it is scaled.
      glGenRenderbuffers(1, &resolveRb);
      glBindRenderbuffer(GL_RENDERBUFFER, resolveRb);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
      glGenFramebuffers(1, &resolveFbo);
      glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb);
      ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
      eng::Log("Off-screen picture of " + std::to_string(w) + "x" + std::to_string(h) + " is not supported; drawing straight to the window");
      FreeTarget();
      return 0;
    }
    return fbo;
  }
  int fbTargetW = 0, fbTargetH = 0;  // the window's size this frame

  void Collect(const eng::Engine& engine) {
    items.clear();
    for (eng::MeshRenderer* r : engine.FindObjectsOfType<eng::MeshRenderer>()) {
      if (!r->enabled() || r->materials.empty()) continue;
      const GpuMesh* g = MeshFor(*r);
      if (!g) continue;
      const eng::Transform& t = r->transform();
      Vec3 s = t.lossyScale();
      using S = eng::MeshRenderer::Shape;
      switch (r->shape) {
        case S::Box: s = {s.x * r->size.x, s.y * r->size.y, s.z * r->size.z}; break;
        case S::Plane: s = {s.x * r->size.x, s.y, s.z * r->size.z}; break;
        case S::Cylinder: s = {s.x * r->size.x, s.y * r->size.y, s.z * r->size.x}; break;
        case S::Sphere: s = s * r->size.x; break;
        case S::Mesh: break;
      }
      const eng::Transform* root = &t;
      while (root->parent()) root = root->parent();
      Item it{g, r, Mat4::TRS(t.position(), t.rotation(), s), {}, {}, 0, false, 0, root, 0};
      it.normal = it.model.NormalMatrix();
      const float height = std::fabs(it.model.at(1, 0)) * g->half.x + std::fabs(it.model.at(1, 1)) * g->half.y +
                           std::fabs(it.model.at(1, 2)) * g->half.z;
      it.flat = height < 0.03f;
      it.bottom = it.model.TransformPoint(g->centre).y - height;
      it.centre = it.model.TransformPoint(g->centre);
      float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
      it.radius = g->radius * k;
      items.push_back(it);
    }
    std::unordered_map<const eng::Transform*, float> ground;
    for (const Item& it : items) {
      auto [pos, fresh] = ground.emplace(it.root, it.bottom);
      if (!fresh) pos->second = std::min(pos->second, it.bottom);
    }
    for (Item& it : items) it.ground = ground[it.root];
    stats.renderers = int(items.size());
  }

  static void Fill(Instance& in, const Item& it, const eng::Material& m) {
    std::memcpy(in.model, it.model.data(), sizeof in.model);
    for (int c = 0; c < 3; ++c) {
      in.normal[c * 4 + 0] = it.normal[size_t(c * 3 + 0)];
      in.normal[c * 4 + 1] = it.normal[size_t(c * 3 + 1)];
      in.normal[c * 4 + 2] = it.normal[size_t(c * 3 + 2)];
      in.normal[c * 4 + 3] = 0;
    }
    in.color[0] = m.color.r;
    in.color[1] = m.color.g;
    in.color[2] = m.color.b;
    in.color[3] = m.color.a;
    in.params[0] = m.emissive ? 1.0f : 0.0f;
    in.params[1] = eng::Clamp01(m.smoothness);
    in.params[2] = m.textureScale.x;
    in.params[3] = m.textureScale.y;
  }

  // Groups the visible items into instanced batches; transparent shapes come last, one per
  // batch, from far to near.
  void BuildBatches(const std::array<Plane, 6>& frustum, Vec3 eye, bool shadowPass, float groundShadowDistance = 0) {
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
      const Item* item;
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
    for (const Item& it : items) {
      if (shadowPass && (!it.renderer->castShadows || it.flat)) continue;
      if (!Visible(frustum, it.centre, it.radius)) continue;
      const float dist = (it.centre - eye).SqrLength();
      const auto& mats = it.renderer->materials;
      for (size_t s = 0; s < it.mesh->submeshes.size(); ++s) {
        const eng::Material& m = mats[std::min(s, mats.size() - 1)];
        if (shadowPass && (m.emissive || m.color.a < 0.5f)) continue;
        unsigned tex = shadowPass ? 0 : textures.Get(m.texture);
        Key k{it.mesh, int(s), tex};
        if (!shadowPass && m.color.a < 0.999f) transparent.push_back({k, {&it, &m, dist}});
        else opaque[k].push_back({&it, &m, dist});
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
      std::unordered_map<const GpuMesh*, std::vector<const Item*>> casters;
      const float maxD2 = groundShadowDistance * groundShadowDistance;
      for (const Item& it : items) {
        if (it.flat || !it.renderer->castShadows || (it.centre - eye).SqrLength() > maxD2) continue;
        const eng::Material& m = it.renderer->materials.front();
        if (m.emissive || m.color.a < 0.5f) continue;
        casters[it.mesh].push_back(&it);
      }
      for (auto& [mesh, list] : casters) {
        Batch b{mesh, 0, 0, 0, 0};
        for (size_t sm = 0; sm < mesh->submeshes.size(); ++sm) {
          b.submesh = int(sm);
          b.first = shadowInstances.size();  // counted from the end of the shapes' own
          b.count = list.size();
          casterBatches.push_back(b);
        }
        for (const Item* it : list) {
          shadowInstances.emplace_back();
          Fill(shadowInstances.back(), *it, it->renderer->materials.front());
          shadowInstances.back().params[2] = it->ground + 0.02f;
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
    }
    if (!shadowPass) {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
  }

  int locHasTex = -1;
};

SceneRenderer::SceneRenderer(TextureCache& textures) : impl_(std::make_unique<Impl>(textures)) {}
SceneRenderer::~SceneRenderer() = default;

const SceneStats& SceneRenderer::stats() const { return impl_->stats; }

bool SceneRenderer::Init(std::string& error) {
  Impl& s = *impl_;
  if (!s.scene.Build(kSceneVS, kSceneFS, error) || !s.simple.Build(kSimpleVS, kSimpleFS, error) ||
      !s.shadow.Build(kShadowVS, kShadowFS, error) || !s.groundShadow.Build(kGroundShadowVS, kGroundShadowFS, error) ||
      !s.sky.Build(kSkyVS, kSkyFS, error))
    return false;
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
  glGetIntegerv(GL_MAX_SAMPLES, &s.maxSamples);
  s.scene.Use();
  glUniform1i(s.scene.Loc("uTex"), 0);
  glUniform1i(s.scene.Loc("uShadow"), 1);
  s.simple.Use();
  glUniform1i(s.simple.Loc("uTex"), 0);
  glUseProgram(0);
  return true;
}

void SceneRenderer::Draw(const eng::Engine& engine, int width, int height, int qualityLevel) {
  Impl& s = *impl_;
  s.stats = {};
  if (width <= 0 || height <= 0) return;
  const QualityPreset q = PresetFor(qualityLevel);
  s.fbTargetW = width;
  s.fbTargetH = height;
  if (++s.frame % 300 == 0) {
    s.CollectMeshes();
    s.textures.Collect();
  }

  std::vector<eng::Camera*> cameras;
  for (eng::Camera* c : engine.FindObjectsOfType<eng::Camera>())
    if (c->enabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
  s.stats.cameras = int(cameras.size());

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  if (cameras.empty()) {
    glClearColor(0.08f, 0.10f, 0.13f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  s.Collect(engine);

  // The sun.
  Vec3 lightDir = Vec3{0.35f, -1.0f, 0.45f}.Normalized();
  Vec3 lightColor{1, 1, 1};
  float ambient = 0.35f;
  bool lightShadows = true;
  for (eng::Light* l : engine.FindObjectsOfType<eng::Light>()) {
    if (!l->enabled()) continue;
    lightDir = l->transform().forward().Normalized();
    lightColor = Rgb(l->color) * l->intensity;
    ambient = eng::Clamp01(l->ambient);
    lightShadows = l->shadows;
    break;
  }

  const int targetW = std::max(1, int(std::lround(width * q.resolutionScale)));
  const int targetH = std::max(1, int(std::lround(height * q.resolutionScale)));

  // Shadow pass, around what the first full-screen camera looks at.
  Mat4 lightViewProj;
  int shadowMode = 0;
  const eng::Camera* main = cameras.front();
  for (auto* c : cameras)
    if (c->clearsScreen) {
      main = c;
      break;
    }
  if (q.shadowMapSize > 0 && lightShadows) {
    s.EnsureShadow(q.shadowMapSize, q.softShadows);
    if (s.shadowSize > 0) {
      const eng::Transform& ct = main->transform();
      const float radius = q.shadowDistance * 0.55f;
      Vec3 centre = ct.position() + ct.forward() * (q.shadowDistance * 0.4f);
      Quat lrot = std::fabs(lightDir.y) > 0.99f ? Quat::LookRotation(lightDir, {0, 0, 1}) : Quat::LookRotation(lightDir);
      // Keep the map's texels fixed on the ground while the camera moves, so edges do not crawl.
      const float texel = 2 * radius / float(s.shadowSize);
      const Mat4 lightView = Mat4::InverseRigid({0, 0, 0}, lrot);
      Vec3 lc = lightView.TransformPoint(centre);
      lc = {std::floor(lc.x / texel) * texel, std::floor(lc.y / texel) * texel, lc.z};
      Mat4 proj = Mat4::Ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, lc.z - 250, lc.z + 250);
      lightViewProj = proj * lightView;
      glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
      glViewport(0, 0, s.shadowSize, s.shadowSize);
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
      glDisable(GL_CULL_FACE);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1.5f, 3.0f);
      s.shadow.Use();
      glUniformMatrix4fv(s.shadow.Loc("uLightViewProj"), 1, GL_FALSE, lightViewProj.data());
      s.BuildBatches(FrustumOf(lightViewProj), centre - lightDir * 250.0f, true);
      s.DrawBatches(true, false, 0, s.batches.size());
      glDisable(GL_POLYGON_OFFSET_FILL);
      shadowMode = q.softShadows ? 2 : 1;
    }
  }

  const GLuint target = s.EnsureTarget(targetW, targetH, q.msaaSamples);
  const int tw = target ? s.fbW : width, th = target ? s.fbH : height;
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, tw, th);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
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
    Mat4 proj = Mat4::Perspective(cam->fieldOfView, float(w) / float(h), std::max(0.01f, cam->nearClip),
                                  std::max(cam->nearClip + 0.1f, cam->farClip));
    if (cam->mirror) proj = Mat4::Scale({-1, 1, 1}) * proj;
    const Mat4 viewProj = proj * Mat4::InverseRigid(eye, ct.rotation());

    const Vec3 zenith = Rgb(cam->clearColor);
    const Vec3 horizon = Mix(zenith, {0.93f, 0.95f, 0.97f}, 0.55f);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    GlProgram& prog = shadowMode ? s.scene : s.simple;
    prog.Use();
    s.locHasTex = prog.Loc("uHasTex");
    glUniformMatrix4fv(prog.Loc("uViewProj"), 1, GL_FALSE, viewProj.data());
    glUniformMatrix4fv(prog.Loc("uLightViewProj"), 1, GL_FALSE, lightViewProj.data());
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
    const float farZ = std::max(cam->nearClip + 0.1f, cam->farClip);
    glUniform2f(prog.Loc("uFogRange"), std::min(150.0f, farZ * 0.3f), farZ);

    const bool ground = q.groundShadows && lightShadows && lightDir.y < -0.05f;
    s.BuildBatches(FrustumOf(viewProj), eye, false, ground ? q.shadowDistance : 0);
    s.DrawBatches(false, cam->mirror, 0, s.opaqueBatches);
    if (ground && !s.casterBatches.empty()) {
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
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
  glBindSampler(0, 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);

  if (target) {
    GLuint src = target;
    if (s.resolveFbo) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.resolveFbo);
      glBlitFramebuffer(0, 0, tw, th, 0, 0, tw, th, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      src = s.resolveFbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, tw, th, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      (tw == width && th == height) ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(0, 0, width, height);
}

}  // namespace render
