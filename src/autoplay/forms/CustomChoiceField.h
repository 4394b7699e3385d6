#pragma once
// A choice field of a settings form: fixed options, one of them selected.
#include <string>
#include <vector>

#include "autoplay/forms/FormField.h"

namespace qel {

// A choice field of a settings form.
class CustomChoiceField : public FormField {
 public:
  CustomChoiceField(std::vector<std::string> options, int selectedIndex, std::string label)
      : FormField(std::move(label)), options(std::move(options)), selectedIndex(selectedIndex) {}

  const std::vector<std::string> options;
  int selectedIndex;

  // The selected option; the empty text for an index outside the options.
  std::string getDisplayText() const override;
  // -5, 13 and 32 select the next option, from the last back to the first; -4 and 39 the next
  // one up to the last; -3 and 37 the one before down to the first.
  void handleKeyPress(int keyCode) override;
  // The next option, from the last back to the first.
  void cycle();
};

}  // namespace qel
