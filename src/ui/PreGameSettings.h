#pragma once
// Settings of the pre-game screens, with built-in defaults: the password of quick play (a fresh
// temporary account asked for with the user name "-1") and the contact line shown on server
// selection. Process-wide; read and set from any thread.
#include <string>

namespace qel {

// The pre-game screens' settings: quick play's password and the contact line.
class PreGameSettings {
 public:
  static constexpr const char* kDefaultQuickPlayPassword = "80726";
  // The contact line's default in Vietnamese and in English.
  static constexpr const char* kDefaultContactLine = "Hỗ trợ: liên hệ quản trị máy chủ";
  static constexpr const char* kDefaultContactLineEnglish =
      "Support: contact the server administrator";

  static std::string quickPlayPassword();
  // The contact line as set, else the default of the language.
  static std::string contactLine(bool english);
  // Replace a setting for the rest of the process; an empty value restores the default.
  static void setQuickPlayPassword(const std::string& value);
  static void setContactLine(const std::string& value);
};

}  // namespace qel
