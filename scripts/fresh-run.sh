#!/usr/bin/env bash
# fresh-run.sh: what CI runs. The README's two commands, exactly as the
# README gives them, run one after the other in a fresh minimal Debian 12
# root (scripts/fresh-root.sh) holding a copy of this checkout, as root and
# with no locale, as a newcomer would run them on a new machine.
#
# The packages the project's install steps add are installed once into a
# fresh pristine root by those steps themselves (scripts/deps.sh, for both
# commands) and that root is kept, keyed by the pristine root and by
# deps.sh, which holds every package list those steps use: a package that
# deps.sh does not install is missing here as it would be on a new machine.
#
#   sudo bash scripts/fresh-run.sh      # from a checkout; needs root
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
fresh=$src/scripts/fresh-root.sh
cache=${ZT_FRESH_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zt-fresh-root}
work=$src/build/fresh-root

say() { echo "fresh-run: $*"; }
fail() { echo "fresh-run: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "needs root: it runs debootstrap, chroot and a mount namespace (try: sudo bash $0)"

# The commands in the README's first sh block, comments dropped.
mapfile -t commands < <(awk '/^```sh$/ { inside = 1; next } inside && /^```/ { exit }
                             inside { sub(/[ \t]*#.*/, ""); if ($0 != "") print }' README.md)
[ ${#commands[@]} -eq 2 ] || fail "the README's first sh block gives ${#commands[@]} commands, not two"

elapsed() { echo $(( $(date +%s) - $1 )); }

bash "$fresh" remove "$work"
trap 'bash "$fresh" remove "$work"' EXIT
mkdir -p "$work" "$cache"
t0=$(date +%s)
bash "$fresh" restore "$work/provision"
pristine=$(bash "$fresh" key)
t_pristine=$(elapsed "$t0")

# The root with the project's packages, made by deps.sh alone in a fresh
# pristine root.
provisioned=$cache/provisioned-$( { echo "$pristine"; cat scripts/deps.sh; } | sha256sum | cut -c1-16).tar.zst
t0=$(date +%s)
if [ ! -s "$provisioned" ]; then
  say "installing the project's packages into a fresh root (scripts/deps.sh)"
  mkdir -p "$work/provision/src/scripts"
  cp scripts/deps.sh "$work/provision/src/scripts/"
  # As the README's commands call it: build.sh, then test.sh.
  bash "$fresh" run "$work/provision" bash -c 'bash /src/scripts/deps.sh build && bash /src/scripts/deps.sh test' ||
    fail "scripts/deps.sh failed in a fresh root"
  rm -rf "$work/provision/src"
  bash "$fresh" save "$work/provision" "$provisioned"
  find "$cache" -maxdepth 1 -name 'provisioned-*.tar.zst' ! -path "$provisioned" -delete
  say "kept as $provisioned ($(du -h "$provisioned" | cut -f1))"
fi
bash "$fresh" remove "$work/provision"
bash "$fresh" restore "$work/root" "$provisioned"
t_provisioned=$(elapsed "$t0")

# The checkout as it stands, without what git ignores (the builds).
mkdir -p "$work/root/src"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] || [ -L "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf - | tar -C "$work/root/src" -xf -
say "roots ready: pristine in ${t_pristine} s, with the project's packages in ${t_provisioned} s"

status=0
for command in "${commands[@]}"; do
  say "running in the fresh root: $command"
  t0=$(date +%s)
  if bash "$fresh" run "$work/root" bash -c "cd /src && $command"; then
    say "passed in $(elapsed "$t0") s: $command"
  else
    status=$?
    say "FAILED after $(elapsed "$t0") s: $command"
    break
  fi
done
exit "$status"
