# shellcheck shell=bash
# steps.sh, sourced by the test scripts: each step's output goes to a log
# of its own, the terminal gets a line when it starts, a line of progress at
# least every 10 s, and a line when it ends; a failing step shows what went
# wrong (for ctest, the failed tests with their output). Legs group steps,
# and the summary is a table of the legs with their status and seconds.
#
#   steps_start <log directory>
#   leg <title> <function> [<args>...]   runs the function as one leg; its status
#   step <title> <command>...            one step of the leg; its status
#   ctest_step <title> <ctest args>...   ctest, with a count of tests run
#   steps_summary                        the table; status 1 if a leg failed

steps_logs=
steps_count=0
steps_legs=()
steps_failed=0

steps_start() {
  steps_logs=$1
  rm -rf "$steps_logs"
  mkdir -p "$steps_logs"
}

# What the log of a running step says about its progress, in a few words.
steps_progress() {
  local log=$1 kind=$2
  case "$kind" in
    ctest)
      local ran failed total
      ran=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#' "$log" 2>/dev/null || true)
      failed=$(grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: [^ ]+ .*(\*\*\*|  Not Run)' "$log" 2>/dev/null | grep -vc '\*\*\*Skipped' || true)
      total=$(sed -n 's/^ *[0-9]*\/\([0-9]*\) Test .*/\1/p' "$log" 2>/dev/null | tail -n 1)
      echo "${ran:-0}/${total:-?} tests, ${failed:-0} failed"
      ;;
    *)
      # The build's percentage, or else the last line.
      local line
      line=$(grep -v '^[[:space:]]*$' "$log" 2>/dev/null | tail -n 1 | tr -d '\r')
      if [[ $line =~ ^(\[\ *[0-9]+%\]) ]]; then
        echo "built ${BASH_REMATCH[1]}"
      else
        printf '%s\n' "$line" | cut -c1-100
      fi
      ;;
  esac
}

# What a failed step shows: for ctest the failed tests' lines and output
# and the summary; otherwise the end of the log.
steps_failure() {
  local log=$1 kind=$2
  if [ "$kind" = ctest ]; then
    awk '
      /^ *[0-9]+\/[0-9]+ Test +#/ { showing = ($0 ~ /\*\*\*|  Not Run/ && $0 !~ /\*\*\*Skipped/) }
      /^[0-9]+% tests passed/ { showing = 1 }
      showing { gsub(/ ?\.\.\.+ */, "  "); print }
    ' "$log" | tail -n 400
  else
    tail -n 80 "$log"
  fi
}

steps_run() {
  local kind=$1 title=$2; shift 2
  steps_count=$((steps_count + 1))
  local log
  log=$steps_logs/$(printf '%02d' "$steps_count")-$(printf '%s' "$title" | tr -c 'A-Za-z0-9' '-' | cut -c1-60).log
  local t0=$SECONDS
  echo "  $title ..."
  "$@" > "$log" 2>&1 &
  local pid=$!
  local next=$((SECONDS + 10))
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    if [ "$SECONDS" -ge "$next" ]; then
      echo "  $title: $((SECONDS - t0)) s, $(steps_progress "$log" "$kind")"
      next=$((SECONDS + 10))
    fi
  done
  local status=0
  wait "$pid" || status=$?
  if [ "$status" -eq 0 ]; then
    local more=""
    [ "$kind" = ctest ] && more=", $(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1)"
    echo "  $title: ok in $((SECONDS - t0)) s$more"
  else
    echo "  $title: FAILED (status $status) after $((SECONDS - t0)) s; the whole log is $log"
    steps_failure "$log" "$kind" | sed 's/^/    | /'
  fi
  return "$status"
}

step() { steps_run plain "$@"; }
ctest_step() { local title=$1; shift; steps_run ctest "$title" ctest "$@"; }

leg() {
  local title=$1; shift
  local t0=$SECONDS status=passed
  echo "=== $title ==="
  if ! "$@"; then
    status=FAILED
    steps_failed=$((steps_failed + 1))
  fi
  steps_legs+=("$title|$status|$((SECONDS - t0))")
  echo "=== $title: $status in $((SECONDS - t0)) s ==="
  [ "$status" = passed ]
}

# A leg that cannot run, with the reason, in the table.
leg_not_run() {
  steps_legs+=("$1|not run: $2|0")
  steps_failed=$((steps_failed + 1))
  echo "=== $1: not run: $2 ==="
}

steps_summary() {
  local total=0 row title status seconds
  echo
  printf '%-52s %-28s %8s\n' leg status seconds
  for row in "${steps_legs[@]}"; do
    IFS='|' read -r title status seconds <<< "$row"
    printf '%-52s %-28s %8s\n' "$title" "$status" "$seconds"
    total=$((total + seconds))
  done
  printf '%-52s %-28s %8s\n' "all" "$([ "$steps_failed" -eq 0 ] && echo passed || echo "$steps_failed failed")" "$total"
  [ "$steps_failed" -eq 0 ]
}
