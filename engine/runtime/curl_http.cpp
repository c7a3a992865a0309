// The HTTP client's transfers on libcurl's multi interface, in a library of its own (see
// http_transport.h).
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "http_transport.h"

namespace engine {

namespace {

// How often transfers are looked at while libcurl waits on the network: short enough that
// a reply shows up within a frame or so, long enough that the loop mostly sleeps.
constexpr long kPollMs = 10;

void initCurlOnce() {
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}

long toMs(Duration d) { return long(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()); }

CURLM* multiOf(void* m) { return static_cast<CURLM*>(m); }

class CurlHttp final : public HttpTransport {
 public:
  CurlHttp(Timers& timers, Executor& executor, HttpOptions options);
  ~CurlHttp() override;
  Task<HttpResponse> get(const std::string& url) override;
  bool started() const { return multi_ != nullptr; }

 private:
  struct Transfer;
  void drive();
  void schedule();
  void finish(void* easy, int code);

  Timers& timers_;
  Executor& executor_;
  HttpOptions options_;
  void* multi_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  Timer timer_;
};

struct CurlHttp::Transfer {
  Transfer(Executor& executor, std::string address, std::size_t limit)
      : url(std::move(address)), task(executor), maxBody(limit) {}
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }

  static size_t onBody(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    size_t bytes = size * count;
    if (bytes > t.maxBody - t.response.body.size()) {
      t.tooLarge = true;
      return 0;  // makes libcurl stop the transfer
    }
    t.response.body.insert(t.response.body.end(), data, data + bytes);
    return bytes;
  }

  std::string url;
  Task<HttpResponse> task;
  std::size_t maxBody;
  CURL* easy = nullptr;
  HttpResponse response;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};
};

CurlHttp::CurlHttp(Timers& timers, Executor& executor, HttpOptions options)
    : timers_(timers), executor_(executor), options_(std::move(options)) {
  initCurlOnce();
  multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
  timer_.cancel();
  for (auto& t : transfers_) {
    curl_multi_remove_handle(multiOf(multi_), t->easy);
    t->task.fail("GET " + t->url + " cancelled");
  }
  transfers_.clear();
  if (multi_) curl_multi_cleanup(multiOf(multi_));
}

Task<HttpResponse> CurlHttp::get(const std::string& url) {
  auto t = std::make_unique<Transfer>(executor_, url, options_.maxBodyBytes);
  Task<HttpResponse> task = t->task;
  t->easy = multi_ ? curl_easy_init() : nullptr;
  if (!t->easy) {
    task.fail("GET " + url + " failed: the network library could not start a transfer");
    return task;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  // HTTPS only, redirects too: a hop to plain http would hand the reply to anyone on the way.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(options_.maxRedirects));
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.caFile.empty()) {
    // The bundle replaces the system's authorities: the folder of them goes as well.
    curl_easy_setopt(e, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
  }
#ifdef _WIN32
  // Revocation is checked where the lists can be reached; a network that blocks them must
  // not keep the player from the reward.
  curl_easy_setopt(e, CURLOPT_SSL_OPTIONS, long(CURLSSLOPT_REVOKE_BEST_EFFORT));
#endif
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, toMs(options_.connectTimeout));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, toMs(options_.totalTimeout));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // A declared length over the cap ends the transfer before any of the body arrives.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options_.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  if (curl_multi_add_handle(multiOf(multi_), e) != CURLM_OK) {
    task.fail("GET " + url + " failed: the network library refused the transfer");
    return task;
  }
  transfers_.push_back(std::move(t));
  schedule();
  return task;
}

void CurlHttp::schedule() {
  timer_.cancel();
  if (transfers_.empty()) return;
  long ms = -1;
  curl_multi_timeout(multiOf(multi_), &ms);
  // -1: libcurl only waits on its sockets, which the loop cannot watch; look again soon.
  // Never 0: a zero delay asked for again and again would keep the loop from sleeping.
  ms = (ms < 0 || ms > kPollMs) ? kPollMs : std::max(ms, 1L);
  timer_ = timers_.after(milliseconds(ms), [this] { drive(); });
}

void CurlHttp::drive() {
  int running = 0;
  curl_multi_perform(multiOf(multi_), &running);
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &queued)) {
    if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, int(msg->data.result));
  }
  schedule();
}

void CurlHttp::finish(void* easy, int code) {
  auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& t) { return t->easy == easy; });
  if (it == transfers_.end()) return;
  std::unique_ptr<Transfer> t = std::move(*it);
  transfers_.erase(it);
  curl_multi_remove_handle(multiOf(multi_), t->easy);

  auto result = CURLcode(code);
  if (result == CURLE_OK) {
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &t->response.status);
    const char* type = nullptr;
    curl_easy_getinfo(t->easy, CURLINFO_CONTENT_TYPE, &type);
    if (type) t->response.contentType = type;
    t->task.resolve(std::move(t->response));
    return;
  }
  std::string why;
  if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    why = "the reply is larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
  } else {
    why = t->error[0] ? t->error : curl_easy_strerror(result);
  }
  t->task.fail("GET " + t->url + " failed: " + why);
}

}  // namespace

}  // namespace engine

extern "C" engine::HttpTransport* orv_open_http_transport(engine::Timers& timers, engine::Executor& executor,
                                                          const engine::HttpOptions& options) {
  auto transport = std::make_unique<engine::CurlHttp>(timers, executor, options);
  return transport->started() ? transport.release() : nullptr;
}
