// The small records around the character: ground items and their motion, market stands, the
// active options of worn items and the mount tests, party rows and links, the clan log, friend
// and member rows, and the quest records.
#include <gtest/gtest.h>

#include "render/mFont.h"
#include "ui/mResources.h"
#include "world/CharTestSupport.h"
#include "world/Clan.h"
#include "world/Friend.h"
#include "world/ItemMap.h"
#include "world/ItemStands.h"
#include "world/Member.h"
#include "world/NClass.h"
#include "world/Party.h"
#include "world/Task.h"
#include "world/TaskDanhVong.h"
#include "world/TaskOrder.h"

namespace qel {
namespace {

class RecordsTest : public test::CharModelTest {};

TEST_F(RecordsTest, ADroppedItemFallsRisesAndFliesToItsEndPoint) {
  auto t = tmpl(12, 16);
  // The six-argument form takes a start and an end point and derives the step from the gap: 40 px
  // across gives vx 10 and 30 px down gives vy 5.
  auto it = std::make_shared<ItemMap>(1, 12, 100, 50, 140, 80);
  EXPECT_EQ(it->template_, t);
  EXPECT_EQ(std::make_pair(it->vx, it->vy), std::make_pair(10, 5));
  EXPECT_EQ(it->status, 0);
  screen().vItemMap.addElement(it);
  // One position per update: three updates of rest, a jump of 12 px up (50 to 38), then steps of
  // (10, 5). x stops at 140 on the eighth update while y goes on alone. The last step is cut at
  // the end point: 78 + 5 would be 83, so y becomes 80 and stays there.
  const std::vector<std::pair<int, int>> frames = {
      {100, 50}, {100, 50}, {100, 50}, {100, 38}, {110, 43}, {120, 48}, {130, 53},
      {140, 58}, {140, 63}, {140, 68}, {140, 73}, {140, 78}, {140, 80}, {140, 80}};
  for (size_t f = 0; f < frames.size(); ++f) {
    GameScr::updateItemMaps();
    EXPECT_EQ(std::make_pair(it->x, it->y), frames[f]) << "frame " << f + 1;
  }
  // Status goes from 0 to 1 on landing, and the item stays in the list.
  EXPECT_EQ(it->status, 1);
  EXPECT_EQ(screen().vItemMap.size(), 1);
}

TEST_F(RecordsTest, LyingItemsRestAndTakenOnesLeaveAtTheirEnd) {
  // The four-argument form makes an item that already lies on the ground: its end point is its own
  // position, its speed is 0 and its status 1. An unknown template id leaves a null template,
  // which the updates below must cope with.
  auto lying = std::make_shared<ItemMap>(2, 99, 30, 40);  // template not in the table
  EXPECT_EQ(lying->template_, nullptr);
  EXPECT_EQ((std::vector<int>{lying->xEnd, lying->yEnd, lying->vx, lying->vy, lying->status}),
            (std::vector<int>{30, 40, 0, 0, 1}));
  // A gap of only 3 px to the left must still give a step of -1. If it were rounded to 0, the item
  // would never get to 97.
  auto left = std::make_shared<ItemMap>(3, 1, 100, 10, 97, 10);
  EXPECT_EQ(left->vx, -1);
  auto taken = std::make_shared<ItemMap>(4, 1, 10, 10);
  // Status 2 marks an item that is being taken. This one has no speed from its constructor, yet
  // the first update brings it from 10 to 12, so the move depends on the end point and not on vx.
  taken->status = 2;
  taken->xEnd = 12;
  me().itemFocus = taken;
  for (auto& i : {lying, left, taken}) screen().vItemMap.addElement(i);
  GameScr::updateItemMaps();  // the taken item moves to its end point
  EXPECT_EQ(taken->x, 12);
  // Arriving and leaving are separate steps: the taken item is still listed in the update that
  // brings it to its end point and goes in a later one.
  EXPECT_EQ(screen().vItemMap.size(), 3);
  for (int f = 0; f < 10; ++f) GameScr::updateItemMaps();
  EXPECT_EQ(std::make_pair(lying->x, lying->y), std::make_pair(30, 40));
  EXPECT_EQ(left->x, 97);
  EXPECT_EQ(screen().vItemMap.snapshot(), (std::vector<std::shared_ptr<ItemMap>>{lying, left}));
  // Removing the item must also clear the player's focus, or the focus would go on pointing at
  // something no longer on the map.
  EXPECT_EQ(me().itemFocus, nullptr);
}

TEST_F(RecordsTest, APickUpRefusalEndsFiveSecondsAfterTheTry) {
  auto it = std::make_shared<ItemMap>(5, 1, 0, 0);
  it->cantPickUp = true;
  it->timeTryPickUp = clock->nowMs();
  screen().vItemMap.addElement(it);
  // The limit is inclusive: the refusal holds at 4,999 ms and ends in the update at exactly 5,000
  // ms.
  clock->advance(4'999);
  GameScr::updateItemMaps();
  EXPECT_TRUE(it->cantPickUp);
  clock->advance(1);
  GameScr::updateItemMaps();
  EXPECT_FALSE(it->cantPickUp);
}

TEST_F(RecordsTest, AMarketStandCountsItsTimeFromTheListWhateverTheZone) {
  ItemStands s;
  EXPECT_EQ(s.seller, "");
  EXPECT_EQ(s.item, nullptr);
  const int64_t received = 1'700'000'000'123;
  // The start is kept in whole seconds, which fit an int, while timeLeft takes milliseconds. The
  // 123 ms are dropped here, so 60,000 ms later exactly 60 seconds are gone and 3,540 remain.
  s.timeStart = static_cast<int>(received / 1000);
  s.timeEnd = 3'600;
  EXPECT_EQ(s.timeLeft(received), 3'600);
  EXPECT_EQ(s.timeLeft(received + 60'000), 3'540);
  EXPECT_EQ(s.timeLeft(received + 3'600'000), 0);
}

class OptionsTest : public test::CharModelTest {
 protected:
  void SetUp() override {
    auto& o = screen().iOptionTemplates;
    // Each template's id is its index in the list, as size() is read before the push. Ids 0 and 1
    // are therefore the two set options of type 2, and ids 2 to 8 have types 3, 4, 5, 6, 7, 10 and
    // 0.
    for (int type : {2, 2, 3, 4, 5, 6, 7, 10, 0})
      o.push_back(std::make_shared<ItemOptionTemplate>(static_cast<int>(o.size()), "#", type));
    me().arrItemBody.assign(16, nullptr);
    me().nClass = std::make_shared<NClass>();
  }
  // A worn item in slot s with one option of each kind (types 2, 2, 3, 4, 5, 6, 7, 10, 0).
  static std::shared_ptr<Item> wear(size_t s, int upgrade = 0, int sys = 0) {
    auto it = item(tmpl(700 + static_cast<int>(s), static_cast<int>(s)));
    it->upgrade = upgrade;
    it->sys = sys;
    it->options = std::make_shared<ItemOptions>();
    for (int id = 0; id < 9; ++id) it->options->addElement(std::make_shared<ItemOption>(id, 1));
    return put(me().arrItemBody, s, it, 5);
  }
  // One character per option in id order, so the first two show the set options and the other
  // seven the types 3, 4, 5, 6, 7, 10 and 0.
  static std::string active(const std::shared_ptr<Item>& it) {
    std::string s;
    for (const auto& o : it->options->snapshot()) s += o->active ? '1' : '0';
    return s;
  }
};

TEST_F(OptionsTest, SetBonusesNeedPiecesAndUpgradeBonusesNeedLevels) {
  // Slots 0 and 6 belong to one group, so each piece has one partner and gets one set option. The
  // levels bracket the upgrade thresholds: type 3 is off at 3 and on at 4, types 7 and 10 are off
  // at 14 and on at 20, and type 0 stays off even at 20.
  auto a = wear(0, 14);
  auto b = wear(6, 3);
  me().refreshActiveOptions();
  EXPECT_EQ(active(a), "101111000");  // one of two set options; types 3 to 6 from 14
  EXPECT_EQ(active(b), "100000000");
  auto single = wear(2, 4);
  auto top = wear(4, 20);
  me().refreshActiveOptions();
  EXPECT_EQ(active(single), "001000000");  // alone in its group: no set option
  EXPECT_EQ(active(top), "001111110");
  wear(8);
  wear(7);
  me().refreshActiveOptions();
  EXPECT_EQ(active(single), "111000000");
  // The count is given, not recounted.
  Char::setActiveOptions(single, 5);
  EXPECT_EQ(active(single), "111000000");
  Char::setActiveOptions(single, 0);
  EXPECT_EQ(active(single), "001000000");
  // A null item must be accepted; the check is simply that the call returns.
  Char::setActiveOptions(std::shared_ptr<Item>(), 3);
}

TEST_F(OptionsTest, TheWeaponsSetOptionsFollowTheElement) {
  struct Case {
    int classId, sys;
    const char* flags;
  };
  // Classes 1 and 2 go with element 1, 3 and 4 with 2, 5 and 6 with 3, and both 0 and 7 with 0.
  // The last two rows are mismatches, which must switch the set options off.
  const Case cases[] = {{0, 0, "11"}, {1, 1, "11"}, {2, 1, "11"}, {3, 2, "11"}, {4, 2, "11"},
                        {5, 3, "11"}, {6, 3, "11"}, {7, 0, "11"}, {1, 2, "00"}, {3, 0, "00"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "class " << k.classId << " sys " << k.sys);
    me().nClass->classId = k.classId;
    auto w = wear(1, 0, k.sys);
    // Starting with every flag on makes a switch-off visible, and shows which options the refresh
    // leaves alone: at upgrade 0 it would have no reason to turn the later ones on.
    for (const auto& o : w->options->snapshot()) o->active = true;
    me().refreshActiveOptions();
    // Only the type-2 options change; the others keep the flag set before.
    EXPECT_EQ(active(w), std::string(k.flags) + "1111111");
  }
}

TEST_F(OptionsTest, MountTestsByTheMountTemplate) {
  struct Case {
    int id;
    bool wolf, moto, newMount;
  };
  const Case cases[] = {{443, true, false, false},
                        {523, true, false, false},
                        {485, false, true, false},
                        {524, false, true, false},
                        {600, false, false, true}};
  for (const Case& k : cases) {
    Char c;
    // The mount tests look at slot 4 of the mount items. A new Char for each case keeps the
    // costume horse set below from reaching the next one.
    put(c.arrItemMounts, 4, item(tmpl(k.id, 33)), 41);
    EXPECT_EQ((std::vector<bool>{c.isHaveWolf(), c.isHaveMoto(), c.isHaveNewMount()}),
              (std::vector<bool>{k.wolf, k.moto, k.newMount}))
        << k.id;
    c.ID_HORSE = 5;  // a costume horse hides the mount
    EXPECT_FALSE(c.isHaveWolf() || c.isHaveMoto() || c.isHaveNewMount()) << k.id;
  }
  Char none;
  EXPECT_FALSE(none.isHaveWolf() || none.isHaveMoto() || none.isHaveNewMount());
  // A mount item whose template is null must count as no mount instead of being read through.
  none.arrItemMounts[4] = std::make_shared<Item>();  // without a template
  EXPECT_FALSE(none.isHaveNewMount());
}

TEST_F(RecordsTest, PartyRowsLinkToTheMapsCharacters) {
  me().charID = 1;
  auto other = std::make_shared<Char>();
  other->charID = 2;
  // The character has to be on the map before its row is built, because the constructor looks it
  // up by id at that moment.
  screen().vCharInMap.addElement(other);
  auto& rows = screen().vParty;
  rows.addElement(std::make_shared<Party>(1, 0, "me", true));
  rows.addElement(std::make_shared<Party>(2, 3, "other", true));
  rows.addElement(std::make_shared<Party>(3, 7, "away", true));
  // The own row links to the player although the player was not added to the map's list.
  EXPECT_EQ(rows.elementAt(0)->c, Char::gIPtr());
  EXPECT_EQ(rows.elementAt(1)->c, other);
  EXPECT_EQ(rows.elementAt(2)->c, nullptr);
  EXPECT_EQ(rows.elementAt(1)->iconId, 643);
  EXPECT_EQ(rows.elementAt(2)->iconId, 0);
  EXPECT_TRUE(rows.elementAt(2)->isLock);
  EXPECT_EQ(std::make_pair(rows.elementAt(1)->level, rows.elementAt(1)->size),
            std::make_pair(0, 0));
  // The absent member shows up: nothing links it until the next map entry.
  auto away = std::make_shared<Char>();
  away->charID = 3;
  screen().vCharInMap.addElement(away);
  EXPECT_EQ(rows.elementAt(2)->c, nullptr);
  // A new map: every row but the own one is linked afresh.
  screen().vCharInMap.removeAllElements();
  screen().vCharInMap.addElement(away);
  Party::relinkMembers();
  EXPECT_EQ(rows.elementAt(0)->c, Char::gIPtr());
  // Relinking also drops stale links: this character is no longer in the map's list, so its row
  // goes back to null.
  EXPECT_EQ(rows.elementAt(1)->c, nullptr);
  EXPECT_EQ(rows.elementAt(2)->c, away);
  EXPECT_TRUE(me().Party());
  EXPECT_TRUE(away->Party());
  EXPECT_FALSE(Char().Party());
  // Unlinking a shared id clears only the first row.
  rows.addElement(std::make_shared<Party>(3, 0, "twin", false));
  Party::unlinkMember(3);
  EXPECT_EQ(rows.elementAt(2)->c, nullptr);
  EXPECT_EQ(rows.elementAt(3)->c, away);
  // An id without a row is ignored.
  Party::unlinkMember(99);
  rows.removeAllElements();
  EXPECT_FALSE(me().Party());
}

TEST_F(RecordsTest, FindPartyRowsAndTheClassIcons) {
  // This form takes class, level, name and size, and links to nobody: the character id stays 0 and
  // the lock is off. Class 5 gives icon 676.
  Party row(5, 200, "leader", 4);
  EXPECT_EQ(row.name, "leader");
  EXPECT_EQ((std::vector<int>{row.level, row.size, row.charId, row.iconId, row.isLock}),
            (std::vector<int>{200, 4, 0, 676, 0}));
  EXPECT_EQ(row.c, nullptr);
  const int icons[] = {647, 1182, 1181, 643, 645, 676, 1119, 0, 0};
  // Class -1 is tested as out of range and must give 0; the condition keeps it from indexing the
  // array.
  for (int k = -1; k < 8; ++k) EXPECT_EQ(Party::classIcon(k), k < 0 ? 0 : icons[k]) << k;
}

TEST_F(RecordsTest, FriendAndMemberRows) {
  Friend f("Ann", 4);
  EXPECT_EQ(f.friendName, "Ann");
  EXPECT_EQ(f.type, 4);
  Member m(1, 40, 2, "Bob", 1500, true);
  EXPECT_EQ(m.name, "Bob");
  EXPECT_EQ((std::vector<int>{m.iconId, m.level, m.type, m.pointClan, m.pointClanWeek, m.isOnline}),
            (std::vector<int>{1182, 40, 2, 1500, 0, 1}));
  // Class 9 is past the icon table and gives 0, as a negative class does for party rows.
  EXPECT_EQ(Member(9, 1, 0, "x", 0, false).iconId, 0);
}

TEST_F(RecordsTest, TheClanLogInBothLanguages) {
  // Fields are name, type, amount and time. Types 0 to 5 each pick a colour and a phrase, type 0
  // leaves the name out, and any other type, such as 9, prints the name alone. Outer blanks are
  // trimmed, empty lines vanish, and amounts get a dot every three digits, with the sign kept:
  // -1234 becomes -1.234.
  const std::string text =
      "Ann,3,1500000,12/05 10h\n"
      "  ,0,20000,t1  \n"
      "\n"
      "   \n"
      "Cid,9,5,x\n"
      "Dan,4,-1234,t2\n"
      "Eve,1,7,t3\n"
      "Fay,2,8,t4\n"
      "Gus,5,999,t5";
  for (int lang : {0, 1}) {
    SCOPED_TRACE(lang);
    mResources::setLanguage(lang);
    const auto& w = mResources::t().clanLogPhrases;
    Clan clan;
    // buildLog replaces an earlier log and does not append to it.
    clan.log = "old";
    clan.buildLog(text);
    EXPECT_EQ(clan.log, "c1Ann " + w[4] + " 1.500.000 " + w[0] + " 12/05 10h\n" +  //
                            "c0" + w[1] + " 20.000 " + w[0] + " t1\n" +            //
                            "Cid\n" +                                              //
                            "c1Dan" + w[5] + " -1.234 " + w[0] + " t2\n" +         //
                            "c1Eve " + w[2] + " 7 " + w[0] + " t3\n" +             //
                            "c2Fay " + w[3] + " 8 " + w[0] + " t4\n" +             //
                            "c2Gus " + w[6] + " 999 " + w[0] + " t5\n");
  }
  // The loop ended with language 1, so this reads the English phrase before the switch back to 0.
  EXPECT_EQ(mResources::t().clanLogPhrases[1], "Establish clan, budget has");
  mResources::setLanguage(0);
  EXPECT_EQ(mResources::t().clanLogPhrases[4], "rút quỹ gia tộc, ngân sách giảm");
}

TEST_F(RecordsTest, TheClanLogStopsAtABadLineKeepingWhatCameBefore) {
  struct Case {
    const char* text;
    bool fails;
    const char* log;
  };
  // In most failing cases the line after the bad one, "Cid,9", would be valid by itself. Its
  // absence from the log shows that reading stops at the error and does not skip over it.
  const Case cases[] = {
      {"", false, ""},
      {"\n \n", false, ""},
      {"Ann,9,1,t\nBob\nCid,9", true, "Ann\n"},         // fewer than two fields
      {"Ann,9,1,t\nBob,x3,1,t\nCid,9", true, "Ann\n"},  // a type that is not a number
      {"Ann,9,1,t\nBob, 3,1,t", true, "Ann\n"},         // blanks inside a field stay
      {"Ann,9,1,t\nBob,3,1\nCid,9", true, "Ann\n"},     // type 3 without its time
      {"Bob,6,1", false, "Bob\n"},                      // other types need no more
  };
  for (const Case& k : cases) {
    Clan clan;
    if (k.fails)
      EXPECT_THROW(clan.buildLog(k.text), GameError) << k.text;
    else
      clan.buildLog(k.text);
    // The log is compared after a throw too, so lines must be added as they are read and not only
    // at the end.
    EXPECT_EQ(clan.log, k.log) << k.text;
  }
  Clan fresh;
  EXPECT_EQ(fresh.name + fresh.main_name + fresh.reg_date + fresh.alert + fresh.log, "");
  EXPECT_TRUE(fresh.items.empty());
  EXPECT_EQ(fresh.total, 0);
}

TEST_F(RecordsTest, QuestRecords) {
  Task fits(3, 1, "Đi săn", "Một hai ba", {5, -1}, {"bước", std::nullopt}, 2);
  EXPECT_EQ(fits.names, std::vector<std::string>{"Đi săn"});
  EXPECT_EQ(fits.index, 1);
  EXPECT_EQ(fits.count, 2);
  EXPECT_EQ(fits.counts, (std::vector<int16_t>{5, -1}));
  // A step without a name stays an empty optional, distinct from an empty string; likewise the
  // count of -1 above is kept as given.
  EXPECT_FALSE(fits.subNames[1]);
  const std::string longName = "Tiêu diệt thủ lĩnh của bọn cướp ở rừng sâu phía bắc ngôi làng cũ";
  Task wrapped(0, 0, longName, longName, {}, {}, 0);
  const auto& font = mFont::tahoma_7b_white();
  EXPECT_GT(wrapped.names.size(), 1u);
  // Name and details are both wrapped at 155 px with this font, so the same text must give the
  // same lines in both. The size check above makes sure the text really is long enough to wrap.
  EXPECT_EQ(wrapped.names, font.splitFontArray(longName, 155));
  for (const auto& line : wrapped.names) EXPECT_LE(font.getWidth(line), 155) << line;
  EXPECT_EQ(wrapped.details, wrapped.names);

  TaskDanhVong rep(2, "d", 5, 5);
  EXPECT_TRUE(rep.isDone());
  EXPECT_FALSE(TaskDanhVong(2, "d", 4, 5).isDone());

  EXPECT_EQ(Char::findTaskOrder(3), nullptr);
  auto first = std::make_shared<TaskOrder>(3, 0, 10, "a", "b", 7, 20);
  me().taskOrders.addElement(std::make_shared<TaskOrder>(1, 0, 1, "", "", 0, 0));
  me().taskOrders.addElement(first);
  me().taskOrders.addElement(std::make_shared<TaskOrder>(3, 5, 10, "", "", 0, 0));
  // Two orders carry id 3; the search returns the one added first.
  EXPECT_EQ(Char::findTaskOrder(3), first);
  EXPECT_EQ(Char::findTaskOrder(4), nullptr);
  EXPECT_EQ((std::vector<int>{first->count, first->maxCount, first->killId, first->mapId}),
            (std::vector<int>{0, 10, 7, 20}));
}

}  // namespace
}  // namespace qel
