#pragma once

// A label that opens something when clicked: the windows' web and e-mail links.

#include <QLabel>

class QMouseEvent;

// Reports a click: a left button pressed over the label and released over it. A press that
// is dragged off the label before its release is no click, as with a push button, and a
// double-click is one click. Shown in the link colour that reads on its parent's background,
// with the hand cursor; a screen reader sees a link with an action that opens it.
class TLinkLabel : public QLabel {
    Q_OBJECT
  public:
    TLinkLabel(const QString& text, QWidget* parent);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool Pressed = false;
};
