// The reader thread starts effects and stores their data and pictures under the slot lock while
// the window thread updates, evicts and paints them.
#include <gtest/gtest.h>

#include <thread>

#include "handlers/Controller.h"
#include "platform/Log.h"
#include "world/DataSkillEff.h"
#include "world/EffectAuto.h"
#include "world/EffectBlob.h"
#include "world/EffectTestSupport.h"

namespace qel {
namespace {

// Each thread takes the slot lock once per round, so the rounds interleave in any order but never
// overlap. The checks therefore hold only what is true of every interleaving.
TEST(EffectThreadsTest, ReaderFeedsEffectsWhileTheWindowThreadPlaysThem) {
  test::TempHome home;
  test::ZoomScope zoom(1);
  Slot slot(0);
  RecordingBatch batch(480, 640);
  Graphics context(&batch);
  mGraphics g(&context);
  std::shared_ptr<Char> other;
  const Bytes picture = test::solidPng(8, 8);
  test::EffectBlob blob;
  blob.rects = {{0, 0, 4, 4}};
  blob.frames = {{{0, 0, 0, 0, 0}, {1, 1, 0, 0, 1}}};
  blob.sequence = {0, 0, 0};
  // Built before the reader starts and constant from then on, so the thread can read the bytes
  // through its reference capture.
  const Bytes blobBytes = blob.bytes();
  const Bytes templateBytes = test::autoTemplate({{0, 0, 4, 4}}, {{{0, 0, 0}}}, {0, 0});
  {
    SlotScope scope(slot);
    Res::init();
    test::setCanvasSize(240, 320);
    auto& s = GameScr::st();
    s.gW = 240;
    s.gH = 320;
    other = std::make_shared<Char>();
    other->charID = 77;
    s.vCharInMap.addElement(other);
  }
  LogCapture log;  // templates racing their placeholders print their refusal
  constexpr int kRounds = 150;
  auto message = [](int command, const ByteWriter& w) {
    Controller().onMessage(std::make_shared<Message>(command, w.bytes()));
  };
  std::shared_ptr<GameScr> screen;
  {
    test::SlotLock lock(slot);
    screen = std::make_shared<GameScr>();
  }
  std::thread reader([&] {
    for (int i = 0; i < kRounds; ++i) {
      test::SlotLock lock(slot);
      ByteWriter attach;  // 125/0 on the character, a record per id
      for (int b : {0, 0}) attach.writeByte(b);
      attach.writeInt(77);
      // Only five ids are used over the 150 rounds, so records for the same id keep arriving; the
      // bound of five at the end rests on this.
      attach.writeShort(i % 5);
      attach.writeInt(i % 3 == 0 ? -1 : 2000);
      attach.writeByte(0);
      attach.writeByte(i % 2);
      message(125, attach);
      ByteWriter data;  // 125/2 with the blob
      data.writeByte(2);
      data.writeByte(i % 5);
      data.writeShort(static_cast<int>(blobBytes.size()));
      data.write(blobBytes);
      message(125, data);
      ByteWriter start;  // 122/1
      start.writeByte(1);
      // Ids run from 0 to 19 and come round again every 20 rounds. A template is accepted only
      // after an update has made its placeholder, and no update can run between this start and the
      // template below, as the lock is held. The first template for an id is thus refused, and
      // later rounds can succeed.
      start.writeByte(i % 20);
      start.writeShort(10);
      start.writeShort(20);
      start.writeByte(1);
      start.writeShort(0);
      message(122, start);
      ByteWriter tmpl;  // 122/3, once asked for
      tmpl.writeByte(3);
      tmpl.writeByte(i % 20);
      tmpl.writeShort(static_cast<int>(templateBytes.size()));
      tmpl.write(templateBytes);
      message(122, tmpl);
      ByteWriter img;  // 122/2
      img.writeByte(2);
      img.writeByte(i % 20);
      img.writeInt(static_cast<int>(picture.size()));
      img.write(picture);
      message(122, img);
    }
  });
  batch.begin();
  for (int i = 0; i < kRounds; ++i) {
    test::SlotLock lock(slot);
    GameCanvas::st().gameTick = i;
    screen->update();
    screen->paint(g);
    other->MainObject::paintEffectsBack(g, 10, 10, 0);
    other->MainObject::paintEffectsFront(g, 10, 10, 0);
    for (const auto& e : Effect2::st().vEffect2.snapshot()) e->paint(g);
    // Drops the quads of this round so that they do not pile up in the batch.
    batch.clear();
  }
  // The thread uses locals of this test by reference, so it has to finish before they are
  // destroyed. After this, the last update and paint see all the messages.
  reader.join();
  {
    SlotScope scope(slot);
    screen->update();
    other->MainObject::paintEffectsBack(g, 10, 10, 0);  // records that came last load here
  }
  batch.end();
  SlotScope scope(slot);
  // The count may be lower than five, so only the upper bound is checked.
  EXPECT_LE(other->vecEFfect.size(), 5);
  for (const auto& r : other->vecEFfect.snapshot()) EXPECT_TRUE(r->isLoadData);
  SendQueue::gI().clear();
}

}  // namespace
}  // namespace qel
