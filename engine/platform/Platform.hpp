#pragma once

namespace engine {

class World;

// What the frame loop needs from the machine: events, the length of the next frame, drawing.
class Platform {
public:
    virtual ~Platform() = default;

    virtual void  PollEvents(World& world) = 0; // input, focus and pause notices
    virtual float NextFrameStep()          = 0; // seconds of the frame about to run
    virtual void  Draw(World& /*world*/) {}
    virtual bool  CloseRequested() const { return false; }
};

} // namespace engine
