// What the engine hands a native plugin when it registers: the plugin's name, the loop it
// runs on (timers, posted steps, the game's files) and the place to provide its services.
//
// Every plugin library exports one registration function of the form
//   engine::Result<engine::Done> registerXxxPlugin(engine::PluginRegistrar& registrar);
// and returns the error of a failed provide() (or its own) so the host can report it.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/embed/services.h"
#include "engine/runtime/loop.h"

namespace engine {

class PluginRegistrar {
 public:
  PluginRegistrar(std::string pluginName, Services& services, Loop& loop)
      : pluginName_(std::move(pluginName)), services_(services), loop_(loop) {}

  const std::string& pluginName() const { return pluginName_; }
  Loop& loop() const { return loop_; }

  template <class T>
  Result<Done> provide(std::type_identity_t<std::unique_ptr<T>> service) {
    return services_.provide<T>(pluginName_, std::move(service));
  }

 private:
  std::string pluginName_;
  Services& services_;
  Loop& loop_;
};

}  // namespace engine
