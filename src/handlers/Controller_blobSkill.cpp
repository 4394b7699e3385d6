// The skill blob reader: skill option templates, classes, skill templates and their levels, and
// the hand-over of the skills kept from the table before to the table read.
#include "autoplay/Code.h"
#include "handlers/BlobRead.h"
#include "handlers/Controller.h"
#include "host/GameCanvas.h"
#include "platform/Slot.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/NClass.h"
#include "world/SkillTableSwap.h"
#include "world/Skills.h"

namespace qel {

namespace {

// Descriptions are wrapped once, as they are read, to the width of the screen at that moment.
int descriptionWidth() {
  const auto& c = GameCanvas::st();
  return c.w == 128 || c.h < 209 ? 100 : 150;
}

void readLevel(ByteReader& r, Skill& k,
               const std::vector<std::shared_ptr<SkillOptionTemplate>>& options) {
  k.skillId = r.readShort();
  k.point = r.readByte();
  k.level = r.readByte();
  k.manaUse = r.readShort();
  k.coolDown = r.readInt();
  k.dx = r.readShort();
  k.dy = r.readShort();
  k.maxFight = r.readByte();
  k.options.assign(blob::count(r.readByte(), "skill option"), nullptr);
  for (auto& slot : k.options) {
    auto& o = *(slot = std::make_shared<SkillOption>());
    o.param = r.readShort();
    o.optionTemplate = at(options, r.readByte());
  }
}

// The blob into the option template, class and skill tables.
bool readTables(ByteReader& r) {
  auto& s = GameScr::st();
  return blob::readWhole("Controller.readSkillBlob", [&] {
    s.vcSkill = r.readByte();

    auto& options = s.sOptionTemplates;
    options.assign(blob::count(r.readByte(), "skill option template"), nullptr);
    for (size_t i = 0; i < options.size(); ++i) {
      auto& o = *(options[i] = std::make_shared<SkillOptionTemplate>());
      o.id = static_cast<int>(i);
      o.name = r.readUTF();
    }

    auto& classes = s.nClasss;
    classes.assign(static_cast<size_t>(r.readUnsignedByte()), nullptr);
    for (size_t i = 0; i < classes.size(); ++i) {
      auto& c = *(classes[i] = std::make_shared<NClass>());
      c.classId = static_cast<int>(i);
      c.name = r.readUTF();
      c.skillTemplates.assign(blob::count(r.readByte(), "skill template"), nullptr);
      for (auto& tslot : c.skillTemplates) {
        auto t = tslot = std::make_shared<SkillTemplate>();
        t->id = r.readByte();
        t->name = r.readUTF();
        t->maxPoint = r.readByte();
        t->type = r.readByte();
        t->iconId = r.readShort();
        int width = descriptionWidth();
        t->description = mFont::tahoma_7_white().wrapText(r.readUTF(), width);
        t->skills.assign(blob::count(r.readByte(), "skill level"), nullptr);
        for (auto& kslot : t->skills) {
          auto k = kslot = std::make_shared<Skill>();
          k->template_ = t;
          readLevel(r, *k, options);
          Skills::add(k);
        }
      }
    }
  });
}

// What the slot keeps of the table before (the own character's skills and class, the skill
// bar, the auto-play layer's skills) goes over to the table read, whole or not.
void takeOverKeptSkills() {
  const SkillTableSwap swap(GameScr::st().nClasss);
  // States not made yet keep nothing (and are not made here).
  if (const CharState* chars = Slot::current().stateIfMade<CharState>())
    if (chars->myChar) chars->myChar->takeOverSkills(swap);
  GameScr::takeOverSkillShortcuts(swap);
  Code::takeOverSkills(swap);
}

}  // namespace

bool Controller::readSkillBlob(ByteReader& r) {
  // Held until the kept skills have gone over: they know their templates through it.
  const std::vector<std::shared_ptr<NClass>> previous = GameScr::st().nClasss;
  bool whole = false;
  try {
    whole = readTables(r);
  } catch (...) {
    takeOverKeptSkills();
    throw;
  }
  takeOverKeptSkills();
  return whole;
}

}  // namespace qel
