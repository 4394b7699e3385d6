#pragma once
// The end of the client when its window is lost: the X server connection gone, or the window
// destroyed from outside (another client's XDestroyWindow, a failing window manager), after
// which every request on it fails. Xlib's own handlers would print and call exit(), which
// destroys static objects under the slots' live threads and drops the records still queued for
// writing; the client ends through its own exit instead: records written, output flushed, then
// _exit(1). A protocol error on anything else is printed and the client goes on.
struct GLFWwindow;

namespace qel {

// Installs both handlers for the window (process-wide; the window thread's X connection is the
// one watched). They stay in force across the handlers GLFW sets for a call of its own, since
// GLFW puts back the handler it found.
void endOnDisplayLoss(GLFWwindow* window);
// The window is being destroyed by the client itself: an error on it ends nothing any more.
void forgetDisplayWindow();

}  // namespace qel
