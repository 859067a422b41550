# The reading's state as the screen shows it, recognised against the render tool's frames.
# Source after e2e_hook_probe.sh, once find_gauge has set the gauge's rectangle; set `model`
# to the gauge's options (range, limits) first.

# reference NAME ARGS...: the render tool's frame of the gauge's size.
reference() {
    local name=$1
    shift
    "$render_tool" gauge "${model[@]}" "$@" --size "${gw}x${gh}" -o "$work/$name.png" 2>/dev/null ||
        fail "the render tool could not draw $name"
}

# looks_like NAME...: a new screenshot of the gauge is one of the named frames (pixel for
# pixel, but for a few that the screen may round).
looks_like() {
    shot "$work/screen.png"
    crop "$work/screen.png" "$gauge" "$work/gauge.png"
    local name
    for name in "$@"; do
        [ "$(differing_pixels "$work/$name.png" "$work/gauge.png")" -le 10 ] && return 0
    done
    return 1
}

# expect_state SECONDS WHAT NAME...: within SECONDS the gauge shows one of the named frames.
expect_state() {
    local seconds=$1 what=$2
    shift 2
    wait_until "$seconds" looks_like "$@" || fail "the gauge does not show $what"
    echo "the gauge shows $what"
}

# stale_ages VALUE: draws the stale frames of VALUE for the ages a screenshot may catch (the
# age counts from the last good height; on a busy machine a shot may come late) and prints
# their names.
stale_ages() {
    local value=$1 names=() age
    for age in 2 3 4 5 6 7 8 9; do
        reference "stale_${value}_$age" --value "$value" --state stale --age "$age"
        names+=("stale_${value}_$age")
    done
    echo "${names[@]}"
}
