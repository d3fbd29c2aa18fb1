/*
 * Wraps the engine's file helpers so that failures come back as a return value and an optional
 * error text, not as an exception.
 */
#include "sdk/PrivateFile.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/WholeFile.h"

#include <cstdint>
#include <exception>
#include <span>
#include <utility>

#include <sys/stat.h>

namespace sdk {

bool PrivateFile::Write(const std::filesystem::path& path, std::string_view text, std::string* error) {
    try {
        engine::AtomicFile::Write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

std::optional<std::string> PrivateFile::Read(const std::filesystem::path& path, std::size_t maxBytes,
                                             std::string* error) {
    engine::WholeFile::Result file = engine::WholeFile::Read(path, maxBytes, engine::WholeFile::Links::Refuse);
    if (file.ok()) return std::move(file.bytes);
    // Only a missing file leaves error untouched, which lets a caller tell it from an unreadable
    // one.
    if (file.status != engine::WholeFile::Status::Missing && error) *error = file.message;
    return std::nullopt;
}

bool PrivateFile::IsOwnerOnly(const std::filesystem::path& path) {
    struct stat st {};
    // lstat looks at the link itself, so a symbolic link fails the regular-file test below.
    if (::lstat(path.c_str(), &st) != 0) return false;
    return S_ISREG(st.st_mode) && (st.st_mode & 077) == 0;
}

} // namespace sdk
