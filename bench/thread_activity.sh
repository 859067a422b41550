# Sourced by the benchmarks that measure a running program thread by thread:
#   source bench/thread_activity.sh
#   thread_snapshot PID >FILE            one line per thread: TID NAME WAKEUPS NANOSECONDS
#   thread_report PID BEFORE AFTER MS    per thread and for the whole process, between two
#                                        snapshots MS milliseconds apart: wake-ups a second
#                                        and processor share in % of one core
# Wake-ups are the thread's voluntary context switches (every wait that blocked is one
# wake-up later); processor time is the scheduler's nanosecond count (schedstat), fine
# enough for the shares of a settled program, where clock ticks (stat) show only zeros.
# The render worker is "gauge-render"; the main thread is named "main thread" whatever its
# name. The last line, "whole process WAKEUPS SHARE", is what thread_total reads back.

thread_snapshot() {
    # One awk over every thread's files, so that the snapshot takes milliseconds even for a
    # process of fifty gauges; a thread that ends meanwhile is left out.
    awk '
        { split(FILENAME, part, "/"); tid = part[5] }
        FILENAME ~ /\/comm$/ { gsub(/ /, "_"); name[tid] = $0 }
        FILENAME ~ /\/status$/ && $1 == "voluntary_ctxt_switches:" { wakeups[tid] = $2 }
        FILENAME ~ /\/schedstat$/ { ns[tid] = $1 }
        END { for (t in ns) if ((t in name) && (t in wakeups)) print t, name[t], wakeups[t], ns[t] }
    ' /proc/"$1"/task/*/comm /proc/"$1"/task/*/status /proc/"$1"/task/*/schedstat 2>/dev/null |
        LC_ALL=C sort
}

thread_report() {
    local pid=$1 before=$2 after=$3 ms=$4
    # Threads that started or ended in between count from zero or are left out.
    LC_ALL=C join -a 2 -e 0 -o '2.1 2.2 1.3 2.3 1.4 2.4' "$before" "$after" |
        awk -v ms="$ms" -v main="$pid" '
        { s = ms / 1000
          wakeups = ($4 - $3) / s; share = 100 * ($6 - $5) / 1e9 / s
          totalw += wakeups; totals += share
          name = ($1 == main) ? "main thread" : $2
          printf "    %-30s %9.2f wake-ups/s %8.3f %%\n", name " (" $1 ")", wakeups, share }
        END { printf "    %-30s %9.2f wake-ups/s %8.3f %%\n", "whole process", totalw, totals }'
}

# thread_total REPORT_FILE: "WAKEUPS SHARE" of the whole process from a saved report.
thread_total() {
    awk '/whole process/ {print $3, $5}' "$1"
}
