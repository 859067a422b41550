#include "platform/files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <array>
#include <memory>
#include <random>

namespace platform {
namespace {

FileWriteResult Failed(int error) { return FileWriteResult{false, std::strerror(error)}; }

// The temporary file a signal handler has to remove. Only one write is under way at a time
// (the render tool writes one file); the handler reads it, so it is a plain array that is
// complete before the handlers are installed and cleared after they are removed.
char g_pendingTemp[4096];

void RemovePendingTempAndDie(int signal) {
    if (g_pendingTemp[0] != '\0') unlink(g_pendingTemp);
    std::signal(signal, SIG_DFL);
    raise(signal);
}

// While alive: the signals that would end the program remove the temporary file first, and
// SIGXFSZ is ignored so that a write past the file-size limit fails with EFBIG.
class PendingTempGuard {
public:
    explicit PendingTempGuard(const std::string& temp) {
        if (temp.size() < sizeof g_pendingTemp) std::memcpy(g_pendingTemp, temp.c_str(), temp.size() + 1);
        struct sigaction remove {};
        remove.sa_handler = RemovePendingTempAndDie;
        sigemptyset(&remove.sa_mask);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &remove, &saved_[i]);
        sigaction(SIGXFSZ, &ignore, &savedXfsz_);
    }
    ~PendingTempGuard() {
        for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &saved_[i], nullptr);
        sigaction(SIGXFSZ, &savedXfsz_, nullptr);
        g_pendingTemp[0] = '\0';
    }
    PendingTempGuard(const PendingTempGuard&) = delete;
    PendingTempGuard& operator=(const PendingTempGuard&) = delete;

private:
    static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, 3> saved_{};
    struct sigaction savedXfsz_ {};
};

// The file a path finally names: symbolic links resolved when they lead somewhere.
std::string ResolvedTarget(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a new, hidden file beside the target with a name nobody else holds.
int CreateTemp(const std::string& target, std::string* tempPath) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::mt19937 pick(entropy());
    std::uniform_int_distribution<int> letter(0, int(sizeof kLetters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(8, 'x');
        for (char& c : suffix) c = kLetters[letter(pick)];
        *tempPath = FolderOf(target) + "/." + NameOf(target) + "." + suffix + ".tmp";
        const int fd = open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes into an existing file that is no regular file: there is nothing to rename over.
FileWriteResult WriteInPlace(const std::string& target, std::span<const char> bytes) {
    const int fd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Failed(errno);
    PendingTempGuard noSizeSignal("");  // no temporary file; only SIGXFSZ ignored
    FileWriteResult result = WriteAll(fd, bytes);
    if (close(fd) != 0 && result.ok) result = Failed(errno);
    return result;
}

}  // namespace

FileWriteResult WriteAll(int fd, std::span<const char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Failed(errno);
        }
        if (n == 0) return Failed(EIO);
        done += std::size_t(n);
    }
    return {};
}

FileWriteResult ReplaceFile(const std::string& path, std::span<const char> bytes) {
    if (path.empty()) return Failed(ENOENT);
    const std::string target = ResolvedTarget(path);
    struct stat existing {};
    const bool exists = stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return Failed(EISDIR);
    if (exists && !S_ISREG(existing.st_mode)) return WriteInPlace(target, bytes);

    std::string temp;
    const int fd = CreateTemp(target, &temp);
    if (fd < 0) return Failed(errno);
    PendingTempGuard guard(temp);
    FileWriteResult result;
    if (exists && fchmod(fd, existing.st_mode & 07777) != 0) result = Failed(errno);
    if (result.ok) result = WriteAll(fd, bytes);
    // The data must be on disk before the name moves to it, or a crash could leave an empty
    // file under the old name; some file systems report a full disk only here.
    if (result.ok && fsync(fd) != 0) result = Failed(errno);
    if (close(fd) != 0 && result.ok) result = Failed(errno);
    if (result.ok && rename(temp.c_str(), target.c_str()) != 0) result = Failed(errno);
    if (!result.ok) unlink(temp.c_str());
    return result;
}

}  // namespace platform
