// A scenario that cannot be read stops the program before anything starts: one line names the
// file and the place of its first fault, the exit code says it failed, and nothing crashes.
#include "e2e/program_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ovinta::test {
namespace {

struct Broken {
    const char* name;
    QByteArray json;    // empty: no file at all
    const char* where;  // what the one line must name after the file
};

const Broken broken[] = {
    {"not JSON", "{\"screens\": [", "scenario"},
    {"a wrong type deep inside",
     R"({"screens":[{"frame":[0,0,1440,900]}],
         "applications":[{"name":"Safari","windows":[{"title":"x","frame":"wide"}]}]})",
     "applications[0].windows[0].frame"},
    {"a missing required key", R"({"screens":[{"name":"A"}]})", "screens[0].frame"},
    {"no file", "", "scenario"},
};

TEST(BrokenScenarioRun, EndsAtOnceWithOneLineNamingTheFault) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = QDir(dir.path()).filePath(QStringLiteral("script.json"));
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[]");
    }
    for (const Broken& c : broken) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(dir.path()).filePath(QString::fromUtf8(c.name) + QStringLiteral(".json"));
        if (!c.json.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.json);
        }
        ProgramRun run;
        ASSERT_TRUE(run.play(script, path)) << run.problem().toStdString();
        EXPECT_NE(run.exitCode(), 0);
        EXPECT_GT(run.exitCode(), 0) << "ended by a signal";
        const QString line = run.output().trimmed();
        EXPECT_FALSE(line.contains(QLatin1Char('\n'))) << line.toStdString();
        EXPECT_TRUE(line.contains(path)) << line.toStdString();
        EXPECT_TRUE(line.contains(QString::fromUtf8(c.where))) << line.toStdString();
        EXPECT_TRUE(run.reportLines().isEmpty());
    }
}

}  // namespace
}  // namespace ovinta::test
