// The clock's face: three displays of one module, in the same colours.
import QtQuick
import Orvex.Display

Window {
    id: window

    // Shows 12:34:56 on 1 March 2024 and stands still, for the program's check.
    property bool frozen: false
    property date time: frozen ? new Date(2024, 2, 1, 12, 34, 56) : new Date()

    width: row.width + 32
    height: row.height + 32
    visible: true
    color: "#1b2631"
    title: qsTr("Orvex clock")

    Timer {
        interval: 1000
        repeat: true
        running: !window.frozen
        onTriggered: window.time = new Date()
    }

    Row {
        id: row
        x: 16
        y: 16
        spacing: 12

        Column {
            spacing: 8

            SegmentDisplay {
                objectName: "clock"
                colorScheme: SegmentDisplay.CsOrvex
                indicatorKind: SegmentDisplay.Ik9segment
                signNumber: 5
                indicatorWidth: 240
                indicatorHeight: 80
                indicatorGap: 6
                indicatorString: Qt.formatTime(window.time, "hh:mm")
                // Under the pointer the lit segments take the scheme's second colour.
                mouseAction: SegmentDisplay.MaColor
            }
            SegmentDisplay {
                objectName: "date"
                colorScheme: SegmentDisplay.CsOrvex
                // Only the bevels and the lit dots: the window shows through the rest.
                transparentMode: SegmentDisplay.TmAll
                indicatorKind: SegmentDisplay.Ik5x7matrix
                signNumber: 10
                indicatorWidth: 240
                indicatorHeight: 40
                indicatorString: Qt.formatDate(window.time, "ddd dd MMM")
            }
        }
        SegmentDisplay {
            objectName: "seconds"
            colorScheme: SegmentDisplay.CsOrvex
            signNumber: 2
            indicatorWidth: 80
            indicatorHeight: 40
            indicatorAngle: 900
            indicatorString: Qt.formatTime(window.time, "ss")
        }
    }
}
