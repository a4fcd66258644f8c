# Sourced by the test scripts: `step NAME COMMAND...` runs one step of the suite and prints how
# long it took; `print_step_summary` sums up every step's time (and names the one that failed).
# A caller that wants the summary at exit sets `trap print_step_summary EXIT` itself.
step_summary=()

step() {
    local name=$1 start
    shift
    start=$(date +%s%N)
    echo "== $name"
    current_step=$name
    "$@"
    current_step=
    step_summary+=("$(printf '%-20s %6.1f s' "$name" "$(elapsed_since "$start")")")
    echo "== $name: done in $(elapsed_since "$start") s"
}

elapsed_since() {
    local now
    now=$(date +%s%N)
    echo "$(((now - $1) / 1000000000)).$((((now - $1) / 100000000) % 10))"
}

print_step_summary() {
    local status=$?
    [ ${#step_summary[@]} -gt 0 ] || [ -n "${current_step:-}" ] || return "$status"
    echo "== step times"
    [ ${#step_summary[@]} -eq 0 ] || printf '   %s\n' "${step_summary[@]}"
    [ -z "${current_step:-}" ] || echo "   $current_step FAILED"
    return "$status"
}
