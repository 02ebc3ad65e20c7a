/*
 * Keeps diagnostic lines in one static state shared by all the functions here. Write shortens a
 * text, echoes it to stderr if asked and stores it; the queries scan the stored lines.
 */
#include "engine/platform/Log.h"

#include <cstdio>

namespace Engine {

namespace {

// Caps what a runaway loop of warnings can hold in memory.
constexpr size_t MaxKeptLines = 20000;

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
};

// Built on first use, so logging works even from another file's static initialisation.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

void Log::Write(LogLevel level, const std::string& text) {
    LogState& state = State();
    LogLine line{level, Shorten(text, MaxLineBytes)};
    if (state.echo) {
        std::fprintf(stderr, "%s\n", Format(line).c_str());
    }
    // Once the list is full, new lines are still echoed but no longer kept, so the queries miss
    // them until Clear makes room.
    if (state.lines.size() < MaxKeptLines) {
        state.lines.push_back(std::move(line));
    }
}

// This is the live list: a later Write may move its elements in memory.
const std::vector<LogLine>& Log::Lines() {
    return State().lines;
}

std::vector<std::string> Log::FormattedLines() {
    std::vector<std::string> formatted;
    for (const LogLine& line : State().lines) {
        formatted.push_back(Format(line));
    }
    return formatted;
}

size_t Log::CountAtLeast(LogLevel level) {
    size_t count = 0;
    for (const LogLine& line : State().lines) {
        count += line.level >= level ? 1 : 0;
    }
    return count;
}

bool Log::Contains(const std::string& fragment) {
    for (const LogLine& line : State().lines) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void Log::Clear() {
    State().lines.clear();
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}

std::string Log::Shorten(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    // text[cut] is the first byte left out. If byte 5 of 10 continues a character begun at byte 4,
    // the cut moves to 4 and the note says 6 more bytes. The note comes on top of maxBytes.
    size_t cut = maxBytes;
    // Never in the middle of a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return text.substr(0, cut) + "... (" + std::to_string(text.size() - cut) + " more bytes)";
}

std::string Log::Format(const LogLine& line) {
    return std::string(LevelName(line.level)) + ": " + line.text;
}

} // namespace Engine
