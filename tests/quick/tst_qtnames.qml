// SegmentDisplay as a Qt Quick developer uses it: text by Qt Quick's name, QLCDNumber's
// numbers, modes and overflow, the disabled look, and its implicit size as the least a
// layout gives it.
import QtQuick
import QtQuick.Layouts
import QtTest
import Orvex.Display

Item {
    id: scene
    width: 420
    height: 200

    TestCase {
        id: testCase
        name: "SegmentDisplayQtNames"
        when: windowShown

        Component {
            id: displayComponent
            SegmentDisplay {}
        }
        Component {
            id: rowComponent
            RowLayout {
                width: 250
                spacing: 0
                property alias first: first
                property alias second: second
                SegmentDisplay {
                    id: first
                    signNumber: 5
                    text: "12345"
                    Layout.fillWidth: true
                }
                SegmentDisplay {
                    id: second
                    signNumber: 5
                    text: "98765"
                    Layout.fillWidth: true
                }
            }
        }
        Component {
            id: squeezableComponent
            RowLayout {
                width: 100
                property alias display: display
                SegmentDisplay {
                    id: display
                    Layout.fillWidth: true
                    Layout.minimumWidth: 40
                }
            }
        }
        SignalSpy {
            id: spy
        }
        Component {
            id: paletteComponent
            SegmentDisplay {
                signNumber: 2
                text: "88"
                backColor: palette.button
                bevelColor: palette.button
                numberBackColor: palette.button
                numberForeColor: palette.windowText
            }
        }

        // Colours bound to the item's palette follow a palette change.
        function test_paletteBinding() {
            const display = createTemporaryObject(paletteComponent, scene);
            verify(display);
            display.palette.windowText = "#ff0000";
            display.palette.button = "#000000";
            waitForRendering(display);
            const shot = grabImage(display);
            verify(countOf(shot, display.width, display.height, "#ff0000") > 50);
            verify(countOf(shot, display.width, display.height, "#000000") > display.width * display.height / 2);
            // Disabled, the bound colour is the palette's disabled text colour, not dimmed
            // again.
            const lit = countOf(shot, display.width, display.height, "#ff0000");
            display.palette.disabled.windowText = "#00ff00";
            display.enabled = false;
            waitForRendering(display);
            compare(display.numberForeColor, "#00ff00");
            compare(countOf(grabImage(display), display.width, display.height, "#00ff00"), lit);
        }

        function makeDisplay(properties) {
            const display = createTemporaryObject(displayComponent, scene, properties || {});
            verify(display);
            return display;
        }

        function test_textIsIndicatorString() {
            const display = makeDisplay({text: "12:30"});
            compare(display.indicatorString, "12:30");
            spy.target = display;
            spy.signalName = "indicatorStringChanged";
            spy.clear();
            display.indicatorString = "08:00";
            compare(display.text, "08:00");
            compare(spy.count, 1);
        }

        function test_display_data() {
            return [
                {tag: "int dec", number: 42, mode: SegmentDisplay.Dec, digits: 5, text: "42"},
                {tag: "int hex", number: 48879, mode: SegmentDisplay.Hex, digits: 4, text: "beef"},
                {tag: "int oct", number: 8, mode: SegmentDisplay.Oct, digits: 2, text: "10"},
                {tag: "int bin", number: 5, mode: SegmentDisplay.Bin, digits: 3, text: "101"},
                {tag: "real", number: 3.14159, mode: SegmentDisplay.Dec, digits: 5, text: "3.1416"},
                {tag: "too long", number: 256, mode: SegmentDisplay.Hex, digits: 2, text: ""},
                {tag: "text", number: "12:30", mode: SegmentDisplay.Hex, digits: 5, text: "12:30"},
            ];
        }

        function test_display(data) {
            const display = makeDisplay({digitCount: data.digits, mode: data.mode});
            compare(display.signNumber, data.digits);
            spy.target = display;
            spy.signalName = "overflow";
            spy.clear();
            display.display(data.number);
            compare(display.text, data.text);
            compare(spy.count, data.text === "" ? 1 : 0);
            compare(display.checkOverflow(256), data.digits < 3 || data.mode === SegmentDisplay.Bin);
        }

        function test_valueAndModes() {
            const display = makeDisplay();
            spy.target = display;
            spy.signalName = "valueChanged";
            spy.clear();
            display.value = 255;
            compare(display.text, "255");
            compare(display.intValue, 255);
            compare(spy.count, 1);
            display.setHexMode();
            compare(display.mode, SegmentDisplay.Hex);
            compare(display.text, "ff");
            compare(display.value, 255);
            display.setBinMode();
            compare(display.text, "11111111");
            display.text = "2.5";
            compare(display.value, 2.5);
            compare(display.intValue, 3);
            display.text = "ff";
            compare(display.value, 0);
            compare(spy.count, 3);
            // A text displayed as a text reads as what it says, also the text a number wrote.
            display.display(255);
            compare(display.text, "11111111");
            display.display("11111111");
            compare(display.value, 11111111);
            compare(spy.count, 5);
            // The number's own text written again as a text reads as a text.
            display.display(255);
            compare(display.text, "11111111");
            display.text = "1e3";
            display.text = "11111111";
            compare(display.value, 11111111);
            display.smallDecimalPoint = false;
            display.setDecMode();
            display.digitCount = 3;
            display.display(1.25);
            compare(display.text, "1.3");
            // A number too long keeps the text but is the value, and says so.
            spy.clear();
            display.display(-12345);
            compare(display.text, "1.3");
            compare(display.value, -12345);
            compare(spy.count, 1);
        }

        // Lit pixels of a display whose colours are its own: dimmed halfway to the unlit
        // colour while it is disabled, as they were once enabled again.
        function countOf(image, width, height, color) {
            let n = 0;
            for (let y = 0; y < height; ++y)
                for (let x = 0; x < width; ++x)
                    if (Qt.colorEqual(image.pixel(x, y), color))
                        ++n;
            return n;
        }

        function test_disabledLook() {
            const display = makeDisplay({text: "88", signNumber: 2, numberForeColor: "#ff0000",
                                         numberBackColor: "#0000ff", mouseAction: SegmentDisplay.MaColor,
                                         numberForeColor1: "#00ff00"});
            waitForRendering(display);
            const w = display.width, h = display.height;
            const lit = countOf(grabImage(display), w, h, "#ff0000");
            verify(lit > 50);
            display.enabled = false;
            waitForRendering(display);
            let shot = grabImage(display);
            compare(countOf(shot, w, h, "#ff0000"), 0);
            compare(countOf(shot, w, h, "#800080"), lit);
            // No hover while disabled.
            mouseMove(display, w / 2, h / 2);
            waitForRendering(display);
            compare(countOf(grabImage(display), w, h, "#00ff00"), 0);
            display.enabled = true;
            waitForRendering(display);
            compare(countOf(grabImage(display), w, h, "#00ff00"), display.hovered ? lit : 0);
            mouseMove(scene, 0, scene.height - 1);
            waitForRendering(display);
            compare(countOf(grabImage(display), w, h, "#ff0000"), lit);
        }

        // Two displays filling a row too short for both keep their implicit width: the
        // row overflows rather than cutting digits. A least width the developer set stands.
        function test_implicitSizeIsTheLeastInALayout() {
            const row = createTemporaryObject(rowComponent, scene);
            verify(row);
            waitForItemPolished(row);
            compare(row.first.width, row.first.implicitWidth);
            compare(row.second.width, row.second.implicitWidth);
            compare(row.first.Layout.minimumWidth, row.first.implicitWidth);
            compare(row.first.height, row.first.implicitHeight);
            // It follows a new size.
            row.first.indicatorWidth = 120;
            waitForItemPolished(row);
            compare(row.first.width, 120);
            // A display put into the row later holds its width there too.
            const late = makeDisplay({signNumber: 5, text: "55555"});
            late.Layout.fillWidth = true;
            late.parent = row;
            waitForItemPolished(row);
            compare(late.width, late.implicitWidth);
            const squeezable = createTemporaryObject(squeezableComponent, scene);
            waitForItemPolished(squeezable);
            compare(squeezable.display.Layout.minimumWidth, 40);
            compare(squeezable.display.width, 100);
        }
    }
}
