/*
 * Times setting a key, getting a key, and opening and closing the default store, with a fresh
 * temporary folder for each run. TempStore makes the folder and opens a store in it, then closes
 * the store and deletes the folder at the end. Keys that only fill the store are written before
 * the timed loop. The opening benchmark first lets go of its own store, so that OpenDefault finds
 * the folder free.
 */
#include "engine/storage/KeyValueStore.hpp"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

// A throw-away folder for one benchmark's store.
struct TempStore {
    fs::path                              Dir;
    std::unique_ptr<engine::KeyValueStore> Store;

    TempStore() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "bench-kv-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        Dir   = pattern;
        Store = std::make_unique<engine::KeyValueStore>(Dir);
    }
    ~TempStore() {
        // Members are destroyed only after this body has run, so without the reset the folder
        // would be deleted under an open store.
        Store.reset();
        fs::remove_all(Dir);
    }
};

// The size of a stored progress record.
const std::string ProgressText =
    R"({"MoneyCount":12345,"DamageUpgradeLevel":7,"WeaponId":2,"LosesCount":3,"UnlockedWeapons":[0,1,2],)"
    R"("IsFirstStart":false,"IsAbilityFirstShow":false,"IsVibroEnabled":true})";

void BM_KeyValueSet(benchmark::State& state) {
    TempStore   temp;
    std::string value = ProgressText;
    std::size_t round = 0;
    for (auto _ : state) {
        // The digit replaces the last character and runs from 0 to 9 and round again, so the
        // length stays the same and no two writes in a row are equal.
        value.back() = static_cast<char>('0' + round++ % 10); // a new value each time, as a save would write
        temp.Store->Set("Progress", value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyValueSet);

void BM_KeyValueGet(benchmark::State& state) {
    TempStore temp;
    temp.Store->Set("Progress", ProgressText);
    // The key is looked up among 101 entries rather than alone.
    for (int i = 0; i < 100; ++i) temp.Store->Set("other" + std::to_string(i), ProgressText);
    for (auto _ : state) benchmark::DoNotOptimize(temp.Store->Get("Progress"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyValueGet);

// What start-up pays for the folder lock, the store's integrity check and the writability probe.
void BM_OpenDefaultStore(benchmark::State& state) {
    TempStore temp;
    for (int i = 0; i < 20; ++i) temp.Store->Set("key" + std::to_string(i), ProgressText);
    temp.Store.reset();
    for (auto _ : state) {
        // Closing is part of the timed iteration, since the next open needs the folder released.
        engine::KeyValueStore::OpenDefault(temp.Dir);
        engine::KeyValueStore::CloseDefault();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenDefaultStore)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
