/*
 * Passes on the news of a lost run: FailHappened raises the event that OnHappened hands out, and
 * since no state is kept, calling it twice raises it twice.
 */
#pragma once
#include "engine/core/Event.hpp"
#include "game/arena/Services/IService.hpp"

namespace Services::GameFail {

// Announces a lost run.
class IGameFailHandler : public IService {
public:
    virtual engine::Event<>& OnHappened()   = 0;
    virtual void             FailHappened() = 0;
};

class GameFailHandler final : public IGameFailHandler {
    engine::Event<> _onHappened;

public:
    engine::Event<>& OnHappened() override { return _onHappened; }
    void             FailHappened() override { _onHappened.Raise(); }
};

} // namespace Services::GameFail
