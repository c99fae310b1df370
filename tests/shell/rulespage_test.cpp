// The rules button's page is the operator's setting, named in the environment the client starts
// in (the demo lobby names its own there); the shell hands it to the client as it binds it.

#include <gtest/gtest.h>

#include "client/client.h"
#include "client/ui/webpages.h"
#include "shell/clientbinding.h"
#include "shell/locallobbylink.h"
#include "shell/qthost.h"
#include "shell/qtsocket.h"
#include "support/fakes.h"
#include "wire/launchsettings.h"

namespace tarvel::testing {
namespace {

TEST(RulesPage, TheBoundClientTakesTheOperatorsPageFromTheEnvironment) {
  struct Case {
    const char* configured;  // nullptr: unset
    QString page;
  } cases[] = {
      {nullptr, kGameInformationPage},
      {"http://127.0.0.1:8080/rules.html", QStringLiteral("http://127.0.0.1:8080/rules.html")},
      {"file:///etc/hostname", kGameInformationPage},
  };
  for (const Case& c : cases) {
    if (c.configured) {
      qputenv(kRulesPageVariable, c.configured);
    } else {
      qunsetenv(kRulesPageVariable);
    }
    QtSocket socket;
    LocalLobbyLink lobbyLink;
    FakeSound sound;
    QtHost host;
    ClientBinding binding(socket, lobbyLink, sound, host);
    EXPECT_EQ(binding.client.chrome.GameInformationPage, c.page)
        << (c.configured ? c.configured : "unset");
  }
  qunsetenv(kRulesPageVariable);
}

}  // namespace
}  // namespace tarvel::testing
