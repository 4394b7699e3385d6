#!/usr/bin/env bash
# The check of the wall clock's readers: wall_clock_readers_test.sh CHECKOUT [CMAKE].
# On the checkout's src it passes. On a tree of its own making it fails on each way of reading
# the wall clock in a file not allowed to, naming that file, and passes on the allowed files,
# on mentions in comments and quoted texts, and on names that only look alike.
set -u
checkout="$1"
cmake="${2:-cmake}"
check="$checkout/cmake/WallClockReaders.cmake"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# Runs the check on the folder; its status, with its output in $work/out.
run() { "$cmake" -DSOURCE_DIR="$1" -P "$check" >"$work/out" 2>&1; }

if ! run "$checkout/src"; then
  fail "the checkout's src reads the wall clock outside the allowed files:"
  cat "$work/out"
fi

# A tree whose one file, at that path, holds that code.
tree() {
  rm -rf "$work/src"
  mkdir -p "$work/src/$(dirname "$1")"
  printf '%s\n' "$2" >"$work/src/$1"
}

readers=(
  'const auto t = std::chrono::system_clock::now();'
  'using std::chrono::system_clock;'
  'auto t = std::chrono::high_resolution_clock::now();'
  'auto d = std::chrono::utc_clock::now();'
  'const auto t = std::filesystem::file_time_type::clock::now();'
  'clock_gettime(CLOCK_REALTIME, &ts);'
  'clock_gettime(CLOCK_REALTIME_COARSE, &ts);'
  'struct timeval tv; gettimeofday(&tv, nullptr);'
  'const time_t now = time(nullptr);'
  'const std::time_t now = std::time(nullptr);'
  'time_t t; ::time(&t);'
  'const std::time_t now = std::time({});'
  'session_.lastActivityTime = Clock::get().wallMs();'
  'const int64_t t0 = qel::Clock::get().wallMs();'
  'int64_t (qel::Clock::*read)() = &qel::Clock::wallMs;'
  'pthread_mutex_timedlock(m, &deadline);'
  'pthread_cond_timedwait(&c, &m, &deadline);'
  'sem_timedwait(&s, &deadline);'
  'x = 1; /* a comment */ auto t = std::chrono::system_clock::now();'
)
for code in "${readers[@]}"; do
  for file in net/Connection.cpp autoplay/Auto_Buy.cpp host/QEL.h ui/mResources_vi.inc; do
    tree "$file" "$code"
    if run "$work/src"; then
      fail "passed on src/$file holding: $code"
    elif ! grep -q "src/$file" "$work/out"; then
      fail "did not name src/$file for: $code"
      cat "$work/out"
    fi
  done
done

harmless=(
  'const int64_t t0 = Clock::now();'
  'deadline = Clock::get().nanoTime();'
  'clock_gettime(CLOCK_MONOTONIC, &deadline);'
  'pthread_mutex_clocklock(m, CLOCK_MONOTONIC, &deadline);'
  'auto t = std::chrono::steady_clock::now();'
  '// not std::chrono::system_clock::now(), which a step of the time moves'
  '/* time(nullptr) and gettimeofday would step */ int x = 0;'
  'const char* text = "the wallMs of time(nullptr)";'
  "const char quote = '\"'; const int64_t t0 = Clock::now();"
  'timeSummon = Clock::now(); lastTime(0); startWallMs_ = 0; item.time(0); p->time(nullptr);'
  'int mysystem_clock = 0; int wallMsOld = 1;'
  'const std::filesystem::file_time_type written = std::filesystem::last_write_time(p); item.time({});'
)
for code in "${harmless[@]}"; do
  tree net/Connection.cpp "$code"
  run "$work/src" || fail "failed on: $code ($(tail -n 3 "$work/out" | tr '\n' ' '))"
done
# A comment spread over lines, as one file.
tree net/Connection.cpp "$(printf '%s\n' '/* a comment of' '   two lines: CLOCK_REALTIME */' 'int x = 0;')"
run "$work/src" || fail "failed on a comment of two lines"

for file in platform/Clock.h platform/Clock.cpp platform/Res.cpp autoplay/console/Starters.cpp \
  autoplay/tasks/Auto_TanSat.cpp autoplay/forms/SavePk.cpp platform/Random.cpp; do
  tree "$file" 'const int64_t m = Clock::get().wallMs(); auto t = std::chrono::system_clock::now();'
  run "$work/src" || fail "failed on the allowed src/$file"
done

# Every file of the tree is named, not only the first.
tree net/Connection.cpp 'auto t = std::chrono::system_clock::now();'
mkdir -p "$work/src/host"
printf '%s\n' 'const int64_t t0 = Clock::get().wallMs();' >"$work/src/host/QEL.cpp"
if run "$work/src"; then
  fail "passed on two readers"
elif ! grep -q src/net/Connection.cpp "$work/out" || ! grep -q src/host/QEL.cpp "$work/out"; then
  fail "did not name both readers"
  cat "$work/out"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "wall clock readers: all cases passed"
