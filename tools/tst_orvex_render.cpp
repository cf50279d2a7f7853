/*
 * Builds a Qt Test program whose generated main runs one test object.
 */
#include <QTest>
class TestOrvexRender : public QObject {
    Q_OBJECT
};
QTEST_MAIN(TestOrvexRender)
#include "tst_orvex_render.moc"
