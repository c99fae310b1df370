/*
 * Serves two fixed HTML pages over HTTP/1.0 from a loopback TCP server whose port the system
 * picks. Each accepted connection gathers its request head in a socket property until a blank line
 * ends it or it passes kMaxRequestBytes. Response then picks the page by path, the page is written
 * and the socket disconnects. A connection still open after kRequestWaitMs is aborted, and sockets
 * delete themselves once disconnected.
 */
#include "demopage.h"

#include <QTcpSocket>
#include <QTimer>

namespace tarvel::lobby {
namespace {

// A head longer than this is answered anyway, with whatever path its first bytes give.
constexpr qsizetype kMaxRequestBytes = 8192;
constexpr int kRequestWaitMs = 5000;
constexpr char kRulesPath[] = "/rules.html";

// Fills the pane over the table's logo at either table scale.
const char kPage[] = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Tarvel</title>
<style>
html, body { margin: 0; padding: 0; overflow: hidden; background: #3b1d0c; }
div { width: 100vw; height: 100vh; box-sizing: border-box; border: 2px solid #f2c14e;
      border-radius: 6px; background: linear-gradient(160deg, #b3202a, #5a0d12);
      color: #fff4d6; font-family: sans-serif; text-align: center; }
b { display: block; margin-top: 12%; font-size: 15px; letter-spacing: 1px; }
span { display: block; margin-top: 5%; font-size: 13px; color: #ffd866; }
</style></head>
<body><div><b>Tarvel</b><span>每日赛</span><span>周末加倍</span></div></body></html>
)";

// The rules as the demo's server plays them, for the player's browser.
const char kRulesPage[] = R"(<!DOCTYPE html>
<html lang="zh"><head><meta charset="utf-8"><title>Tarvel 游戏规则</title>
<style>
body { max-width: 42em; margin: 2em auto; padding: 0 1em; background: #f7f1e3; color: #2b1a0e;
       font-family: sans-serif; line-height: 1.6; }
h1 { color: #8c1b22; } h2 { color: #8c1b22; font-size: 1.1em; margin-top: 1.4em; }
</style></head>
<body>
<h1>Tarvel 游戏规则</h1>
<h2>牌与发牌</h2>
<p>一副牌38张：7、8、9、10、J、Q、K、A、2，四种花色，加小王和大王。每局随机两家各拿十张，另两家各拿九张；先发三张，再发其余的牌。</p>
<h2>红队与黑队</h2>
<p>拿到红桃A和方块A的人是红队，其余的人是黑队。一个人同时拿到两张红A，就一个人对三家。</p>
<h2>说话</h2>
<p>先看前三张牌：前三张里有红A的可以<b>天宣</b>；别人天宣后，拿另一张红A的可以<b>天跟</b>；两张红A都在前三张里可以<b>天独</b>。牌发完后，还没亮出的红A可以<b>宣</b>，另一张红A已经亮出时可以<b>跟</b>；两张红A在手可以<b>独宣</b>。每次都可以不说话。天宣要有搭档的天跟或跟才算数，否则无效。</p>
<p>倍数是所有有效说话的乘积，至少为1：天独 ×8，天宣 ×4，天跟 ×2，独宣 ×4，宣 ×2，跟 ×1。</p>
<h2>出牌</h2>
<p>可以出单张，或同点数的两张、三张、四张，或大小王一对。从小到大：7、8、9、10、J、Q、K、A、2、小王、大王，不论花色；王对大过所有对子。下家要出张数相同、点数更大的牌，或者不出；首家不能不出。其余各家都不出时，最后出牌的人接着出；他的牌已出完，就由下一家有牌的人出。轮到自己时限时出牌，超时由系统代出。</p>
<h2>输赢</h2>
<p>一队的人全部出完牌，这一队就赢了。每人输赢的金币是房间底数乘以倍数；一对三时，单独的一方输赢三倍。赢家扣税3%。</p>
<h2>等级</h2>
<p>赢一局得3分，输一局扣1分（一对三的单独一方三倍）。每30分升一级，从第一级到第四十级。</p>
</body></html>
)";

// Content-Length is the body's byte count; with HTTP/1.0 and Connection: close the browser may
// also read to the end of the stream.
QByteArray HttpResponse(const QByteArray& body) {
  return "HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
         QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// The path of a request line "GET /path HTTP/1.1", without its query.
QByteArray RequestPath(const QByteArray& head) {
  // While the head holds no newline, indexOf gives -1 and left(-1) keeps the whole head. For "GET
  // /rules.html?x=1 HTTP/1.1" the words are GET, /rules.html?x=1 and HTTP/1.1; the '?' sits at 11,
  // so the path is /rules.html.
  const QList<QByteArray> words = head.left(head.indexOf('\n')).trimmed().split(' ');
  if (words.size() < 2) return {};
  const QByteArray& target = words[1];
  const qsizetype query = target.indexOf('?');
  return query < 0 ? target : target.left(query);
}

}  // namespace

// Drains the whole pending queue on each signal, so no accepted connection waits for a later one.
DemoPage::DemoPage(QObject* parent) : QObject(parent) {
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) Serve(socket);
  });
}

// Port 0 lets the system choose a free port; Address and RulesAddress read it back, and give port
// 0 before a successful Listen.
bool DemoPage::Listen() { return server_.listen(QHostAddress::LocalHost, 0); }

QUrl DemoPage::Address() const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()));
}

QUrl DemoPage::RulesAddress() const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2")
                  .arg(server_.serverPort())
                  .arg(QLatin1String(kRulesPath)));
}

QByteArray DemoPage::Response(const QByteArray& requestHead) {
  return HttpResponse(QByteArray(RequestPath(requestHead) == kRulesPath ? kRulesPage : kPage));
}

// Parenting to this ties a socket still open to the page's own lifetime.
void DemoPage::Serve(QTcpSocket* socket) {
  socket->setParent(this);
  // Once the request's head is in (or too long) the page it asks for goes; a slow one is dropped.
  auto answer = [socket] {
    // The flag keeps a readyRead that arrives after the answer from writing the page again.
    if (socket->property("answered").toBool()) return;
    socket->setProperty("answered", true);
    socket->write(Response(socket->property("head").toByteArray()));
    socket->disconnectFromHost();
  };
  connect(socket, &QTcpSocket::readyRead, socket, [socket, answer] {
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    // The whole stored head is searched, not just the new bytes, so a blank line split across two
    // reads is still found.
    if (head.contains("\r\n\r\n") || head.size() > kMaxRequestBytes) answer();
  });
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  // The socket is the timer's context, so the timer is dropped along with a socket already
  // deleted.
  QTimer::singleShot(kRequestWaitMs, socket, [socket] { socket->abort(); });
}

}  // namespace tarvel::lobby
