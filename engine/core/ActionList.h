#pragma once
// A list of actions run when something happens: a widget's click or new value, a piece of
// news the game passes up from a lower floor to whoever listens.
#include <functional>
#include <vector>

namespace engine {

template <typename... Args>
class ActionList {
 public:
  void Connect(std::function<void(Args...)> action) { actions_.push_back(std::move(action)); }
  void DisconnectAll() { actions_.clear(); }
  int listenerCount() const { return static_cast<int>(actions_.size()); }
  // Runs every action in the order added; an action may add or remove actions meanwhile.
  void Invoke(Args... args) const {
    std::vector<std::function<void(Args...)>> now = actions_;
    for (auto& a : now) a(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> actions_;
};

}  // namespace engine
