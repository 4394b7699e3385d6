/*
 * Holds two strings behind one mutex and hands them out as copies, so no caller keeps a reference
 * into a value that another thread replaces. The public functions share read and write, which take
 * the field as a member pointer.
 */
#include "ui/PreGameSettings.h"

#include <mutex>

namespace qel {

namespace {

struct Values {
  std::mutex m;
  std::string quickPlayPassword = PreGameSettings::kDefaultQuickPlayPassword;
  std::string contactLine;  // empty: the default of the language
};

Values& values() {
  static Values* v = new Values();  // never destroyed: read until the process ends
  return *v;
}

std::string read(std::string Values::*field) {
  Values& v = values();
  std::lock_guard<std::mutex> g(v.m);
  return v.*field;
}

void write(std::string Values::*field, const std::string& value, const char* fallback) {
  Values& v = values();
  std::lock_guard<std::mutex> g(v.m);
  v.*field = value.empty() ? fallback : value;
}

}  // namespace

std::string PreGameSettings::quickPlayPassword() {
  return read(&Values::quickPlayPassword);
}

std::string PreGameSettings::contactLine(bool english) {
  // One copy is both tested and returned, so a setter running in between cannot change the answer.
  const std::string set = read(&Values::contactLine);
  if (!set.empty()) return set;
  return english ? kDefaultContactLineEnglish : kDefaultContactLine;
}

void PreGameSettings::setQuickPlayPassword(const std::string& value) {
  write(&Values::quickPlayPassword, value, kDefaultQuickPlayPassword);
}

void PreGameSettings::setContactLine(const std::string& value) {
  // The fallback stays empty because the language is known only when contactLine reads it.
  write(&Values::contactLine, value, "");
}

}  // namespace qel
