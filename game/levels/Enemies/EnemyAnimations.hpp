/*
 * Keeps the controller's names in one place as constants, so that code firing triggers or
 * comparing state names uses the same text.
 */
#pragma once

namespace LevelGame::Enemies {

// Names of the enemy animation controller's states and triggers.
struct EnemyAnimations {
    static constexpr const char* Wait         = "Wait";
    static constexpr const char* StandUp      = "StandUp";
    static constexpr const char* GettingUp    = "GettingUp";
    static constexpr const char* Walk         = "Walk";
    static constexpr const char* Headshot     = "Headshot";
    static constexpr const char* JumpRightLeg = "JumpRightLeg";
    static constexpr const char* JumpLeftLeg  = "JumpLeftLeg";
    static constexpr const char* WalkNoLegs   = "WalkNoLegs";

    // Holds constants only, so no instance can be made.
    EnemyAnimations() = delete;
};

} // namespace LevelGame::Enemies
