# shellcheck shell=bash disable=SC2034  # geometry_of sets its caller's WIDTH, HEIGHT, X and Y
# Helpers for driving the built program at a virtual X server: a display of its own, the program
# started as the README's run command starts it, windows found by title, the clipboard, and
# waits that poll for a change of state up to a bound (never a fixed sleep). Sourced by drive.sh.
#
# Needs: CORVESSA (the executable; its resources/ folder beside it) and CORVESSA_SOURCE_DIR (the
# repository's folder, where the program is started from).

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/corvessa-e2e.XXXXXX")
XVFB_PID=
APP_PID=
CLIP_PIDS=()

fail() {
    echo "FAIL: $*" >&2
    if [[ -s $E2E_TMP/corvessa.log ]]; then
        echo "--- the program's output:" >&2
        tail -n 40 "$E2E_TMP/corvessa.log" >&2
    fi
    exit 1
}

step() { echo "== $*"; }

now_ms() { echo $((${EPOCHREALTIME/[.,]/} / 1000)); }

# wait_for MILLISECONDS WHAT COMMAND...: runs COMMAND until it succeeds; fails, naming WHAT,
# when it has not succeeded within MILLISECONDS.
wait_for() {
    local limit=$1 what=$2
    shift 2
    local deadline=$(($(now_ms) + limit))
    until "$@"; do
        (($(now_ms) < deadline)) || fail "no $what within $((limit / 1000)).$((limit % 1000 / 100)) s"
        sleep 0.02
    done
}

running() { kill -0 "$1" 2>/dev/null; }
not_running() { ! running "$1"; }

# Ends what was started here, each by its own id: the program, the clipboard servers, the display.
stop_pid() {
    local pid=$1
    running "$pid" || return 0
    kill "$pid" 2>/dev/null
    local deadline=$(($(now_ms) + 3000))
    while running "$pid" && (($(now_ms) < deadline)); do sleep 0.02; done
    running "$pid" && kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    [[ -n $APP_PID ]] && stop_pid "$APP_PID"
    local pid
    for pid in "${CLIP_PIDS[@]}"; do
        kill -CONT "$pid" 2>/dev/null || true # one a test stopped
        stop_pid "$pid"
    done
    [[ -n $XVFB_PID ]] && stop_pid "$XVFB_PID"
    rm -rf "$E2E_TMP"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# ---- the display ------------------------------------------------------------------------------

display_chosen() {
    running "$XVFB_PID" || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
    [[ $(<"$E2E_TMP/display") =~ ^[0-9]+$ ]]
}

# start_display [DEPTH]: starts a virtual X server of 24-bit colour, or DEPTH, on a free display
# number (it writes the number it chose) and points DISPLAY at it; every test has a display of its
# own, so several may run at once.
start_display() {
    : >"$E2E_TMP/display"
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "1024x768x${1:-24}" \
        3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
    XVFB_PID=$!
    wait_for 10000 "display from Xvfb" display_chosen
    DISPLAY=":$(<"$E2E_TMP/display")"
    export DISPLAY
}

# ---- the program ------------------------------------------------------------------------------

# start_program [-u NAME...] [-- ARG...]: starts the program as `scripts/run.sh` does:
# build/corvessa, from the repository's folder, at the display (whatever platform the surrounding
# test run chose for the in-process tests), without the variables NAME, and with ARGs.
start_program() {
    local unset=()
    while (($#)) && [[ $1 != -- ]]; do
        [[ $1 == -u ]] || fail "start_program: -u NAME or -- expected, not $1"
        unset+=(-u "$2")
        shift 2
    done
    (($#)) && shift
    mkdir -m 700 "$E2E_TMP/run"
    (cd "$CORVESSA_SOURCE_DIR" && exec env "${unset[@]}" QT_QPA_PLATFORM=xcb \
        XDG_RUNTIME_DIR="$E2E_TMP/run" "$CORVESSA" "$@") >"$E2E_TMP/corvessa.log" 2>&1 &
    APP_PID=$!
}

# Waits for the program to end and checks its exit status.
expect_exit_status() {
    local expected=$1 status=0
    wait_for 10000 "end of the program" not_running "$APP_PID"
    wait "$APP_PID" || status=$?
    APP_PID=
    ((status == expected)) || fail "the program ended with status $status, not $expected"
}

# ---- windows ----------------------------------------------------------------------------------

# The program's mapped windows (its menus too while they are open), one id a line.
visible_windows() { xdotool search --onlyvisible --class '^corvessa$' 2>/dev/null || true; }

# Mapped windows whose title is exactly TITLE.
windows_titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }

# expect_name ID NAME: the window manager shows exactly NAME for window ID (Qt's own title with
# whatever it adds, which the plain title the search above matches leaves out).
expect_name() {
    local name
    name=$(xdotool getwindowname "$1")
    [[ $name == "$2" ]] || fail "window $1 is named \"$name\", not \"$2\""
}

# Sets WIDTH and HEIGHT (and X, Y) of window ID.
geometry_of() {
    local WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
}

# The mapped window titled TITLE whose width is WIDTH; fails (quietly) when there is none.
window_titled_of_width() {
    local id WIDTH=0 HEIGHT=0 X=0 Y=0
    for id in $(windows_titled "$1"); do
        geometry_of "$id"
        if ((WIDTH == $2)); then
            echo "$id"
            return 0
        fi
    done
    return 1
}

focused_window() { xdotool getwindowfocus 2>/dev/null; }
is_focused() { [[ $(focused_window) == "$1" ]]; }

# Whether window A lies above window B (xwininfo lists the root's children top first).
is_above() {
    local a b line
    a=$(printf '0x%x' "$1")
    b=$(printf '0x%x' "$2")
    while read -r line; do
        [[ $line == "$a "* ]] && return 0
        [[ $line == "$b "* ]] && return 1
    done < <(xwininfo -root -children)
    return 1
}

# click WINDOW X Y: a left click at X, Y of the window (its menu bar included).
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# ---- the clipboard ----------------------------------------------------------------------------

# clipboard_set FILE: puts FILE's bytes on the clipboard, served by an xclip of ours until another
# owner takes it.
clipboard_set() {
    xclip -quiet -selection clipboard -i "$1" >/dev/null 2>&1 &
    CLIP_PIDS+=($!)
    CLIP_SERVER=$!
}

clipboard_get() { xclip -o -selection clipboard 2>/dev/null; }

# clipboard_serves FILE: our xclip runs and the clipboard begins as FILE does.
clipboard_serves() {
    running "$CLIP_SERVER" && cmp -s <(clipboard_get | head -c 64) <(head -c 64 "$1")
}

# copy_text WINDOW X Y FILE: clicks the text control at X, Y, selects all, copies, and writes
# what reaches the clipboard to FILE, once it replaced a marker of ours.
copy_text() {
    printf 'e2e-marker' >"$E2E_TMP/marker"
    clipboard_set "$E2E_TMP/marker"
    wait_for 5000 "marker on the clipboard" clipboard_serves "$E2E_TMP/marker"
    click "$1" "$2" "$3"
    xdotool key ctrl+a ctrl+c
    wait_for 5000 "copy into the clipboard" not_running "$CLIP_SERVER"
    clipboard_get >"$4"
}
