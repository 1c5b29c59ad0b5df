#include "render/GlProgram.h"

#include <vector>

#include "render/Gl.h"

namespace render {

namespace {

unsigned Compile(GLenum kind, const char* source, std::string& error) {
#ifdef __EMSCRIPTEN__
  const std::string es = GlProgram::ToEs300(source, kind == GL_FRAGMENT_SHADER);
  const char* src = es.c_str();
#else
  const char* src = source;
#endif
  unsigned s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(size_t(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

std::string GlProgram::ToEs300(std::string_view source, bool fragment) {
  constexpr std::string_view desktop = "#version 330 core";
  std::string out = "#version 300 es\n";
  // Vertex shaders have high precision by default; fragment shaders must name theirs, and ES
  // has no default at all for shadow samplers.
  if (fragment) out += "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
  if (source.starts_with(desktop)) {
    source.remove_prefix(desktop.size());
    if (source.starts_with("\n")) source.remove_prefix(1);
  }
  // ES has no "noperspective"; its users (the sky, the edge smoothing) are drawn at w = 1, where perspective-correct
  // interpolation gives the same values.
  constexpr std::string_view linear = "noperspective ";
  for (size_t at; (at = source.find(linear)) != std::string_view::npos;) {
    out += source.substr(0, at);
    source.remove_prefix(at + linear.size());
  }
  out += source;
  return out;
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* vs, const char* fs, std::string& error) {
  unsigned v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return false;
  unsigned f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, v);
  glAttachShader(id_, f);
  glLinkProgram(id_);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(size_t(len > 1 ? len : 1));
    glGetProgramInfoLog(id_, len, nullptr, log.data());
    error = std::string("shader link: ") + log.data();
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

void GlProgram::Use() const {
  glUseProgram(id_);
}

int GlProgram::Loc(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  int l = glGetUniformLocation(id_, name);
  locations_.emplace(name, l);
  return l;
}

}  // namespace render
