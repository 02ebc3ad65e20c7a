/*
 * Packs a recorded fight into one byte string and rebuilds it, checking the fields on the way in.
 * Encode writes a fixed header, the body, the final hash and a check sum; Decode judges the header
 * and the sum before ReadBody takes the rest. The Write functions have Read twins and the stream
 * names no fields, so a change to one side needs the same change, in the same place, on the other.
 * LinkText and FromLinkText wrap the bytes as text. Bad input ends in a Refusal, never in a
 * half-filled replay.
 */
#include "game/replay/FightReplay.h"

#include "engine/platform/Portable.h"
#include "game/replay/ByteCoding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Game {

namespace {

constexpr char Magic[] = "RBRP";
// Leaves out the terminating zero that the array above also holds.
constexpr size_t MagicLength = 4;
// The magic, one byte of format version and eight of fingerprint: 13 bytes, so with the check sum
// nothing under 17 bytes can be a replay.
constexpr size_t HeaderLength = MagicLength + 1 + 8;
constexpr size_t CrcLength = 4;
// Far beyond any fight: a cap on what a damaged count may ask to be made.
constexpr uint64_t MaxFrames = 1u << 22;
constexpr uint64_t MaxSteps = 1u << 22;
// Also the cap on the table of distinct time scales in ReadTimeScales.
constexpr uint64_t MaxEvents = 1u << 16;
constexpr size_t MaxNameLength = 64;
constexpr int MaxChoice = 9999;

// Frame times on the grid of 1/1200 s (every common display rate, 50 and 60 frames a second among them)
// travel as whole units; any other time as its bits.
constexpr float FrameTimeUnits = 1200.0f;
// Times from 65536 units up, about 54.6 seconds, go as raw floats; the whole numbers below it are
// exact in a float.
constexpr uint64_t MaxFrameUnits = 1u << 16;
// Steering on the grid of hundredths travels as small steps from the last value.
constexpr float AxisUnits = 100.0f;

// Gives the unit count only if dividing it back yields an equal float, since that division is what
// ReadFrameTimes does. A time of 1/60 s is 20 units and 1/50 s is 24; a time that merely rounds to
// a unit is refused and keeps its own bits.
std::optional<uint64_t> OnFrameGrid(float seconds) {
    const float units = std::round(seconds * FrameTimeUnits);
    if (units < 0.0f || units >= static_cast<float>(MaxFrameUnits)) {
        return std::nullopt;
    }
    if (units / FrameTimeUnits != seconds) {
        return std::nullopt;
    }
    return static_cast<uint64_t>(units);
}

std::optional<int> OnAxisGrid(float value) {
    const float units = std::round(value * AxisUnits);
    // Written as a negated <= so that a NaN is refused too. Negative zero also counts as off the
    // grid: a whole number would bring it back as plain zero, and Steer tells the two apart. A
    // value of 0.37 passes as 37.
    if (!(std::abs(units) <= AxisUnits) || units / AxisUnits != value ||
        std::signbit(value) != std::signbit(units) || (units == 0.0f && std::signbit(value))) {
        return std::nullopt;
    }
    return static_cast<int>(units);
}

// Runs of equal frame times: the count, then the time.
void WriteFrameTimes(ByteWriter& out, const std::vector<float>& times) {
    size_t i = 0;
    while (i < times.size()) {
        // Starting at 1 keeps the outer loop moving even at a time that equals nothing, such as a
        // NaN.
        size_t run = 1;
        while (i + run < times.size() && times[i + run] == times[i]) {
            ++run;
        }
        out.Varint(run);
        if (const auto units = OnFrameGrid(times[i])) {
            // The low bit tells the two forms apart: 0 for grid units above it, 1 for a raw float
            // that follows. Sixty frames of 1/60 s therefore take two bytes, the run 60 and the
            // token 40.
            out.Varint(*units << 1);
        } else {
            out.Varint(1);
            out.Float(times[i]);
        }
        i += run;
    }
}

bool ReadFrameTimes(ByteReader& in, size_t count, std::vector<float>& times) {
    // ReadBody has held count to MaxFrames before the call, which bounds this reservation.
    times.reserve(count);
    while (times.size() < count && !in.Failed()) {
        const uint64_t run = in.Varint();
        const uint64_t token = in.Varint();
        float value = 0.0f;
        if (token & 1) {
            value = in.Float();
        } else {
            value = static_cast<float>(token >> 1) / FrameTimeUnits;
        }
        // Runs must fill the list exactly: with 90 of 100 frames read, a run of 11 is refused
        // rather than cut. A run of 0 is one the writer never makes. A raw float can hold any bit
        // pattern, hence the tests for finite and negative values.
        if (run == 0 || run > count - times.size() || !std::isfinite(value) || value < 0.0f) {
            return false;
        }
        times.insert(times.end(), static_cast<size_t>(run), value);
    }
    return !in.Failed();
}

// The few time scales a fight runs at, once each, then runs of their numbers.
void WriteTimeScales(ByteWriter& out, const std::vector<float>& scales) {
    // Scales of 1, 1, 0.3, 1 give the table 1, 0.3 and then the pairs (0, 2), (1, 1), (0, 1), each
    // an index and a run.
    std::vector<float> table;
    for (const float scale : scales) {
        if (std::find(table.begin(), table.end(), scale) == table.end()) {
            table.push_back(scale);
        }
    }
    out.Varint(table.size());
    for (const float scale : table) {
        out.Float(scale);
    }
    size_t i = 0;
    while (i < scales.size()) {
        size_t run = 1;
        while (i + run < scales.size() && scales[i + run] == scales[i]) {
            ++run;
        }
        // Index first and run second, the reverse of the frame times; ReadTimeScales depends on
        // this order.
        out.Varint(static_cast<uint64_t>(std::find(table.begin(), table.end(), scales[i]) - table.begin()));
        out.Varint(run);
        i += run;
    }
}

bool ReadTimeScales(ByteReader& in, size_t count, std::vector<float>& scales) {
    const uint64_t entries = in.Varint();
    // With frames to fill but no scale to point at, no index could be valid, so an empty table
    // passes only for a fight of no frames.
    if (entries > MaxEvents || (count > 0 && entries == 0)) {
        return false;
    }
    std::vector<float> table;
    for (uint64_t i = 0; i < entries && !in.Failed(); ++i) {
        const float scale = in.Float();
        if (!std::isfinite(scale) || scale < 0.0f) {
            return false;
        }
        table.push_back(scale);
    }
    scales.reserve(count);
    while (scales.size() < count && !in.Failed()) {
        const uint64_t index = in.Varint();
        const uint64_t run = in.Varint();
        // The index is held against the table as it was read, and the run against the frames still
        // missing.
        if (index >= table.size() || run == 0 || run > count - scales.size()) {
            return false;
        }
        scales.insert(scales.end(), static_cast<size_t>(run), table[static_cast<size_t>(index)]);
    }
    return !in.Failed();
}

// One byte for most steps: a step of at most 6 hundredths on each axis from the last read, or a run of
// repeats; longer steps, reads off the grid and changes of where the axes came from take a tag and more.
constexpr int SmallStep = 6;
// Steps from -6 to 6 are 13 for each axis, so a pair of them makes 169 codes, 0 to 168.
constexpr int SmallSpan = 2 * SmallStep + 1;
constexpr uint8_t SmallCodes = SmallSpan * SmallSpan;
// From here up to 0xEF, one byte stands for 1 to 64 repeats of the last read; longer runs take
// LongRepeat and a varint.
constexpr uint8_t RepeatBase = 0xB0;
constexpr uint8_t RepeatCodes = 0xF0 - RepeatBase;
constexpr uint8_t LongRepeat = 0xF0;
constexpr uint8_t LongStep = 0xF1;
constexpr uint8_t OffGrid = 0xF2;
constexpr uint8_t Sources = 0xF3;
// A small step that reached into the repeat codes could not be told from a repeat.
static_assert(SmallCodes <= RepeatBase);

// What the writer and the reader both know between codes, so it must change in the same way on
// both sides. h and v are the last place on the grid, in hundredths; last is the whole read that a
// repeat copies. A read off the grid changes last but not h and v, so the next step still counts
// from the last grid place.
struct GridState {
    int h = 0;
    int v = 0;
    FightReplay::Steer last;
};

void WriteRepeats(ByteWriter& out, size_t repeats) {
    // WriteSteering calls this ahead of each read that differs, whether or not any repeats were
    // counted, so zero must write nothing.
    if (repeats == 0) {
        return;
    }
    if (repeats <= RepeatCodes) {
        // One repeat gives 0xB0 and 64 give 0xEF, the last byte before LongRepeat.
        out.Byte(static_cast<uint8_t>(RepeatBase + repeats - 1));
    } else {
        out.Byte(LongRepeat);
        out.Varint(repeats);
    }
}

void WriteSteer(ByteWriter& out, GridState& state, const FightReplay::Steer& steer) {
    // The change of source goes ahead of the read it belongs to and does not count as a read
    // itself; ReadSteering keeps it for the codes after it.
    if (steer.direct != state.last.direct) {
        out.Byte(Sources);
        out.Byte(steer.direct);
    }
    const auto h = OnAxisGrid(steer.horizontal);
    const auto v = OnAxisGrid(steer.vertical);
    if (h && v) {
        const int dh = *h - state.h;
        const int dv = *v - state.v;
        if (std::abs(dh) <= SmallStep && std::abs(dv) <= SmallStep) {
            // Both steps share one byte, shifted to start at 0: a dh of 2 and a dv of -1 make 8 *
            // 13 + 5 = 109. The reader gets 109 / 13 - 6 = 2 and 109 % 13 - 6 = -1 back.
            out.Byte(static_cast<uint8_t>((dh + SmallStep) * SmallSpan + dv + SmallStep));
        } else {
            // A jump from 0 to 100 on one axis takes four bytes: the tag, two for the zigzag value
            // 200 and one for the other axis's 0.
            out.Byte(LongStep);
            out.Signed(dh);
            out.Signed(dv);
        }
        state.h = *h;
        state.v = *v;
    } else {
        // One axis off the grid sends both as raw floats, since a step code always covers the
        // pair.
        out.Byte(OffGrid);
        out.Float(steer.horizontal);
        out.Float(steer.vertical);
    }
    state.last = steer;
}

void WriteSteering(ByteWriter& out, const std::vector<FightReplay::Steer>& reads) {
    out.Varint(reads.size());
    GridState state;
    size_t repeats = 0;
    for (const FightReplay::Steer& steer : reads) {
        // Repeats are only counted here and written once a different read comes. At the start of
        // the list the comparison is with a default Steer, which the reader starts from as well.
        if (steer == state.last) {
            ++repeats;
            continue;
        }
        WriteRepeats(out, repeats);
        repeats = 0;
        WriteSteer(out, state, steer);
    }
    // A run that reaches the end of the list has no different read after it to write it out.
    WriteRepeats(out, repeats);
}

bool ReadSteering(ByteReader& in, std::vector<FightReplay::Steer>& reads) {
    const uint64_t count = in.Varint();
    if (count > MaxSteps) {
        return false;
    }
    reads.reserve(static_cast<size_t>(count));
    GridState state;
    // The count is of reads, not of codes: a Sources code adds none and a repeat code may add
    // many.
    while (reads.size() < count && !in.Failed()) {
        const uint8_t code = in.Byte();
        uint64_t repeats = 0;
        if (code < SmallCodes) {
            state.h += code / SmallSpan - SmallStep;
            state.v += code % SmallSpan - SmallStep;
        } else if (code >= RepeatBase && code < LongRepeat) {
            repeats = static_cast<uint64_t>(code - RepeatBase) + 1;
        } else if (code == LongRepeat) {
            repeats = in.Varint();
        } else if (code == LongStep) {
            state.h += static_cast<int>(in.Signed());
            state.v += static_cast<int>(in.Signed());
        } else if (code == OffGrid) {
            state.last.horizontal = in.Float();
            state.last.vertical = in.Float();
            if (!std::isfinite(state.last.horizontal) || !std::isfinite(state.last.vertical)) {
                return false;
            }
            // Pushed here because the code below would overwrite these floats with the grid place.
            reads.push_back(state.last);
            continue;
        } else if (code == Sources) {
            state.last.direct = in.Byte();
            if (state.last.direct > 3) {
                return false;
            }
            // No read is added yet; the new source stays in state.last and goes into the reads
            // that follow.
            continue;
        } else {
            return false;
        }
        if (repeats > 0) {
            // Compared with the reads still missing before the insert, so a damaged run can
            // neither overfill the list nor ask for more memory than the count allows.
            if (repeats > count - reads.size()) {
                return false;
            }
            reads.insert(reads.end(), static_cast<size_t>(repeats), state.last);
            continue;
        }
        // OnAxisGrid lets no value beyond 100 hundredths through, so steps that add up to more
        // cannot come from the writer.
        if (std::abs(state.h) > static_cast<int>(AxisUnits) ||
            std::abs(state.v) > static_cast<int>(AxisUnits)) {
            return false;
        }
        // The same division that OnAxisGrid tried, so the float comes back with the very bits that
        // were recorded.
        state.last.horizontal = static_cast<float>(state.h) / AxisUnits;
        state.last.vertical = static_cast<float>(state.v) / AxisUnits;
        reads.push_back(state.last);
    }
    return !in.Failed();
}

// Events by frame, each frame as a step from the one before.
template <class Event, class Write>
void WriteEvents(ByteWriter& out, const std::vector<Event>& events, Write write) {
    out.Varint(events.size());
    uint32_t frame = 0;
    for (const Event& event : events) {
        // The events must be in order of frame: the difference is unsigned, and a step back would
        // wrap to a huge one. Frames 10, 10 and 25 go out as 10, 0 and 15.
        out.Varint(event.frame - frame);
        frame = event.frame;
        write(event);
    }
}

template <class Event, class Read>
bool ReadEvents(ByteReader& in, size_t frames, std::vector<Event>& events, Read read) {
    const uint64_t count = in.Varint();
    if (count > MaxEvents) {
        return false;
    }
    uint64_t frame = 0;
    for (uint64_t i = 0; i < count && !in.Failed(); ++i) {
        frame += in.Varint();
        // A frame equal to the frame count passes, so an event may stand just behind the last
        // frame.
        if (frame > frames) {
            return false;
        }
        Event event;
        event.frame = static_cast<uint32_t>(frame);
        // The caller's read takes whatever follows the frame for this kind of event and says
        // whether it is valid; a refused event is never added.
        if (!read(event)) {
            return false;
        }
        events.push_back(event);
    }
    return !in.Failed();
}

void WriteLoadout(ByteWriter& out, const FightReplay::Loadout& loadout) {
    // One bit for each switch: an endless fight with sound is 1 + 128 = 129. ReadLoadout tests the
    // same bits and refuses 256 and above, so a ninth flag needs a change there too.
    const uint64_t flags = (loadout.endless ? 1u : 0u) | (loadout.twoPlayers ? 2u : 0u) |
                           (loadout.multiplayer ? 4u : 0u) | (loadout.twoPlayersCampaign ? 8u : 0u) |
                           (loadout.humanOpponent ? 16u : 0u) | (loadout.invincible[0] ? 32u : 0u) |
                           (loadout.invincible[1] ? 64u : 0u) | (loadout.sound ? 128u : 0u);
    out.Varint(flags);
    for (const int choice :
         {loadout.p1Hero, loadout.p1Weapon, loadout.p2Hero, loadout.p2Weapon, loadout.healBoosters,
          loadout.weaponBoosters, loadout.powerBoosters, loadout.slowMotion}) {
        // Choices must lie between 0 and MaxChoice. A negative one turns into a huge unsigned
        // number here, and ReadLoadout then refuses the replay.
        out.Varint(static_cast<uint64_t>(choice));
    }
    out.Text(loadout.p1nick);
    out.Text(loadout.p2nick);
    out.Varint(loadout.bots.size());
    for (const FightReplay::Loadout::Bot& bot : loadout.bots) {
        out.Byte(bot.secondPlayer ? 1 : 0);
        for (const float setting :
             {bot.strikeRange, bot.swingPeriod, bot.windUpShare, bot.reactionDelay, bot.noise}) {
            out.Float(setting);
        }
    }
}

bool ReadLoadout(ByteReader& in, FightReplay::Loadout& loadout) {
    const uint64_t flags = in.Varint();
    if (flags >= 256) {
        return false;
    }
    loadout.sound = flags & 128;
    loadout.endless = flags & 1;
    loadout.twoPlayers = flags & 2;
    loadout.multiplayer = flags & 4;
    loadout.twoPlayersCampaign = flags & 8;
    loadout.humanOpponent = flags & 16;
    loadout.invincible = {(flags & 32) != 0, (flags & 64) != 0};
    for (int* choice :
         {&loadout.p1Hero, &loadout.p1Weapon, &loadout.p2Hero, &loadout.p2Weapon, &loadout.healBoosters,
          &loadout.weaponBoosters, &loadout.powerBoosters, &loadout.slowMotion}) {
        const uint64_t value = in.Varint();
        if (value > MaxChoice) {
            return false;
        }
        *choice = static_cast<int>(value);
    }
    // The limit is in bytes, not characters, and a longer nick fails the whole loadout instead of
    // being cut.
    loadout.p1nick = in.Text(MaxNameLength);
    loadout.p2nick = in.Text(MaxNameLength);
    const uint64_t bots = in.Varint();
    if (bots > 2) {
        return false;
    }
    for (uint64_t i = 0; i < bots && !in.Failed(); ++i) {
        FightReplay::Loadout::Bot bot;
        const uint8_t side = in.Byte();
        bot.secondPlayer = side == 1;
        for (float* setting :
             {&bot.strikeRange, &bot.swingPeriod, &bot.windUpShare, &bot.reactionDelay, &bot.noise}) {
            *setting = in.Float();
            // A read past the end gives 0, which passes this test; the Failed check at the end of
            // the function catches it.
            if (!std::isfinite(*setting)) {
                return false;
            }
        }
        if (side > 1) {
            return false;
        }
        loadout.bots.push_back(bot);
    }
    return !in.Failed();
}

void WriteClock(ByteWriter& out, const Engine::Runtime::ClockState& clock) {
    out.Double(clock.gameTime);
    out.Double(clock.realTime);
    out.Varint(clock.frameCount);
    out.Varint(clock.physicsSteps);
    out.Double(clock.accumulator);
    out.Float(clock.timeScale);
}

bool ReadClock(ByteReader& in, Engine::Runtime::ClockState& clock) {
    clock.gameTime = in.Double();
    clock.realTime = in.Double();
    clock.frameCount = in.Varint();
    clock.physicsSteps = in.Varint();
    clock.accumulator = in.Double();
    clock.timeScale = in.Float();
    // Any eight bytes make some double, so infinities and NaN need a test of their own beside the
    // one for missing bytes.
    return !in.Failed() && std::isfinite(clock.gameTime) && std::isfinite(clock.realTime) &&
           std::isfinite(clock.accumulator) && std::isfinite(clock.timeScale) && clock.timeScale >= 0.0f;
}

FightReplay::Refusal Refuse(FightReplay::Refusal::Kind kind, std::string detail) {
    return FightReplay::Refusal{kind, std::move(detail)};
}

// Letters, digits and underscores only, so a name taken from a replay cannot hold a dot, a slash
// or a space.
bool IsSafeSceneName(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Takes the fields in the order Encode writes them, from the scene to the final hash, and stops at
// the first bad one. The replay may be partly filled by then; Decode drops it.
bool ReadBody(ByteReader& in, FightReplay& replay) {
    replay.scene = in.Text(MaxNameLength);
    if (!IsSafeSceneName(replay.scene) || !ReadClock(in, replay.clock)) {
        return false;
    }
    const uint64_t seed = in.Varint();
    replay.draws = in.Varint();
    replay.drawsAtFirstFrame = in.Varint();
    // The varint can hold 64 bits, so the range is tested before the cast, which would otherwise
    // quietly cut a seed that is too large.
    if (seed > UINT32_MAX) {
        return false;
    }
    replay.seed = static_cast<uint32_t>(seed);
    if (!ReadLoadout(in, replay.loadout)) {
        return false;
    }
    // One count serves both the frame times and the time scales. Encode writes only the size of
    // the first, so a recording must keep the two lists equally long.
    const uint64_t frames = in.Varint();
    if (frames > MaxFrames || !ReadFrameTimes(in, static_cast<size_t>(frames), replay.frameTimes) ||
        !ReadTimeScales(in, static_cast<size_t>(frames), replay.timeScales)) {
        return false;
    }
    for (auto& reads : replay.steering) {
        if (!ReadSteering(in, reads)) {
            return false;
        }
    }
    const size_t count = replay.FrameCount();
    // The && chain keeps the order of the stream: presses, moments, knockouts, each begun only
    // when the one before it was read whole.
    const bool events = ReadEvents(in, count, replay.presses,
                                   [&in](FightReplay::PressAt& press) {
                                       const uint8_t kind = in.Byte();
                                       press.press = static_cast<FightTape::Press>(kind);
                                       return kind < FightTape::PressKinds;
                                   }) &&
                        ReadEvents(in, count, replay.moments,
                                   [&in](FightReplay::Moment& moment) {
                                       const uint8_t kind = in.Byte();
                                       moment.kind = static_cast<FightReplay::Moment::Kind>(kind);
                                       if (moment.kind == FightReplay::Moment::Kind::Discard) {
                                           moment.draws = in.Varint();
                                           return true;
                                       }
                                       // A Discard carries draws and a Reseed a seed and draws;
                                       // the kind left over carries nothing, so only its byte is
                                       // judged.
                                       if (moment.kind != FightReplay::Moment::Kind::Reseed) {
                                           return kind == 1;
                                       }
                                       const uint64_t momentSeed = in.Varint();
                                       moment.seed = static_cast<uint32_t>(momentSeed);
                                       moment.draws = in.Varint();
                                       return momentSeed <= UINT32_MAX;
                                   }) &&
                        ReadEvents(in, count, replay.knockouts, [&in](FightReplay::Knockout& knockout) {
                            const uint8_t side = in.Byte();
                            knockout.enemy = side == 1;
                            return side <= 1;
                        });
    if (!events) {
        return false;
    }
    replay.finalHash = in.Fixed64();
    // Bytes left over between the final hash and the check sum also make the body invalid.
    return !in.Failed() && in.AtEnd();
}

} // namespace

// Compares bits, not values: 0 and -0 differ while a NaN equals itself. WriteSteering thus folds
// only reads that are exactly alike, and a repeat restores each of them unchanged.
bool FightReplay::Steer::operator==(const Steer& other) const {
    return Engine::Portable::BitCast<uint32_t>(horizontal) ==
               Engine::Portable::BitCast<uint32_t>(other.horizontal) &&
           Engine::Portable::BitCast<uint32_t>(vertical) ==
               Engine::Portable::BitCast<uint32_t>(other.vertical) &&
           direct == other.direct;
}

// Adds the frame times as recorded, without the time scales, and in double so that thousands of
// small floats lose little to rounding.
double FightReplay::Seconds() const {
    double seconds = 0.0;
    for (const float time : frameTimes) {
        seconds += static_cast<double>(time);
    }
    return seconds;
}

const char* FightReplay::Refusal::WordKey() const {
    switch (kind) {
    case Kind::Damaged:
        return "ReplayDamaged";
    case Kind::OtherBuild:
        return "ReplayOtherBuild";
    case Kind::TooLong:
        return "ReplayTooLong";
    case Kind::Unreadable:
        return "ReplayUnreadable";
    }
    // Reached only by a value outside the cases above, so a caller gets a usable key even then.
    return "ReplayDamaged";
}

std::string FightReplay::Refusal::Message() const {
    std::string words;
    switch (kind) {
    case Kind::Damaged:
        words = "This replay is damaged and cannot be played";
        break;
    case Kind::OtherBuild:
        words = "This replay was recorded by another version of the game and cannot be played here";
        break;
    case Kind::TooLong:
        words = "This replay link is too long to be played";
        break;
    case Kind::Unreadable:
        words = "This replay could not be read";
        break;
    }
    return detail.empty() ? words : words + " (" + detail + ")";
}

std::string FightReplay::Encode() const {
    ByteWriter out;
    // Written byte by byte because Text would put a length in front, and Decode compares the first
    // four bytes as they are.
    for (size_t i = 0; i < MagicLength; ++i) {
        out.Byte(static_cast<uint8_t>(Magic[i]));
    }
    // Version and fingerprint have a fixed place and width ahead of the body, so Decode can judge
    // and name them without understanding the rest.
    out.Byte(FormatVersion);
    out.Fixed64(fingerprint);
    out.Text(scene);
    WriteClock(out, clock);
    out.Varint(seed);
    out.Varint(draws);
    out.Varint(drawsAtFirstFrame);
    WriteLoadout(out, loadout);
    out.Varint(frameTimes.size());
    WriteFrameTimes(out, frameTimes);
    WriteTimeScales(out, timeScales);
    for (const auto& reads : steering) {
        WriteSteering(out, reads);
    }
    WriteEvents(out, presses, [&out](const PressAt& press) { out.Byte(static_cast<uint8_t>(press.press)); });
    WriteEvents(out, moments, [&out](const Moment& moment) {
        out.Byte(static_cast<uint8_t>(moment.kind));
        if (moment.kind == Moment::Kind::Reseed) {
            out.Varint(moment.seed);
        }
        if (moment.kind != Moment::Kind::AlignSteps) {
            out.Varint(moment.draws);
        }
    });
    WriteEvents(out, knockouts, [&out](const Knockout& knockout) { out.Byte(knockout.enemy ? 1 : 0); });
    out.Fixed64(finalHash);
    // The sum is worked out before Fixed32 appends it, so it covers the magic and all that follows
    // but not itself.
    out.Fixed32(Crc32(out.Bytes()));
    return out.Take();
}

FightReplay::Decoded FightReplay::Decode(std::string_view bytes, uint64_t expectedFingerprint) {
    // The length test comes first: without it the subtraction for the body below could wrap on a
    // short input.
    if (bytes.size() < HeaderLength + CrcLength || bytes.substr(0, MagicLength) != std::string_view(Magic)) {
        return Refuse(Refusal::Kind::Damaged, "not a replay");
    }
    const std::string_view body = bytes.substr(0, bytes.size() - CrcLength);
    ByteReader crc(bytes.substr(bytes.size() - CrcLength));
    // Comes before the version test, so a file with a flipped byte in its header is called damaged
    // and not the work of another build.
    if (crc.Fixed32() != Crc32(body)) {
        return Refuse(Refusal::Kind::Damaged, "its check sum does not match");
    }
    // The reader ends where the check sum begins, which is what lets ReadBody demand AtEnd after
    // the final hash.
    ByteReader in(body.substr(MagicLength));
    const uint8_t version = in.Byte();
    const uint64_t fingerprint = in.Fixed64();
    if (version != FormatVersion || fingerprint != expectedFingerprint) {
        char text[96];
        std::snprintf(text, sizeof text, "format %u, fights %016llx; this game: format %u, fights %016llx",
                      version, static_cast<unsigned long long>(fingerprint), FormatVersion,
                      static_cast<unsigned long long>(expectedFingerprint));
        return Refuse(Refusal::Kind::OtherBuild, text);
    }
    FightReplay replay;
    replay.fingerprint = fingerprint;
    if (!ReadBody(in, replay) || replay.timeScales.size() != replay.frameTimes.size()) {
        return Refuse(Refusal::Kind::Damaged, "its contents do not add up");
    }
    return replay;
}

std::string FightReplay::LinkText() const {
    // Four characters carry three bytes, so a replay of 300 bytes becomes a text of 400, and
    // MaxLinkText counts the characters.
    return Base64UrlEncode(Encode());
}

FightReplay::Decoded FightReplay::FromLinkText(std::string_view text, uint64_t expectedFingerprint) {
    // Tested on the text itself, so an overlong link is turned away before any memory is set aside
    // for its bytes.
    if (text.size() > MaxLinkText) {
        return Refuse(Refusal::Kind::TooLong,
                      std::to_string(text.size()) + " characters; at most " + std::to_string(MaxLinkText));
    }
    const std::optional<std::string> bytes = Base64UrlDecode(text);
    // Base64UrlDecode also refuses a lone last digit and stray bits in the last one, so a link cut
    // short can end here as well.
    if (!bytes) {
        return Refuse(Refusal::Kind::Damaged, "the link holds characters a replay link never has");
    }
    return Decode(*bytes, expectedFingerprint);
}

} // namespace Game
