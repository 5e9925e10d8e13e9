#!/usr/bin/env bash
# Drives the built program at a virtual X server the way a user does, with xdotool and xclip.
#   drive.sh worked_example | description | large_paste | long_lines | stopped_clipboard |
#            about_from_menus | unusable_display | display_argument
# Every scenario but unusable_display starts the program (the About window first and alone, a
# key gives way to the calculator window) and ends it with Ctrl+Q, which must give status 0.
# Environment: CORVESSA, CORVESSA_SOURCE_DIR (see lib.sh); E2E_REPORT, the report printer built
# beside the tests (large_paste); E2E_SCREENSHOT, where worked_example saves the calculator
# window with its report (nothing saved when unset).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

for tool in Xvfb xdotool xclip xwininfo; do
    command -v "$tool" >/dev/null || fail "$tool is missing: bash scripts/deps.sh installs it"
done
[[ -x ${CORVESSA:-} ]] || fail "CORVESSA must name the built program"

# Where things are in the calculator window, in its content's coordinates (the menu bar, MB
# pixels high, lies above the content).
readonly COUNT_X=266 COUNT_Y=128   # the number of tests
readonly RATE_X=266 RATE_Y=160     # the error rate
readonly AREA_X=230 AREA_Y=320     # the p values, later the report
readonly CALCULATE_X=510 CALCULATE_Y=306
readonly PICTURE_X=500 PICTURE_Y=241
readonly CALCULATOR_WIDTH=575 CALCULATOR_HEIGHT=450
readonly ABOUT_WIDTH=300

calculator_window() { window_titled_of_width Corvessa "$CALCULATOR_WIDTH"; }
calculator_shown() { CALC=$(calculator_window); }
some_window_shown() { [[ -n $(visible_windows) ]]; }
not_visible() { ! visible_windows | grep -qx "$1"; }

# The program started (start_program's arguments) at the display, which is started first unless
# it runs already; checks the About window and the key that gives way. Sets CALC and MB.
start_and_give_way() {
    step "the About window comes first and alone"
    [[ -n $XVFB_PID ]] || start_display
    start_program "$@"
    wait_for 20000 "window of the program" some_window_shown
    # shellcheck disable=SC2034 # geometry_of sets X and Y too
    local windows WIDTH=0 HEIGHT=0 X=0 Y=0
    FIRST_SEEN=$(now_ms)
    mapfile -t windows < <(visible_windows)
    ((${#windows[@]} == 1)) || fail "${#windows[@]} windows at start-up, not the About window alone"
    local about=${windows[0]}
    geometry_of "$about"
    ((WIDTH == ABOUT_WIDTH)) || fail "the first window is ${WIDTH} wide, not the About window ($ABOUT_WIDTH)"
    # Untitled, it bears the program's name, not its file's.
    expect_name "$about" Corvessa
    wait_for 3000 "keyboard focus on the About window" is_focused "$about"

    step "a key gives way to the calculator window"
    xdotool key space
    # The About window's own timer gives way 4 s after its creation, which came before FIRST_SEEN.
    wait_for $((FIRST_SEEN + 3900 - $(now_ms))) "calculator window after the key, before the About window's timer" \
        calculator_shown
    wait_for 3000 "hiding of the About window" not_visible "$about"
    wait_for 3000 "keyboard focus on the calculator window" is_focused "$CALC"
    expect_name "$CALC" Corvessa
    geometry_of "$CALC"
    MB=$((HEIGHT - CALCULATOR_HEIGHT))
    ((MB >= 0 && MB < 60)) || fail "the calculator window is $HEIGHT high (450 and a menu bar expected)"
}

quit_with_ctrl_q() {
    step "Ctrl+Q ends the program with status 0"
    wait_for 3000 "keyboard focus on the calculator window" is_focused "$CALC"
    xdotool key ctrl+q
    expect_exit_status 0
}

type_at() { # type_at X Y TEXT: into the calculator's control at X, Y
    click "$CALC" "$1" $((MB + $2))
    xdotool type -- "$3"
}

type_lines_at() { # type_lines_at X Y LINE...: lines typed with Return between them
    click "$CALC" "$1" $((MB + $2))
    xdotool type -- "$3"
    shift 3
    local line
    for line in "$@"; do
        xdotool key Return
        xdotool type -- "$line"
    done
}

copy_from() { copy_text "$CALC" "$1" $((MB + $2)) "$3"; } # copy_from X Y FILE

# The clipboard carries the report's line ends as the platform's LF; compared as the program
# wrote them, with CR.
expect_report() { # expect_report EXPECTED-FILE
    copy_from "$AREA_X" "$AREA_Y" "$E2E_TMP/copied"
    tr '\n' '\r' <"$E2E_TMP/copied" >"$E2E_TMP/report"
    if ! cmp -s "$1" "$E2E_TMP/report"; then
        diff <(tr '\r' '\n' <"$1") "$E2E_TMP/copied" | head -n 20 >&2 || true
        fail "the report copied from the window differs from the expected one"
    fi
}

scenario_worked_example() {
    start_and_give_way

    step "the worked example, typed in and calculated, gives its report byte for byte"
    type_at "$COUNT_X" "$COUNT_Y" 4
    type_at "$RATE_X" "$RATE_Y" .05
    type_lines_at "$AREA_X" "$AREA_Y" .04 .001 .035 .03
    click "$CALC" "$CALCULATE_X" $((MB + CALCULATE_Y))
    expect_report "$here/worked-example.report"

    step "a letter typed into the number of tests is refused"
    click "$CALC" $((COUNT_X + 20)) $((MB + COUNT_Y))
    xdotool key End
    xdotool type a
    copy_from "$COUNT_X" "$COUNT_Y" "$E2E_TMP/count"
    [[ $(<"$E2E_TMP/count") == 4 ]] || fail "the number of tests reads '$(<"$E2E_TMP/count")', not 4"

    if [[ -n ${E2E_SCREENSHOT:-} ]]; then
        step "screenshot of the calculator window: $E2E_SCREENSHOT"
        xdotool key End
        # The program owns the clipboard now: its answer comes after it dealt with the key.
        clipboard_get >/dev/null
        import -window "$CALC" -strip "$E2E_SCREENSHOT" || fail "no screenshot"
    fi

    quit_with_ctrl_q
}

description_in_front() { DESC=$(windows_titled Description) && [[ -n $DESC ]] && is_above "$DESC" "$CALC"; }
calculator_in_front() {
    is_above "$CALC" "$DESC" && is_focused "$CALC" && visible_windows | grep -qx "$DESC"
}
more_windows_than() { (($(visible_windows | wc -l) > $1)); }

# after_the_about_timer WHAT: waits until the start-up About window's single-shot timer has fired
# (4 s after start-up, even after a key gave way), which shows the calculator window again and
# brings it forward. Says so when WHAT, just opened, came too late for that to be seen over it.
after_the_about_timer() {
    (($(now_ms) < FIRST_SEEN + 3500)) ||
        echo "(the $1 came after the About window's timer had fired: nothing to check)"
    while (($(now_ms) < FIRST_SEEN + 4500)); do sleep 0.05; done
}

scenario_description() {
    start_and_give_way

    step "a message open when the About window's timer brings the calculator forward stays in front"
    click "$CALC" "$CALCULATE_X" $((MB + CALCULATE_Y)) # empty fields: a message
    wait_for 3000 "message on the empty fields" message_shown
    # Waited out here, the timer cannot bring the calculator over "Description" mid-test.
    after_the_about_timer "message"
    is_above "$MESSAGE" "$CALC" || fail "the message lies hidden behind the calculator window it blocks"
    is_focused "$MESSAGE" || fail "the message lost the keyboard focus"
    xdotool key Return
    wait_for 3000 "closing of the message" not_visible "$MESSAGE"
    wait_for 3000 "keyboard focus back on the calculator window after the message" is_focused "$CALC"

    step "a click on the picture opens \"Description\""
    click "$CALC" "$PICTURE_X" $((MB + PICTURE_Y))
    wait_for 5000 "\"Description\" window in front" description_in_front
    wait_for 3000 "keyboard focus on \"Description\"" is_focused "$DESC"
    expect_name "$DESC" Description

    step "its Window menu's Control item brings the calculator window forward"
    local windows
    windows=$(visible_windows | wc -l)
    # The bar's first menu is the application's; Window is the fourth, after File and Edit, and
    # moving to it by keyboard puts its first item, Control, under the cursor.
    click "$DESC" 8 $((MB / 2))
    wait_for 3000 "menu opening" more_windows_than "$windows"
    xdotool key Right Right Right Return
    wait_for 3000 "calculator window in front of \"Description\", which stays open" calculator_in_front

    quit_with_ctrl_q
}

# Sets MESSAGE to the message box standing in front of the calculator window.
message_shown() {
    local id
    for id in $(windows_titled Corvessa); do
        [[ $id == "$CALC" ]] && continue
        MESSAGE=$id
        return 0
    done
    return 1
}

peak_memory_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$APP_PID/status"; }

# paste_into_area FILE: FILE's bytes pasted at the end of the p values; the area keeps what it
# can lay out at once and says so, and that message must come within 1 s. Sets PASTED, the
# clipboard server of FILE.
paste_into_area() {
    clipboard_set "$1"
    PASTED=$CLIP_SERVER
    wait_for 5000 "text on the clipboard" clipboard_serves "$1"
    click "$CALC" "$AREA_X" $((MB + AREA_Y))
    xdotool key ctrl+End
    local start elapsed
    start=$(now_ms)
    xdotool key ctrl+v
    wait_for 10000 "message on what the paste kept" message_shown
    elapsed=$(($(now_ms) - start))
    echo "answered after ${elapsed} ms"
    ((elapsed <= 1000)) || fail "the window answered ${elapsed} ms after the paste, more than 1 s"
    wait_for 3000 "keyboard focus on the message" is_focused "$MESSAGE"
    xdotool key Return
    wait_for 3000 "closing of the message" not_visible "$MESSAGE"
}

scenario_large_paste() {
    [[ -x ${E2E_REPORT:-} ]] || fail "E2E_REPORT must name the report printer"
    start_and_give_way

    step "740000 paragraph separators pasted into the p values, the window answers within 1 s"
    # Each is a line end to the area, which keeps 10000 of these empty lines.
    awk 'BEGIN { for (i = 1; i <= 740000; i++) printf "\342\200\251" }' >"$E2E_TMP/separators"
    paste_into_area "$E2E_TMP/separators"
    click "$CALC" "$AREA_X" $((MB + AREA_Y))
    xdotool key ctrl+a Delete

    step "10 MB of p values (1.75 million lines)"
    awk 'BEGIN { for (i = 1; i <= 1750000; i++) printf ".%04d\n", (i * 7919) % 9999 + 1 }' \
        >"$E2E_TMP/pvalues"
    "$E2E_REPORT" 999 .05 <"$E2E_TMP/pvalues" >"$E2E_TMP/expected"
    type_at "$COUNT_X" "$COUNT_Y" 999
    type_at "$RATE_X" "$RATE_Y" .05

    step "pasted into the emptied p values, the window answers within 1 s"
    paste_into_area "$E2E_TMP/pvalues"

    step "the next input is taken at once"
    # Copy the number of tests: the program takes the clipboard over from our xclip.
    local start elapsed
    start=$(now_ms)
    click "$CALC" "$COUNT_X" $((MB + COUNT_Y))
    xdotool key ctrl+a ctrl+c
    wait_for 3000 "answer to the next input" not_running "$PASTED"
    elapsed=$(($(now_ms) - start))
    echo "next input answered after ${elapsed} ms"
    ((elapsed <= 1000)) || fail "the next input took ${elapsed} ms, more than 1 s"

    step "pasted again, the window answers within 1 s and the full area keeps its 10000 lines"
    paste_into_area "$E2E_TMP/pvalues"
    copy_from "$AREA_X" "$AREA_Y" "$E2E_TMP/area"
    cmp -s <(head -n 10000 "$E2E_TMP/pvalues") "$E2E_TMP/area" ||
        fail "the area holds $(wc -l <"$E2E_TMP/area") lines, not the first 10000 of the column"

    step "Calculate with 999 tests gives the report of the first 999 lines"
    click "$CALC" "$CALCULATE_X" $((MB + CALCULATE_Y))
    expect_report "$E2E_TMP/expected"

    local peak
    peak=$(peak_memory_kb)
    echo "peak memory ${peak} kB"
    ((peak < 150 * 1024)) || fail "peak memory ${peak} kB, over 150 MB"

    quit_with_ctrl_q
}

# typed_keys_answered FILE: ten digits typed at the end of the one line the area holds, answered
# within 1 s, after which the area holds FILE's bytes and the digits. The keys are answered once
# the program has taken the clipboard over from the paste's xclip with a copy of the area.
typed_keys_answered() {
    click "$CALC" "$AREA_X" $((MB + AREA_Y))
    xdotool key ctrl+End
    local start elapsed
    start=$(now_ms)
    xdotool type --delay 0 1234567890
    xdotool key ctrl+a ctrl+c
    wait_for 5000 "answer to the typed keys" not_running "$PASTED"
    elapsed=$(($(now_ms) - start))
    echo "10 keys and a copy answered after ${elapsed} ms"
    ((elapsed <= 1000)) || fail "10 typed keys took ${elapsed} ms, more than 1 s"
    clipboard_get >"$E2E_TMP/area"
    cmp -s <(cat "$1" <(printf 1234567890)) "$E2E_TMP/area" ||
        fail "the area holds $(wc -m <"$E2E_TMP/area") characters, not the line's first 1000 and the digits"
    xdotool key Delete
}

# One long line of combining accents, then one of ideographs: each paste is answered within 1 s
# with a message, the area keeps the line's first 1000 characters, and typing in that line stays
# immediate.
scenario_long_lines() {
    start_and_give_way

    step "\"a\" and 149999 combining accents on one line, then 10 keys typed in it"
    { printf a; awk 'BEGIN { for (i = 1; i < 150000; i++) printf "\314\201" }'; } >"$E2E_TMP/accents"
    paste_into_area "$E2E_TMP/accents"
    head -c 1999 "$E2E_TMP/accents" >"$E2E_TMP/kept" # "a" and 999 accents of two bytes
    typed_keys_answered "$E2E_TMP/kept"

    step "150000 ideographs on one line, then 10 keys typed in it"
    awk 'BEGIN { for (i = 0; i < 18750; i++)
        printf "\346\225\260\345\200\244\346\244\234\345\256\232\347\265\220\346\236\234\350\241\250\347\244\272" }' \
        >"$E2E_TMP/ideographs"
    paste_into_area "$E2E_TMP/ideographs"
    head -c 3000 "$E2E_TMP/ideographs" >"$E2E_TMP/kept" # 1000 of three bytes
    typed_keys_answered "$E2E_TMP/kept"

    quit_with_ctrl_q
}

# Menus, opened from the calculator window's bar by keyboard: the bar's first menu is the
# application's, then File, Edit and Window. Each opening must answer within 1 s.
menu_open_other_than() { # menu_open_other_than ID: sets MENU to a mapped menu that is not ID
    MENU=$(visible_windows | grep -vx -e "$CALC" -e "$1" | head -n 1)
    [[ -n $MENU ]]
}
open_menu_timed() { # open_menu_timed WHAT KEYS...: keys that open the next menu, then its wait
    local what=$1 previous=${MENU:-none} start elapsed
    shift
    start=$(now_ms)
    "$@"
    wait_for 5000 "opening of the $what menu" menu_open_other_than "$previous"
    elapsed=$(($(now_ms) - start))
    echo "the $what menu opened after ${elapsed} ms"
    ((elapsed <= 1000)) || fail "the $what menu took ${elapsed} ms to open, more than 1 s"
}
open_application_menu() {
    MENU=
    open_menu_timed application click "$CALC" 8 $((MB / 2))
}
no_menu_open() { ! menu_open_other_than none; }

# A clipboard owner that never answers: the menus and Ctrl+Q do not wait for it, since choosing
# what to enable asks nothing of the clipboard.
scenario_stopped_clipboard() {
    start_and_give_way

    step "the clipboard's owner stops answering"
    head -c 1000000 /dev/zero | tr '\0' 7 >"$E2E_TMP/held"
    clipboard_set "$E2E_TMP/held"
    wait_for 5000 "text on the clipboard" clipboard_serves "$E2E_TMP/held"
    kill -STOP "$CLIP_SERVER"

    step "with the focus in the p values, every menu up to Window opens within 1 s"
    click "$CALC" "$AREA_X" $((MB + AREA_Y))
    open_application_menu
    open_menu_timed File xdotool key Right
    open_menu_timed Edit xdotool key Right
    open_menu_timed Window xdotool key Right
    xdotool key Escape Escape
    wait_for 3000 "closing of the menus" no_menu_open

    step "Ctrl+Q ends the program within 1 s"
    local start elapsed
    start=$(now_ms)
    xdotool key ctrl+q
    wait_for 3000 "end of the program" not_running "$APP_PID"
    elapsed=$(($(now_ms) - start))
    echo "ended after ${elapsed} ms"
    ((elapsed <= 1000)) || fail "Ctrl+Q took ${elapsed} ms to end the program, more than 1 s"
    expect_exit_status 0
}

about_window() { # the mapped About window, none when hidden
    # shellcheck disable=SC2034 # geometry_of sets X and Y too
    local id WIDTH=0 HEIGHT=0 X=0 Y=0
    for id in $(visible_windows); do
        geometry_of "$id"
        if ((WIDTH == ABOUT_WIDTH)); then
            echo "$id"
            return 0
        fi
    done
    return 1
}
about_shown() { ABOUT=$(about_window); }
about_hidden() { ! about_window >/dev/null; }

# expect_about_stays WHERE: the About window, just chosen from WHERE, is shown and focused, stays
# so while nothing is done, and gives way to a click into the calculator window.
expect_about_stays() {
    wait_for 3000 "About window from $1" about_shown
    wait_for 3000 "keyboard focus on the About window" is_focused "$ABOUT"
    # Without a window manager the end of the menu's grab hands the focus back to the calculator
    # window; that must not count as the user's return to it. Watched for 1.5 s.
    local until=$(($(now_ms) + 1500))
    while (($(now_ms) < until)); do
        about_window >/dev/null || fail "the About window from $1 went without the user's return"
        sleep 0.05
    done
    is_focused "$ABOUT" || fail "the About window from $1 lost the keyboard focus"
    click "$CALC" "$AREA_X" $((MB + AREA_Y))
    wait_for 3000 "hiding of the About window at a click into the calculator" about_hidden
    wait_for 3000 "keyboard focus on the calculator window" is_focused "$CALC"
}

scenario_about_from_menus() {
    start_and_give_way

    step "a menu open when the About window's timer brings the calculator forward stays in front"
    open_application_menu
    # Waited out here, the timer leaves only the menus' About windows to be seen.
    after_the_about_timer "menu"
    is_above "$MENU" "$CALC" || fail "the open menu lies hidden behind the calculator window"
    xdotool key Escape
    wait_for 3000 "closing of the menu" no_menu_open

    local try
    for try in 1 2; do
        step "Window > About Corvessa, try $try: the About window stays until the calculator is clicked"
        open_application_menu
        open_menu_timed File xdotool key Right
        open_menu_timed Edit xdotool key Right
        open_menu_timed Window xdotool key Right
        # Its last item; Up from the first wraps to it.
        xdotool key Up Return
        expect_about_stays "the Window menu"

        step "the application menu's About Corvessa, try $try: likewise"
        open_application_menu
        xdotool key Down Return
        expect_about_stays "the application menu"
    done

    quit_with_ctrl_q
}

# expect_refused PATTERN [NAME=VALUE...] [-- ARG...]: the program, started with ARGs and with
# these settings alone of those that choose a platform and a display, ends with status 2 and one
# line on standard error: PATTERN (a pattern of bash's [[ == ]]), then the way to run the program.
# Where it runs a core dump is allowed, so an abort would leave one.
expect_refused() {
    local pattern=$1 settings=() status=0 line
    shift
    while (($#)) && [[ $1 != -- ]]; do
        settings+=("$1")
        shift
    done
    (($#)) && shift
    local dir=$E2E_TMP/refused
    rm -rf "$dir"
    mkdir "$dir" && mkdir -m 700 "$dir/run"
    (cd "$dir" && ulimit -c unlimited && exec timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY \
        -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$dir/run" "${settings[@]}" \
        "$CORVESSA" "$@") 2>"$E2E_TMP/corvessa.log" || status=$?
    ((status == 2)) || fail "the program ended with status $status, not 2"
    ! compgen -G "$dir/core*" >/dev/null || fail "the program left a core file"
    (($(wc -l <"$E2E_TMP/corvessa.log") == 1)) || fail "not one line on standard error"
    line=$(<"$E2E_TMP/corvessa.log")
    # shellcheck disable=SC2053 # the pattern is one
    [[ $line == $pattern"; start it on a desktop, or in a virtual display with: xvfb-run -a $CORVESSA" ]] ||
        fail "the line is not as expected: $line"
}

# Every platform that Qt cannot start ends the program in one line and status 2, never in Qt's
# abort. Nothing serves display 4217, no compositor listens at wayland-9, and the Wayland plugin
# may be missing (then the line says so) or present (then it says that no compositor answers).
scenario_unusable_display() {
    step "a screen of 8-bit colour, which Qt starts on but cannot draw on"
    start_display 8
    expect_refused "corvessa: the display \"$DISPLAY\" that DISPLAY names has 8-bit colour, and Qt draws on 15 bits or more" \
        DISPLAY="$DISPLAY"
    stop_pid "$XVFB_PID"

    start_display
    local live=$DISPLAY nobody=:4217
    step "no display"
    expect_refused "corvessa: no display to show its windows on (DISPLAY is not set)"
    step "a display nobody serves"
    expect_refused "corvessa: cannot reach the display \"$nobody\" that DISPLAY names" \
        DISPLAY=$nobody
    step "a screen the X server does not have, with X11 chosen by name"
    expect_refused "corvessa: the display \"$live.7\" that DISPLAY names has no screen 7" \
        DISPLAY="$live.7" QT_QPA_PLATFORM=xcb
    step "X11 named in capitals, a display nobody serves"
    expect_refused "corvessa: cannot reach the display \"$nobody\" that DISPLAY names" \
        DISPLAY=$nobody QT_QPA_PLATFORM=XCB
    step "a display named by -display that nobody serves, though DISPLAY is served"
    expect_refused "corvessa: cannot reach the display \"$nobody\" that -display names" \
        DISPLAY="$live" -- -display "$nobody"
    step "WAYLAND_DISPLAY with no compositor, with no display and with one nobody serves"
    expect_refused "corvessa: *\"wayland*, and no display to show its windows on (DISPLAY is not set)" \
        WAYLAND_DISPLAY=wayland-9
    expect_refused "corvessa: *\"wayland*, and cannot reach the display \"$nobody\" that DISPLAY names" \
        WAYLAND_DISPLAY=wayland-9 DISPLAY=$nobody
    step "Wayland chosen by name with no compositor, though DISPLAY is served"
    expect_refused "corvessa: *\"wayland*" QT_QPA_PLATFORM=wayland DISPLAY="$live"
    step "a list of platforms: Wayland, then X11 at a display nobody serves"
    expect_refused "corvessa: *\"wayland*, and cannot reach the display \"$nobody\" that DISPLAY names" \
        "QT_QPA_PLATFORM=wayland;xcb" DISPLAY=$nobody
    step "a platform Qt does not have, and those it has"
    expect_refused "corvessa: no Qt platform plugin \"nonsense\" (Qt has: *xcb*)" \
        QT_QPA_PLATFORM=nonsense DISPLAY="$live"
}

# A display named by -display is the one used, also with DISPLAY unset.
scenario_display_argument() {
    start_display
    start_and_give_way -u DISPLAY -- -display "$DISPLAY"
    quit_with_ctrl_q
}

case ${1:-} in
    worked_example | description | large_paste | long_lines | stopped_clipboard | \
        about_from_menus | unusable_display | display_argument)
        "scenario_$1"
        ;;
    *) fail "usage: $0 worked_example|description|large_paste|long_lines|stopped_clipboard|about_from_menus|unusable_display|display_argument" ;;
esac
echo "PASS: $1"
