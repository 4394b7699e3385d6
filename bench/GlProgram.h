#pragma once
// The shader programs of the plain GL baselines (a GL context must be current).
#include "render/Gl.h"

namespace qel::bench {

// The linked program of a vertex and a fragment shader source (errors are not checked: the
// sources are fixed).
inline GLuint linkProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint v = glCreateShader(GL_VERTEX_SHADER), f = glCreateShader(GL_FRAGMENT_SHADER);
  glShaderSource(v, 1, &vertexSource, nullptr);
  glShaderSource(f, 1, &fragmentSource, nullptr);
  glCompileShader(v);
  glCompileShader(f);
  GLuint program = glCreateProgram();
  glAttachShader(program, v);
  glAttachShader(program, f);
  glLinkProgram(program);
  glDeleteShader(v);
  glDeleteShader(f);
  return program;
}

}  // namespace qel::bench
