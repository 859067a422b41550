// Live input as plain logic: bytes cut into numbered lines, what each line means, and how
// reports of bad lines are kept to one a second.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/live_input/bad_line_reports.h"
#include "app/live_input/height_line.h"
#include "app/live_input/line_splitter.h"

namespace {

using app::InputLine;

std::vector<InputLine> Split(const std::vector<std::string>& chunks, bool finish,
                             std::size_t maxBytes = 8) {
    app::LineSplitter splitter(maxBytes);
    std::vector<InputLine> lines;
    const auto keep = [&](const InputLine& line) { lines.push_back(line); };
    for (const auto& chunk : chunks) splitter.Feed(chunk, keep);
    if (finish) splitter.Finish(keep);
    return lines;
}

std::string Describe(const std::vector<InputLine>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += std::to_string(line.number) + (line.tooLong ? "!" : ":") + line.text + "|";
    return text;
}

TEST(LineSplitter, CutsChunksIntoNumberedLinesWhateverTheChunkBoundaries) {
    struct Case {
        std::vector<std::string> chunks;
        bool finish;
        std::string lines;
    };
    const Case cases[] = {
        {{"1\n22\n"}, false, "1:1|2:22|"},
        {{"1", "2", "\n3", "\n"}, false, "1:12|2:3|"},
        {{"a\r\nb\r\n"}, false, "1:a|2:b|"},             // CR LF line ends
        {{"\n\n"}, false, "1:|2:|"},                     // empty lines are counted
        {{"5\n6"}, false, "1:5|"},                       // the unfinished line waits
        {{"5\n6"}, true, "1:5|2:6|"},                    // and is completed at the end
        {{"12345678\n"}, false, "1:12345678|"},          // exactly the limit
        {{"12345678\r\n"}, false, "1:12345678|"},        // the limit, before CR LF
        {{"123456789\n7\n"}, false, "1!12345678|2:7|"},  // one byte over
        {{"1234", "5678", "9abc", "\n7\n"}, false, "1!12345678|2:7|"},
        {{std::string(100000, 'x') + "\n1\n"}, false, "1!xxxxxxxx|2:1|"},
        {{std::string(100000, 'x')}, true, "1!xxxxxxxx|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(Describe(Split(c.chunks, c.finish)), c.lines);
    }
}

TEST(LineSplitter, ARestartDropsTheUnfinishedLineAndNumbersFromOne) {
    app::LineSplitter splitter(8);
    std::vector<InputLine> lines;
    const auto keep = [&](const InputLine& line) { lines.push_back(line); };
    splitter.Feed("1\n2\n3", keep);
    splitter.Restart();
    splitter.Feed("4\n", keep);
    EXPECT_EQ(Describe(lines), "1:1|2:2|1:4|");
}

app::HeightLine Read(const std::string& text, bool tooLong = false) {
    return app::ReadHeightLine(InputLine{7, text, tooLong}, "standard input");
}

TEST(HeightLine, ReadsOneDecimalNumberWithBlanksAroundIt) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {{"42", 42},   {"  17.5\t", 17.5}, {"-3", -3},        {"+0.25", 0.25},
                          {"1e2", 100}, {"\t\t0", 0},       {"1e-320", 1e-320}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto line = Read(c.text);
        ASSERT_EQ(line.kind, app::HeightLine::Kind::Height) << line.problem;
        EXPECT_EQ(line.value, c.value);
    }
}

TEST(HeightLine, SkipsEmptyAndCommentLines) {
    for (const char* text : {"", "   ", "\t", "# crane 3", "  #", "#42"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Read(text).kind, app::HeightLine::Kind::Skipped);
    }
}

TEST(HeightLine, RefusesWhatIsNoFiniteNumberNamingTheSourceAndLine) {
    struct Case {
        std::string text;
        bool tooLong;
        const char* inProblem;
    };
    const Case cases[] = {
        {"abc", false, "not 'abc'"},
        {"12 m", false, "not '12 m'"},
        {"1,5", false, "not '1,5'"},
        {"nan", false, "finite"},
        {"-inf", false, "finite"},
        {"1e999", false, "largest finite"},
        {"0x10", false, "not '0x10'"},
        {"12\x1b[2J", false, "not '12?[2J'"},  // a terminal escape is shown harmless
        {std::string(256, '1'), true, "longer than 256 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto line = Read(c.text, c.tooLong);
        ASSERT_EQ(line.kind, app::HeightLine::Kind::Bad);
        EXPECT_EQ(line.problem.rfind("standard input, line 7: ", 0), 0u) << line.problem;
        EXPECT_NE(line.problem.find(c.inProblem), std::string::npos) << line.problem;
        EXPECT_EQ(line.problem.find('\x1b'), std::string::npos);
    }
}

using Clock = app::BadLineReports::Clock;
using std::chrono::milliseconds;

TEST(BadLineReports, PrintsAtMostOneReportASecondAndCountsTheOthers) {
    app::BadLineReports reports;
    const Clock::time_point t0{};
    // (time, report, expected output; "" = held back)
    struct Step {
        int ms;
        const char* report;
        const char* printed;
    };
    const Step steps[] = {
        {0, "line 1", "line 1"},
        {10, "line 2", ""},
        {500, "line 3", ""},
        {999, "line 4", ""},
        {1000, "line 5", "line 5 (3 more bad lines skipped without a report before it)"},
        {1500, "line 6", ""},
        {3000, "line 7", "line 7 (1 more bad line skipped without a report before it)"},
        {5000, "line 8", "line 8"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.report);
        const auto printed = reports.Add(step.report, t0 + milliseconds(step.ms));
        EXPECT_EQ(printed.value_or(""), step.printed);
    }
}

TEST(BadLineReports, TellsTheHeldBackCountOnItsOwnOnceTheSecondIsOverOrAtTheEnd) {
    app::BadLineReports reports;
    const Clock::time_point t0{};
    EXPECT_FALSE(reports.SummaryDue());
    reports.Add("line 1", t0);
    EXPECT_FALSE(reports.SummaryDue());  // nothing held back
    reports.Add("line 2", t0 + milliseconds(100));
    reports.Add("line 3", t0 + milliseconds(200));
    ASSERT_TRUE(reports.SummaryDue());
    EXPECT_EQ(*reports.SummaryDue(), t0 + milliseconds(1000));
    EXPECT_FALSE(reports.TakeSummary(t0 + milliseconds(999)));
    EXPECT_EQ(reports.TakeSummary(t0 + milliseconds(1000)).value_or(""),
              "2 more bad lines skipped without a report");
    EXPECT_FALSE(reports.SummaryDue());
    // The summary counts as a report: the next bad line within a second is held back.
    EXPECT_FALSE(reports.Add("line 4", t0 + milliseconds(1500)));
    // At the end of the input the count is told at once.
    EXPECT_EQ(reports.TakeSummary(t0 + milliseconds(1600), true).value_or(""),
              "1 more bad line skipped without a report");
    EXPECT_FALSE(reports.TakeSummary(t0 + milliseconds(9000), true));
}

}  // namespace
