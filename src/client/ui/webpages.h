#pragma once
// The two web pages the table knows: the operator's game-information page, which the rules
// button opens in the player's browser (an operator setting, client.chrome.GameInformationPage),
// and the advertising page that the login result may name, shown in the pane WebBrowser1 over
// the logo Bird once it has loaded.

#include <QString>

namespace tarvel {

class Client;

// Where the operator keeps the rules of the game, unless the operator names another page.
inline const QString kGameInformationPage = QStringLiteral("http://www.tarvel.example/rules.html");

// Only a web page is ever opened or shown: an http or https address with a host.
bool IsWebPageAddress(const QString& address);

// The rules page of a run from the operator's setting: the address when it is a web page, else
// (unset, or not a web page) the default.
QString GameInformationPageFrom(const QString& configured);

// Starts loading the advertising page: the pane gets the address and stays hidden until the
// page has loaded. Anything but a web page address is never loaded.
void LoadAdvertisingPage(Client& client, const QString& address);

// Registers the pane's page-loaded and page-failed events: a loaded page shows the pane over the
// logo, unless a page has failed before; a failed one hides it for the rest of the run.
void RegisterAdvertisingPane(Client& client);

}  // namespace tarvel
