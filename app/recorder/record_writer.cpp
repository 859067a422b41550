#include "app/recorder/record_writer.h"

#include <algorithm>

#include "platform/threads/thread_name.h"

namespace recorder {
namespace {

using namespace std::chrono_literals;
// The most a killed program may lose, and the pause before a failing file is tried again.
constexpr auto kCommitPeriod = 1s;
// Retention runs after a write, at most this often: a settled program is never woken for it.
constexpr auto kRetentionPeriod = 1h;

}  // namespace

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

RecordWriter::RecordWriter(WriterSettings settings, StatusSink status)
    : settings_(std::move(settings)), status_(std::move(status)), thread_([this] { Run(); }) {}

RecordWriter::~RecordWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void RecordWriter::Post(Row row) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(row));
    }
    wake_.notify_one();
}

void RecordWriter::Run() {
    platform::NameThisThread("liftview-record");
    std::vector<Row> waiting;
    auto lastCommit = std::chrono::steady_clock::now() - kCommitPeriod;
    for (;;) {
        bool stop = false;
        {
            std::unique_lock lock(mutex_);
            if (health_.failing) {
                wake_.wait_for(lock, kCommitPeriod, [this] { return stopping_; });
            } else {
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                // A batch a second: what comes meanwhile joins it.
                wake_.wait_until(lock, lastCommit + kCommitPeriod, [this] { return stopping_; });
            }
            std::move(queue_.begin(), queue_.end(), std::back_inserter(waiting));
            queue_.clear();
            stop = stopping_;
        }
        if (waiting.size() > settings_.maxWaiting) {
            const std::size_t excess = waiting.size() - settings_.maxWaiting;
            waiting.erase(waiting.begin(), waiting.begin() + std::ptrdiff_t(excess));
            dropped_ += excess;
            failedAfter_ -= std::min(failedAfter_, excess);
        }
        if (!waiting.empty() || health_.failing) {
            if (Write(waiting)) waiting.clear();
            lastCommit = std::chrono::steady_clock::now();
        }
        if (stop) return;
    }
}

bool RecordWriter::Write(std::vector<Row>& rows) {
    std::optional<WriteFailure> failure;
    if (!db_) {
        std::string error;
        db_ = RecordDatabase::Open(settings_.path, RecordDatabase::Mode::Write, error);
        if (!db_) failure = WriteFailure{error, false};
    }
    if (!failure && !health_.failing) failure = db_->Append(rows);
    if (!failure && health_.failing) {
        // Where the file failed and that it takes rows again, in the chain like the rest.
        EventRow failed{failedAtMs_, "recording", "file", "failed", "", health_.text,
                        std::nullopt, ""};
        EventRow resumed{NowMs(), "recording", "file", "resumed", "failed",
                         dropped_ ? std::to_string(dropped_) + " rows lost" : "", std::nullopt,
                         ""};
        const std::size_t before = std::min(failedAfter_, rows.size());
        std::vector<Row> batch;
        batch.reserve(rows.size() + 2);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (i == before) batch.emplace_back(std::move(failed));
            batch.push_back(rows[i]);
        }
        if (before == rows.size()) batch.emplace_back(std::move(failed));
        batch.emplace_back(std::move(resumed));
        failure = db_->Append(batch);
    }
    if (failure) {
        if (!health_.failing) {
            failedAtMs_ = NowMs();
            failedAfter_ = rows.size();
            health_ = {true, failure->full, failure->text};
            status_(health_);
        }
        // A file that could not be opened is tried afresh next time.
        if (db_ && !failure->full) db_.reset();
        return false;
    }
    if (health_.failing) {
        health_ = {};
        dropped_ = 0;
        status_(health_);
    }
    const auto now = std::chrono::steady_clock::now();
    if (!retentionDone_ || now - lastRetention_ >= kRetentionPeriod) {
        retentionDone_ = true;
        lastRetention_ = now;
        db_->ApplyRetention(settings_.retention, NowMs());
    }
    return true;
}

}  // namespace recorder
