#pragma once
// Start-up from the lobby's command line.

#include <QString>

namespace tarvel {

class Client;

// Runs the start-up steps with the command line the lobby gave the program.
void StartUp(Client& client, const QString& commandLine);

}  // namespace tarvel
