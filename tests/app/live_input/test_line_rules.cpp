// Live input as plain logic: bytes cut into numbered lines, what each line means, and how
// reports of bad lines are kept to one a second.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/live_input/bad_line_reports.h"
#include "app/live_input/height_line.h"
#include "app/live_input/line_splitter.h"
#include "app/live_input/shown_text.h"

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
        // An over-long line is handed on as soon as it passes the limit, once.
        {{"123456789"}, false, "1!12345678|"},
        {{"12345", "6789", "abc"}, false, "1!12345678|"},
        {{"12345678\r"}, false, ""},                  // a line end may still follow
        {{"12345678\r", "x"}, false, "1!12345678|"},  // it does not
        {{"123456789", "\n5\n"}, true, "1!12345678|2:5|"},
        // A byte-order mark at the very start is dropped, even in pieces; anywhere else, or
        // incomplete, its bytes are the line's own.
        {{"\xEF\xBB\xBF"
          "37\n"},
         false,
         "1:37|"},
        {{"\xEF", "\xBB", "\xBF", "37\n"}, false, "1:37|"},
        {{"\xEF\xBB"
          "x\n"},
         false,
         "1:\xEF\xBBx|"},
        {{"\xEF\xBB"}, true, "1:\xEF\xBB|"},
        {{"1\n\xEF\xBB\xBF"
          "2\n"},
         false,
         "1:1|2:\xEF\xBB\xBF"
         "2|"},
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
        {"12\x1b[2J", false, "not '12\\x1b[2J'"},  // a terminal escape is shown harmless
        {"\xc2\x9b"
         "31m5",
         false, "not '\\xc2\\x9b31m5'"},  // and so is the one-byte CSI
        {std::string(256, '1'), true, "longer than 256 bytes, starting '11111111"},
        {std::string(256, '\0'), true, "starting '\\x00\\x00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto line = Read(c.text, c.tooLong);
        ASSERT_EQ(line.kind, app::HeightLine::Kind::Bad);
        EXPECT_EQ(line.problem.rfind("standard input, line 7: ", 0), 0u) << line.problem;
        EXPECT_NE(line.problem.find(c.inProblem), std::string::npos) << line.problem;
        EXPECT_EQ(line.problem.find('\x1b'), std::string::npos);
        EXPECT_EQ(line.problem.find("\xc2\x9b"), std::string::npos);
    }
}

TEST(ShownText, EscapesWhatATerminalWouldActOnOrNotShow) {
    struct Case {
        std::string bytes;
        const char* shown;
    };
    const Case cases[] = {
        {"12.5 m", "12.5 m"},
        {"H\xc3\xb6he \xe9\xab\x98\xe5\xba\xa6",
         "H\xc3\xb6he \xe9\xab\x98\xe5\xba\xa6"},              // UTF-8 passes
        {"a\tb\rc\x1b[2J\x7f", "a\\x09b\\x0dc\\x1b[2J\\x7f"},  // C0, DEL
        {std::string("\0z", 2), "\\x00z"},
        {"\xc2\x9b"
         "2J \xc2\x85",
         "\\xc2\\x9b2J \\xc2\\x85"},  // C1
        {"\x9b"
         "2J",
         "\\x9b2J"},  // no UTF-8
        {"\xc0\xaf \xed\xa0\x80 \xe9\xab",
         "\\xc0\\xaf \\xed\\xa0\\x80 \\xe9\\xab"},  // overlong, surrogate, cut
        {"\xef\xbb\xbf"
         "37",
         "\\xef\\xbb\\xbf37"},  // a mark inside the text
        {"\xe2\x80\xae"
         "21",
         "\\xe2\\x80\\xae21"},   // right-to-left override
        {"a\\x1b", "a\\\\x1b"},  // a backslash is doubled
    };
    for (const Case& c : cases) EXPECT_EQ(app::ShownText(c.bytes), c.shown) << c.shown;
}

using Clock = app::BadLineReports::Clock;
using std::chrono::milliseconds;

// Bad lines at given times, and what is printed for each (held back: ""), or, for a step
// without a line, what falls due then on its own.
TEST(BadLineReports, NamesALineAtMostOnceASecondWithTheCountOfThoseHeldBack) {
    struct Step {
        int ms;
        const char* line;     // a bad line, or nullptr: the reader wakes for what is due
        const char* printed;  // "" = nothing
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"bursts",
         {{0, "line 1", "line 1"},
          {10, "line 2", ""},
          {500, "line 3", ""},
          {999, "line 4", ""},
          {1000, "line 5", "line 5 (3 more bad lines since the last report)"},
          {1500, "line 6", ""},
          {3000, "line 7", "line 7 (1 more bad line since the last report)"},
          {5000, "line 8", "line 8"}}},
        // A flood over several seconds: every second names the line of that moment.
        {"flood",
         {{0, "line 1", "line 1"},
          {400, "line 2", ""},
          {800, "line 3", ""},
          {1000, nullptr, "line 3 (1 more bad line since the last report)"},
          {1200, "line 4", ""},
          {1600, "line 5", ""},
          {2000, "line 6", "line 6 (2 more bad lines since the last report)"},
          {2400, "line 7", ""},
          {3000, nullptr, "line 7"},
          {3500, nullptr, ""}}},
        // Woken before the second is over: nothing yet.
        {"early wake",
         {{0, "line 1", "line 1"},
          {100, "line 2", ""},
          {999, nullptr, ""},
          {1000, nullptr, "line 2"}}},
    };
    for (const Case& c : cases) {
        app::BadLineReports reports;
        const Clock::time_point t0{};
        for (const Step& step : c.steps) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << step.ms << " ms");
            const Clock::time_point now = t0 + milliseconds(step.ms);
            const auto printed =
                step.line ? reports.Add(step.line, now) : reports.TakeHeldBack(now);
            EXPECT_EQ(printed.value_or(""), step.printed);
        }
    }
}

TEST(BadLineReports, ABurstHandedOverAsItsLatestLineCountsTheLinesBeforeIt) {
    app::BadLineReports reports;
    const Clock::time_point t0{};
    EXPECT_EQ(reports.Add("line 1", t0, 0).value_or(""), "line 1");
    EXPECT_FALSE(reports.Add("line 500", t0 + milliseconds(10), 498));
    EXPECT_EQ(reports.TakeHeldBack(t0 + milliseconds(1000)).value_or(""),
              "line 500 (498 more bad lines since the last report)");
    EXPECT_EQ(reports.Add("line 900", t0 + milliseconds(2500), 399).value_or(""),
              "line 900 (399 more bad lines since the last report)");
}

TEST(BadLineReports, WakesWhenTheHeldBackLineIsDueAndTellsItAtTheEnd) {
    app::BadLineReports reports;
    const Clock::time_point t0{};
    EXPECT_FALSE(reports.HeldBackDue());
    reports.Add("line 1", t0);
    EXPECT_FALSE(reports.HeldBackDue());  // nothing held back
    reports.Add("line 2", t0 + milliseconds(100));
    ASSERT_TRUE(reports.HeldBackDue());
    EXPECT_EQ(*reports.HeldBackDue(), t0 + milliseconds(1000));
    // At the end of the input the held-back line is told at once.
    EXPECT_EQ(reports.TakeHeldBack(t0 + milliseconds(200), true).value_or(""), "line 2");
    EXPECT_FALSE(reports.HeldBackDue());
    EXPECT_FALSE(reports.TakeHeldBack(t0 + milliseconds(9000), true));
}

}  // namespace
