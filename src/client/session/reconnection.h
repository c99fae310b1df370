#pragma once
// Getting the seat back after the link drops during a deal.

#include <cstdint>

namespace tarvel {

class Client;

class Reconnection {
 public:
  explicit Reconnection(Client& client) : client_(client) {}

  std::int16_t ReconnectCountdown = 0;
  std::int16_t AttemptCount = 0;
  // A ReconnectResult has accepted the client; leaving then pauses longer.
  bool Reconnected = false;
  // The link dropped during a deal while the seat was online.
  void Begin() {}
  // Attempts are under way.
  bool Active() const { return false; }

 private:
  [[maybe_unused]] Client& client_;
};

}  // namespace tarvel
