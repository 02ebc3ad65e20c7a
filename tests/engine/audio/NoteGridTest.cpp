/*
 * Checks how a line of note text becomes timed notes, and how note names become MIDI numbers and
 * frequencies. Times are in beats, counted from the start of the line.
 */
#include "engine/audio/NoteGrid.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(NoteGrid, TokensShareTheirBarAndHoldsLengthenNotes) {
    // Bar 1 in quarters, bar 2 in eighths; the hold carries the last note of bar 1 into bar 2.
    const NoteLine line = NoteGrid::Parse("C4 - . E4+G4:0.5 | - . x X o . Bb2 .", 4);
    ASSERT_EQ(line.bars, 2);
    ASSERT_EQ(line.notes.size(), 6u);

    EXPECT_DOUBLE_EQ(line.notes[0].start, 0.0);
    EXPECT_DOUBLE_EQ(line.notes[0].length, 2.0);
    EXPECT_EQ(line.notes[0].pitches, std::vector<int>{60});

    // One beat from bar 1 plus the half-beat hold that opens bar 2.
    EXPECT_DOUBLE_EQ(line.notes[1].start, 3.0);
    EXPECT_DOUBLE_EQ(line.notes[1].length, 1.5);
    EXPECT_EQ(line.notes[1].pitches, (std::vector<int>{64, 67}));
    EXPECT_FLOAT_EQ(line.notes[1].velocity, 0.5f);

    // The third of eight tokens in bar 2: 4 + 2 * 0.5 = 5.
    EXPECT_DOUBLE_EQ(line.notes[2].start, 5.0);
    EXPECT_TRUE(line.notes[2].pitches.empty());
    EXPECT_GT(line.notes[3].velocity, line.notes[2].velocity);
    EXPECT_LT(line.notes[4].velocity, line.notes[2].velocity);
    EXPECT_DOUBLE_EQ(line.notes[5].start, 7.0);
    EXPECT_EQ(line.notes[5].pitches, std::vector<int>{46});
}

TEST(NoteGrid, NoteNamesFollowMidiNumbering) {
    EXPECT_EQ(NoteGrid::NoteNumber("A4"), 69);
    // Zero is a valid note, so failure is an empty optional instead.
    EXPECT_EQ(NoteGrid::NoteNumber("C-1"), 0);
    EXPECT_EQ(NoteGrid::NoteNumber("F#3"), 54);
    EXPECT_EQ(NoteGrid::NoteNumber("Db5"), 73);
    for (const char* bad : {"H4", "C", "c4", "C#", "C10", "Cb4x", ""}) {
        EXPECT_FALSE(NoteGrid::NoteNumber(bad).has_value()) << bad;
    }
    // Twelve semitones down halves the frequency.
    EXPECT_NEAR(MidiToHertz(69.0f), 440.0f, 1e-3f);
    EXPECT_NEAR(MidiToHertz(57.0f), 220.0f, 1e-3f);
}

} // namespace
} // namespace Engine
