#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace Engine {

// How much one file of each kind may hold: far above anything the game writes or ships, far below what
// would stall the game or fill its memory (a player's link to /dev/zero, a replay of millions of events).
struct FileLimit {
    std::size_t bytes;
    // For messages: "preference file", "replay".
    const char* kind;
};

namespace FileLimits {
inline constexpr FileLimit Preferences{4u << 20, "preference file"};
inline constexpr FileLimit Record{4u << 20, "saved-game record"};
inline constexpr FileLimit Replay{4u << 20, "replay"};
inline constexpr FileLimit Data{16u << 20, "data file"};
inline constexpr FileLimit Font{32u << 20, "font"};
} // namespace FileLimits

// Why a file was not read, without the file's name (the caller names it in its own words).
class FileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole of a regular file of at most limit.bytes. A FIFO, a device or a folder is refused before a
// byte is read (opening never waits for a writer), and so is a file above the limit, however it grows
// meanwhile.
std::string ReadRegularFile(const std::filesystem::path& file, FileLimit limit);

// "4 MB": the limit as a message quotes it.
std::string DescribeLimit(FileLimit limit);

} // namespace Engine
