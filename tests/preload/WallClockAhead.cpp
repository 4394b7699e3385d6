// Preloaded into a test's child process (LD_PRELOAD): every reading of the wall clock the
// process makes, through clock_gettime(CLOCK_REALTIME...), gettimeofday or time, is an hour ahead
// of the system's, as after a step of the clock. The monotonic clocks and the kernel's own
// reading of the wall clock (a wait until a time of it) are left as they are.
#include <dlfcn.h>
#include <sys/time.h>
#include <time.h>

namespace {

constexpr time_t kAheadSeconds = 3600;

template <class F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int clock_gettime(clockid_t id, struct timespec* ts) noexcept {
  using Fn = int (*)(clockid_t, struct timespec*);
  static const Fn real = next<Fn>("clock_gettime");
  const int rc = real(id, ts);
  if (rc == 0 && (id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE)) ts->tv_sec += kAheadSeconds;
  return rc;
}

int gettimeofday(struct timeval* tv, void* tz) noexcept {
  using Fn = int (*)(struct timeval*, void*);
  static const Fn real = next<Fn>("gettimeofday");
  const int rc = real(tv, tz);
  if (rc == 0) tv->tv_sec += kAheadSeconds;
  return rc;
}

time_t time(time_t* out) noexcept {
  using Fn = time_t (*)(time_t*);
  static const Fn real = next<Fn>("time");
  const time_t t = real(nullptr) + kAheadSeconds;
  if (out) *out = t;
  return t;
}

}  // extern "C"
