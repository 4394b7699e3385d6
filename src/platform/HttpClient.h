#pragma once
// One GET of a small text document (the server list). https is verified against the system's
// trust store; http is accepted too (loopback tests, private lists). Redirects are followed,
// except from https to http, which is refused (the 3xx status is then the result, as for a
// redirect without a location).
//
// The call blocks its thread for up to the connect time-out, up to the read time-out for each
// wait on the response, and never longer than the transfer time-out as a whole (redirects
// included), however the answer trickles in: never call it while holding a slot lock. It keeps no
// state and may run on several threads at once. Time-outs are measured on the process Clock.
// libcurl is loaded at the first request (a request fails, printed as usual, where it is not
// installed); a request made while the window's first frame is still to come waits for that
// frame first (FirstFrame).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qel {

// The limits of one request.
struct HttpOptions {
  int64_t connectTimeoutMs = 10000;
  int64_t readTimeoutMs = 30000;
  int64_t transferTimeoutMs = 30000;
  size_t maxBodyBytes = 1 << 20;
  int maxRedirects = 20;
  // Once it reads true the request ends as a failure (checked at least about once a second).
  const std::atomic<bool>* cancelled = nullptr;
};

// One GET of a small text document.
class HttpClient {
 public:
  // The response text: the body of a 2xx answer, or of an error answer (400 and up) that has
  // one, its lines joined by "\n" and trimmed; "HTTP Error: " and the status otherwise. None,
  // with the failure printed, for an unusable address, a failed connect or read, a time-out, a
  // refused certificate or a body over maxBodyBytes.
  static std::optional<std::string> sendRequest(std::string_view url);
  static std::optional<std::string> sendRequest(std::string_view url, const HttpOptions& options);
  // The same; a failure is not printed but described in *failure.
  static std::optional<std::string> sendRequest(std::string_view url, const HttpOptions& options,
                                                std::string* failure);

  // The body read as UTF-8 lines (ended by LF, CR or CR LF), each followed by "\n", then
  // trimmed of characters up to U+0020 at both ends.
  static std::string joinLines(std::string_view body);
  // Whether a redirect from one address to another is followed.
  static bool redirectAllowed(std::string_view from, std::string_view to);
};

}  // namespace qel
