#pragma once
// A flag that anyone reads as a bool and only its owner's transitions change: Changer is the
// one class allowed to set it, so a handler cannot leave a group of such flags half changed.

namespace tarvel {

template <class Changer>
class OwnedFlag {
 public:
  constexpr operator bool() const { return value_; }

 private:
  friend Changer;
  bool value_ = false;
};

}  // namespace tarvel
