// Writing a whole file so that nobody ever sees half of it: the bytes go to a temporary file
// beside the target, and only when every write, the flush to disk and the close succeeded is
// it renamed over the target. Any failure removes the temporary file and leaves the target
// exactly as it was (or absent, when there was none).
#pragma once

#include <span>
#include <string>

namespace platform {

struct FileWriteResult {
    bool ok = true;
    std::string error;  // why not, for a message: "No space left on device"
};

// Replaces the file at `path` with `bytes`. A symbolic link is followed, so the file it
// names is replaced and the link stays. A new file gets the usual permissions (0666 less the
// umask); a replaced one keeps its permission bits. A target that exists but is no regular
// file (a device such as /dev/null, a pipe) is written in place, as nothing could be renamed
// over it; a folder is refused. While the temporary file exists, an interrupt, hang-up or
// termination removes it before the program ends, and a file-size limit makes the write
// fail instead of ending the program.
FileWriteResult ReplaceFile(const std::string& path, std::span<const char> bytes);

// Writes all of `bytes` to an open descriptor (standard output, say), retrying short writes.
FileWriteResult WriteAll(int fd, std::span<const char> bytes);

}  // namespace platform
