/*
 * Edits teas in rows of widgets that stay where they are: removing or moving a tea copies names
 * and times between rows, so numbers, accessible names and tab order stay right. The fields
 * themselves hold the edited data, and teas() reads it back from them. Focus entering a field
 * reaches eventFilter, which records the row and column that the side buttons then act on. The
 * time field treats its text as its value and falls back on the last time taken when the text is
 * no time. Names are checked in accept, so teas() may hold blank or repeated names before that
 * succeeds.
 */
#include "TeaDialog.h"

#include "Languages.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

TTeaTimeEdit::TTeaTimeEdit(QChar separator, QWidget* parent)
    : QAbstractSpinBox(parent), Separator(separator) {
    lineEdit()->setText(TeaTimeText(Secs, Separator));
    // The focus comes by a click or Tab, never by the wheel: a list scrolled with the wheel
    // must not retime the teas it passes on its way.
    setFocusPolicy(Qt::StrongFocus);
    // Typing changes the text alone; Secs follows when Return or the loss of focus ends the
    // editing.
    connect(this, &QAbstractSpinBox::editingFinished, this, &TTeaTimeEdit::TakeTyped);
}

// Reads the text before Secs, so a time still being typed already counts for the steps and for
// teas(): "2:07" gives 120 and "2:08" gives 135. Text that is no time gives the last one taken.
int TTeaTimeEdit::value() const {
    if (const auto typed = ReadTeaTime(text(), Separator)) return int(OnTeaGrid(*typed));
    return int(Secs);
}

void TTeaTimeEdit::setValue(int secs) {
    const quint32 onGrid = OnTeaGrid(secs);
    const QString shown = TeaTimeText(onGrid, Separator);
    // The text is compared too: with Secs at 120 and "2:07" typed, the value is unchanged but the
    // field must still be rewritten as "2:00".
    if (onGrid == Secs && text() == shown) return;
    const bool changed = onGrid != Secs;
    Secs = onGrid;
    lineEdit()->setText(shown);
    // Sent after Secs and the text agree, so a receiver that asks for value() gets the new time; a
    // mere rewriting of the text sends nothing.
    if (changed) emit valueChanged(int(Secs));
}

// For text that is no time, value() returns Secs, and setValue then finds the text differing and
// writes the former time back.
void TTeaTimeEdit::TakeTyped() {
    setValue(value());
}

void TTeaTimeEdit::stepBy(int steps) {
    // From a time typed off the grid, the step starts at the grid time it is taken to.
    setValue(value() + steps * int(TeaGridSecs));
    selectAll();
}

QAbstractSpinBox::StepEnabled TTeaTimeEdit::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    const int secs = value();
    StepEnabled enabled = StepNone;
    if (secs < maximum()) enabled |= StepUpEnabled;
    if (secs > minimum()) enabled |= StepDownEnabled;
    return enabled;
}

// The range is not judged here: "99" is acceptable and becomes 59:45 once taken. A lone ":" or
// "1:2:3" is no time but stays Intermediate, because refusing it would block the keystrokes that
// lead to a proper one.
QValidator::State TTeaTimeEdit::validate(QString& input, int&) const {
    if (ReadTeaTime(input, Separator)) return QValidator::Acceptable;
    // Digits, blanks and separators may still become a time; anything else is refused as typed.
    for (const QChar c : std::as_const(input)) {
        if (!c.isSpace() && (c < u'0' || c > u'9') && c != Separator && c != u':')
            return QValidator::Invalid;
    }
    return QValidator::Intermediate;
}

// Text that is no time is left alone here; TakeTyped puts the former time back.
void TTeaTimeEdit::fixup(QString& input) const {
    if (const auto typed = ReadTeaTime(input, Separator))
        input = TeaTimeText(OnTeaGrid(*typed), Separator);
}

QSize TTeaTimeEdit::sizeHint() const {
    // The style may change the font, so it has to be applied before the text is measured.
    ensurePolished();
    // The longest time, and room for the cursor.
    const int width =
        fontMetrics().horizontalAdvance(TeaTimeText(LongestTeaSecs, Separator) + u' ') + 2;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option,
                                     QSize(width, lineEdit()->sizeHint().height()), this);
}

void TTeaTimeEdit::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore(); // the list scrolls instead
        return;
    }
    QAbstractSpinBox::wheelEvent(event);
}

// The widgets are made without a parent; the layouts and the scroll area take them over, so the
// dialog deletes them with itself.
TTeaDialog::TTeaDialog(const QList<TTea>& teas, QChar separator, quint32 newTeaSecs,
                       QWidget* parent)
    : QDialog(parent), Separator(separator), NewTeaSecs(OnTeaGrid(newTeaSecs)) {
    setWindowTitle(TeaListText(tlCaption));

    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    Grid = new QGridLayout;
    // Grid row 0 holds the headings, so the tea at index r in Rows stands in grid row r + 1;
    // column 0 is for the numbers.
    Grid->addWidget(new QLabel(TeaListText(tlName)), 0, 1);
    Grid->addWidget(new QLabel(TeaListText(tlTime)), 0, 2);
    Grid->setColumnStretch(1, 1);
    listLayout->addLayout(Grid);
    listLayout->addStretch();
    Scroll = new QScrollArea;
    Scroll->setWidget(list);
    Scroll->setWidgetResizable(true);
    Scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Scroll->setFocusPolicy(Qt::NoFocus);
    Scroll->setMinimumWidth(QFontMetrics(font()).averageCharWidth() * 40);

    BAdd = new QPushButton(TeaListText(tlAdd));
    BRemove = new QPushButton(TeaListText(tlRemove));
    BMoveUp = new QPushButton(TeaListText(tlMoveUp));
    BMoveDown = new QPushButton(TeaListText(tlMoveDown));
    connect(BAdd, &QPushButton::clicked, this, &TTeaDialog::AddClick);
    connect(BRemove, &QPushButton::clicked, this, &TTeaDialog::RemoveClick);
    connect(BMoveUp, &QPushButton::clicked, this, &TTeaDialog::MoveUpClick);
    connect(BMoveDown, &QPushButton::clicked, this, &TTeaDialog::MoveDownClick);
    auto* side = new QVBoxLayout;
    for (QPushButton* button : {BAdd, BRemove, BMoveUp, BMoveDown})
        side->addWidget(button);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(Scroll, 1);
    top->addLayout(side);

    LProblem = new QLabel;
    LProblem->setWordWrap(true);
    LProblem->setTextFormat(Qt::PlainText);
    LProblem->hide();

    auto* box = new QDialogButtonBox;
    BOK = box->addButton(DialogText(dtOK), QDialogButtonBox::AcceptRole);
    BCancel = box->addButton(TeaListText(tlCancel), QDialogButtonBox::RejectRole);
    connect(box, &QDialogButtonBox::accepted, this, &TTeaDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &TTeaDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(LProblem);
    layout->addWidget(box);

    for (const TTea& tea : teas)
        AppendRow(tea);
    // The whole list shows at first, up to ten rows of it (and the headings); a longer one
    // scrolls. Worked out from a field's height: the rows are not laid out before they show.
    const int rowHeight = QLineEdit().sizeHint().height() + Grid->verticalSpacing();
    // Three teas give (3 + 1) row heights, twenty give (10 + 1), plus the margins and the frame
    // above and below.
    const QMargins margins = listLayout->contentsMargins();
    Scroll->setMinimumHeight((std::min(int(Rows.size()), 10) + 1) * rowHeight + margins.top() +
                             margins.bottom() + 2 * Scroll->frameWidth());
    if (!Rows.isEmpty()) FocusRow(0);
    UpdateButtons();
}

// Does not check MaxTeas; AddClick does so before calling. The row's number and accessible names
// are set once, from its position, and are never changed.
void TTeaDialog::AppendRow(const TTea& tea) {
    const int row = int(Rows.size());
    auto* number = new QLabel(QString::number(row + 1));
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* name = new QLineEdit(tea.Name);
    // Also cuts a longer name already in the field to the limit.
    name->setMaxLength(MaxTeaNameLength);
    name->setAccessibleName(TeaListText(tlNameOf).arg(row + 1));
    auto* time = new TTeaTimeEdit(Separator);
    time->setValue(int(tea.Secs));
    time->setAccessibleName(TeaListText(tlTimeOf).arg(row + 1));
    for (QWidget* field : {static_cast<QWidget*>(name), static_cast<QWidget*>(time)})
        field->installEventFilter(this);
    // Placing the widgets in the grid gives them their parent; shown before that, each would open
    // as a window of its own.
    Grid->addWidget(number, row + 1, 0);
    Grid->addWidget(name, row + 1, 1);
    Grid->addWidget(time, row + 1, 2);
    // At once, not later as the layout would show them: a row added takes the focus now.
    for (QWidget* w :
         {static_cast<QWidget*>(number), static_cast<QWidget*>(name), static_cast<QWidget*>(time)})
        w->show();
    Rows.append({number, name, time});

    // Tab goes through the rows in their order, then on to the buttons, also past rows added
    // after the buttons were made.
    QWidget* previous = row == 0 ? nullptr : Rows.at(row - 1).Time;
    if (previous) setTabOrder(previous, name);
    setTabOrder(name, time);
    // Each call moves its second widget to just behind the first, so once BAdd follows the new
    // row, the rest must be chained behind it again.
    setTabOrder(time, BAdd);
    setTabOrder(BAdd, BRemove);
    setTabOrder(BRemove, BMoveUp);
    setTabOrder(BMoveUp, BMoveDown);
    setTabOrder(BMoveDown, BOK);
    setTabOrder(BOK, BCancel);
}

TTea TTeaDialog::RowTea(int row) const {
    return {Rows.at(row).Name->text(), quint32(Rows.at(row).Time->value())};
}

void TTeaDialog::SetRowTea(int row, const TTea& tea) {
    Rows.at(row).Name->setText(tea.Name);
    Rows.at(row).Time->setValue(int(tea.Secs));
}

// Cleaning applies to the result; the fields keep the names as typed.
QList<TTea> TTeaDialog::teas() const {
    QList<TTea> teas;
    for (int row = 0; row < Rows.size(); ++row) {
        const TTea tea = RowTea(row);
        teas.append({CleanTeaName(tea.Name), tea.Secs});
    }
    return teas;
}

void TTeaDialog::FocusRow(int row) {
    // Set here as well as in eventFilter, because no FocusIn arrives while the dialog is not yet
    // shown or active.
    Current = row;
    QWidget* field = CurrentTime ? static_cast<QWidget*>(Rows.at(row).Time) : Rows.at(row).Name;
    field->setFocus(Qt::OtherFocusReason);
}

// Must be called after a change to Rows or Current. The conditions match the guards in the click
// slots, which are public and can be called without the buttons.
void TTeaDialog::UpdateButtons() {
    const int count = int(Rows.size());
    BAdd->setEnabled(count < MaxTeas);
    // The list keeps one tea at least: an empty one would be the three of a first run again.
    BRemove->setEnabled(count > 1 && Current >= 0);
    BMoveUp->setEnabled(Current > 0);
    BMoveDown->setEnabled(Current >= 0 && Current + 1 < count);
}

void TTeaDialog::AddClick() {
    if (Rows.size() >= MaxTeas) return;
    AppendRow({QString(), NewTeaSecs});
    LProblem->hide();
    CurrentTime = false;
    FocusRow(int(Rows.size()) - 1);
    UpdateButtons();
}

void TTeaDialog::RemoveClick() {
    if (Rows.size() <= 1 || Current < 0) return;
    // Contents move up one row from the current one, and the last row's widgets go: removing the
    // second of four teas copies the third into row 2 and the fourth into row 3, then deletes row
    // 4.
    for (int row = Current; row + 1 < Rows.size(); ++row)
        SetRowTea(row, RowTea(row + 1));
    const TRow last = Rows.takeLast();
    delete last.Number;
    delete last.Name;
    delete last.Time;
    LProblem->hide();
    // Focus stays at the same position, which now holds the next tea; after removing the last of
    // three, min(2, 1) puts it on the new last row.
    FocusRow(std::min(Current, int(Rows.size()) - 1));
    UpdateButtons();
}

void TTeaDialog::MoveUpClick() {
    if (Current > 0) MoveCurrentTo(Current - 1);
}

void TTeaDialog::MoveDownClick() {
    if (Current >= 0 && Current + 1 < Rows.size()) MoveCurrentTo(Current + 1);
}

// Swaps the contents of two rows, which amounts to a move because the callers pass a neighbouring
// row. CurrentTime is untouched, so the focus stays in the same column.
void TTeaDialog::MoveCurrentTo(int to) {
    const TTea moving = RowTea(Current);
    SetRowTea(Current, RowTea(to));
    SetRowTea(to, moving);
    LProblem->hide();
    FocusRow(to);
    UpdateButtons();
}

void TTeaDialog::ShowProblem(int row, const QString& text) {
    LProblem->setText(text);
    LProblem->show();
    CurrentTime = false;
    FocusRow(row);
    UpdateButtons();
}

void TTeaDialog::accept() {
    QList<TTea> checked;
    for (int row = 0; row < Rows.size(); ++row) {
        const TTea tea = {CleanTeaName(Rows.at(row).Name->text()), 0};
        if (tea.Name.isEmpty()) {
            ShowProblem(row, TeaListText(tlNoName).arg(row + 1));
            return;
        }
        // One tea is appended per row passed, so the offset of the match in checked is its row
        // index. With "Green", "Black", "green", the third row fails and the message gets the
        // numbers 3 and 1.
        if (const TTea* same = FindTea(checked, tea.Name)) {
            ShowProblem(row,
                        TeaListText(tlSameName).arg(row + 1).arg(same - checked.constData() + 1));
            return;
        }
        checked.append(tea);
    }
    QDialog::accept();
}

// Watches the fields of the rows alone, so focus moving to a side button leaves Current on the row
// last edited, which that button then acts on. The event itself is passed on.
bool TTeaDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (int row = 0; row < Rows.size(); ++row) {
            const TRow& r = Rows.at(row);
            if (watched != r.Name && watched != r.Time) continue;
            Current = row;
            CurrentTime = watched == r.Time;
            UpdateButtons();
            // Once a row just added has its place in the list.
            QMetaObject::invokeMethod(
                this,
                [this, field = QPointer<QWidget>(static_cast<QWidget*>(watched))] {
                    // The row may have been removed before this queued call runs; the QPointer is
                    // then null.
                    if (field) Scroll->ensureWidgetVisible(field);
                },
                Qt::QueuedConnection);
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
