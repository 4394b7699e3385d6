// The effect messages from their bytes through the dispatcher entry: attached effects and
// effect data (125), auto effects (122), the effect cases of the sub-command family (-30) and
// the match list (100).
#include <gtest/gtest.h>

#include "handlers/Controller.h"
#include "platform/Log.h"
#include "render/MyImage.h"
#include "world/AnimationPetAttack.h"
#include "world/DataSkillEff.h"
#include "world/DunItem.h"
#include "world/EffAtutoTemp.h"
#include "world/Effect.h"
#include "world/EffectAuto.h"
#include "world/EffectBlob.h"
#include "world/EffectData.h"
#include "world/EffectTemplate.h"
#include "world/EffectTestSupport.h"
#include "world/GameData.h"
#include "world/Mob.h"
#include "world/ServerEffect.h"

namespace qel {
namespace {

using test::Sent;

// Builds messages byte by byte, hands them to the controller and checks the world, the replies
// sent and the log. Attached effects and auto effects both work with tables of data fetched on
// demand, so several cases follow a request, its placeholder entry and the reply that fills it.
// The captured log separates input that is dropped silently from input that leaves a trace.
// SubCommandTest builds on this fixture and adds the effect templates and animations that the -30
// cases need.
class EffectMessageTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Char::st();  // the class start-up prints its own line first
    // Held by pointer so that capturing begins here, after the start-up line, and not when the
    // fixture is constructed.
    log = std::make_unique<LogCapture>();
  }
  void dispatch(int command, const ByteWriter& w) {
    // A new controller handles each message, so whatever has to last between two messages must
    // live in the shared world state.
    Controller().onMessage(std::make_shared<Message>(command, w.bytes()));
  }
  // Adds the monster to the scene and returns it, so a case can look at the same object the
  // message handler finds.
  std::shared_ptr<Mob> mob(int id) {
    auto m = std::make_shared<Mob>();
    m->mobId = static_cast<int16_t>(id);
    GameScr::st().vMob.addElement(m);
    return m;
  }
  // 125/0 for a character.
  void attachToChar(int charId, int effId, int time, int pause, int head) {
    ByteWriter w;
    w.writeByte(0);
    // Target kind: 0 is followed by a 32-bit character id, 1 by a one-byte monster id.
    w.writeByte(0);
    w.writeInt(charId);
    w.writeShort(effId);
    w.writeInt(time);
    w.writeByte(pause);
    w.writeByte(head);
    dispatch(125, w);
  }
  std::unique_ptr<LogCapture> log;
};

TEST_F(EffectMessageTest, AttachedEffectIsAppendedOrRenewed) {
  auto other = character(77, 10, 10);
  Char::gI().charID = 5;
  attachToChar(77, 300, -1, 2, 1);
  ASSERT_EQ(other->vecEFfect.size(), 1);
  auto r = other->vecEFfect.elementAt(0);
  EXPECT_EQ(r->effId, 300);
  // The time picks the mode: -1 gives 3, 0 gives 1 and a positive time gives 2, as the renewals
  // below show.
  EXPECT_EQ(r->playMode, 3);
  // The pause travels in seconds and is kept in milliseconds.
  EXPECT_EQ(r->pauseTime, 2000);
  EXPECT_TRUE(r->isHead);
  // The effect id goes out as two bytes, high one first: 1 * 256 + 44 = 300.
  EXPECT_EQ(sent(), (std::vector<Sent>{{125, test::bytes({2, 1, 44})}}));  // its blob asked for
  // Moves the animation off its first frame, so that a renewal which restarted it would be
  // noticed.
  r->framePos = 2;
  struct Renewal {
    int time, pause, mode;
    int64_t stop;
  };
  for (Renewal k : {Renewal{0, 1, 1, 0}, Renewal{5000, -1, 2, 5000}, Renewal{-1, 3, 3, -1}}) {
    // The same effect id on the same character renews the entry. A head flag of 0 is sent each
    // time, yet the original flag stays.
    attachToChar(77, 300, k.time, k.pause, 0);
    EXPECT_EQ(other->vecEFfect.size(), 1);
    EXPECT_EQ(r->playMode, k.mode);
    EXPECT_EQ(r->pauseTime, k.pause * 1000);
    // The time is added even when it is -1 or 0; the play mode tells such entries from timed ones.
    EXPECT_EQ(r->stopTime, Clock::now() + k.time);
    EXPECT_TRUE(r->isHead);
    EXPECT_EQ(r->framePos, 2);
  }
  // The renewals ask for nothing again, as the effect's data was requested when it was first
  // attached.
  EXPECT_TRUE(sent().empty());
  // The own character by its id; a monster by an unsigned byte; nobody: nothing, silently.
  attachToChar(5, 301, 0, 0, 0);
  EXPECT_EQ(Char::gI().vecEFfect.size(), 1);
  auto m = mob(200);
  ByteWriter w;
  // Sub-command 0, target kind 1, monster 200; a signed reading of the last byte would give -56
  // and find nobody.
  for (int b : {0, 1, 200}) w.writeByte(b);
  w.writeShort(302);
  w.writeInt(5000);
  w.writeByte(0);
  w.writeByte(0);
  dispatch(125, w);
  ASSERT_EQ(m->vecEFfect.size(), 1);
  EXPECT_EQ(m->vecEFfect.elementAt(0)->stopTime, Clock::now() + 5000);
  attachToChar(999, 303, 0, 0, 0);
  EXPECT_TRUE(log->out().empty());
  EXPECT_TRUE(log->err().empty());
}

TEST_F(EffectMessageTest, EffectDataReplies) {
  auto reply = [&](int id, int length, const Bytes& data) {
    ByteWriter w;
    w.writeByte(2);
    w.writeByte(id);
    // The length is written apart from the data, so the cases can make the two disagree.
    w.writeShort(length);
    w.write(data);
    dispatch(125, w);
  };
  auto& table = GameData::st().listbyteData;
  reply(44, 3, test::bytes({1, 2, 3}));  // never asked for
  EXPECT_EQ(table.size(), 0);
  EXPECT_TRUE(log->out().empty());
  // Constructing this registers an entry under "44" with no data yet; a reply is accepted once
  // such an entry exists.
  DataSkillEff waiting(44, false);
  auto entry = table.get("44");
  ASSERT_TRUE(entry);
  // An empty reply is no data: the entry stays unfilled and can still take a later reply.
  reply(44, 0, {});
  EXPECT_FALSE(entry->data);
  reply(44, 0x7FFF, test::bytes({1, 2, 3}));  // longer than the message: refused
  EXPECT_FALSE(entry->data);
  EXPECT_TRUE(log->outHas("err getDataEffect "));
  // Three bytes are announced and four are present, so the fourth must not end up in the entry.
  reply(44, 3, test::bytes({1, 2, 3, 4}));
  ASSERT_TRUE(entry->data);
  EXPECT_EQ(*entry->data, test::bytes({1, 2, 3}));
  // Id bytes are unsigned: 300 cannot be answered, 44 answers 44.
  DataSkillEff far(300, false);
  // 300 & 0xFF is 44, so this reply is addressed to entry 44 and the one for 300 goes on waiting.
  reply(300 & 0xFF, 1, test::bytes({9}));
  EXPECT_FALSE(table.get("300")->data);
  // The picture reply fills the effect image table.
  ByteWriter w;
  w.writeByte(1);
  w.writeByte(7);
  Bytes picture = png(4, 4);
  // The picture's length takes 32 bits, whereas the effect data above has a 16-bit one.
  w.writeInt(static_cast<int>(picture.size()));
  w.write(picture);
  dispatch(125, w);
  ASSERT_TRUE(GameData::st().listImgIcon.get("7"));
  EXPECT_TRUE(GameData::st().listImgIcon.get("7")->img);
}

TEST_F(EffectMessageTest, AutoEffectStart) {
  auto start = [&](int id, int x, int y, int loop, int seconds) {
    ByteWriter w;
    w.writeByte(1);
    w.writeByte(id);
    w.writeShort(x);
    w.writeShort(y);
    w.writeByte(loop);
    w.writeShort(seconds);
    dispatch(122, w);
  };
  // Id 20 is refused: no effect is added and one line is logged.
  start(20, 1, 2, 1, 0);
  EXPECT_EQ(effects().size(), 0);
  EXPECT_EQ(log->out(), "err add effAuto\n");
  // A loop of -1 means endless, and the 5 seconds become an end time 5000 ms ahead.
  start(3, -40, 70, -1, 5);
  ASSERT_EQ(effects().size(), 1);
  auto e = std::dynamic_pointer_cast<EffectAuto>(effects().elementAt(0));
  EXPECT_EQ(e->x, -40);
  EXPECT_EQ(e->y, 70);
  EXPECT_TRUE(e->isInfinite_loop);
  EXPECT_EQ(e->endTime, Clock::now() + 5000);
  EXPECT_EQ(e->dir, 1);
}

TEST_F(EffectMessageTest, AutoEffectPictureLengthBeyondTheMessageAllocatesNothing) {
  ByteWriter w;
  w.writeByte(2);
  w.writeByte(4);
  // Announces 2,147,483,647 bytes with three present, so the length has to be compared with what
  // is left before a buffer is made.
  w.writeInt(0x7FFFFFFF);
  w.write(test::bytes({1, 2, 3}));
  dispatch(122, w);
  EXPECT_TRUE(log->outHas("err getImgEffAuto"));
  EXPECT_FALSE(EffectAuto::st().imgEffAuto.get("4"));
  // A well-formed reply for the same id follows, showing that the refused one does not block the
  // id.
  ByteWriter ok;
  ok.writeByte(2);
  ok.writeByte(4);
  Bytes picture = png(6, 4);
  ok.writeInt(static_cast<int>(picture.size()));
  ok.write(picture);
  dispatch(122, ok);
  ASSERT_TRUE(EffectAuto::st().imgEffAuto.get("4"));
  EXPECT_TRUE(EffectAuto::st().imgEffAuto.get("4")->img);
}

TEST_F(EffectMessageTest, AutoEffectTemplateBeforeAndAfterItsPlaceholder) {
  auto reply = [&](int length, const Bytes& data) {
    ByteWriter w;
    w.writeByte(3);
    w.writeByte(6);
    w.writeShort(length);
    w.write(data);
    dispatch(122, w);
  };
  // A small valid template; its last list, {0}, is what comes back as frameRunning below.
  const Bytes t = test::autoTemplate({{0, 0, 4, 4}}, {{{0, 0, 0}}}, {0});
  // No entry waits for id 6 yet, so even a valid template is logged and dropped.
  reply(static_cast<int>(t.size()), t);
  EXPECT_EQ(log->out(), "err add effAuto\n");
  EXPECT_FALSE(EffectAuto::st().dataEffAuto.get("6"));
  // Playing the effect and updating it once creates the entry that the replies below can fill.
  EffectAuto::playAt(6, 0, 0, 1, 0, 1);
  effects().elementAt(0)->update();  // the placeholder, asked for
  // Three bytes where five are announced: no zero padding that would read as a template.
  reply(5, test::bytes({0, 0, 0}));
  reply(0, {});
  // Both short replies leave the placeholder in place and unfilled, so it can still be loaded.
  EXPECT_FALSE(EffectAuto::st().dataEffAuto.get("6")->frameRunning);
  // A length past the end uses the bytes present.
  reply(static_cast<int>(t.size()) + 40, t);
  auto loaded = EffectAuto::st().dataEffAuto.get("6");
  ASSERT_TRUE(loaded->frameRunning);
  EXPECT_EQ(*loaded->frameRunning, (std::vector<int16_t>{0}));
  reply(static_cast<int>(t.size()), test::autoTemplate({}, {}, {}));
  // Compares pointers: an empty template arriving later must not replace the one already loaded.
  EXPECT_EQ(EffectAuto::st().dataEffAuto.get("6"), loaded);
  // One line comes from the reply before the placeholder and two from the four replies after it.
  EXPECT_EQ(log->out(), "err add effAuto\nerr add effAuto\nerr add effAuto\n");
}

TEST_F(EffectMessageTest, OtherSubCommandsDoNothing) {
  for (int command : {122, 125})
    for (int sub : {4, 5, -1}) {
      ByteWriter w;
      w.writeByte(sub);
      // Extra bytes follow the sub-command, so a wrongly chosen branch would have something to
      // read.
      w.writeInt(0);
      dispatch(command, w);
    }
  EXPECT_EQ(effects().size(), 0);
  EXPECT_TRUE(log->out().empty());
}

// Prepares what timed effects need: templates whose index equals their type, and the animations
// those types and the flash play. An animation id missing from the list in SetUp has no template
// of its own here.
class SubCommandTest : public EffectMessageTest {
 protected:
  void SetUp() override {
    EffectMessageTest::SetUp();
    auto& templates = Effect::st().effTemplates;
    // With 20 entries, index 40 used below lies outside the table.
    templates.resize(20);
    for (int type : {1, 2, 3, 7, 11, 14}) {
      templates[static_cast<size_t>(type)] = std::make_shared<EffectTemplate>();
      templates[static_cast<size_t>(type)]->type = type;
    }
    for (int id : {43, 48, 60, 76, 119}) efsTemplate(id, 2);
  }
  // A negative charId selects the form for the own character, which carries no id; any other value
  // is written after -98. The place is added just for types that read one.
  void effectStart(int charId, int templateId, int elapsed, int lengthMs, int param,
                   std::initializer_list<int> place = {}) {
    ByteWriter w;
    w.writeByte(charId < 0 ? -101 : -98);
    if (charId >= 0) w.writeInt(charId);
    w.writeByte(templateId);
    w.writeInt(elapsed);
    w.writeInt(lengthMs);
    w.writeShort(param);
    for (int v : place) w.writeShort(v);
    dispatch(-30, w);
  }
  // The cast gives null when the newest effect is of another kind, so call this right after a
  // message expected to start an animation.
  std::shared_ptr<ServerEffect> lastServerEffect() {
    return std::dynamic_pointer_cast<ServerEffect>(effects().lastElement());
  }
};

TEST_F(SubCommandTest, TimedEffectsWithTheirAnimations) {
  auto& me = Char::gI();
  me.charID = 5;
  effectStart(-1, 1, 3, 7999, 9);
  ASSERT_EQ(me.vEff.size(), 1);
  auto e = me.vEff.elementAt(0);
  EXPECT_EQ(e->timeStart, static_cast<int32_t>(Clock::now() / 1000) - 3);
  // 7999 ms are cut to 7 whole seconds.
  EXPECT_EQ(e->timeLenght, 7);
  EXPECT_EQ(e->param, 9);
  auto anim = lastServerEffect();
  EXPECT_EQ(anim->eff, GameScr::st().efs[48]);
  EXPECT_EQ(anim->c, Char::gIPtr());
  // The animation runs for the shortened 7 seconds, counted from now, not from the start three
  // seconds ago.
  EXPECT_EQ(anim->endTime, Clock::now() + 7000);

  auto other = character(77, 1, 1);
  effectStart(77, 3, 0, 2000, 0, {300, 310});
  EXPECT_EQ(other->cx, 300);
  EXPECT_EQ(other->cy, 310);
  EXPECT_EQ(other->statusMe, 1);
  EXPECT_EQ(lastServerEffect()->eff, GameScr::st().efs[43]);
  effectStart(77, 11, 0, 2000, 0);
  EXPECT_EQ(lastServerEffect()->eff, GameScr::st().efs[60]);
  // Type 11 brings no place, so the animation uses the position the previous start left.
  EXPECT_EQ(lastServerEffect()->x, 300);
  EXPECT_EQ(lastServerEffect()->loopCount, 1);
  effectStart(5, 14, 0, 1000, 0, {8, 9});  // -98 finds the own character too
  EXPECT_EQ(me.cx, 8);
  EXPECT_EQ(lastServerEffect()->eff, GameScr::st().efs[76]);
  // Taken before three messages that must add no animation, each for a different reason.
  const int count = effects().size();
  effectStart(5, 7, 0, 1000, 0);
  effectStart(404, 1, 0, 1000, 0);  // nobody has the id
  effectStart(5, 40, 0, 1000, 0);   // no such template: the case ends silently
  EXPECT_EQ(effects().size(), count);
  // Types 1, 14 and 7: the dodge effect is listed although it plays nothing.
  EXPECT_EQ(me.vEff.size(), 3);
  EXPECT_TRUE(log->out().empty());
  EXPECT_TRUE(log->err().empty());
}

TEST_F(SubCommandTest, BackgroundFlashWithItsAnimationAtTheViewCentre) {
  // The camera is moved off the origin, so the centre of the view differs from the centre of the
  // map's first screen.
  camera(100, 40);
  ByteWriter w;
  w.writeByte(-58);
  dispatch(-30, w);
  EXPECT_TRUE(GameCanvas::st().isBallEffect);
  EXPECT_EQ(GameCanvas::st().timeBallEffect, 70);
  auto e = lastServerEffect();
  EXPECT_EQ(e->eff, GameScr::st().efs[119]);
  EXPECT_EQ(e->x, 100 + kViewW / 2);
  EXPECT_EQ(e->y, 40 + kViewH / 2);
}

TEST_F(SubCommandTest, PetAttacksSkipAbsentTargets) {
  auto owner = character(77, 0, 0);
  auto victim = character(78, 50, 50);
  auto m = mob(9);
  auto attack = [&](int kind, int master, bool onTop, std::initializer_list<int> targets) {
    ByteWriter w;
    w.writeByte(-50);
    w.writeByte(kind);
    w.writeInt(master);
    // The first value is the image, which also appears in the log, and the third becomes the tick
    // speed.
    for (int v : {100, 104, 2}) w.writeInt(v);
    w.writeByte(1);
    w.writeShort(2);
    w.writeShort(3);
    w.writeByte(onTop ? 1 : 0);
    w.writeByte(static_cast<int>(targets.size()));
    // Kind 0 lists monsters by one byte; the other kinds passed here take 32-bit character ids.
    for (int t : targets) kind == 0 ? w.writeByte(t) : w.writeInt(t);
    dispatch(-30, w);
  };
  auto& scene = GameScr::st().animationPetAttacks;
  attack(0, 404, false, {9});  // no owner
  EXPECT_EQ(scene.size(), 0);
  // Monsters 8 and 10 do not exist, so one attack is created, on monster 9, and the rest of the
  // list is still read.
  attack(0, 77, false, {8, 9, 10});
  ASSERT_EQ(scene.size(), 1);
  EXPECT_EQ(scene.elementAt(0)->target, m);
  EXPECT_EQ(scene.elementAt(0)->tickSpeed, 2);
  attack(1, 77, true, {1, 78, 2, 78});
  // Ids 1 and 2 match nobody and 78 is listed twice, which gives two attacks; both go to the
  // owner's own list.
  EXPECT_EQ(owner->effectAttack.size(), 2);
  EXPECT_EQ(log->out(), "100\n100\n");  // the first image, once per character found
  attack(2, 77, false, {});
  ByteWriter w;  // kind 2 with a count reads no target ids
  w.writeByte(-50);
  w.writeByte(2);
  w.writeInt(77);
  for (int v : {1, 2, 1}) w.writeInt(v);
  w.writeByte(0);
  w.writeShort(0);
  w.writeShort(0);
  w.writeByte(0);
  // Three targets are announced and none follow; trying to read them would run past the end of the
  // message.
  w.writeByte(3);
  dispatch(-30, w);
  // Still the one attack on monster 9: neither of the two kind 2 messages added to the scene.
  EXPECT_EQ(scene.size(), 1);
}

TEST_F(EffectMessageTest, MatchListAndItsChoice) {
  auto list = [&](int count, std::initializer_list<int> ids) {
    ByteWriter w;
    w.writeByte(count);
    for (int id : ids) {
      w.writeByte(id);
      w.writeUTF("Trận " + std::to_string(id));
      w.writeUTF("mở");
    }
    dispatch(100, w);
  };
  list(2, {0xFF, 3});
  auto& rows = GameScr::st().vList;
  ASSERT_EQ(rows.size(), 2);
  auto row = [&](int i) { return std::dynamic_pointer_cast<DunItem>(rows.elementAt(i)); };
  // The id byte is kept as signed, so 0xFF becomes -1; sent back as a byte it is 0xFF again.
  EXPECT_EQ(row(0)->id, -1);
  EXPECT_EQ(row(0)->name1, "Trận 255");
  EXPECT_EQ(row(1)->name2, "mở");
  // The selected row's match, whatever slot focus the item windows left.
  for (auto [selected, id] : {std::pair{0, 0xFF}, {1, 3}}) {
    GameScr::st().indexRow = selected;
    // Points at the other row on purpose, so using this index instead of indexRow would send the
    // wrong id.
    GameScr::st().indexSelect = 1 - selected;
    GameScr::viewMatchInfo();
    EXPECT_EQ(sent(), (std::vector<Sent>{{100, test::bytes({id})}})) << selected;
  }
  // 2 is one past the last row and -1 stands before the first; neither may send a request.
  for (int outside : {2, -1}) {
    GameScr::st().indexRow = outside;
    GameScr::st().indexSelect = 0;
    GameScr::viewMatchInfo();
  }
  EXPECT_TRUE(sent().empty());
  // 0x80 is -128 as a signed byte. The list is filled before each count, so it is visible that a
  // negative or zero count empties it.
  for (int count : {0x80, 0}) {
    list(2, {1, 2});
    list(count, {});
    EXPECT_EQ(rows.size(), 0) << count;
  }
}

}  // namespace
}  // namespace qel
