// Game-data and resource requests (not-map family).
#include "net/service/Service.h"

namespace qel {

void Service::updateData() {
  emit("Service.updateData", -28, -122);
}
void Service::updateMap() {
  emit("Service.updateMap", -28, -121);
}
void Service::updateSkill() {
  emit("Service.updateSkill", -28, -120);
}
void Service::updateItem() {
  emit("Service.updateItem", -28, -119);
}
void Service::clientOk() {
  emit("Service.clientOk", -28, -101);
}

void Service::requestIcon(int iconId) {
  emitInt("Service.requestIcon", -28, -115, iconId);
}

void Service::requestMaptemplate(int mapTemplateId) {
  emitByte("Service.requestMaptemplate", -28, -109, mapTemplateId);
}

void Service::requestModTemplate(int mobTemplateId) {
  emitShort("Service.requestModTemplate", -28, -108, mobTemplateId);
}

void Service::request_imgEffAuto(int kind, int effectId) {
  emit("Service.request_imgEffAuto", -28, 122, [&](ByteWriter& w) {
    w.writeByte(kind);
    w.writeByte(effectId);
  });
}

}  // namespace qel
