// A render that cannot be written leaves everything as it was: exit 1, the old file
// unchanged, no new file, no temporary file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/tools/render_tool_runner.h"

namespace {

const QStringList kGauge200x300 = {"gauge", "--value", "37", "--size", "200x300", "-o"};
const QByteArray kOldContents = "the old frame, which must survive\n";

QStringList EntriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

QByteArray ContentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(RenderToolWrites, ReplacesTheTargetWholeKeepingItsPermissions) {
    QTemporaryDir folder;
    const QString target = folder.filePath("frame.png");
    WriteFile(target, kOldContents);
    ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0640), 0);

    const ToolRun run = RunRenderTool(kGauge200x300 + QStringList{target});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QImage(target).size(), QSize(200, 300));
    EXPECT_EQ(EntriesOf(folder.path()), QStringList{"frame.png"});
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(RenderToolWrites, FollowsASymbolicLinkAndKeepsIt) {
    QTemporaryDir folder;
    const QString real = folder.filePath("real.png");
    const QString link = folder.filePath("link.png");
    WriteFile(real, kOldContents);
    ASSERT_TRUE(QFile::link(real, link));

    const ToolRun run = RunRenderTool(kGauge200x300 + QStringList{link});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QImage(real).size(), QSize(200, 300));
    EXPECT_EQ(EntriesOf(folder.path()), (QStringList{"link.png", "real.png"}));
}

TEST(RenderToolWrites, AFullDeviceFailsWithOneAndStaysADevice) {
    const ToolRun run = RunRenderTool(kGauge200x300 + QStringList{"/dev/full"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("cannot write '/dev/full': No space left on device"))
        << run.err.toStdString();
    struct stat st {};
    ASSERT_EQ(stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// A file-size limit of 1 KiB, well under the frame's PNG, with and without an old file.
TEST(RenderToolWrites, AFileSizeLimitLeavesTheOldFileAndNoOther) {
    for (const bool withOld : {true, false}) {
        SCOPED_TRACE(withOld ? "an old file" : "no old file");
        QTemporaryDir folder;
        const QString target = folder.filePath("frame.png");
        if (withOld) WriteFile(target, kOldContents);

        const ToolRun run = RunRenderTool(kGauge200x300 + QStringList{target}, ToolEnvironment(), [] {
            const rlimit limit{1024, 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains("File too large")) << run.err.toStdString();
        if (withOld) {
            EXPECT_EQ(ContentsOf(target), kOldContents);
            EXPECT_EQ(EntriesOf(folder.path()), QStringList{"frame.png"});
        } else {
            EXPECT_EQ(EntriesOf(folder.path()), QStringList{});
        }
    }
}

TEST(RenderToolWrites, AFolderAsTargetIsRefused) {
    QTemporaryDir folder;
    const QString target = folder.filePath("frame.png");
    ASSERT_TRUE(QDir().mkdir(target));
    const ToolRun run = RunRenderTool(kGauge200x300 + QStringList{target});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Is a directory")) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_EQ(EntriesOf(folder.path()), QStringList{"frame.png"});
}

// A folder the tool may not write into. Root may write anywhere, so as root the tool runs
// as "nobody" (uid and gid 65534), from a copy in a temporary folder: the build may lie under
// a folder that user cannot enter. As anyone else the folder loses its write permission.
TEST(RenderToolWrites, AFolderWithoutWritePermissionLeavesTheOldFileAndNoOther) {
    QTemporaryDir folder;
    const QString target = folder.filePath("frame.png");
    WriteFile(target, kOldContents);
    QTemporaryDir toolFolder;
    QString tool = QStringLiteral(LIFTVIEW_RENDER_TOOL);
    std::function<void()> asOtherUser;
    if (geteuid() == 0) {
        ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
        if (access(LIFTVIEW_RENDER_TOOL, X_OK) != 0) GTEST_SKIP() << "no tool to run";
        tool = toolFolder.filePath("liftview-render");
        ASSERT_TRUE(QFile::copy(QStringLiteral(LIFTVIEW_RENDER_TOOL), tool));
        ASSERT_EQ(chmod(QFile::encodeName(toolFolder.path()).constData(), 0755), 0);
        ASSERT_EQ(chmod(QFile::encodeName(tool).constData(), 0755), 0);
        asOtherUser = [copy = QFile::encodeName(tool)] {
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
            // As that user: a folder above the temporary one may still be closed to it, and
            // the test's own working folder may be.
            if (access(copy.constData(), X_OK) != 0 || chdir("/") != 0) _exit(98);
        };
    } else {
        ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0555), 0);
    }
    const ToolRun run = RunRenderToolAt(tool, kGauge200x300 + QStringList{target},
                                        ToolEnvironment(), asOtherUser);
    chmod(QFile::encodeName(folder.path()).constData(), 0755);
    if (run.exitCode == 99 || run.err.contains("error while loading shared libraries"))
        GTEST_SKIP() << "cannot run the tool as another user here: " << run.err.toStdString();
    if (run.exitCode == 98)
        GTEST_SKIP() << "user 65534 cannot reach " << tool.toStdString()
                     << ": a folder above it is closed to that user";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Permission denied")) << run.err.toStdString();
    EXPECT_EQ(ContentsOf(target), kOldContents);
    EXPECT_EQ(EntriesOf(folder.path()), QStringList{"frame.png"});
}

}  // namespace
