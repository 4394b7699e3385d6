/*
 * Fills in a quest: the font that measures the text wraps name and details, while the step counts
 * and texts are moved in as given.
 */
#include "world/Task.h"

#include "render/mFont.h"

namespace qel {

Task::Task(int, int index, const std::string& name, const std::string& details,
           std::vector<int16_t> counts, std::vector<std::optional<std::string>> subNames,
           int16_t count)
    : names(mFont::tahoma_7b_white().splitFontArray(name, kLineWidth)),
      details(mFont::tahoma_7b_white().splitFontArray(details, kLineWidth)),
      subNames(std::move(subNames)),
      counts(std::move(counts)),
      index(index),
      count(count) {}

}  // namespace qel
