// A window with a hook gauge and a slider that moves its hook. Once the module is
// installed (see docs/embedding.md), run it with Qt 6's qml tool:
//   qml examples/qml/main.qml
import QtQuick
import QtQuick.Controls
import Liftview

Window {
    width: 300
    height: 480
    visible: true
    title: qsTr("Liftview hook gauge")

    HookGauge {
        id: gauge
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: slider.top
        anchors.margins: 8
        maximum: 40
        unit: "m"
        caption: "Hook"
        upperWarning: 32
        upperLimit: 36
        target: slider.value
        onTargetReached: (height) => console.log("hook at", height.toFixed(0), "m")
    }

    Slider {
        id: slider
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        from: 0
        to: 40
        value: 28
    }
}
