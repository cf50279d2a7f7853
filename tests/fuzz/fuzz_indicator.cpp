// libFuzzer target: scripts of property writes, loading, hover and event processing on the
// segment display control, each followed by a last composition.
#include "IndicatorScript.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

QWidget* Host = nullptr;

// Qt's warnings (odd image formats, fonts of the offscreen platform) would only slow the
// fuzzer down; a fatal message still ends the run.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(message));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    // Qt keeps argc by reference and takes its own options out of argv, so it gets a list
    // of its own rather than the fuzzer's.
    static int argc = 1;
    static char name[] = "fuzz_indicator";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    Q_UNUSED(app);
    Host = new QWidget;
    Host->resize(320, 240);
    Host->show();
    QCoreApplication::processEvents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // KETTORA_FUZZ_TRACE=1 lists the steps of each input as they are taken, to read what a
    // saved one does.
    static const bool tracing = qEnvironmentVariableIntValue("KETTORA_FUZZ_TRACE") != 0;
    const auto print = [](const QString& line) {
        std::fprintf(stderr, "  %s\n", qPrintable(line));
    };
    const QString failure = kettora::fuzz::IndicatorScriptRunner::Run(
        data, size, Host, tracing ? kettora::fuzz::IndicatorScriptRunner::Trace(print) : nullptr);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "display rule broken: %s\n", qPrintable(failure));
        std::abort();
    }
    return 0;
}
