// Every argument the render tool refuses: exit code 2, the option at fault named, no file.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "tests/tools/render_tool_runner.h"

namespace {

struct BadArguments {
    QStringList args;  // "OUT" stands for a file in a fresh folder
    const char* names; // what the message must name
};

std::vector<BadArguments> BadRows() {
    const QStringList size = {"--size", "200x300"};
    const QStringList out = {"-o", "OUT"};
    auto gauge = [&](QStringList middle) { return QStringList{"gauge"} + middle + size + out; };
    auto intro = [&](QString digit) {
        return QStringList{"intro", "--digit", digit} + size + out;
    };
    auto sized = [&](QString text) {
        return QStringList{"gauge", "--value", "37", "--size", text} + out;
    };
    return {
        {gauge({"--value", "nan"}), "--value: must be a finite number"},
        {gauge({"--value", "inf"}), "--value: must be a finite number"},
        {gauge({"--value", "-inf"}), "--value: must be a finite number"},
        {gauge({"--value", "1e400"}), "--value: '1e400' is beyond the largest finite number"},
        {gauge({"--value", "37m"}), "--value: expects a decimal number"},
        {gauge({"--value", ""}), "--value: expects a decimal number"},
        {gauge({"--value", "1", "--min", "nan"}), "--min: must be a finite number"},
        {gauge({"--value", "1", "--max", "inf"}), "--max: must be a finite number"},
        {gauge({"--value", "1", "--min", "5", "--max", "1"}), "--min: the range runs from"},
        {gauge({"--value", "1", "--value", "2"}), "--value: given twice"},
        {gauge({"--value", "1", "--colour", "red"}), "--colour: unknown option"},
        {gauge({"--value", "1", "--state", "frozen"}), "--state: expects waiting, live, stale or lost"},
        {gauge({"--value", "1", "--age", "5"}), "--age: only goes with --state stale"},
        {gauge({"--value", "1", "--state", "lost", "--age", "5"}), "--age: only goes with --state stale"},
        {gauge({"--value", "1", "--state", "stale", "--age", "-1"}), "--age: '-1' is not a number of seconds"},
        {gauge({"--value", "1", "--state", "stale", "--reason", "x"}), "--reason: only goes with --state lost"},
        {gauge({"--value", "1", "--theme", "auto"}), "--theme: expects day or night, not 'auto'"},
        {gauge({"--value", "1", "--words", "de"}), "--words: expects zh or en, not 'de'"},
        {gauge({"--value", "1", "--upper-warning", "9", "--upper-limit", "8"}),
         "--upper-warning must not lie above --upper-limit"},
        {gauge({"--value", "1", "--lower-limit", "nan"}), "--lower-limit: must be a finite number"},
        {QStringList{"gauge", "--value", "1"} + out, "--size: is required"},
        {QStringList{"gauge", "--value", "1"} + size + QStringList{"-o"}, "-o: needs a value"},
        {sized("+200x+300"), "--size: expects WIDTHxHEIGHT"},
        {sized(" 200x 300"), "--size: expects WIDTHxHEIGHT"},
        {sized("200x-300"), "--size: expects WIDTHxHEIGHT"},
        {sized("0x300"), "--size: '0x300' must be at least 1 pixel"},
        {sized("40000x10"), "--size: '40000x10' is too large: at most 32767 pixels a side"},
        {sized("16384x16384"), "--size: '16384x16384' is too large: a frame may take at most 512 MiB"},
        {QStringList{"gauge", "--value", "37"} + size + QStringList{"-o", "OUT.jpgx"},
         "names no image format this tool writes ('jpgx')"},
        {intro("2147483647"), "--digit: expects one digit from 0 to 9"},
        {intro("-7"), "--digit: expects one digit from 0 to 9"},
        {intro("10"), "--digit: expects one digit from 0 to 9"},
        {{}, "no command given"},
        {{"bogus"}, "unknown command 'bogus'"},
    };
}

TEST(RenderToolArguments, EachBadFormIsAUsageErrorNamingItsOptionAndWritesNothing) {
    for (const BadArguments& row : BadRows()) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QStringList args = row.args;
        for (QString& a : args) a.replace("OUT", folder.filePath("frame"));
        SCOPED_TRACE(args.join(' ').toStdString());
        const ToolRun run = RunRenderTool(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(row.names))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
}

TEST(RenderToolArguments, AcceptsSubnormalsWideRangesAndEveryDigit) {
    const QStringList good[] = {
        {"gauge", "--value", "1e-320", "--size", "60x90", "-o", "-"},
        {"gauge", "--value", "0", "--min", "-1e308", "--max", "1e308", "--size", "60x90", "-o", "-"},
        {"gauge", "--value", "5", "--min", "5", "--max", "5", "--size", "60x90", "-o", "-"},
        {"intro", "--digit", "0", "--size", "60x90", "-o", "-"},
        {"intro", "--digit=9", "--size=60x90", "-o", "-"},
    };
    for (const QStringList& args : good) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ToolRun run = RunRenderTool(args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(QImage::fromData(run.out, "png").size(), QSize(60, 90));
    }
}

TEST(RenderToolArguments, StatesAndLimitsEachDrawAnotherPictureAndLiveIsTheDefault) {
    const QStringList frame = {"gauge", "--value", "95", "--size", "120x180", "-o", "-"};
    const QStringList variants[] = {
        {"--state", "waiting"},
        {"--state", "stale"},
        {"--state", "stale", "--age", "12.9"},  // whole seconds: the same as 12
        {"--state", "stale", "--age", "13"},
        {"--state", "lost"},
        {"--upper-warning", "90"},
        {"--upper-limit", "90"},
        {"--upper-limit", "150"},  // beyond the range: marked at the bar's top
        {"--lower-limit", "-20"},
        {"--state", "stale", "--age", "unknown"},
        {"--state", "lost", "--reason", "连接被拒"},
        {"--state", "lost", "--reason", "无应答"},
        {"--theme", "day"},
        {"--theme", "night"},
        {"--state", "waiting", "--words", "en"},
        {"--state", "lost", "--words", "en"},
        {"--upper-warning", "10", "--words", "en"},
    };
    // Lost before any value: no hook, the state's words alone; --value stays required for
    // every other state.
    const QStringList noValue = {"gauge", "--state", "lost", "--reason", "连接被拒", "--size",
                                 "120x180", "-o", "-"};
    const ToolRun lostEarly = RunRenderTool(noValue);
    ASSERT_EQ(lostEarly.exitCode, 0) << lostEarly.err.toStdString();
    EXPECT_NE(RunRenderTool(QStringList{"gauge", "--state", "stale", "--size", "120x180", "-o", "-"})
                  .exitCode,
              0);
    const ToolRun plain = RunRenderTool(frame);
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    const ToolRun live = RunRenderTool(frame + QStringList{"--state", "live"});
    EXPECT_EQ(live.out, plain.out);
    QList<QByteArray> seen = {plain.out};
    for (const QStringList& variant : variants) {
        SCOPED_TRACE(variant.join(' ').toStdString());
        const ToolRun run = RunRenderTool(frame + variant);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(seen.contains(run.out));
        seen.push_back(run.out);
    }
    EXPECT_FALSE(seen.contains(lostEarly.out));
    // An age is drawn in whole seconds.
    EXPECT_EQ(RunRenderTool(frame + QStringList{"--state", "stale", "--age", "12"}).out, seen[3]);
    // The program's words are the default; a live reading in the normal zone prints none.
    EXPECT_EQ(RunRenderTool(frame + QStringList{"--words", "zh"}).out, plain.out);
    EXPECT_EQ(RunRenderTool(frame + QStringList{"--words", "en"}).out, plain.out);
}

TEST(RenderToolArguments, HelpAndVersionAnswerOnStandardOutputWithZero) {
    struct Row {
        QStringList args;
        const char* starts;
    } const rows[] = {
        {{"--help"}, "usage: liftview-render gauge"},
        {{"gauge", "--value", "nan", "--help"}, "usage: liftview-render gauge"},
        {{"intro", "--help"}, "usage: liftview-render gauge"},
        {{"--version"}, "liftview-render 1.0.0.1\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args.join(' ').toStdString());
        const ToolRun run = RunRenderTool(row.args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.startsWith(row.starts)) << run.out.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

TEST(RenderToolArguments, TheFormatFollowsTheExtension) {
    QTemporaryDir folder;
    for (const char* format : {"png", "bmp", "ppm", "jpg"}) {
        const QString path = folder.filePath(QString("frame.") + format);
        const ToolRun run = RunRenderTool({"gauge", "--value", "37", "--size", "200x300", "-o", path});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(4);
        const QByteArray want = QByteArray(format) == "png"   ? QByteArray("\x89PNG")
                                : QByteArray(format) == "bmp" ? QByteArray("BM")
                                : QByteArray(format) == "ppm" ? QByteArray("P6")
                                                              : QByteArray("\xFF\xD8\xFF");
        EXPECT_TRUE(head.startsWith(want)) << format;
    }
}

}  // namespace
