#pragma once
// Resource files under the root folder Qel/: a file of the path in Qel/ of the working directory
// overrides the built-in one of the same path.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace qel {

// The path relative to Qel/ with repeated and leading separators collapsed ("/x2//img/a.png" ->
// "x2/img/a.png"); nullopt for an empty path or one with a "." or ".." part.
std::optional<std::string> normaliseResourcePath(std::string_view path);

// The file's bytes: Qel/<path> of the working directory first, then the built-in tree; nullopt
// when neither has it or the path is refused.
std::optional<Bytes> readResource(std::string_view path);

// The same without copying a built-in file: a file of the working directory is read into owned
// and viewed there, a built-in one is viewed in place (it lasts as long as the program); false
// when neither has it or the path is refused.
bool viewResource(std::string_view path, Bytes& owned, std::string_view& view);

// The built-in file of a normalised path only.
std::optional<std::string_view> builtInResource(std::string_view normalisedPath);

}  // namespace qel
