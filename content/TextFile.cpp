/*
 * Reads a whole file into a string in binary mode, so line endings arrive unchanged, and throws
 * when opening or reading fails.
 */
#include "content/TextFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content {

std::string TextFile::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read data file " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read data file " + file.string());
    return text.str();
}

} // namespace content
