/*
 * Turns GLFW callbacks into calls on the shown slot's canvas adapter. The callbacks find their
 * handler through the window's user pointer, so install must run before events are polled, and the
 * handler must live as long as the window can still call it. Key codes and pointer positions are
 * worked out first; toShownSlot then delivers them with the slot locked and runs the queued
 * requests once the lock is released.
 */
#include "host/MyInputProcessor.h"

#include <GLFW/glfw3.h>

#include "host/MapKey.h"
#include "host/MotherCanvas.h"
#include "host/QEL.h"
#include "platform/GameError.h"
#include "platform/Slot.h"

namespace qel {

namespace {

MyInputProcessor* self(GLFWwindow* w) {
  return static_cast<MyInputProcessor*>(glfwGetWindowUserPointer(w));
}

void onKey(GLFWwindow* w, int key, int, int action, int mods) {
  if (action == GLFW_PRESS || action == GLFW_REPEAT)
    self(w)->keyDown(key, (mods & GLFW_MOD_SHIFT) != 0);
  else if (action == GLFW_RELEASE)
    self(w)->keyUp(key);
}

void onChar(GLFWwindow* w, unsigned codePoint) {
  self(w)->charTyped(codePoint);
}

void cursor(GLFWwindow* w, int& x, int& y) {
  double cx = 0, cy = 0;
  glfwGetCursorPos(w, &cx, &cy);
  x = static_cast<int>(cx);
  y = static_cast<int>(cy);
}

void onButton(GLFWwindow* w, int button, int action, int) {
  int x, y;
  cursor(w, x, y);
  if (action == GLFW_PRESS)
    self(w)->touchDown(x, y, 0, button);
  else if (action == GLFW_RELEASE)
    self(w)->touchUp(x, y, 0, button);
}

void onCursor(GLFWwindow* w, double cx, double cy) {
  self(w)->touchDragged(static_cast<int>(cx), static_cast<int>(cy), 0);
}

// Runs fn with the shown slot bound and locked, then what it asked of the process.
template <class F>
void toShownSlot(F&& fn) {
  int k = QEL::shownSlot();
  if (k == 0) return;
  guard("MyInputProcessor", [&] {
    SlotScope scope(QEL::slot(k));
    fn(MotherCanvas::gI());
  });
  // A handler that chooses a slot or ends the process under the lock only queues that. It is
  // carried out here, after the scope has released the lock, because switching takes the locks of
  // other slots.
  QEL::runRequests();
}

}  // namespace

void MyInputProcessor::setWindowSize(int w, int h) {
  windowW_ = w;
  windowH_ = h;
}

void MyInputProcessor::install(GLFWwindow* window) {
  MapKey::load();
  glfwGetWindowSize(window, &windowW_, &windowH_);
  glfwSetWindowUserPointer(window, this);
  glfwSetKeyCallback(window, onKey);
  glfwSetCharCallback(window, onChar);
  glfwSetMouseButtonCallback(window, onButton);
  glfwSetCursorPosCallback(window, onCursor);
}

int MyInputProcessor::keyDownCode(int glfwKey, bool shiftHeld) {
  if (shiftHeld && glfwKey == GLFW_KEY_2) return 64;
  return MapKey::map(glfwKey);
}

void MyInputProcessor::keyDown(int glfwKey, bool shiftHeld) {
  int code = keyDownCode(glfwKey, shiftHeld);
  toShownSlot([code](MotherCanvas& c) { c.keyPressed(code); });
}

void MyInputProcessor::keyUp(int glfwKey) {
  int code = MapKey::map(glfwKey);
  toShownSlot([code](MotherCanvas& c) { c.keyReleased(code); });
}

void MyInputProcessor::charTyped(unsigned codePoint) {
  toShownSlot([codePoint](MotherCanvas& c) { c.charTyped(static_cast<char32_t>(codePoint)); });
}

// Uses window units, not the framebuffer pixels of the drawing view, because GLFW reports the
// cursor in window units.
View MyInputProcessor::pointerView(int windowW, int windowH) {
  return View::extend(static_cast<float>(QEL::WIDTH()), static_cast<float>(QEL::HEIGHT()), windowW,
                      windowH);
}

void MyInputProcessor::gamePosition(const View& v, int x, int y, bool isZoom, int zoomLevel,
                                    int& gx, int& gy) {
  float wx = v.worldX + static_cast<float>(x) * v.worldW / static_cast<float>(v.windowW);
  float wy = v.worldY + static_cast<float>(y) * v.worldH / static_cast<float>(v.windowH);
  int ux = static_cast<int>(wx), uy = static_cast<int>(wy);
  if (isZoom) {
    gx = ux;
    gy = uy;
  } else {
    // With a view starting at 0, zoom level 1 and a logical width half the window's, x = 300 gives
    // ux = 150 and (150 - 300) / 1 + 300 = 150. At zoom level 2 the logical and window widths
    // agree, so ux - x is 0 and gx stays 300, which the adapter later divides by 2.
    gx = idiv(ux - x, zoomLevel) + x;
    gy = idiv(uy - y, zoomLevel) + y;
  }
}

void MyInputProcessor::touch(Touch kind, int x, int y, int pointer) {
  if (pointer >= 2 || QEL::shownSlot() == 0) return;
  int gx = 0, gy = 0;
  if (!guard("MyInputProcessor", [&] {
        gamePosition(pointerView(windowW_, windowH_), x, y, QEL::isZoom, QEL::zoomLevel(), gx, gy);
      }))
    return;
  toShownSlot([&](MotherCanvas& c) {
    if (kind == Touch::down)
      c.pointerPressed(gx, gy);
    else if (kind == Touch::dragged)
      c.pointerDragged(gx, gy);
    else
      c.pointerReleased(gx, gy);
  });
}

void MyInputProcessor::touchDown(int x, int y, int pointer, int) {
  // A count rather than a flag: with two buttons down, releasing one leaves 1 and the drag goes
  // on.
  ++buttonsDown_;
  touch(Touch::down, x, y, pointer);
}

void MyInputProcessor::touchDragged(int x, int y, int pointer) {
  // Moves without a button down are not drags.
  if (buttonsDown_ > 0) touch(Touch::dragged, x, y, pointer);
}

void MyInputProcessor::touchUp(int x, int y, int pointer, int) {
  // A release whose press was never counted must not take the count below zero, or the next press
  // would not enable drags.
  if (buttonsDown_ > 0) --buttonsDown_;
  touch(Touch::up, x, y, pointer);
}

}  // namespace qel
