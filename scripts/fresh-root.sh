#!/usr/bin/env bash
# fresh-root.sh: a pristine minimal Debian 12 root, as a newcomer's machine
# is, for running the project's commands where nothing of this machine's
# own installs can help them.
#
#   fresh-root.sh restore <dir> [<tarball>]   the pristine root (or the root
#                                             kept in <tarball>) into <dir>
#   fresh-root.sh run <dir> <command>...      runs <command> in the root, as
#                                             root, with no locale
#   fresh-root.sh save <dir> <tarball>        keeps the root as <tarball>
#   fresh-root.sh remove <dir>                deletes the root
#   fresh-root.sh key                         the pristine root's cache key
#
# The pristine root is debootstrap's minbase variant of bookworm with the
# packages below, kept as a tarball in the cache ($ZT_FRESH_ROOT_CACHE, by
# default ~/.cache/zt-fresh-root) under a name made of its package list and
# recipe. A command runs in a mount and process namespace of their own
# (/proc, /sys, /dev and /dev/shm mounted inside): whatever it leaves
# running ends with it, and whatever it mounts is gone when it returns.
# The root takes from this machine only what reaching the package
# registries needs, read at each run and mounted over the root's own
# files, never kept in it: the resolver configuration, the apt sources and
# settings, the certificate authorities and the npm registry setting.
# Download caches (apt's archives, npm's cache), the Windows leg's built
# dependencies and wine prefix, and the WebAssembly leg's built
# dependencies are mounted in from the cache.
set -euo pipefail

suite=bookworm
variant=minbase
packages=(g++ cmake make git python3 ca-certificates)
# Raised when the way the root is made changes, so a kept one is made anew.
recipe=1

cache=${ZT_FRESH_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zt-fresh-root}
windows_cache=${ZT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zt-windows}
wasm_cache=${ZT_WASM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zt-wasm}
here=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")

say() { echo "fresh-root: $*" >&2; }
fail() { say "$*"; exit 1; }

need_root() {
  [ "$(id -u)" -eq 0 ] || fail "needs root: it runs debootstrap, chroot and a mount namespace (try: sudo bash $0 $*)"
}

# debootstrap and zstd, installed when missing; never a silent way around them.
host_tools() {
  local missing=()
  command -v debootstrap >/dev/null || missing+=(debootstrap)
  command -v zstd >/dev/null || missing+=(zstd)
  command -v unshare >/dev/null || fail "no unshare (util-linux) on this machine"
  [ ${#missing[@]} -eq 0 ] && return 0
  command -v apt-get >/dev/null || fail "missing ${missing[*]}, and no apt-get to install them with"
  say "installing ${missing[*]}"
  if ! { DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
         DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
       > "$cache/host-tools.log" 2>&1; then
    cat "$cache/host-tools.log" >&2
    fail "could not install ${missing[*]}"
  fi
}

key() {
  printf '%s\n' "$suite" "$variant" "$recipe" "$(uname -m)" "${packages[@]}" | sha256sum | cut -c1-16
}

# The Debian mirror this machine's apt uses, so the root is made from the
# registry the machine can reach.
mirror() {
  local uri=""
  if [ -d /etc/apt/sources.list.d ]; then
    uri=$(awk 'BEGIN { RS = "" } /(^|\n)Types:[^\n]*deb([ \t]|\n|$)/ && $0 ~ /Suites:[^\n]*[ \t]'"$suite"'([ \t]|\n|$)/ {
                 if (match($0, /URIs:[ \t]*[^ \t\n]+/)) { s = substr($0, RSTART, RLENGTH); sub(/URIs:[ \t]*/, "", s); print s; exit } }' \
            /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  fi
  if [ -z "$uri" ] && [ -e /etc/apt/sources.list ]; then
    uri=$(awk -v s="$suite" '$1 == "deb" { i = 2; if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                                           if ($(i + 1) == s) { print $i; exit } }' /etc/apt/sources.list)
  fi
  echo "${uri:-http://deb.debian.org/debian}"
}

pristine_tarball() { echo "$cache/pristine-$(key).tar.zst"; }

# Deletes dir, refusing while anything is mounted at or below it.
remove() {
  local dir=$1
  [ -e "$dir" ] || return 0
  dir=$(cd "$dir" && pwd -P)
  [ "$dir" != / ] || fail "refusing to remove /"
  local mounted
  mounted=$(findmnt -rn -o TARGET | awk -v d="$dir" '$0 == d || index($0, d "/") == 1')
  if [ -n "$mounted" ]; then
    say "not removing $dir: still mounted below it:"
    printf '  %s\n' $mounted >&2
    exit 1
  fi
  rm -rf --one-file-system "$dir"
}

save() {
  local dir=$1 tarball=$2
  mkdir -p "$(dirname "$tarball")"
  # The mount points' contents and the downloads are not part of a root.
  tar -C "$dir" --numeric-owner -cf - \
      --exclude=./proc/* --exclude=./sys/* --exclude=./dev/shm/* --exclude=./tmp/* \
      --exclude=./var/cache/apt/archives/*.deb --exclude=./var/lib/apt/lists/* \
      --exclude=./root/.npm --exclude=./root/.cache . |
    zstd -q -T0 -3 > "$tarball.part"
  mv "$tarball.part" "$tarball"
}

make_pristine() {
  local tarball dir
  tarball=$(pristine_tarball)
  [ -s "$tarball" ] && return 0
  host_tools
  dir=$(mktemp -d "$cache/debootstrap.XXXXXX")
  local list
  list=$(IFS=,; echo "${packages[*]}")
  say "making the pristine root ($suite, $variant, with $list) from $(mirror)"
  if ! debootstrap --variant="$variant" --include="$list" "$suite" "$dir/root" "$(mirror)" \
       > "$dir/debootstrap.log" 2>&1; then
    tail -n 30 "$dir/debootstrap.log" >&2
    remove "$dir"
    fail "debootstrap failed"
  fi
  # Nothing of this machine stays in it: debootstrap copies the resolver
  # configuration and the host name.
  rm -f "$dir/root/etc/resolv.conf" "$dir/root/etc/hostname"
  : > "$dir/root/etc/resolv.conf"
  rm -rf "$dir/root/var/cache/apt/archives/"*.deb "$dir/root/var/lib/apt/lists/"*
  save "$dir/root" "$tarball"
  remove "$dir"
  # A root made by another recipe or package list is of no more use.
  find "$cache" -maxdepth 1 -name 'pristine-*.tar.zst' ! -path "$tarball" -delete
  say "kept as $tarball ($(du -h "$tarball" | cut -f1))"
}

restore() {
  local dir=$1 tarball=${2:-}
  if [ -z "$tarball" ]; then
    make_pristine
    tarball=$(pristine_tarball)
  fi
  [ -s "$tarball" ] || fail "no root kept as $tarball"
  command -v zstd >/dev/null || host_tools
  remove "$dir"
  mkdir -p "$dir"
  zstd -dc "$tarball" | tar -C "$dir" --numeric-owner -xpf -
}

# What reaching the registries needs, copied from this machine into a
# tmpfs of the namespace and mounted over the root's own: gone with it.
host_settings() {
  local root=$1 settings=$2
  mount -t tmpfs -o mode=0755 fresh-root-settings "$settings"
  mkdir -p "$settings/apt" "$settings/certs"
  cp -a /etc/apt/. "$settings/apt/"
  # apt keeps its downloads in the cache mounted below, where no
  # clean-up hook of this machine's settings looks for them.
  printf 'Dir::Cache::Archives "/var/cache/fresh-root-apt/";\n' > "$settings/apt/apt.conf.d/99fresh-root-archives"
  mount --bind "$settings/apt" "$root/etc/apt"
  if [ -d /etc/ssl/certs ]; then
    cp -a /etc/ssl/certs/. "$settings/certs/"
    mkdir -p "$root/etc/ssl/certs"
    mount --bind "$settings/certs" "$root/etc/ssl/certs"
  fi
  cp -L /etc/resolv.conf "$settings/resolv.conf"
  [ -f "$root/etc/resolv.conf" ] && [ ! -L "$root/etc/resolv.conf" ] || { rm -f "$root/etc/resolv.conf"; : > "$root/etc/resolv.conf"; }
  mount --bind "$settings/resolv.conf" "$root/etc/resolv.conf"
  if command -v npm >/dev/null; then
    local registry
    registry=$(npm config get registry 2>/dev/null || true)
    if [ -n "$registry" ]; then
      printf 'registry=%s\n' "$registry" > "$settings/npmrc"
      [ -f "$root/etc/npmrc" ] || : > "$root/etc/npmrc"
      mount --bind "$settings/npmrc" "$root/etc/npmrc"
    fi
  fi
}

bind_cache() { # bind_cache <host dir> <dir in the root>
  mkdir -p "$1" "$2"
  mount --bind "$1" "$2"
}

# In the new namespaces: mounts, then the command in the root.
inside() {
  local root=$1; shift
  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys"
  mount --make-rslave "$root/sys"
  mount --rbind /dev "$root/dev"
  mount --make-rslave "$root/dev"
  mkdir -p "$root/dev/shm"
  mount -t tmpfs -o mode=1777,nosuid,nodev fresh-root-shm "$root/dev/shm"
  local settings
  settings=$(mktemp -d /tmp/fresh-root-settings.XXXXXX)
  host_settings "$root" "$settings"
  bind_cache "$cache/apt-archives" "$root/var/cache/fresh-root-apt"
  mkdir -p "$cache/apt-archives/partial"
  bind_cache "$cache/npm" "$root/root/.npm"
  bind_cache "$windows_cache" "$root/root/.cache/zt-windows"
  bind_cache "$wasm_cache" "$root/root/.cache/zt-wasm"
  # A fresh root made inside this one (the install check) finds the same
  # pristine root and caches.
  bind_cache "$cache" "$root/root/.cache/zt-fresh-root"
  local term=()
  [ -n "${TERM:-}" ] && term=("TERM=$TERM")
  exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    "${term[@]}" "$@"
}

run() {
  local root
  root=$(cd "$1" && pwd -P); shift
  [ -x "$root/bin/sh" ] || fail "$root holds no root (restore one first)"
  [ $# -gt 0 ] || fail "usage: fresh-root.sh run <dir> <command>..."
  # --pid --fork: whatever the command leaves running (wineserver, say) is
  # ended with it.
  # Private mounts, so nothing mounted in there reaches this machine's
  # tree. Inside a chroot (the install check's root inside CI's) / is no
  # mount point to change, and the mounts copied are private already.
  local propagation=private
  mountpoint -q / || propagation=unchanged
  unshare --mount --pid --fork --kill-child --propagation "$propagation" -- bash "$here" _inside "$root" "$@"
}

command=${1:-}
[ -n "$command" ] || fail "usage: fresh-root.sh restore|run|save|remove|key ..."
shift
case "$command" in
  key) key ;;
  restore) need_root restore; mkdir -p "$cache"; restore "${1:?usage: fresh-root.sh restore <dir> [<tarball>]}" "${2:-}" ;;
  run) need_root run; mkdir -p "$cache" "$windows_cache" "$wasm_cache"; run "${1:?usage: fresh-root.sh run <dir> <command>...}" "${@:2}" ;;
  save) need_root save; save "${1:?usage: fresh-root.sh save <dir> <tarball>}" "${2:?usage: fresh-root.sh save <dir> <tarball>}" ;;
  remove) need_root remove; remove "${1:?usage: fresh-root.sh remove <dir>}" ;;
  _inside) inside "$@" ;;
  *) fail "unknown command $command (restore, run, save, remove, key)" ;;
esac
