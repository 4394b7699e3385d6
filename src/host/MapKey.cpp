/*
 * Turns a GLFW key code into a game key code in two steps: keyName names the key, then map
 * upper-cases that name and looks it up in g_table. The name is the only link between the two, so
 * a spelling changed in keyName must change in fill as well, or the key falls back to 0. The table
 * is filled once and only read after that.
 */
#include "host/MapKey.h"

#include <GLFW/glfw3.h>

#include <map>
#include <mutex>

#include "platform/Text.h"

namespace qel {

namespace {

std::once_flag g_loaded;
std::map<std::string, int> g_table;  // upper-case names

void fill() {
  // Letters give the lower-case character code whether or not Shift is held, since map sees only
  // the key: 'C' - 'A' + 'a' is 99.
  for (char ch = 'A'; ch <= 'Z'; ++ch) g_table[std::string(1, ch)] = ch - 'A' + 'a';
  for (char ch = '0'; ch <= '9'; ++ch) {
    g_table[std::string(1, ch)] = ch;
    // Keypad digits share the codes of the digit row, so both 7 keys give 55.
    g_table["NUMPAD " + std::string(1, ch)] = ch;
  }
  g_table["ENTER"] = -5;
  g_table["NUM ENTER"] = -5;
  g_table["SPACE"] = 32;
  // This row serves Backspace, which keyName calls "Delete"; GLFW_KEY_DELETE is named "Forward
  // Delete", has no row and gives 0.
  g_table["DELETE"] = -8;
  g_table["TAB"] = -22;
  g_table["F1"] = -21;
  g_table["F2"] = -22;
  g_table["F3"] = -23;
  g_table["="] = -25;
  g_table["-"] = 45;
  g_table["."] = 46;
  g_table["@"] = 64;
  g_table["UP"] = 1;
  g_table["DOWN"] = 6;
  g_table["LEFT"] = 2;
  g_table["RIGHT"] = 5;
}

}  // namespace

void MapKey::load() {
  // Lets map call this on every key, and keeps two threads that arrive together from filling the
  // table twice.
  std::call_once(g_loaded, fill);
}

std::string MapKey::keyName(int k) {
  if (k >= GLFW_KEY_A && k <= GLFW_KEY_Z)
    return std::string(1, static_cast<char>('A' + k - GLFW_KEY_A));
  if (k >= GLFW_KEY_0 && k <= GLFW_KEY_9)
    return std::string(1, static_cast<char>('0' + k - GLFW_KEY_0));
  if (k >= GLFW_KEY_KP_0 && k <= GLFW_KEY_KP_9)
    return "Numpad " + std::to_string(k - GLFW_KEY_KP_0);
  // Relies on GLFW numbering the run without gaps: GLFW_KEY_F1 + 2 gives "F3".
  if (k >= GLFW_KEY_F1 && k <= GLFW_KEY_F24) return "F" + std::to_string(k - GLFW_KEY_F1 + 1);
  switch (k) {
    case GLFW_KEY_SPACE: return "Space";
    case GLFW_KEY_APOSTROPHE: return "'";
    case GLFW_KEY_COMMA: return ",";
    case GLFW_KEY_MINUS: return "-";
    case GLFW_KEY_PERIOD: return ".";
    case GLFW_KEY_SLASH: return "/";
    case GLFW_KEY_SEMICOLON: return ";";
    case GLFW_KEY_EQUAL: return "=";
    case GLFW_KEY_LEFT_BRACKET: return "[";
    case GLFW_KEY_BACKSLASH: return "\\";
    case GLFW_KEY_RIGHT_BRACKET: return "]";
    case GLFW_KEY_GRAVE_ACCENT: return "`";
    case GLFW_KEY_ESCAPE: return "Escape";
    case GLFW_KEY_ENTER: return "Enter";
    case GLFW_KEY_TAB: return "Tab";
    case GLFW_KEY_BACKSPACE: return "Delete";
    case GLFW_KEY_INSERT: return "Insert";
    case GLFW_KEY_DELETE: return "Forward Delete";
    case GLFW_KEY_RIGHT: return "Right";
    case GLFW_KEY_LEFT: return "Left";
    case GLFW_KEY_DOWN: return "Down";
    case GLFW_KEY_UP: return "Up";
    case GLFW_KEY_PAGE_UP: return "Page Up";
    case GLFW_KEY_PAGE_DOWN: return "Page Down";
    case GLFW_KEY_HOME: return "Home";
    case GLFW_KEY_END: return "End";
    case GLFW_KEY_CAPS_LOCK: return "Caps Lock";
    case GLFW_KEY_SCROLL_LOCK: return "Scroll Lock";
    case GLFW_KEY_NUM_LOCK: return "Num Lock";
    case GLFW_KEY_PRINT_SCREEN: return "Print";
    case GLFW_KEY_PAUSE: return "Pause";
    case GLFW_KEY_KP_DECIMAL: return "Num .";
    case GLFW_KEY_KP_DIVIDE: return "Num /";
    case GLFW_KEY_KP_MULTIPLY: return "Num *";
    case GLFW_KEY_KP_SUBTRACT: return "Num -";
    case GLFW_KEY_KP_ADD: return "Num +";
    case GLFW_KEY_KP_ENTER: return "Num Enter";
    case GLFW_KEY_KP_EQUAL: return "Num =";
    case GLFW_KEY_LEFT_SHIFT: return "L-Shift";
    case GLFW_KEY_LEFT_CONTROL: return "L-Ctrl";
    case GLFW_KEY_LEFT_ALT: return "L-Alt";
    case GLFW_KEY_LEFT_SUPER: return "Sym";
    case GLFW_KEY_RIGHT_SHIFT: return "R-Shift";
    case GLFW_KEY_RIGHT_CONTROL: return "R-Ctrl";
    case GLFW_KEY_RIGHT_ALT: return "R-Alt";
    case GLFW_KEY_RIGHT_SUPER: return "Sym";
    case GLFW_KEY_MENU: return "Menu";
    default: return {};
  }
}

int MapKey::map(int glfwKey) {
  load();
  std::string name = toUpper(keyName(glfwKey));
  if (name.empty()) return 0;
  // Uses find because operator[] would add a row for an unknown name. "NUM -" has no row, so
  // keypad minus gives 0 while "-" gives 45.
  auto it = g_table.find(name);
  return it == g_table.end() ? 0 : it->second;
}

}  // namespace qel
