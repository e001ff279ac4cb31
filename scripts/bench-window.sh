#!/usr/bin/env bash
# The inspector window beside Chromium showing the same frontend (`--app` over loopback HTTP) and
# beside Chromium's dedicated DevTools for Node (chrome://inspect, then "Open dedicated DevTools for
# Node", on Chromium's own bundled frontend): time from start until the
# frontend has attached and let a waiting Node.js script run ("frontend ready"), the CPU time the
# whole process tree spent until then (steadier than wall time on a shared machine), and the
# memory of the tree (RSS and PSS from /proc/*/smaps_rollup) a few seconds after that.
# Runs are interleaved on one display without a screen; medians and ratios at the end.
# Then the restart loop: each viewer attached to a script on a fixed port, which is ended and
# started again RESTARTS times (default 12; 0 skips the loop) after a random pause; each time, the
# time from the new process's start (held until a frontend attaches) to its frontend letting it
# run. The tool runs with --follow; the dedicated DevTools re-attach by themselves.
# Then a further target in the tool's window (the other viewers show no worker threads): a worker
# started 3 s after the frontend is ready, from `new Worker` to the worker's first statement (held
# until its frontend in a tab of its own lets it run), and the PSS the tab adds; WORKER_RUNS
# times (default 5; 0 skips it).
# Usage: scripts/bench-window.sh [runs]   (default 7)
# BUILD_DIR picks another build of the tool (default build/release, built here).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-7}
settle=${SETTLE_SECONDS:-8}

. scripts/lib/window-session.sh
window_session bench-window 1600x1000x24 chromium Xvfb dbus-daemon node python3

# The dedicated DevTools as a person opens them: the node's address configured for discovery on
# chrome://inspect (here in the fresh profile's preferences), then the link to the dedicated
# DevTools clicked as soon as the page shows it. Chromium's own bundled frontend finds the node and
# attaches. Sets viewer_pid and driver_pid.
start_dedicated() {
  local address=$1 profile=$scratch/profile-$2
  mkdir -p "$profile/Default"
  printf '{"devtools": {"discover_tcp_targets": true, "tcp_discovery_config": ["%s"]}}\n' \
    "$address" >"$profile/Default/Preferences"
  rm -f "$scratch/to-browser" "$scratch/from-browser"
  mkfifo "$scratch/to-browser" "$scratch/from-browser"
  chromium --no-sandbox --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --disable-gpu --user-data-dir="$profile" \
    --remote-debugging-pipe about:blank \
    3<>"$scratch/to-browser" 4<>"$scratch/from-browser" >/dev/null 2>&1 &
  viewer_pid=$!
  python3 scripts/lib/dedicated-devtools.py "$scratch/to-browser" "$scratch/from-browser" \
    >"$scratch/driver.out" 2>&1 &
  driver_pid=$!
}

# One run: a fresh waiting Node.js target, then the viewer; prints
# "READY_MS CPU_MS RSS_KIB PSS_KIB", the CPU time being what the viewer's tree spent until ready.
measure() {
  local kind=$1 node_pid viewer_pid driver_pid= ws start ready cpu=0 memory
  start_waiting_node
  start=$(now_ms)
  if [ "$kind" = tavrik ]; then
    "$tool" "${ws%%/*}" >/dev/null 2>&1 &
    viewer_pid=$!
  elif [ "$kind" = dedicated ]; then
    start_dedicated "${ws%%/*}" "$start"
  else
    mkdir -p "$scratch/profile-$start"
    chromium --no-sandbox --no-first-run --disable-background-networking \
      --disable-component-update --disable-sync --disable-gpu \
      --user-data-dir="$scratch/profile-$start" \
      --app="http://127.0.0.1:$http_port/js_app.html?ws=$ws&experiments=true&v8only=true" \
      >/dev/null 2>&1 &
    viewer_pid=$!
  fi
  ready=timeout
  for _ in $(seq 3000); do
    if grep -q 'frontend ready' "$scratch/node.out"; then
      ready=$(($(now_ms) - start))
      cpu=$(tree_cpu "$viewer_pid")
      break
    fi
    sleep 0.02
  done
  sleep "$settle"
  memory=$(tree_memory "$viewer_pid")
  # shellcheck disable=SC2086 # no driver: no third argument
  end_run "$viewer_pid" "$node_pid" $driver_pid
  echo "$ready $cpu $memory"
}

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

# The three viewers, in the order they run and are printed.
kinds=(tavrik chromium dedicated)
declare -A label=([tavrik]=tavrik_inspector [chromium]="chromium --app" [dedicated]="dedicated DevTools")
declare -A ready_ms cpu_ms rss_kib pss_kib
for kind in "${kinds[@]}"; do measure "$kind" >/dev/null; done # warm the shared caches (fonts, libraries)
for ((i = 1; i <= runs; i++)); do
  for kind in "${kinds[@]}"; do
    read -r a b x y < <(measure "$kind")
    printf 'run %d %-18s ready %s ms (CPU %s ms), RSS %d MiB, PSS %d MiB\n' "$i" "${label[$kind]}:" \
      "$a" "$b" $((x / 1024)) $((y / 1024))
    ready_ms[$kind]+="$a " cpu_ms[$kind]+="$b " rss_kib[$kind]+="$x " pss_kib[$kind]+="$y "
  done
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
declare -A r c rs ps
for kind in "${kinds[@]}"; do
  # shellcheck disable=SC2086 # the lists are numbers separated by spaces
  r[$kind]=$(median ${ready_ms[$kind]}) c[$kind]=$(median ${cpu_ms[$kind]})
  # shellcheck disable=SC2086
  rs[$kind]=$(($(median ${rss_kib[$kind]}) / 1024)) ps[$kind]=$(($(median ${pss_kib[$kind]}) / 1024))
done
echo
echo "median of $runs interleaved runs, memory ${settle} s after ready:"
row() { printf '%-24s %10s %12s %10s %10s\n' "$@"; }
row "" "ready ms" "CPU to ready" "RSS MiB" "PSS MiB"
for kind in "${kinds[@]}"; do row "${label[$kind]}" "${r[$kind]}" "${c[$kind]}" "${rs[$kind]}" "${ps[$kind]}"; done
for kind in chromium dedicated; do
  row "ratio (ours/${kind/chromium/--app})" "$(ratio "${r[tavrik]}" "${r[$kind]}")" \
    "$(ratio "${c[tavrik]}" "${c[$kind]}")" "$(ratio "${rs[tavrik]}" "${rs[$kind]}")" \
    "$(ratio "${ps[tavrik]}" "${ps[$kind]}")"
done

# The restart loop for one viewer: prints one line per restart, then "median MIN-MAX" in ms.
restart_loop() {
  local kind=$1 port viewer_pid driver_pid= start ready node_pid times=() i
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  start_node_on() {
    : >"$scratch/node.out"
    node --inspect=127.0.0.1:"$port" -r "$wait_for_debugger" \
      -e 'console.log("frontend ready"); setInterval(() => {}, 1000)' \
      >"$scratch/node.out" 2>/dev/null &
    node_pid=$!
  }
  wait_ready() {
    for _ in $(seq 1000); do
      grep -q 'frontend ready' "$scratch/node.out" && return 0
      sleep 0.01
    done
    return 1
  }
  start_node_on
  sleep 0.3
  if [ "$kind" = tavrik ]; then
    "$tool" --follow "127.0.0.1:$port" >/dev/null 2>&1 &
    viewer_pid=$!
  else
    start_dedicated "127.0.0.1:$port" "restart-$(now_ms)"
  fi
  wait_ready || echo "$kind never attached" >&2
  for ((i = 1; i <= restarts; i++)); do
    kill "$node_pid" 2>/dev/null || true
    wait "$node_pid" 2>/dev/null || true
    # A pause of 0.1 to 1.5 s: the restart falls anywhere in a once-a-second look's phase.
    sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.2f", 0.1 + (r % 1400) / 1000 }')"
    start=$(now_ms)
    start_node_on
    if wait_ready; then ready=$(($(now_ms) - start)); else ready=99999; fi
    times+=("$ready")
    echo "  restart $i: $ready ms" >&2
  done
  # shellcheck disable=SC2086 # no driver: no third argument
  end_run "$viewer_pid" "$node_pid" $driver_pid
  echo "$(median "${times[@]}") $(printf '%s\n' "${times[@]}" | sort -n | head -1)-$(printf '%s\n' "${times[@]}" | sort -n | tail -1)"
}

restarts=${RESTARTS:-12}
if [ "$restarts" -gt 0 ]; then
  echo
  echo "restart loop, $restarts restarts each, from a new process's start to its frontend letting it run:"
  for kind in tavrik dedicated; do
    echo "${label[$kind]}:" >&2
    read -r med range < <(restart_loop "$kind")
    printf '%-24s median %s ms, %s ms\n' "${label[$kind]}" "$med" "$range"
  done
fi

# One further target: prints "READY_MS PSS_ADDED_KIB".
further_target() {
  local node_pid ws viewer_pid before after ready
  start_waiting_node -e '
    const { Worker } = require("worker_threads");
    console.log("frontend ready");
    setTimeout(() => {
      const started = Date.now();
      const worker = new Worker("require(\"worker_threads\").parentPort.postMessage(Date.now())",
                                { eval: true });
      worker.on("message", (first) => console.log("worker ready " + (first - started)));
    }, 3000);
    setInterval(() => {}, 1000);'
  "$tool" "${ws%%/*}" >/dev/null 2>&1 &
  viewer_pid=$!
  for _ in $(seq 3000); do grep -q 'frontend ready' "$scratch/node.out" && break; sleep 0.02; done
  sleep 2
  before=$(tree_memory "$viewer_pid")
  for _ in $(seq 3000); do grep -q 'worker ready' "$scratch/node.out" && break; sleep 0.02; done
  ready=$(sed -n 's/^worker ready \([0-9]*\)$/\1/p' "$scratch/node.out" | head -1)
  sleep "$settle"
  after=$(tree_memory "$viewer_pid")
  end_run "$viewer_pid" "$node_pid"
  echo "${ready:-99999} $((${after#* } - ${before#* }))"
}

worker_runs=${WORKER_RUNS:-5}
if [ "$worker_runs" -gt 0 ]; then
  declare -a worker_ready worker_pss
  for ((i = 1; i <= worker_runs; i++)); do
    read -r a b < <(further_target)
    printf 'worker run %d: ready %s ms, PSS added %d MiB\n' "$i" "$a" $((b / 1024)) >&2
    worker_ready+=("$a") worker_pss+=("$b")
  done
  echo
  printf 'a further target (a worker'"'"'s tab), median of %d: ready %s ms (%s of the first frontend'"'"'s %s ms), PSS added %d MiB\n' \
    "$worker_runs" "$(median "${worker_ready[@]}")" "$(ratio "$(median "${worker_ready[@]}")" "${r[tavrik]}")" \
    "${r[tavrik]}" $(($(median "${worker_pss[@]}") / 1024))
fi
