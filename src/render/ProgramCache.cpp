/*
 * Keeps a linked GL program on disk so that a later start can load it instead of compiling. save
 * writes the program with its key and the driver's description, and load accepts the file only
 * when both match the present ones. Every refusal in load returns 0, which tells the caller to
 * build the program itself. Both need a current GL context, and both discard GL errors that were
 * pending before their own calls.
 */
#include "render/ProgramCache.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "render/Gl.h"

namespace qel::programcache {

namespace {

// A file: the magic, then the key, the driver and the program binary, each as its 32-bit
// length and its bytes (the binary after its 32-bit format).
constexpr std::string_view kMagic = "GL program 1\n";
// The most a file may hold (a program binary of the batch is a few kilobytes).
constexpr size_t kMostBytes = 1 << 20;

bool canKeepPrograms() {
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!extensions) return false;
  std::string_view all(extensions), name = "GL_ARB_get_program_binary";
  // Only a whole word counts. A hit inside a longer extension name fails the check for a space or
  // an end on either side, and the search goes on one character later.
  for (size_t at = all.find(name); at != std::string_view::npos; at = all.find(name, at + 1)) {
    size_t end = at + name.size();
    if ((at == 0 || all[at - 1] == ' ') && (end == all.size() || all[end] == ' ')) return true;
  }
  return false;
}

std::string driver() {
  auto text = [](GLenum which) {
    const auto* s = reinterpret_cast<const char*>(glGetString(which));
    return std::string(s ? s : "");
  };
  return text(GL_VENDOR) + "\n" + text(GL_RENDERER) + "\n" + text(GL_VERSION);
}

void putPart(std::string& out, std::string_view part) {
  // The length is written in the machine's own byte order, as Reader::word copies it back.
  auto n = static_cast<uint32_t>(part.size());
  out.append(reinterpret_cast<const char*>(&n), sizeof n);
  out.append(part);
}

void clearErrors() {
  // glGetError gives back one recorded error per call, so it is called until none is left.
  while (glGetError() != GL_NO_ERROR) {
  }
}

// Reads the parts of a file in order; false once one runs past the end.
class Reader {
 public:
  // Holds a view and copies nothing, so the file's bytes must outlive the reader and the parts it
  // gives out.
  explicit Reader(std::string_view data) : data_(data) {}
  bool word(uint32_t& w) {
    if (data_.size() < sizeof w) return false;
    std::memcpy(&w, data_.data(), sizeof w);
    data_.remove_prefix(sizeof w);
    return true;
  }
  bool part(std::string_view& p) {
    uint32_t n = 0;
    if (!word(n) || data_.size() < n) return false;
    p = data_.substr(0, n);
    data_.remove_prefix(n);
    return true;
  }
  bool ended() const { return data_.empty(); }

 private:
  std::string_view data_;
};

}  // namespace

unsigned load(const std::filesystem::path& file, const std::string& key) {
  if (!canKeepPrograms()) return 0;
  std::optional<Bytes> bytes = readWholeFile(file, kMostBytes);
  if (!bytes) return 0;
  std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (data.substr(0, kMagic.size()) != kMagic) return 0;
  Reader in(data.substr(kMagic.size()));
  std::string_view savedKey, savedDriver, binary;
  uint32_t format = 0;
  // The parts are read in the order save writes them. Bytes left over after the binary refuse the
  // file too.
  if (!in.part(savedKey) || !in.part(savedDriver) || !in.word(format) || !in.part(binary) ||
      !in.ended() || savedKey != key || savedDriver != driver() || binary.empty())
    return 0;
  // Emptied first, so that an error found after the calls below can only come from them.
  clearErrors();
  GLuint program = glCreateProgram();
  glProgramBinary(program, format, binary.data(), static_cast<GLsizei>(binary.size()));
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (glGetError() != GL_NO_ERROR) ok = 0;  // a refused format
  clearErrors();
  // The caller owns the returned program and has to delete it.
  if (ok) return program;
  glDeleteProgram(program);
  return 0;
}

void save(const std::filesystem::path& file, const std::string& key, unsigned program) {
  if (!canKeepPrograms()) return;
  clearErrors();
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0 || static_cast<size_t>(length) > kMostBytes) return;
  std::vector<char> binary(static_cast<size_t>(length));
  GLsizei got = 0;
  GLenum format = 0;
  glGetProgramBinary(program, length, &got, &format, binary.data());
  bool failed = glGetError() != GL_NO_ERROR;
  clearErrors();
  // Nothing is written unless the driver gave a binary without an error; got, not length, is the
  // size stored.
  if (failed || got <= 0) return;
  std::string out(kMagic);
  putPart(out, key);
  putPart(out, driver());
  auto f = static_cast<uint32_t>(format);
  out.append(reinterpret_cast<const char*>(&f), sizeof f);
  putPart(out, std::string_view(binary.data(), static_cast<size_t>(got)));
  try {
    makeFolders(file.parent_path());
    writeFileAtomic(file, out);
  } catch (const std::exception&) {
    // Compiled again at the next start.
  }
}

}  // namespace qel::programcache
