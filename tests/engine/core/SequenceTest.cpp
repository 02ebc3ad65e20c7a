/*
 * Checks timed sequences and fixed physics steps against the runtime's scaled clock. A small
 * component starts a sequence on its first frame and appends an entry to a list at the start and
 * after each wait. The tests run a set number of frames, then read progress from the list's length
 * and timing from its frame numbers. One entry means the first wait is still pending, three mean
 * the sequence has finished.
 */
#include "tests/support/RuntimeFixture.h"

#include "engine/core/ComponentRegistry.h"
#include "tests/support/TestNames.h"

namespace {

using TestSupport::RuntimeFixture;

// Waits, in a timed sequence, and notes the frame on which each wait ended.
class Waiter : public Engine::Component {
public:
    float seconds = 0.2f;
    std::vector<uint64_t> resumedOnFrame;
    bool startedAtOnce = false;

    void OnFirstFrame() override {
        StartSequence(Wait(), "Wait");
        // True only if the body ran up to its first co_await inside StartSequence, since the list
        // is empty before that call.
        startedAtOnce = !resumedOnFrame.empty();
    }

    Engine::Sequence Wait() {
        // A marker for the start, not a real frame number.
        resumedOnFrame.push_back(0);
        co_await Engine::WaitSeconds(seconds);
        resumedOnFrame.push_back(Engine::Runtime::Current().GetTime().frameCount);
        co_await Engine::WaitNextFrame();
        resumedOnFrame.push_back(Engine::Runtime::Current().GetTime().frameCount);
    }
};

class SequenceTest : public RuntimeFixture {
protected:
    Waiter* MakeWaiter(float seconds) {
        Waiter* waiter = GetScene().CreateObject("Waiter")->AddComponent<Waiter>();
        // Set after the component is added but still in time, because the value is read in
        // OnFirstFrame, once frames run.
        waiter->seconds = seconds;
        return waiter;
    }
};

struct ScaleCase {
    float timeScale;
    // Frame on which the timed wait ends; 0 means it never does.
    uint64_t expectedFrame;
};

void PrintTo(const ScaleCase& testCase, std::ostream* out) {
    *out << "scale " << testCase.timeScale;
}

class SequenceScaleTest : public SequenceTest, public ::testing::WithParamInterface<ScaleCase> {};

// Frames of 0.02 s; the sequence starts on frame 1 and waits 0.2 s of game time.
TEST_P(SequenceScaleTest, WaitsInScaledGameTime) {
    runtime->SetTimeScale(GetParam().timeScale);
    Waiter* waiter = MakeWaiter(0.2f);
    RunFrames(200);
    if (GetParam().expectedFrame == 0) {
        EXPECT_EQ(waiter->resumedOnFrame.size(), 1u) << "a paused game must not end the wait";
        return;
    }
    ASSERT_EQ(waiter->resumedOnFrame.size(), 3u);
    EXPECT_EQ(waiter->resumedOnFrame[1], GetParam().expectedFrame);
    EXPECT_EQ(waiter->resumedOnFrame[2], GetParam().expectedFrame + 1);
}

// At scale 0.35 a frame adds 0.007 s, so 0.2 s takes 29 frames after frame 1, which gives 30.
INSTANTIATE_TEST_SUITE_P(TimeScales, SequenceScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 11}, ScaleCase{0.35f, 30}, ScaleCase{0.0f, 0}),
                         [](const auto& each) {
                             // GoogleTest allows no dot in a test name, so the scale cannot be
                             // used as it is.
                             return "Scale" + TestSupport::NumberName(each.param.timeScale);
                         });

TEST_F(SequenceTest, StartsAtOnceAndResumesAfterAPause) {
    Waiter* waiter = MakeWaiter(0.1f);
    RunFrames(1);
    EXPECT_TRUE(waiter->startedAtOnce);
    runtime->SetTimeScale(0.0f);
    RunFrames(50);
    EXPECT_EQ(waiter->resumedOnFrame.size(), 1u);
    runtime->SetTimeScale(1.0f);
    // Five frames of 0.02 s cover the 0.1 s wait and the sixth ends WaitNextFrame.
    RunFrames(6);
    EXPECT_EQ(waiter->resumedOnFrame.size(), 3u);
}

TEST_F(SequenceTest, StopsByNameAndEndsWithItsObject) {
    Waiter* named = MakeWaiter(0.1f);
    Waiter* removed = MakeWaiter(0.1f);
    RunFrames(1);
    // Must match the name given to StartSequence.
    named->StopSequence("Wait");
    GetScene().Remove(&removed->Object());
    RunFrames(20);
    EXPECT_EQ(named->resumedOnFrame.size(), 1u);
    EXPECT_EQ(GetScene().Sequences().Count(), 0u);
}

TEST_F(SequenceTest, PhysicsStepsGetFewerNotShorterInSlowMotion) {
    runtime->SetTimeScale(0.35f);
    RunFrames(100); // 2 s of real time, 0.7 s of game time
    EXPECT_EQ(runtime->GetTime().physicsSteps, 35u);
    EXPECT_FLOAT_EQ(runtime->GetTime().fixedStep, 0.02f);
}

// A phone tab that comes back after half a second owes 25 steps: it runs five and drops the rest, so the next
// frames are not spent catching up.
TEST_F(SequenceTest, ALongFrameRunsAtMostFivePhysicsStepsAndDropsTheRest) {
    RunFrames(1);
    const uint64_t before = runtime->GetTime().physicsSteps;
    RunFrames(1, 0.5f);
    EXPECT_EQ(runtime->GetTime().physicsSteps - before, 5u);
    // Counted from before the long frame: five steps plus one. A kept backlog would add more than
    // one here.
    RunFrames(1, 0.02f);
    EXPECT_EQ(runtime->GetTime().physicsSteps - before, 6u);
}

} // namespace
