# sourcepackages.sh: sourced by windows-deps.sh and wasm-deps.sh, which
# build Debian's source packages for another platform. Uses the caller's
# $cache (its folder), ${sources[@]} (the source package names), say and
# fail.

# A private apt state in $cache/apt whose source list is the machine's
# entries for its own release, as deb-src: the system's lists are not
# touched. Sets aptopts; false when apt-get update fails.
source_apt() {
  local apt=$cache/apt codename derived file
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/archives/partial"
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || fail "no VERSION_CODENAME in /etc/os-release"
  derived=$apt/sources.list.d/derived.sources
  : > "$derived.new"
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] || continue
    # deb822 stanzas whose suites are all this release's (bookworm,
    # bookworm-updates, ...) become deb-src stanzas.
    awk -v code="$codename" 'BEGIN { RS = ""; ORS = "\n\n" }
      {
        keep = 0; n = split($0, lines, "\n"); out = ""
        for (i = 1; i <= n; i++) {
          line = lines[i]
          if (line ~ /^Types:/) { if (line ~ /[ \t]deb([ \t]|$)/) keep = 1; line = "Types: deb-src" }
          if (line ~ /^Suites:/) {
            m = split(substr(line, 8), suites, /[ \t]+/)
            for (j = 1; j <= m; j++) if (suites[j] != "" && suites[j] !~ ("^" code "(-|$)")) keep = 0
          }
          if (line !~ /^#/) out = out line "\n"
        }
        if (keep) printf "%s\n", out
      }' "$file" >> "$derived.new"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$file" ] || continue
    awk -v code="$codename" '$1 == "deb" {
        i = 2; if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
        if ($(i + 1) ~ ("^" code "(-|$)")) { sub(/^deb/, "deb-src"); print }
      }' "$file" > "$apt/sources.list.d/$(basename "$file" .list).list"
  done
  mv "$derived.new" "$derived"
  grep -q . "$apt"/sources.list.d/* || fail "no apt source of release $codename to derive a source list from"

  aptopts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
           -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::Archives=$apt/archives"
           -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root")
  apt-get "${aptopts[@]}" update -qq >&2
}

# Without apt's lists (no network): the last complete build's prefix, as
# the script's last line, and the script ends; fails when there is none.
use_last_build() {
  local last
  last=$(cat "$cache/last" 2>/dev/null || true)
  [ -n "$last" ] && [ -e "$last/.complete" ] || fail "apt-get update failed and nothing is cached"
  say "apt-get update failed: using the last build, $last"
  echo "$last/prefix"
  exit 0
}

# "name=version" of each source package, a line each, for the cache's key.
source_versions() {
  local s v
  for s in "${sources[@]}"; do
    v=$(apt-cache "${aptopts[@]}" showsrc "$s" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)
    [ -n "$v" ] || fail "no source package $s in the derived source list"
    printf '%s=%s\n' "$s" "$v"
  done
}

# The build's folder for $versions and the recipe (the calling script,
# this file and $toolchain): sets root and prefix. When that build is
# complete, its prefix is printed and the script ends; otherwise the folder
# is made anew and the sources are fetched and unpacked, Debian's patches
# applied.
begin_build() {
  local key s dsc
  key=$( { printf '%s' "$versions"; cat "$0" "$here/scripts/sourcepackages.sh" "$toolchain"; } |
         sha256sum | cut -c1-16)
  root=$cache/$key
  prefix=$root/prefix
  if [ -e "$root/.complete" ]; then
    say "cached: $root"
    echo "$root" > "$cache/last"
    echo "$prefix"
    exit 0
  fi
  say "building into $root:"
  printf '  %s\n' $versions >&2
  rm -rf "$root"
  mkdir -p "$root/src" "$root/build" "$prefix"
  printf '%s' "$versions" > "$root/versions"
  build_start=$(date +%s)
  (
    cd "$root/src"
    for s in "${sources[@]}"; do
      apt-get "${aptopts[@]}" source -qq --download-only "$s" >&2
    done
    for dsc in ./*.dsc; do
      dpkg-source --no-check -x "$dsc" >&2
    done
  )
}

# The unpacked source folder of a source package.
srcdir() { find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

# build <name> <source folder> [<cmake arguments>...]: configures with
# $toolchain (and ${build_options[@]}, the caller's own for every package),
# builds and installs into $prefix; the log's end on failure.
build() {
  local name=$1 dir=$2 t0
  shift 2
  t0=$(date +%s)
  cmake -S "$dir" -B "$root/build/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" ${build_options[@]+"${build_options[@]}"} "$@" \
    > "$root/build/$name.log" 2>&1 ||
    { tail -n 40 "$root/build/$name.log" >&2; fail "$name: configure failed"; }
  cmake --build "$root/build/$name" -j "$jobs" >> "$root/build/$name.log" 2>&1 &&
    cmake --install "$root/build/$name" >> "$root/build/$name.log" 2>&1 ||
    { tail -n 40 "$root/build/$name.log" >&2; fail "$name: build failed"; }
  say "$name built in $(( $(date +%s) - t0 )) s"
}

# Marks the build complete, removes the builds of other sources or recipes
# (of no more use) and prints the prefix.
finish_build() {
  local other
  rm -rf "$root/src" "$root/build"
  say "dependencies built in $(( $(date +%s) - build_start )) s"
  touch "$root/.complete"
  echo "$root" > "$cache/last"
  for other in "$cache"/*/.complete; do
    [ -e "$other" ] && [ "$(dirname "$other")" != "$root" ] && rm -rf "$(dirname "$other")"
  done
  echo "$prefix"
}
