/*
 * Reads and writes whole files through POSIX calls and reports failures by return value and log.
 * ReadText checks the opened file itself and copes with one that changes size while being read.
 * WriteTextAtomic fills a temporary file beside the target and renames it over the target, whereas
 * WriteInPlace overwrites directly. A temporary left by an interrupted atomic write is recognised
 * by its name and deleted by RemoveLeftoverTemporaries.
 */
#include "engine/platform/Files.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Memory.h"

namespace engine {
namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

// Atomic, so the observer can be set while another thread is writing a file.
std::atomic<Files::AtomicWriteObserver> atomicWriteObserver{nullptr};

bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    size_t left = text.size();
    // write may take less than it was given: if 4096 of 10000 bytes go out, the next round offers
    // the other 5904. An interrupted call is repeated; on any other error errno is left for the
    // caller to read.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; failure here does not undo a completed write.
void SyncDirectory(const std::filesystem::path& directory) {
    // A file name without a directory has an empty parent path, which stands for the current
    // directory.
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

std::optional<std::string> Files::ReadText(const std::filesystem::path& file) {
    // Opened without waiting, so that a pipe in place of the file does not block the game before
    // it is found out; for a regular file the flag changes nothing.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        Log::Warning("[Files] Cannot read " + file.string() + ": " + ErrnoText(errno));
        return std::nullopt;
    }
    struct stat status {};
    // Asked of the open descriptor rather than the path, so the file checked is the one read.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int error = errno;
        // status starts zeroed, so a mode of 0 means fstat itself failed and errno explains it;
        // otherwise the kind of file is the reason.
        Log::Warning("[Files] Cannot read " + file.string() + ": " +
                     (S_ISREG(status.st_mode) || status.st_mode == 0 ? ErrnoText(error) : std::string("it is ") + KindOf(status.st_mode)));
        ::close(fd);
        return std::nullopt;
    }
    // Read in one piece into a buffer of the size the file has; a file that grows meanwhile is
    // read to its end.
    std::string text;
    ResizeForWriting(text, static_cast<size_t>(status.st_size));
    size_t filled = 0;
    char more[4096];
    for (;;) {
        // Into the buffer while it has room, then through a small one: the texts are kept, and a
        // buffer grown to look for the end would keep its spare room.
        const bool room = filled < text.size();
        // For a steady 100-byte file the first read may fill the buffer; the next goes to the
        // small one, returns 0 and ends the loop. If 20 bytes were added meanwhile they are
        // appended, and filled and the text size both become 120, so later reads keep using the
        // small buffer.
        const ssize_t n = room ? ::read(fd, text.data() + filled, text.size() - filled) : ::read(fd, more, sizeof more);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Warning("[Files] Reading " + file.string() + " failed: " + ErrnoText(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        if (!room) text.append(more, static_cast<size_t>(n));
        filled += static_cast<size_t>(n);
    }
    ::close(fd);
    // A file that shrank after fstat leaves an unread tail, which is cut off.
    if (filled < text.size()) text.resize(filled);
    return text;
}

// A path that cannot be looked up gives a quiet false, while something of the wrong kind is also
// logged. Exists stays silent in both cases.
bool Files::IsRegularFile(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return false;
    if (S_ISREG(status.st_mode)) return true;
    Log::Warning("[Files] Cannot read " + file.string() + ": it is " + KindOf(status.st_mode));
    return false;
}

bool Files::Exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

bool Files::EnsureDirectory(const std::filesystem::path& directory) {
    std::error_code ec;
    if (std::filesystem::is_directory(directory, ec)) return true;
    std::filesystem::create_directories(directory, ec);
    // Looks again after an error, since another process may have made the directory in the
    // meantime; that counts as success.
    if (ec && !std::filesystem::is_directory(directory)) {
        Log::Error("[Files] Cannot create directory " + directory.string() + ": " + ec.message());
        return false;
    }
    return true;
}

namespace {
constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr size_t kTemporarySuffixLength = 6;  // the XXXXXX of mkostemp

// Expects a dot, a file name, the marker and six characters. In ".save.json.tmp-Ab12Cd" the marker
// is at 10, and 10 + 5 + 6 is the full length of 21. A marker position above 1 means there is a
// file name before it.
bool IsLeftoverTemporary(const std::string& name) {
    const size_t marker = name.rfind(kTemporaryMarker);
    return name.size() > 1 && name[0] == '.' && marker != std::string::npos && marker > 1 &&
           name.size() == marker + kTemporaryMarker.size() + kTemporarySuffixLength;
}
}  // namespace

// An empty ofFile selects the leftovers of every file in the directory. A temporary that
// WriteTextAtomic is still filling has the same form of name, so no such write may be under way
// here.
int Files::RemoveLeftoverTemporaries(const std::filesystem::path& directory, std::string_view ofFile) {
    std::error_code ec;
    int removed = 0;
    const std::string prefix = "." + std::string(ofFile) + std::string(kTemporaryMarker);
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Separate error codes keep trouble with one entry from ending the walk, which stops on
        // ec.
        std::error_code typeError;
        if (!IsLeftoverTemporary(name) || !it->is_regular_file(typeError)) continue;
        if (!ofFile.empty() && name.rfind(prefix, 0) != 0) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    if (removed > 0)
        Log::Info("[Files] Removed " + std::to_string(removed) + " unfinished temporary file(s) from " +
                  directory.string());
    return removed;
}

// Opening empties the file at once, so a failure midway loses the old content. Use WriteTextAtomic
// where that content must survive.
bool Files::WriteInPlace(const std::filesystem::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("[Files] Cannot open " + file.string() + " for writing: " + ErrnoText(errno));
        return false;
    }
    const bool written = WriteAll(fd, bytes);
    // Saved before close, which may overwrite errno. The message below uses it when the write
    // failed, and the current errno when close did.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Log::Error("[Files] Writing " + file.string() + " failed: " + ErrnoText(written ? errno : writeError));
        return false;
    }
    return true;
}

bool Files::WriteTextAtomic(const std::filesystem::path& file, std::string_view text, bool quiet) {
    const std::filesystem::path directory = file.parent_path();
    // The temporary is put in the target's own directory because a rename cannot cross file
    // systems.
    std::string temporary =
        (directory / ("." + file.filename().string() + std::string(kTemporaryMarker) + "XXXXXX")).string();
    // mkostemp writes the chosen characters into the string, so the later rename and unlink use
    // the real name.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    auto fail = [&](const std::string& step, int error) {
        if (!quiet) Log::Error("[Files] Writing " + file.string() + " failed (" + step + "): " + ErrnoText(error));
        return false;
    };
    if (fd < 0) return fail("create temporary file", errno);

    bool ok = WriteAll(fd, text);
    int error = errno;
    std::string step = "write";
    // The data is flushed before the rename; otherwise a power cut could leave the target's name
    // on a file whose content never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = errno;
        step = "flush";
    }
    // A temporary file from mkostemp is private to its owner; keep the target's usual rights.
    ::fchmod(fd, 0644);
    // close runs even after a failure, to free the descriptor, but its error counts only if no
    // earlier step failed.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
        step = "close";
    }
    // Replaces the target in one step: a reader opening it gets either the old file or the
    // complete new one.
    if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
        ok = false;
        error = errno;
        step = "rename";
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return fail(step, error);
    }
    SyncDirectory(directory);
    // Called on the writing thread, and not for failed writes, which have returned by now. The
    // pointer is loaded once, so clearing it meanwhile cannot turn this into a null call.
    if (const AtomicWriteObserver observer = atomicWriteObserver.load()) observer(file);
    return true;
}

void Files::SetAtomicWriteObserver(AtomicWriteObserver observer) { atomicWriteObserver.store(observer); }

}  // namespace engine
