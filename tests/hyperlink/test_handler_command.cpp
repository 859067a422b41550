// From the web-page handler's Exec line and a URL to the argument vector that is run.
#include <gtest/gtest.h>

#include "hyperlink/handler_command.h"

using hyperlink::BuildHandlerArgv;
using hyperlink::CutAtPlaceholder;

TEST(CutAtPlaceholder, KeepsWhatComesBeforeThePlaceholder) {
    struct Case {
        const char* exec;
        const char* kept;
    };
    const Case cases[] = {
        // Quoted placeholder: cut at the opening quote; the switches after it are lost.
        {"browser --new \"%u\" --private", "browser --new "},
        // Bare placeholder: cut at the percent sign.
        {"browser %U --x", "browser "},
        {"browser %f", "browser "},
        {"browser %F", "browser "},
        // The kept part ends with two blanks: the URL will follow a blank of its own.
        {"browser -x  %u", "browser -x  "},
        // No placeholder: the whole line.
        {"browser --new-window", "browser --new-window"},
        {"", ""},
        {"%u", ""},
        // The quoted form is looked for first, even after a bare one.
        {"a %u b \"%F\" c", "a %u b "},
        // The first of several.
        {"a %f b %u", "a "},
        // "%%u" is a literal percent followed by u, not a placeholder.
        {"a %%u b %u", "a %%u b "},
        {"a %%u", "a %%u"},
        // Other field codes are no placeholders.
        {"a %i %c %k", "a %i %c %k"},
        {"a \"%x\" %u", "a \"%x\" "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutAtPlaceholder(QString::fromUtf8(c.exec)), QString::fromUtf8(c.kept))
            << c.exec;
    }
}

TEST(BuildHandlerArgv, TheUrlIsOneIntactArgumentAfterTheSplitCommand) {
    const QString urls[] = {
        QStringLiteral("http://example.test/a b"),
        QStringLiteral("http://example.test/?q=\"x\"&y='z'"),
        QStringLiteral("a;b && c | d"),
        QStringLiteral("$(touch pwned) `id` ${HOME}"),
        QStringLiteral("-leading --help"),
        QStringLiteral("%u %% \\ \" end\\"),
        QStringLiteral(""),
        QStringLiteral("mailto:info@liftview.example"),
    };
    for (const QString& url : urls) {
        const auto argv =
            BuildHandlerArgv(QStringLiteral("\"/opt/my browser/run\" --new \"%u\" --private"), url);
        ASSERT_TRUE(argv) << url.toStdString();
        EXPECT_EQ(*argv, (QStringList{QStringLiteral("/opt/my browser/run"),
                                      QStringLiteral("--new"), url}))
            << url.toStdString();
    }
}

TEST(BuildHandlerArgv, SplitsAndResolvesTheKeptPart) {
    struct Case {
        const char* exec;
        std::optional<QStringList> expected;  // before the URL
    };
    const Case cases[] = {
        {"browser", QStringList{"browser"}},
        {"browser  -a   'b c' \"d\\\"e\" %u", QStringList{"browser", "-a", "b c", "d\"e"}},
        // Field codes other than the placeholder go, alone or inside an argument; "%%" is "%".
        {"browser %i --name=%c%k --pct=100%% %u", QStringList{"browser", "--name=", "--pct=100%"}},
        {"browser %%", QStringList{"browser", "%"}},
        // No program is left: the URL is never run as a program.
        {"", std::nullopt},
        {"   %u", std::nullopt},
        {"%i %u", std::nullopt},
        {"\"\" %u", std::nullopt},
        // Unbalanced quotes cannot be split.
        {"\"browser %u\"", std::nullopt},
        {"browser 'x", std::nullopt},
    };
    const QString url = QStringLiteral("http://example.test/");
    for (const Case& c : cases) {
        auto expected = c.expected;
        if (expected) expected->append(url);
        EXPECT_EQ(BuildHandlerArgv(QString::fromUtf8(c.exec), url), expected) << c.exec;
    }
}

TEST(BuildHandlerArgv, ACommandOfAnyLengthIsKeptWhole) {
    const QString longArg = QString(5000, QLatin1Char('x'));
    const QString url = QStringLiteral("http://example.test/") + QString(3000, QLatin1Char('y'));
    const auto argv = BuildHandlerArgv(QStringLiteral("browser --opt=") + longArg + " %u", url);
    ASSERT_TRUE(argv);
    EXPECT_EQ(*argv, (QStringList{QStringLiteral("browser"), QStringLiteral("--opt=") + longArg, url}));
}
