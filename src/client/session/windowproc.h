#pragma once
// The table window's answers to the lobby: deal queries, status and leave requests, and the
// request to connect again after the table was closed.

#include <cstdint>

namespace tarvel {

class Client;

// Handles lobby message 1125, 771, 1024 or 22; any other number is ignored.
void WindowProc(Client& client, std::uint32_t message);

}  // namespace tarvel
