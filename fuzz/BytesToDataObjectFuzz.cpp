// Feeds arbitrary bytes to the save record reader: it must either decode them or throw, never read out of
// bounds or allocate without limit. A decoded record must survive a write and a second read unchanged.
#include <cstdlib>
#include <stdexcept>

#include "game/progress/SaveRecordCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DataObject record;
    try {
        record = SaveRecordCodec::Decode(std::span<const std::uint8_t>(data, size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    const std::vector<std::uint8_t> again = SaveRecordCodec::Encode(record, "Assembly-CSharp");
    if (SaveRecordCodec::Decode(again) != record) std::abort();
    return 0;
}
