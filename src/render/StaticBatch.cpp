#include "render/StaticBatch.h"

#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "render/Gl.h"
#include "render/TextureCache.h"

namespace render {

using eng::Vec3;

namespace {

uint64_t Key(const eng::MeshRenderer* r) {
  const eng::Handle h = r->GetHandle();
  return (uint64_t(h.slot) << 32) | h.gen;
}

bool Opaque(const SceneItem& it) {
  for (const eng::Material& m : it.renderer->materials)
    if (m.color.a < 0.999f) return false;
  return true;
}

struct Vertex {
  float pos[3], normal[3], uv[2], color[4], params[4];
};

}  // namespace

StaticBatch::~StaticBatch() {
  Clear();
}

void StaticBatch::Clear() {
  for (Chunk& c : chunks_) {
    if (c.vao) glDeleteVertexArrays(1, &c.vao);
    if (c.vbo) glDeleteBuffers(1, &c.vbo);
    if (c.ibo) glDeleteBuffers(1, &c.ibo);
  }
  chunks_.clear();
  baked_ = 0;
}

void StaticBatch::Update(std::vector<SceneItem>& items, TextureCache& textures, long long draw, long long gameFrame) {
  bool rebake = false;
  size_t settled = 0;
  for (SceneItem& it : items) {
    auto [pos, fresh] = tracks_.try_emplace(Key(it.renderer));
    Track& t = pos->second;
    const uint64_t sig = it.signature;
    if (fresh || sig != t.signature) {
      if (t.inBake) {
        t.changing = true;
        rebake = true;
      }
      t.signature = sig;
      t.sameSince = gameFrame;
    }
    t.seen = draw;
    it.batched = t.inBake && !t.changing;
    if (!t.changing && !t.inBake && Settled(t, gameFrame) && Opaque(it)) ++settled;
  }
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    Track& t = it->second;
    if (t.seen != draw) {
      if (t.inBake) {
        t.changing = true;  // vanished: a lamp switched off, an object hidden or destroyed
        t.inBake = false;
        rebake = true;
      }
      if (draw - t.seen > 600) {
        it = tracks_.erase(it);
        continue;
      }
    }
    ++it;
  }
  // New settled shapes join at most twice a second; a change to a baked one cannot wait.
  if (rebake || (settled > 0 && gameFrame - lastBake_ >= 30)) {
    Bake(items, textures, gameFrame);
    lastBake_ = gameFrame;
    for (SceneItem& it : items) {
      Track& t = tracks_[Key(it.renderer)];
      it.batched = t.inBake;
    }
  }
}

void StaticBatch::Bake(const std::vector<SceneItem>& items, TextureCache& textures, long long gameFrame) {
  Clear();
  ++bakes_;
  struct Build {
    std::vector<Vertex> verts;
    std::vector<uint32_t> idx;
    std::vector<uint32_t> farIdx;  // the same with the shapes coarse
    float coarseReach = 0;
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  };
  // Patch, picture, shadow casting and lying flat make a chunk.
  std::map<std::tuple<int, int, unsigned, bool, bool>, Build> builds;
  // Within a chunk the highest shapes come first: the paint before the road before the ground,
  // so that the lower layers fail the depth test instead of being shaded and covered.
  std::vector<const SceneItem*> order;
  order.reserve(items.size());
  for (const SceneItem& it : items) order.push_back(&it);
  std::stable_sort(order.begin(), order.end(),
                   [](const SceneItem* a, const SceneItem* b) { return a->bottom > b->bottom; });
  for (const SceneItem* ip : order) {
    const SceneItem& it = *ip;
    Track& t = tracks_[Key(it.renderer)];
    t.inBake = false;
    if (t.changing || !Settled(t, gameFrame) || !Opaque(it) || !it.mesh->cpu) continue;
    t.inBake = true;
    ++baked_;
    const int cx = int(std::floor(it.centre.x / kPatch)), cz = int(std::floor(it.centre.z / kPatch));
    const float det =
        it.model.at(0, 0) * (it.model.at(1, 1) * it.model.at(2, 2) - it.model.at(1, 2) * it.model.at(2, 1)) -
        it.model.at(0, 1) * (it.model.at(1, 0) * it.model.at(2, 2) - it.model.at(1, 2) * it.model.at(2, 0)) +
        it.model.at(0, 2) * (it.model.at(1, 0) * it.model.at(2, 1) - it.model.at(1, 1) * it.model.at(2, 0));
    const auto& n = it.normal;
    const auto& mats = it.renderer->materials;
    // Appends the corners and triangles of one submesh of `g` placed as the item, in world space.
    auto append = [&](const GpuMesh& g, const eng::Material& mat, size_t s, Build& b, std::vector<uint32_t>& into) {
      const eng::Mesh& m = *g.cpu;
      // Baked triangles all face the same way: counter-clockwise from the front.
      const bool flip = g.clockwiseFront != (det < 0);
      const auto range = g.submeshes[s];
      // Only the corners this submesh uses, in the order first met.
      std::unordered_map<uint32_t, uint32_t> remap;
      for (uint32_t k = range.first; k < range.first + range.count; ++k) {
        const uint32_t src = m.indices[k];
        auto [pos, fresh] = remap.emplace(src, uint32_t(b.verts.size()));
        if (fresh) {
          Vertex v{};
          const Vec3 p = it.model.TransformPoint(m.positions[src]);
          const Vec3 q = m.normals[src];
          Vec3 wn{n[0] * q.x + n[3] * q.y + n[6] * q.z, n[1] * q.x + n[4] * q.y + n[7] * q.z,
                  n[2] * q.x + n[5] * q.y + n[8] * q.z};
          wn = wn.Normalized();
          v.pos[0] = p.x, v.pos[1] = p.y, v.pos[2] = p.z;
          v.normal[0] = wn.x, v.normal[1] = wn.y, v.normal[2] = wn.z;
          // The shader flips v and multiplies by the repeats; baked corners carry both already.
          v.uv[0] = m.uvs[src].x * mat.textureScale.x;
          v.uv[1] = 1 - (1 - m.uvs[src].y) * mat.textureScale.y;
          v.color[0] = mat.color.r, v.color[1] = mat.color.g, v.color[2] = mat.color.b, v.color[3] = mat.color.a;
          v.params[0] = mat.emissive ? 1.0f : 0.0f;
          v.params[1] = eng::Clamp01(mat.smoothness);
          v.params[2] = it.ground + 0.02f;
          v.params[3] = mat.cutout ? 1.0f : 0.0f;
          b.verts.push_back(v);
          b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y), std::min(b.lo.z, p.z)};
          b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y), std::max(b.hi.z, p.z)};
        }
        into.push_back(pos->second);
      }
      if (flip) {
        const size_t start = into.size() - range.count;
        for (size_t k = start; k + 2 < into.size(); k += 3) std::swap(into[k + 1], into[k + 2]);
      }
    };
    const GpuMesh* coarse = it.mesh->coarse;
    for (size_t s = 0; s < it.mesh->submeshes.size(); ++s) {
      const eng::Material& mat = mats[std::min(s, mats.size() - 1)];
      const bool casts = it.renderer->castShadows && !it.flat && !mat.emissive;
      Build& b = builds[{cx, cz, textures.Get(mat.texture), casts, it.flat}];
      const size_t first = b.idx.size();
      append(*it.mesh, mat, s, b, b.idx);
      if (coarse && coarse->cpu && s < coarse->submeshes.size()) {
        append(*coarse, mat, s, b, b.farIdx);
        b.coarseReach = std::max(b.coarseReach, CoarseBeyond(it.radius, 1, it.mesh->coarseBelowPixels));
      } else {
        b.farIdx.insert(b.farIdx.end(), b.idx.begin() + std::ptrdiff_t(first), b.idx.end());
      }
    }
  }
  for (auto& [key, b] : builds) {
    if (b.idx.empty()) continue;
    Chunk c;
    c.texture = std::get<2>(key);
    c.casts = std::get<3>(key);
    c.flat = std::get<4>(key);
    c.lo = b.lo;
    c.hi = b.hi;
    c.indexCount = uint32_t(b.idx.size());
    if (b.coarseReach > 0) {
      c.farIndexCount = uint32_t(b.farIdx.size());
      c.coarseReach = b.coarseReach;
      b.idx.insert(b.idx.end(), b.farIdx.begin(), b.farIdx.end());
    }
    glGenVertexArrays(1, &c.vao);
    glBindVertexArray(c.vao);
    glGenBuffers(1, &c.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, c.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.verts.size() * sizeof(Vertex)), b.verts.data(), GL_STATIC_DRAW);
    auto attrib = [](GLuint loc, int n, size_t offset) {
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attrib(0, 3, offsetof(Vertex, pos));
    attrib(1, 3, offsetof(Vertex, normal));
    attrib(2, 2, offsetof(Vertex, uv));
    attrib(10, 4, offsetof(Vertex, color));
    attrib(11, 4, offsetof(Vertex, params));
    glGenBuffers(1, &c.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(b.idx.size() * sizeof(uint32_t)), b.idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    chunks_.push_back(c);
  }
}

void StaticBatch::BindForDraw(const Chunk& c) {
  glBindVertexArray(c.vao);
  // The placement inputs are not arrays here: an identity model matrix, an identity normal
  // matrix with one repeat of the picture.
  glVertexAttrib4f(3, 1, 0, 0, 0);
  glVertexAttrib4f(4, 0, 1, 0, 0);
  glVertexAttrib4f(5, 0, 0, 1, 0);
  glVertexAttrib4f(6, 0, 0, 0, 1);
  glVertexAttrib4f(7, 1, 0, 0, 1);
  glVertexAttrib4f(8, 0, 1, 0, 1);
  glVertexAttrib4f(9, 0, 0, 1, 0);
}

uint32_t StaticBatch::DrawAt(const Chunk& c, float distance, float focalPixels) {
  if (c.farIndexCount > 0 && distance > c.coarseReach * focalPixels) {
    glDrawElements(GL_TRIANGLES, GLsizei(c.farIndexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t(c.indexCount) * sizeof(uint32_t)));
    return c.farIndexCount;
  }
  glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT, nullptr);
  return c.indexCount;
}

}  // namespace render
