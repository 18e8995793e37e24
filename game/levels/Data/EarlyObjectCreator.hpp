#pragma once

namespace LevelGame::Data {

// What the level game needs before any scene loads, whichever game the application runs.
class EarlyObjectCreator {
public:
    // The "Player Profile" entity with the record holder; it persists across every scene load.
    static void CreatePlayerProfile();

    EarlyObjectCreator() = delete;
};

} // namespace LevelGame::Data
