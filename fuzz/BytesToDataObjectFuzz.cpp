// Feeds arbitrary bytes to the save record reader: it must either decode them or throw, never read out of
// bounds or allocate without limit. A decoded record must survive a write and a second read unchanged, and
// the reader must agree with its general path (no shortcut for the writer's own layout) on every input.
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/progress/SaveRecordCodec.h"

namespace {

// What the general reader makes of the bytes, or its error.
std::optional<DataObject> ReadAnyLayout(std::span<const std::uint8_t> bytes, std::string& error) {
    try {
        return SaveRecordCodec::DecodeAnyLayout(bytes);
    } catch (const std::runtime_error& e) {
        error = e.what();
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string generalError;
    const std::optional<DataObject> general = ReadAnyLayout(bytes, generalError);
    DataObject record;
    try {
        record = SaveRecordCodec::Decode(bytes);
    } catch (const std::runtime_error& e) {
        // The shortcut for the writer's own layout never turns a rejected stream into a record or changes why.
        if (general || generalError != e.what()) std::abort();
        return 0;
    }
    if (!general || *general != record) std::abort();
    const std::vector<std::uint8_t> again = SaveRecordCodec::Encode(record, "Assembly-CSharp");
    if (SaveRecordCodec::Decode(again) != record) std::abort();
    return 0;
}
