#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/progress/DataObject.h"

/// Converts the save record to and from its stored bytes: one MS-NRBF stream describing the record as the
/// class "PlayerData+DataObject". The same bytes go to the local save file and the cloud saved game, so the
/// writer always produces one fixed record sequence (fixed object ids, fixed record order) and the reader
/// accepts that sequence and its close relatives.
///
/// The reader treats its input as untrusted: every length, count and id is checked against the bytes that
/// remain and against fixed limits before anything is allocated or read, and any fault throws.
class SaveRecordCodec {
public:
    /// Longest string the reader accepts, in bytes (class, member and library names).
    static constexpr std::size_t MAX_STRING_BYTES = 4096;
    /// Most members a class description may have.
    static constexpr std::int32_t MAX_MEMBERS = 256;
    /// Most elements an array may have, whatever its element size.
    static constexpr std::int64_t MAX_ARRAY_ELEMENTS = 1 << 22;
    /// Deepest nesting of inline records the reader follows.
    static constexpr int MAX_NESTING = 16;

    /// The bytes of a record. librarySimpleName is the simple name of the code library written into the
    /// library record (15 characters give the usual 70-byte display name).
    static std::vector<std::uint8_t> Encode(const DataObject& record, std::string_view librarySimpleName);
    /// Same as Encode, into out (its previous contents are replaced; its capacity is reused).
    static void Encode(const DataObject& record, std::string_view librarySimpleName, std::vector<std::uint8_t>& out);
    /// Exact number of bytes Encode produces for this record.
    static std::size_t EncodedSize(const DataObject& record, std::string_view librarySimpleName);

    /// The record stored in bytes. Throws std::runtime_error, whose text says what is wrong and where, when
    /// the bytes are not a well-formed stream whose root is a "PlayerData+DataObject". Values are taken as
    /// stored; their ranges are not checked.
    ///
    /// Bytes laid out exactly as Encode lays them out are read straight from their known places (and then
    /// proved byte for byte); anything else goes through the general reader, which gives every error.
    static DataObject Decode(std::span<const std::uint8_t> bytes);
    /// Same as Decode, always through the general reader: for checking that both readers agree.
    static DataObject DecodeAnyLayout(std::span<const std::uint8_t> bytes);
};
