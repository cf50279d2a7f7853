// SegmentDisplay in a QML scene: its properties, their change signals and the widget's
// rules for values, its implicit size, its pixels against the widget's for the same
// properties, the pointer over its turned shape, and a picture composed only on change.
import QtQuick
import QtTest
import Orvex.Display
import KettoraTest

// The scene; the test case itself is not drawn.
Item {
    id: scene
    width: 420
    height: 260

    Rectangle {
        id: background
        anchors.fill: parent
        color: testCase.beneath
    }
    // A frame of the window in which nothing of the displays changes.
    Rectangle {
        id: blinker
        width: 4
        height: 4
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }

    TestCase {
        id: testCase
        name: "SegmentDisplay"
        when: windowShown

        // What lies beneath the displays, where the widget would show its parent.
        readonly property color beneath: "#2e8b57"
        SystemPalette {
            id: system
        }
        Component {
            id: displayComponent
            SegmentDisplay {
                x: 10
                y: 12
            }
        }
        SignalSpy {
            id: spy
        }

        function makeDisplay(properties) {
            const display = createTemporaryObject(displayComponent, background, properties || {});
            verify(display);
            return display;
        }

        function initTestCase() {
            WidgetReference.countCompositions();
        }

        // The widget's defaults, read back under QML's names.
        function test_defaults() {
            const d = makeDisplay();
            compare(d.colorScheme, SegmentDisplay.CsSilver);
            compare(d.signNumber, 10);
            compare(d.indicatorWidth, 172);
            compare(d.indicatorHeight, 36);
            compare(d.indicatorAngle, 0);
            compare(d.indicatorGap, 2);
            compare(d.indicatorString, "");
            compare(d.indicatorKind, SegmentDisplay.Ik7segment);
            compare(d.innerBevel, SegmentDisplay.BkDown);
            compare(d.outerBevel, SegmentDisplay.BkUP);
            compare(d.innerBevelWidth, 2);
            compare(d.outerBevelWidth, 2);
            compare(d.bevelColor, "#dddddd");
            compare(d.backColor, "#dddddd");
            compare(d.numberForeColor, "#363636");
            compare(d.numberForeColor1, "#ff0000");
            compare(d.numberBackColor, "#d3d3d3");
            compare(d.indicatorStyle, SegmentDisplay.IsNormal);
            compare(d.mouseAction, SegmentDisplay.MaNone);
            compare(d.transparentMode, SegmentDisplay.TmNone);
            compare(d.backMaterial, "");
            compare(d.foreMaterial, "");
            compare(d.materialShadowMode, SegmentDisplay.MsmDark);
            compare(d.materialMode, SegmentDisplay.MmStretch);
            compare(d.foreMaterialMode, SegmentDisplay.MmStretch);
            verify(d.hoverEnabled);
            verify(!d.hovered);
            compare(d.width, 172);
            compare(d.height, 36);
        }

        // Every widget enumerator under its QML name, with the widget's value.
        function test_enumeratorsAreTheWidgets() {
            compare(WidgetReference.unmatchedEnumerators(makeDisplay()), []);
        }

        function test_changeSignals_data() {
            return [{
                    "tag": "colorScheme",
                    "value": SegmentDisplay.CsPlasma
                }, {
                    "tag": "signNumber",
                    "value": 4
                }, {
                    "tag": "indicatorWidth",
                    "value": 200
                }, {
                    "tag": "indicatorHeight",
                    "value": 50
                }, {
                    "tag": "indicatorAngle",
                    "value": -450
                }, {
                    "tag": "indicatorGap",
                    "value": -3
                }, {
                    "tag": "indicatorString",
                    "value": "12:34"
                }, {
                    "tag": "indicatorKind",
                    "value": SegmentDisplay.Ik5x7matrix
                }, {
                    "tag": "innerBevel",
                    "value": SegmentDisplay.BkNone
                }, {
                    "tag": "outerBevel",
                    "value": SegmentDisplay.BkDown
                }, {
                    "tag": "innerBevelWidth",
                    "value": 5
                }, {
                    "tag": "outerBevelWidth",
                    "value": 1
                }, {
                    "tag": "bevelColor",
                    "value": "#102030"
                }, {
                    "tag": "backColor",
                    "value": "#405060"
                }, {
                    "tag": "numberForeColor",
                    "value": "#708090"
                }, {
                    "tag": "numberForeColor1",
                    "value": "#a0b0c0"
                }, {
                    "tag": "numberBackColor",
                    "value": "#d0e0f0"
                }, {
                    "tag": "indicatorStyle",
                    "value": SegmentDisplay.IsThick
                }, {
                    "tag": "mouseAction",
                    "value": SegmentDisplay.MaBoth
                }, {
                    "tag": "transparentMode",
                    "value": SegmentDisplay.TmAll
                }, {
                    "tag": "backMaterial",
                    "value": "qrc:/materials/kettora-16.png"
                }, {
                    "tag": "foreMaterial",
                    "value": "qrc:/materials/kettora-16.png"
                }, {
                    "tag": "materialShadowMode",
                    "value": SegmentDisplay.MsmNone
                }, {
                    "tag": "materialMode",
                    "value": SegmentDisplay.MmTile
                }, {
                    "tag": "foreMaterialMode",
                    "value": SegmentDisplay.MmTile
                }, {
                    "tag": "hoverEnabled",
                    "value": false
                },];
        }

        // A write that changes a property signals it once; the same value again does nothing.
        function test_changeSignals(data) {
            const d = makeDisplay();
            spy.clear();
            spy.target = d;
            spy.signalName = data.tag + "Changed";
            d[data.tag] = data.value;
            compare(spy.count, 1);
            if (data.tag.endsWith("Material"))
                compare(String(d[data.tag]), data.value);
            else
                compare(d[data.tag], data.value);
            d[data.tag] = data.value;
            compare(spy.count, 1);
        }

        function test_refusedValues_data() {
            return [{
                    "tag": "no cells",
                    "property": "signNumber",
                    "value": 0
                }, {
                    "tag": "negative cells",
                    "property": "signNumber",
                    "value": -3
                }, {
                    "tag": "no width",
                    "property": "indicatorWidth",
                    "value": 0
                }, {
                    "tag": "negative height",
                    "property": "indicatorHeight",
                    "value": -36
                }, {
                    "tag": "no inner bevel width",
                    "property": "innerBevelWidth",
                    "value": 0
                }, {
                    "tag": "negative outer bevel width",
                    "property": "outerBevelWidth",
                    "value": -1
                }, {
                    "tag": "unknown kind",
                    "property": "indicatorKind",
                    "value": 7
                }, {
                    "tag": "negative kind",
                    "property": "indicatorKind",
                    "value": -1
                }, {
                    "tag": "kind that wraps to a known one",
                    "property": "indicatorKind",
                    "value": 256
                }, {
                    "tag": "kind that wraps to another known one",
                    "property": "indicatorKind",
                    "value": 258
                }, {
                    "tag": "bevel that wraps to another known one",
                    "property": "innerBevel",
                    "value": 256
                }, {
                    "tag": "unknown bevel",
                    "property": "innerBevel",
                    "value": 3
                }, {
                    "tag": "unknown style",
                    "property": "indicatorStyle",
                    "value": 7
                }, {
                    "tag": "unknown mouse action",
                    "property": "mouseAction",
                    "value": -1
                }, {
                    "tag": "unknown transparent mode",
                    "property": "transparentMode",
                    "value": 3
                }, {
                    "tag": "unknown scheme",
                    "property": "colorScheme",
                    "value": 7
                }, {
                    "tag": "unknown shadow mode",
                    "property": "materialShadowMode",
                    "value": 3
                }, {
                    "tag": "unknown material mode",
                    "property": "materialMode",
                    "value": 2
                }, {
                    "tag": "unknown mode",
                    "property": "mode",
                    "value": 4
                },];
        }

        // Values the widget ignores leave the property and the picture as they were.
        function test_refusedValues(data) {
            const d = makeDisplay();
            const before = d[data.property];
            spy.clear();
            spy.target = d;
            spy.signalName = data.property + "Changed";
            d[data.property] = data.value;
            compare(spy.count, 0);
            compare(d[data.property], before);
            compare(WidgetReference.differences(d, {}, beneath, false), "");
        }

        function test_slotDeletesTheItem_data() {
            const scheme = d => {
                d.colorScheme = SegmentDisplay.CsPlasma;
            };
            const rows = ["backColorChanged", "bevelColorChanged", "numberBackColorChanged",
                          "numberForeColorChanged", "numberForeColor1Changed",
                          "colorSchemeChanged"].map(signal => ({
                        "tag": signal + " by a scheme",
                        "signal": signal,
                        "cause": scheme
                    }));
            return rows.concat([{
                        "tag": "indicatorWidthChanged",
                        "signal": "indicatorWidthChanged",
                        "cause": d => {
                            d.indicatorWidth = 120;
                        }
                    }, {
                        "tag": "indicatorStringChanged by a new mode",
                        "signal": "indicatorStringChanged",
                        "cause": d => {
                            d.mode = SegmentDisplay.Bin;
                        }
                    }, {
                        "tag": "indicatorAngleChanged",
                        "signal": "indicatorAngleChanged",
                        "cause": d => {
                            d.indicatorAngle = 450;
                        }
                    }, {
                        "tag": "backMaterialChanged",
                        "signal": "backMaterialChanged",
                        "cause": d => {
                            d.backMaterial = "qrc:/materials/kettora-16.png";
                        }
                    }, {
                        "tag": "hoveredChanged",
                        "signal": "hoveredChanged",
                        "cause": d => {
                            mouseMove(d, d.width / 2, d.height / 2);
                        }
                    }, {
                        "tag": "mouseEnter",
                        "signal": "mouseEnter",
                        "cause": d => {
                            mouseMove(d, d.width / 2, d.height / 2);
                        }
                    }, {
                        "tag": "mouseExit by hover turned off",
                        "signal": "mouseExit",
                        "cause": d => {
                            mouseMove(d, d.width / 2, d.height / 2);
                            tryCompare(d, "hovered", true);
                            d.hoverEnabled = false;
                        }
                    }]);
        }

        // A C++ slot that deletes the item ends what the item was doing: nothing of it is
        // touched afterwards (the sanitizer build reads no freed memory).
        function test_slotDeletesTheItem(data) {
            const d = makeDisplay({
                    "indicatorString": "88",
                    "mouseAction": SegmentDisplay.MaBoth
                });
            mouseMove(background, 1, 1);
            const before = WidgetReference.deletions();
            verify(WidgetReference.deleteOnSignal(d, data.signal));
            data.cause(d);
            tryVerify(() => WidgetReference.deletions() === before + 1);
            wait(0); // a frame without it
        }

        function test_implicitSize_data() {
            return [{
                    "tag": "upright",
                    "angle": 0,
                    "width": 172,
                    "height": 36
                }, {
                    "tag": "45 degrees",
                    "angle": 450,
                    "width": 147,
                    "height": 147
                }, {
                    "tag": "-45 degrees",
                    "angle": -450,
                    "width": 147,
                    "height": 147
                }, {
                    "tag": "30 degrees",
                    "angle": 300,
                    "width": 167,
                    "height": 117
                }, {
                    "tag": "on its side",
                    "angle": 900,
                    "width": 36,
                    "height": 172
                }, {
                    "tag": "a whole turn",
                    "angle": 3600,
                    "width": 172,
                    "height": 36
                },];
        }

        // The box that holds the turned indicator, as the widget's; the item takes it unless
        // told otherwise.
        function test_implicitSize(data) {
            const d = makeDisplay();
            d.indicatorAngle = data.angle;
            compare(d.implicitWidth, data.width);
            compare(d.implicitHeight, data.height);
            compare(d.width, data.width);
            compare(d.height, data.height);
        }

        // Beyond the display's bound nothing is composed and nothing of it shows, as with the
        // widget; a later write within the bound brings the display back.
        function test_beyondTheBoundShowsNothing() {
            const d = makeDisplay({
                    "indicatorString": "88"
                });
            waitForRendering(d);
            d.indicatorAngle = 450;
            d.indicatorWidth = 100000;
            compare(d.implicitWidth, 70736);
            nextFrame();
            const shot = grabImage(scene);
            for (let y = d.y; y < scene.height; y += 5) {
                for (let x = d.x; x < scene.width; x += 5)
                    verify(Qt.colorEqual(shot.pixel(x, y), beneath), "pixel " + x + "," + y);
            }
            d.indicatorWidth = 172;
            waitForRendering(d);
            compare(WidgetReference.differences(d, {
                        "indicatorString": "88",
                        "indicatorAngle": 450
                    }, beneath, false), "");
        }

        // A box of another size (anchors, a layout) holds the indicator centred, cut at its edges.
        function test_otherBoxHoldsTheIndicatorCentred() {
            const d = makeDisplay({
                    "indicatorString": "1.5",
                    "width": 200,
                    "height": 60
                });
            compare(d.indicatorWidth, 172);
            compare(d.implicitWidth, 172);
            waitForRendering(d);
            compare(WidgetReference.differences(d, {
                        "indicatorString": "1.5"
                    }, beneath, false), "");
            // Given yet another box, by a binding or an animation, it shows the indicator there,
            // also where the margins are odd: the picture's edges where the shape's are, at any
            // device pixel ratio.
            for (const box of [[220, 80], [221, 81]]) {
                d.width = box[0];
                d.height = box[1];
                waitForRendering(d);
                compare(WidgetReference.differences(d, {
                            "indicatorString": "1.5"
                        }, beneath, false), "", "box " + box);
            }
        }

        // Declared together, the scheme gives the colours that are not declared; written later,
        // it sets all five, as on the loaded widget.
        function test_schemeWithDeclaredColours() {
            const d = makeDisplay({
                    "numberForeColor": "red",
                    "colorScheme": SegmentDisplay.CsBlack,
                    "indicatorString": "8"
                });
            compare(d.colorScheme, SegmentDisplay.CsBlack);
            compare(d.backColor, "#000000");
            compare(d.bevelColor, "#808080");
            compare(d.numberBackColor, "#000000");
            compare(d.numberForeColor1, "#ff8000");
            compare(d.numberForeColor, "#ff0000");
            waitForRendering(d);
            spy.clear();
            spy.target = d;
            spy.signalName = "numberForeColorChanged";
            d.colorScheme = SegmentDisplay.CsBlack;
            compare(d.numberForeColor, "#ffffff");
            compare(spy.count, 1);
            waitForRendering(d);
            compare(WidgetReference.differences(d, {
                        "colorScheme": SegmentDisplay.CsBlack,
                        "indicatorString": "8"
                    }, beneath, false), "");
            // Writing one colour leaves the scheme as it was.
            d.backColor = "blue";
            compare(d.colorScheme, SegmentDisplay.CsBlack);
        }

        // The colours' alpha is not used; an invalid colour changes nothing.
        function test_coloursAreOpaque() {
            const d = makeDisplay();
            d.backColor = "#80ff0000";
            compare(d.backColor, "#ff0000");
            ignoreWarning(/invalid colour/);
            d.backColor = "";
            compare(d.backColor, "#ff0000");
        }

        function test_materialThatCannotBeRead_data() {
            return [{
                    "tag": "missing file",
                    "url": Qt.resolvedUrl("no-such-material.png")
                }, {
                    "tag": "not a picture",
                    "url": Qt.resolvedUrl("tst_segmentdisplay.qml")
                }, {
                    "tag": "remote",
                    "url": "https://example.com/wood.png"
                },];
        }

        // A material that cannot be read is named in a warning and is no material.
        function test_materialThatCannotBeRead(data) {
            const d = makeDisplay({
                    "indicatorString": "42",
                    "backMaterial": Qt.resolvedUrl("../../display/orvex-display.png")
                });
            ignoreWarning(new RegExp(data.tag === "remote" ? "local file or a qrc" : "no-such|tst_segmentdisplay"));
            d.backMaterial = data.url;
            compare(String(d.backMaterial), String(data.url));
            compare(WidgetReference.differences(d, {
                        "indicatorString": "42"
                    }, beneath, false), "");
        }

        function test_pixelsAsTheWidgets_data() {
            const file = Qt.resolvedUrl("../../display/orvex-display.png");
            const resource = "qrc:/materials/kettora-16.png";
            return [{
                    "tag": "the timer's display",
                    "properties": {
                        "signNumber": 5,
                        "indicatorWidth": 193,
                        "indicatorHeight": 65,
                        "indicatorGap": 4,
                        "indicatorString": "03:00",
                        "indicatorKind": SegmentDisplay.Ik9segment,
                        "outerBevelWidth": 1,
                        "bevelColor": system.button,
                        "backColor": system.button,
                        "numberForeColor": system.windowText,
                        "numberBackColor": system.button
                    }
                }, {
                    "tag": "dot matrix turned by 30 degrees",
                    "properties": {
                        "colorScheme": SegmentDisplay.CsOrvex,
                        "indicatorKind": SegmentDisplay.Ik5x7matrix,
                        "signNumber": 5,
                        "indicatorWidth": 160,
                        "indicatorHeight": 40,
                        "indicatorAngle": 300,
                        "indicatorString": "Tea 5"
                    }
                }, {
                    "tag": "seven segments at -45 degrees, thick, plasma",
                    "properties": {
                        "colorScheme": SegmentDisplay.CsPlasma,
                        "indicatorAngle": -450,
                        "indicatorStyle": SegmentDisplay.IsThick,
                        "indicatorString": "-8.8:"
                    }
                }, {
                    "tag": "nine segments on their side, black",
                    "properties": {
                        "colorScheme": SegmentDisplay.CsBlack,
                        "indicatorKind": SegmentDisplay.Ik9segment,
                        "indicatorAngle": 900,
                        "signNumber": 5,
                        "indicatorString": "12:59"
                    }
                }, {
                    "tag": "upside down, white, raised inner bevel, no outer",
                    "properties": {
                        "colorScheme": SegmentDisplay.CsWhite,
                        "indicatorAngle": 1800,
                        "innerBevel": SegmentDisplay.BkUP,
                        "outerBevel": SegmentDisplay.BkNone,
                        "innerBevelWidth": 4,
                        "indicatorString": "0.5"
                    }
                }, {
                    "tag": "thin, negative gap, inverse silver",
                    "properties": {
                        "colorScheme": SegmentDisplay.CsInvSilver,
                        "indicatorStyle": SegmentDisplay.IsThin,
                        "indicatorGap": -3,
                        "indicatorString": "3.14159"
                    }
                }, {
                    "tag": "back material from a file, light shade",
                    "properties": {
                        "backMaterial": file,
                        "materialShadowMode": SegmentDisplay.MsmLight,
                        "indicatorString": "8:8",
                        "indicatorAngle": 150
                    }
                }, {
                    "tag": "tiled materials from resources",
                    "properties": {
                        "colorScheme": SegmentDisplay.CsInvPlasma,
                        "backMaterial": resource,
                        "materialMode": SegmentDisplay.MmTile,
                        "foreMaterial": resource,
                        "foreMaterialMode": SegmentDisplay.MmTile,
                        "indicatorString": "88:88",
                        "indicatorStyle": SegmentDisplay.IsThick
                    }
                }, {
                    "tag": "fourteen segments upright, raised inner bevel, back material",
                    "properties": {
                        "indicatorKind": SegmentDisplay.Ik14segment,
                        "signNumber": 9,
                        "indicatorWidth": 260,
                        "indicatorHeight": 52,
                        "innerBevel": SegmentDisplay.BkUP,
                        "outerBevel": SegmentDisplay.BkDown,
                        "innerBevelWidth": 3,
                        "backMaterial": file,
                        "indicatorString": "STOP 12:5."
                    }
                }, {
                    "tag": "fourteen segments at 45 degrees, tiled fore material",
                    "properties": {
                        "indicatorKind": SegmentDisplay.Ik14segment,
                        "colorScheme": SegmentDisplay.CsOrvex,
                        "indicatorAngle": 450,
                        "outerBevelWidth": 3,
                        "foreMaterial": resource,
                        "foreMaterialMode": SegmentDisplay.MmTile,
                        "indicatorString": "Kw*%21.5°C"
                    }
                }, {
                    "tag": "fourteen segments on their side, thick, back material",
                    "properties": {
                        "indicatorKind": SegmentDisplay.Ik14segment,
                        "indicatorAngle": 900,
                        "indicatorStyle": SegmentDisplay.IsThick,
                        "signNumber": 6,
                        "backMaterial": file,
                        "materialShadowMode": SegmentDisplay.MsmNone,
                        "indicatorString": "A1:B2?"
                    }
                }, {
                    "tag": "background left out, turned",
                    "properties": {
                        "transparentMode": SegmentDisplay.TmBackOnly,
                        "indicatorAngle": -200,
                        "colorScheme": SegmentDisplay.CsInvPlasma,
                        "indicatorString": "7.1"
                    }
                }, {
                    "tag": "only bevels and lit dots",
                    "properties": {
                        "transparentMode": SegmentDisplay.TmAll,
                        "colorScheme": SegmentDisplay.CsOrvex,
                        "indicatorKind": SegmentDisplay.Ik5x7matrix,
                        "indicatorString": "Orvex",
                        "indicatorAngle": 2700
                    }
                },];
        }

        // What the item shows in its window is what the widget shows on its parent, pixel for
        // pixel, at the window's device pixel ratio.
        function test_pixelsAsTheWidgets(data) {
            const d = makeDisplay(data.properties);
            waitForRendering(d);
            compare(WidgetReference.differences(d, data.properties, beneath, false), "");
        }

        // The pointer over the turned indicator, not over the box's corners, is over the display.
        function test_hoverInsideTheTurnedShape() {
            const properties = {
                "indicatorAngle": 450,
                "mouseAction": SegmentDisplay.MaColor,
                "indicatorString": "88"
            };
            const d = makeDisplay(properties);
            waitForRendering(d);
            const entered = createTemporaryObject(spyComponent, testCase, {
                    "target": d,
                    "signalName": "mouseEnter"
                });
            const exited = createTemporaryObject(spyComponent, testCase, {
                    "target": d,
                    "signalName": "mouseExit"
                });
            // A binding to hovered follows it.
            const hoverChanges = createTemporaryObject(spyComponent, testCase, {
                    "target": d,
                    "signalName": "hoveredChanged"
                });
            mouseMove(d, 3, 3); // a corner of the box: beside the turned indicator
            verify(!d.hovered);
            mouseMove(d, d.width / 2, d.height / 2);
            tryCompare(d, "hovered", true);
            compare(entered.count, 1);
            compare(hoverChanges.count, 1);
            waitForRendering(d);
            compare(WidgetReference.differences(d, properties, beneath, true), "");
            mouseMove(d, d.width - 3, 3);
            tryCompare(d, "hovered", false);
            compare(exited.count, 1);
            compare(hoverChanges.count, 2);
            waitForRendering(d);
            compare(WidgetReference.differences(d, properties, beneath, false), "");

            // Switched off, the pointer changes nothing.
            d.hoverEnabled = false;
            mouseMove(d, d.width / 2, d.height / 2);
            wait(50);
            verify(!d.hovered);
            compare(entered.count, 1);
            d.hoverEnabled = true;
            mouseMove(d, d.width / 2 + 1, d.height / 2);
            tryCompare(d, "hovered", true);
            d.hoverEnabled = false;
            verify(!d.hovered);
            compare(exited.count, 2);
            compare(hoverChanges.count, 4);
        }

        // The pointer over the shape written last, before any frame has shown it: a display
        // turned under a resting pointer no longer counts the corners of its new box.
        function test_hoverFollowsAWrittenTurn() {
            const d = makeDisplay({
                    "indicatorString": "88"
                });
            waitForRendering(d);
            mouseMove(d, 3, 3);
            tryCompare(d, "hovered", true);
            d.indicatorAngle = 450;
            mouseMove(d, 4, 4); // the new box's corner, beside the turned indicator
            tryCompare(d, "hovered", false);
            waitForRendering(d);
            mouseMove(d, 3, 3);
            wait(50);
            verify(!d.hovered);
            mouseMove(d, d.width / 2, d.height / 2);
            tryCompare(d, "hovered", true);
            mouseMove(scene, scene.width - 1, scene.height - 1); // away, for the next test
            tryCompare(d, "hovered", false);
        }

        Component {
            id: spyComponent
            SignalSpy {
            }
        }

        function nextFrame() {
            blinker.color = Qt.colorEqual(blinker.color, "black") ? "white" : "black";
            verify(waitForRendering(blinker));
        }

        // Frames in which nothing of the display changed cost no composition; many writes before
        // a frame cost one; a write that changes nothing costs none.
        function test_composesOnlyOnChange() {
            const d = makeDisplay({
                    "indicatorString": "1"
                });
            waitForRendering(d);
            const settled = WidgetReference.compositions();
            for (let i = 0; i < 5; ++i)
                nextFrame();
            compare(WidgetReference.compositions(), settled);
            d.indicatorString = "2";
            d.indicatorAngle = 100;
            d.colorScheme = SegmentDisplay.CsOrvex;
            waitForRendering(d);
            compare(WidgetReference.compositions(), settled + 1);
            d.indicatorString = "2";
            d.signNumber = 0;
            nextFrame();
            compare(WidgetReference.compositions(), settled + 1);
            compare(WidgetReference.differences(d, {
                        "indicatorString": "2",
                        "indicatorAngle": 100,
                        "colorScheme": SegmentDisplay.CsOrvex
                    }, beneath, false), "");
        }
    }
}
