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

// The plain textured, tinted quad program: positions, colours and texture coordinates, one
// projection.
inline GLuint linkPlainProgram() {
  const char* vs =
      "#version 110\nattribute vec2 a_position; attribute vec4 a_color; attribute vec2 "
      "a_texCoord; uniform mat4 u_proj; varying vec4 v_color; varying vec2 v_tc;"
      "void main(){ v_color = a_color; v_tc = a_texCoord;"
      " gl_Position = u_proj * vec4(a_position, 0.0, 1.0); }";
  const char* fs =
      "#version 110\nuniform sampler2D u_texture; varying vec4 v_color; varying vec2 v_tc;"
      "void main(){ gl_FragColor = v_color * texture2D(u_texture, v_tc); }";
  return linkProgram(vs, fs);
}

}  // namespace qel::bench
