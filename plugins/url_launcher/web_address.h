// Whether an address may be handed to the browser: an http or https address with a host,
// free of spaces, control characters and the characters an address never holds unencoded
// (" < > \ ^ ` { | }). The address comes from a server, so anything
// else — a local file, a script, another program's scheme — is not opened.
#pragma once

#include <string_view>

namespace url_launcher {

bool isWebAddress(std::string_view url);

}  // namespace url_launcher
