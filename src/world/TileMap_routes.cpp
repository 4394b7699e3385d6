// The map graph of route travel: row m lists the maps one step leads to from map m. For a
// neighbour reached through a map exit, its position in the row is that exit's index in vGo.
#include "world/Places.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// Builds the table of directed edges that planRoute searches; mapGraph keeps one copy for the
// whole run. The order inside a row matters, because exitStep passes a neighbour's position to
// walkIntoExit. Neighbours reached through menus therefore come after the exits, where they shift
// no exit index. A map that is given no row keeps an empty one, and planRoute finds no route from
// it.
std::array<std::vector<int16_t>, TileMap::kMapFiles> makeGraph() {
  std::array<std::vector<int16_t>, TileMap::kMapFiles> g;
  // After a school's exits: the level caves, the sealed row, 113 and 80 of its menus.
  std::vector<int16_t> schoolTail(kLevelCaveEntries.begin(), kLevelCaveEntries.end());
  schoolTail.insert(schoolTail.end(), {kFirstSealedMap, 113, 80});
  auto school = [&](std::initializer_list<int16_t> head) {
    // The head must follow the order of the map's exits. The order of the tail is free, since
    // stepCode picks the menu by map number.
    std::vector<int16_t> row(head);
    row.insert(row.end(), schoolTail.begin(), schoolTail.end());
    return row;
  };
  // A village's exits, then the other villages in the travel menu's order, then the sealed row.
  auto village = [](int16_t map, std::initializer_list<int16_t> exits) {
    std::vector<int16_t> row(exits);
    // The map argument must equal the row's own number, or the village would list itself and lose
    // another one.
    for (const int v : kVillages)
      if (v != map) row.push_back(static_cast<int16_t>(v));
    row.push_back(kFirstSealedMap);
    return row;
  };
  // runRoute leaves maps 0, 56 and 73 through their first character, so the position in these rows
  // is not used as an exit index.
  g[0] = {27};
  g[1] = school({2, 3, 27, 72});
  g[2] = {6, 1};
  g[3] = {1, 4};
  g[4] = {3, 5};
  g[5] = {7, 4};
  g[6] = {7, 2, 20, 21};
  g[7] = {6, 5, 8};
  g[8] = {7, 9};
  g[9] = {8, 10};
  g[10] = village(10, {9, 11});
  g[11] = {12, 10};
  g[12] = {11, 57};
  g[13] = {57, 14};
  g[14] = {13, 15};
  g[15] = {14, 16};
  g[16] = {15, 17};
  g[17] = village(17, {16, 18});
  g[18] = {17, 19};
  g[19] = {18, 58};
  g[20] = {6};
  g[21] = {22, 6};
  g[22] = village(22, {23, 21});
  g[23] = {22, 69, 25};
  g[24] = {59, 36};
  g[25] = {23, 26};
  g[26] = {27, 25};
  g[27] = school({26, 28, 1, 72});
  g[28] = {27, 60};
  g[29] = {60, 30};
  g[30] = {29, 31};
  g[31] = {32, 30};
  g[32] = village(32, {31, 61});
  g[33] = {61, 34};
  g[34] = {35, 33};
  g[35] = {34, 66};
  g[36] = {37, 24};
  g[37] = {36};
  g[38] = village(38, {67, 68});
  g[39] = {72, 46, 40};
  g[40] = {39, 65, 41};
  g[41] = {42, 40, 43};
  g[42] = {62, 41};
  g[43] = village(43, {41, 44});
  g[44] = {43, 45};
  g[45] = {44, 53};
  g[46] = {63, 39, 47};
  g[47] = {46, 48};
  g[48] = village(48, {47, 50});
  g[49] = {50, 51};
  g[50] = {48, 49};
  g[51] = {52, 49};
  g[52] = {51, 64};
  g[53] = {54, 45};
  g[54] = {55, 53};
  g[55] = {54};
  g[56] = {72};
  g[57] = {12, 13};
  g[58] = {19};
  g[59] = {68, 24};
  g[60] = {28, 29};
  g[61] = {33, 32};
  g[62] = {42};
  g[63] = {46};
  g[64] = {52};
  g[65] = {40};
  g[66] = {67, 35};
  g[67] = {66, 38};
  g[68] = {59, 38};
  g[69] = {70, 23};
  g[70] = {69, 71};
  g[71] = {72, 70};
  g[72] = school({71, 39, 1, 27});
  g[73] = {1};
  g[80] = {81, 82, 83};
  g[81] = {80, 84};
  g[82] = {80, 85};
  g[83] = {80, 86};
  g[84] = {81, 87};
  g[85] = {82, 88};
  g[86] = {83, 89};
  // Map 90 is reached from 87, 88 and 89 but has no row, so a route can end there and none can
  // start there.
  g[87] = {84, 90};
  g[88] = {85, 90};
  g[89] = {86, 90};
  g[91] = {92};
  g[92] = {91, 93};
  g[93] = {92};
  g[94] = {95};
  g[95] = {94, 96};
  g[96] = {95, 97};
  g[97] = {96};
  g[98] = {99};
  // Not in numeric order: 101 is at position 1 and 100 at position 2. Sorting the row would send
  // the walk into the wrong exit.
  g[99] = {98, 101, 100, 102};
  g[100] = {99, 103};
  g[101] = {99, 103};
  g[102] = {99, 103};
  g[103] = {101, 102, 104, 100};
  g[104] = {103};
  g[105] = {107, 106, 108};
  g[106] = {105, 109};
  g[107] = {105, 109};
  g[108] = {105, 109};
  g[109] = {106, 107, 108};
  g[112] = {113};
  g[113] = {112};
  g[114] = {115};
  g[115] = {114, 116};
  g[116] = {115};
  g[125] = {126};
  g[126] = {125, 127};
  g[127] = {126, 128};
  g[128] = {127};
  g[134] = {138};
  g[135] = {138};
  g[136] = {138};
  g[137] = {138};
  g[138] = {134, 135, 136, 137};
  g[139] = {140};
  // Links a chain: row 141 becomes {140, 142}. Its ends, 139 and 148, have one neighbour and are
  // set apart. The casts are needed because a braced list refuses to narrow an int.
  for (int m = 140; m <= 147; ++m)
    g[m] = {static_cast<int16_t>(m - 1), static_cast<int16_t>(m + 1)};
  g[148] = {147};
  g[157] = {158, 159};
  g[158] = {157, 159};
  g[159] = {158, 157};
  return g;
}

}  // namespace

const std::array<std::vector<int16_t>, TileMap::kMapFiles>& TileMap::mapGraph() {
  // Built on the first call, and the language makes that safe when several threads call at once.
  // The returned reference stays valid afterwards.
  static const auto graph = makeGraph();
  return graph;
}

}  // namespace qel
