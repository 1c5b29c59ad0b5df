// The models of content/models: every one the game and its layouts use has the nodes the game
// looks for and a picture for each textured material; a missing or damaged file is a log line and
// a plain stand-in, never a crash, and a model reads nothing from the disk but through the
// resource loader. (The scenes without any model: tests/scenes/ModelStandInsTest.cpp.)
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelObject.h"
#include "platform/resources/Model.h"
#include "platform/resources/Resources.h"

using namespace eng;

namespace {

// Log lines while it lives.
struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    SetLogSink([this](std::string_view m) { lines.emplace_back(m); });
  }
  ~LogCapture() { SetLogSink({}); }
  bool Has(const std::string& part) const {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

const std::vector<std::string> kVehicleNodes = {
    "Body",          "Glass",         "Interior",       "WheelFL",   "WheelFR",   "WheelRL",
    "WheelRR",       "SteeringWheel", "SpeedNeedle",    "HeadLampL", "HeadLampR", "BrakeLights",
    "ReverseLights", "IndicatorLeft", "IndicatorRight", "MirrorL",   "MirrorR"};

// The nodes the game's code looks for, model by model; the layouts' own are read from them.
const std::map<std::string, std::vector<std::string>> kNodesTheGameNeeds = {
    {"car", kVehicleNodes},
    {"truck", kVehicleNodes},
    {"traffic", {"Sedan", "Hatchback", "Suv", "Motorbike", "Pedestrian1", "Pedestrian2", "Pedestrian3"}},
    {"town",
     {"TrafficLight", "Red", "Yellow", "Green", "RedLens", "YellowLens", "GreenLens", "SignPost", "Face", "Back"}},
    {"yard", {}},
};

// "file:node" of every object of a layout that places a model, and the pictures its signs show.
void ModelsOfLayout(const nlohmann::json& node, std::map<std::string, std::set<std::string>>& out,
                    std::set<std::string>& signs) {
  if (node.is_object()) {
    if (auto m = node.find("model"); m != node.end() && m->is_string()) {
      const std::string spec = *m;
      const auto colon = spec.find(':');
      out[spec.substr(0, colon)].insert(colon == std::string::npos ? "" : spec.substr(colon + 1));
    }
    if (auto sign = node.find("sign"); sign != node.end() && sign->is_string()) signs.insert(*sign);
    for (auto& [k, v] : node.items()) ModelsOfLayout(v, out, signs);
  } else if (node.is_array()) {
    for (auto& v : node) ModelsOfLayout(v, out, signs);
  }
}

TEST(Models, EveryModelTheGameLoadsHasTheNodesItNeedsAndAPictureForEachTexturedMaterial) {
  std::map<std::string, std::set<std::string>> wanted;
  for (auto& [model, nodes] : kNodesTheGameNeeds) wanted[model].insert(nodes.begin(), nodes.end());
  std::set<std::string> signs;
  for (const char* layout : {"course.json", "road.json"}) {
    auto text = Resources::ReadFile(Resources::Find("layouts", layout));
    ASSERT_TRUE(text) << layout;
    ModelsOfLayout(nlohmann::json::parse(*text), wanted, signs);
  }
  EXPECT_GE(signs.size(), 5u);
  for (const std::string& sign : signs) {
    Picture p = Resources::LoadPicture(sign);
    EXPECT_TRUE(p && !p->Pixels().empty()) << "the sign catalogue has no picture " << sign;
  }
  std::vector<std::string> listed;
  for (auto& [name, nodes] : wanted) listed.push_back(name);
  EXPECT_EQ(Models::Available(), listed) << "every model file is one the game uses, and each is there";
  LogCapture log;
  for (auto& [name, nodes] : wanted) {
    SCOPED_TRACE(name);
    Model m = Models::Load(name);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->problems.empty()) << m->problems.front();
    for (const std::string& n : nodes) {
      if (!n.empty()) {
        EXPECT_TRUE(m->Find(n)) << "no node " << n;
      }
    }
    for (const ModelNode& n : m->nodes) {
      if (!n.mesh) continue;
      ASSERT_EQ(n.mesh->submeshes.size(), n.materials.size()) << n.name;
      for (const Material& mat : n.materials) {
        if (mat.texture) {
          EXPECT_FALSE(mat.texture->Pixels().empty()) << n.name << ": " << mat.name;
        }
      }
      if (n.mesh->coarse) {
        EXPECT_EQ(n.mesh->coarse->submeshes.size(), n.materials.size()) << n.name;
      }
    }
  }
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(Models, WhatTheGameTurnsAndLightsIsShapedForIt) {
  for (const char* name : {"car", "truck"}) {
    SCOPED_TRACE(name);
    Model m = Models::Load(name);
    ASSERT_TRUE(m);
    // The garage's paint goes on slot 0 of the body.
    EXPECT_EQ(m->Find("Body")->materials.front().name, "Paint");
    // Lit lamps are hidden until the controls light them, each lamp a node so that it glows in place.
    for (const char* group : {"BrakeLights", "ReverseLights", "IndicatorLeft", "IndicatorRight"}) {
      const int g = m->IndexOf(group);
      int lamps = 0;
      for (const ModelNode& n : m->nodes)
        if (n.parent == g) {
          ++lamps;
          EXPECT_TRUE(n.hidden && n.mesh && n.materials.front().emissive) << group << "/" << n.name;
        }
      EXPECT_GE(lamps, 2) << group;
    }
    // The wheels turn about their hub: the mesh is centred on the node.
    for (const char* w : {"WheelFL", "WheelRR"}) {
      const Mesh& mesh = *m->Find(w)->mesh;
      Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
      for (Vec3 p : mesh.positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
      }
      EXPECT_NEAR((lo.y + hi.y) / 2, 0, 0.01f) << w;
      EXPECT_NEAR((lo.z + hi.z) / 2, 0, 0.01f) << w;
    }
  }
  // The town's signal lamps keep a glow that reads from afar; the car's tell-tales do not glow.
  Model town = Models::Load("town");
  for (const char* lamp : {"Red", "Yellow", "Green"}) EXPECT_GE(town->Find(lamp)->materials.front().glowPixels, 10);
  EXPECT_FALSE(Models::Load("car")->Find("IndicatorLeftDash")->materials.front().glows);
}

TEST(Models, SmallThingsOfTheDistanceHaveCoarseVersions) {
  const std::map<std::string, std::vector<std::string>> coarse = {
      {"traffic", {"Sedan", "Hatchback", "Suv", "Motorbike", "Pedestrian1"}},
      {"town", {"TubeHouse1", "TubeHouse8", "Tree1", "Tree2"}}};
  for (auto& [model, nodes] : coarse)
    for (const std::string& n : nodes) {
      SCOPED_TRACE(model + ":" + n);
      const ModelNode* node = Models::Load(model)->Find(n);
      ASSERT_TRUE(node && node->mesh && node->mesh->coarse);
      EXPECT_LT(node->mesh->coarse->indices.size() * 2, node->mesh->indices.size());
      EXPECT_GT(node->mesh->coarseBelowPixels, 16);
    }
}

// ---- damaged and missing files ----

std::string Base64(const std::string& in) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < in.size(); i += 3) {
    uint32_t v = uint32_t(uint8_t(in[i])) << 16;
    if (i + 1 < in.size()) v |= uint32_t(uint8_t(in[i + 1])) << 8;
    if (i + 2 < in.size()) v |= uint8_t(in[i + 2]);
    out += k[(v >> 18) & 63];
    out += k[(v >> 12) & 63];
    out += i + 1 < in.size() ? k[(v >> 6) & 63] : '=';
    out += i + 2 < in.size() ? k[v & 63] : '=';
  }
  return out;
}

// A one-triangle glTF text with its buffer inside; `edit` spoils it.
std::string Triangle(const std::function<void(nlohmann::json&)>& edit) {
  std::string bin(44, '\0');
  const float pos[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const uint16_t idx[3] = {0, 1, 2};
  std::memcpy(bin.data(), pos, sizeof pos);
  std::memcpy(bin.data() + 36, idx, sizeof idx);
  nlohmann::json g = nlohmann::json::parse(R"({
    "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "Tri", "mesh": 0}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
    "materials": [{"name": "M", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1]}}],
    "buffers": [{"byteLength": 44}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                  {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]})");
  g["buffers"][0]["uri"] = "data:application/octet-stream;base64," + Base64(bin);
  edit(g);
  return g.dump();
}

std::string CarFile() {
  return *Resources::ReadFile(Resources::Find("models", "car.glb"));
}

TEST(Models, ADamagedFileIsALogLineAndNoModel) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not glTF", "hello, world"},
      {"cut short", CarFile().substr(0, 200)},
      {"its binary cut off", CarFile().substr(0, CarFile().size() / 2)},
      {"a buffer in another file", Triangle([](nlohmann::json& g) { g["buffers"][0]["uri"] = "secret.bin"; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_FALSE(Models::Parse(c.bytes, "broken"));
    EXPECT_TRUE(log.Has("Model 'broken' cannot be read")) << (log.lines.empty() ? "" : log.lines.front());
  }
}

TEST(Models, PartsThatCannotBeReadAreLeftOutWithALogLine) {
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> spoil;
    const char* logged;
  } cases[] = {
      {"positions past their buffer", [](nlohmann::json& g) { g["accessors"][0]["count"] = 1000; },
       "without readable positions"},
      {"a corner that is not there", [](nlohmann::json& g) { g["accessors"][1]["count"] = 1000; },
       "triangles cannot be read"},
      {"lines, not triangles", [](nlohmann::json& g) { g["meshes"][0]["primitives"][0]["mode"] = 1; }, "not triangles"},
      {"a picture named by a path",
       [](nlohmann::json& g) {
         g["images"] = {{{"uri", "../../pictures/lt_P.102.png"}}};
         g["textures"] = {{{"source", 0}}};
         g["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
       },
       "names the texture '../../pictures/lt_P.102.png', which is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    Model m = Models::Parse(Triangle(c.spoil), "spoilt");
    ASSERT_TRUE(m) << "the rest of the model is there";
    EXPECT_TRUE(log.Has(c.logged)) << (log.lines.empty() ? "(no log)" : log.lines.front());
    EXPECT_FALSE(m->problems.empty());
    if (const ModelNode* n = m->Find("Tri"); n && n->mesh) {
      for (const Material& mat : n->materials) EXPECT_FALSE(mat.texture);
    }
  }
  LogCapture log;
  Model whole = Models::Parse(Triangle([](nlohmann::json&) {}), "whole");
  ASSERT_TRUE(whole && whole->Find("Tri") && whole->Find("Tri")->mesh);
  EXPECT_EQ(whole->Find("Tri")->mesh->indices.size(), 3u);
  EXPECT_TRUE(log.lines.empty());
}

TEST(Models, WithoutTheModelOrItsNodeAPlainBoxStandsIn) {
  Engine e;
  StandIn box;
  box.centre = {0, 0.7f, 0};
  box.size = {1.7f, 1.4f, 4.4f};
  struct Case {
    const char* model;
    const char* node;
    const char* logged;
  } cases[] = {
      {"no-such-model", "", "Model 'no-such-model' is missing"},
      {"../layouts/course", "", "is not a plain file name"},
      {"town", "NoSuchHouse", "Model 'town' has no node 'NoSuchHouse'; a plain box stands in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    LogCapture log;
    GameObject* go = SpawnModel(e, c.model, "Thing", nullptr, c.node, box);
    EXPECT_TRUE(log.Has(c.logged)) << (log.lines.empty() ? "(no log)" : log.lines.front());
    Transform* stand = go->transform().Find("StandIn");
    ASSERT_TRUE(stand);
    auto* r = stand->gameObject().GetComponent<MeshRenderer>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->shape, MeshRenderer::Shape::Box);
    EXPECT_EQ(r->size, box.size);
    EXPECT_EQ(stand->localPosition(), box.centre);
  }
}

}  // namespace
