/*
 * Holds a caption, an action number and a listener, and turns a pointer click into that action.
 * updatePointer asks input whether the command was clicked, and performAction then picks the
 * receiver: the in-game screen when there is no listener or the listener stands for that screen,
 * else the listener itself.
 */
#include "ui/Command.h"

#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "screen/GameScr.h"

namespace qel {

Command::Command(std::string caption, int idAction)
    : Command(std::move(caption), nullptr, idAction, std::any()) {}

Command::Command(std::string caption, int idAction, std::any p)
    : Command(std::move(caption), nullptr, idAction, std::move(p)) {}

Command::Command(std::string caption, std::shared_ptr<IActionListener> listener, int idAction,
                 std::any p)
    : idAction(idAction),
      w(mScreen::st().cmdW),
      h(mScreen::st().cmdH),
      caption(std::move(caption)),
      actionListener(std::move(listener)),
      p(std::move(p)) {}

namespace {

// The in-game screen as a listener (itself or its handle), or none.
GameScr* inGameScreen(const std::shared_ptr<IActionListener>& l) {
  // A handle whose target is another object gives null here, and the action then goes to the
  // listener's own perform.
  if (auto* anchor = dynamic_cast<ListenerAnchor*>(l.get()))
    return dynamic_cast<GameScr*>(anchor->target());
  return dynamic_cast<GameScr*>(l.get());
}

}  // namespace

void Command::performAction() {
  if (idAction < 1) return;
  // This copy keeps the listener alive even if the action replaces the command's listener.
  std::shared_ptr<IActionListener> l = actionListener;
  // The in-game screen takes its commands through the action dispatcher; its screen perform
  // is the canvas's delayed action.
  if (!l)
    GameScr::gI().actionPerform(idAction, p);
  else if (GameScr* game = inGameScreen(l))
    game->actionPerform(idAction, p);
  else
    l->perform(idAction, p);
}

bool Command::input() {
  const GameCanvasState& c = GameCanvas::st();
  if (!c.isPointerDown && !c.isPointerJustRelease) {
    isFocus = false;
    return false;
  }
  // The touch area reaches 3 pixels beyond each edge: x = 10 and w = 50 accept 7 to 63.
  if (c.px < x - 3 || c.px > x + w + 3 || c.py < y - 3 || c.py > y + h + 3) {
    isFocus = false;
    return false;
  }
  isFocus = true;
  // Holding the pointer only sets the focus; the command fires on the release of a click.
  return c.isPointerJustRelease && c.isPointerClick;
}

void Command::updatePointer() {
  if (x < 1 || y < 1) return;
  bool clicked = input();
  if (!isFocus || !clicked) return;
  performAction();
  GameCanvas::st().isPointerDown = false;
  isFocus = false;
}

}  // namespace qel
