/*
 * Static calls are forwarded to the first instance that woke; a later one destroys itself before
 * it has read the setting or found its source.
 */
#include "game/levels/Managers/SoundManager.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "game/levels/Data/GameValues.hpp"

namespace LevelGame::Managers {

void SoundManager::Awake() {
    if (Instance) {
        entity().world().Destroy(*this);
        return;
    }
    Instance     = this;
    _audioSource = GetComponent<engine::AudioSource>();
    SoundOn      = ReadSoundSetting ? ReadSoundSetting() : Data::GameValues::Sound();
}

void SoundManager::PlaySound(const engine::AudioClipPtr& clip) {
    if (SoundManager* manager = Instance.Get()) manager->PlaySaund(clip);
}

void SoundManager::PlaySaund(const engine::AudioClipPtr& clip) {
    // A missing clip or source is skipped silently, so callers need not check for either.
    if (!SoundOn || !clip || !_audioSource) return;
    _audioSource->SetClip(clip);
    _audioSource->Play();
}

} // namespace LevelGame::Managers
