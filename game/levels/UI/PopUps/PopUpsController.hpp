#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/levels/UI/PopUps/BasePopUp.hpp"
#include "game/levels/UI/PopUps/PopUpsData.hpp"

namespace LevelGame::UI::PopUps {

// Makes every pop-up once, under itself, all hidden; shows them by type, leaving the others as they are.
class PopUpsController : public engine::Component {
    std::shared_ptr<const PopUpsData>   popUpsData;
    engine::Transform*                  _tr = nullptr;
    std::shared_ptr<const PopUpsData>   _popUpsData;
    std::vector<engine::Ref<BasePopUp>> _popUps;

public:
    void SetPopUpsData(std::shared_ptr<const PopUpsData> data) { popUpsData = std::move(data); }

    void Init();
    // A type that no pop-up has logs an error and shows nothing.
    void ActivateCertainPopUp(PopUps::PopUpType popUpType);
    void DeactivateAllPopUps();

    const std::vector<engine::Ref<BasePopUp>>& PopUps() const { return _popUps; }

private:
    void       CreatePopUps();
    BasePopUp* GetPopUpByType(PopUps::PopUpType popUpType) const;
};

} // namespace LevelGame::UI::PopUps
