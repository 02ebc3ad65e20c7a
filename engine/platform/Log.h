#pragma once

#include <string>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// One process-wide diagnostic log. Lines are kept so headless reports and tests can read them.
class Log {
public:
    static void Write(LogLevel level, const std::string& text);
    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }

    static const std::vector<LogLine>& Lines();
    static std::vector<std::string> FormattedLines();
    static size_t CountAtLeast(LogLevel level);
    static bool Contains(const std::string& fragment);
    static void Clear();
    // Console echo is on by default; tests of bad data switch it off to keep their output readable.
    static void SetEcho(bool echo);

    static std::string Format(const LogLine& line);
    // The text cut to at most maxBytes with a note of how much was left out: a log line quotes values
    // read from files, which can be of any size.
    static std::string Shorten(const std::string& text, size_t maxBytes = 300);
    // No line is kept or echoed longer than this.
    static constexpr size_t MaxLineBytes = 2000;
};

} // namespace Engine
