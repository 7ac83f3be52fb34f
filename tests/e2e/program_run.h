#pragma once
// One headless run of the built program on its simulated Mac, as scripts/run starts it: offscreen,
// a script of input (OVINTA_SCRIPT) played by the program's own script player, a fresh
// configuration folder, and "--report" onto an empty report file. The program puts its report
// two folders above its bundle, so every run gets a bundle of its own in a folder of its own
// (the executable linked in, the resources shared), and runs never write into each other's file.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace ovinta::test {

class ProgramRun {
public:
    ProgramRun();

    // Runs the script to its end, on the default scenario or the one at `scenarioPath`; false when
    // the program could not start or did not end.
    bool play(const QString& scriptPath, const QString& scenarioPath = {});

    int exitCode() const { return exitCode_; }
    // What the program wrote to its standard error and output.
    const QString& output() const { return output_; }
    // The report's lines without their time stamps, in the order they were written.
    QStringList reportLines() const;
    const QString& problem() const { return problem_; }

private:
    bool makeBundle();

    QTemporaryDir dir_;
    QString executable_;
    QString report_;
    int exitCode_ = -1;
    QString output_;
    QString problem_;
};

}  // namespace ovinta::test
