# Sourced by the Windows scripts: `windows_session` starts one Xvfb and a Wine session on it for
# the build tree's prefix (made by scripts/wine-prefix), and stops both when the script exits.
# The wineserver keeps the display of its first client, so the display comes first; keeping the
# server alive for the whole session pays Wine's slow first start once.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.bash"

windows_session() { # [SCREEN], e.g. 1366x768x24; the default has room for a projector's 1920 px
    trap windows_session_end EXIT
    start_xvfb -screen 0 "${1:-1920x1200x24}" -dpi 96 || return 1
    export WINEPREFIX WINEDEBUG=-all LC_ALL=de_DE.UTF-8
    WINEPREFIX=$(scripts/wine-prefix)
    stop_wineserver # one left by an interrupted run would keep its old display
    wineserver -p
    wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || { echo "Wine does not start" >&2; return 1; }
}

stop_wineserver() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}

windows_session_end() {
    local status=$?
    stop_wineserver
    stop_xvfb
    declare -F print_step_summary >/dev/null && print_step_summary
    return "$status"
}
