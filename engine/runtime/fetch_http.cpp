// The HTTP client's transfers in the browser: its own fetch, which answers on the page's
// event loop between two of the game's turns (see http_transport.h).
//
// The browser follows redirects by itself (at most 20; the page cannot lower that) and
// checks certificates against its own authorities, so the options' authority file does
// not apply. HTTPS only: an address that is not https, or a redirect that ends on one
// that is not, fails. A server that does not allow the page to read its reply (no
// Access-Control-Allow-Origin for the page's origin) fails with the browser's reason.
#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "http_transport.h"

namespace engine {
class FetchHttp;
}

namespace {
engine::FetchHttp* current = nullptr;  // the one transport of the page (the client opens one)
}

// clang-format off
EM_JS(void, orv_fetch_start, (int id, const char* url, double timeoutMs, double maxBytes), {
  const address = UTF8ToString(url);
  const aborter = new AbortController();
  const timer = setTimeout(() => aborter.abort(), timeoutMs);
  const text = (value) => {
    const size = lengthBytesUTF8(value) + 1;
    const at = _malloc(size);
    stringToUTF8(value, at, size);
    return at;
  };
  const report = (status, type, bytes, error) => {
    clearTimeout(timer);
    const typePtr = text(type);
    const errorPtr = text(error);
    const bodyPtr = _malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, bodyPtr);
    _orv_fetch_done(id, status, typePtr, bodyPtr, bytes.length, errorPtr);
    _free(typePtr);
    _free(errorPtr);
    _free(bodyPtr);
  };
  const none = new Uint8Array(0);
  fetch(address, {redirect: "follow", credentials: "omit", cache: "no-store", signal: aborter.signal})
    .then(async (response) => {
      if (response.url && !response.url.startsWith("https:")) {
        report(0, "", none, "redirected to " + response.url + ", which is not https");
        return;
      }
      const body = new Uint8Array(await response.arrayBuffer());
      if (body.length > maxBytes) {
        report(0, "", none, "the reply is larger than " + maxBytes + " bytes");
        return;
      }
      report(response.status, response.headers.get("Content-Type") || "", body, "");
    })
    .catch((error) => {
      const why = error && error.name === "AbortError" ? "no reply within " + timeoutMs / 1000 + " s"
                                                       : "the browser refused it (" + error + ")";
      report(0, "", none, why);
    });
});
// clang-format on

namespace engine {

class FetchHttp final : public HttpTransport {
 public:
  FetchHttp(Executor& executor, HttpOptions options) : executor_(executor), options_(std::move(options)) {
    current = this;
  }
  ~FetchHttp() override {
    current = nullptr;
    for (auto& [id, transfer] : transfers_) transfer.task.fail("GET " + transfer.url + " cancelled");
  }

  Task<HttpResponse> get(const std::string& url) override {
    Task<HttpResponse> task(executor_);
    if (url.rfind("https://", 0) != 0) {
      task.fail("GET " + url + " failed: only https addresses are asked");
      return task;
    }
    const int id = nextId_++;
    transfers_.emplace(id, Transfer{url, task});
    const double timeoutMs = double(std::chrono::duration_cast<std::chrono::milliseconds>(options_.totalTimeout).count());
    orv_fetch_start(id, url.c_str(), timeoutMs, double(options_.maxBodyBytes));
    return task;
  }

  void done(int id, long status, const char* type, const std::uint8_t* body, std::size_t length, const char* error) {
    const auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    Transfer transfer = std::move(it->second);
    transfers_.erase(it);
    if (*error) {
      transfer.task.fail("GET " + transfer.url + " failed: " + error);
      return;
    }
    HttpResponse response;
    response.status = status;
    response.contentType = type;
    response.body.assign(body, body + length);
    transfer.task.resolve(std::move(response));
  }

 private:
  struct Transfer {
    std::string url;
    Task<HttpResponse> task;
  };
  Executor& executor_;
  HttpOptions options_;
  int nextId_ = 1;
  std::map<int, Transfer> transfers_;
};

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void orv_fetch_done(int id, int status, const char* type, const std::uint8_t* body,
                                                    int length, const char* error) {
  if (current) current->done(id, status, type, body, std::size_t(length), error);
}

extern "C" engine::HttpTransport* orv_open_http_transport(engine::Timers&, engine::Executor& executor,
                                                          const engine::HttpOptions& options) {
  return new engine::FetchHttp(executor, options);
}
