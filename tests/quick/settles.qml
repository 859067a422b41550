// A gauge that settles on 12 and ends the program: proof that the module loads and draws.
import QtQuick
import Liftview

Window {
    width: 120
    height: 180
    visible: true
    HookGauge {
        anchors.fill: parent
        introEnabled: false
        maximum: 40
        target: 12
        onTargetReached: (value) => { console.log("settled at " + value); Qt.quit() }
    }
}
