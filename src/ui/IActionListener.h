#pragma once
// The receiver of a command's action: screens, the slot's canvas, menus, fields and some dialogs
// implement it.
//
// A listener that owns commands reporting to itself (a screen's soft keys, a field's clear
// command) gives them its OwnListener instead of itself, so that the two do not keep each other
// alive; the handle is made in the constructor, where the owner has no shared_ptr yet:
//
//   class MyScreen : public mScreen {
//     OwnListener self_{this};
//     MyScreen() { left = std::make_shared<Command>("OK", self_.get(), 1, std::any()); }
//   };
//
// A command that outlives its listener then does nothing when performed.
#include <any>
#include <memory>

namespace qel {

// The receiver of a command's action.
class IActionListener {
 public:
  virtual ~IActionListener() = default;
  virtual void perform(int idAction, std::any p) = 0;
};

// Passes every action on to its target until the target is gone.
class ListenerAnchor final : public IActionListener {
 public:
  explicit ListenerAnchor(IActionListener* target) : target_(target) {}
  void perform(int idAction, std::any p) override {
    if (target_) target_->perform(idAction, std::move(p));
  }
  IActionListener* target() const { return target_; }
  void detach() { target_ = nullptr; }

 private:
  IActionListener* target_;
};

// A listener's handle for its own commands: detached when the listener is destroyed.
class OwnListener {
 public:
  explicit OwnListener(IActionListener* owner) : anchor_(std::make_shared<ListenerAnchor>(owner)) {}
  ~OwnListener() { anchor_->detach(); }
  OwnListener(const OwnListener&) = delete;
  OwnListener& operator=(const OwnListener&) = delete;

  std::shared_ptr<IActionListener> get() const { return anchor_; }

 private:
  std::shared_ptr<ListenerAnchor> anchor_;
};

// Whether listener l is `who` itself or the handle of `who`.
inline bool isListener(const std::shared_ptr<IActionListener>& l, const IActionListener* who) {
  if (!l || !who) return false;
  if (l.get() == who) return true;
  auto* anchor = dynamic_cast<const ListenerAnchor*>(l.get());
  return anchor && anchor->target() == who;
}

}  // namespace qel
