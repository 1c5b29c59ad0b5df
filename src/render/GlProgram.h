// A linked GL shader program with its uniforms looked up by name once.
#pragma once

#include <string>
#include <unordered_map>

namespace render {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links; false with the compiler's message.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
  void Use() const;
  /// Location of a uniform (-1 when the program has none of that name).
  int Loc(const char* name);
  unsigned id() const { return id_; }

 private:
  unsigned id_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace render
