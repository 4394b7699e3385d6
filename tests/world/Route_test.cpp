/*
 * Checks the route planner behind TileMap::planRoute in three ways. A table of queries pins exact
 * routes, compared as text so that a mismatch prints both; a second table holds queries that must
 * give an empty route. The last test asks for a route between every pair of maps and checks each
 * move against the map graph and the extra links the query opens. Small builders fill in the
 * common fields, so a case states its start, its target and what differs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "world/TileMap.h"

namespace qel {
namespace {

using Step = TileMap::RouteStep;
using Query = TileMap::RouteQuery;

Step plain(int m) {
  return Step{m};
}
// A menu step names the map where the menu is opened, and the step after it is where the option
// leads: "1[8,2,0] 72" uses npc 8 on map 1 and arrives at 72.
Step menu(int m, int npc, int index, int option) {
  return Step{m, true, npc, index, option};
}

std::string show(const TileMap::Route& r) {
  std::string s;
  for (const Step& st : r) {
    if (!s.empty()) s += " ";
    s += std::to_string(st.map);
    if (st.menu)
      s += "[" + std::to_string(st.npc) + "," + std::to_string(st.menuIndex) + "," +
           std::to_string(st.option) + "]";
  }
  return s;
}

// Quest 9 as the default opens the menu links between hubs; at 8, the way from 1 to 72 has to go
// round through 22 and 43.
Query query(int from, int target, int ctaskId = 9) {
  Query q;
  q.from = from;
  q.target = target;
  q.ctaskId = ctaskId;
  return q;
}

TEST(Route, ShortestRoutesUseExitsMenusAndTheToken) {
  struct Case {
    std::string name;
    Query q;
    TileMap::Route want;
  };
  // q is taken by value, so a change stays in the one case it was made for.
  auto with = [](Query q, auto change) {
    change(q);
    return q;
  };
  // A move by menu counts like a walk through an exit, so 0 to 5 walks to 27 and takes the menu
  // there: six maps instead of the ten below quest 9.
  std::vector<Case> cases = {
      {"the target itself", query(5, 5), {plain(5)}},
      {"2 to 4 over exits", query(2, 4), {plain(2), plain(1), plain(3), plain(4)}},
      {"1 to 72, a hub link", query(1, 72), {menu(1, 8, 2, 0), plain(72)}},
      {"1 to 72 below quest 9",
       query(1, 72, 8),
       {plain(1), plain(2), plain(6), plain(21), menu(22, 7, 6, 0), plain(43), plain(41), plain(40),
        plain(39), plain(72)}},
      {"0 to 5",
       query(0, 5),
       {plain(0), menu(27, 8, 0, 0), plain(1), plain(3), plain(4), plain(5)}},
      {"0 to 5 below quest 9",
       query(0, 5, 8),
       {plain(0), plain(27), plain(26), plain(25), plain(23), plain(22), plain(21), plain(6),
        plain(7), plain(5)}},
      {"1 to 91", query(1, 91), {menu(1, 0, 2, 1), plain(91)}},
      {"1 to 157", query(1, 157), {menu(1, 0, 2, 6), plain(157)}},
      {"1 to 80", query(1, 80), {menu(1, 0, 1, 1), plain(80)}},
      {"ring to ring", query(10, 43), {menu(10, 7, 6, 0), plain(43)}},
      {"ring to 48", query(17, 48), {menu(17, 7, 7, 0), plain(48)}},
      {"ring to 139", query(22, 139), {menu(22, 5, 2, 0), plain(139)}},
      {"hub to 139", query(27, 139), {menu(27, 5, 2, 0), plain(139)}},
      {"hub to 113", query(72, 113), {menu(72, 25, 4, 0), plain(113)}},
      {"PK side to 98", query(1, 98), {menu(1, 25, 3, 0), plain(98)}},
      {"other side to 104",
       with(query(1, 104), [](Query& q) { q.pkSide = false; }),
       {menu(1, 25, 3, 1), plain(104)}},
      {"a long menu keeps its index whole",
       with(query(1, 113), [](Query& q) { q.npc25Menu = 20; }),
       {menu(1, 25, 23, 0), plain(113)}},
      {"the quest-order map",
       with(query(27, 60), [](Query& q) { q.orderMap = 60; }),
       {menu(27, 25, 1, 3), plain(60)}},
      {"a quest-order map outside the maps is not linked",
       with(query(27, 60), [](Query& q) { q.orderMap = 300; }),
       {plain(27), plain(28), plain(60)}},
      {"the token to 136",
       with(query(1, 136), [](Query& q) { q.isUseCL = true; }),
       {plain(1), plain(138), plain(136)}},
      {"equal distances settle the lower id first",
       query(99, 103),
       {plain(99), plain(100), plain(103)}},
      {"a clone below quest 15 does not enter 7",
       with(query(6, 5),
            [](Query& q) {
              q.isNhanban = true;
              // 14 is the last quest that keeps a clone out of map 7: it goes round by 2, 1, 3 and
              // 4, while 15 allows 6, 7, 5.
              q.ctaskId = 14;
            }),
       {plain(6), plain(2), plain(1), plain(3), plain(4), plain(5)}},
      {"a clone at quest 15 does",
       with(query(6, 5),
            [](Query& q) {
              q.isNhanban = true;
              q.ctaskId = 15;
            }),
       {plain(6), plain(7), plain(5)}},
  };
  for (const Case& c : cases) EXPECT_EQ(show(TileMap::planRoute(c.q)), show(c.want)) << c.name;
}

TEST(Route, UnreachableTargetsAndMapsOutsideTheGraphGiveNoRoute) {
  struct Case {
    std::string name;
    Query q;
  };
  auto clone = [](int from, int target, int ctaskId) {
    Query q = query(from, target, ctaskId);
    q.isNhanban = true;
    return q;
  };
  for (const Case& c : std::vector<Case>{
           {"136 without the token", query(1, 136)},
           {"an empty row as target", query(1, 74)},
           {"an empty row as start", query(74, 1)},
           {"target 160", query(1, 160)},
           {"target -1", query(1, -1)},
           {"start 160", query(160, 1)},
           {"start -1", query(-1, 1)},
           {"a clone at quest 5 into a hub", clone(2, 1, 5)},
           {"a clone at quest 5 through hubs", clone(1, 72, 5)},
           {"a clone at quest 14 past 7", clone(6, 8, 14)},
       }) {
    // An empty route is the answer when there is no way; a start equal to its target still gives
    // one step.
    EXPECT_TRUE(TileMap::planRoute(c.q).empty()) << c.name;
  }
}

TEST(Route, EveryMapPairIsSearchedAndEveryRouteFollowsTheGraph) {
  const auto& graph = TileMap::mapGraph();
  // Tells whether a link exists and leaves quest and clone limits aside; those are held by the
  // tables above.
  auto linked = [&](const Query& q, int p, int c) {
    const auto& row = graph[static_cast<size_t>(p)];
    if (std::find(row.begin(), row.end(), c) != row.end()) return true;
    bool hub = p == 1 || p == 27 || p == 72;
    if (hub && (c == q.orderMap || c == (q.pkSide ? 98 : 104))) return true;
    return q.isUseCL && c == 138;
  };
  int routes = 0;
  for (int variant = 0; variant < 2; ++variant) {
    for (int from = 0; from < TileMap::kMapFiles; ++from) {
      for (int target = 0; target < TileMap::kMapFiles; ++target) {
        // Every link kind once, then a clone early in its quests with the other extra links.
        Query q = query(from, target, variant == 0 ? 40 : 3);
        q.isUseCL = variant == 1;
        q.isNhanban = variant == 1;
        q.pkSide = variant == 0;
        q.orderMap = variant == 0 ? 60 : 44;
        TileMap::Route r = TileMap::planRoute(q);
        // Unreachable pairs are skipped here, so the count at the end guards against a planner
        // that finds nothing.
        if (r.empty()) continue;
        ++routes;
        ASSERT_EQ(r.front().map, from);
        ASSERT_EQ(r.back().map, target);
        ASSERT_FALSE(r.back().menu);
        // A shortest route enters no map twice, so more steps than maps would mean a loop.
        ASSERT_LE(r.size(), static_cast<size_t>(TileMap::kMapFiles));
        for (size_t i = 1; i < r.size(); ++i)
          ASSERT_TRUE(linked(q, r[i - 1].map, r[i].map))
              << from << " to " << target << ": " << show(r);
      }
    }
  }
  EXPECT_GT(routes, 10000);
}

}  // namespace
}  // namespace qel
