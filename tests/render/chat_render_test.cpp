// The chat windows as a person sees them over the table at both scales: the history window
// Talk after a few lines, with the message area below it, and the quick replies with the
// phrases of the shipped phrase file.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPainter>

#include "client/client.h"
#include "scene.h"
#include "shell/formwindow.h"
#include "shell/tablewindow.h"
#include "support/harness.h"
#include "wire/chatmessage.h"

namespace tarvel::testing {
namespace {

// Dark pixels inside a widget's place in image: text drawn on the light field.
int Ink(const QImage& image, const QRect& rect) {
  int dark = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (image.valid(x, y) && qGray(image.pixel(x, y)) < 100) ++dark;
    }
  }
  return dark;
}

// The shown list of a window: the one with lines.
QListWidget* ShownList(FormWindow& window) {
  for (auto* list : window.findChildren<QListWidget*>()) {
    if (list->count() > 0 && !list->isHidden()) return list;
  }
  return nullptr;
}

// The window's picture laid over the table's where the model places it.
void Overlay(QImage& table, const Form& main, const Form& window, const QImage& image) {
  QPainter p(&table);
  p.drawImage(QPointF(window.left - main.left, window.top - main.top), image);
}

class ChatRender : public ::testing::TestWithParam<QSize> {};

TEST_P(ChatRender, HistoryMessageAreaAndQuickReplies) {
  const QSize screen = GetParam();
  const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
  Harness h;
  h.host.programFolder = QCoreApplication::applicationDirPath();
  PlayMidDealTable(h, screen);
  const Table& table = h.client.table;
  const QString words[] = {
      QStringLiteral("大家好！今天手气怎么样？"), QStringLiteral("快出牌吧，大家都在等你呢。"),
      QStringLiteral("这一把打得漂亮，配合得真默契，下一把我们继续这样打，一定能赢回来！"),
      QStringLiteral("谢谢！"), QStringLiteral("不要着急，慢慢来。")};
  int line = 0;
  for (const QString& text : words) {
    const int from = line++ % kSeats;
    msg::ChatMessage m;
    m.SeatBit = table.Players[static_cast<std::size_t>(from)].SeatBit;
    m.Text = table.PlayerInfo[static_cast<std::size_t>(from)].DisplayName +
             QStringLiteral("说道： ") + text;
    h.DeliverAndDispatch(BuildChatMessage(m));
  }
  h.Click(mainform::Lbchat);
  auto& talk = h.Window(talk::kForm);
  ASSERT_TRUE(talk.visible);

  TableWindow tableWindow(h.client);
  QImage image = tableWindow.Render();
  FormWindow talkWindow(h.client, talk::kForm.Name(), tableWindow.Pictures());
  const QImage talkImage = talkWindow.Render();
  // Every history line is in the list, which shows its last one.
  QListWidget* history = ShownList(talkWindow);
  ASSERT_NE(history, nullptr);
  const QStringList& lines = talk(talk::Text1).lines;
  ASSERT_EQ(history->count(), lines.size());
  EXPECT_GT(lines.size(), static_cast<int>(std::size(words)));  // the long line wraps
  const QRect last = history->visualItemRect(history->item(history->count() - 1));
  EXPECT_TRUE(history->viewport()->rect().contains(last));
  EXPECT_GT(Ink(talkImage, history->geometry()), 200);
  Overlay(image, h.Main(), talk, talkImage);
  ASSERT_TRUE(image.save(RenderDir() + QStringLiteral("/chat_%1.png").arg(size)));

  // The quick replies: the text phrases of the shipped file, then the voice phrases.
  for (const auto& [button, name] : {std::pair{mainform::imgword1, QStringLiteral("text")},
                                     std::pair{mainform::imgword2, QStringLiteral("voice")}}) {
    h.Click(button);
    auto& huifu = h.Window(huifu::kForm);
    ASSERT_TRUE(huifu.visible) << name.toStdString();
    FormWindow huifuWindow(h.client, huifu::kForm.Name(), tableWindow.Pictures());
    const QImage huifuImage = huifuWindow.Render();
    QListWidget* phrases = ShownList(huifuWindow);
    ASSERT_NE(phrases, nullptr) << name.toStdString();
    EXPECT_GT(phrases->count(), 3);
    EXPECT_GT(Ink(huifuImage, phrases->geometry()), 200) << name.toStdString();
    QImage withPhrases = tableWindow.Render();
    Overlay(withPhrases, h.Main(), huifu, huifuImage);
    ASSERT_TRUE(withPhrases.save(RenderDir() + QStringLiteral("/quick_%1_%2.png").arg(name, size)));
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, ChatRender, ::testing::Values(QSize(1024, 768), QSize(800, 600)));

}  // namespace
}  // namespace tarvel::testing
