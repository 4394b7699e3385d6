#pragma once
// The gallery pictures of the window tests: panels drawn with the OpenGL backend in a window and
// read back, put together in one sheet written under the build tree's gallery folder.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/RecordingBatch.h"

namespace qel {
class GlWindow;
class mGraphics;
}  // namespace qel

namespace qel::test {

// Clears the window's framebuffer to black, draws what paint draws on a fresh OpenGL batch and
// returns the top-left w x h pixels (RGBA rows from the top). The same quads are drawn a second
// time with every picture from a texture of its own, which must read back the same (a test
// failure names the first pixel that does not).
std::vector<uint8_t> glPanel(GlWindow& window, int w, int h,
                             const std::function<void(mGraphics&)>& paint);

// Recorded quads drawn through a fresh OpenGL batch over the view, each with its colour and
// scissor, after a clear to black; the top-left w x h pixels.
std::vector<uint8_t> glReplay(GlWindow& window, const View& view, int w, int h,
                              const std::vector<Recorded>& items);
// The pixels (RGBA) in which two pictures differ, the first of them in first.
size_t differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, size_t& first);

// The panels, each w x h, in rows of `columns` (unused places white), written as
// galleryFolder()/name; returns the path written, empty when it could not be written.
std::string writeGallerySheet(const std::vector<std::vector<uint8_t>>& panels, int w, int h,
                              int columns, const std::string& name);

}  // namespace qel::test
