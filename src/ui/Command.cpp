#include "ui/Command.h"

#include "host/mScreen.h"
#include "screen/GameScr.h"

namespace qel {

Command::Command(std::string caption, std::shared_ptr<IActionListener> listener, int idAction,
                 std::any p)
    : caption(std::move(caption)),
      actionListener(std::move(listener)),
      idAction(idAction),
      p(std::move(p)),
      w(mScreen::st().cmdW),
      h(mScreen::st().cmdH) {}

void Command::performAction() {
  if (idAction < 1) return;
  if (std::shared_ptr<IActionListener> l = actionListener)
    l->perform(idAction, p);
  else
    GameScr::gI().actionPerform(idAction, p);
}

}  // namespace qel
