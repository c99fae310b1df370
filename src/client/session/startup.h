#pragma once
// Start-up from the lobby's command line (read by ParseLaunchLine): the start-up steps, and the
// activate and unload handlers of the table window.

#include <QString>

#include "wire/launchsettings.h"

namespace tarvel {

class Client;

// The title of a message box that has none of its own: the program's name.
inline const QString kProgramTitle = QStringLiteral("Tarvel");

// Runs the start-up steps with the command line the lobby gave the program.
void StartUp(Client& client, const QString& commandLine);

// Opens the game connection as the launch settings say: directly (the login duty sends the login
// once connected), through the proxy, or not at all for any other mode.
void StartConnection(Client& client);

// Activate handler of the table window: the chat box takes the keyboard focus.
void OnMainFormActivate(Client& client);
// The table window is no longer the active window.
void OnMainFormDeactivate(Client& client);
// Unload handler of the table window: the sound stops and the program ends.
void OnMainFormUnload(Client& client);

}  // namespace tarvel
