/*
 * Passes each GET to a transport that comes from a separate library, opened on the first request
 * and kept for later ones. If it cannot be opened, the caller still gets a task, failed with the
 * reason.
 */
#include "engine/runtime/http_client.h"

#include "engine/runtime/shared_library.h"
#include "http_transport.h"

namespace engine {

namespace {
// Its address tells where the engine's library is: the transport library sits beside it.
void inTheEngine() {}
}  // namespace

HttpClient::HttpClient(Timers& timers, Executor& executor, HttpOptions options)
    : timers_(timers), executor_(executor), options_(std::move(options)) {}

HttpClient::~HttpClient() = default;

Result<HttpTransport*> HttpClient::transport() {
  using R = Result<HttpTransport*>;
  if (transport_) return R::ok(transport_.get());
  auto open = SharedLibrary::keptFunction<OpenHttpTransport>(reinterpret_cast<const void*>(&inTheEngine),
                                                             ORVANTA_HTTP_TRANSPORT_LIBRARY, kOpenHttpTransport);
  if (!open) return R::error("the network library could not be loaded: " + open.error());
  // A null from the opener leaves transport_ empty, so the next get() tries again.
  transport_.reset(open.value()(timers_, executor_, options_));
  if (!transport_) return R::error("the network library could not start");
  return R::ok(transport_.get());
}

Task<HttpResponse> HttpClient::get(const std::string& url) {
  auto found = transport();
  if (found) return found.value()->get(url);
  Task<HttpResponse> task(executor_);
  // Failing before the caller has attached a callback loses nothing: one added later still
  // receives the error.
  task.fail("GET " + url + " failed: " + found.error());
  return task;
}

}  // namespace engine
