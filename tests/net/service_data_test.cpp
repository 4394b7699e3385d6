// Game-data and resource requests.
#include "service_golden.h"

namespace qel::test {
namespace {

// Checks game-data and resource requests, sent under command -28 with a sub-command first. The
// width of an id depends on the request: requestIcon writes four bytes (300 is 0, 0, 1, 44),
// requestModTemplate two (202 is 0, -54) and requestMaptemplate one (200 is -56). S() fetches the
// catalogue at call time, from the slot bound for the case.
Service& S() {
  return Service::gI();
}

TEST(ServiceData, Golden) {
  runGolden({
      {"updateData", [] { S().updateData(); }, {{-28, bytes({-122})}}},
      {"updateMap", [] { S().updateMap(); }, {{-28, bytes({-121})}}},
      {"updateSkill", [] { S().updateSkill(); }, {{-28, bytes({-120})}}},
      {"updateItem", [] { S().updateItem(); }, {{-28, bytes({-119})}}},
      {"clientOk", [] { S().clientOk(); }, {{-28, bytes({-101})}}},
      {"requestIcon 300", [] { S().requestIcon(300); }, {{-28, bytes({-115, 0, 0, 1, 44})}}},
      {"requestIcon negative", [] { S().requestIcon(-2); }, {{-28, hx("8D FF FF FF FE")}}},
      {"requestMaptemplate 200 as one byte",
       [] { S().requestMaptemplate(200); },
       {{-28, bytes({-109, -56})}}},
      {"requestModTemplate 202",
       [] { S().requestModTemplate(202); },
       {{-28, bytes({-108, 0, -54})}}},
      {"request_imgEffAuto template",
       [] { S().request_imgEffAuto(1, 5); },
       {{-28, bytes({122, 1, 5})}}},
      {"request_imgEffAuto image",
       [] { S().request_imgEffAuto(0, 19); },
       {{-28, bytes({122, 0, 19})}}},
  });
}

}  // namespace
}  // namespace qel::test
