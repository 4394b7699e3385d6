// Writes the seed inputs of the dispatcher's fuzz target (fuzz/handlers_dispatch_fuzz.cpp) into
// a folder, one file per case, each message a command byte, a 16-bit length and the payload:
//
//   qel_dispatch_seeds fuzz/corpus/handlers_dispatch_fuzz
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "peer/ItemPayloads.h"
#include "peer/LoginRoad.h"
#include "peer/PeerBytes.h"
#include "peer/SocialPayloads.h"
#include "peer/WorldKit.h"

using namespace qel::peer;

namespace {

using Messages = std::vector<std::pair<int, Buf>>;

// Joins the messages back to back with no separator, so a reader finds the next one only through
// the length. A leave message such as {-16, {}} becomes F0 00 00: the command as an unsigned byte,
// then a zero length and no payload. For {2, charId(2001)} the bytes are 02 00 04, then the four
// bytes of the id.
Buf input(const Messages& messages) {
  Buf out;
  for (const auto& [command, payload] : messages) {
    out.push_back(static_cast<uint8_t>(command));
    // The length goes high byte first, so 300 bytes are written as 01 2C. Only 16 bits are kept,
    // which means a payload must not exceed 65,535 bytes or the messages after it would be read
    // from the wrong place.
    out.push_back(static_cast<uint8_t>(payload.size() >> 8));
    out.push_back(static_cast<uint8_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
  }
  return out;
}

// Gives every list of the entry at least one record, so that each record layout in mapEntry is
// present in the seed. Only the map id differs between callers; no count is overridden, and the
// tail stays on by default.
kit::PeerMapEntry entry(int mapId) {
  kit::PeerMapEntry e;
  e.mapId = mapId;
  e.name = "Rừng";
  e.zone = 1;
  e.x = 48;
  e.y = 72;
  // The braces here and below fill the structs in declaration order, so reordering fields in
  // WorldKit.h would silently change the seeds. This exit runs from 0, 0 to 24, 96.
  e.exits = {{0, 0, 24, 96}};
  // Two mobs made wholly of defaults: template 0, level 1, 100 of 100 HP, status 5, at 0, 0.
  e.mobs = {{}, {}};
  e.dummies = {{"Bù nhìn", 20, 30}};
  // Status 1 at 40, 72 with template 2; the template comes last here, whereas in the ground item
  // below it is second, after the id.
  e.npcs = {{1, 40, 72, 2}};
  e.items = {{9, 16, 10, 20}};
  e.displayName = "Rừng Già";
  e.cells = {{1, 2}};
  return e;
}

// A family message: its sub-command byte, then the fields w wrote.
Buf sub(int s, const PeerWriter& w = {}) {
  // With the default empty writer the payload is the sub-command byte alone: sub(-57) gives the
  // single byte C7.
  PeerWriter out;
  out.i8(s).bytes(w.view());
  return out.take();
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument is accepted. Otherwise the program returns 2 before it touches the disk.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  std::filesystem::path dir(argv[1]);
  // Missing parent folders are made too, and a folder that already exists is no error. Files
  // already in it stay unless a seed has the same name, so a renamed seed leaves its old file
  // behind. Any other failure throws, since no error code is passed.
  std::filesystem::create_directories(dir);
  kit::PeerCharInfo other;
  // A clan name brings the role byte into the record, which the default empty name would leave
  // out.
  other.clanName = "Rồng";
  // One effect: template number 11, start 0, 3000 ms long, param 1.
  other.effects = {{11, 0, 3000, 1}};
  other.pet = 4;
  kit::PeerOwnChar own;
  own.clanName = "Rồng";
  own.skills = {0, 1};
  // The three slots take the three paths of ownChar's bag loop: a template 16 item with quantity 5
  // and no upgrade byte, an empty slot that writes only its id, and a locked template 3 item with
  // upgrade 2.
  own.bag = {{16, false, {}, false, 5}, {-1, false, {}, false, 0}, {3, true, 2, false, 1}};
  // One worn item with template 1, upgrade 3 and sys 2. The other 15 slots keep -1 and write only
  // their ids, so both paths of equipSet are used.
  own.set1[0] = {1, 3, 2};
  // Copied once own is complete, so the two records share every value except those changed below.
  // Anything set on own after this line would be absent from the update.
  kit::PeerOwnChar ownUpdate = own;
  ownUpdate.sub = 115;
  // Leaves out the final 16-bit field, so this payload is two bytes shorter than that of own and
  // the pair covers both endings.
  ownUpdate.susano.reset();
  // petItems writes no count, so the vector is sized to five here. The four slots not filled below
  // keep template -1 and are written as empty.
  std::vector<kit::PeerPetItem> pets(5);
  // Template 16, upgrade 2, expires 0, sys 1 and one option with id 3 and param 9.
  pets[0] = {16, 2, 0, 1, {{3, 9}}};
  // The first string becomes the file name, so it must be unique: a later seed with the same name
  // would overwrite the earlier file. Messages in one seed are written in the order listed, and
  // some depend on it, such as leave_enter with -16 before -18, or enter_missing_then_file with
  // the map entry before its file. Payloads come from the kit builders, from a PeerWriter chain or
  // from raw bytes; for -30 and -28 the sub-command must be the first payload byte, which sub()
  // puts there.
  std::vector<std::pair<std::string, Messages>> seeds = {
      {"alert_reentry", {{-26, kit::text("Bạn chỉ có thể vào lại game sau 30 giây nữa")}}},
      {"alert_door", {{-26, kit::text("Cửa này vẫn chưa được mở.")}}},
      {"announcement", {{-25, kit::text("Bảo trì")}}},
      {"info_watched", {{-24, kit::text("Bình đang đứng nhìn bạn")}}},
      {"chat_public", {{-23, kit::publicChat(1000, "chào")}}},
      {"chat_private", {{-22, kit::namedLine("An", "chào")}}},
      {"chat_world", {{-21, kit::namedLine("An", "bán")}}},
      {"chat_party", {{-20, kit::namedLine("Bình", "đi")}}},
      {"chat_clan", {{-19, kit::namedLine("Bình", "họp")}}},
      {"leaves", {{2, kit::charId(2001)}}},
      {"bag_quantity", {{7, kit::bagQuantity(5, 3)}}},
      {"bag_used", {{18, kit::bagItemUsed(0, 5)}}},
      {"kills", {{26, kit::killCounters(3, 10)}}},
      {"position", {{52, kit::position(10, 20)}}},
      {"luckydraw", {{53, kit::luckyDraw("a", 1, "b", 2, "c", 3, "d", 1, "e")}}},
      {"alert_window", {{53, kit::alertWindow("Tin", "Nội dung")}}},
      {"web", {{54, kit::webOffer("Mở", "Thôi", "http://x.invalid/", "Xem")}}},
      {"sms", {{55, kit::smsOffer("Gửi", "Thôi", 8055, "MUA", "Nhắn?")}}},
      {"info_panel", {{101, kit::infoPanel(9, 1, 2)}}},
      {"bag_upgrade", {{112, kit::bagUpgrade(4, 7)}}},
      {"hidden_quest", {{114, kit::oneByte(3)}}},
      {"account", {{118, accountPayload("tmpusr1", "x")}}},
      {"verification", {{123, kit::oneByte(2)}}},
      {"close_dialog", {{126, kit::oneByte(0)}}},
      {"decorations", {{117, kit::decorations({{5, {1, 2, 3}}}, {{1, 2, 3}}, {}, {{4, 5, 6}})}}},
      {"decorations_empty", {{117, {0, 0, 0, 0}}}},
      {"pet_items", {{117, kit::petItems(1000, pets)}}},
      {"pet_monster", {{117, kit::petMonster(2001, 12, 1)}}},
      {"count_down", {{117, kit::countDown(7, "Boss", 60, 1, -2)}}},
      {"leave_enter", {{-16, {}}, {-18, kit::mapEntry(entry(11))}}},
      {"enter_missing_then_file",
       {{-18, kit::mapEntry(entry(12))}, {-28, kit::mapFileReply(kit::mapFile(6, 4, {1, 2}))}}},
      {"map_file_unasked", {{-28, kit::mapFileReply(kit::mapFile(2, 2))}}},
      {"walk", {{1, kit::charWalks(2001, std::pair{5, 6})}}},
      {"arrives", {{3, kit::charArrives(3001, other)}}},
      {"refreshed", {{116, kit::charArrives(2001, other)}}},
      {"placed", {{25, kit::charsPlaced({{2001, 1, 2, 3}})}}},
      {"revived", {{88, kit::charRevived(1000, std::pair{5, 6})}}},
      {"revived_own", {{-10, {}}}},
      {"task_step", {{49, {}}}},
      // Attacks, monsters, falls, duels and ground items.
      {"combat_attacks",
       {{4, PeerWriter().i32(2001).i8(0).i8(2).u8(1).u8(9).i32(2002).i32(1000).take()},
        {60, PeerWriter().i32(2001).i8(0).u8(0).u8(1).u8(2).take()},
        {61, PeerWriter().i32(2002).i8(0).i32(1000).i32(2001).take()},
        {62, PeerWriter().i32(1000).i32(100).i32(-30).i32(5).i32(2).take()},
        {62, PeerWriter().i32(2001).i32(10).i32(7).take()},
        {119, {0xFF, 0x00, 0x00, 0x01, 0x68}},
        {119, {0x02, 0x00, 0x00, 0x07, 0xD1, 0x00, 0x10, 0x00, 0x20}},
        {119, {0x00}}}},
      {"combat_mobs",
       {{-1, PeerWriter().u8(1).i32(50).i32(-1).boolean(true).i8(1).i32(200).take()},
        {-2, PeerWriter().u8(2).i32(2001).i32(40).i32(5).i16(-1).i8(0).i8(0).take()},
        {-3, PeerWriter().u8(3).i32(30).i32(2).i16(-1).i8(0).i8(0).take()},
        {-4, PeerWriter().u8(1).i32(60).boolean(false).i16(20).i16(16).i16(130).i16(96).take()},
        {78, PeerWriter().u8(1).i16(21).i16(19).i16(60).i16(96).take()},
        {-5, PeerWriter().u8(1).i8(2).i8(1).i32(300).take()},
        {27, PeerWriter().u8(2).i32(1000).take()},
        {51, PeerWriter().u8(2).i32(9).take()},
        {76, PeerWriter().u8(3).i16(0).i16(5).i8(1).i8(0).take()},
        {85, {1, 1}},
        {86, {1, 1}},
        {89, {1, 0}},
        {90, {1, 0}},
        {91, {1, 1}},
        {87, PeerWriter().i32(2001).u8(1).i16(3).i8(0).i8(0).i8(1).i32(2002).take()}}},
      {"combat_falls",
       {{0, PeerWriter().i32(2001).u8(2).i16(10).i16(20).take()},
        {-11, PeerWriter().u8(1).i16(30).i16(40).i64(500).take()},
        {72, PeerWriter().u8(1).i16(30).i16(40).i64(90).take()},
        {5, PeerWriter().i64(1'000'000).take()},
        {71, PeerWriter().i64(50).take()},
        {-7, PeerWriter().i32(20).take()},
        {-8, PeerWriter().i32(-500).take()},
        {95, PeerWriter().i32(7).take()},
        {64, PeerWriter().i32(1000).i16(60).i16(70).i32(2001).take()}}},
      {"combat_duels",
       {{66, PeerWriter().i32(1000).i32(2001).take()},
        {67, PeerWriter().i32(2001).i32(1000).i32(5).take()},
        {68, PeerWriter().i32(2002).take()},
        {69, PeerWriter().i32(2001).take()},
        {70, {}}}},
      {"combat_ground",
       {{6, PeerWriter().i16(30).i16(16).i16(50).i16(60).i32(3).i8(1).i8(2).i8(3).take()},
        {-12, PeerWriter().i8(0).i16(31).i16(140).i16(96).take()},
        {75, PeerWriter().utf("Bù nhìn").i16(10).i16(20).take()},
        {77, {0x00, 0x00}},
        {-6, PeerWriter().i32(2001).i16(32).i16(17).i16(90).i16(96).take()},
        {-13, PeerWriter().i16(1).i32(2001).take()},
        {-14, {0x00, 0x03, 0x01, 0xF4}},
        {-15, {0x00, 0x02}},
        {44, PeerWriter().i32(1).i32(20).i32(2).utf("Đánh").i32(1).i32(5).take()},
        {97, PeerWriter().i8(0).i32(3).take()},
        {63, PeerWriter().utf("Một").utf("Hai").take()}}},
      {"families",
       {{-30, {0x81}}, {-29, {0x02}}, {-28, {0x85}}, {42, {3, 1}}, {94, {}}, {104, {}}, {124, {}}}},
      {"data_subs", {{122, {0}}, {122, {3}}, {125, {1}}, {125, {2}}}},
      {"own_info", {{-30, kit::ownChar(own)}, {-30, kit::ownChar(ownUpdate)}}},
      {"own_values",
       {{-30,
         sub(-124,
             PeerWriter().i8(5).i32(900).i32(80).i64(350).i16(1).i16(2).i16(3).i16(4).i32(5).i32(
                 6))},
        {-30,
         sub(-126,
             PeerWriter().i8(5).i32(900).i32(80).i16(1).i16(2).i32(3).i32(4).i8(1).i16(7).i16(8))},
        {-30, sub(-123, PeerWriter().i32(1).i32(2).i32(3).i32(4).i32(5).u8(1))},
        {-30, sub(-109, PeerWriter().i8(4).i32(700).i32(600).i16(9).i16(1).i16(2).i32(3).i32(4))},
        {-30, sub(-100, PeerWriter().i8(7).i32(10).i32(5000).i16(3))},
        {-30, sub(-71, PeerWriter().i32(-15))},
        {-30, sub(-74, PeerWriter().utf("Đang tải"))},
        {-30, sub(-89, PeerWriter().utf("Xong"))},
        {-30, sub(-57)}}},
      {"own_skills",
       {{-30, sub(-125, PeerWriter().i8(5).i32(900).i32(80).i16(3).i8(2).i16(0).i16(1))},
        {-30, sub(-102, PeerWriter().i8(4).i16(2))},
        {-30, sub(-65, PeerWriter().utf("KSkill").i32(3).i8(0).i8(-1).i8(1).i8(0))},
        {-30, sub(-65, PeerWriter().utf("OSkill").i32(0).i8(0))},
        {-30, sub(-65, PeerWriter().utf("CSkill").i32(1).i8(1))}}},
      {"notmap_values",
       {{-28, sub(-117, PeerWriter().u8(200))},
        {-28, sub(-88, PeerWriter().i8(4).i8(5).i8(0).i8(6))},
        {-28, sub(-86, PeerWriter().utf("Chú ý"))},
        {-28, sub(-84, PeerWriter().i16(-2))},
        {-28, sub(-77, PeerWriter().i8(2))},
        {-28, sub(-98)},
        {-28, sub(-59)}}},
      // NPC menus, quests, party, friends, challenges, prompts, details, rankings, orders.
      {"social_npc",
       {{34, kit::npcMenu("Chào", {{"Nhận", 7}})},
        {36, kit::zoneList({{10, 1}, {3, 0}})},
        {38, kit::npcSpeech(1, "Xin chào")},
        {39, kit::npcSpeechMenu(1, "Gì?", {"Mua"})},
        {40, kit::captions({"A", "B"})},
        {109, kit::menuRows({{"A", "a1"}, {"B"}})},
        {92, kit::textPrompt("Mã", 3)}}},
      {"social_quest",
       {{47, kit::newQuest({1, 0, "Nhiệm vụ", "Chi tiết", {"Đi", ""}, 2, {5, 6}, {}})},
        {50, kit::i16(3)},
        {48, {}},
        {48, {}}}},
      {"social_party",
       {{23, kit::name("Dũng")},
        {79, kit::invitation(4242, "Dũng")},
        {82, kit::partyList(true, {{2001, 1, "Bình"}, {1000, 0, "Kiếm"}})},
        {83, {}},
        {59, kit::name("Dũng")},
        {84, kit::friendChange("Dũng", 1)}}},
      {"social_challenges",
       {{65, kit::i32(2001)},
        {99, kit::i32(1000)},
        {106, kit::i32(2001)},
        {107, kit::confirmation(-3, "Đồng ý?")},
        {100, kit::matchList({{1, "A", "B"}})},
        {121, kit::ranking({{"An", 2, "x"}})}}},
      {"social_panel", {{93, kit::playerPanel([] {
                           // The panel is built by a lambda called on the spot, which allows named
                           // assignments inside the table. Fields not set here keep PeerPanel's
                           // defaults.
                           kit::PeerPanel p;
                           p.charId = 2001;
                           p.clan = "Rồng";
                           // Three groups of unequal size, holding two, one and one records of
                           // three numbers each.
                           p.blocks = {{{1, 2, 1}, {999, 1, 1}}, {{2, 3, 2}}, {{16, 1, 1}}};
                           return p;
                         }())}}},
      {"social_orders",
       {{96, kit::taskOrder(-1, 3, 10, "Diệt", "Quái", 200, 255)}, {98, kit::oneByte(-1)}}},
  };
  // Item seeds join the table before the writing loop, so they are written and counted like the
  // rest. Their names share the same folder and must differ from those above. Moving is fine
  // because the elements are not read again from the list they came from.
  for (auto& seed : kit::itemSeeds()) seeds.push_back(std::move(seed));
  for (const auto& [name, messages] : seeds) {
    Buf bytes = input(messages);
    // Binary mode keeps a payload byte of 0A from being expanded to 0D 0A on platforms that
    // translate line ends, which would break the lengths. Opening also empties an existing file,
    // so running the program again replaces a seed instead of appending to it.
    std::ofstream out(dir / name, std::ios::binary);
    // The stream takes char pointers and a signed size, hence both casts; the bytes themselves are
    // unchanged.
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  std::printf("%zu seeds in %s\n", seeds.size(), dir.c_str());
  return 0;
}
