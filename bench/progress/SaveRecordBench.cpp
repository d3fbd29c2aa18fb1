// Cost of writing and reading the save record of the shipped shape (3 weapons, 4 survival levels,
// 7 skins, 6 x 9 level tables): every save point encodes it once, start-up and each cloud load decode it.
#include <benchmark/benchmark.h>

#include "game/progress/PlayerDataConfig.h"
#include "game/progress/SaveRecordCodec.h"

namespace {

DataObject ShippedRecord() {
    PlayerDataConfig config;
    // Only the number of weapons is set; their values stay at the defaults.
    config.weaponData.resize(3);
    config.skinsUnlocked = {1, 0, 0, 0, 0, 0, 0};
    config.numClassicLevels = 6;
    config.numLevelVariants = 9;
    config.numSurvivalLevels = 4;
    return config.NewDataObject();
}

void EncodeDefaultRecord(benchmark::State& state) {
    const DataObject record = ShippedRecord();
    // Lives outside the loop, so later iterations can reuse the memory the first one obtained.
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        SaveRecordCodec::Encode(record, "Assembly-CSharp", bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    // Read after the loop, when the buffer holds one encoded record: iterations times its size is
    // the total written.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(EncodeDefaultRecord);

// Gets a fresh vector from every call, so the gap to EncodeDefaultRecord shows what reusing the
// buffer saves.
void EncodeDefaultRecordIntoNewBuffer(benchmark::State& state) {
    const DataObject record = ShippedRecord();
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = SaveRecordCodec::Encode(record, "Assembly-CSharp");
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(EncodeDefaultRecordIntoNewBuffer);

void DecodeDefaultRecord(benchmark::State& state) {
    // Encoded once before the loop, so only decoding is timed.
    const std::vector<std::uint8_t> bytes = SaveRecordCodec::Encode(ShippedRecord(), "Assembly-CSharp");
    for (auto _ : state) {
        DataObject record = SaveRecordCodec::Decode(bytes);
        // Using one field of the result keeps the compiler from treating the decoded record as
        // unused.
        benchmark::DoNotOptimize(record.saveAge);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(DecodeDefaultRecord);

} // namespace

BENCHMARK_MAIN();
