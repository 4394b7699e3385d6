/*
 * Remembers the process-wide display, window-thread and texture-page settings for a test and
 * restores them in its destructor, emptying the picture and font caches both times.
 */
#include "support/ProcessState.h"

#include "platform/Slot.h"
#include "render/Display.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/TexturePages.h"
#include "render/mFont.h"

namespace qel::test {

void dropCachedPictures() {
  Image::clearCachesForTests();
  Graphics::clearCache();
  mFont::forgetForTests();
}

ProcessStateScope::ProcessStateScope()
    : zoom_(Display::zoomLevel()),
      size_(Display::WIDTH(), Display::HEIGHT()),
      windowThread_(Slot::windowThread()),
      pages_(TexturePages::enabled()) {
  dropCachedPictures();
}

ProcessStateScope::~ProcessStateScope() {
  Display::setZoomLevel(zoom_);
  Display::setSize(size_.first, size_.second);
  Slot::setWindowThread(windowThread_);
  TexturePages::setEnabled(pages_);
  // Comes after the zoom level is restored, so nothing built at the test's level is left.
  dropCachedPictures();
}

}  // namespace qel::test
