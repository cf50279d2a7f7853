// Runs a program to its end and keeps what it wrote, for the tests of the installed files
// and of the command line.
#pragma once

#include <QProcess>

struct ProgramRun {
    int status = -1; // the exit code; -1 when the program crashed or did not end in time
    QByteArray out;
    QByteArray err;
};

// The caller's environment without a display: a program that tried to open a window here
// would fail instead of showing one.
inline QProcessEnvironment EnvironmentWithoutDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    return env;
}

inline ProgramRun RunProgram(const QString& program, const QStringList& args,
                             const QProcessEnvironment& env = EnvironmentWithoutDisplay(),
                             int timeoutMs = 30000) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}
