// Run with a Finnish locale: times are written with a full stop, on the command line too.
#include "Presets.h"

#include <QTest>

using namespace kettora;

class TstLocale : public QObject {
    Q_OBJECT
  private slots:
    void finnishSeparator() {
        const QChar sep = TimeSeparatorFor(QLocale::system());
        QCOMPARE(sep, QChar('.'));
        QCOMPARE(CommandLinePreset({QStringLiteral("kettora"), QStringLiteral("3.30")}, sep), 210);
        QCOMPARE(CommandLinePreset({QStringLiteral("kettora"), QStringLiteral("3:30")}, sep), 0);
    }
};

QTEST_GUILESS_MAIN(TstLocale)
#include "tst_locale.moc"
