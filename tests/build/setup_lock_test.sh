#!/usr/bin/env bash
# The set-up's install while another install holds the package manager's locks:
# setup_lock_test.sh CHECKOUT. scripts/setup runs on stand-ins for dpkg-query (one package
# missing), sudo and apt-get; the stand-in apt-get fails as a held lock makes it fail, for as
# many tries as a case says, or with another failure.
set -u
checkout="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
# Every package installed but xdotool.
for a in "$@"; do [ "$a" = xdotool ] && exit 1; done
echo "install ok installed"
STUB
cat >"$work/bin/sudo" <<'STUB'
#!/usr/bin/env bash
exec "$@"
STUB
cat >"$work/bin/apt-get" <<STUB
#!/usr/bin/env bash
# Each call a line in calls.
echo "\$*" >>"$work/calls"
step=update
for a in "\$@"; do [ "\$a" = install ] && step=install; done
if [ -f "$work/broken" ]; then
  echo "E: Unable to locate package xdotool" >&2
  exit 100
fi
held="\$(cat "$work/held-\$step" 2>/dev/null || echo 0)"
if [ "\$held" -gt 0 ]; then
  echo \$((held - 1)) >"$work/held-\$step"
  if [ \$step = update ]; then
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
    echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
  else
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4343" \\
      "(unattended-upgr)" >&2
    echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another" \\
      "process using it?" >&2
  fi
  exit 100
fi
STUB
chmod +x "$work/bin/"*

# Runs the set-up on a case: the lists' lock held for the first $1 tries of the update, dpkg's
# for the first $2 of the install. Its status; its output in $work/out and $work/err, apt-get's
# calls in $work/calls.
run() {
  rm -f "$work/calls" "$work/broken"
  echo "$1" >"$work/held-update"
  echo "$2" >"$work/held-install"
  PATH="$work/bin:$PATH" "$checkout/scripts/setup" >"$work/out" 2>"$work/err"
}
# How many of apt-get's calls were of the step.
calls() { grep -cE "(^| )$1( |\$)" "$work/calls" 2>/dev/null || true; }
waits() { grep -c '^Waiting up to 5 minutes for another install' "$work/out"; }

if ! run 0 0; then fail "nothing held: failed: $(cat "$work/err")"; fi
[ "$(waits)" = 0 ] || fail "nothing held: said that it waits: $(cat "$work/out")"
[ "$(calls update)$(calls install)" = 11 ] || fail "nothing held: $(cat "$work/calls")"

cases=("lists lock:2 0:update:/var/lib/apt/lists/lock"
  "dpkg lock:0 1:install:/var/lib/dpkg/lock-frontend")
for c in "${cases[@]}"; do
  IFS=: read -r what held step lock <<<"$c"
  read -r update install <<<"$held"
  if ! run "$update" "$install"; then
    fail "$what held: failed: $(cat "$work/err")"
    continue
  fi
  [ "$(waits)" = 1 ] || fail "$what held: did not say once that it waits: $(cat "$work/out")"
  grep -q "Could not get lock $lock" "$work/out" || fail "$what held: did not name $lock"
  [ "$(calls "$step")" = $((update + install + 1)) ] ||
    fail "$what held: $step not tried until the lock was free: $(cat "$work/calls")"
  # The tries after the first wait for dpkg's locks within apt-get, for the time that is left.
  timeouts="$(grep -E "(^| )$step( |\$)" "$work/calls" | sed -n 's/.*DPkg::Lock::Timeout=\([0-9]*\).*/\1/p')"
  [ "$(head -1 <<<"$timeouts")" = 0 ] || fail "$what held: the first try waited"
  while read -r t; do
    if ! [[ "$t" =~ ^[0-9]+$ ]] || [ "$t" -eq 0 ] || [ "$t" -gt 300 ]; then
      fail "$what held: a try after it waits '$t' s"
    fi
  done < <(tail -n +2 <<<"$timeouts")
done

# A failure that is not a held lock: at once, with apt-get's words.
rm -f "$work/calls"
touch "$work/broken"
if PATH="$work/bin:$PATH" "$checkout/scripts/setup" >"$work/out" 2>"$work/err"; then
  fail "a broken install passed"
fi
grep -q "Unable to locate package xdotool" "$work/err" || fail "apt-get's failure not shown"
[ "$(waits)" = 0 ] || fail "a broken install waited"
[ "$(calls update)" = 1 ] || fail "a broken install was tried again: $(cat "$work/calls")"

[ "$failures" -eq 0 ] && echo "setup_lock_test: passed"
exit $((failures > 0))
