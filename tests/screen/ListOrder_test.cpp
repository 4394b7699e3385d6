// The orders of the friend and clan member lists against the exchange sorts the game ran (kept
// here as the reference; the stall list's is with the buying tests): lists of distinct keys come
// out exactly as the exchange sort leaves them, in every mode; lists with ties come out with the
// same keys in the same places, the tied entries in the order they came in, where the exchange
// sort's swaps with third entries move them about. The reference is quadratic; the lists here are
// short.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Text.h"
#include "screen/SocialTestSupport.h"
#include "world/Friend.h"
#include "world/Member.h"

namespace qel {
namespace {

// The exchange sort: for each i, each later j whose entry goes before the one held for i is
// swapped in, and that entry is held for i from then on.
template <class T, class Before>
void exchangeSort(std::vector<T>& v, Before goesBefore) {
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    T cur = v[i];
    for (size_t j = i + 1; j < v.size(); ++j) {
      if (!goesBefore(v[j], cur)) continue;
      v[i] = v[j];
      v[j] = cur;
      cur = v[i];
    }
  }
}

// A small deterministic stream of numbers.
struct Numbers {
  uint32_t s;
  int next(int n) {
    s = s * 1664525u + 1013904223u;
    return static_cast<int>((s >> 8) % static_cast<uint32_t>(n));
  }
};

class ListOrderTest : public test::SocialTest {};

// The entries of `in` at the places listed, in that order.
template <class T>
std::vector<T> picked(const std::vector<T>& in, const std::vector<int>& places) {
  std::vector<T> out;
  for (int i : places) out.push_back(in[static_cast<size_t>(i)]);
  return out;
}

// The entries of `in` grouped by rank, lowest first, each group in the order its entries came.
template <class T>
std::vector<T> inArrivalWithinRanks(const std::vector<T>& in, const std::vector<int>& rankOf) {
  std::vector<T> out;
  const int ranks = rankOf.empty() ? 0 : *std::max_element(rankOf.begin(), rankOf.end()) + 1;
  for (int r = 0; r < ranks; ++r)
    for (size_t i = 0; i < in.size(); ++i)
      if (rankOf[i] == r) out.push_back(in[i]);
  return out;
}

// A long list over a few keys: a sort that keeps ties only in short runs (an insertion sort of
// a few entries) moves them here.
constexpr int kLongList = 400;

// --- Friends ---

using FriendPtr = std::shared_ptr<Friend>;

bool friendGoesBefore(const FriendPtr& b, const FriendPtr& a) {
  return b->type > a->type || (b->type == a->type && u16compare(a->friendName, b->friendName) > 0);
}

std::vector<FriendPtr> sortedFriends(const std::vector<FriendPtr>& in) {
  auto& list = GameScr::st().vFriend;
  list.removeAllElements();
  for (const auto& f : in) list.addElement(f);
  GameScr::sortList(FriendList::friends);
  return list.snapshot();
}

std::vector<std::string> friendKeys(const std::vector<FriendPtr>& v) {
  std::vector<std::string> out;
  for (const auto& f : v) out.push_back(std::to_string(f->type) + " " + f->friendName);
  return out;
}

TEST_F(ListOrderTest, FriendsWithDistinctKeysComeOutAsTheExchangeSortLeavesThem) {
  Numbers n{7};
  for (int size : {0, 1, 2, 3, 17, 200}) {
    std::vector<FriendPtr> in;
    for (int i = 0; i < size; ++i)
      in.push_back(
          std::make_shared<Friend>("n" + std::to_string(n.next(100000)) + "-" + std::to_string(i),
                                   static_cast<int8_t>(n.next(5))));
    std::vector<FriendPtr> reference = in;
    exchangeSort(reference, friendGoesBefore);
    EXPECT_EQ(sortedFriends(in), reference) << size;
  }
}

TEST_F(ListOrderTest, TiedFriendsKeepTheirOrderWhereTheExchangeSortMovesThem) {
  auto f = [](const char* name, int type) {
    return std::make_shared<Friend>(name, static_cast<int8_t>(type));
  };
  struct Case {
    const char* what;
    std::vector<FriendPtr> in;
    std::vector<int> order;  // the places of `in` the sorted list shows
    bool sameAsExchange;     // the exchange sort leaves the very same order
  };
  const Case cases[] = {
      {"two alike ahead of a smaller name", {f("b", 1), f("b", 1), f("a", 1)}, {2, 0, 1}, false},
      {"two alike behind it", {f("a", 1), f("b", 1), f("b", 1)}, {0, 1, 2}, true},
      {"alike around a higher status", {f("x", 1), f("y", 3), f("x", 1)}, {1, 0, 2}, true},
      {"three alike and others",
       {f("c", 2), f("c", 2), f("a", 4), f("c", 2), f("b", 2)},
       {2, 4, 0, 1, 3},
       false},
      {"all alike", {f("", 0), f("", 0), f("", 0)}, {0, 1, 2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<FriendPtr> got = sortedFriends(c.in);
    EXPECT_EQ(got, picked(c.in, c.order));
    std::vector<FriendPtr> reference = c.in;
    exchangeSort(reference, friendGoesBefore);
    EXPECT_EQ(friendKeys(got), friendKeys(reference));
    EXPECT_EQ(got == reference, c.sameAsExchange);
  }
}

TEST_F(ListOrderTest, ALongListOfFewKeysKeepsEachKeysFriendsInTheirOrder) {
  // The keys in the order the list shows them: higher status first, then the name.
  const std::pair<int, const char*> keys[] = {{4, "an"}, {2, "an"}, {2, "bo"}, {0, ""}, {0, "an"}};
  Numbers n{3};
  std::vector<FriendPtr> in;
  std::vector<int> rankOf;
  for (int i = 0; i < kLongList; ++i) {
    const int k = n.next(static_cast<int>(std::size(keys)));
    in.push_back(std::make_shared<Friend>(keys[k].second, static_cast<int8_t>(keys[k].first)));
    rankOf.push_back(k);
  }
  EXPECT_EQ(sortedFriends(in), inArrivalWithinRanks(in, rankOf));
}

// --- Clan members ---

using MemberPtr = std::shared_ptr<Member>;

// The clan window's rule of whether b goes before cur, for the two options.
bool memberGoesBefore(const Member& b, const Member& cur, bool onlineFirst, bool byWeek) {
  if (onlineFirst) {
    if (!b.isOnline) return false;
    if (!cur.isOnline) return true;
  }
  auto higher = [](int x, int y) { return x == y ? 0 : (x > y ? 1 : -1); };
  const int keys[2][3] = {{higher(b.type, cur.type), higher(b.pointClan, cur.pointClan),
                           higher(b.pointClanWeek, cur.pointClanWeek)},
                          {higher(b.pointClanWeek, cur.pointClanWeek),
                           higher(b.pointClan, cur.pointClan), higher(b.type, cur.type)}};
  for (int d : keys[byWeek ? 1 : 0])
    if (d != 0) return d > 0;
  if (!byWeek && b.level != cur.level) return b.level > cur.level;
  if (byWeek && b.level != cur.level) return false;
  return u16compare(cur.name, b.name) > 0;
}

std::vector<MemberPtr> sortedMembers(const std::vector<MemberPtr>& in, bool online, bool week) {
  auto& s = GameScr::st();
  s.vClan.removeAllElements();
  for (const auto& m : in) s.vClan.addElement(m);
  s.isViewClanMemOnline = online;
  s.isViewClanWeekFirst = week;
  GameScr::sortClan();
  s.isViewClanMemOnline = s.isViewClanWeekFirst = false;
  return s.vClan.snapshot();
}

MemberPtr member(const std::string& name, int type, int point, int week, int level, bool online) {
  auto m = std::make_shared<Member>(0, level, type, name, point, online);
  m->pointClanWeek = week;
  return m;
}

TEST_F(ListOrderTest, MembersWithDistinctKeysComeOutAsTheExchangeSortLeavesThemInEveryMode) {
  Numbers n{11};
  for (bool online : {false, true}) {
    for (bool week : {false, true}) {
      for (int size : {0, 1, 5, 150}) {
        SCOPED_TRACE(std::string(online ? "online first, " : "") + (week ? "by week, " : "") +
                     std::to_string(size));
        std::vector<MemberPtr> in;
        // Distinct weekly contributions: no two members tie on the keys before the level (the
        // order by week compares levels only for equality). Offline members, which the online
        // order never compares with each other, are there only where it is off.
        for (int i = 0; i < size; ++i)
          in.push_back(member("m" + std::to_string(n.next(1000)) + "-" + std::to_string(i),
                              n.next(5), n.next(50), i * 7 % 1009, n.next(20),
                              online || n.next(2) == 0));
        std::vector<MemberPtr> reference = in;
        exchangeSort(reference, [&](const MemberPtr& b, const MemberPtr& cur) {
          return memberGoesBefore(*b, *cur, online, week);
        });
        EXPECT_EQ(sortedMembers(in, online, week), reference);
      }
    }
  }
}

TEST_F(ListOrderTest, TiedMembersKeepTheirOrderWhereTheExchangeSortMovesThem) {
  struct Case {
    const char* what;
    bool online, week;
    std::vector<MemberPtr> in;
    std::vector<int> order;
    bool sameAsExchange;
  };
  const Case cases[] = {
      {"alike members ahead of a higher role",
       false,
       false,
       {member("a", 0, 0, 0, 10, true), member("a", 0, 0, 0, 10, true),
        member("b", 4, 0, 0, 10, true)},
       {2, 0, 1},
       false},
      {"offline members stay in their order",
       true,
       false,
       {member("z", 4, 0, 0, 10, false), member("a", 0, 0, 0, 10, false),
        member("m", 1, 0, 0, 10, true)},
       {2, 0, 1},
       false},
      {"by week, levels apart are not moved by the level",
       false,
       true,
       {member("c", 0, 0, 0, 10, true), member("a", 0, 0, 0, 20, true),
        member("b", 0, 0, 0, 10, true)},
       {2, 1, 0},
       true},
      {"by week, names within one level",
       false,
       true,
       {member("d", 0, 0, 5, 10, true), member("c", 0, 0, 0, 30, true),
        member("b", 0, 0, 5, 10, true), member("a", 0, 0, 0, 30, true)},
       {2, 0, 3, 1},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<MemberPtr> got = sortedMembers(c.in, c.online, c.week);
    EXPECT_EQ(got, picked(c.in, c.order));
    std::vector<MemberPtr> reference = c.in;
    exchangeSort(reference, [&](const MemberPtr& b, const MemberPtr& cur) {
      return memberGoesBefore(*b, *cur, c.online, c.week);
    });
    EXPECT_EQ(got == reference, c.sameAsExchange);
  }
}

TEST_F(ListOrderTest, ALongListOfFewKeysKeepsEachKeysMembersInTheirOrderInEveryMode) {
  struct Case {
    const char* what;
    bool online, week;
    // The keys in the order the list shows them; the members of one row are alike to the order.
    std::vector<std::vector<MemberPtr>> ranks;
  };
  const Case cases[] = {
      {"by role",
       false,
       false,
       {{member("a", 4, 0, 0, 10, true)},
        {member("b", 2, 50, 0, 10, false)},
        {member("c", 2, 50, 0, 10, true)},
        {member("a", 0, 9, 3, 20, true)},
        {member("a", 0, 9, 3, 5, false)}}},
      {"online first: every offline member alike",
       true,
       false,
       {{member("b", 3, 0, 0, 10, true)},
        {member("a", 1, 0, 0, 10, true)},
        {member("z", 4, 90, 0, 10, false), member("a", 0, 0, 0, 1, false),
         member("m", 2, 5, 7, 30, false)}}},
      {"by week",
       false,
       true,
       {{member("x", 0, 0, 9, 10, true)},
        {member("x", 0, 7, 4, 10, true)},
        {member("x", 3, 0, 4, 10, true)},
        {member("x", 0, 0, 4, 10, false)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Numbers n{5};
    std::vector<MemberPtr> in;
    std::vector<int> rankOf;
    for (int i = 0; i < kLongList; ++i) {
      const int r = n.next(static_cast<int>(c.ranks.size()));
      const auto& alike = c.ranks[static_cast<size_t>(r)];
      const Member& m = *alike[static_cast<size_t>(n.next(static_cast<int>(alike.size())))];
      in.push_back(member(m.name, m.type, m.pointClan, m.pointClanWeek, m.level, m.isOnline));
      rankOf.push_back(r);
    }
    EXPECT_EQ(sortedMembers(in, c.online, c.week), inArrivalWithinRanks(in, rankOf));
  }
}

}  // namespace
}  // namespace qel
