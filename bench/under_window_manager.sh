#!/usr/bin/env bash
# Runs benchmark commands under a real window manager on a virtual X server, as the desktop tests
# start them, one X session for all of them, so that two builds can be timed alternately under the
# same server and manager:
#
#   bench/under_window_manager.sh [--rounds N] MANAGER COMMAND...
#
# MANAGER is xfwm4, metacity, openbox, fluxbox or icewm (on Xvfb, 1280x1024x24, no compositor), or
# offscreen: no X server, Qt's offscreen platform, the same runs as a control. Each COMMAND is one
# shell command line; the commands run in the order given, round after round (N rounds, 1 unless
# set), with DISPLAY and QT_QPA_PLATFORM=xcb, and a home and runtime folder of the session's own.
# Benchmarks that log single runs (bench/run_log.h) log them for the summary at the end: per
# command and benchmark, the number of runs and the medians of their wall and CPU times, each as a
# ratio to the last command's; so give the build to compare against last. The load average of the
# machine is sampled before every command and shown with the summary.
#
# For example, today's build against an older one, 8 rounds of 5 runs each:
#   bench/under_window_manager.sh --rounds 8 xfwm4 \
#     'VOREL_BENCH_JUMP_CHOICE_RUNS=5 build-rel/bench/vorel_bench --benchmark_filter=JumpChoice' \
#     'VOREL_BENCH_JUMP_CHOICE_RUNS=5 ../old/build-rel/bench/vorel_bench --benchmark_filter=JumpChoice'

set -euo pipefail

usage() {
    echo "usage: $0 [--rounds N] xfwm4|metacity|openbox|fluxbox|icewm|offscreen COMMAND..." >&2
    exit 2
}

rounds=1
if [ "${1:-}" = "--rounds" ]; then
    if [ $# -lt 2 ] || ! [[ "$2" =~ ^[1-9][0-9]*$ ]]; then usage; fi
    rounds="$2"
    shift 2
fi
[ $# -ge 2 ] || usage
manager="$1"
shift
commands=("$@")

# How each window manager starts (as tests/desktop/x_session.cpp starts it), and its packages.
case "$manager" in
    # xfwm4 and metacity keep their settings in a service of the session bus: a bus of their own.
    xfwm4) start=(dbus-run-session -- xfwm4 --compositor=off) packages="xfwm4 dbus" ;;
    metacity) start=(dbus-run-session -- metacity --compositor=none) packages="metacity dbus" ;;
    openbox) start=(openbox) packages="openbox" ;;
    fluxbox) start=(fluxbox) packages="fluxbox" ;;
    icewm) start=(icewm) packages="icewm" ;;
    offscreen) start=() packages="" ;;
    *) usage ;;
esac

folder="$(mktemp -d "${TMPDIR:-/tmp}/vorel-bench-wm-XXXXXX")"
mkdir -p "$folder/home" "$folder/run" "$folder/runs"
chmod 700 "$folder/run"
server=""
manager_group=""
command_group=""

# Whether a process of the group still runs (one that has ended but is not yet reaped does not).
group_runs() {
    ps -e -o pgid=,stat= | awk -v group="$1" '$1 == group && $2 !~ /^Z/ { found = 1 } END { exit !found }'
}

# Ends a process group: asked first, then made to. fluxbox ignores SIGTERM while its server lives,
# so it is ended hard at once. The bus daemons of accessibility that GTK starts for xfwm4 through
# the session bus outlive dbus-run-session; they stay in its process group and go with it.
end_group() {
    local group="$1" signal="$2"
    kill "-$signal" -- "-$group" 2>/dev/null || return 0
    for _ in $(seq 30); do
        group_runs "$group" || return 0
        sleep 0.1
    done
    kill -KILL -- "-$group" 2>/dev/null || true
}

clean_up() {
    # Ended processes are reaped without a word: the manager's, killed, would be reported.
    exec 2>/dev/null
    # A command still running (the script was interrupted), the window manager, then its server.
    [ -n "$command_group" ] && end_group "$command_group" TERM
    if [ -n "$manager_group" ]; then
        end_group "$manager_group" "$([ "$manager" = fluxbox ] && echo KILL || echo TERM)"
    fi
    [ -n "$server" ] && end_group "$server" TERM
    wait 2>/dev/null || true
    rm -rf "$folder"
}
trap clean_up EXIT
trap 'exit 130' INT TERM HUP

missing_commands() {
    local command
    for command in "$@"; do command -v "$command" >/dev/null || echo -n "$command "; done
}

if [ "$manager" = offscreen ]; then
    environment=(QT_QPA_PLATFORM=offscreen)
else
    programs=(Xvfb xprop "${start[0]}")
    [ "${start[0]}" = dbus-run-session ] && programs+=("${start[2]}")
    missing="$(missing_commands "${programs[@]}")"
    if [ -n "$missing" ]; then
        echo "missing: $missing (Debian packages xvfb x11-utils $packages)" >&2
        exit 1
    fi

    # The server picks a free display itself and writes its number once it takes connections. It
    # and the window manager each lead a process group of their own (setsid), so that whatever
    # they start is ended with them.
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>"$folder/display" </dev/null >"$folder/xvfb.log" 2>&1 &
    server=$!
    for _ in $(seq 100); do
        grep -q . "$folder/display" 2>/dev/null && break
        sleep 0.1
    done
    if ! grep -q . "$folder/display"; then
        echo "the X server Xvfb did not start:" >&2
        cat "$folder/xvfb.log" >&2
        exit 1
    fi
    display=":$(head -n 1 "$folder/display")"

    # The session's environment, as the desktop tests give it: its display, a home and runtime
    # folder of its own, and nothing of the desktop session of the machine.
    environment=(DISPLAY="$display" HOME="$folder/home" XDG_RUNTIME_DIR="$folder/run"
                 QT_QPA_PLATFORM=xcb)
    unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS XAUTHORITY WAYLAND_DISPLAY

    if [ "$manager" = fluxbox ]; then
        # fluxbox's default style sets a wallpaper through a helper that puts up a message window
        # where the machine has no wallpaper setter; the overlay's "unset" keeps it from running.
        mkdir -p "$folder/home/.fluxbox"
        printf 'session.styleOverlay: %s\nsession.configVersion: 13\n' \
            "$folder/home/.fluxbox/overlay" >"$folder/home/.fluxbox/init"
        printf 'background: unset\n' >"$folder/home/.fluxbox/overlay"
    fi
    env "${environment[@]}" setsid "${start[@]}" </dev/null >"$folder/manager.log" 2>&1 &
    manager_group=$!

    # The window manager is at work once it names its check window on the root window, and the
    # check window names itself.
    check_window() {
        env "${environment[@]}" xprop "$@" _NET_SUPPORTING_WM_CHECK 2>/dev/null |
            awk '/window id/ { print $NF }'
    }
    managing=""
    for _ in $(seq 300); do
        kill -0 "$manager_group" 2>/dev/null || break
        check="$(check_window -root)"
        if [ -n "$check" ] && [ -n "$(check_window -id "$check")" ]; then
            managing=yes
            break
        fi
        sleep 0.1
    done
    if [ -z "$managing" ]; then
        echo "the window manager $manager did not start:" >&2
        cat "$folder/manager.log" >&2
        exit 1
    fi
    echo "X server $display (Xvfb 1280x1024x24) managed by $manager"
fi

for round in $(seq "$rounds"); do
    for index in "${!commands[@]}"; do
        echo "--- round $round, command $((index + 1)): ${commands[$index]}"
        echo "$index $(cut -d ' ' -f 1-3 /proc/loadavg)" >>"$folder/load"
        logged="$(wc -l 2>/dev/null <"$folder/runs/$index" || echo 0)"
        # In a process group of its own, waited for so that an interruption ends it at once.
        env "${environment[@]}" VOREL_BENCH_RUN_LOG="$folder/runs/$index" \
            setsid bash -c "${commands[$index]}" &
        command_group=$!
        if ! wait "$command_group"; then
            echo "the command failed: ${commands[$index]}" >&2
            exit 1
        fi
        command_group=""
        # The runs it logged: benchmark, wall ms, CPU ms, notes.
        tail -n "+$((logged + 1))" "$folder/runs/$index" 2>/dev/null | sed 's/^/run: /'
    done
done
echo "$((${#commands[@]} - 1)) $(cut -d ' ' -f 1-3 /proc/loadavg)" >>"$folder/load"

# The summary: medians of the logged runs per command and benchmark, as ratios to the last
# command's.
echo
echo "=== $manager, $rounds round(s), medians of the logged runs"
for index in "${!commands[@]}"; do
    echo "command $((index + 1)): ${commands[$index]}"
done
last=$((${#commands[@]} - 1))
for index in "${!commands[@]}"; do
    [ -s "$folder/runs/$index" ] && sed "s/^/$index /" "$folder/runs/$index"
done | awk -v last="$last" '
    function median(values, count,    sorted, i, j, swap) {
        for (i = 1; i <= count; ++i) sorted[i] = values[i]
        for (i = 2; i <= count; ++i)
            for (j = i; j > 1 && sorted[j - 1] > sorted[j]; --j) {
                swap = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = swap
            }
        return count % 2 ? sorted[(count + 1) / 2] : (sorted[count / 2] + sorted[count / 2 + 1]) / 2
    }
    {
        key = $1 SUBSEP $2
        runs[key]++
        wall[key, runs[key]] = $3
        cpu[key, runs[key]] = $4
        if (!($2 in seen)) { seen[$2] = 1; names[++benchmarks] = $2 }
        if ($1 + 1 > commands) commands = $1 + 1
    }
    END {
        for (b = 1; b <= benchmarks; ++b) {
            name = names[b]
            for (c = 0; c < commands; ++c) {
                key = c SUBSEP name
                delete w; delete u
                for (r = 1; r <= runs[key]; ++r) { w[r] = wall[key, r]; u[r] = cpu[key, r] }
                wall_median[c] = runs[key] ? median(w, runs[key]) : 0
                cpu_median[c] = runs[key] ? median(u, runs[key]) : 0
            }
            printf "%s\n", name
            for (c = 0; c < commands; ++c) {
                key = c SUBSEP name
                printf "  command %d: %d runs, wall %.2f ms, CPU %.2f ms", c + 1, runs[key],
                    wall_median[c], cpu_median[c]
                if (c != last && wall_median[last] > 0 && cpu_median[last] > 0)
                    printf "; to command %d: wall %.2fx, CPU %.2fx", last + 1,
                        wall_median[c] / wall_median[last], cpu_median[c] / cpu_median[last]
                printf "\n"
            }
        }
    }'
awk '{ for (i = 2; i <= 4; ++i) { if (NR == 1 || $i < low[i]) low[i] = $i; if ($i > high[i]) high[i] = $i } }
     END { printf "load average (1, 5, 15 min) during the runs: %s to %s, %s to %s, %s to %s\n",
           low[2], high[2], low[3], high[3], low[4], high[4] }' "$folder/load"
