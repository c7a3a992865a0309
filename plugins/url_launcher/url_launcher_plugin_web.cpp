// The URL launcher in the browser: the address opens in a new tab, the game's page stays.
#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/runtime/url_launcher.h"
#include "url_launcher/url_launcher_plugin.h"
#include "web_address.h"

// A browser that blocks pop-ups opens nothing: that is the launcher's failure. The new tab
// gets no hold on the game's page.
EM_JS(int, orv_open_tab, (const char* url), {
  const tab = window.open(UTF8ToString(url), "_blank");
  if (!tab) return 0;
  tab.opener = null;
  return 1;
});

namespace url_launcher {

namespace {

class BrowserUrlLauncher final : public engine::UrlLauncher {
 public:
  explicit BrowserUrlLauncher(engine::Loop& loop) : loop_(loop) {}

  engine::Task<engine::Done> launch(const std::string& url) override {
    engine::Task<engine::Done> task(loop_);
    if (!isWebAddress(url)) {
      task.fail("refused to open '" + url + "': only http and https addresses are opened");
    } else if (!orv_open_tab(url.c_str())) {
      task.fail("could not open '" + url + "': the browser blocked the new tab");
    } else {
      task.resolve({});
    }
    return task;
  }

 private:
  engine::Loop& loop_;
};

}  // namespace

}  // namespace url_launcher

engine::Result<engine::Done> registerUrlLauncherPlugin(engine::PluginRegistrar& registrar) {
  return registrar.provide<engine::UrlLauncher>(std::make_unique<url_launcher::BrowserUrlLauncher>(registrar.loop()));
}
