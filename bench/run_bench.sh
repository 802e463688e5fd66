#!/usr/bin/env bash
# Runs the bare GLX program (the floor) and the program's real main window
# alternately, A B A B ..., on one Xvfb, with the same view size, and prints for
# each example: CPU ms per frame of each, their ratio over the pairs, resident
# memory, time from process start to the first swapped frame, and the latency
# of the selection pass a press runs. It measures and prints, and fails on no
# figure.
#
#   bench/run_bench.sh [-b build-dir] [-d seconds] [-w warm-up frames]
#                      [-p pairs] [-s WxH] [-e "10.1 10.2 10.3"] [-n presses]
#                      [-c frames] [-r] [-W [-G]] [-E]
#
# Defaults: build/ beside bench/, 20 s, 20 frames, 3 pairs, 1280x1005, all three
# examples, 100 presses. A quick look: bench/run_bench.sh -b /tmp/build -d 3 -p 1
# With -c N both programs instead run under callgrind, which counts the
# instructions of the same N frames (the same angles) in each, repeatably on a
# busy machine; the llvmpipe threads count too.
# With -r both run at rest instead (the example chosen, no rotation): the
# program then draws only what changes, the bare program still draws ten frames
# a second, and the figure is CPU time per second of each.
# With -W the pairs are instead the program on X11 (its native view, the
# "bare" column) and the program natively on Wayland (the view drawn off the
# screen and painted as an image, the "quelvorn" column), on a headless
# weston at scale 1 and an Xvfb with the same view size; -c and -r work alike.
# weston composites with pixman unless -G asks for its GL renderer (llvmpipe
# too): pixman reads the window's buffer until the next one comes, so Qt 6.4
# draws each frame into a second buffer and first copies the whole window
# into it; a GL compositor, as GNOME's and KDE's are, uploads the buffer and
# hands it back at once, and Qt draws into the same one again.
# With -E the program runs with its explanation panel shown (F1), docked
# beside a view narrower by the panel's width: the bare program keeps the
# whole view, so its column is for the program's figures before and after a
# change, not for the ratio.
set -euo pipefail
export LC_ALL=C

here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build"
seconds=20
warmup=20
pairs=3
size=1280x1005
examples="10.1 10.2 10.3"
presses=100
count_frames=0
at_rest=0
wayland=0
weston_gl=0
explain=0

usage() {
    sed -n '2,33p' "$0" | sed 's/^# \{0,1\}//'
    exit "${1:-0}"
}
while getopts "b:d:w:p:s:e:n:c:rWGEh" opt; do
    case $opt in
    b) build=$OPTARG ;;
    d) seconds=$OPTARG ;;
    w) warmup=$OPTARG ;;
    p) pairs=$OPTARG ;;
    s) size=$OPTARG ;;
    e) examples=$OPTARG ;;
    n) presses=$OPTARG ;;
    c) count_frames=$OPTARG ;;
    r) at_rest=1 ;;
    W) wayland=1 ;;
    G) weston_gl=1 ;;
    E) explain=1 ;;
    h) usage 0 ;;
    *) usage 2 ;;
    esac
done
[ "$weston_gl" -eq 0 ] || [ "$wayland" -eq 1 ] || { echo "-G goes with -W" >&2; usage 2; }
bare="$build/bench/bare_glx"
window="$build/bench/bench_window"
for program in "$bare" "$window"; do
    [ -x "$program" ] || { echo "no $program: build with -DQUELVORN_BENCH=ON, or give -b" >&2; exit 2; }
done
width=${size%x*}
height=${size#*x}

work=$(mktemp -d)
xvfb_pid=""
weston_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# Qt warns about a missing runtime directory; both get the same one.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_xvfb() {  # screen height
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${width}x$1x24" -nolisten tcp 3>"$work/display" \
        2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
}
stop_xvfb() {
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
}

# A headless weston for -W, as tests/with_weston.sh starts one: pixman (or GL
# with -G), no panel, scale 1, its runtime folder and socket our own.
wayland_env=()
start_weston() {
    local kind=pixman socket="quelvorn-bench-$$" renderer
    [ "$weston_gl" -eq 0 ] || kind=gl
    renderer=--use-$kind
    weston --help 2>&1 | grep -q -- '--renderer' && renderer=--renderer=$kind
    mkdir -m 700 "$work/wayland"
    printf '[shell]\npanel-position=none\n' >"$work/weston.ini"
    XDG_RUNTIME_DIR="$work/wayland" weston --backend=headless-backend.so "$renderer" \
        --width=1280 --height=1024 --scale=1 --socket="$socket" --idle-time=0 \
        --config="$work/weston.ini" >"$work/weston.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 200); do
        [ -S "$work/wayland/$socket" ] && break
        sleep 0.05
    done
    [ -S "$work/wayland/$socket" ] || { echo "weston did not start:" >&2; cat "$work/weston.log" >&2; exit 1; }
    wayland_env=(env -u DISPLAY XDG_RUNTIME_DIR="$work/wayland" WAYLAND_DISPLAY="$socket"
        QT_QPA_PLATFORM=wayland)
}

field() {  # key, RESULT line
    sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$2"
}

# One run; the start time is read just before the process is made.
run() {  # command and its options
    local t0=$EPOCHREALTIME
    "$@" --t0 "$t0" 2>>"$work/stderr.log" | grep '^RESULT' || {
        echo "run failed: $*" >&2
        tail -n 20 "$work/stderr.log" >&2
        exit 1
    }
}

# With -W the view is as large as the maximised window on the 1280x1024
# Wayland output makes it, and the X11 side gets the same view.
if [ "$wayland" -eq 1 ]; then
    start_weston
    view=$(field view "$(run "${wayland_env[@]}" "$window" --example none --probe)")
    size=$view
    width=${size%x*}
    height=${size#*x}
fi

# The program's window is maximised: the screen is as wide as the view and as
# high as the view plus the menu bar, whose height one probe tells.
start_xvfb $((height + 20))
probe=$(run "$window" --example none --probe)
view=$(field view "$probe")
if [ "${view#*x}" != "$height" ]; then
    screen_height=$((height + 20 + height - ${view#*x}))
    stop_xvfb
    start_xvfb "$screen_height"
    probe=$(run "$window" --example none --probe)
    view=$(field view "$probe")
fi
[ "$view" = "$size" ] || { echo "the program's view is $view, not $size" >&2; exit 1; }
bare_probe=$(run "$bare" --example none --probe --size "$size")
if [ "$wayland" -eq 0 ] && [ "$(field fbconfig "$probe")" != "$(field fbconfig "$bare_probe")" ]; then
    echo "warning: GLX configs differ: program $(field fbconfig "$probe"), bare $(field fbconfig "$bare_probe")" >&2
fi

# Sets launch, program and extra for one side: the bare program is told the
# view size, the real window takes it from the screen. With -W the "bare"
# side is the program on X11 and the other the program on Wayland.
choose_program() {
    launch=()
    if [ "$wayland" -eq 1 ]; then
        program=$window
        extra=()
        if [ "$1" = quelvorn ]; then
            launch=("${wayland_env[@]}")
        fi
    elif [ "$1" = quelvorn ]; then
        program=$window
        extra=()
    else
        program=$bare
        extra=(--size "$size")
    fi
    if [ "$explain" -eq 1 ] && [ "$program" = "$window" ]; then
        extra+=(--explain)
    fi
}
# The program's goal against the bare program; with -W, the Wayland path's
# against the X11 path's.
cpu_goal=1.2
if [ "$wayland" -eq 1 ]; then
    cpu_goal=1.5
    echo "-W: \"bare\" is the program on X11 (native view), \"quelvorn\" the program on Wayland (image view)," \
        "weston's renderer $([ "$weston_gl" -eq 1 ] && echo GL || echo pixman)"
fi

if [ "$count_frames" -gt 0 ]; then
    command -v valgrind >/dev/null || { echo "-c needs valgrind" >&2; exit 2; }
    echo "view ${size}, instructions of $count_frames frames after $warmup, under callgrind"
    printf "%-5s | %15s %15s | %6s\n" ex "bare Ir/frame" "quelvorn Ir/fr" ratio
    for example in $examples; do
        declare -A per_frame=()
        for side in bare quelvorn; do
            choose_program "$side"
            out="$work/callgrind.$side.$example"
            line=$(run "${launch[@]}" valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out" \
                "$program" --example "$example" --frames "$count_frames" --warmup-frames "$warmup" \
                --picks 0 "${extra[@]}")
            frames=$(field frames "$line")
            total=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$out" | head -n1)
            # The programs switch counting on and off round the measured
            # frames only when valgrind's header was there at their build.
            if [ "${total:-0}" -eq 0 ]; then
                echo "callgrind counted nothing in $program: build it with valgrind installed" >&2
                exit 1
            fi
            per_frame[$side]=$((total / frames))
        done
        awk -v ex="$example" -v b="${per_frame[bare]}" -v q="${per_frame[quelvorn]}" \
            'BEGIN { printf "%-5s | %15d %15d | %6.3f\n", ex, b, q, q / b }'
    done
    exit 0
fi

# The summaries' arithmetic: lists are blank-separated numbers; "pair N RESULT
# key=value ..." lines are read into f[].
stats_awk='
function median(list,    n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] + 0 > t + 0; j--) a[j + 1] = a[j]; a[j + 1] = t }
    if (n == 0) return 0
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
function minimum(list,    n, a, i, m) { n = split(list, a, " "); m = a[1]; for (i = 2; i <= n; i++) if (a[i] + 0 < m + 0) m = a[i]; return m }
function maximum(list,    n, a, i, m) { n = split(list, a, " "); m = a[1]; for (i = 2; i <= n; i++) if (a[i] + 0 > m + 0) m = a[i]; return m }
function add(key, value) { v[key] = v[key] (v[key] == "" ? "" : " ") value }
# quelvorn / bare of one figure, pair by pair, for one example.
function pair_ratios(table, ex,    p, out) {
    out = ""
    for (p = 1; p <= pairs[ex]; p++)
        if (table[ex, p, "bare"] > 0) out = out (out == "" ? "" : " ") table[ex, p, "quelvorn"] / table[ex, p, "bare"]
    return out
}
{
    pair = $2
    delete f
    for (i = 3; i <= NF; i++) { split($i, kv, "="); f[kv[1]] = kv[2] }
    side = f["program"]; ex = f["example"]
    pairs[ex] = pairs[ex] > pair ? pairs[ex] : pair
}
'

# Each example in pairs, the bare program then the program, with the options
# given; every RESULT line is kept in $results as "pair N RESULT ...".
results="$work/results"
run_pairs() {
    : >"$results"
    for example in $examples; do
        for pair in $(seq "$pairs"); do
            for side in bare quelvorn; do
                choose_program "$side"
                line=$(run "${launch[@]}" "$program" --example "$example" "$@" "${extra[@]}")
                # With -W both sides are the program: the side names the column.
                [ "$wayland" -eq 0 ] || line=${line/program=quelvorn/program=$side}
                echo "pair $pair $line" | tee -a "$results" | sed 's/^/  /'
            done
        done
    done
}

if [ "$at_rest" -eq 1 ]; then
    echo "view ${size}, at rest: $pairs pairs of ${seconds} s (after ${warmup} tenths of a second) per example"
    run_pairs --rest --seconds "$seconds" --warmup-frames "$warmup" --picks 0
    echo
    awk -v examples="$examples" "$stats_awk"'
    {
        cpu[ex, pair, side] = f["cpu_ms_per_s"]
        add(ex SUBSEP side SUBSEP "cpu", f["cpu_ms_per_s"])
        if (side == "quelvorn") add(ex SUBSEP "frames", f["frames"])
    }
    END {
        n = split(examples, exs, " ")
        printf "%-5s | %-27s | %-23s | %s\n", "", "CPU ms per second (median)", "ratio q/b over pairs", "frames q"
        printf "%-5s | %13s %13s | %7s %7s %7s |\n", "ex", "bare", "quelvorn", "min", "median", "max"
        for (k = 1; k <= n; k++) {
            ex = exs[k]
            r = pair_ratios(cpu, ex)
            printf "%-5s | %13.2f %13.2f | %7.3f %7.3f %7.3f | %s\n", ex,
                median(v[ex, "bare", "cpu"]), median(v[ex, "quelvorn", "cpu"]),
                minimum(r), median(r), maximum(r), v[ex, "frames"]
        }
    }' "$results"
    echo
    echo "Goal (read, not enforced): at rest the program takes at most 0.1 x the bare program's CPU."
    exit 0
fi

echo "view ${size}, display $DISPLAY, GLX config $(field fbconfig "$probe"), $pairs pairs of ${seconds} s (after ${warmup} frames) per example"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
run_pairs --seconds "$seconds" --warmup-frames "$warmup" --picks "$presses"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

awk -v examples="$examples" -v goal="$cpu_goal" "$stats_awk"'
{
    cpu[ex, pair, side] = f["cpu_ms_per_frame"]
    start[ex, pair, side] = f["startup_ms"]
    add(ex SUBSEP side SUBSEP "cpu", f["cpu_ms_per_frame"])
    add(ex SUBSEP side SUBSEP "rss", f["rss_kb"] / 1024)
    add(ex SUBSEP side SUBSEP "start", f["startup_ms"])
    add(ex SUBSEP side SUBSEP "pick", f["pick_median_ms"])
    add(ex SUBSEP side SUBSEP "faults", f["faults_per_frame"])
    add(ex SUBSEP side SUBSEP "fps", f["fps"])
}
END {
    n = split(examples, exs, " ")
    printf "%-5s | %-23s | %-23s | %-20s | %-17s | %-24s | %-15s\n", "", "CPU ms/frame (median)", "ratio q/b over pairs", "RSS MB (median)", "start-up ms (med)", "start-up ratio over pairs", "pick ms (median)"
    printf "%-5s | %11s %11s | %7s %7s %7s | %9s %10s | %8s %8s | %7s %7s %8s | %6s %8s\n", "ex", "bare", "quelvorn", "min", "median", "max", "bare", "quelvorn", "bare", "quelvorn", "min", "median", "max", "bare", "quelvorn"
    for (k = 1; k <= n; k++) {
        ex = exs[k]
        ratios[ex] = pair_ratios(cpu, ex)
        sratios[ex] = pair_ratios(start, ex)
        printf "%-5s | %11.3f %11.3f | %7.3f %7.3f %7.3f | %9.1f %10.1f | %8.1f %8.1f | %7.2f %7.2f %8.2f | %6.3f %8.3f\n", ex,
            median(v[ex, "bare", "cpu"]), median(v[ex, "quelvorn", "cpu"]),
            minimum(ratios[ex]), median(ratios[ex]), maximum(ratios[ex]),
            median(v[ex, "bare", "rss"]), median(v[ex, "quelvorn", "rss"]),
            median(v[ex, "bare", "start"]), median(v[ex, "quelvorn", "start"]),
            minimum(sratios[ex]), median(sratios[ex]), maximum(sratios[ex]),
            median(v[ex, "bare", "pick"]), median(v[ex, "quelvorn", "pick"])
    }
    print ""
    print "Goals (read, not enforced): median CPU ratio <= " goal ", start-up <= 1.1 x bare, pick <= 2 ms."
    for (k = 1; k <= n; k++) {
        ex = exs[k]
        r = median(ratios[ex]); sr = median(sratios[ex]); pick = median(v[ex, "quelvorn", "pick"])
        printf "  %s: CPU ratio %.3f %s, start-up ratio %.2f %s, pick %.3f ms %s; faults/frame bare %s, quelvorn %s\n", ex,
            r, r <= goal ? "met" : "NOT met", sr, sr <= 1.1 ? "met" : "NOT met", pick, pick <= 2 ? "met" : "NOT met",
            median(v[ex, "bare", "faults"]), median(v[ex, "quelvorn", "faults"])
    }
}' "$results"
