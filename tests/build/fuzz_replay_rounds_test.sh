#!/usr/bin/env bash
# The rule of the fuzz replay tests: fuzz_replay_rounds_test.sh CHECKOUT [CMAKE]. Run on stand-in
# replaying programs, it passes a program that ends well having reported each round with an
# input replayed in it, and fails one that runs fewer rounds, reports a round with nothing
# replayed, or ends badly after its report; the launcher it is given runs the program.
set -u
checkout="$1"
cmake="${2:-cmake}"
rule="$checkout/fuzz/driver/ReplayRounds.cmake"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
mkdir -p "$work/corpus"

# A stand-in program: it checks its arguments, prints the given lines and ends as told.
program() { # program NAME END LINE...
  local name="$1" end="$2"
  shift 2
  {
    echo '#!/usr/bin/env bash'
    echo "[ \"\$1\" = --rounds=3 ] && [ \"\$2\" = '$work/corpus' ] || { echo bad arguments; exit 9; }"
    for line in "$@"; do printf 'echo %q\n' "$line"; done
    echo "$end"
  } >"$work/$name"
  chmod +x "$work/$name"
}
# Runs the rule on the program (with the launcher, when given); its status.
rule() { # rule NAME [LAUNCHER]
  "$cmake" -DPROGRAM="$work/$1" -DCORPUS="$work/corpus" -DROUNDS=3 -DLAUNCHER="${2:-}" \
    -P "$rule" >"$work/out" 2>&1
}

r1='round 1 of 3: replayed 2 inputs'
r2='round 2 of 3: replayed 2 inputs'
r3='round 3 of 3: replayed 2 inputs'
program good 'exit 0' "$r1" "$r2" "$r3"
rule good || { fail "failed a replay of three rounds"; cat "$work/out"; }
program once 'exit 0' 'round 1 of 1: replayed 2 inputs'
rule once && fail "passed a replay of one round"
program two 'exit 0' "$r1" "$r2"
rule two && fail "passed a replay that stopped after two rounds"
program empty 'exit 0' "$r1" 'round 2 of 3: replayed 0 inputs' "$r3"
rule empty && fail "passed a round that replayed nothing"
program status 'exit 23' "$r1" "$r2" "$r3"
rule status && fail "passed a program that ended with status 23 after its rounds"
program signal 'kill -SEGV $$' "$r1" "$r2" "$r3"
rule signal && fail "passed a program that a signal ended after its rounds"

# The launcher runs the program with its arguments.
printf '%s\n' '#!/usr/bin/env bash' "touch '$work/launched'" 'exec "$@"' >"$work/launcher"
chmod +x "$work/launcher"
if ! rule good "$work/launcher"; then
  fail "failed a replay of three rounds through a launcher"
  cat "$work/out"
elif [ ! -e "$work/launched" ]; then
  fail "did not run the launcher"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "fuzz replay rule: all cases passed"
