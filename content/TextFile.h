#pragma once
#include <filesystem>
#include <string>

namespace content {

/// Whole-file reads of the data tables.
class TextFile {
  public:
    /// The file's bytes as text; throws std::runtime_error naming the file when it cannot be read.
    static std::string Read(const std::filesystem::path& file);
};

} // namespace content
