#pragma once
// The painting targets' frames: the in-game screen updated and painted on a batch that counts
// the quads, through one drawing context for the process (as a window keeps its context from
// frame to frame, with the arc dots it worked out), and the slot's chat manager copied from one
// made before for the same language and zoom.
#include <map>
#include <memory>
#include <utility>

#include "CountingBatch.h"
#include "host/GameCanvas.h"
#include "render/Display.h"
#include "render/Graphics.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/ChatManager.h"
#include "ui/ChatTab.h"
#include "ui/mResources.h"

namespace qel::fuzz {

// Gives the current slot, when it has none yet, the chat manager its first use would make: the
// standard tabs with their description lines laid out. That layout is the same for every slot
// of one language and zoom: it is made once per process and copied, each tab anew.
inline void copyStandardChatManager() {
  ChatManagerState& state = ChatManager::st();
  if (state.instance) return;
  static std::map<std::pair<int, int>, ChatManager> made;
  const std::pair<int, int> key{mResources::languageID(), Display::zoomLevel()};
  auto it = made.find(key);
  if (it == made.end()) it = made.emplace(key, ChatManager()).first;
  auto copy = std::make_shared<ChatManager>(it->second);
  copy->chatTabs.removeAllElements();
  for (const auto& tab : it->second.chatTabs.snapshot())
    copy->chatTabs.addElement(std::make_shared<ChatTab>(*tab));
  state.instance = std::move(copy);
}

// Frames of the in-game screen: each updated (a failure caught, as the canvas catches it),
// painted on a new batch of width x height, and the game tick advanced.
inline void paintFrames(GameCanvasState& canvas, int width, int height, int frames = 3) {
  // What the screen's first paint would make.
  copyStandardChatManager();
  static Graphics context(nullptr);
  CountingBatch batch(width, height);
  // The context's drawing state as new; what it worked out (the arcs' dots) is kept.
  const Graphics fresh(&batch);
  context.graphics = fresh.graphics;
  context.r = fresh.r, context.g = fresh.g, context.b = fresh.b, context.a = fresh.a;
  context.clipX = fresh.clipX, context.clipY = fresh.clipY;
  context.clipW = fresh.clipW, context.clipH = fresh.clipH;
  context.clipTX = fresh.clipTX, context.clipTY = fresh.clipTY;
  context.translateX = fresh.translateX, context.translateY = fresh.translateY;
  context.isClip = fresh.isClip;
  context.isTranslate = fresh.isTranslate;
  mGraphics g(&context);
  for (int frame = 0; frame < frames; ++frame) {
    try {
      GameScr::gI().update();
    } catch (const std::exception&) {
    }
    batch.begin();
    GameScr::gI().paint(g);
    batch.end();
    ++canvas.gameTick;
  }
  context.graphics = nullptr;
}

}  // namespace qel::fuzz
