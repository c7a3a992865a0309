// Where the wallet page's claim goes: the HTTP client that asks the reward server (made
// with the CA bundle of the reward settings), the server's address, the browser launcher
// (null when no plugin provides one: the address then cannot be opened) and the console
// the reply is printed on.
#pragma once

#include <ostream>
#include <string>

#include "engine/runtime/http_client.h"
#include "engine/runtime/url_launcher.h"

namespace orvanta {

struct RewardLink {
  engine::HttpClient& http;
  std::string address;
  engine::UrlLauncher* launcher;
  std::ostream& console;
};

}  // namespace orvanta
