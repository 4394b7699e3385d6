/*
 * Plays animations whose template and picture are fetched on demand. playAt() puts an effect into
 * the world's effect list; its steps look up both caches, ask the server for what is absent and
 * hold the animation still until storeTemplate() and storeImage() have filled them in. step() also
 * publishes the template in a per-id array, which paint() reads. The two evictions empty the
 * caches by different clocks: last use for pictures, age for templates.
 */
#include "world/EffectAuto.h"

#include "net/service/Service.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "render/Image.h"
#include "render/MyImage.h"
#include "render/mGraphics.h"
#include "world/EffAtutoTemp.h"

namespace qel {

EffectAutoState& EffectAuto::st() {
  return Slot::current().state<EffectAutoState>();
}

void EffectAuto::playAt(int16_t id, int x, int y, int8_t loop, int seconds, int dir) {
  if (id < 0 || id >= kTemplates)
    throw GameError("auto effect id out of range: " + std::to_string(id));
  auto e = std::make_shared<EffectAuto>();
  e->id = id;
  e->x = x;
  e->y = y;
  // A negative loop sets the endless flag; loop 3 plays three laps, while 0 and 1 both play one.
  // Once an end time is set, step() ignores the loop settings.
  e->isInfinite_loop = loop < 0;
  e->loopCount = loop;
  e->endTime = seconds >= 1
                   ? Clock::now() + static_cast<int32_t>(static_cast<uint32_t>(seconds) * 1000u)
                   : -1;
  e->dir = dir;
  Effect2::st().vEffect2.addElement(e);
}

void EffectAuto::storeTemplate(int16_t id, const std::optional<Bytes>& data) {
  auto& table = st().dataEffAuto;
  const std::string key = std::to_string(id);
  auto entry = table.get(key);
  if (!entry) throw GameError("auto effect template never asked for: " + key);
  // A sequence marks a loaded template, so a repeated answer changes nothing.
  if (entry->frameRunning) return;
  auto t = parseTemplate(id, data);
  if (!t) throw GameError("auto effect template does not parse: " + key);
  // The placeholder is replaced by a new object, so its age counts from the arrival. Running
  // effects pick it up because step() looks the table up each time.
  table.put(key, t);
}

void EffectAuto::storeImage(int16_t id, const Bytes& data) {
  auto& table = st().imgEffAuto;
  const std::string key = std::to_string(id);
  auto holder = table.get(key);
  if (!holder) {
    holder = std::make_shared<MyImage>();
    table.put(key, holder);
  }
  // Decoding into the existing holder lets effects that already share it see the picture. Bytes
  // that do not decode leave it empty, and step() asks again later.
  holder->img = Image::fromBytesOrNull(std::make_shared<const Bytes>(data));
}

// Reads the fields strictly in stream order. Part and frame numbers are not checked against the
// lists here; paint() does that before using them.
std::shared_ptr<EffAtutoTemp> EffectAuto::parseTemplate(int16_t id,
                                                        const std::optional<Bytes>& data) {
  try {
    auto t = std::make_shared<EffAtutoTemp>();
    ByteReader in(need(data ? &*data : nullptr, "no template bytes"));
    const int parts = in.readByte();
    if (parts < 0) throw GameError("negative part count");
    for (int k = 0; k < parts; ++k) {
      // This byte is not kept, but it must be consumed or every later field would be read one byte
      // off.
      in.readByte();
      ImageInfo p;
      p.x0 = in.readUnsignedByte();
      p.y0 = in.readUnsignedByte();
      p.w = in.readUnsignedByte();
      p.h = in.readUnsignedByte();
      t->imginfo.push_back(p);
    }
    const int frames = in.readShort();
    if (frames < 0) throw GameError("negative frame count");
    for (int k = 0; k < frames; ++k) {
      const int n = in.readByte();
      if (n < 0) throw GameError("negative frame part count");
      Frame fr;
      for (int i = 0; i < n; ++i) {
        fr.dx.push_back(in.readShort());
        fr.dy.push_back(in.readShort());
        fr.idImg.push_back(in.readByte());
      }
      t->frameEffAuto.push_back(std::move(fr));
    }
    const int length = in.readShort();
    if (length < 0) throw GameError("negative sequence length");
    std::vector<int16_t> sequence;
    for (int k = 0; k < length; ++k) sequence.push_back(in.readShort());
    // Set last, after all reads have succeeded, since its presence is what marks the template as
    // loaded.
    t->frameRunning = std::move(sequence);
    return t;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Catches failures here so that one effect's error does not stop the update walk over the others.
void EffectAuto::update() {
  try {
    step();
  } catch (const std::exception& e) {
    printLine(std::string("Err update effauto:") + e.what());
  }
}

void EffectAuto::step() {
  auto& s = st();
  const int64_t now = Clock::now();
  const std::string key = std::to_string(id);
  // The array entry is refreshed from the table on each step, so paint() sees a template that has
  // just arrived.
  auto& slot = at(s.arrEffAtutoTemplate, id);
  slot = s.dataEffAuto.get(key);
  std::shared_ptr<EffAtutoTemp> t = slot;
  if (!t) {
    t = std::make_shared<EffAtutoTemp>();
    slot = t;
    s.dataEffAuto.put(key, t);
    // Recording the time of the request holds back the next one; effects with the same id share
    // this placeholder and therefore the wait.
    t->timerequest = now;
    Service::gI().request_imgEffAuto(1, id);
  } else if (!t->frameRunning && now - t->timerequest >= kTemplateRetryMs) {
    t->timerequest = now;
    Service::gI().request_imgEffAuto(1, id);
  }
  // The picture is looked up only once the template is loaded. Request kind 1 asks for the
  // template, kind 0 for the picture.
  if (t->frameRunning) {
    if (auto m = s.imgEffAuto.get(key)) {
      img = m;
      if (!m->img && now - m->timerequest >= kImageRetryMs) {
        m->timerequest = now;
        Service::gI().request_imgEffAuto(0, id);
      }
    } else {
      img = std::make_shared<MyImage>();
      s.imgEffAuto.put(key, img);
      // The locally stored copy is tried first; the server is asked when there is none or it does
      // not decode.
      if (auto stored = RMS::loadRMS("effauto " + key, RMS::Kind::data))
        img->img = Image::fromBytesOrNull(std::make_shared<const Bytes>(std::move(*stored)));
      if (!img->img) {
        img->timerequest = now;
        Service::gI().request_imgEffAuto(0, id);
      }
    }
  }
  if (!img || !img->img || !t->frameRunning) return;
  const int length = static_cast<int>(t->frameRunning->size());
  // Looping and ending are decided only when a lap is complete, so an end time that passes in
  // mid-lap still lets the lap finish. With an end time of 5000, a lap finishing at 4999 starts
  // another and one finishing at 5000 removes the effect.
  if (++f >= length) {
    if (endTime == -1) {
      if (isInfinite_loop) {
        f = 0;
      } else if (--loopCount >= 1) {
        f = 0;
      } else {
        removeFromEffect2();
      }
    } else if (endTime - now >= 1) {
      f = 0;
    } else {
      removeFromEffect2();
    }
  }
  // Reached only by an effect that is playing; this is what keeps its picture from being evicted.
  img->timeUse = now;
}

void EffectAuto::paint(mGraphics& g) {
  if (!img || !img->img) return;
  if (id < 0 || id >= kTemplates) return;
  auto t = st().arrEffAtutoTemplate[static_cast<size_t>(id)];
  if (!t || !t->frameRunning) return;
  const auto& sequence = *t->frameRunning;
  if (f < 0 || f >= static_cast<int>(sequence.size())) return;
  const int fr = sequence[static_cast<size_t>(f)];
  if (fr < 0 || fr >= static_cast<int>(t->frameEffAuto.size())) return;
  const Frame& frame = t->frameEffAuto[static_cast<size_t>(fr)];
  // Takes the shortest of the three arrays, so no index runs past the end of any of them.
  const size_t parts = std::min({frame.dx.size(), frame.dy.size(), frame.idImg.size()});
  for (size_t k = 0; k < parts; ++k) {
    const int part = frame.idImg[k];
    if (part < 0 || part >= static_cast<int>(t->imginfo.size())) continue;
    const ImageInfo& p = t->imginfo[static_cast<size_t>(part)];
    // The mirrored branch anchors the part by its right edge at x - dx, which reflects it without
    // using its width in the sum. With x 100, dx 10 and width 20, it covers 110 to 130 normally
    // and 70 to 90 mirrored.
    if (dir >= 1)
      g.drawRegion(img->img, p.x0, p.y0, p.w, p.h, 0, x + frame.dx[k], y + frame.dy[k] - 1,
                   Graphics::kTopLeft);
    else
      g.drawRegion(img->img, p.x0, p.y0, p.w, p.h, 2, x - frame.dx[k], y + frame.dy[k] - 1,
                   Graphics::kTopRight);
  }
}

void EffectAuto::evictImages() {
  try {
    const int64_t now = Clock::now();
    auto& table = st().imgEffAuto;
    // Walks a snapshot because entries are removed from the table during the loop.
    for (const auto& [key, m] : table.snapshot()) {
      if (!m || now - m->timeUse < kImageIdleMs) continue;
      if (m->img) m->img->releaseTexture();
      table.remove(key);
    }
  } catch (const std::exception&) {
    // The next frame starts a new pass.
  }
}

void EffectAuto::evictTemplates() {
  try {
    const int64_t now = Clock::now();
    auto& table = st().dataEffAuto;
    // Age counts even for a template in use: a running effect then finds none, files a new
    // placeholder and waits for the server again.
    for (const auto& [key, t] : table.snapshot())
      if (t && now - t->timeUse >= kTemplateLifeMs) table.remove(key);
  } catch (const std::exception&) {
    // The next frame starts a new pass.
  }
}

}  // namespace qel
