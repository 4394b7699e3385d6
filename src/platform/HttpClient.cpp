/*
 * Performs a GET through a libcurl loaded at run time and turns the answer into text or a
 * described failure. sendRequest calls fetch, which sets up one easy handle and runs fetchOnce on
 * it again for each redirect it accepts. The callbacks share one Transfer on fetch's stack: they
 * gather the body and note times on the process Clock, and onProgress ends the transfer at a time
 * limit or a cancellation. Failures travel as IOError up to sendRequest, which turns them into an
 * empty result.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <sys/socket.h>

#include <memory>
#include <type_traits>

#include "platform/Clock.h"
#include "platform/FirstFrame.h"
#include "platform/GameError.h"
#include "platform/Text.h"

namespace qel {

namespace {

// libcurl, loaded at the first request rather than with the program, and not before the first
// frame is shown: the list fetch is its only user, and its tree of libraries would otherwise be
// loaded before or beside the first frame.
struct Curl {
  CURLcode (*globalInit)(long);
  CURL* (*easyInit)();
  void (*easyCleanup)(CURL*);
  CURLcode (*easySetopt)(CURL*, CURLoption, ...);
  CURLcode (*easyPerform)(CURL*);
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
  const char* (*easyStrerror)(CURLcode);
  curl_slist* (*slistAppend)(curl_slist*, const char*);
  void (*slistFreeAll)(curl_slist*);
};

// The library's functions, loaded and initialised once; throws IOError when it cannot be loaded.
const Curl& curl() {
  // Initialised once even when several threads arrive together. A failed load stays here as null,
  // so later requests fail without another try.
  static const Curl* loaded = []() -> const Curl* {
    void* lib = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    auto* c = new Curl;
    bool all = true;
    auto bind = [&](auto& f, const char* name) {
      // The member's declared type is the target of the cast, so each pointer in Curl must match
      // the signature of the function bound to it.
      f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(::dlsym(lib, name));
      all = all && f != nullptr;
    };
    bind(c->globalInit, "curl_global_init");
    bind(c->easyInit, "curl_easy_init");
    bind(c->easyCleanup, "curl_easy_cleanup");
    bind(c->easySetopt, "curl_easy_setopt");
    bind(c->easyPerform, "curl_easy_perform");
    bind(c->easyGetinfo, "curl_easy_getinfo");
    bind(c->easyStrerror, "curl_easy_strerror");
    bind(c->slistAppend, "curl_slist_append");
    bind(c->slistFreeAll, "curl_slist_free_all");
    if (!all) {
      delete c;
      return nullptr;
    }
    c->globalInit(CURL_GLOBAL_DEFAULT);
    return c;
  }();
  if (!loaded) throw IOError("cannot load libcurl.so.4");
  return *loaded;
}

bool isScheme(std::string_view url, std::string_view scheme) {
  // The scheme must be given in lower case, and an address with nothing after it does not match.
  return url.size() > scheme.size() && toLower(std::string(url.substr(0, scheme.size()))) == scheme;
}

// The state of one request, seen by the transfer callbacks (all on the calling thread).
struct Transfer {
  const HttpOptions* options = nullptr;
  std::string body;
  bool tooBig = false;
  // False from the opening of a socket until the request can go out; it decides whether onProgress
  // applies the connect or the read time-out.
  bool connected = false;
  int64_t started = 0;  // when the request began, redirects included
  int64_t connectStart = 0;
  int64_t lastActivity = 0;
  const char* timedOut = nullptr;
};

size_t onBody(char* p, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t len = size * n;
  if (t->body.size() + len > t->options->maxBodyBytes) {
    t->tooBig = true;
    // A count other than len makes libcurl fail the transfer. This holds whether or not the server
    // announced a size.
    return 0;
  }
  t->body.append(p, len);
  t->lastActivity = Clock::now();
  return len;
}

size_t onHeader(char*, size_t size, size_t n, void* user) {
  // Headers count as activity, so each one restarts the read time-out.
  static_cast<Transfer*>(user)->lastActivity = Clock::now();
  return size * n;
}

curl_socket_t onOpenSocket(void* user, curlsocktype, curl_sockaddr* a) {
  auto* t = static_cast<Transfer*>(user);
  t->connected = false;
  // A socket opened for a further address of the host starts this count afresh.
  t->connectStart = Clock::now();
  return ::socket(a->family, a->socktype | SOCK_CLOEXEC, a->protocol);
}

// Runs when the connection stands, TLS included, and before the request is sent. libcurl calls it
// for a reused connection too, where no socket is opened.
int onConnected(void* user, char*, char*, int, int) {
  auto* t = static_cast<Transfer*>(user);
  t->connected = true;
  t->lastActivity = Clock::now();
  return CURL_PREREQFUNC_OK;
}

// libcurl calls this at least about once a second, even when nothing arrives, so a limit can be
// overrun by about that much. A result other than 0 aborts the transfer.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  if (t->options->cancelled && t->options->cancelled->load()) {
    t->timedOut = "cancelled";
    return 1;
  }
  int64_t now = Clock::now();
  if (!t->connected && now - t->connectStart >= t->options->connectTimeoutMs) {
    t->timedOut = "connect timed out";
    return 1;
  }
  if (t->connected && now - t->lastActivity >= t->options->readTimeoutMs) {
    t->timedOut = "read timed out";
    return 1;
  }
  // With the defaults, an answer sending a byte every 20 s never meets the 30000 ms read limit,
  // yet ends here once 30000 ms have passed since started.
  if (now - t->started >= t->options->transferTimeoutMs) {
    t->timedOut = "transfer timed out";
    return 1;
  }
  return 0;
}

struct CurlDeleter {
  // Does not throw here: a handle exists only after curl() has succeeded.
  void operator()(CURL* c) const { curl().easyCleanup(c); }
};
struct SlistDeleter {
  void operator()(curl_slist* l) const { curl().slistFreeAll(l); }
};

// One GET; returns the status and leaves the body in t. Throws IOError on a failed transfer.
long fetchOnce(CURL* c, const std::string& url, Transfer& t, std::string& location) {
  t.body.clear();
  t.tooBig = false;
  t.timedOut = nullptr;
  t.connected = false;
  // started is left alone, so that all redirects share one transfer time-out.
  t.connectStart = t.lastActivity = Clock::now();
  char error[CURL_ERROR_SIZE] = "";
  const Curl& api = curl();
  api.easySetopt(c, CURLOPT_URL, url.c_str());
  api.easySetopt(c, CURLOPT_ERRORBUFFER, error);
  CURLcode rc = api.easyPerform(c);
  if (rc != CURLE_OK) {
    // Reasons noted by the callbacks come first, since libcurl itself reports only a failed write
    // or an aborted callback for them.
    std::string what =
        t.tooBig     ? "response body over " + std::to_string(t.options->maxBodyBytes) + " bytes"
        : t.timedOut ? std::string(t.timedOut)
        : *error     ? std::string(error)
                     : std::string(api.easyStrerror(rc));
    throw IOError("GET " + url + ": " + what);
  }
  long status = 0;
  api.easyGetinfo(c, CURLINFO_RESPONSE_CODE, &status);
  char* redirect = nullptr;
  // As libcurl does not follow redirects here, it gives the address it would have gone to, made
  // absolute when the Location header was relative. The string belongs to the handle, hence the
  // copy.
  api.easyGetinfo(c, CURLINFO_REDIRECT_URL, &redirect);
  location = redirect ? redirect : "";
  return status;
}

std::string fetch(std::string_view address, const HttpOptions& options) {
  // Must come before curl(), whose first call loads the library.
  FirstFrame::wait(FirstFrame::kMostWaitMs, options.cancelled);
  const Curl& api = curl();
  std::unique_ptr<CURL, CurlDeleter> c(api.easyInit());
  if (!c) throw IOError("cannot start an HTTP request");
  std::unique_ptr<curl_slist, SlistDeleter> headers(
      api.slistAppend(nullptr, "Accept: application/json, text/plain, */*"));
  Transfer t;
  t.options = &options;
  t.started = Clock::now();
  CURL* h = c.get();
  // Keeps libcurl from using signals for its time-outs, as requests may run on several threads.
  api.easySetopt(h, CURLOPT_NOSIGNAL, 1L);
  api.easySetopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // The loop below follows redirects itself, so that redirectAllowed judges each one.
  api.easySetopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  api.easySetopt(h, CURLOPT_PROXY, "");
  api.easySetopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  api.easySetopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  api.easySetopt(h, CURLOPT_USERAGENT, "Native-HTTP-Client/1.0");
  api.easySetopt(h, CURLOPT_HTTPHEADER, headers.get());
  api.easySetopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
  // No low-speed cut-off: the Clock-based checks of onProgress are the whole rule.
  api.easySetopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  api.easySetopt(h, CURLOPT_WRITEFUNCTION, onBody);
  api.easySetopt(h, CURLOPT_WRITEDATA, &t);
  api.easySetopt(h, CURLOPT_HEADERFUNCTION, onHeader);
  api.easySetopt(h, CURLOPT_HEADERDATA, &t);
  api.easySetopt(h, CURLOPT_OPENSOCKETFUNCTION, onOpenSocket);
  api.easySetopt(h, CURLOPT_OPENSOCKETDATA, &t);
  api.easySetopt(h, CURLOPT_PREREQFUNCTION, onConnected);
  api.easySetopt(h, CURLOPT_PREREQDATA, &t);
  // Without this libcurl would not call onProgress at all.
  api.easySetopt(h, CURLOPT_NOPROGRESS, 0L);
  api.easySetopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
  api.easySetopt(h, CURLOPT_XFERINFODATA, &t);

  std::string url(address);
  for (int hops = 0;; ++hops) {
    std::string location;
    long status = fetchOnce(h, url, t, location);
    bool redirect = status >= 300 && status < 400 && status != 304 && !location.empty();
    if (redirect && HttpClient::redirectAllowed(url, location)) {
      // hops counts the redirects already followed: with maxRedirects 20, the 21st GET may still
      // answer, but another redirect from it fails.
      if (hops >= options.maxRedirects)
        throw IOError("GET " + std::string(address) + ": too many redirects");
      url = location;
      continue;
    }
    // A refused redirect ends up here too and gives, for a 302, "HTTP Error: 302". A 2xx answer
    // without a body gives an empty text, not an error.
    if ((status >= 200 && status < 300) || (status >= 400 && !t.body.empty()))
      return HttpClient::joinLines(t.body);
    return "HTTP Error: " + std::to_string(status);
  }
}

}  // namespace

std::optional<std::string> HttpClient::sendRequest(std::string_view url) {
  return sendRequest(url, HttpOptions{});
}

std::optional<std::string> HttpClient::sendRequest(std::string_view url,
                                                   const HttpOptions& options) {
  return sendRequest(url, options, nullptr);
}

std::optional<std::string> HttpClient::sendRequest(std::string_view url, const HttpOptions& options,
                                                   std::string* failure) {
  try {
    return fetch(url, options);
  } catch (const IOError& e) {
    // Only an IOError becomes an empty result; any other exception passes on to the caller.
    if (failure)
      *failure = e.what();
    else
      printBoundary("HttpClient.sendRequest", e);
    return std::nullopt;
  }
}

std::string HttpClient::joinLines(std::string_view body) {
  std::string text = decodeUtf8(Bytes(body.begin(), body.end()));
  std::string out;
  out.reserve(text.size() + 1);
  size_t i = 0, n = text.size();
  while (i < n) {
    size_t end = text.find_first_of("\r\n", i);
    if (end == std::string::npos) end = n;
    out.append(text, i, end - i).push_back('\n');
    i = end + 1;
    // CR LF counts as one line end: "a\r\nb" stops at the CR, skips the LF and gives "a\nb\n",
    // trimmed to "a\nb". Empty lines between others stay.
    if (end < n && text[end] == '\r' && i < n && text[i] == '\n') ++i;
  }
  return trim(out);
}

bool HttpClient::redirectAllowed(std::string_view from, std::string_view to) {
  if (isScheme(to, "https://")) return true;
  // Schemes other than these two are refused, and a request begun over https does not go on
  // unencrypted.
  return isScheme(to, "http://") && !isScheme(from, "https://");
}

}  // namespace qel
