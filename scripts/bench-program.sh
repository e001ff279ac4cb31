#!/usr/bin/env bash
# What running a program under the tool costs, interleaved run by run on the same machine:
# - a process the tool does not attach (a runner: a script inside node_modules) started with the
#   tool's NODE_OPTIONS, beside the same process without them;
# - from starting `tavrik_inspector -- node app.js` to the first statement of app.js, beside starting
#   the tool on the address of a Node.js already waiting for its debugger (the usual way).
# Usage: scripts/bench-program.sh [runs]   (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
source scripts/lib/window-session.sh
window_session bench-program 1280x800x24 Xvfb dbus-daemon node

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : int((a[NR/2]+a[NR/2+1])/2)}'; }
now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }

# The preload and the pattern exactly as a run hands them out.
mkdir -p "$scratch/app/node_modules/runner"
echo '' >"$scratch/app/node_modules/runner/cli.js"
"$tool" -- sh -c 'printf %s "$TAVRIK_INSPECTOR_ATTACH" >"$0"' "$scratch/pattern" >/dev/null 2>&1 &
viewer=$!
for _ in $(seq 500); do [ -s "$scratch/pattern" ] && break; sleep 0.01; done
kill "$viewer"; wait "$viewer" 2>/dev/null || true
pattern=$(cat "$scratch/pattern")
cp inspector/src/launch_scripts/preload.js "$scratch/preload.js"
: >"$scratch/channel"
plain=() preloaded=()
for ((i = 0; i < runs * 3; i++)); do
  start=$(now_us); node "$scratch/app/node_modules/runner/cli.js"; plain+=($(( $(now_us) - start )))
  start=$(now_us)
  NODE_OPTIONS="--require $scratch/preload.js --inspect-publish-uid=http" \
    TAVRIK_INSPECTOR_CHANNEL=$scratch/channel TAVRIK_INSPECTOR_ATTACH=$pattern \
    node "$scratch/app/node_modules/runner/cli.js"
  preloaded+=($(( $(now_us) - start )))
done

# The first statement writes the time it ran.
export STAMP=$scratch/stamp
cat >"$scratch/app/app.js" <<'JS'
require('fs').writeFileSync(process.env.STAMP, String(Date.now()));
setInterval(() => {}, 1000);
JS
program=() address=()
for ((i = 0; i < runs; i++)); do
  rm -f "$scratch/stamp"
  start=$(now_ms)
  "$tool" -- node "$scratch/app/app.js" >/dev/null 2>&1 &
  viewer=$!
  for _ in $(seq 600); do [ -s "$scratch/stamp" ] && break; sleep 0.01; done
  program+=($(( $(cat "$scratch/stamp") - start )))
  kill "$viewer"; wait "$viewer" 2>/dev/null || true

  rm -f "$scratch/stamp"
  start_waiting_node "$scratch/app/app.js"
  start=$(now_ms)
  "$tool" "${ws%%/*}" >/dev/null 2>&1 &
  viewer=$!
  for _ in $(seq 600); do [ -s "$scratch/stamp" ] && break; sleep 0.01; done
  address+=($(( $(cat "$scratch/stamp") - start )))
  end_run "$viewer" "$node_pid"
done

printf '%-64s %10s\n' "measure (interleaved runs)" "median"
awk -v p="$(median "${plain[@]}")" -v q="$(median "${preloaded[@]}")" -v n=$((runs * 3)) 'BEGIN {
  printf "%-64s %7.1f ms\n", "a skipped runner, plain node (" n " runs)", p / 1000
  printf "%-64s %7.1f ms\n", "the same with the tool'"'"'s NODE_OPTIONS", q / 1000
  printf "%-64s %7.1f ms\n", "added to each process the tool skips", (q - p) / 1000
}'
printf '%-64s %7d ms\n' "tavrik_inspector -- node app.js: start to first statement" "$(median "${program[@]}")"
printf '%-64s %7d ms\n' "tavrik_inspector ADDRESS (node waiting): start to first statement" "$(median "${address[@]}")"
