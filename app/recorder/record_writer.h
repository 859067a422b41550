// The recorder's writer thread: rows handed over from the UI thread are written in batches,
// at most one commit a second, so a killed program loses at most the last second. It sleeps
// without a time limit while nothing is handed over; only a failing file makes it try again
// once a second. A failure never reaches the display: it is told to the status sink, the
// rows wait in memory (the oldest let go beyond a bound), and the recording says when it
// resumed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/recorder/record_database.h"

namespace recorder {

struct WriterSettings {
    std::string path;
    RetentionRule retention;
    // Rows kept in memory while the file cannot take them; older ones go first beyond it.
    std::size_t maxWaiting = 200000;
};

// The file's health as the writer last found it.
struct WriterStatus {
    bool failing = false;
    bool full = false;  // a full disk or the file size limit, rather than a locked file
    std::string text;   // the database's words for the failure
};

class RecordWriter {
public:
    // Called on the writer thread at each change of health (failing, then writing again).
    using StatusSink = std::function<void(const WriterStatus&)>;

    RecordWriter(WriterSettings settings, StatusSink status);
    // Writes what was handed over, then ends the thread.
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // Any thread; never waits for the disk.
    void Post(Row row);

private:
    void Run();
    // Writes `rows` (opening the file first when needed); true when they are on disk.
    bool Write(std::vector<Row>& rows);

    const WriterSettings settings_;
    const StatusSink status_;

    // Hands rows from the UI thread to the writer thread; guards queue_ and stopping_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Row> queue_;
    bool stopping_ = false;

    // The writer thread's own.
    std::unique_ptr<RecordDatabase> db_;
    WriterStatus health_;
    std::int64_t failedAtMs_ = 0;
    std::size_t dropped_ = 0;
    std::size_t failedAfter_ = 0;  // how many waiting rows came before the failure
    std::chrono::steady_clock::time_point lastRetention_{};
    bool retentionDone_ = false;

    std::thread thread_;  // last: starts once everything above is set
};

// The wall clock as the recording keeps it: UTC milliseconds since 1970.
std::int64_t NowMs();

}  // namespace recorder
