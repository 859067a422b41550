# Sourced from the repository's root by the benchmarks that measure the real program:
#   source bench/under_x.sh "$@"
# Sets `program` from the first argument (default: the release build) and runs the calling
# script again inside a virtual X server of its own, with the same arguments, so that every
# run starts from the same empty screen (1024x768, or LIFTVIEW_BENCH_SCREEN such as
# 800x480x24).
program=${1:-$PWD/build/release/app/liftview}
[ -x "$program" ] || { echo "no program at $program (build the release preset first)" >&2; exit 2; }

if [ -z "${LIFTVIEW_BENCH_UNDER_X:-}" ]; then
    export LIFTVIEW_BENCH_UNDER_X=1
    exec xvfb-run -a -s "-screen 0 ${LIFTVIEW_BENCH_SCREEN:-1024x768x24} -nolisten tcp" bash "$0" "$program" "${@:2}"
fi
