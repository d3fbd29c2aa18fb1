#pragma once
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/WholeFile.h"

namespace content {

/// Whole-file reads of the data tables (every part of the content reads its tables through it, so it needs no
/// library of its own).
class TextFile {
  public:
    /// Largest data table read; the largest shipped one holds a few tens of kilobytes. [bytes]
    static constexpr std::size_t MAX_BYTES = 16u << 20;

    /// The file's bytes as text; throws std::runtime_error naming the file and the cause when it cannot be read
    /// or is larger than MAX_BYTES.
    static std::string Read(const std::filesystem::path& file) {
        engine::WholeFile::Result read = engine::WholeFile::Read(file, MAX_BYTES);
        if (read.status == engine::WholeFile::Status::TooLarge) throw std::runtime_error("data file " + read.message);
        if (!read.ok())
            throw std::runtime_error("cannot read data file " + file.string() + ": " + std::strerror(read.error));
        return std::move(read.bytes);
    }
};

} // namespace content
