/*
 * Reads a whole file into a string, or throws a FileReadError saying why not. The file is opened
 * first and then examined through its descriptor, so the type and size checked belong to the very
 * file that is read, even if the path is replaced meanwhile. That size only sets the first buffer;
 * the read loop goes on to the real end and holds the limit itself.
 */
#include "engine/platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Engine {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a plain file";
}

std::string TooLarge(FileLimit limit) {
    return std::string("larger than the ") + DescribeLimit(limit) + " a " + limit.kind +
           " may hold; it was not read";
}

// Closes the descriptor on the throwing ways out too; copying is off because two owners would
// close it twice.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    int Get() const { return descriptor_; }

private:
    int descriptor_;
};

} // namespace

std::string DescribeLimit(FileLimit limit) {
    // Whole multiples of 1048576 are quoted in MB: 4194304 gives "4 MB", 1500000 gives "1500000
    // bytes".
    if (limit.bytes % (1u << 20) == 0) {
        return std::to_string(limit.bytes >> 20) + " MB";
    }
    return std::to_string(limit.bytes) + " bytes";
}

std::string ReadRegularFile(const std::filesystem::path& file, FileLimit limit) {
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer that never comes.
    const Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (descriptor.Get() < 0) {
        throw FileReadError(std::string("cannot open the file: ") + std::strerror(errno));
    }
    struct stat status {};
    if (::fstat(descriptor.Get(), &status) != 0) {
        throw FileReadError(std::string("cannot read the file: ") + std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        throw FileReadError(std::string("not a regular file (") + KindOf(status.st_mode) +
                            "); it was not read");
    }
    if (static_cast<std::size_t>(status.st_size) > limit.bytes) {
        throw FileReadError(TooLarge(limit) + " (" + std::to_string(status.st_size) + " bytes)");
    }
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    // One byte past the size seen, so a file that grows while it is read is noticed at the limit.
    for (;;) {
        // A full buffer must grow before the next read, since asking for zero bytes returns 0 and
        // would pass for the end of the file. A 100-byte file under a 4 MB limit grows to 65636,
        // reads 0 and is trimmed to 100. A file exactly at the limit gets one extra byte; if a
        // read fills it, the next pass throws.
        if (done == text.size()) {
            if (text.size() > limit.bytes) {
                throw FileReadError(TooLarge(limit));
            }
            text.resize(text.size() + std::min<std::size_t>(64u << 10, limit.bytes + 1 - text.size()));
        }
        const ssize_t count = ::read(descriptor.Get(), text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            throw FileReadError(std::string("cannot read the file: ") + std::strerror(errno));
        }
        if (count == 0) {
            break;
        }
        done += static_cast<std::size_t>(count);
    }
    text.resize(done);
    return text;
}

} // namespace Engine
