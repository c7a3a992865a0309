#include "url_launcher/url_launcher_plugin.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/url_launcher.h"
#include "web_address.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#else
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace url_launcher {

namespace {

// Hands addresses to the system: the browser opens on its own, the game goes on.
class SystemUrlLauncher final : public engine::UrlLauncher {
 public:
  explicit SystemUrlLauncher(engine::Loop& loop) : loop_(loop) {}
  ~SystemUrlLauncher() override;

  engine::Task<engine::Done> launch(const std::string& url) override {
    engine::Task<engine::Done> task(loop_);
    if (!isWebAddress(url)) {
      task.fail("refused to open '" + url + "': only http and https addresses are opened");
      return task;
    }
    if (auto error = open(url); !error.empty()) {
      task.fail("could not open '" + url + "': " + error);
    } else {
      task.resolve({});
    }
    return task;
  }

 private:
  std::string open(const std::string& url);

  engine::Loop& loop_;
#ifndef _WIN32
  void reap();
  std::vector<pid_t> children_;
  engine::Timer reaper_;
#endif
};

#ifdef _WIN32

SystemUrlLauncher::~SystemUrlLauncher() = default;

std::string SystemUrlLauncher::open(const std::string& url) {
  int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, url.data(), int(url.size()), nullptr, 0);
  if (n <= 0) return "the address is not valid UTF-8";
  std::wstring wide(std::size_t(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, url.data(), int(url.size()), wide.data(), n);
  auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32 ? std::string() : "the shell refused (code " + std::to_string(result) + ")";
}

#else

SystemUrlLauncher::~SystemUrlLauncher() { reaper_.cancel(); }

// xdg-open is started directly, without a shell, so nothing in the address is ever
// interpreted as a command.
std::string SystemUrlLauncher::open(const std::string& url) {
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = -1;
  if (int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ); error != 0) {
    return "cannot start xdg-open: " + std::string(std::strerror(error));
  }
  children_.push_back(pid);
  if (!reaper_.active()) {
    reaper_ = loop_.timers().every(engine::milliseconds(250), [this](std::int64_t) { reap(); });
  }
  return {};
}

// xdg-open may run for as long as the browser does; its exit is collected without
// waiting for it, so it leaves no zombie behind.
void SystemUrlLauncher::reap() {
  std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
  if (children_.empty()) reaper_.cancel();
}

#endif

}  // namespace

}  // namespace url_launcher

engine::Result<engine::Done> registerUrlLauncherPlugin(engine::PluginRegistrar& registrar) {
  return registrar.provide<engine::UrlLauncher>(std::make_unique<url_launcher::SystemUrlLauncher>(registrar.loop()));
}
