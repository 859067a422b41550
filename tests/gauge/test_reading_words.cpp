// The reading's words as the value label prints them: the program's own, the library's
// English, and a host's own through its translator.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "gauge/host/gauge_words.h"
#include "gauge/model/reading_words.h"

namespace {

TEST(ReadingWords, EachStateAndZoneInTheProgramsWordsAndInEnglish) {
    const ReadingWords program;
    const ReadingWords english = liftview::EnglishReadingWords();
    struct Row {
        ReadingState state;
        int seconds;
        QString reason;
        const char* programWords;
        const char* englishWords;
    } const rows[] = {
        {ReadingState::Waiting, 0, {}, "等待数据", "waiting for a value"},
        {ReadingState::Live, 0, {}, "实时", "live"},
        {ReadingState::Stale, 12, {}, "过时 12 秒", "stale 12 s"},
        {ReadingState::Stale, kUnknownStaleAge, {}, "过时 时间未知", "stale, age unknown"},
        {ReadingState::Lost, 0, {}, "信号丢失", "source lost"},
        {ReadingState::Lost, 0, QStringLiteral("连接被拒"), "信号丢失：连接被拒",
         "source lost: 连接被拒"},
        // A reason is printed as it is, placeholders and all.
        {ReadingState::Lost, 0, QStringLiteral("%1 %2"), "信号丢失：%1 %2", "source lost: %1 %2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.englishWords);
        EXPECT_EQ(StateWords(program, row.state, row.seconds, row.reason),
                  QString::fromUtf8(row.programWords));
        EXPECT_EQ(StateWords(english, row.state, row.seconds, row.reason),
                  QString::fromUtf8(row.englishWords));
    }
    EXPECT_EQ(ZoneWord(program, ReadingZone::Warning), QStringLiteral("警告"));
    EXPECT_EQ(ZoneWord(program, ReadingZone::Limit), QStringLiteral("超限"));
    EXPECT_EQ(ZoneWord(english, ReadingZone::Normal), QStringLiteral("normal"));
    EXPECT_EQ(ZoneWord(english, ReadingZone::Warning), QStringLiteral("warning"));
    EXPECT_EQ(ZoneWord(english, ReadingZone::Limit), QStringLiteral("limit"));
}

// A host's translator for the gauge's context gives the words it has; the others stay.
TEST(ReadingWords, AHostsTranslatorGivesItsOwnWords) {
    class HostWords : public QTranslator {
    public:
        bool isEmpty() const override { return false; }
        QString translate(const char* context, const char* source, const char*,
                          int) const override {
            if (QByteArray(context) == "liftview::Gauge" && QByteArray(source) == "stale %1 s")
                return QStringLiteral("veraltet seit %1 s");
            return {};
        }
    };
    HostWords words;
    ASSERT_TRUE(QCoreApplication::installTranslator(&words));
    const ReadingWords translated = liftview::TranslatedReadingWords();
    QCoreApplication::removeTranslator(&words);
    EXPECT_EQ(StateWords(translated, ReadingState::Stale, 4), QStringLiteral("veraltet seit 4 s"));
    EXPECT_EQ(translated.warning, liftview::TranslatedReadingWords().warning);
    // Without it, the English sources again (this program carries no translation of its own).
    EXPECT_EQ(StateWords(liftview::TranslatedReadingWords(), ReadingState::Stale, 4),
              StateWords(liftview::EnglishReadingWords(), ReadingState::Stale, 4));
}

}  // namespace
