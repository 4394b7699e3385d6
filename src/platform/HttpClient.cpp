#include "platform/HttpClient.h"

#include <curl/curl.h>
#include <sys/socket.h>

#include <memory>
#include <mutex>

#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Text.h"

namespace qel {

namespace {

bool isScheme(std::string_view url, std::string_view scheme) {
  return url.size() > scheme.size() && toLower(std::string(url.substr(0, scheme.size()))) == scheme;
}

// The state of one request, seen by the transfer callbacks (all on the calling thread).
struct Transfer {
  const HttpOptions* options = nullptr;
  std::string body;
  bool tooBig = false;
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
    return 0;
  }
  t->body.append(p, len);
  t->lastActivity = Clock::now();
  return len;
}

size_t onHeader(char*, size_t size, size_t n, void* user) {
  static_cast<Transfer*>(user)->lastActivity = Clock::now();
  return size * n;
}

curl_socket_t onOpenSocket(void* user, curlsocktype, curl_sockaddr* a) {
  auto* t = static_cast<Transfer*>(user);
  t->connected = false;
  t->connectStart = Clock::now();
  return ::socket(a->family, a->socktype | SOCK_CLOEXEC, a->protocol);
}

int onConnected(void* user, char*, char*, int, int) {
  auto* t = static_cast<Transfer*>(user);
  t->connected = true;
  t->lastActivity = Clock::now();
  return CURL_PREREQFUNC_OK;
}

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
  if (now - t->started >= t->options->transferTimeoutMs) {
    t->timedOut = "transfer timed out";
    return 1;
  }
  return 0;
}

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// One GET; returns the status and leaves the body in t. Throws IOError on a failed transfer.
long fetchOnce(CURL* c, const std::string& url, Transfer& t, std::string& location) {
  t.body.clear();
  t.tooBig = false;
  t.timedOut = nullptr;
  t.connected = false;
  t.connectStart = t.lastActivity = Clock::now();
  char error[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  CURLcode rc = curl_easy_perform(c);
  if (rc != CURLE_OK) {
    std::string what =
        t.tooBig     ? "response body over " + std::to_string(t.options->maxBodyBytes) + " bytes"
        : t.timedOut ? std::string(t.timedOut)
        : *error     ? std::string(error)
                     : std::string(curl_easy_strerror(rc));
    throw IOError("GET " + url + ": " + what);
  }
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  char* redirect = nullptr;
  curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &redirect);
  location = redirect ? redirect : "";
  return status;
}

std::string fetch(std::string_view address, const HttpOptions& options) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  std::unique_ptr<CURL, CurlDeleter> c(curl_easy_init());
  if (!c) throw IOError("cannot start an HTTP request");
  std::unique_ptr<curl_slist, SlistDeleter> headers(
      curl_slist_append(nullptr, "Accept: application/json, text/plain, */*"));
  Transfer t;
  t.options = &options;
  t.started = Clock::now();
  CURL* h = c.get();
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_PROXY, "");
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "Native-HTTP-Client/1.0");
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
  // No low-speed cut-off: the Clock-based checks of onProgress are the whole rule.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, onOpenSocket);
  curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, &t);
  curl_easy_setopt(h, CURLOPT_PREREQFUNCTION, onConnected);
  curl_easy_setopt(h, CURLOPT_PREREQDATA, &t);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);

  std::string url(address);
  for (int hops = 0;; ++hops) {
    std::string location;
    long status = fetchOnce(h, url, t, location);
    bool redirect = status >= 300 && status < 400 && status != 304 && !location.empty();
    if (redirect && HttpClient::redirectAllowed(url, location)) {
      if (hops >= options.maxRedirects)
        throw IOError("GET " + std::string(address) + ": too many redirects");
      url = location;
      continue;
    }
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
    if (end < n && text[end] == '\r' && i < n && text[i] == '\n') ++i;
  }
  return trim(out);
}

bool HttpClient::redirectAllowed(std::string_view from, std::string_view to) {
  if (isScheme(to, "https://")) return true;
  return isScheme(to, "http://") && !isScheme(from, "https://");
}

}  // namespace qel
