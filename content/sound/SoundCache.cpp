/*
 * Keeps buffers of float samples in binary files and hands one back only when it agrees with its
 * own header. Store writes a fixed header and the raw floats to a temporary file, then renames
 * that to the final name; Load reads the same layout back and tests each part of it. StoredLength
 * makes the cheaper tests alone, without reading the samples. No state is kept between calls: the
 * folder and the key are all that join a Store to a later Load.
 */
#include "content/sound/SoundCache.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"

namespace content {
namespace {

constexpr std::array<char, 8> MAGIC = {'V', 'R', 'S', 'O', 'U', 'N', 'D', '1'};
// Longest clip a file may claim: ten minutes at 96 kHz, far beyond any loop or sound of the game.
constexpr std::uint64_t MAX_SAMPLES = 96000ull * 600ull;

struct Header {
    std::array<char, 8> magic{};
    std::uint64_t key = 0;
    std::uint64_t count = 0;
    std::uint64_t checksum = 0;
};
// The header goes to disk as raw bytes, so its size is part of the file format: 8 + 3 × 8 = 32,
// with no padding. Its numbers are in the machine's own byte order.
static_assert(sizeof(Header) == 32);

// Passing an earlier result as hash carries on from it: hashing "a" and then "b" gives the same
// value as hashing "ab" at once. Key chains its fields this way.
std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t hash = 0xcbf29ce484222325ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// A checksum of the samples, word by word (much faster than byte by byte over millions of samples).
std::uint64_t Checksum(const std::vector<float>& samples) {
    std::uint64_t a = 0x9E3779B97F4A7C15ull, b = 0xC2B2AE3D27D4EB4Full;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::uint32_t bits;
        // Copies the bit pattern, so the sum tells 0.0 from -0.0 and takes a NaN like any other
        // value.
        std::memcpy(&bits, &samples[i], 4);
        a = (a ^ bits) * 0x100000001b3ull;
        b = (b + bits + i) * 0xff51afd7ed558ccdull;
    }
    return a ^ (b >> 29) ^ samples.size();
}

} // namespace

std::uint64_t SoundCache::Key(std::string_view kind, std::string_view recipe, int sampleRate, int generatorVersion) {
    std::uint64_t hash = Fnv1a(kind.data(), kind.size());
    // Marks where kind ends. The two numbers that follow have a fixed width, so they need no mark
    // before the recipe.
    hash = Fnv1a("\n", 1, hash);
    hash = Fnv1a(&sampleRate, sizeof sampleRate, hash);
    hash = Fnv1a(&generatorVersion, sizeof generatorVersion, hash);
    hash = Fnv1a(recipe.data(), recipe.size(), hash);
    return hash;
}

std::filesystem::path SoundCache::FileOf(const std::filesystem::path& folder, std::uint64_t key) {
    char name[32];
    // Sixteen digits with leading zeros and the ending make 22 characters, which fit in name; key
    // 255 gives "00000000000000ff.sound".
    std::snprintf(name, sizeof name, "%016llx.sound", static_cast<unsigned long long>(key));
    return folder / name;
}

std::optional<std::vector<float>> SoundCache::Load(const std::filesystem::path& folder, std::uint64_t key) {
    std::ifstream in(FileOf(folder, key), std::ios::binary);
    if (!in) return std::nullopt;
    Header header;
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    // The count is tested before the vector is sized, so a damaged header cannot ask for more than
    // 57,600,000 samples, about 230 MB.
    if (header.magic != MAGIC || header.key != key || header.count > MAX_SAMPLES) return std::nullopt;
    std::vector<float> samples(static_cast<std::size_t>(header.count));
    if (!in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 4)))
        return std::nullopt;
    // Nothing may follow the samples.
    if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    if (Checksum(samples) != header.checksum) return std::nullopt;
    return samples;
}

std::optional<std::uint64_t> SoundCache::StoredLength(const std::filesystem::path& folder, std::uint64_t key) {
    // Opening at the end makes tellg give the file's size. Should tellg fail, its -1 is below the
    // header's size and is refused by the same test as a short file.
    std::ifstream in(FileOf(folder, key), std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    Header header;
    if (size < static_cast<std::streamoff>(sizeof header) || !in.seekg(0) ||
        !in.read(reinterpret_cast<char*>(&header), sizeof header))
        return std::nullopt;
    if (header.magic != MAGIC || header.key != key || header.count > MAX_SAMPLES) return std::nullopt;
    // A count of 1000 needs exactly 32 + 4000 = 4032 bytes. The limit on count, tested first,
    // keeps the product from overflowing.
    if (static_cast<std::uint64_t>(size) != sizeof header + header.count * 4) return std::nullopt;
    return header.count;
}

bool SoundCache::Store(const std::filesystem::path& folder, std::uint64_t key, const std::vector<float>& samples) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        engine::LogWarning("Cannot make the sound cache folder " + folder.string() + ": " + ec.message());
        return false;
    }
    const std::filesystem::path file = FileOf(folder, key);
    std::filesystem::path temporary = file;
    // The process id keeps two running programs off each other's temporary file, and staying in
    // the same folder keeps the rename within one file system.
    temporary += ".tmp-" + std::to_string(static_cast<long>(getpid()));
    Header header;
    header.magic = MAGIC;
    header.key = key;
    header.count = samples.size();
    header.checksum = Checksum(samples);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 4));
        // Closing flushes what is still buffered, so the one test below covers a failed open,
        // write or flush.
        out.close();
        if (!out) {
            engine::LogWarning("Cannot write the sound cache file " + temporary.string());
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // The message is made before the clean-up, because remove overwrites ec.
        engine::LogWarning("Cannot put the sound cache file " + file.string() + " in place: " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace content
