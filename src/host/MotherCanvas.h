#pragma once
// The slot's canvas adapter: frames, keys and pointer events reach the slot through it. Pointer
// positions arrive as the input mapping delivers them and are divided by the adapter's zoom
// level into game pixels. Every operation runs with the slot bound and its lock held.
#include <memory>

namespace qel {

class GameCanvas;
class Graphics;
class MotherCanvas;

// The slot's canvas adapter (MotherCanvas::st()).
struct MotherCanvasState {
  std::shared_ptr<MotherCanvas> instance;
};

// The slot's canvas adapter: frames, keys and pointer events reach the slot through it.
class MotherCanvas {
 public:
  // Drag-ring size and the movement (game pixels, either axis) that ends a click.
  static constexpr int kClickSlop = 10;

  static MotherCanvasState& st();
  // The bound slot's adapter, made when missing.
  static MotherCanvas& gI();

  int zoomLevel = 1;
  std::shared_ptr<GameCanvas> tCanvas;

  void keyPressed(int keyCode);
  void keyReleased(int keyCode);
  // Characters typed into the slot's focused text field.
  void charTyped(char32_t codePoint);
  void paint(Graphics& g);
  void pointerDragged(int x, int y);
  void pointerPressed(int x, int y);
  void pointerReleased(int x, int y);
  // The slot's per-frame update inside a catch-all.
  void update();
};

}  // namespace qel
