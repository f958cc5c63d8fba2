// The platforms' transports: libcurl on a worker thread on the desktop, fetch in the page.
// libcurl is opened at the first request rather than linked: most runs never send one, and
// loading it (with its TLS, Kerberos and LDAP libraries) cost every start milliseconds and
// megabytes.
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/HttpClient.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>
#include <vector>
#else
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/internal/SharedLibrary.h"
#endif

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__

// The browser answers on the page's only thread, between frames.
class FetchTransport final : public HttpTransport {
 public:
  void Send(HttpRequest request, std::function<void(HttpReply)> done) override {
    // Fetch keeps pointers to the headers and body after Send has returned, so they live together
    // on the heap until finish deletes them.
    struct Pending {
      HttpRequest request;
      std::vector<std::string> headerText;
      std::vector<const char*> headers;
      std::function<void(HttpReply)> done;
    };
    auto* p = new Pending{std::move(request), {}, {}, std::move(done)};
    for (const auto& [name, value] : p->request.headers) {
      p->headerText.push_back(name);
      p->headerText.push_back(value);
    }
    // Pointers are taken only once headerText is complete, because a growing vector moves its
    // strings and would leave earlier pointers dangling. One header gives name, value, null: the
    // null ends the list.
    for (const std::string& s : p->headerText) p->headers.push_back(s.c_str());
    p->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // The copy stops one short of the array, so the zero left there by the init ends even an
    // overlong method name.
    std::strncpy(attr.requestMethod, p->request.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestHeaders = p->headers.data();
    attr.timeoutMSecs = static_cast<unsigned>(p->request.timeoutMs);
    if (!p->request.body.empty()) {
      attr.requestData = p->request.body.data();
      attr.requestDataSize = p->request.body.size();
    }
    attr.userData = p;
    // Serves success and failure alike, since an HTTP error such as 404 arrives through onerror
    // with its status set. Only status 0 becomes a transport error. It captures nothing, as fetch
    // takes a plain function pointer; the state travels in userData.
    auto finish = [](emscripten_fetch_t* fetch) {
      auto* pending = static_cast<Pending*>(fetch->userData);
      HttpReply reply;
      reply.status = fetch->status;
      if (fetch->data && fetch->numBytes > 0) {
        size_t n = static_cast<size_t>(fetch->numBytes);
        // Copied before the close below, which frees the fetched data. A longer body is cut at the
        // limit here, while the curl transport ends such a reply with an error.
        reply.body.assign(fetch->data, std::min(n, kMaxReplyBytes));
      }
      if (reply.status == 0) reply.error = "the server could not be reached";
      emscripten_fetch_close(fetch);
      // Moved out first, so that the callback runs with the fetch and its state already released.
      std::function<void(HttpReply)> call = std::move(pending->done);
      delete pending;
      call(std::move(reply));
    };
    attr.onsuccess = finish;
    attr.onerror = finish;
    emscripten_fetch(&attr, p->request.url.c_str());
  }
};

#else

// The calls the transport makes, from the library opened once, by the first request.
struct CurlCalls {
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_slist_append) slistAppend = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll = nullptr;
  std::string error;  // why there are none: the library or one of its calls is missing
};

// The static is filled once, by the first caller, and a failure is kept as well: each later
// request then gets the same error without another try at loading. The library is static too,
// because the stored pointers are valid only while it stays loaded.
const CurlCalls& Curl() {
  static const CurlCalls calls = [] {
    static SharedLibrary library(FLIGHTLINE_CURL_LIBRARY);
    CurlCalls c;
    decltype(&curl_global_init) globalInit = nullptr;
    library.Bind(globalInit, "curl_global_init");
    library.Bind(c.easyInit, "curl_easy_init");
    library.Bind(c.easySetopt, "curl_easy_setopt");
    library.Bind(c.easyPerform, "curl_easy_perform");
    library.Bind(c.easyGetinfo, "curl_easy_getinfo");
    library.Bind(c.easyStrerror, "curl_easy_strerror");
    library.Bind(c.easyCleanup, "curl_easy_cleanup");
    library.Bind(c.slistAppend, "curl_slist_append");
    library.Bind(c.slistFreeAll, "curl_slist_free_all");
    if (!library.ok()) {
      c.error = library.error();
      return c;
    }
    // Once for the process, before any other call; never undone (the library stays).
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) c.error = library.name() + " could not start";
    return c;
  }();
  return calls;
}

// Returning fewer bytes than were offered makes curl stop with CURLE_WRITE_ERROR, which Perform
// reports as a reply too large. With 1,048,000 bytes kept, a further 1,000 would pass the limit of
// 1,048,576, so the transfer ends there.
size_t KeepBody(char* data, size_t size, size_t count, void* out) {
  auto* body = static_cast<std::string*>(out);
  size_t n = size * count;
  if (body->size() + n > kMaxReplyBytes) return 0;  // too large: curl ends the transfer
  body->append(data, n);
  return n;
}

// Curl passes one header line per call, and header names ignore case, hence the lowered copy. For
// "Retry-After: 120" the text after the colon is " 120" and the line end; stol skips the space,
// stops at the line end and stores 120. The full size is returned for every line, since anything
// less would end the transfer.
size_t ReadRetryAfter(char* data, size_t size, size_t count, void* out) {
  std::string line(data, size * count);
  std::string lower = line;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::string_view kName = "retry-after:";
  if (lower.rfind(kName, 0) == 0) {
    try {
      *static_cast<long*>(out) = std::stol(line.substr(kName.size()));
    } catch (const std::exception&) {
      // A date in place of seconds: the caller's own backoff decides.
    }
  }
  return size * count;
}

// One worker thread sends the requests in order; the game sends few and small ones.
class CurlTransport final : public HttpTransport {
 public:
  CurlTransport() {
    worker_ = std::thread([this] { Work(); });
  }
  ~CurlTransport() override {
    {
      // Set under the mutex so that the worker cannot miss it between testing its condition and
      // going to sleep.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    worker_.join();
  }

  void Send(HttpRequest request, std::function<void(HttpReply)> done) override {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back({std::move(request), std::move(done)});
    }
    ready_.notify_one();
  }

 private:
  struct Job {
    HttpRequest request;
    std::function<void(HttpReply)> done;
  };

  // Curl calls this during a transfer, and a non-zero result ends it. The destructor's join
  // therefore need not wait for a slow server's full timeout.
  static int Abort(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<CurlTransport*>(self)->stopping_.load() ? 1 : 0;
  }

  // Runs on the worker thread and blocks it for the whole exchange. Each request gets a curl
  // handle of its own, so no option carries over to the next. A failure leaves status at 0 and
  // fills error.
  HttpReply Perform(const HttpRequest& request) {
    HttpReply reply;
    const CurlCalls& c = Curl();
    if (!c.error.empty()) {
      reply.error = c.error;
      return reply;
    }
    CURL* curl = c.easyInit();
    if (!curl) {
      reply.error = "the network library could not start";
      return reply;
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers) {
      headers = c.slistAppend(headers, (name + ": " + value).c_str());
    }
    headers = c.slistAppend(headers, "Expect:");  // no 100-continue round trip
    c.easySetopt(curl, CURLOPT_URL, request.url.c_str());
    c.easySetopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method != "GET") {
      // Curl keeps this pointer without copying, so the request must outlive easyPerform; Work
      // holds it in its job. The explicit size lets a body contain zero bytes. This option alone
      // would mean POST, and CURLOPT_CUSTOMREQUEST supplies the real method name.
      c.easySetopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
      c.easySetopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    }
    c.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    c.easySetopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    // Connecting gets at most 5 seconds of the total: a timeout of 10000 allows 5000, one of 3000
    // allows all 3000.
    c.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(request.timeoutMs, 5000L));
    // Keeps curl from using signals for its timeouts, which is unsuitable away from the main
    // thread.
    c.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    c.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    c.easySetopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
    c.easySetopt(curl, CURLOPT_WRITEDATA, &reply.body);
    c.easySetopt(curl, CURLOPT_HEADERFUNCTION, ReadRetryAfter);
    c.easySetopt(curl, CURLOPT_HEADERDATA, &reply.retryAfterSeconds);
    // Progress reports are off by default, and without this Abort would never be called.
    c.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    c.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, Abort);
    c.easySetopt(curl, CURLOPT_XFERINFODATA, this);
    CURLcode code = c.easyPerform(curl);
    // Means that an answer arrived, whatever its status: a 404 comes this way too, with its body.
    if (code == CURLE_OK) {
      long status = 0;
      c.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
      reply.status = static_cast<int>(status);
    } else {
      // Drops a partly received body, so a failed reply carries no half of an answer.
      reply.body.clear();
      reply.error = code == CURLE_WRITE_ERROR ? "the reply was too large" : c.easyStrerror(code);
    }
    // Curl does not copy the header list, so it can be freed only after the transfer.
    c.slistFreeAll(headers);
    c.easyCleanup(curl);
    return reply;
  }

  // The lock covers only taking a job, so Send never waits for the network. The job's done runs on
  // this thread, and the next request starts only after it returns.
  void Work() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return stopping_.load() || !jobs_.empty(); });
        if (stopping_) return;  // what is left is dropped: its scene has ended
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      HttpReply reply = Perform(job.request);
      if (job.done) job.done(std::move(reply));
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Job> jobs_;
  // Atomic because Abort reads it in mid-transfer without the mutex.
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};

#endif

}  // namespace

std::shared_ptr<HttpTransport> MakePlatformTransport() {
#ifdef __EMSCRIPTEN__
  return std::make_shared<FetchTransport>();
#else
  return std::make_shared<CurlTransport>();
#endif
}

}  // namespace engine
