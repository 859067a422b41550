// What a network source's feed handed to the UI thread, in order: heights, losses in the
// words the gauge shows, and messages. Messages that come from a source's own thread are
// queued to the UI thread before they are kept.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <cmath>
#include <string>
#include <vector>

#include "app/live_input/feed_fault.h"
#include "app/live_input/reading_feed.h"

struct FeedRecord {
    std::vector<double> heights;
    std::vector<app::MeasuredHeight> measured;  // the same heights with what is known of their age
    std::vector<std::string> losses;
    std::vector<std::string> messages;

    app::ReadingFeed::Sinks Sinks() {
        return {[this](const app::MeasuredHeight& h) {
                    heights.push_back(h.height);
                    measured.push_back(h);
                },
                [this](const app::FeedFault& fault) {
                    losses.push_back(app::FaultWords(fault).toStdString());
                },
                [this](const std::string& text) {
                    if (QThread::currentThread() == qApp->thread()) {
                        messages.push_back(text);
                        return;
                    }
                    QMetaObject::invokeMethod(
                        qApp, [this, text] { messages.push_back(text); }, Qt::QueuedConnection);
                }};
    }
    bool Last(double value) const {
        return !heights.empty() && std::abs(heights.back() - value) < 1e-9;
    }
    bool HasHeight(double value) const {
        for (double h : heights)
            if (std::abs(h - value) < 1e-6) return true;
        return false;
    }
    int MessagesWith(const std::string& part) const {
        int n = 0;
        for (const auto& m : messages) n += m.find(part) != std::string::npos;
        return n;
    }
    // Everything told, for a failing check's message.
    std::string Told() const {
        std::string all;
        for (const auto& m : messages) all += m + "\n";
        for (const auto& l : losses) all += "lost: " + l + "\n";
        return all;
    }
};
