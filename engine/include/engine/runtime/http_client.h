// One HTTP(S) GET at a time per call, any number in flight, all on the loop's thread.
//
// Transfers run on libcurl's multi interface, in a library of the engine's own opened on
// the first request, so it costs nothing at start-up; if it cannot be opened that request
// fails and the next one tries again. While any is in flight a short timer on the loop
// lets libcurl move them on, waking no sooner than libcurl asks (and at least every few
// milliseconds, so replies are picked up promptly); between checks the loop sleeps. With
// nothing in flight there is no timer at all.
//
// HTTPS only, and certificates are always verified; on Windows revocation is checked where
// the revocation lists can be reached. Redirects are followed up to maxRedirects times, to
// https addresses only. The reply is its status, content type and body bytes; any status is
// a reply — deciding what a 404 means is the caller's business. A failure to get a reply
// (no connection, bad certificate, too many redirects, a time-out, a body over
// maxBodyBytes) fails the task with a message naming the address.
//
// Destroying the client fails the transfers still in flight with "cancelled".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/clock.h"
#include "engine/runtime/executor.h"
#include "engine/runtime/result.h"
#include "engine/runtime/task.h"
#include "engine/runtime/timers.h"

namespace engine {

struct HttpResponse {
  long status = 0;
  std::string contentType;  // as sent, empty when the server sent none
  std::vector<std::uint8_t> body;
};

struct HttpOptions {
  std::string caFile;  // trust only these authorities, not the system's too; empty: the system's
  int maxRedirects = 5;
  // A reward address is a few bytes; a server sending more than this is misbehaving and
  // must not be able to fill the player's memory.
  std::size_t maxBodyBytes = std::size_t(1) << 20;
  // Without limits a server that accepts and never answers would leave the request
  // pending for as long as the game runs.
  Duration connectTimeout = std::chrono::seconds(15);
  Duration totalTimeout = std::chrono::seconds(60);
};

class HttpTransport;

class HttpClient {
 public:
  HttpClient(Timers& timers, Executor& executor, HttpOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  Task<HttpResponse> get(const std::string& url);

 private:
  Result<HttpTransport*> transport();

  Timers& timers_;
  Executor& executor_;
  HttpOptions options_;
  std::unique_ptr<HttpTransport> transport_;
};

}  // namespace engine
