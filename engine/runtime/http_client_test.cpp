// Against a local HTTPS server (http_test_server.py) with a certificate made for the run.
// On Linux the test starts it; the Windows test program runs under wine, started by the
// server itself on the Linux side (its --run), and finds it in the environment.
#include "engine/runtime/http_client.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <winsock2.h>
#include <windows.h>
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <link.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/loop.h"

#ifndef _WIN32
extern char** environ;
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
using SocketHandle = SOCKET;
void closeSocket(SocketHandle s) { closesocket(s); }
using socklen_t = int;
// wine's TLS is not Windows' own: see the cases it leaves out.
bool underWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}
#else
using SocketHandle = int;
void closeSocket(SocketHandle s) { close(s); }
bool underWine() { return false; }
#endif

#ifndef _WIN32
pid_t spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions = nullptr) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

bool runQuietly(const std::vector<std::string>& args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = spawn(args, &actions);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

// A socket bound to a free port of 127.0.0.1: listening, it accepts connections (the
// kernel completes them) but nobody ever answers; not listening, connections are refused.
struct LocalSocket {
  explicit LocalSocket(bool listening) {
#ifdef _WIN32
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
#endif
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
    if (listening) listen(fd, 4);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
  }
  ~LocalSocket() {
    closeSocket(fd);
#ifdef _WIN32
    WSACleanup();
#endif
  }
  SocketHandle fd;
  int port;
};

// The HTTPS test server with a certificate made for this run, shared by a test program.
class HttpClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* base = std::getenv("ORVANTA_HTTP_TEST_BASE");
    const char* ca = std::getenv("ORVANTA_HTTP_TEST_CA");
    if (base && ca) {
      base_ = base;
      cert_ = ca;
      return;
    }
#ifdef _WIN32
    FAIL() << "no test server: run this program through http_test_server.py --run";
#else
    std::string dirTemplate = (fs::temp_directory_path() / "orvanta_http_XXXXXX").string();
    ASSERT_NE(mkdtemp(dirTemplate.data()), nullptr);
    dir_ = dirTemplate;
    cert_ = (dir_ / "cert.pem").string();
    std::string key = (dir_ / "key.pem").string();
    ASSERT_TRUE(runQuietly({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                            "-nodes", "-keyout", key, "-out", cert_, "-days", "2", "-subj", "/CN=127.0.0.1",
                            "-addext", "subjectAltName=IP:127.0.0.1"}))
        << "openssl could not make a certificate";

    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    server_ = spawn({"/usr/bin/python3", ORVANTA_HTTP_TEST_SERVER, cert_, key}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    ASSERT_GT(server_, 0);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    ASSERT_FALSE(line.empty()) << "the test server did not start";
    base_ = "https://127.0.0.1:" + line;
#endif
  }

  static void TearDownTestSuite() {
#ifndef _WIN32
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
#endif
  }

  HttpOptions trusting() const {
    HttpOptions o;
    o.caFile = cert_;
    return o;
  }

  // Turns the loop, sleeping until its next timer like the game's loop does, until the
  // task is done; gives up after a minute so a hanging request fails instead of hanging.
  template <class T>
  Result<T> await(const Task<T>& task) {
    std::optional<Result<T>> result;
    task.then([&](const Result<T>& r) { result = r; });
    TimePoint giveUp = clock.now() + std::chrono::seconds(60);
    while (!result && clock.now() < giveUp) {
      auto due = loop.timers().nextDue();
      auto wait = due ? std::chrono::ceil<std::chrono::milliseconds>(*due - clock.now()).count() : 100;
      loop.turn(int(std::clamp<std::int64_t>(wait, 0, 100)));
    }
    return result ? *result : Result<T>::error("test gave up waiting");
  }

  static std::string text(const HttpResponse& r) { return std::string(r.body.begin(), r.body.end()); }

  static inline fs::path dir_;
  static inline std::string cert_;
#ifndef _WIN32
  static inline pid_t server_ = -1;
#endif
  static inline std::string base_;

  RealClock clock;
  Loop loop{Window::open({.width = 32, .height = 32, .headless = true}).value(), Assets::fromProgram(), clock};
};

#ifndef _WIN32
// Whether a library whose file name holds `part` is loaded in this process.
bool loaded(const std::string& part) {
  struct Search {
    const std::string& part;
    bool found = false;
  } search{part};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto& s = *static_cast<Search*>(data);
        if (info->dlpi_name && std::string(info->dlpi_name).find(s.part) != std::string::npos) s.found = true;
        return 0;
      },
      &search);
  return search.found;
}

// libcurl and what it pulls in cost the game's start-up nothing: the first request loads
// them. (First in this file, so that it holds when the whole program runs at once.)
TEST_F(HttpClientTest, TheNetworkLibraryIsLoadedByTheFirstRequest) {
  HttpClient client(loop.timers(), loop, trusting());
  EXPECT_FALSE(loaded("libcurl"));
  auto reply = await(client.get(base_ + "/text"));
  ASSERT_TRUE(reply) << reply.error();
  EXPECT_TRUE(loaded("libcurl"));
}
#endif

TEST_F(HttpClientTest, PlainTextReplyWithStatusTypeAndBody) {
  HttpClient client(loop.timers(), loop, trusting());
  auto reply = await(client.get(base_ + "/text"));
  ASSERT_TRUE(reply) << reply.error();
  EXPECT_EQ(reply.value().status, 200);
  EXPECT_EQ(reply.value().contentType, "text/plain; charset=utf-8");
  EXPECT_EQ(text(reply.value()), "hello, tower");
}

TEST_F(HttpClientTest, FollowsFiveRedirectsButNotSix) {
  HttpClient client(loop.timers(), loop, trusting());
  auto five = await(client.get(base_ + "/redirect/5"));
  ASSERT_TRUE(five) << five.error();
  EXPECT_EQ(text(five.value()), "arrived");

  auto six = await(client.get(base_ + "/redirect/6"));
  ASSERT_FALSE(six);
  EXPECT_NE(six.error().find("/redirect/6"), std::string::npos) << six.error();
  EXPECT_NE(six.error().find("redirect"), std::string::npos) << six.error();
}

TEST_F(HttpClientTest, AnErrorStatusIsAReplyNotAFailure) {
  HttpClient client(loop.timers(), loop, trusting());
  auto reply = await(client.get(base_ + "/missing"));
  ASSERT_TRUE(reply) << reply.error();
  EXPECT_EQ(reply.value().status, 404);
  EXPECT_EQ(text(reply.value()), "not here");
}

TEST_F(HttpClientTest, RefusedConnectionAndUntrustedCertificateFail) {
  LocalSocket closed(false);
  struct Case {
    std::string url;
    HttpOptions options;
  };
  const Case cases[] = {
      {"https://127.0.0.1:" + std::to_string(closed.port) + "/text", trusting()},
      {base_ + "/text", HttpOptions{}},  // the system does not trust the test's certificate
      {"file:///etc/hostname", trusting()},
  };
  for (const auto& c : cases) {
    // wine's TLS trusts the test's certificate where Windows would refuse it.
    if (c.options.caFile.empty() && underWine()) continue;
    HttpClient client(loop.timers(), loop, c.options);
    auto reply = await(client.get(c.url));
    ASSERT_FALSE(reply) << c.url;
    EXPECT_NE(reply.error().find("GET " + c.url + " failed: "), std::string::npos) << reply.error();
  }
}

// The certificate must be made out to the host asked: the test's names 127.0.0.1 only, so
// the same server asked as "localhost", trusted otherwise, is refused for its name.
TEST_F(HttpClientTest, ACertificateMadeOutToAnotherHostIsRefused) {
  // Under wine the name goes unchecked: asked as localhost, the request is trusted there.
  if (underWine()) GTEST_SKIP() << "wine's TLS takes a certificate made out to another host";
  const std::string byName = "https://localhost" + base_.substr(base_.rfind(':')) + "/text";
  HttpClient client(loop.timers(), loop, trusting());
  auto byAddress = await(client.get(base_ + "/text"));
  ASSERT_TRUE(byAddress) << byAddress.error();
  auto reply = await(client.get(byName));
  ASSERT_FALSE(reply) << byName << " was trusted";
  EXPECT_NE(reply.error().find("GET " + byName + " failed: "), std::string::npos) << reply.error();
  const std::string why = reply.error().substr(reply.error().find(" failed: ") + 9);
  EXPECT_NE(why.find("localhost"), std::string::npos) << "not refused for the name: " << reply.error();
}

TEST_F(HttpClientTest, BodiesOverTheCapFailWithOrWithoutADeclaredLength) {
  HttpClient client(loop.timers(), loop, trusting());
  const std::string mib = std::to_string(1 << 20), over = std::to_string((1 << 20) + 1);
  // wine's TLS takes the end of a connection for a failure, so a body that ends with its
  // connection never arrives whole there.
  if (!underWine()) {
    auto exact = await(client.get(base_ + "/bytes/" + mib + "?nolength"));
    ASSERT_TRUE(exact) << exact.error();
    EXPECT_EQ(exact.value().body.size(), std::size_t(1) << 20);
  }
  for (const std::string& path : {"/bytes/" + over, "/bytes/" + over + "?nolength"}) {
    auto reply = await(client.get(base_ + path));
    ASSERT_FALSE(reply) << path;
    EXPECT_NE(reply.error().find("larger than 1048576 bytes"), std::string::npos) << reply.error();
  }
}

TEST_F(HttpClientTest, ASilentServerTimesOutWhileTheLoopKeepsRunning) {
  LocalSocket silent(true);
  HttpOptions options = trusting();
  options.connectTimeout = milliseconds(500);
  options.totalTimeout = milliseconds(800);
  HttpClient client(loop.timers(), loop, options);
  std::int64_t beats = 0;
  Timer heartbeat = loop.timers().every(milliseconds(50), [&](std::int64_t n) { beats = n; });
  TimePoint start = clock.now();
  auto reply = await(client.get("https://127.0.0.1:" + std::to_string(silent.port) + "/"));
  ASSERT_FALSE(reply);
  EXPECT_NE(reply.error().find("failed: "), std::string::npos) << reply.error();
  // The handshake belongs to the connect phase, so the connect limit ends this one.
  EXPECT_GE(clock.now() - start, milliseconds(500));
  EXPECT_GE(beats, 5) << "the loop stood still while the request was pending";
  heartbeat.cancel();
}

TEST_F(HttpClientTest, DestroyingTheClientFailsWhatIsInFlight) {
  LocalSocket silent(true);
  std::optional<Task<HttpResponse>> pending;
  {
    HttpClient client(loop.timers(), loop, trusting());
    pending = client.get("https://127.0.0.1:" + std::to_string(silent.port) + "/");
    loop.turn(20);
  }
  auto reply = await(*pending);
  ASSERT_FALSE(reply);
  EXPECT_NE(reply.error().find("cancelled"), std::string::npos) << reply.error();
}

}  // namespace
}  // namespace engine
