#!/usr/bin/env bash
# The precompiled-header launcher: pch_compile_test.sh LAUNCHER. A stand-in compiler writes the
# output and a depfile naming its inputs, as g++ -MD does.
set -u
launcher="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

cat > "$work/cc" <<'CC'
#!/usr/bin/env bash
# cc [fail] -MF DEP -o OUT -c SRC: OUT holds random bytes, as a precompiled header does.
[ "$1" = fail ] && { shift; exit 3; }
while [ $# -gt 0 ]; do
  case "$1" in -MF) dep="$2"; shift ;; -o) out="$2"; shift ;; -c) src="$2"; shift ;; esac
  shift
done
head -c 64 /dev/urandom > "$out"
dir="$(dirname "$src")"
printf '%s: \\\n %s %s \\\n %s\n' "$out" "$src" "$dir/a.h" "$dir/b.h" > "$dep"
CC
chmod +x "$work/cc"

checkout() { # checkout FOLDER A B: a source folder with two headers
  mkdir -p "$1"
  echo '#include "a.h"' > "$1/p.hxx"
  echo "$2" > "$1/a.h"
  echo "$3" > "$1/b.h"
}
build() { # build FOLDER [fail]: compiles FOLDER/p.hxx into FOLDER/p.hxx.gch
  (cd "$1" && "$launcher" "$work/cc" ${2:-} -MF p.d -o p.hxx.gch -c "$PWD/p.hxx")
}
sum() { cat "$1/p.hxx.gch.sum" 2>/dev/null; }

# The digest stands for the same headers in any folder, and only for them.
checkout "$work/one" "int a;" "int b;"
checkout "$work/two/deeper" "int a;" "int b;"
checkout "$work/three" "int a;" "int c;"
for d in one two/deeper three; do build "$work/$d" || fail "the build in $d failed"; done
[ -n "$(sum "$work/one")" ] || fail "no digest was written"
[ "$(sum "$work/one")" = "$(sum "$work/two/deeper")" ] || fail "the same headers in two folders differ"
[ "$(sum "$work/one")" != "$(sum "$work/three")" ] || fail "a changed header kept its digest"
cmp -s "$work/one/p.hxx.gch" "$work/two/deeper/p.hxx.gch" && fail "the stand-in compiler wrote the same bytes twice"

# A failed compile fails the launcher and leaves no digest of the headers before it.
(cd "$work/one" && "$launcher" "$work/cc" fail -MF p.d -o p.hxx.gch -c "$PWD/p.hxx")
rc=$?
[ "$rc" = 3 ] || fail "the compiler's exit code 3 came back as $rc"
[ -e "$work/one/p.hxx.sum" ] || [ -e "$work/one/p.hxx.gch.sum" ] && fail "a failed compile left a digest"

# Any other output is compiled as it is, with no digest.
(cd "$work/three" && "$launcher" "$work/cc" -MF o.d -o x.o -c "$PWD/p.hxx") || fail "a plain object failed"
[ -s "$work/three/x.o" ] || fail "a plain object was not written"
[ -e "$work/three/x.o.sum" ] && fail "a plain object got a digest"

[ "$failures" = 0 ] && echo "pch-compile: all checks passed"
exit $((failures > 0))
