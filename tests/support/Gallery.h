#pragma once
// The gallery pictures of the window tests: panels drawn with the OpenGL backend in a window and
// read back, put together in one sheet written under the build tree's gallery folder.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qel {
class GlWindow;
class mGraphics;
}  // namespace qel

namespace qel::test {

// Clears the window's framebuffer to black, runs paint on a fresh OpenGL batch and returns the
// top-left w x h pixels (RGBA rows from the top).
std::vector<uint8_t> glPanel(GlWindow& window, int w, int h,
                             const std::function<void(mGraphics&)>& paint);

// The panels, each w x h, in rows of `columns` (unused places white), written as
// galleryFolder()/name; returns the path written, empty when it could not be written.
std::string writeGallerySheet(const std::vector<std::vector<uint8_t>>& panels, int w, int h,
                              int columns, const std::string& name);

}  // namespace qel::test
