#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

#include <string>
#include <vector>

namespace Engine {

class Component;
class SceneObject;

// Keeps the running timed sequences and resumes each when what it waits for has come.
class SequenceRunner {
public:
    SequenceRunner() { entries_.reserve(EntryRoom); }
    SequenceId Start(Component& owner, Sequence sequence, const std::string& name, double gameTime,
                     uint64_t frame);
    void Stop(SequenceId id);
    void Stop(const Component& owner, const std::string& name);
    void StopAll(const Component& owner);
    void StopAllOn(const std::vector<SceneObject*>& objects);
    // The frame stage resumes waits for seconds and for the next frame, in the order the sequences
    // started; the end-of-frame stage resumes waits for the end of the frame.
    void Resume(bool endOfFrame, double gameTime, uint64_t frame);
    size_t Count() const;
    bool IsRunning(SequenceId id) const;

    // Where the clock stood when the last stage ran: sequences started from a component use it.
    double Now() const { return now_; }
    uint64_t Frame() const { return frame_; }
    void SetClock(double gameTime, uint64_t frame) {
        now_ = gameTime;
        frame_ = frame;
    }

private:
    // Room for the sequences a crowded fight runs side by side (a hit window per hit, overlapping slow
    // motions), taken with the scene so that none is made room for mid-fight.
    static constexpr size_t EntryRoom = 256;

    struct Entry {
        SequenceId id;
        std::string name;
        Handle<Component> owner;
        Sequence sequence;
        double dueTime = 0.0;
        uint64_t waitFrame = 0;
        bool stopped = false;
    };

    void Schedule(Entry& entry, double gameTime, uint64_t frame);
    bool IsDue(const Entry& entry, bool endOfFrame, double gameTime, uint64_t frame) const;

    std::vector<Entry> entries_;
    SequenceId nextId_ = 1;
    double now_ = 0.0;
    uint64_t frame_ = 0;
};

} // namespace Engine
