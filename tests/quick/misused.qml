// A HookGauge used wrongly: qmllint must warn about each line marked.
import QtQuick
import Liftview

Window {
    HookGauge {
        maximum: "forty"      // not a number
        caption: 42           // not a string
        colour: "red"         // no such property
    }
}
