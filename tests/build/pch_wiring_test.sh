#!/usr/bin/env bash
# The precompiled-header launcher's wiring: pch_wiring_test.sh CHECKOUT TREE DIGESTS.
# With DIGESTS=yes (a g++ tree built through the compiler cache), every precompiled header of the
# built TREE has the digest cmake/pch-compile writes beside it, made with it. In every tree,
# scripts/build turns on the cache's pch_external_checksum, which uses that digest.
set -u
checkout="$1"
tree="$2"
digests="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

if [ "$digests" = yes ]; then
  mapfile -t headers < <(find "$tree" -name '*.gch' -type f)
  [ "${#headers[@]}" -gt 0 ] || fail "no precompiled header in $tree"
  for h in "${headers[@]}"; do
    if [ ! -f "$h.sum" ]; then
      fail "$h has no digest"
    elif [ "$h" -nt "$h.sum" ]; then
      fail "$h was compiled after its digest"
    elif ! grep -qxE '[0-9a-f]{64}' "$h.sum"; then
      fail "$h.sum holds no digest: $(head -c 80 "$h.sum")"
    fi
  done
fi

# scripts/build with a stand-in cmake that asks the cache what its compiles would see, on a cache
# configuration of no file, so that only what the script sets counts.
if ccache="$(command -v ccache)"; then
  mkdir "$work/bin"
  cat > "$work/bin/cmake" <<CMAKE
#!/usr/bin/env bash
"$ccache" --get-config pch_external_checksum > "$work/seen"
CMAKE
  chmod +x "$work/bin/cmake"
  touch "$work/ccache.conf"
  env -u CCACHE_PCH_EXTSUM -u CCACHE_NOPCH_EXTSUM CCACHE_CONFIGPATH="$work/ccache.conf" \
    PATH="$work/bin:$PATH" "$checkout/scripts/build" default >/dev/null ||
    fail "scripts/build failed"
  seen="$(cat "$work/seen" 2>/dev/null)"
  [ "$seen" = true ] || fail "scripts/build leaves pch_external_checksum at '${seen:-(never asked)}'"
else
  echo "no ccache: scripts/build sets no cache"
fi

[ "$failures" = 0 ] && echo "pch wiring: all checks passed"
exit $((failures > 0))
