// `pilestab edit` from the command line: a refused file is named before any
// window opens, and the editor starts on a design and paints.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "core/design_file.h"
#include "editor/editor_fixture.h"

namespace pilestab {
namespace {

using testing::RunPilestab;

QString ReadAllText(const QString& path) { return QString::fromStdString(testing::ReadAll(path)); }

TEST(EditCommandTest, ARefusedFileIsOneLineBeforeAnyWindow) {
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.json"));
    testing::WriteAll(bad, "{\"H1\": 20}");
    const testing::ProcessRun run = RunPilestab({"edit", bad}, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, ReadDesignFile(bad.toStdString()).error + "\n");
    EXPECT_TRUE(run.out.empty());

    const testing::ProcessRun two = RunPilestab({"edit", bad, bad}, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(two.exitCode, 2);
    EXPECT_EQ(two.err.rfind("pilestab: ", 0), 0u);
}

TEST(EditCommandTest, StartsOnADesignAndPaints) {
    // The recent files go to a folder of the test, not to the user's.
    QTemporaryDir config;
    for (const QStringList& args : {QStringList{"edit", testing::Example("largest.json")}, QStringList{"edit"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const testing::ProcessRun run = RunPilestab(
            args, {"QT_QPA_PLATFORM=offscreen", "PILESTAB_EXIT_AFTER_FIRST_PAINT=1", "XDG_CONFIG_HOME=" + config.path()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
    }
    // A file given on the command line is among the recent ones.
    const QString kept = ReadAllText(config.filePath(QStringLiteral("pilestab/pilestab.conf")));
    EXPECT_TRUE(kept.contains(QStringLiteral("largest.json"))) << kept.toStdString();
}

TEST(EditCommandTest, TheUsageNamesIt) {
    const testing::ProcessRun run = RunPilestab({"--help"});
    EXPECT_NE(run.out.find("  pilestab edit [DESIGN.json]\n"), std::string::npos);
}

}  // namespace
}  // namespace pilestab
