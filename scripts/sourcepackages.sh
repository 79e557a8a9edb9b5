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
