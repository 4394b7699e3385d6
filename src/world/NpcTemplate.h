#pragma once
// A template of the server's non-player character table.
//
// Minimal form for the dialog answers: the id sent with menu answers.
namespace qel {

class NpcTemplate {
 public:
  int npcTemplateId = 0;
};

}  // namespace qel
