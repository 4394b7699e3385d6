#pragma once
// Process-wide display settings, fixed by the shell at start: the zoom level (screen pixels per
// game pixel, 1 to 4) and the logical size (world units of the viewport).
namespace qel {

// The process-wide display settings: zoom level and logical size.
class Display {
 public:
  static int zoomLevel();
  // Throws GameError outside 1 to 4.
  static void setZoomLevel(int zoom);

  static int WIDTH();
  static int HEIGHT();
  static void setSize(int width, int height);
};

}  // namespace qel
