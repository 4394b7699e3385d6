// Game-data and resource requests (not-map family).
#include "net/service/Service.h"

namespace qel {

// Asks for game data through messageNotMap: the update requests and clientOk have no body, and the
// others send the id of the wanted resource.
void Service::updateData() {
  emit("Service.updateData", messageNotMap, kUpdateData);
}
void Service::updateMap() {
  emit("Service.updateMap", messageNotMap, kUpdateMap);
}
void Service::updateSkill() {
  emit("Service.updateSkill", messageNotMap, kUpdateSkill);
}
void Service::updateItem() {
  emit("Service.updateItem", messageNotMap, kUpdateItem);
}
void Service::clientOk() {
  emit("Service.clientOk", messageNotMap, -101);
}

void Service::requestIcon(int iconId) {
  emitInt("Service.requestIcon", messageNotMap, -115, iconId);
}

// The id takes one byte here, against a short in requestModTemplate and an int in requestIcon, so
// these helpers are not interchangeable.
void Service::requestMaptemplate(int mapTemplateId) {
  emitByte("Service.requestMaptemplate", messageNotMap, -109, mapTemplateId);
}

void Service::requestModTemplate(int mobTemplateId) {
  emitShort("Service.requestModTemplate", messageNotMap, -108, mobTemplateId);
}

// Kind precedes the effect id, and each takes one byte.
void Service::request_imgEffAuto(int kind, int effectId) {
  emit("Service.request_imgEffAuto", messageNotMap, 122, [&](ByteWriter& w) {
    w.writeByte(kind);
    w.writeByte(effectId);
  });
}

}  // namespace qel
