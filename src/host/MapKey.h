#pragma once
// The key-name table: a window key (a GLFW key code) is named as the framework names keys ("A",
// "Numpad 7", "Delete" for backspace, "Forward Delete", "L-Shift"...), and the name, compared
// without regard to case, gives the game key code. Keys without a row give 0.
#include <string>

namespace qel {

// The key-name table.
class MapKey {
 public:
  // Fills the table; called once by the application's create (map() also fills it on first use).
  static void load();
  // The game key code of a GLFW key code; 0 for a key without a name or a row.
  static int map(int glfwKey);
  // The framework's name of a GLFW key code; empty for a key without one.
  static std::string keyName(int glfwKey);
};

}  // namespace qel
