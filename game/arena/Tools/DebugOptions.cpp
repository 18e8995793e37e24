/*
 * Registers three named debug actions as plain functions. Each one fetches its service from the
 * container when it is invoked, so registering needs no service to exist yet, and the two that
 * only call a service do nothing when it is absent.
 */
#include "game/arena/Tools/DebugOptions.hpp"

#include "engine/core/DebugActions.hpp"
#include "engine/core/Log.hpp"
#include "game/arena/Infrastructure/States/FailState.hpp"
#include "game/arena/Infrastructure/States/GameLoopState.hpp"
#include "game/arena/Infrastructure/States/GameStateMachine.hpp"
#include "game/arena/Services/AllServices.hpp"
#include "game/arena/Services/Money/IMoneyService.hpp"
#include "game/arena/Services/WeaponUnlocker/IWeaponUnlockerService.hpp"

namespace Tools {

namespace {

Services::AllServices& Container() { return Services::AllServices::Container(); }

void AddThousandCoins() {
    if (auto* money = Container().Single<Services::Money::IMoneyService>()) money->Add(1000);
}

void UnlockAllWeapons() {
    if (auto* unlocker = Container().Single<Services::WeaponUnlocker::IWeaponUnlockerService>()) unlocker->UnlockAllWeapons();
}

// Only a run can end; anywhere else the fail state would pay and count a loss that never happened.
void EndRun() {
    using namespace Infrastructure::States;
    // A failed cast and a missing service both give null, so the one test below covers them. The
    // concrete type is needed for ActiveState and Enter.
    auto* machine = dynamic_cast<GameStateMachine*>(Container().Single<IGameStateMachine>());
    if (!machine || !dynamic_cast<GameLoopState*>(machine->ActiveState())) {
        engine::Log::Warning("[Debug] EndRun: no run is in progress");
        return;
    }
    // Reached only with the game loop state active, so the fail state follows a real run.
    machine->Enter<FailState>();
}

} // namespace

// The strings are the names under which the actions are registered; the functions themselves stay
// private to this source.
void DebugOptions::Register() {
    engine::DebugActions::Register("AddThousandCoins", AddThousandCoins);
    engine::DebugActions::Register("UnlockAllWeapons", UnlockAllWeapons);
    engine::DebugActions::Register("EndRun", EndRun);
}

} // namespace Tools
