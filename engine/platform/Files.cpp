#include "engine/platform/Files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Memory.h"

namespace engine {
namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    size_t left = text.size();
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
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> Files::ReadText(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        Log::Warning("[Files] Cannot read " + file.string() + ": it is a directory");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("[Files] Cannot read " + file.string() + ": " + ErrnoText(errno));
        return std::nullopt;
    }
    // A regular file is read in one piece into a buffer of its size; anything else (a pipe, a
    // file that grows while read) by the stream.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size < static_cast<std::uintmax_t>(std::numeric_limits<std::streamsize>::max() / 2)) {
        std::string text;
        ResizeForWriting(text, static_cast<size_t>(size));
        if (in.read(text.data(), static_cast<std::streamsize>(size)) && in.peek() == std::char_traits<char>::eof())
            return text;
        if (in.bad()) {
            Log::Warning("[Files] Reading " + file.string() + " failed");
            return std::nullopt;
        }
        // Shorter or longer than it said: read it again as a stream.
        in.clear();
        in.seekg(0);
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        Log::Warning("[Files] Reading " + file.string() + " failed");
        return std::nullopt;
    }
    return std::move(content).str();
}

bool Files::Exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

bool Files::EnsureDirectory(const std::filesystem::path& directory) {
    std::error_code ec;
    if (std::filesystem::is_directory(directory, ec)) return true;
    std::filesystem::create_directories(directory, ec);
    if (ec && !std::filesystem::is_directory(directory)) {
        Log::Error("[Files] Cannot create directory " + directory.string() + ": " + ec.message());
        return false;
    }
    return true;
}

namespace {
constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr size_t kTemporarySuffixLength = 6;  // the XXXXXX of mkostemp

bool IsLeftoverTemporary(const std::string& name) {
    const size_t marker = name.rfind(kTemporaryMarker);
    return name.size() > 1 && name[0] == '.' && marker != std::string::npos && marker > 1 &&
           name.size() == marker + kTemporaryMarker.size() + kTemporarySuffixLength;
}
}  // namespace

int Files::RemoveLeftoverTemporaries(const std::filesystem::path& directory, std::string_view ofFile) {
    std::error_code ec;
    int removed = 0;
    const std::string prefix = "." + std::string(ofFile) + std::string(kTemporaryMarker);
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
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

bool Files::WriteTextAtomic(const std::filesystem::path& file, std::string_view text, bool quiet) {
    const std::filesystem::path directory = file.parent_path();
    std::string temporary =
        (directory / ("." + file.filename().string() + std::string(kTemporaryMarker) + "XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    auto fail = [&](const std::string& step, int error) {
        if (!quiet) Log::Error("[Files] Writing " + file.string() + " failed (" + step + "): " + ErrnoText(error));
        return false;
    };
    if (fd < 0) return fail("create temporary file", errno);

    bool ok = WriteAll(fd, text);
    int error = errno;
    std::string step = "write";
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = errno;
        step = "flush";
    }
    // A temporary file from mkostemp is private to its owner; keep the target's usual rights.
    ::fchmod(fd, 0644);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
        step = "close";
    }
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
    return true;
}

}  // namespace engine
