/*
 * Builds the About box as fixed pixel positions in one constructor, with no layout managing the
 * controls. The small helpers create each label, name it and size it to its text. The constructor
 * then measures the results, first to line up the two links and then to set the final width, so
 * controls must exist with their final fonts before those steps. ShowAbout picks an owner, has
 * CreateAbout build the box, runs it modally and deletes it. Clicks on the links come back through
 * SenderText, which supplies the text that ShellOpen receives.
 */
#include "About.h"

#include "Fonts.h"

#include "Languages.h"
#include "LinkLabel.h"
#include "Maker.h"
#include "Resources.h"
#include "ShellUtils.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

// Both texts are read while a box is being built, so a change made while one is open shows only in
// the next.
QString AboutTitle;
QString AboutPage;

namespace {

QLabel* AddLabel(QLabel* label, int left, int top, const QString& name) {
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // an address is shown as it is, never as markup
    label->move(left, top);
    label->adjustSize();
    return label;
}

QLabel* AddLabel(QWidget* parent, int left, int top, const QString& text, const QString& name) {
    return AddLabel(new QLabel(text, parent), left, top, name);
}

// The label was sized for its earlier font, so it is measured again here; otherwise the larger
// bold text would be cut off.
void SetBold(QLabel* label, int pointSize) {
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    label->adjustSize();
}

// The underlined font is set before AddLabel runs, because AddLabel takes the label's size from
// its current font.
TLinkLabel* AddLink(QWidget* parent, int left, int top, const QString& text, const QString& name) {
    auto* label = new TLinkLabel(text, parent);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    AddLabel(label, left, top, name);
    return label;
}

// Without a version the line is empty, and its label still takes its place, so the lines below do
// not move up.
QString VersionLine(const QString& programPath) {
    const QString version = FileVersionText(programPath);
    if (version.isEmpty()) return {};
    return DialogText(dtVersion) + QLatin1Char(' ') + version;
}

} // namespace

int ProgramFileYear(const QString& path) {
    // QFileInfo reports a symbolic link's target's times.
    const QDateTime written = path.isEmpty() ? QDateTime() : QFileInfo(path).lastModified();
    if (!written.isValid()) return QDate::currentDate().year();
    // The local date decides the year: a file written at 23:30 UTC on 31 December counts as next
    // year's where the clock is an hour ahead.
    return written.toLocalTime().date().year();
}

TFAbout::TFAbout(QWidget* owner, const QString& programPath)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    SetCaption(this, DialogText(dtAboutCaption) + QStringLiteral("..."));
    // Set before any label is created, since the children inherit this font and are measured with
    // it.
    setFont(kettora::TahomaPx(11));

    const QString title = AboutTitle.isEmpty() ? ApplicationTitle() : AboutTitle;
    SetBold(AddLabel(this, 64, 16, title, QStringLiteral("LTitle")), 14);
    SetBold(AddLabel(this, 64, 45, VersionLine(programPath), QStringLiteral("LVersion")), 10);
    AddLabel(this, 64, 72, DialogText(dtFreeware), QStringLiteral("LFreeware"));
    const QString ownership = DialogText(dtCopyright) + QLatin1Char(' ') + CompanyLine() +
                              QLatin1Char(' ') + QString::number(ProgramFileYear(programPath));
    AddLabel(this, 64, 96, ownership, QStringLiteral("LCopyright"));

    const QLabel* webCaption = AddLabel(this, 64, 116, DialogText(dtWeb) + QLatin1Char(':'),
                                        QStringLiteral("LWebCaption"));
    QString web = MakerWebAddress();
    if (!AboutPage.isEmpty()) web += QLatin1Char('/') + AboutPage;
    auto* webLink = AddLink(this, 104, 116, web, QStringLiteral("LWeb"));
    connect(webLink, &TLinkLabel::clicked, this, &TFAbout::WebClick);
    LWeb = webLink;

    const QLabel* emailCaption = AddLabel(this, 64, 136, DialogText(dtEmail) + QLatin1Char(':'),
                                          QStringLiteral("LEmailCaption"));
    auto* emailLink = AddLink(this, 104, 136, MakerEmailAddress(), QStringLiteral("LEmail"));
    connect(emailLink, &TLinkLabel::clicked, this, &TFAbout::EmailClick);
    LEmail = emailLink;

    // The two addresses stand in one column, as in a form: at 104 as laid out, further right
    // where the wider caption would come closer to its address than the style's spacing.
    int spacing = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this);
    // A negative metric means that the style has no single spacing and decides by the kinds of
    // control side by side, so it is asked about two labels.
    if (spacing < 0)
        spacing = style()->layoutSpacing(QSizePolicy::Label, QSizePolicy::Label, Qt::Horizontal,
                                         nullptr, this);
    // QRect::right() is the last pixel inside, hence the 1 added below. With a spacing of 6, a
    // caption 30 wide ends at 93 and the column stays at 104; one 50 wide ends at 113 and moves it
    // to 120.
    const int captions = std::max(webCaption->geometry().right(), emailCaption->geometry().right());
    const int column = std::max(104, captions + 1 + spacing);
    webLink->move(column, webLink->y());
    emailLink->move(column, emailLink->y());

    BOK = new QPushButton(DialogText(dtOK), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setGeometry(96, 168, 75, 25);
    BOK->setDefault(true);
    connect(BOK, &QPushButton::clicked, this, &QDialog::accept);
    BOK->setFocus();

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("IIcon"));
    icon->setGeometry(16, 16, 32, 32);
    icon->setPixmap(kettora::AppIconPixmap(32));

    // 280 wide as laid out; wider only where this system's font would cut a line short.
    int right = 0;
    for (const QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        right = std::max(right, label->geometry().right() + 1);
    // The icon's left margin, 16, is repeated on the right. A longest line ending at 300 gives a
    // width of 316 and puts the button at 120. The links must already be in their column, or their
    // old edges would be measured.
    const int width = std::max(280, right + icon->x());
    setFixedSize(width, 208);
    // Widened, the box keeps its OK button in the middle; at 280 it stays where laid out.
    if (width > 280) BOK->move((width - BOK->width()) / 2, BOK->y());
}

// sender() is null when a slot is called directly rather than by a signal; the fallback label then
// supplies the text.
QString TFAbout::SenderText(QLabel* fallback) const {
    const auto* label = qobject_cast<const QLabel*>(sender());
    return (label ? label : fallback)->text();
}

void TFAbout::WebClick() {
    ShellOpen(SenderText(LWeb));
}

void TFAbout::EmailClick() {
    ShellOpen(QStringLiteral("mailto:") + SenderText(LEmail));
}

// Going through the button's click ends the dialog as accepted, where QDialog's own handling of
// Escape would reject it.
void TFAbout::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        BOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Only a null path selects the running program. An empty but non-null one is passed on, and the
// year then falls back to the current one.
TFAbout* CreateAbout(QWidget* owner, const QString& programPath) {
    return new TFAbout(owner, programPath.isNull() ? QCoreApplication::applicationFilePath()
                                                   : programPath);
}

namespace {

// The window to centre over: the active one, else the first window on the screen.
QWidget* AboutOwner() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            return w;
    return nullptr;
}

} // namespace

void ShowAbout() {
    // A guarded pointer: should the owner go first, it takes the dialog with it.
    QPointer<TFAbout> about = CreateAbout(AboutOwner());
    about->exec();
    // If the owner was destroyed while exec() ran, the pointer is null by now and the delete does
    // nothing.
    delete about.data();
}
