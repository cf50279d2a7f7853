// The timer's bitmap buttons: a glyph and a caption set a fixed distance apart, and the step
// buttons, which report a mouse button held down on them.
#pragma once

#include <QPushButton>

// A push button that draws its glyph and caption as one group in its middle, Spacing pixels
// apart, rather than at the distance the style would choose. Space held down on it clicks it
// once, when let go, also where the window system passes some of the key's repeats off as
// real presses and releases.
class TBitBtn : public QPushButton {
    Q_OBJECT
  public:
    using QPushButton::QPushButton;

    int spacing() const { return Spacing; }
    void setSpacing(int spacing);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    // Hands Space on to the button, marked as a repeat where it is one.
    template <typename Handler> void HandSpace(QKeyEvent* event, Handler handler);

    int Spacing = 4;
};

// A step button (+ or -): besides its click, it reports when any mouse button goes down on it
// and when that button comes up again, for the auto-repeat. A disabled button reports nothing,
// as it takes no mouse input at all. The right button steps here as the left one does, so the
// window's menu does not open from a click on it; the Menu key still opens it.
class TStepButton : public TBitBtn {
    Q_OBJECT
  public:
    using TBitBtn::TBitBtn;

  signals:
    void held();
    void letGo();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
