// One HookGauge of the program's size that settles at 37 and then stands still.
import Liftview

HookGauge {
    width: 228
    height: 352
    maximum: 100
    target: 37
}
