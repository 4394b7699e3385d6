/*
 * Finds a resource by reducing its path to a clean relative form, then trying a file on disk and
 * last the embedded table. The order of the lookup lives in viewResource; readResource wraps it
 * and copies the bytes only when they are embedded ones.
 */
#include "render/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/Paths.h"
#include "render/EmbeddedResources.h"

namespace qel {

std::optional<std::string> normaliseResourcePath(std::string_view path) {
  std::string out;
  size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && (path[i] == '/' || path[i] == '\\')) ++i;
    size_t j = i;
    while (j < path.size() && path[j] != '/' && path[j] != '\\') ++j;
    // Only separators were left, so a trailing one adds nothing: "\a//b/" gives "a/b".
    if (j == i) break;
    std::string_view part = path.substr(i, j - i);
    if (part == "." || part == ".." || part.find('\0') != std::string_view::npos)
      return std::nullopt;
    if (!out.empty()) out += '/';
    out += part;
    i = j;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::optional<std::string_view> builtInResource(std::string_view normalisedPath) {
  const embedded::File* begin = embedded::kFiles;
  const embedded::File* end = embedded::kFiles + embedded::kFileCount;
  // The binary search relies on kFiles being sorted by path in string_view order; an entry out of
  // order could be missed.
  auto it = std::lower_bound(
      begin, end, normalisedPath,
      [](const embedded::File& f, std::string_view p) { return std::string_view(f.path) < p; });
  if (it == end || std::string_view(it->path) != normalisedPath) return std::nullopt;
  return std::string_view(it->data, it->size);
}

bool viewResource(std::string_view path, Bytes& owned, std::string_view& view) {
  auto rel = normaliseResourcePath(path);
  if (!rel) return false;
  std::error_code ec;
  std::filesystem::path local = workDir() / "Qel" / *rel;
  if (std::filesystem::is_regular_file(local, ec)) {
    std::ifstream in(local, std::ios::binary);
    if (in) {
      std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (!in.bad()) {
        owned.assign(s.begin(), s.end());
        // The view points into owned, so it lasts only until owned is changed or destroyed.
        view = std::string_view(reinterpret_cast<const char*>(owned.data()), owned.size());
        return true;
      }
    }
  }
  auto built = builtInResource(*rel);
  if (!built) return false;
  owned.clear();
  view = *built;
  return true;
}

std::optional<Bytes> readResource(std::string_view path) {
  Bytes owned;
  std::string_view view;
  if (!viewResource(path, owned, view)) return std::nullopt;
  // Empty owned with a non-empty view marks a built-in file. An empty file on disk leaves both
  // empty and gives empty bytes, not nullopt.
  if (owned.empty() && !view.empty()) owned.assign(view.begin(), view.end());
  return owned;
}

}  // namespace qel
