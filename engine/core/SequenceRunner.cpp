/*
 * Holds the started sequences in start order and, at each stage, resumes those whose wait is over.
 * A stop only marks an entry: the mark bars further resumes, and the sweep closing Resume drops
 * it, along with finished sequences and those whose owner is gone. A running sequence can
 * therefore start or stop others, or itself, while the loop walks the entries. After each resume,
 * Schedule turns the wait it reached into a due time.
 */
#include "engine/core/SequenceRunner.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Engine {

namespace {
// Absorbs the rounding of many added frame times, so a 0.2 s wait at 50 frames per second ends on frame 10.
constexpr double DueTolerance = 1e-6;
} // namespace

SequenceId SequenceRunner::Start(Component& owner, Sequence sequence, const std::string& name,
                                 double gameTime, uint64_t frame) {
    // Finished within its first call, so nothing is left to resume. Ids count from 1, which leaves
    // 0 free to mean none.
    if (sequence.Done()) {
        return 0;
    }
    Entry entry{nextId_++, name, Handle<Component>(&owner), std::move(sequence)};
    Schedule(entry, gameTime, frame);
    entries_.push_back(std::move(entry));
    return entries_.back().id;
}

void SequenceRunner::Schedule(Entry& entry, double gameTime, uint64_t frame) {
    entry.waitFrame = frame;
    // Also reached by a sequence that has just finished; its promise can still be read because the
    // coroutine stays suspended at its end.
    entry.dueTime = gameTime + entry.sequence.WaitSeconds();
}

void SequenceRunner::Stop(SequenceId id) {
    for (Entry& entry : entries_) {
        entry.stopped = entry.stopped || entry.id == id;
    }
}

void SequenceRunner::Stop(const Component& owner, const std::string& name) {
    for (Entry& entry : entries_) {
        entry.stopped = entry.stopped || (entry.owner.Get() == &owner && entry.name == name);
    }
}

void SequenceRunner::StopAll(const Component& owner) {
    for (Entry& entry : entries_) {
        entry.stopped = entry.stopped || entry.owner.Get() == &owner;
    }
}

void SequenceRunner::StopAllOn(const std::vector<SceneObject*>& objects) {
    for (Entry& entry : entries_) {
        const Component* owner = entry.owner.Get();
        if (owner && std::find(objects.begin(), objects.end(), &owner->Object()) != objects.end()) {
            entry.stopped = true;
        }
    }
}

bool SequenceRunner::IsDue(const Entry& entry, bool endOfFrame, double gameTime, uint64_t frame) const {
    if (entry.stopped || !entry.owner) {
        return false;
    }
    switch (entry.sequence.Wait()) {
    case SequenceWait::Seconds:
        // The frame test keeps a wait of 0 seconds from ending in the frame it began. A 0.2 s wait
        // begun at 1.0 is due at 1.2 and passes at 1.1999995, thanks to the tolerance.
        return !endOfFrame && frame > entry.waitFrame && gameTime + DueTolerance >= entry.dueTime;
    case SequenceWait::NextFrame:
        return !endOfFrame && frame > entry.waitFrame;
    case SequenceWait::EndOfFrame:
        // Without a frame test, a wait begun in the frame stage ends at this same frame's last
        // stage.
        return endOfFrame;
    case SequenceWait::None:
        return false;
    }
    return false;
}

void SequenceRunner::Resume(bool endOfFrame, double gameTime, uint64_t frame) {
    SetClock(gameTime, frame);
    // Entries started while this runs are appended and wait for a later stage.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!IsDue(entries_[i], endOfFrame, gameTime, frame)) {
            continue;
        }
        // Resuming may start sequences and so move the entries; keep only the index.
        Sequence running = std::move(entries_[i].sequence);
        // Meanwhile the entry holds an empty sequence, which counts as done, so Count and
        // IsRunning asked from inside leave it out.
        running.Resume();
        entries_[i].sequence = std::move(running);
        Schedule(entries_[i], gameTime, frame);
    }
    // Erased only after the loop, as removing entries during it would shift the indices.
    std::erase_if(entries_,
                  [](const Entry& entry) { return entry.stopped || !entry.owner || entry.sequence.Done(); });
}

size_t SequenceRunner::Count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) {
        return !entry.stopped && entry.owner && !entry.sequence.Done();
    }));
}

bool SequenceRunner::IsRunning(SequenceId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& entry) {
        return entry.id == id && !entry.stopped && entry.owner && !entry.sequence.Done();
    });
}

} // namespace Engine
