// Cost of writing and reading the save record of the shipped shape (3 weapons, 4 survival levels,
// 7 skins, 6 x 9 level tables): every save point encodes it once, start-up and each cloud load decode it.
// The reference is a plain copy of the same bytes; the reader's heap allocations per decode are printed
// beside the number the decoded record's own tables need (one per present, non-empty table).
#include <benchmark/benchmark.h>

#include <cstring>

#include "game/progress/PlayerDataConfig.h"
#include "game/progress/SaveRecordCodec.h"
#include "tests/support/AllocCounter.h"

namespace {

constexpr std::string_view LIBRARY = "Assembly-CSharp";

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

// Heap blocks a record's tables occupy: each present table with entries holds one.
int TableBlocks(const DataObject& record) {
    int blocks = 0;
    blocks += record.weaponUpgradeData && !record.weaponUpgradeData->empty();
    blocks += record.levelsUnlocked && !record.levelsUnlocked->values().empty();
    blocks += record.skinsUnlocked && !record.skinsUnlocked->empty();
    blocks += record.levelWinTypes && !record.levelWinTypes->values().empty();
    blocks += record.survivalLevelData && !record.survivalLevelData->empty();
    return blocks;
}

void CopyRecordBytes(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = SaveRecordCodec::Encode(ShippedRecord(), LIBRARY);
    std::vector<std::uint8_t> copy(bytes.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes.data());
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(CopyRecordBytes);

void EncodeDefaultRecord(benchmark::State& state) {
    const DataObject record = ShippedRecord();
    std::vector<std::uint8_t> bytes;
    SaveRecordCodec::Encode(record, LIBRARY, bytes);
    voltrun::AllocCounter::Start();
    SaveRecordCodec::Encode(record, LIBRARY, bytes);
    const std::int64_t allocations = voltrun::AllocCounter::Stop();
    for (auto _ : state) {
        SaveRecordCodec::Encode(record, LIBRARY, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["allocs"] = static_cast<double>(allocations);
}
BENCHMARK(EncodeDefaultRecord);

void EncodeDefaultRecordIntoNewBuffer(benchmark::State& state) {
    const DataObject record = ShippedRecord();
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = SaveRecordCodec::Encode(record, LIBRARY);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(EncodeDefaultRecordIntoNewBuffer);

void DecodeDefaultRecord(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = SaveRecordCodec::Encode(ShippedRecord(), LIBRARY);
    voltrun::AllocCounter::Start();
    const DataObject counted = SaveRecordCodec::Decode(bytes);
    const std::int64_t allocations = voltrun::AllocCounter::Stop();
    for (auto _ : state) {
        DataObject record = SaveRecordCodec::Decode(bytes);
        benchmark::DoNotOptimize(record.saveAge);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["tableAllocs"] = TableBlocks(counted);
}
BENCHMARK(DecodeDefaultRecord);

// What a save point and the next load cost together.
void EncodeThenDecodeDefaultRecord(benchmark::State& state) {
    const DataObject record = ShippedRecord();
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        SaveRecordCodec::Encode(record, LIBRARY, bytes);
        DataObject again = SaveRecordCodec::Decode(bytes);
        benchmark::DoNotOptimize(again.saveAge);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size() * 2));
}
BENCHMARK(EncodeThenDecodeDefaultRecord);

} // namespace

BENCHMARK_MAIN();
