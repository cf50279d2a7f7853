// The list of teas, edited in place: a name and a time in each row; rows added, removed and
// moved; OK only for a list whose every row has a name of its own.
#pragma once

#include "Teas.h"

#include <QAbstractSpinBox>
#include <QDialog>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

// A steeping time as the locale writes it ("2:00"), on the 15-second grid from 0:15 to 59:45. A
// time typed off the grid, or beyond its ends, is taken to the nearest time on it as the typing
// ends; the arrow keys, Page Up and Page Down and the arrows beside it step along the grid.
class TTeaTimeEdit : public QAbstractSpinBox {
    Q_OBJECT
    // The value a screen reader reads (QAccessibleAbstractSpinBox asks for these by name).
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(int minimum READ minimum CONSTANT)
    Q_PROPERTY(int maximum READ maximum CONSTANT)
  public:
    // separator: the locale's time separator; a colon is read as well.
    explicit TTeaTimeEdit(QChar separator, QWidget* parent = nullptr);

    // The time in seconds, on the grid; a time typed and not yet taken counts as taken.
    int value() const;
    int minimum() const { return int(ShortestTeaSecs); }
    int maximum() const { return int(LongestTeaSecs); }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  public slots:
    // Any number of seconds, taken onto the grid.
    void setValue(int secs);

  signals:
    void valueChanged(int secs);

  protected:
    StepEnabled stepEnabled() const override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    // Takes the time typed, or puts back the one before when the text is no time.
    void TakeTyped();

    QChar Separator;
    quint32 Secs = ShortestTeaSecs;
};

class TTeaDialog : public QDialog {
    Q_OBJECT
  public:
    // teas: the list to edit; separator: the locale's time separator; newTeaSecs: the time a row
    // added gets (the preset the window shows), taken onto the grid. In the interface's language.
    TTeaDialog(const QList<TTea>& teas, QChar separator, quint32 newTeaSecs,
               QWidget* parent = nullptr);

    // The teas as edited: names cleaned, times on the grid.
    QList<TTea> teas() const;
    int rowCount() const { return int(Rows.size()); }
    QLineEdit* nameField(int row) const { return Rows.at(row).Name; }
    TTeaTimeEdit* timeField(int row) const { return Rows.at(row).Time; }

    QPushButton* BAdd = nullptr;
    QPushButton* BRemove = nullptr;
    QPushButton* BMoveUp = nullptr;
    QPushButton* BMoveDown = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BCancel = nullptr;
    // Why OK did not close the dialog; hidden until then.
    QLabel* LProblem = nullptr;

  public slots:
    // Each acts on the current row: the one whose field has the focus, or had it last.
    void AddClick();
    void RemoveClick();
    void MoveUpClick();
    void MoveDownClick();
    // Closes the dialog only when every row has a name, and no two rows the same one; else says
    // which row is wrong, and puts the focus in its name.
    void accept() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct TRow {
        QLabel* Number;
        QLineEdit* Name;
        TTeaTimeEdit* Time;
    };
    void AppendRow(const TTea& tea);
    // A row's contents as they stand, the name as typed.
    TTea RowTea(int row) const;
    void SetRowTea(int row, const TTea& tea);
    // Moves the current row's contents to `to`, and the focus with them.
    void MoveCurrentTo(int to);
    void FocusRow(int row);
    void UpdateButtons();
    void ShowProblem(int row, const QString& text);

    QList<TRow> Rows;
    QGridLayout* Grid = nullptr;
    QScrollArea* Scroll = nullptr;
    QChar Separator;
    quint32 NewTeaSecs;
    int Current = -1;         // the current row, or -1 in an empty list
    bool CurrentTime = false; // the focus is, or was last, in its time field
};
