// The social SDK's start-up. The level game reports a level's start only once the SDK is ready. There is no
// SDK in this build, so the component reports it ready as soon as the level scene starts.
#pragma once
#include "game/levels/Utility/Service.hpp"

namespace LevelGame::Utility {

class SocialSdkInitialize : public Service {
    static inline bool s_isInitialize = false;

protected:
    void Awake() override;

public:
    static bool IsInitialize() { return s_isInitialize; }

    void Init() override;

private:
    static void OnInitialized() { s_isInitialize = true; }
};

} // namespace LevelGame::Utility
