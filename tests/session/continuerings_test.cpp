// Going on to the next deal (the continue button, or its countdown running out) restarts the
// packet rings on the same link: nothing received or queued is lost, and the framing of the
// stream holds across it.

#include <gtest/gtest.h>

#include <functional>

#include "client/session/bytering.h"
#include "client/table/phase.h"
#include "client/ui/buttonpanel.h"
#include "support/harness.h"
#include "wire/chatmessage.h"
#include "wire/seatmessages.h"

namespace tarvel::testing {
namespace {

struct ContinueWay {
  const char* name;
  std::function<void(Harness&)> go;
};

const ContinueWay kWays[] = {
    {"continue button", [](Harness& h) { h.Click(mainform::AnNiu, kContinueButton); }},
    {"countdown ran out",
     [](Harness& h) {
       h.client.table.CountdownSeconds = 0;
       h.client.countdowns.ContinueCountdownDuty();
     }},
};

// Seated at a full table with a deal just settled: the continue button waits.
void Settled(Harness& h) {
  h.SitDown(1);
  phase::DealSettled(h.client.table);
  h.client.table.ButtonInactive.ArmContinue();
  h.ClearSent();
}

TEST(ContinueStep, ReceivedPacketsWholeAndPartKeepTheirFraming) {
  for (const ContinueWay& way : kWays) {
    SCOPED_TRACE(way.name);
    Harness h;
    Settled(h);
    // Bob's ready mark has arrived whole, carol's in part, when the player goes on.
    const QByteArray carol = ReadyMarkPacket(QStringLiteral("carol")).ToByteArray();
    h.Deliver(ReadyMarkPacket(QStringLiteral("bob")));
    h.DeliverBytes(carol.left(100));
    way.go(h);
    h.DeliverBytes(carol.mid(100));
    h.Deliver(ServerPacket(30, 0, {0x5A, 0xA5}));
    h.Ticks(8);

    EXPECT_TRUE(h.Main(mainform::OK, 1).visible) << "bob's mark, received before";
    EXPECT_TRUE(h.Main(mainform::OK, 2).visible) << "carol's mark, across the step";
    EXPECT_FALSE(h.Main(mainform::OK, 3).visible);
    EXPECT_EQ(h.client.transport.StoredTag, (ServerTag{0x5A, 0xA5})) << "the next packet in frame";
    EXPECT_EQ(h.client.transport.ReceiveRing.Queued(), 0u);
    EXPECT_FALSE(h.host.Ended());
  }
}

TEST(ContinueStep, AChatLineQueuedJustBeforeLeavesAheadOfTheContinue) {
  for (const ContinueWay& way : kWays) {
    SCOPED_TRACE(way.name);
    Harness h;
    Settled(h);
    h.Main(mainform::Chat).text = QStringLiteral("下一局");
    h.client.chat.Send();
    way.go(h);
    h.Ticks(4);

    const std::vector<Packet> sent = h.Sent();
    ASSERT_EQ(sent.size(), 2u);
    const auto chat = ReadChatMessage(sent[0]);
    ASSERT_TRUE(chat);
    EXPECT_TRUE(chat->Text.contains(QStringLiteral("下一局")));
    EXPECT_EQ(ReadContinueOrLeaveRequest(sent[1]),
              (msg::ContinueOrLeaveRequest{1, continueorleave::kContinue}));
  }
}

TEST(ByteRing, MoveToStartKeepsWrappedBytesInOrder) {
  ByteRing ring;
  auto tagged = [](std::uint8_t n) { return ServerPacket(30, 0, {0, n}); };
  // The read index near the end, the queued bytes wrapping past it, the last packet part-way in.
  for (std::uint8_t i = 0; i < 127; ++i) ring.PutPacket(tagged(i));
  for (int i = 0; i < 126; ++i) ring.TakePacket();
  ring.PutPacket(tagged(200));
  const QByteArray part = tagged(201).ToByteArray();
  for (qsizetype i = 0; i < 100; ++i) ring.Put(static_cast<std::uint8_t>(part[i]));

  ring.MoveToStart();
  EXPECT_EQ(ring.Read(), 0u);
  EXPECT_EQ(ring.Queued(), 2 * kPacketSize + 100);
  EXPECT_EQ(ring.TakePacket().Tag(), (ServerTag{0, 126}));
  EXPECT_EQ(ring.TakePacket().Tag(), (ServerTag{0, 200}));
  for (qsizetype i = 100; i < part.size(); ++i) ring.Put(static_cast<std::uint8_t>(part[i]));
  EXPECT_EQ(ring.TakePacket().ToByteArray(), part);
}

}  // namespace
}  // namespace tarvel::testing
