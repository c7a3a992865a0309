// The reward page: the badge, the show-up's timing, the conversation, and the claim
// against a real local HTTPS server with the real browser launcher, whose xdg-open is a
// script that writes down what it was asked to open.
#include "screens/story/get_wallet_page.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <numbers>
#include <sstream>
#include <thread>

#include "core/reward_reply.h"
#include "core/testing/recording_slots.h"
#include "engine/embed/plugin_registrar.h"
#include "engine/testing/harness.h"
#include "screens/story/testing/reward_server.h"
#include "url_launcher/url_launcher_plugin.h"

namespace orvanta::testing {
namespace {

using namespace std::chrono_literals;

// One certificate and one server serve the whole suite, while harness, machine, console and
// browser record are new for each test. The page runs on the harness clock and the server in real
// time, so waitFor() and linger() turn the loop while real time passes. The server's request list
// outlives a test, which is why tests compare it with a count taken beforehand.
class Wallet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    certificate = new TestCertificate;
    // A failure here returns before the server is made; the pointer then stays null, which the
    // delete in TearDownTestSuite() accepts.
    ASSERT_TRUE(certificate->made()) << "openssl could not make a certificate";
    server = new RewardServer(*certificate);
    ASSERT_TRUE(server->running()) << "the reward server did not start";
  }
  static void TearDownTestSuite() {
    // The reverse of the set-up order, so the server does not outlast the certificate it was built
    // from.
    delete server;
    delete certificate;
  }

  Wallet() {
    // Has to come before open(), which looks the launcher up in services.
    EXPECT_TRUE(registerUrlLauncherPlugin(registrar));
    playAgain();
  }
  ~Wallet() override {
    // The harness is declared before machine, http and console and so is destroyed after them. The
    // page it shows refers to all three and must be dropped while they still exist.
    harness.ui().show(nullptr);
    harness.settle();
  }

  // A finished game at the reward stage, the page fresh.
  void playAgain() {
    GameContent game = GameContent::newGame("Ann");
    game.stage = GameStage::ending;
    game.savePosition = 0;
    machine.add(GlobalEvent::loadGame(game));
    machine.add(GlobalEvent::changeStage(GameStage::wallet));
  }

  GetWalletPage& open(const std::string& address, bool withLauncher = true) {
    // An earlier case in the same test may have quit to the cover; without this reset onCover()
    // would hold before the new page had done anything.
    playAgain();
    // The fixed seed 7 gives the same hues and angles on each run, which the golden pictures
    // depend on. Without a launcher the link carries null, and claim() then quits without opening
    // anything.
    page = &harness.show<GetWalletPage>(
        machine, RewardLink{http, address, withLauncher ? services.find<engine::UrlLauncher>() : nullptr, console}, 7u);
    return *page;
  }

  void tapBadge() {
    engine::Rect title = harness.rectOf("claim your reward");
    // The badge is an image with no text to look up, so it is found by its place 40 px below the
    // title.
    harness.tapAt({title.center().x, title.bottom() + 40});
  }

  void toConversation() {
    tapBadge();
    // 100 firings 50 ms apart: exactly the moment the conversation shows.
    harness.advance(5000);
    ASSERT_TRUE(page->conversationVisible());
  }

  // Turns the game's loop while real time passes for the server, until `done` or 15 s.
  template <class Done>
  bool waitFor(Done done) {
    auto giveUp = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < giveUp) {
      // Each turn moves the harness clock by 16 ms, and the short real sleep below gives the
      // server time to work.
      harness.advance(16);
      if (done()) return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }
  // Long enough for a reply from the local server to be handled.
  void linger() {
    auto until = std::chrono::steady_clock::now() + 300ms;
    // Goes through waitFor() rather than a plain sleep, so the loop keeps turning and an unwanted
    // late reply would have its effect before the checks that follow.
    waitFor([&] { return std::chrono::steady_clock::now() >= until; });
  }

  // Both halves matter: quitting has to change the stage and also drop the game's content.
  bool onCover() const { return machine.state().stage == GameStage::cover && !machine.state().gameContent; }
  // The page must still be on the given question, with neither a dialog nor a message reporting
  // the failure.
  void expectStillAsking(const std::string& question) {
    EXPECT_EQ(machine.state().stage, GameStage::wallet);
    EXPECT_TRUE(harness.shows(question));
    EXPECT_EQ(harness.ui().dialogCount(), 0u);
    EXPECT_EQ(harness.ui().currentMessage(), nullptr);
  }

  void expectGolden(const std::string& name) {
    auto result = engine::testing::compareWithGolden(harness.screenshot(), std::string(STORY_GOLDEN_DIR) + "/" + name);
    EXPECT_TRUE(result.matches) << name << ": " << result.message;
  }

  static inline TestCertificate* certificate = nullptr;
  static inline RewardServer* server = nullptr;

  RecordingBrowser browser;
  engine::testing::Harness harness{{.width = 1280, .height = 720}};
  // Trusts the suite's certificate through caFile, so SetUpTestSuite() must have made it before a
  // fixture is built.
  engine::HttpClient http{harness.loop().timers(), harness.loop(), engine::HttpOptions{.caFile = certificate->cert()}};
  engine::Services services;
  engine::PluginRegistrar registrar{"url_launcher", services, harness.loop()};
  std::ostringstream console;
  RecordingSlots slots;
  GlobalMachine machine{slots};
  GetWalletPage* page = nullptr;
};

const std::string kAsk = "Do you want to put this trash into your wallet?";
const std::string kAskAgain = "So why don't you put your trash on earth?";
const std::string kFarewell = "OK. Please remember reduce waste.";

TEST_F(Wallet, OnlyTheBadgeStartsTheShowUpAndItIsGoneForGood) {
  auto& wallet = open(server->base() + "/json");
  EXPECT_TRUE(harness.shows("claim your reward"));
  expectGolden("wallet_start.png");
  // Both taps land inside the 1280 by 720 window but away from the badge, so they must not start
  // anything.
  harness.tapAt({10, 10});
  harness.tapAt({640, 700});
  EXPECT_FALSE(wallet.showingUp());

  tapBadge();
  EXPECT_TRUE(wallet.showingUp());
  EXPECT_FALSE(harness.shows("claim your reward"));
  // 40 firings in, well before the emblem starts at the 80th, so this picture shows balls alone.
  harness.advance(2000);
  expectGolden("wallet_showup.png");
}

TEST_F(Wallet, TheEmblemFadesInFromTheFourthSecondAndTheConversationShowsAtTheFifth) {
  auto& wallet = open(server->base() + "/json");
  tapBadge();
  // One millisecond short of the 80th firing at 80 * 50 = 4000 ms, hence 79 balls and an emblem
  // still at 0.
  harness.advance(3999);
  EXPECT_EQ(wallet.balls().size(), 79u);
  EXPECT_EQ(wallet.emblemOpacity(), 0);
  EXPECT_FALSE(wallet.conversationVisible());
  // The hidden conversation's buttons cannot be pressed where they stand: "No!" would turn
  // the step, "Yes" would ask the server (looked at once the show-up is over).
  const auto asked = server->requests().size();
  harness.tapAt(harness.laidOutRectOf("Yes").center());
  harness.tapAt(harness.laidOutRectOf("No!").center());
  EXPECT_EQ(wallet.conversationStep(), 0);

  // Now at 4500 ms, 500 ms into the emblem's 1000 ms fade. The next two steps reach 4999 and then
  // 5000 ms, the two sides of the 100th firing.
  harness.advance(501);
  EXPECT_NEAR(wallet.emblemOpacity(), 0.5, 0.01);
  harness.advance(499);
  EXPECT_FALSE(wallet.conversationVisible());
  harness.advance(1);
  EXPECT_TRUE(wallet.conversationVisible());
  EXPECT_EQ(wallet.emblemOpacity(), 1);
  EXPECT_EQ(wallet.balls().size(), 100u);
  expectGolden("wallet_conversation.png");

  // Time past the end must add no ball, and finished balls stay in the list, so all 100 can be
  // checked.
  harness.advance(3000);
  ASSERT_EQ(wallet.balls().size(), 100u);
  for (std::size_t i = 0; i < wallet.balls().size(); ++i) {
    const auto& ball = wallet.balls()[i];
    SCOPED_TRACE(i);
    // Index i holds firing i + 1, because the timer counts from 1.
    EXPECT_FLOAT_EQ(ball.saturation, 1 - float(i + 1) / 110);
    EXPECT_GE(ball.hue, 0);
    EXPECT_LE(ball.hue, 359);
    EXPECT_GE(ball.angle, 0);
    EXPECT_LT(ball.angle, 2 * std::numbers::pi_v<float>);
    if (i > 0) {
      EXPECT_EQ(ball.born - wallet.balls()[i - 1].born, engine::milliseconds(50));
    }
  }
  linger();
  EXPECT_EQ(server->requests().size(), asked);
  EXPECT_EQ(machine.state().stage, GameStage::wallet);
}

TEST_F(Wallet, ASlowMachineGetsALongerShowUpButStillAHundredBalls) {
  auto& wallet = open(server->base() + "/json");
  tapBadge();
  // The clock jumps 1000, 1250 or 1500 ms at a time, far more than one 50 ms period. Even if a
  // jump yields a single firing, 100 jumps are enough, so the cap of 300 only stops a show-up that
  // never ends.
  for (int jump = 0; jump < 300 && !wallet.conversationVisible(); ++jump) {
    harness.clock().advance(std::chrono::milliseconds(1000 + 250 * (jump % 3)));
    harness.settle();
    EXPECT_EQ(wallet.conversationVisible(), wallet.balls().size() == 100u);
  }
  EXPECT_TRUE(wallet.conversationVisible());
  // Ten more seconds would bring further balls if the timer were still running.
  for (int jump = 0; jump < 5; ++jump) {
    harness.clock().advance(std::chrono::seconds(2));
    harness.settle();
  }
  EXPECT_EQ(wallet.balls().size(), 100u);
}

TEST_F(Wallet, RefusingTwiceEndsWithAReminderAndQuitsWithoutARequest) {
  open(server->base() + "/json");
  toConversation();
  auto asked = server->requests().size();
  harness.tap("No!");
  expectStillAsking(kAskAgain);
  harness.tap("No!");
  expectStillAsking(kFarewell);
  EXPECT_FALSE(harness.shows("Yes"));
  EXPECT_FALSE(harness.shows("OK, I take it"));
  harness.tap("OK");
  EXPECT_TRUE(onCover());
  // Gives a stray request time to reach the server before the count is compared.
  linger();
  EXPECT_EQ(server->requests().size(), asked);
  EXPECT_TRUE(browser.opened().empty());
  EXPECT_TRUE(console.str().empty());
}

TEST_F(Wallet, AnAddressFromTheServerIsPrintedOpenedAndTheGameQuits) {
  struct Case {
    std::string path, opens;
  };
  const Case cases[] = {
      {"/json", server->rewardFor("/json")},
      {"/text", server->rewardFor("/text")},  // its line break dropped
      {"/hop/3", server->rewardFor("/text")},
  };
  std::size_t opened = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    console.str("");
    open(server->base() + c.path);
    toConversation();
    harness.tap("Yes");
    // open() has put the stage back to wallet, so the cover can only come from this case's claim.
    ASSERT_TRUE(waitFor([&] { return onCover(); }));
    // Counted, not only compared: two cases open the same address, and the second's
    // must not be met by the first's.
    ++opened;
    ASSERT_TRUE(waitFor([&] { return browser.opened().size() == opened; }))
        << browser.opened().size() << " opened, " << opened << " expected";
    EXPECT_EQ(browser.opened().back(), c.opens);
    EXPECT_NE(console.str().find("127.0.0.1"), std::string::npos) << console.str();
  }
}

TEST_F(Wallet, AReplyWithoutAnAddressLeavesThePlayerOnTheQuestion) {
  for (const char* path : {"/object", "/error", "/controls"}) {
    SCOPED_TRACE(path);
    open(server->base() + path);
    toConversation();
    auto asked = server->requests().size();
    harness.tap("Yes");
    // First the request must reach the server, then linger() leaves time for its reply. Checking
    // at once would pass merely because nothing had been answered yet.
    ASSERT_TRUE(waitFor([&] { return server->requests().size() > asked; }));
    linger();
    expectStillAsking(kAsk);
    EXPECT_EQ(page->conversationStep(), 0);
  }
  EXPECT_TRUE(browser.opened().empty());
  // The reply is printed, but nothing in it reaches the terminal as a control.
  const std::string printed = console.str();
  EXPECT_EQ(printed.find('\x1b'), std::string::npos);
  EXPECT_EQ(printed.find('\x07'), std::string::npos);
  EXPECT_EQ(printed.find('\x9b'), std::string::npos);
  EXPECT_NE(printed.find("\\x1b]0;owned\\x07\\x1b[2J\\x9b31m" + server->rewardFor("/controls")), std::string::npos) << printed;
  EXPECT_NE(printed.find("\"address\""), std::string::npos) << "the JSON object is printed";
  EXPECT_EQ(printed.find(server->rewardFor("/error")), std::string::npos) << "an error reply is not";
}

TEST_F(Wallet, AHopToPlainHttpOrACertificateFromAnotherAuthorityIsRefused) {
  // A plain server that would hand out an address if it were asked.
  const auto plain = RewardServer::plainHttp();
  ASSERT_TRUE(plain->running());
  // A server whose certificate the reward CA setting (the fixture's) does not name.
  TestCertificate other;
  ASSERT_TRUE(other.made());
  RewardServer stranger(other);
  ASSERT_TRUE(stranger.running());

  // The first address starts on the suite's server and is sent on to plain http; the second fails
  // on the certificate itself.
  for (const std::string& address : {server->base() + "/goto?" + plain->base() + "/text", stranger.base() + "/json"}) {
    SCOPED_TRACE(address);
    console.str("");
    open(address);
    toConversation();
    harness.tap("Yes");
    // A failed request leaves neither a cover nor a server record to wait for, so the console line
    // is the signal. It names the address first asked, even when the failure came at the hop.
    ASSERT_TRUE(waitFor([&] { return !console.str().empty(); }));
    EXPECT_NE(console.str().find("The reward could not be claimed: GET " + address + " failed: "), std::string::npos)
        << console.str();
    expectStillAsking(kAsk);
  }
  EXPECT_TRUE(plain->requests().empty()) << "nothing was asked over plain http";
  EXPECT_TRUE(stranger.requests().empty()) << "nothing was asked of the stranger";
  EXPECT_TRUE(browser.opened().empty());
}

TEST_F(Wallet, AnUnreachableServerFailsAndALaterPressSucceedsOnceItIsUp) {
  // A port of our own, bound but not listening: connections to it are refused.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The port is left at 0, so bind() picks a free one and getsockname() reads back which.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof addr;
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), length), 0);
  ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length), 0);
  const int port = ntohs(addr.sin_port);

  open("https://127.0.0.1:" + std::to_string(port) + "/json");
  toConversation();
  // Moves to the second question, so the failures must leave the player there and not return to
  // the first.
  harness.tap("No!");
  harness.tap("OK, I take it");
  linger();
  expectStillAsking(kAskAgain);
  harness.tap("OK, I take it");
  linger();
  expectStillAsking(kAskAgain);

  // The socket held the port until now; it has to be released before the late server can listen on
  // the same number.
  close(fd);
  RewardServer late(*certificate, port);
  ASSERT_TRUE(late.running());
  harness.tap("OK, I take it");
  ASSERT_TRUE(waitFor([&] { return onCover(); }));
  ASSERT_TRUE(waitFor([&] { return !browser.opened().empty(); }));
  // Three presses were made, but only the last got a reply, so exactly one address is opened.
  EXPECT_EQ(browser.opened(), std::vector<std::string>{late.rewardFor("/json")});
}

TEST_F(Wallet, AnAddressTheLauncherRefusesOrCannotOpenStillEndsTheGame) {
  struct Case {
    std::string path;
    bool withLauncher;
  };
  // Two addresses go to a launcher that does not open them, and the third has no launcher at all.
  // claim() reaches quit() each way, since it does not read the launch result.
  for (const Case& c : {Case{"/file", true}, Case{"/javascript", true}, Case{"/json", false}}) {
    SCOPED_TRACE(c.path);
    open(server->base() + c.path, c.withLauncher);
    toConversation();
    harness.tap("Yes");
    ASSERT_TRUE(waitFor([&] { return onCover(); }));
  }
  linger();
  EXPECT_TRUE(browser.opened().empty());
}

TEST_F(Wallet, PressesAnsweredAfterTheGameQuitDoNothing) {
  open(server->base() + "/json");
  toConversation();
  auto asked = server->requests().size();
  // Each press sends its own GET. The first usable reply opens the address; later ones are stopped
  // by opening_ until the page quits and by the expired token afterwards.
  for (int i = 0; i < 3; ++i) harness.tap("Yes");
  ASSERT_TRUE(waitFor([&] { return onCover(); }));
  // A new game begins at once; the other replies must leave it alone.
  machine.add(GlobalEvent::loadGame(GameContent::newGame("Bo")));
  // All three requests must have arrived before lingering, or a reply still to come could be
  // missed.
  ASSERT_TRUE(waitFor([&] { return server->requests().size() == asked + 3; }));
  linger();
  ASSERT_TRUE(machine.state().gameContent);
  EXPECT_EQ(machine.state().gameContent->name, "Bo");
  EXPECT_EQ(browser.opened(), std::vector<std::string>{server->rewardFor("/json")});
}

}  // namespace
}  // namespace orvanta::testing
