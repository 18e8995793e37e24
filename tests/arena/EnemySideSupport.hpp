#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/arena/Characters/IHealth.hpp"
#include "game/arena/Services/AllServices.hpp"
#include "game/arena/Services/Experience/IExperienceService.hpp"
#include "game/arena/Services/Windows/IWindowService.hpp"

namespace enemy_side {

// Puts a service into its slot for one test and empties the slot again afterwards, since the
// container outlives every world.
template <class TService>
class ScopedService {
public:
    explicit ScopedService(std::shared_ptr<TService> service) {
        Services::AllServices::Container().RegisterSingle<TService>(std::move(service));
    }
    ~ScopedService() { Services::AllServices::Container().RegisterSingle<TService>(std::shared_ptr<TService>()); }
    ScopedService(const ScopedService&)            = delete;
    ScopedService& operator=(const ScopedService&) = delete;
};

// Records which windows were asked for, and lets a test react to the request.
class FakeWindowService final : public Services::Windows::IWindowService {
public:
    std::vector<std::pair<Services::Windows::WindowId, bool>> Opened;
    std::function<void()>                                     OnOpen;

    void OpenWindow(Services::Windows::WindowId windowId, bool closePreviousWindow) override {
        Opened.emplace_back(windowId, closePreviousWindow);
        if (OnOpen) OnOpen();
    }
};

// Counts the points it is given.
class FakeExperienceService final : public Services::Experience::IExperienceService {
    engine::Event<> _onChanged;
    engine::Event<> _onFull;

public:
    int Added          = 0;
    int LevelIncreases = 0;

    engine::Event<>& OnChanged() override { return _onChanged; }
    engine::Event<>& OnExperienceFull() override { return _onFull; }
    int              CurrentExperienceCount() const override { return Added; }
    int              TargetExperienceCount() const override { return 8; }
    void             Add(int value) override { Added += value; }
    void             Clear() override { Added = 0; }
    void             IncreaseLevel() override { ++LevelIncreases; }
};

// A victim with a plain health, for attacks and the pop-up.
class FakeHealth final : public engine::Component, public Characters::IHealth {
    engine::Event<> _onHealthChanged;

public:
    float CurrentValue = 100.0f;
    float MaxValue     = 100.0f;
    int   Restored     = 0;
    std::vector<float> Blows;

    engine::Event<>& OnHealthChanged() override { return _onHealthChanged; }
    float            Current() const override { return CurrentValue; }
    float            Max() const override { return MaxValue; }
    void             TakeDamage(float damage) override {
        CurrentValue -= damage;
        Blows.push_back(damage);
        _onHealthChanged.Raise();
    }
    void RestoreHealth() override {
        CurrentValue = MaxValue;
        ++Restored;
        _onHealthChanged.Raise();
    }
};

} // namespace enemy_side
