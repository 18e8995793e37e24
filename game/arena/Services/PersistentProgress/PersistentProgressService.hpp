/*
 * Owns the current progress record through a shared pointer and lends it out as a raw pointer, so
 * callers read and edit one record.
 */
#pragma once
#include "game/arena/Services/PersistentProgress/IPersistentProgressService.hpp"

namespace Services::PersistentProgress {

class PersistentProgressService final : public IPersistentProgressService {
    std::shared_ptr<Data::PlayerProgress> _progress;

public:
    Data::PlayerProgress* Progress() const override { return _progress.get(); }
    void SetProgress(std::shared_ptr<Data::PlayerProgress> progress) override { _progress = std::move(progress); }
};

} // namespace Services::PersistentProgress
