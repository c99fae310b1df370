/*
 * Tests when the client raises a turn alert: the main form's alertPending flag together with one
 * host notification. Each case rebuilds the harness with Start, which carries the stored settings
 * into a new run, seats the player at kOwn and deals a nine-card hand. Before feeding the packets
 * that open a play turn or a declaration prompt, a case sets window activity, window state and
 * hide mode. In these cases the alert appears when the own seat is asked to act while the table is
 * in the background and not in hide mode. The settings window's toggle persists across runs.
 */
#include "client/ui/turnalert.h"

#include <gtest/gtest.h>

#include "client/session/startup.h"
#include "client/sound/soundsettings.h"
#include "support/cardtext.h"
#include "support/harness.h"
#include "wire/dealmessages.h"

namespace tarvel::testing {
namespace {

// The player's own seat and one other seat, as numbered in packets.
constexpr std::uint8_t kOwn = 1;
constexpr std::uint8_t kOther = 8;

class TurnAlertTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void Start() {
    // emplace replaces any earlier harness, so each call starts from a fresh client. settings_
    // goes into the host before StartDirect so that start-up sees it.
    harness_.emplace();
    h().host.settings = settings_;
    h().StartDirect();
    h().SeatTable(kOwn);
    h().DealHand(Cards("9h 7c bj 9d Js 2c 7d Qh 9s"), 2, 4);
  }
  // The other seat leads a single eight; the turn passes to the player.
  void OwnTurnOpens() {
    // The first notice lets kOther lead. The second carries its single eight and hands the turn to
    // kOwn, which is what can raise the alert.
    h().client.HandlePacket(PlayNoticePacket(kOther, kOther, trick::kLastPlayerLeads));
    h().client.HandlePacket(PlayNoticePacket(kOther, kOwn, trick::kGoesOn, Cards("8d", 50)));
  }
  // alertPending is the form side of an alert; the host's notification list is the other side.
  bool Alerted() { return h().Main().alertPending; }
  Harness& h() { return *harness_; }
  std::optional<Harness> harness_;
  std::map<QString, QString> settings_;
};

TEST_F(TurnAlertTest, AnOwnTurnInTheBackgroundAsksForAttention) {
  struct Case {
    const char* name;
    bool active;
    WindowState state;
    bool hidden;
    bool alerted;
  };
  // Activation only happens through OnMainFormActivate, so inactive cases skip it. Hide mode
  // suppresses the alert even when the window is inactive and minimised.
  const Case cases[] = {
      {"another window is active", false, WindowState::Normal, false, true},
      {"the table is minimised", true, WindowState::Minimized, false, true},
      {"the player looks at the table", true, WindowState::Normal, false, false},
      {"the table answers by itself", false, WindowState::Minimized, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh harness per case, so an alert or window state from the previous case cannot carry
    // over.
    Start();
    if (c.active) OnMainFormActivate(h().client);
    h().Main().state = c.state;
    if (c.hidden) hidemode::Entered(h().client.table);
    OwnTurnOpens();
    EXPECT_EQ(Alerted(), c.alerted);
    ASSERT_EQ(h().host.notifications.size(), c.alerted ? 1u : 0u);
    if (c.alerted) {
      EXPECT_EQ(h().host.notifications[0].title, QStringLiteral("Tarvel · Room 1"));
      EXPECT_EQ(h().host.notifications[0].text, QStringLiteral("轮到你出牌，还有 10 秒"));
    }
  }
}

TEST_F(TurnAlertTest, OnlyTheOwnTurnAlerts) {
  // Activating and then deactivating leaves the window in the background, so only the packets
  // decide the outcome.
  OnMainFormActivate(h().client);
  OnMainFormDeactivate(h().client);
  // Here the turn goes to kOther, so nothing may be raised.
  h().client.HandlePacket(PlayNoticePacket(kOwn, kOther, trick::kLastPlayerLeads));
  EXPECT_FALSE(Alerted());
  // The deal's last notice names a seat without giving it a turn.
  h().client.HandlePacket(PlayNoticePacket(kOther, kOwn, trick::kDealOver));
  EXPECT_FALSE(Alerted());
  EXPECT_TRUE(h().host.notifications.empty());
}

TEST_F(TurnAlertTest, ADeclarationPromptForTheOwnSeatAsksForAttention) {
  constexpr std::uint16_t kOffer = 5;
  struct Case {
    const char* name;
    std::uint8_t seat;
    std::uint16_t value;
    std::uint8_t redAces;
    bool active;
    bool hidden;
    bool alerted;
  };
  // Whether a prompt alerts depends on its seat being kOwn; the value, even kBothRedAces, does not
  // change that.
  const Case cases[] = {
      {"an offer in the background", kOwn, kOffer, 1, false, false, true},
      {"both red aces in the own hand", kOwn, declaration::kBothRedAces, redace::kBoth, false,
       false, true},
      {"another seat's offer", kOther, kOffer, 1, false, false, false},
      {"another seat holds both red aces", kOther, declaration::kBothRedAces, redace::kBoth, false,
       false, false},
      {"the player looks at the table", kOwn, kOffer, 1, true, false, false},
      {"the table answers by itself", kOwn, kOffer, 1, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    if (c.active) OnMainFormActivate(h().client);
    if (c.hidden) hidemode::Entered(h().client.table);
    // The prompt fields are seat, value and red-ace count, in that order.
    h().client.HandlePacket(BuildDeclarePrompt({c.seat, c.value, c.redAces}));
    EXPECT_EQ(Alerted(), c.alerted);
    ASSERT_EQ(h().host.notifications.size(), c.alerted ? 1u : 0u);
    if (c.alerted) {
      EXPECT_EQ(h().host.notifications[0].text, QStringLiteral("轮到你叫牌，还有 10 秒"));
    }
  }
}

TEST_F(TurnAlertTest, TheSettingsWindowSwitchesItOffForGood) {
  auto& w = h().Window(vosset::kForm);
  h().Click(mainform::AnNiu, kSettingsButton);
  ASSERT_TRUE(w.visible);
  EXPECT_EQ(w(vosset::AlertToggle).picture, 174);  // 关闭: the alert is on
  h().Click(vosset::AlertToggle);
  EXPECT_EQ(w(vosset::AlertToggle).picture, 175);
  h().Click(vosset::Command1, vosset::kCancelButton);  // cancel undoes it
  // Cancelling drops the toggled state, so the alert stays enabled.
  EXPECT_TRUE(h().client.turnAlert.Enabled());
  h().Click(mainform::AnNiu, kSettingsButton);
  h().Click(vosset::AlertToggle);
  // Only OK commits the toggle.
  h().Click(vosset::Command1, vosset::kOkButton);
  EXPECT_FALSE(h().client.turnAlert.Enabled());

  // The next run starts with the alert off.
  settings_ = h().host.settings;
  Start();
  EXPECT_FALSE(h().client.turnAlert.Enabled());
  OwnTurnOpens();
  EXPECT_FALSE(Alerted());
  EXPECT_TRUE(h().host.notifications.empty());
}

}  // namespace
}  // namespace tarvel::testing
