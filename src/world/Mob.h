#pragma once
// A monster of the current map, or a character's companion (mobId -1): template, position and
// home, health, the status that drives its per-frame update and its paint, and the references it
// needs while it attacks or is hit.
//
// The handlers make monsters and write their fields on the reader thread within a dispatched
// message; the update and the paint run on the window thread; all with the slot lock held.
// Class-level fields of the game's monster class live in MobState, one set per slot.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/MyVector.h"
#include "world/MainObject.h"
#include "world/MobTemplate.h"

namespace qel {

class BuNhin;
class Char;
class EggMonters;
class mGraphics;

// The class-level state of the monsters, one per slot (Mob::st()).
struct MobState {
  // By template id; replaced whole by each map blob, empty before the first. A slot may be empty
  // while the table is filled.
  std::vector<std::shared_ptr<MobTemplate>> arrMobTemplate;
  // The character of the last report of a character attacking monsters; its current skill
  // shapes the drift of falling monsters.
  std::shared_ptr<Char> interestChar;
  std::shared_ptr<EggMonters> egg;                   // the egg of the last template-202 monster
  MyVector<std::shared_ptr<EggMonters>> vEggMonter;  // the eggs of the map
  // Least ms a standing monster waits before it walks again; drawn anew by every construction.
  int64_t timewait = 2000;
};

// A monster of the current map, or a character's companion.
class Mob : public MainObject {
 public:
  static MobState& st();

  // A monster with the construction defaults and every value 0.
  Mob();
  // The values in the order the handlers pass them; x and y are also home. Templates 168, 175,
  // 177, 179 and 202 start hidden (8); 202 makes an egg 100 pixels above and becomes the eggs'
  // owner. A template whose images were never asked for is given an empty picture array and
  // asked for with requestModTemplate, so each template is asked once. Throws GameError when
  // the table has no such template.
  Mob(int16_t mobId, bool isDisable, bool isDontMove, bool isFire, bool isIce, bool isWind,
      int templateId, int sys, int hp, int level, int maxHp, int x, int y, int status,
      int levelBoss, bool isBoss, bool removeWhenDie);
  ~Mob() override = default;
  Mob(const Mob&) = delete;
  Mob& operator=(const Mob&) = delete;

  // --- Lookups and helpers (Mob.cpp) ---

  // The monster of GameScr vMob with that id (or level, bosses left out), searched from the
  // end; none.
  static std::shared_ptr<Mob> findById(int id);
  static std::shared_ptr<Mob> findByLevel(int level);
  // The integer distance between two points: Newton steps on the sum of squares (in 64 bits)
  // until two steps differ by less than 2; 0 below a square sum of 1.
  static int distance(int x1, int y1, int x2, int y2);
  // The template of templateId, or none when the table has no such entry.
  std::shared_ptr<MobTemplate> mobTemplate() const;
  // On screen and drawable (see the paint).
  bool isDrawable() const;
  // Starts attacking c from the template's first attack step.
  void startAttack(const std::shared_ptr<Char>& c);
  // Starts dying: at once, or when the hurt state ends while a character hurts it.
  void startDying();
  // The template's hit effect on the own character or on cFocus.
  void playHitEffect();
  // Frame pickers of the templates from 168 on, by tick: walking and standing, the frame after a
  // reset, the template animation (status 9); the five-step attack frame.
  int walkingFrame(int tick) const;
  int resetFrame(int tick) const;
  int animationFrame(int tick) const;
  int attackFrame(int tick) const;

  // --- The per-frame update (Mob_update.cpp, Mob_attack.cpp) ---

  // One frame of the monster, on the window thread. Bad data (an index outside the template's
  // images, frames or sequences, an empty sequence, a missing target) ends this monster's step
  // for the frame, and its attack when it attacks.
  void update();
  // The walking or flying step (status 5); any failure ends the step.
  void moveStep();
  // The hurt state (status 7).
  void pxw();
  // The effect attack on cFocus, the framed attack on mobToAttack or charToAttack, and the
  // travelling attack of every frame.
  void effectAttackStep();
  void framedAttackStep();
  void travellingAttackStep();

  // --- The paint (Mob_paint.cpp) ---

  // Paints the monster: attached effects, body, marks over it.
  void paint(mGraphics& g);
  // The second layer of a two-layer monster (parts whose onTop is 0).
  void paintBottomLayer(mGraphics& g);
  // The info panel's preview of a two-layer monster at (px, py): the first advances the move
  // sequence and draws the parts whose onTop is not 0, the second those whose onTop is 0.
  void paintPreviewTop(mGraphics& g, int px, int py);
  void paintPreviewBottom(mGraphics& g, int px, int py);

  std::shared_ptr<Char> cFocus;        // the character it attacks
  std::shared_ptr<BuNhin> bFocus;      // the dummy it attacks
  std::weak_ptr<Char> owner;           // the character a companion follows
  std::shared_ptr<Char> injureBy;      // the character hurting it (status 7)
  std::shared_ptr<Mob> mobToAttack;    // a monster struck by a travelling or framed attack
  std::shared_ptr<Char> charToAttack;  // a character struck likewise
  int64_t timeStartDie = 0;            // ms
  int64_t timeStatus = 0;              // ms, start of the current stand
  int hp = 0, maxHp = 0;
  int x = 0, y = 0;
  int frame = 0;
  int dir = 1;   // 1 right; -1 or 0 left
  int dirV = 1;  // vertical drift of fliers: 1 down, -1 up
  int status = 0;
  int p1 = 0, p2 = 0, p3 = 0;
  int xFirst = 0, yFirst = 0;  // home
  int w = 0, h = 0;            // body size, 0 until first painted
  int hurtTimer = 0;
  int templateId = 0;
  int dame = 0, dameMp = 0;  // the pending attack's damage on cFocus
  int sys = 0;               // element, the bar's colour
  int targetKind = 0;        // 0 cFocus, 1 bFocus, else the map origin
  int bossStep = 0;
  int frameIndex = 0;
  int16_t mobId = 0;      // the server's id on the map; -1 for a companion
  int16_t levelBoss = 0;  // rank: none, elite, leader, beast
  int16_t level = 0;
  int16_t idSkill_atk = -1;  // effect of the current attack; -1 the default where one is needed
  int8_t typeAtk = 0;
  int8_t typeTool = 0;  // 0 server effect, 1 auto effect
  int8_t bobIndex = -1;
  bool isDisable = false, isDontMove = false, isFire = false, isIce = false, isWind = false;
  bool isBoss = false;
  bool removeWhenDie = false;
  bool isBusyAttackSomeOne = true;
  bool isright = false, isleft = false;
  bool injureThenDie = false;

 private:
  // The eggs' handle on their owner, shared with them while this is the template-202 monster
  // constructed last; emptied when the monster goes (also when its construction fails).
  struct EggOwnerLink {
    std::shared_ptr<Mob*> cell;
    ~EggOwnerLink() {
      if (cell) *cell = nullptr;
    }
  };
  EggOwnerLink eggOwner_;

  // The update's steps and status procedures (Mob_update.cpp, Mob_attack.cpp).
  void step();
  void deathFall(const MobTemplate& t);
  void stand(const MobTemplate& t);
  void landedWait();
  void walk(const MobTemplate& t);
  void drop();
  void followOwner(const MobTemplate& t);
  // Beyond the band around home: turns back, and with animates switches to status 9 (p1 0).
  void turnAtBand(const MobTemplate& t, bool animates);
  // The vertical drift of fliers (when drifts) and the turn of dirV at its bounds.
  void flierDrift(const MobTemplate& t, bool drifts);
  // Shows the pending hit on cFocus.
  void showHit(const MobTemplate& t);
  // The move sequence's frame at bossStep (framed monsters).
  int moveFrame(const MobTemplate& t) const;
  void attack(const MobTemplate& t);
  void ownApproach(const MobTemplate& t);
  void strike(const MobTemplate& t, int tx, int ty);
  void nearStrike(const MobTemplate& t);
  void farStrike(const MobTemplate& t);
  void largeFramedAttack(const MobTemplate& t);
  // A quarter of the way home (when free to move); home within 5: status 2, p1 and p2 0, and
  // bossStep 0 with resetStep.
  void returnHome(const MobTemplate& t, bool resetStep);
  // Ends an attack: status 2, both travelling targets none, p1, p2 and bossStep 0.
  void endAttack();
  // The own attack's target point: cFocus, bFocus or the map origin by targetKind.
  std::pair<int, int> targetPoint() const;
  bool approachesWhileFrozen(const MobTemplate& t) const;
  // Outside the band xFirst +- rangeMove.
  bool leftBand(const MobTemplate& t) const;
  // The attack effect at (tx, ty), facing toward it, by typeTool.
  void playAttackEffect(int tx, int ty);

  // The paint's pieces (Mob_paint.cpp).
  void paintBody(mGraphics& g, const MobTemplate& t, int py);
  void paintWholeFrame(mGraphics& g, const MobTemplate& t, int py);
  void paintSinking(mGraphics& g, const MobTemplate& t, int py);
  void paintFramed(mGraphics& g, const MobTemplate& t, int py);
  void paintLayer(mGraphics& g, const MobTemplate& t, bool top);
  void paintPreviewLayer(mGraphics& g, const MobTemplate& t, int px, int py, bool top);
  void advanceMoveSequence(const MobTemplate& t);
  void paintMarks(mGraphics& g, int py);
  void paintStatusIcons(mGraphics& g, int py);

  friend class EggMonters;
};

}  // namespace qel
