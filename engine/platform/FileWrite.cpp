/*
 * Writes or appends bytes through a file descriptor and returns the system's error text on
 * failure. Both public functions share WriteAndClose and differ in how they open the file and in
 * the undo they pass: one removes the file, the other cuts it back to its former length. The undo
 * gets the descriptor while it is still open, or -1 after a failed close.
 */
#include "engine/platform/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Engine {
namespace {

std::optional<std::string> WriteAll(int descriptor, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            return std::strerror(count == 0 ? ENOSPC : errno);
        }
        done += static_cast<std::size_t>(count);
    }
    return std::nullopt;
}

bool IsRegular(int descriptor) {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// Writes, closes and reports the first failure of either; `undo` runs on a regular file that failed.
template <class Undo>
std::optional<std::string> WriteAndClose(int descriptor, const std::string& bytes, Undo undo) {
    std::optional<std::string> problem = WriteAll(descriptor, bytes);
    // Asked before the close, while the descriptor still answers; a device or a pipe is not
    // undone.
    const bool regular = IsRegular(descriptor);
    if (problem && regular) {
        undo(descriptor);
    }
    if (::close(descriptor) != 0 && !problem) {
        problem = std::strerror(errno);
        if (regular) {
            undo(-1);
        }
    }
    return problem;
}

} // namespace

std::optional<std::string> WriteWholeFile(const std::filesystem::path& file, const std::string& bytes) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return std::strerror(errno);
    }
    return WriteAndClose(descriptor, bytes, [&file](int) { ::unlink(file.c_str()); });
}

std::optional<std::string> AppendToFile(const std::filesystem::path& file, const std::string& bytes) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return std::strerror(errno);
    }
    struct stat before {};
    // The length to go back to: if 30 of 50 bytes reach a 120-byte file, the undo cuts 150 back to
    // 120. With the length unknown, -1 makes the undo do nothing.
    const off_t size = ::fstat(descriptor, &before) == 0 ? before.st_size : -1;
    return WriteAndClose(descriptor, bytes, [&file, size](int open) {
        if (size < 0) {
            return;
        }
        if (open >= 0) {
            (void)::ftruncate(open, size);
        } else {
            (void)::truncate(file.c_str(), size);
        }
    });
}

} // namespace Engine
