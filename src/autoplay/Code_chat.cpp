#include "autoplay/Code.h"
#include "autoplay/forms/FormListKoPk.h"

namespace qel {

namespace {

// The command word: from the start to the first ASCII digit or blank, ASCII letters lowered.
std::string commandWord(const std::string& text) {
  std::string word;
  for (char ch : text) {
    if ((ch >= '0' && ch <= '9') || ch == ' ') break;
    word += ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
  }
  return word;
}

}  // namespace

bool Code::handleChat(const std::string& text) {
  noteHook("handleChat:" + text);
  // "ktko": the no-PK list's form.
  if (commandWord(text) == "ktko") {
    BaseForm::open<FormListKoPk>();
    return true;
  }
  return false;
}

}  // namespace qel
