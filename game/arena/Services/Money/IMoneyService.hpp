/*
 * Lets callers read and change one amount of money and hear of changes through an event that
 * carries no amount, so listeners call Money.
 */
#pragma once
#include "engine/core/Event.hpp"
#include "game/arena/Services/IService.hpp"

namespace Services::Money {

// The player's money; never negative.
class IMoneyService : public IService {
public:
    virtual engine::Event<>& OnChanged()          = 0;
    virtual int              Money() const        = 0;
    virtual void             Add(int value)       = 0;
    virtual void             Remove(int value)    = 0;
};

} // namespace Services::Money
