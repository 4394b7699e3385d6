#include "autoplay/Code.h"

#include <algorithm>

#include "autoplay/AutoDapDo.h"
#include "platform/Slot.h"

namespace qel {

CodeState::CodeState() : aDapDo(std::make_shared<AutoDapDo>()) {}

CodeState& Code::st() {
  return Slot::current().state<CodeState>();
}

namespace {

void addTo(std::vector<int16_t>& list, int16_t templateId) {
  auto free = std::find_if(list.begin(), list.end(), [](int16_t v) { return v < 0; });
  if (free == list.end()) {
    list.resize(list.size() + 10, -1);
    free = list.end() - 10;
  }
  *free = templateId;
}

}  // namespace

void Code::addPickItem(int16_t templateId) {
  addTo(st().arrItemPickUp, templateId);
}

void Code::addDelItem(int16_t templateId) {
  addTo(st().arrItemDel, templateId);
}

}  // namespace qel
