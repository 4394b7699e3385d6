// The part effect cache and the head and body pictures of a mounted character.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "host/GameCanvas.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/CharPartInfo.h"
#include "world/DataSkillEff.h"
#include "world/Item.h"
#include "world/Part.h"

namespace qel {

namespace {

constexpr int kPurgeAfterSeconds = 201;
constexpr int kPurgeEveryTicks = 200;

enum class Mode { ride, jump, wheelie };
enum class Mount { wolf, moto485, moto524, other };

Mode modeOf(const Char& c) {
  if (c.statusMe == 3) return Mode::jump;  // a jump during a wheelie is a jump
  return c.isBocdau ? Mode::wheelie : Mode::ride;
}

Mount mountOf(int templateId) {
  switch (templateId) {
    case 443:
    case 523: return Mount::wolf;
    case 485: return Mount::moto485;
    case 524: return Mount::moto524;
    default: return Mount::other;
  }
}

struct Offset {
  int dx = 0, dy = 0;
};

// Built-in body pictures: riding and jumping (or wheelie) image, then the offsets riding on a
// wolf, on 485 and on 524, then the same jumping or in a wheelie. Other mounts: 0, 0.
struct BodyRow {
  int id, rideImage, jumpImage;
  int rideWolfDx, rideWolfDy, ride485Dx, ride485Dy, ride524Dx, ride524Dy;
  int jumpWolfDx, jumpWolfDy, jump485Dx, jump485Dy, jump524Dx, jump524Dy;
};

// The first row serves every body id not listed; the others are in id order.
constexpr BodyRow kBodyRows[] = {
    {-1, 9, 13, 2, -1, 0, 0, -5, -2, 3, -3, 0, -4, -7, -6},
    {1, 9, 13, 2, -1, 0, 0, -5, -2, 4, -4, -1, -4, -8, -6},
    {3, 41, 45, 0, -3, 0, -1, -5, -3, 4, -4, -1, -4, -8, -6},
    {5, 70, 73, 0, -2, -1, -1, -6, -2, 4, -3, -1, -4, -9, -7},
    {7, 97, 101, 0, -2, -1, -1, -6, -2, 4, -3, -1, -4, -9, -7},
    {10, 133, 137, 0, -2, -1, -1, -6, -2, 4, -3, -1, -4, -9, -7},
    {18, 369, 365, 0, -2, -1, -1, -6, -2, 4, -3, -1, -4, -9, -7},
    {20, 395, 391, 0, -2, -1, -1, -6, -2, 4, -3, -1, -4, -9, -7},
    {22, 421, 417, 0, -2, -1, -1, -6, -2, 4, -3, -1, -4, -9, -7},
    {29, 468, 472, 0, -2, 0, -1, -6, -2, 1, -3, -3, -3, -11, -6},
    {32, 502, 506, 0, -2, 0, -1, -6, -2, 1, -3, -3, -3, -11, -6},
    {34, 540, 531, 0, -2, 0, -1, -5, -2, 3, -3, -1, -4, -8, -7},
    {36, 555, 559, 0, -2, 0, -1, -5, -2, 3, -3, -1, -4, -8, -7},
    {38, 794, 798, 0, -2, 0, -1, -5, -2, 3, -3, -1, -4, -8, -7},
    {42, 966, 970, 0, -2, 0, -1, -5, -2, 3, -3, -1, -4, -8, -7},
    {94, 1139, 1142, 0, -2, 0, -1, -5, -2, 0, -4, -4, -4, -12, -7},
    {141, 1343, 1348, -2, -1, -3, 0, -7, -1, 3, -4, -1, -4, -9, -7},
    {154, 1479, 1487, 0, 0, 0, 1, -3, -1, -3, 0, -8, 0, -15, -3},
    {156, 1502, 1507, 3, -2, 0, 2, -3, 0, 1, -3, -4, -3, -10, -7},
    {157, 1808, 1812, 0, -1, -1, -1, -6, -2, 4, -4, -1, -4, -8, -7},
    {173, 1834, 1838, 0, -1, -1, -1, -6, -2, 4, -4, -1, -4, -8, -7},
    {180, 1955, 1959, 0, -1, -1, -1, -6, -2, 4, -4, -1, -4, -8, -7},
    {183, 1983, 1987, 0, -1, -1, -1, -6, -2, 4, -4, -1, -4, -8, -7},
    {186, 2135, 2117, 0, -1, -2, -1, -8, -2, -3, -2, -6, -2, -14, -5},
    {189, 2135, 2144, 0, -1, -2, -1, -8, -2, -3, -2, -6, -2, -14, -5},
    {197, 2337, 2342, -3, 0, -4, 0, -5, -1, -1, -4, -5, -4, -10, -6},
    {199, 2363, 2373, -3, 0, -4, 0, -5, -1, -1, -4, -5, -4, -10, -6},
    {206, 2456, 2459, -3, 0, -4, 0, -9, -1, -1, -4, -5, -4, -10, -6},
};

// Built-in head pictures: the image (every mode), then the offsets on 485 riding and jumping (a
// wheelie too). 524 adds (-5, -2) in every mode; any other mount (0, -1) riding, (2, -1) else.
struct HeadRow {
  int id, image;
  int rideDx, rideDy, jumpDx, jumpDy;
};

constexpr HeadRow kHeadRows[] = {
    {-1, 33, -1, -2, 0, -4},     {2, 33, -1, -2, -2, -2},     {11, 147, -2, 0, -2, -2},
    {23, 427, -1, -1, -1, -3},   {24, 430, -1, -1, -1, -3},   {25, 433, 1, -1, 1, -3},
    {26, 436, -2, 0, -2, -2},    {27, 439, -2, 0, -2, -2},    {28, 442, -2, 0, -2, -2},
    {112, 148, -1, -1, -1, -3},  {113, 443, -3, 0, -3, -2},   {124, 1235, -1, -1, -1, -3},
    {125, 1237, -1, -1, -3, -2}, {126, 1255, -1, -1, -3, -3}, {127, 1257, -3, -1, -3, -3},
    {137, 1309, -2, 0, -2, -2},  {138, 1311, -2, 0, -2, -2},  {139, 1315, 0, -2, 0, -4},
    {140, 1313, 1, -1, 1, -3},   {146, 1416, -1, 0, -1, -2},  {147, 1418, -4, -1, -4, -3},
    {148, 1422, -2, -1, -2, -3}, {149, 1424, -4, -1, -4, -3}, {150, 1441, -2, -1, -2, -3},
    {151, 1439, -4, -1, -4, -3}, {152, 1447, -1, -1, -1, -3}, {153, 1445, -2, 0, -2, -2},
    {158, 1585, -4, 0, -4, -2},  {159, 1589, -2, 0, -2, -2},  {160, 1587, 0, 1, 0, -1},
    {161, 1595, 1, 0, 1, -2},    {162, 1597, -7, 0, -7, -2},  {163, 1604, -5, 1, -5, -1},
    {179, 1978, 1, 0, 1, -2},    {182, 2006, 1, 0, 1, -2},    {185, 2129, -6, 0, -6, -2},
    {188, 2156, -2, 0, -2, -2},  {205, 2451, -2, 0, -2, -2},  {210, 2519, -2, -2, -2, -4},
    {211, 2521, -3, 0, -3, -2},  {212, 2523, -4, 1, -4, -1},  {213, 2525, 0, 0, -2, -2},
    {214, 2526, -1, 0, -1, -2},
};

// The listed rows are in increasing id order, so that rowOf can search them.
template <class Row, size_t N>
constexpr bool listedInOrder(const Row (&rows)[N]) {
  for (size_t i = 2; i < N; ++i)
    if (rows[i - 1].id >= rows[i].id) return false;
  return true;
}
static_assert(listedInOrder(kBodyRows) && listedInOrder(kHeadRows));

// The row of the part id, or the first row when it is not listed.
template <class Row, size_t N>
const Row& rowOf(const Row (&rows)[N], int id) {
  auto it = std::lower_bound(std::begin(rows) + 1, std::end(rows), id,
                             [](const Row& r, int v) { return r.id < v; });
  return it != std::end(rows) && it->id == id ? *it : rows[0];
}

Offset bodyOffset(const BodyRow& r, Mount mount, Mode mode) {
  const bool riding = mode == Mode::ride;
  switch (mount) {
    case Mount::wolf:
      return riding ? Offset{r.rideWolfDx, r.rideWolfDy} : Offset{r.jumpWolfDx, r.jumpWolfDy};
    case Mount::moto485:
      return riding ? Offset{r.ride485Dx, r.ride485Dy} : Offset{r.jump485Dx, r.jump485Dy};
    case Mount::moto524:
      return riding ? Offset{r.ride524Dx, r.ride524Dy} : Offset{r.jump524Dx, r.jump524Dy};
    default: return {};
  }
}

// Deliberate: head 2 in a wheelie takes the offsets of the first row, not its own jump values.
const HeadRow& headOffsetRow(const HeadRow& row, Mode mode) {
  return mode == Mode::wheelie && row.id == 2 ? kHeadRows[0] : row;
}

Offset headOffset(const HeadRow& row, Mount mount, Mode mode) {
  const HeadRow& r = headOffsetRow(row, mode);
  const bool riding = mode == Mode::ride;
  Offset o = riding ? Offset{r.rideDx, r.rideDy} : Offset{r.jumpDx, r.jumpDy};
  if (mount == Mount::moto524) {
    o.dx -= 5;
    o.dy -= 2;
  } else if (mount != Mount::moto485) {
    o.dx += riding ? 0 : 2;
    o.dy -= 1;
  }
  return o;
}

const PartInfoTable& serverTable(bool head, Mode mode) {
  auto& s = CharPartInfo::st();
  switch (mode) {
    case Mode::jump: return head ? s.headJumpTable : s.bodyJumpTable;
    case Mode::wheelie: return head ? s.headWheelieTable : s.bodyWheelieTable;
    default: return head ? s.headRideTable : s.bodyRideTable;
  }
}

struct Picture {
  int image;
  Offset offset;
};

// The server's picture of the part on the mount: the part's picture at frame (the node's
// imageId when the part table has no such part) with the mount node's offsets.
std::optional<Picture> serverPicture(const PartInfoTable& table, int partId, int mountId,
                                     const std::shared_ptr<Part>& part, int frame) {
  auto entry = table.get(std::to_string(partId));
  if (!entry) return std::nullopt;
  auto mount = entry->mountTable.get(std::to_string(mountId));
  if (!mount) return std::nullopt;
  const int image = part ? need(at(part->pi, frame), "missing part picture").id : entry->imageId;
  return Picture{image, {mount->dx, mount->dy}};
}

// The template id of the mount in slot 4, which must hold one.
int mountTemplateId(const Char& c) {
  const auto& mount = need(at(c.arrItemMounts, 4), "no mount in slot 4");
  return need(mount.template_, "mount without template").id;
}

// Both pictures: the offsets reset, then the server's picture for the mode when it has one,
// else the built-in row's.
template <class BuiltIn>
int mountedPicture(const Char& c, int partId, bool head, int& dx, int& dy, BuiltIn builtIn) {
  dx = dy = 0;
  const int mountId = mountTemplateId(c);
  const std::shared_ptr<Part>& part = at(GameScr::st().parts, partId);
  const Mode mode = modeOf(c);
  auto p = serverPicture(serverTable(head, mode), partId, mountId, part, c.mountedPartFrame);
  if (!p) p = builtIn(mountOf(mountId), mode);
  dx = p->offset.dx;
  dy = p->offset.dy;
  return p->image;
}

}  // namespace

std::shared_ptr<DataSkillEff> Char::cachedPartEffect(int id, bool isMountEffect) {
  auto& cache = st().partEffectCache;
  const std::string key = std::to_string(id);
  auto e = cache.get(key);
  if (!e) {
    e = std::make_shared<DataSkillEff>(static_cast<int16_t>(id), isMountEffect);
    cache.put(key, e);
  }
  e->timeRemove = Clock::now();
  return e;
}

void Char::purgePartEffectCache() {
  auto& cache = st().partEffectCache;
  const int64_t now = Clock::now();
  for (const auto& [key, e] : cache.snapshot())
    if (e && (now - e->timeRemove) / 1000 >= kPurgeAfterSeconds) cache.remove(key);
}

void Char::updatePartEffectCache() {
  if (imod(GameCanvas::st().gameTick, kPurgeEveryTicks) == 0) purgePartEffectCache();
}

int Char::mountedHeadImage() {
  return mountedPicture(*this, head, true, headMountDx, headMountDy, [this](Mount m, Mode mode) {
    const HeadRow& row = rowOf(kHeadRows, head);
    return Picture{row.image, headOffset(row, m, mode)};
  });
}

int Char::mountedBodyImage() {
  return mountedPicture(*this, body, false, bodyMountDx, bodyMountDy, [this](Mount m, Mode mode) {
    const BodyRow& row = rowOf(kBodyRows, body);
    return Picture{mode == Mode::ride ? row.rideImage : row.jumpImage, bodyOffset(row, m, mode)};
  });
}

}  // namespace qel
