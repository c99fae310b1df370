#pragma once
// Getting the seat back after the link drops during a deal.

namespace tarvel {

class Client;

class Reconnection {
 public:
  explicit Reconnection(Client& client) : client_(client) {}
  // The link dropped during a deal while the seat was online.
  void Begin() {}

 private:
  [[maybe_unused]] Client& client_;
};

}  // namespace tarvel
