#include "ui/TextCut.h"

#include <vector>

#include "platform/Text.h"
#include "render/mFont.h"

namespace qel {

std::string firstCodePoints(std::string_view text, size_t n) {
  size_t pos = 0;
  for (size_t k = 0; k < n && pos < text.size(); ++k) nextCodePoint(text, pos);
  return std::string(text.substr(0, pos));
}

std::string widestStart(const mFont& font, std::string_view text, int maxWidth) {
  if (maxWidth < 1) return {};
  // Every shown character is at least a pixel wide: no more than maxWidth of them fit.
  const std::string head = firstCodePoints(text, static_cast<size_t>(maxWidth));
  if (font.getWidth(head) <= maxWidth) return head;
  std::vector<size_t> ends;  // byte end of each code point of head
  for (size_t pos = 0; pos < head.size();) {
    nextCodePoint(head, pos);
    ends.push_back(pos);
  }
  size_t fits = 0, over = ends.size();  // fits: code points known to fit; over: known not to
  while (over - fits > 1) {
    const size_t mid = (fits + over) / 2;
    if (font.getWidth(std::string_view(head).substr(0, ends[mid - 1])) <= maxWidth)
      fits = mid;
    else
      over = mid;
  }
  return head.substr(0, fits == 0 ? 0 : ends[fits - 1]);
}

}  // namespace qel
