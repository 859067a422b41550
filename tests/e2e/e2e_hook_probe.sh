# Where the hook hangs, for end-to-end tests that drive the program with real heights.
# Source after e2e_lib.sh, once start_program has found the dialog.

# The gauge's pixel rectangle "W H X Y" over placeholder 1000; sets gauge, gw, gh, gx, gy.
find_gauge() {
    read_geometry
    derive_base_units
    gauge=$(dialog_rect 7 4 152 188)
    read -r gw gh gx gy <<<"$gauge"
}

# expected_hook_top VALUE MIN MAX: the row of the hook's cross-bar inside the gauge, from the
# gauge's layout (the bar spans 84 % of the height around its middle; the hook travels from
# 10 % of the bar below its top to 12 % above its bottom).
expected_hook_top() {
    awk -v h="$gh" -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN {
        u = h / 100; top = h / 2 - 42 * u; bar = 84 * u; b = bar / 100
        p = v; if (p > hi) p = hi; if (p < lo) p = lo
        share = (hi != lo) ? (hi - p) / (hi - lo) : 1
        printf "%.2f\n", top + bar - (bar - 10 * b - (bar - 22 * b) * share) }'
}

# measured_hook_top FILE: the first row, from the bar's top down, that the hook's cross-bar
# darkens by more than half its contrast (the rope grey against the bar's shading in that
# column), in the column between the hook's left rope and its shank; "none" when none is.
measured_hook_top() {
    local column top bottom
    column=$(awk -v w="$gw" -v h="$gh" 'BEGIN { u = h / 100; b = 0.84 * u
        printf "%d\n", w / 2 - 5 * u - 3 * b + 1.5 * b }')
    top=$(awk -v h="$gh" 'BEGIN { printf "%d\n", h / 2 - 42 * h / 100 + 2 }')
    bottom=$(awk -v h="$gh" 'BEGIN { printf "%d\n", h / 2 + 42 * h / 100 }')
    convert "$1" -crop "1x$((bottom - top))+$((gx + column))+$((gy + top))" +repage -depth 8 txt:- |
        awk -F'[,:() ]+' -v top="$top" 'NR == 2 { shade = $5 }
            NR > 1 && $5 < shade - 45 { print $2 + top; found = 1; exit }
            END { if (!found) print "none" }'
}

# hook_at VALUE MIN MAX: a new screenshot shows the hook's cross-bar within a pixel of
# where VALUE puts it. Sets hook_seen and hook_expected.
hook_at() {
    shot "$work/hook.png"
    hook_expected=$(expected_hook_top "$1" "$2" "$3")
    hook_seen=$(measured_hook_top "$work/hook.png")
    [ "$hook_seen" != none ] &&
        awk -v a="$hook_seen" -v e="$hook_expected" 'BEGIN { exit !(a - e <= 1 && e - a <= 1) }'
}

# wait_for_hook VALUE MIN MAX: the hook comes to rest at VALUE within 20 s, or the test fails.
wait_for_hook() {
    wait_until 20 hook_at "$@" ||
        fail "the hook is at row $hook_seen, not at $hook_expected for $1 (range $2 to $3)"
    echo "hook at $1: cross-bar on row $hook_seen, expected $hook_expected"
}
