// `pilestab` and `pilestab DESIGN.json` bring up their first window and
// paint it, on every core or on one alone: the font configuration is read in
// a thread placed away from the core of the start-up, and where there is no
// other core it must still start, and the window still come up.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <sched.h>

#include "pilestab_process.h"

namespace pilestab {
namespace {

struct StartCase {
    const char* name;
    QStringList args;
    bool oneCore;
};

ProcessRun StartWindows(const StartCase& c, const QString& configFolder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("PILESTAB_EXIT_AFTER_FIRST_PAINT", "1");
    env.insert("XDG_CONFIG_HOME", configFolder);
    QProcess p;
    p.setProcessEnvironment(env);
    if (c.oneCore) {
        p.setChildProcessModifier([] {
            cpu_set_t cores;
            if (sched_getaffinity(0, sizeof cores, &cores) != 0) return;
            for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
                if (!CPU_ISSET(cpu, &cores)) continue;
                CPU_ZERO(&cores);
                CPU_SET(cpu, &cores);
                sched_setaffinity(0, sizeof cores, &cores);
                return;
            }
        });
    }
    p.start(QStringLiteral(PILESTAB_BINARY), c.args);
    ProcessRun run;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << c.name << ": the first window did not come up";
        return run;
    }
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.err = p.readAllStandardError().toStdString();
    return run;
}

TEST(WindowsStartTest, TheFirstWindowIsPaintedOnAnyNumberOfCores) {
    const QStringList design{Example("largest.json")};
    const StartCase cases[] = {
        {"no design, every core", {}, false},
        {"no design, one core", {}, true},
        {"a design, one core", design, true},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir config;
        const ProcessRun run = StartWindows(c, config.path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
    }
}

}  // namespace
}  // namespace pilestab
