// libFuzzer target: scripts of property writes, loading, hover and event processing on the
// segment display control, each followed by a last composition, which must equal one from
// scratch.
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
    // saved one does. KETTORA_FUZZ_EXACT=1 holds the picture to one composed from scratch
    // after every step, not only after the last (about half as many inputs a second).
    // KETTORA_FUZZ_LARGE=1 lets sizes through up to the pictures the span fill's edge walk
    // needs (about two thirds as many inputs a second).
    static const bool tracing = qEnvironmentVariableIntValue("KETTORA_FUZZ_TRACE") != 0;
    static const kettora::fuzz::ScriptLimits limits = [] {
        kettora::fuzz::ScriptLimits l;
        l.exact = qEnvironmentVariableIntValue("KETTORA_FUZZ_EXACT") != 0;
        if (qEnvironmentVariableIntValue("KETTORA_FUZZ_LARGE") != 0)
            l.work = kettora::fuzz::LargeWork;
        return l;
    }();
    const auto print = [](const QString& line) {
        std::fprintf(stderr, "  %s\n", qPrintable(line));
    };
    const QString failure = kettora::fuzz::IndicatorScriptRunner::Run(
        data, size, Host, tracing ? kettora::fuzz::IndicatorScriptRunner::Trace(print) : nullptr,
        limits);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "display rule broken: %s\n", qPrintable(failure));
        std::abort();
    }
    return 0;
}
