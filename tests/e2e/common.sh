# Sourced by the end-to-end scripts: their one argument, the build folder, the processes
# they start and wait for, and the tally of checks that pass and fail.

# build_dir_of SCRIPT ARGS...: sets $build to the build folder given as the only argument,
# or exits with the script's usage.
build_dir_of() {
    local script=$1
    shift
    if [ $# -ne 1 ] || [ ! -d "$1" ]; then
        echo "usage: tests/e2e/$script BUILD_DIR" >&2
        exit 2
    fi
    build=$(cd "$1" && pwd)
}

# needs TEST PACKAGES TOOL...: exits 77, CTest's skip status, naming the tools that are not
# on PATH, when any is missing; PACKAGES says which Debian packages give them.
needs() {
    local test=$1 packages=$2 tool
    shift 2
    local missing=()
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "$test skipped: ${missing[*]} not installed ($packages)."
        exit 77
    fi
}

# built TEST WHAT PROGRAM...: exits 1 when a program the test runs has not been built.
built() {
    local test=$1 what=$2 program
    shift 2
    for program in "$@"; do
        if [ ! -x "$program" ]; then
            echo "$test: $program is missing; build $what first." >&2
            exit 1
        fi
    done
}

# fresh_folders ARTEFACTS PREFIX: sets $art to an empty BUILD/ARTEFACTS, kept after the run,
# and $work to a new private folder under TMPDIR, with a runtime folder for the sessions.
fresh_folders() {
    art=$build/$1
    rm -rf "$art"
    mkdir -p "$art"
    work=$(mktemp -d "${TMPDIR:-/tmp}/$2.XXXXXX")
    mkdir -m 700 "$work/runtime"
}

# idle_caption_of: sets $idle to the idle window's caption, "Kettora" and the first two parts
# of the version $build was configured with, or exits when its cache gives none.
idle_caption_of() {
    local version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt" 2>/dev/null)
    if [ -z "$version" ]; then
        echo "End-to-end tests: $build/CMakeCache.txt gives no project version." >&2
        exit 1
    fi
    idle="Kettora ${version%.*.*}"
}

declare -A started=() # every process the script starts and has not reaped, by id
declare -A groups=()  # those of them that lead a process group of their own

# start_group COMMAND...: starts the command in the background as the leader of a process group
# of its own, and sets $pid to it. What it starts in turn stays in that group (a bus launcher's
# own bus, the services a bus starts on demand), and ends with it: killed alone, the leader
# would leave them running, orphaned, long after the test.
start_group() {
    setsid "$@" &
    pid=$!
    started[$pid]=1
    groups[$pid]=1
}

# stop_group PID: kills the process group PID leads, all of it, and reaps its leader.
stop_group() {
    kill -9 -- "-$1" 2>/dev/null
    wait "$1" 2>/dev/null
    unset "started[$1]" "groups[$1]"
}

# group_gone PID: nothing of the process group PID led is running any more.
group_gone() {
    local p left=()
    for p in $(pgrep -g "$1"); do
        ended "$p" || left+=("$p: $(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null)")
    done
    [ ${#left[@]} -eq 0 ] || { printf '%s\n' "still running: ${left[*]}"; return 1; }
}

# Kills and reaps whatever the script started and has not reaped, process groups whole.
stop_started() {
    local p
    for p in "${!started[@]}"; do
        if [ -n "${groups[$p]:-}" ]; then
            stop_group "$p"
        else
            kill -9 "$p" 2>/dev/null
            wait "$p" 2>/dev/null
        fi
    done
}

passed=0
failed=0
pass() {
    echo "PASS  $1"
    passed=$((passed + 1))
}
fail() {
    echo "FAIL  $1${2:+ -- $2}"
    failed=$((failed + 1))
}

# expect NAME COMMAND...: one check, passed when the command succeeds; the last line it
# printed explains a failure. The output is kept in $out.
expect() {
    local name=$1
    shift
    if out=$("$@" 2>&1); then
        pass "$name"
        return 0
    fi
    fail "$name" "$(printf '%s\n' "$out" | tail -n 1)"
    return 1
}

# wait_for SECONDS COMMAND...: polls the command every 50 ms until it succeeds.
wait_for() {
    local tries=$(($1 * 20))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.05
    done
    "$@"
}

# ended PID: the process is gone or a zombie.
ended() {
    local stat
    stat=$(cut -d ')' -f 2 "/proc/$1/stat" 2>/dev/null) || return 0
    [[ $stat == " Z"* || $stat == " X"* ]]
}

# finish PID SECONDS: waits for the program to end and sets $rc to its exit status, or to
# "still running" after killing it when it outlasts SECONDS.
finish() {
    for _ in $(seq $(($2 * 20))); do
        ended "$1" && break
        sleep 0.05
    done
    if ! ended "$1"; then
        {
            kill -9 "$1"
            wait "$1"
        } 2>/dev/null
        unset "started[$1]"
        rc="still running after $2 s"
        return
    fi
    { wait "$1"; } 2>/dev/null
    rc=$?
    unset "started[$1]"
}

exits_with() { [ "$rc" = "$1" ] || { echo "exit status $rc"; return 1; }; }
