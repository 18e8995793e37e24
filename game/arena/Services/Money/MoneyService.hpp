#pragma once
#include "game/arena/Services/Money/IMoneyService.hpp"
#include "game/arena/Services/PersistentProgress/ISaveLoadProgressObserver.hpp"

namespace Services::SaveLoad {
class ISaveLoadSubject;
}

namespace Services::Money {

// Every change goes through one setter that clamps at 0 (and at the 32-bit limit) and raises
// OnChanged, also when the amount stays the same.
class MoneyService final : public IMoneyService, public PersistentProgress::ISaveLoadProgressObserver {
    SaveLoad::ISaveLoadSubject* _saveLoadSubject;
    engine::Event<>             _onChanged;
    int                         _money = 0;

public:
    explicit MoneyService(SaveLoad::ISaveLoadSubject* saveLoadSubject);

    engine::Event<>& OnChanged() override { return _onChanged; }
    int              Money() const override { return _money; }
    void             Add(int value) override;
    void             Remove(int value) override;

    void LoadProgress(Data::PlayerProgress& progress) override;
    void SaveProgress(Data::PlayerProgress& progress) override;

private:
    void SetMoney(long long value);
};

} // namespace Services::Money
