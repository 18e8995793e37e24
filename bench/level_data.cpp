// The level game's start-up data: reading and writing the player record, painting the weapon pictures.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/levels/WeaponPictures.hpp"
#include "game/levels/Data/PlayerData.hpp"

namespace {

using LevelGame::Configs::Weapons::AllWeaponTypes;
using LevelGame::Data::PlayerData;

void BM_PlayerRecordRoundTrip(benchmark::State& state) {
    PlayerData data;
    data.currentLevel          = 120;
    data.levelClustersProgress = {3, 1, 2, 0};
    data.levelModeLoops        = {1, 0, 0, 0};
    data.boughtWeapons         = {"001", "002", "003", "004", "005", "006", "007", "008", "009", "010"};
    for (auto _ : state) {
        std::vector<std::string> reset;
        const std::string        text = LevelGame::Data::ToJson(data);
        benchmark::DoNotOptimize(LevelGame::Data::FromStoredJson(text, reset));
    }
}
BENCHMARK(BM_PlayerRecordRoundTrip);

// Done once when the catalogue is first loaded, before the shop can be opened.
void BM_PaintTenWeaponPictures(benchmark::State& state) {
    for (auto _ : state)
        for (auto type : AllWeaponTypes) benchmark::DoNotOptimize(content::levels::PaintWeapon(type, 512, 256).ToPixels());
}
BENCHMARK(BM_PaintTenWeaponPictures)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
