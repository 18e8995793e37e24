#include "game/levels/Utility/SocialSdkInitialize.hpp"

namespace LevelGame::Utility {

void SocialSdkInitialize::Awake() {
    Init();
    // No SDK to wait for: ready at once, so that every built level gets its start report.
    OnInitialized();
}

void SocialSdkInitialize::Init() { s_isInitialize = false; }

} // namespace LevelGame::Utility
