/*
 * Builds the save operations from the engine's whole-file and atomic-file helpers, raising a
 * failed read as an exception and making KeepCopy out of Read, UtcStamp and WriteAtomically.
 */
#include "game/progress/SaveFile.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/WholeFile.h"

#include <stdexcept>
#include <string>

std::vector<std::uint8_t> SaveFile::Read(const std::filesystem::path& path) {
    engine::WholeFile::Result file = engine::WholeFile::Read(path, MAX_FILE_BYTES);
    // TooLarge is tested first so that its message gets the "Save file" prefix; either throw
    // leaves the caller with no partial bytes.
    if (file.status == engine::WholeFile::Status::TooLarge) throw std::runtime_error("Save file " + file.message);
    if (!file.ok()) throw std::runtime_error(file.message);
    return std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.end());
}

void SaveFile::WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    engine::AtomicFile::Write(path, bytes);
}

std::filesystem::path SaveFile::KeepAside(const std::filesystem::path& path) {
    return engine::AtomicFile::KeepAside(path, "corrupt");
}

std::filesystem::path SaveFile::KeepCopy(const std::filesystem::path& path, const std::string& tag) {
    // A failed read throws here, before a target name is chosen or anything is written.
    const std::vector<std::uint8_t> bytes = Read(path);
    const std::filesystem::path target = engine::AtomicFile::FreeName(path.string() + "." + tag + "-" + UtcStamp());
    WriteAtomically(target, bytes);
    return target;
}

std::string SaveFile::UtcStamp() { return engine::AtomicFile::UtcStamp(); }
