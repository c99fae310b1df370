/*
 * Drives the table's chrome through the harness. It covers hover pictures on the AnNiu buttons,
 * the action bar, the quick phrases and the exit dialogs. It also covers the continue button's
 * single send, the hide, history and rules buttons, the web address checks, the information popup
 * over portraits, pointer moves ignored during a pause, and the advertising pane. Most tests seat
 * the own player with Seat. They then act through MoveOver, Click and Ticks or Advance, and check
 * pictures, window states and sent packets.
 */
#include "client/ui/buttonpanel.h"

#include <gtest/gtest.h>

#include "client/table/phase.h"
#include "client/ui/hoverin.h"
#include "client/ui/webpages.h"
#include "support/harness.h"
#include "wire/seatmessages.h"

namespace tarvel::testing {
namespace {

constexpr QSize kLargeScreen{1280, 1024};
// On this screen TableScale comes out at 0.78125, as PortraitPopup asserts.
constexpr QSize kSmallScreen{800, 600};  // the smaller table

// Started, logged in and seated at the bottom (seat bit 1), before the first deal.
void Seat(Harness& h, QSize screen = kLargeScreen) {
  // The screen size is set before StartDirect; the scale checked later follows from it.
  h.host.screenSize = screen;
  h.StartDirect();
  h.Connect(1);
  h.client.tableTimer.SwitchOff(duty::kLogin);
  // Drops what starting and connecting sent, so Sent() later returns only packets the test caused.
  h.ClearSent();
}

// Entries index the picture id tables; the numbers are those listed in the cases.
int ButtonPicture(Harness& h, int entry) {
  return h.client.pictures.ButtonPictureIds[static_cast<std::size_t>(entry)];
}
int ActionPicture(Harness& h, int entry) {
  return h.client.pictures.ActionButtonPictureIds[static_cast<std::size_t>(entry)];
}

// Sends a MouseMove to one element of a control array.
void MoveOver(Harness& h, const mainform::Id& control, int index = 0) {
  h.Act(control, index, ControlEvent::MouseMove);
}

TEST(ButtonPanel, EachButtonShowsItsHoverPictureUntilThePointerReachesTheTableOrBottomBar) {
  struct Case {
    int element;
    int normal;
    int hover;
  } cases[] = {
      {kSendButton, 0, 1},      {kChatButton, 2, 3},    {kContinueButton, 4, 5},
      {kSettingsButton, 8, 9},  {kHideButton, 10, 11},  {kRecordButton, 12, 13},
      {kHistoryButton, 14, 15}, {kRulesButton, 16, 17}, {kExitButton, 18, 19},
  };
  // Each away control gets its own harness, so the two runs share no hover state.
  for (const mainform::Id& away : {mainform::Pic1, mainform::imgDilan}) {
    Harness h;
    Seat(h);
    for (const Case& c : cases) {
      const Control& button = h.Main(mainform::AnNiu, c.element);
      // Guards against the equality below passing on two unloaded zero ids.
      ASSERT_NE(ButtonPicture(h, c.hover), 0);
      MoveOver(h, mainform::AnNiu, c.element);
      EXPECT_EQ(button.picture, ButtonPicture(h, c.hover)) << c.element;
      EXPECT_TRUE(h.client.chrome.ButtonHovered[static_cast<std::size_t>(c.element)]);
    }
    MoveOver(h, away);
    for (const Case& c : cases) {
      EXPECT_EQ(h.Main(mainform::AnNiu, c.element).picture, ButtonPicture(h, c.normal))
          << c.element << " after " << away.Name().toStdString();
    }
    // Compared with a value-initialised array: no button may stay marked hovered.
    EXPECT_EQ(h.client.chrome.ButtonHovered, decltype(h.client.chrome.ButtonHovered){});
  }
}

TEST(ButtonPanel, StartPicturesBeforeTheFirstSettledDealContinuePicturesAfter) {
  Harness h;
  Seat(h);
  const Control& button = h.Main(mainform::AnNiu, kContinueButton);
  MoveOver(h, mainform::AnNiu, kContinueButton);
  // Before any deal has been played, hovering uses the start pictures.
  EXPECT_EQ(button.picture, ButtonPicture(h, kStartPicture + 1));
  h.client.chrome.DealsPlayed = 1;
  MoveOver(h, mainform::imgDilan);
  EXPECT_EQ(button.picture, ButtonPicture(h, kContinuePicture));
  MoveOver(h, mainform::AnNiu, kContinueButton);
  EXPECT_EQ(button.picture, ButtonPicture(h, kContinuePicture + 1));
  // Once pressed, the button shows "continue" even before a deal has been settled.
  h.client.chrome.DealsPlayed = 0;
  // StartPending false stands for the button having been pressed.
  h.client.chrome.StartPending = false;
  MoveOver(h, mainform::Pic1);
  EXPECT_EQ(button.picture, ButtonPicture(h, kContinuePicture));
}

TEST(ButtonPanel, ContinueWorksOncePerDealAndSendsNothingDuringOne) {
  Harness h;
  Seat(h);
  Client& c = h.client;
  c.chrome.DealsPlayed = 1;
  c.table.ButtonInactive.ArmContinue();  // as after the settlement
  h.Click(mainform::AnNiu, kContinueButton);
  // The second click finds the button inactive, so only one ContinueOrLeave goes out.
  h.Click(mainform::AnNiu, kContinueButton);
  h.Ticks(6);
  const auto sent = h.Sent(MessageType::ContinueOrLeave);
  ASSERT_EQ(sent.size(), 1u);
  // The request carries 1 and kContinue.
  EXPECT_EQ(ReadContinueOrLeaveRequest(sent[0]),
            (msg::ContinueOrLeaveRequest{1, continueorleave::kContinue}));
  EXPECT_FALSE(c.chrome.StartPending);
  EXPECT_TRUE(c.table.ButtonInactive[kContinueButton]);
  EXPECT_TRUE(h.Main(mainform::OK, 0).visible) << "the own ready mark";
  EXPECT_EQ(h.Main(mainform::AnNiu, kContinueButton).picture, ButtonPicture(h, kContinuePicture));
  EXPECT_TRUE(c.table.TablePrepared);

  // A settlement clears the mark; pressed during the next deal, nothing is sent.
  h.ClearSent();
  c.table.ButtonInactive.ArmContinue();
  phase::DealStarted(c.table);
  h.Click(mainform::AnNiu, kContinueButton);
  h.Ticks(6);
  EXPECT_TRUE(h.Sent(MessageType::ContinueOrLeave).empty());
  // Armed again, the button still sends nothing once a deal has started, and it ends up inactive.
  EXPECT_TRUE(c.table.ButtonInactive[kContinueButton]);
}

TEST(ButtonPanel, ATableBeingGivenUpIsNotMadeReadyForAnotherDeal) {
  Harness h;
  Seat(h);
  Client& c = h.client;
  c.table.ButtonInactive.ArmContinue();
  // Giving the table back moves leaving to Pausing before the continue click.
  c.leaving.GiveTableBack(GiveBack::Leave);
  ASSERT_EQ(c.leaving.CurrentStage(), Leaving::Stage::Pausing);
  h.Click(mainform::AnNiu, kContinueButton);
  MoveOver(h, mainform::AnNiu, kExitButton);
  h.Advance(5000);
  for (const Packet& p : h.Sent(MessageType::ContinueOrLeave)) {
    EXPECT_TRUE(ReadContinueOrLeaveRequest(p)->Leaves());
  }
  // After five seconds the give-back has run its course and leaving is Idle again.
  EXPECT_EQ(c.leaving.CurrentStage(), Leaving::Stage::Idle);
  EXPECT_FALSE(c.chrome.ButtonHovered[kExitButton]) << "closing the table ends the hovers";
}

TEST(ButtonPanel, HideMinimisesTheTableAndPutsItsWindowsAwayWithoutTouchingTheLobby) {
  Harness h;
  Seat(h);
  h.client.sound.settings.Toggle();
  for (Form* form : std::initializer_list<Form*>{&h.Window(hero::kForm), &h.Window(score::kForm),
                                                 &h.Window(talk::kForm)}) {
    form->loaded = form->visible = true;
  }
  // Cleared so the final check sees only what the hide caused.
  h.lobby.events.clear();
  h.Click(mainform::AnNiu, kHideButton);
  EXPECT_EQ(h.Main().state, WindowState::Minimized);
  for (const Form* form :
       std::initializer_list<const Form*>{&h.Window(hero::kForm), &h.Window(score::kForm),
                                          &h.Window(talk::kForm), &h.Window(vosset::kForm)}) {
    EXPECT_FALSE(form->visible) << form->name.toStdString();
  }
  // vosset was loaded by the sound-settings toggle, and the hide leaves it loaded.
  EXPECT_TRUE(h.Window(vosset::kForm).loaded) << "hidden, not closed";
  EXPECT_FALSE(h.client.table.HideKeyPressed);
  EXPECT_FALSE(h.client.table.HiddenMode);
  EXPECT_TRUE(h.lobby.events.empty());
}

TEST(ButtonPanel, HistoryTogglesTheRankings) {
  Harness h;
  Seat(h);
  auto& hero = h.Window(hero::kForm);
  h.Click(mainform::AnNiu, kHistoryButton);
  EXPECT_TRUE(hero.loaded && hero.visible);
  h.Click(mainform::AnNiu, kHistoryButton);
  EXPECT_FALSE(hero.visible);
}

TEST(ButtonPanel, RulesOpensTheOperatorsGameInformationPageInTheBrowser) {
  for (const QString& page :
       {kGameInformationPage, QStringLiteral("http://127.0.0.1:8080/rules.html")}) {
    Harness h;
    // The page is set before Seat; the button opens whatever GameInformationPage holds.
    h.client.chrome.GameInformationPage = page;
    Seat(h);
    h.Click(mainform::AnNiu, kRulesButton);
    ASSERT_EQ(h.host.openedUrls.size(), 1u);
    EXPECT_EQ(h.host.openedUrls[0], QUrl(page));
  }
}

TEST(WebPages, TheOperatorsRulesPageStandsOnlyWhenItIsAWebPage) {
  struct Case {
    const char* configured;
    QString page;
  } cases[] = {
      {"", kGameInformationPage},
      {"https://rules.tarvel.example/zh/", QStringLiteral("https://rules.tarvel.example/zh/")},
      {"http://127.0.0.1:8080/rules.html", QStringLiteral("http://127.0.0.1:8080/rules.html")},
      {"file:///home/alice/rules.html", kGameInformationPage},
      {"javascript:alert(1)", kGameInformationPage},
  };
  for (const Case& c : cases) {
    // Empty or non-web addresses fall back to kGameInformationPage.
    EXPECT_EQ(GameInformationPageFrom(QString::fromLatin1(c.configured)), c.page) << c.configured;
  }
}

TEST(WebPages, OnlyHttpAndHttpsAddressesWithAHostAreWebPages) {
  struct Case {
    const char* address;
    bool page;
  } cases[] = {
      {"http://tarvel.example/rules.html", true},
      {"HTTPS://tarvel.example:8443/a?b=c", true},
      {"https://", false},
      {"file:///home/alice/rules.html", false},
      {"/usr/share/doc/index.html", false},
      {"javascript:alert(1)", false},
      {"mailto:ops@tarvel.example", false},
      {"ftp://tarvel.example/", false},
      {"", false},
      {"http://exa mple.com/", false},
  };
  for (const Case& c : cases) {
    // The scheme matches in any case, a host is required, and a space in the host makes the
    // address invalid.
    EXPECT_EQ(IsWebPageAddress(QString::fromLatin1(c.address)), c.page) << c.address;
  }
}

TEST(ActionBarHovers, PlayHintAndPassLightUpTheOthersTurnGrey) {
  struct Case {
    int element;
    int normal;
    int hover;
  } cases[] = {
      {kPlayButton, 0, 1},
      {kHintButton, 3, 4},
      {kPassButton, 6, 7},
      {kSortButton, 9, 10},
      {kPreviousTrickButton, 11, 12},
      {kRestoreButton, 13, 14},
  };
  Harness h;
  Seat(h);
  for (const Case& c : cases) {
    EXPECT_EQ(ActionPictureEntry(c.element, false), c.normal);
    EXPECT_EQ(ActionPictureEntry(c.element, true), c.hover);
    // Each hover picture is the entry after the normal one, and Pic1 restores the normal picture.
    MoveOver(h, mainform::Operation, c.element);
    EXPECT_EQ(h.Main(mainform::Operation, c.element).picture, ActionPicture(h, c.hover))
        << c.element;
    MoveOver(h, mainform::Pic1);
    EXPECT_EQ(h.Main(mainform::Operation, c.element).picture, ActionPicture(h, c.normal))
        << c.element;
  }
}

TEST(PhraseHovers, QuickPhraseButtonsLightUpUntilThePointerReachesTheRoomStrip) {
  Harness h;
  Seat(h);
  MoveOver(h, mainform::imgword1);
  MoveOver(h, mainform::imgword2);
  EXPECT_EQ(h.Main(mainform::imgword1).picture, 518);
  // The second phrase lights up without putting out the first.
  EXPECT_EQ(h.Main(mainform::imgword2).picture, 519);
  // The table surface leaves them lit; the room strip ends both.
  MoveOver(h, mainform::Pic1);
  EXPECT_EQ(h.Main(mainform::imgword1).picture, 518);
  MoveOver(h, mainform::imgLocation);
  EXPECT_EQ(h.Main(mainform::imgword1).picture, 516);
  EXPECT_EQ(h.Main(mainform::imgword2).picture, 517);
}

// Fills every seat with fixed details. Gender alternates with p % 2, and points of 1200 + p mark
// which seat a row came from.
void SeatPlayers(Harness& h) {
  for (int p = 0; p < kSeats; ++p) {
    PlayerInfoRecord& info = h.client.table.PlayerInfo[static_cast<std::size_t>(p)];
    info.DisplayName = QStringLiteral("玩家%1").arg(p);
    info.Gender = static_cast<std::uint8_t>(p % 2);
    info.Location = QStringLiteral("北京");
    info.Points = 1200 + p;
    info.Credit = 98;
    info.LoginCount = 40;
    info.DropCount = 2;
    info.Wins = 17;
    info.Losses = 9;
  }
}

TEST(PortraitPopup, ShowsThePlayersDetailsWhereTheSeatIs) {
  for (QSize screen : {kLargeScreen, kSmallScreen}) {
    for (int p = 0; p < kSeats; ++p) {
      Harness h;
      Seat(h, screen);
      ASSERT_EQ(h.client.layout.TableScale, screen == kLargeScreen ? 1.0f : 0.78125f);
      SeatPlayers(h);
      MainFormWindow& main = h.Main();
      main.left = 30;
      main.top = 20;
      const Control& surface = h.Main(mainform::Pic1);
      const double left = 30 + surface.left;
      const double top = 20 + surface.top;
      // The own seat's popup sits at 0.42 of the window height on the large table and at 0.3 on
      // the small one.
      const double ownShare = h.client.layout.TableScale < 1.0f ? 0.3 : 0.42;
      // For other seats, the product is rounded and then divided as an integer. A window 1000 wide
      // puts seat 2 at 333 right of the surface, and seat 3 at 666. The top sits at 0.11 of the
      // height.
      const QPointF expected =
          p == 0 ? QPointF(left, top + ownShare * main.height)
                 : QPointF(left + std::llround((p - 1) * main.width) / 3, top + 0.11 * main.height);
      MoveOver(h, mainform::Tou, p);
      auto& info = h.Window(information::kForm);
      ASSERT_TRUE(info.loaded && info.visible) << p;
      EXPECT_EQ(QPointF(info.left, info.top), expected)
          << p << " at scale " << h.client.layout.TableScale;
      QStringList rows;
      for (int k = 0; k < information::kRows; ++k) rows << info(information::Inf, k).caption;
      // Odd seats show the first gender caption and even seats the second, following the p % 2 set
      // by SeatPlayers.
      EXPECT_EQ(rows, (QStringList{QStringLiteral("玩家%1").arg(p),
                                   p % 2 ? QStringLiteral("男") : QStringLiteral("女"),
                                   QStringLiteral("北京"), QString::number(1200 + p),
                                   QStringLiteral("98"), QStringLiteral("40"), QStringLiteral("2"),
                                   QStringLiteral("17"), QStringLiteral("9")}));
    }
  }
}

TEST(PortraitPopup, StaysPutOverAnotherPortraitAndGoesOverTheTableOrTopBar) {
  for (const mainform::Id& away : {mainform::Pic1, mainform::imgDilan, mainform::imgDinglan}) {
    Harness h;
    Seat(h);
    SeatPlayers(h);
    auto& info = h.Window(information::kForm);
    MoveOver(h, mainform::Tou, 2);
    const QPointF shown(info.left, info.top);
    MoveOver(h, mainform::Tou, 1);
    // Moving onto another portrait keeps the popup where it was and showing seat 2's details.
    EXPECT_EQ(QPointF(info.left, info.top), shown);
    EXPECT_EQ(info(information::Inf, 0).caption, QStringLiteral("玩家2"));
    MoveOver(h, away);
    EXPECT_FALSE(info.visible) << away.Name().toStdString();
    // The room strip does not hide it.
    MoveOver(h, mainform::Tou, 1);
    MoveOver(h, mainform::imgLocation);
    EXPECT_TRUE(info.visible);
  }
}

TEST(PortraitPopup, AnEmptySeatShowsNothing) {
  Harness h;
  Seat(h);
  // Without SeatPlayers no seat has details, so hovering a portrait opens nothing.
  MoveOver(h, mainform::Tou, 3);
  EXPECT_FALSE(h.Window(information::kForm).visible);
}

TEST(Hovers, PointerMovesDuringAPauseChangeNothing) {
  Harness h;
  Seat(h);
  SeatPlayers(h);
  // A one-second pause starts; pointer moves during it change neither hovers nor the popup.
  h.client.SleepSeconds(1, [] {});
  MoveOver(h, mainform::AnNiu, kExitButton);
  MoveOver(h, mainform::Tou, 0);
  EXPECT_FALSE(h.client.chrome.ButtonHovered[kExitButton]);
  EXPECT_FALSE(h.Window(information::kForm).visible);
  // Once the pause has run out, moves take effect again.
  h.Advance(1000);
  MoveOver(h, mainform::AnNiu, kExitButton);
  EXPECT_TRUE(h.client.chrome.ButtonHovered[kExitButton]);
}

TEST(DialogButtons, OkAndCancelLightUpUnderThePointer) {
  Harness h;
  Seat(h);
  const auto& ids = h.client.pictures.DialogButtonPictureIds;
  h.Click(mainform::AnNiu, kExitButton);
  auto& exit = h.Window(frmexit::kForm);
  ASSERT_TRUE(exit.visible);
  h.Act(frmexit::pbCloseMe, 0, ControlEvent::MouseMove);
  // pbCloseMe uses ids 0 and 1 and pbCancel ids 2 and 3. The odd id is the lit one.
  EXPECT_EQ(exit(frmexit::pbCloseMe).picture, ids[1]);
  EXPECT_EQ(exit(frmexit::pbCancel).picture, ids[2]);
  h.Act(frmexit::pbCancel, 0, ControlEvent::MouseMove);
  EXPECT_EQ(exit(frmexit::pbCloseMe).picture, ids[0]);
  EXPECT_EQ(exit(frmexit::pbCancel).picture, ids[3]);
  h.Act(frmexit::Label1, 0, ControlEvent::MouseMove);
  EXPECT_EQ(exit(frmexit::pbCancel).picture, ids[2]);

  auto& other = h.Window(frmotherexit::kForm);
  other.loaded = other.visible = true;
  h.Act(frmotherexit::imgCancel, 0, ControlEvent::MouseMove);
  EXPECT_EQ(other(frmotherexit::imgCancel).picture, ids[3]);
  // A move over the form itself also puts the cancel button back.
  h.Act(frmotherexit::kForm, ControlEvent::MouseMove);
  EXPECT_EQ(other(frmotherexit::imgCancel).picture, ids[2]);
}

TEST(AdvertisingPane, ShowsOverTheLogoOnceLoadedAndNeverAfterAFailure) {
  const char* page = "http://ads.tarvel.example/table";
  {
    Harness h;
    Seat(h);
    LoadAdvertisingPage(h.client, QString::fromLatin1(page));
    const Control& pane = h.Main(mainform::WebBrowser1);
    const Control& bird = h.Main(mainform::Bird);
    // The pane stays hidden until its page reports loaded.
    EXPECT_FALSE(pane.visible);
    h.Act(mainform::WebBrowser1, 0, ControlEvent::PageLoaded);
    EXPECT_TRUE(pane.visible);
    // The pane is placed two units inside Bird and drawn above it.
    EXPECT_EQ(QPointF(pane.left, pane.top), QPointF(bird.left + 2, bird.top + 2));
    EXPECT_GT(pane.z, bird.z);
  }
  {
    Harness h;
    Seat(h);
    LoadAdvertisingPage(h.client, QString::fromLatin1(page));
    // A page that finishes during a pause still shows once it has loaded.
    h.client.SleepSeconds(1, [] {});
    h.Act(mainform::WebBrowser1, 0, ControlEvent::PageFailed);
    h.Advance(1000);
    h.Act(mainform::WebBrowser1, 0, ControlEvent::PageLoaded);
    // The failure is recorded even during the pause, and a later load does not show the pane.
    EXPECT_FALSE(h.Main(mainform::WebBrowser1).visible);
    EXPECT_TRUE(h.client.chrome.AdLoadFailed);
  }
}

}  // namespace
}  // namespace tarvel::testing
