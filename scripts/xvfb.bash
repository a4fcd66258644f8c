# Sourced: `start_xvfb [XVFB OPTION...]` starts a private Xvfb and exports its DISPLAY;
# `stop_xvfb` ends it. The server chooses its display itself (-displayfd): it takes the first
# number whose sockets are all free, the abstract ones included, which every job on the machine
# shares even when each has a /tmp of its own, so that a guess from the lock files in /tmp cannot
# land on another job's server. It never resets: a server resets when its last client goes (as
# the accessibility bus's launcher does, right after it starts), and a program connecting during
# the reset of a busy machine found no display.
start_xvfb() {
    local fifo log display
    fifo=$(mktemp -u)
    log=$(mktemp)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -nolisten tcp -noreset "$@" 3>"$fifo" >"$log" 2>&1 &
    xvfb_pid=$!
    # The number and a newline once it listens; nothing if it ends first.
    display=$(timeout 20 head -n1 "$fifo" || true)
    rm -f "$fifo"
    if [[ ! $display =~ ^[0-9]+$ ]]; then
        echo "Xvfb $* does not start; it said last:" >&2
        tail -n 4 "$log" | sed 's/^/    /' >&2
        rm -f "$log"
        stop_xvfb
        return 1
    fi
    rm -f "$log"
    export DISPLAY=":$display"
}

stop_xvfb() {
    [[ -n ${xvfb_pid:-} ]] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
}
