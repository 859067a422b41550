// A window with a hook gauge whose target follows a slider, as the reference shows it.
//! [import]
import QtQuick
import QtQuick.Controls
import Liftview 2.0
//! [import]

Window {
    width: 260
    height: 420
    visible: true

//! [item]
    HookGauge {
        id: gauge
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: slider.top }
        maximum: 40
        unit: "m"
        caption: qsTr("Hook")
        decimals: 1
        upperWarning: 32
        upperLimit: 36
        staleAfter: 3000
        target: slider.value
        onTargetReached: (height) => console.log("hook at", height.toFixed(1), "m")
        onZoneChanged: (zone) => {
            if (zone === HookGauge.Limit) console.warn("the hook is at its upper limit")
        }
    }
    Slider {
        id: slider
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        from: 0
        to: 40
        value: 28
    }
//! [item]
}
