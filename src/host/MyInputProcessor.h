#pragma once
// The window's one input handler: key events become game key codes through the key-name table
// (with the Shift rule), typed characters go to the focused text field, and pointer events become
// positions for the shown slot's canvas adapter. Only the shown slot gets input; with none shown
// every event is dropped. Window thread only, between frames.
#include "render/SpriteBatch.h"

struct GLFWwindow;

namespace qel {

// The window's one input handler.
class MyInputProcessor {
 public:
  // Installs the key, character, mouse-button and cursor callbacks of the window.
  void install(GLFWwindow* window);
  // The window's size in window units, for the pointer positions.
  void setWindowSize(int w, int h);

  // The framework's events (GLFW key codes; window coordinates).
  void keyDown(int glfwKey, bool shiftHeld);
  void keyUp(int glfwKey);
  void charTyped(unsigned codePoint);
  void touchDown(int x, int y, int pointer, int button);
  void touchDragged(int x, int y, int pointer);
  void touchUp(int x, int y, int pointer, int button);

  // The game key code of a key going down: the key-name table, and Shift with the main-row 2
  // giving 64.
  static int keyDownCode(int glfwKey, bool shiftHeld);
  // The position handed to the canvas adapter for a window point: unprojected through the view
  // (the logical area over the whole window), truncated, then scaled back toward the window
  // point by the zoom level unless the logical size is the window divided by 1.6.
  static void gamePosition(const View& view, int x, int y, bool isZoom, int zoomLevel, int& gx,
                           int& gy);
  // The view the pointer is unprojected through: the logical size over the window's size.
  static View pointerView(int windowW, int windowH);

 private:
  enum class Touch { down, dragged, up };
  void touch(Touch kind, int x, int y, int pointer);
  int buttonsDown_ = 0;
  int windowW_ = 1, windowH_ = 1;
};

}  // namespace qel
