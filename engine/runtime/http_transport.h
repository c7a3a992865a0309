// What the HTTP client asks of the library that moves the bytes (libcurl), which lives in
// a library of its own, opened on the first request (see HttpClient): a game that never
// claims its reward never loads it, and no start-up waits for it.
#pragma once

#include <string>

#include "engine/runtime/executor.h"
#include "engine/runtime/http_client.h"
#include "engine/runtime/task.h"
#include "engine/runtime/timers.h"

namespace engine {

class HttpTransport {
 public:
  // Fails the transfers still in flight with "cancelled".
  virtual ~HttpTransport() = default;
  virtual Task<HttpResponse> get(const std::string& url) = 0;
};

// What the transport library exports, under the name below: a new transport, or null
// when the network library cannot start.
using OpenHttpTransport = HttpTransport* (*)(Timers& timers, Executor& executor, const HttpOptions& options);
inline constexpr const char* kOpenHttpTransport = "orv_open_http_transport";

}  // namespace engine
