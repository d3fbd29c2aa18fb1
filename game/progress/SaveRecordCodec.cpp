/*
 * Turns a DataObject into a binary stream of class, array and reference records, and back.
 * EncodedSize computes the length first, then WriteRecord fills a buffer of just that size. Decode
 * first tries LayoutReader, which takes values from the writer's fixed positions and accepts them
 * only when WriteRecord, run in checking mode, reproduces the input byte for byte; otherwise
 * StreamParser reads record by record, collects nodes by id and resolves references at the end.
 * WriteRecord, EncodedSize, RootDescription and LayoutReader spell out the same layout, so a
 * change to one must be made in the others.
 */
#include "game/progress/SaveRecordCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace {

// Record types, binary types and primitive types of the stream format.
enum RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    // Holds only its own id and the id of an earlier record whose class description it shares,
    // followed by the member values.
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    // Stands where a value would and names an object by id; the object may come later in the
    // stream, which is why references are resolved after the last record.
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ArraySinglePrimitive = 15,
};

// The kind of a member or array element; ReadTypeInfo shows which kinds are followed by more type
// information. The enumerators are unscoped, so inside a class with a method called String, as
// BasicWriter and Reader have, that name means the method.
enum BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum BinaryArrayType : std::uint8_t { Single = 0, Rectangular = 2 };

// The one primitive type that the decoded members and tables may have. Members of another
// fixed-size primitive type are stepped over, and fail only when IntMember asks for them.
constexpr std::uint8_t INT32_TYPE = 8;

// Ids of the writer's fixed objects. Value records, such as the weapons and the table elements,
// get negative ids, while the root, the library and the tables get positive ones. The numbers 1 to
// 4 are used up by these constants, so the tables start at 5.
constexpr std::int32_t ROOT_ID = 1;
constexpr std::int32_t LIBRARY_ID = 2;
constexpr std::int32_t LEFT_WEAPON_ID = -3;
constexpr std::int32_t RIGHT_WEAPON_ID = -4;
constexpr std::int32_t FIRST_TABLE_ID = 5;

constexpr std::string_view ROOT_CLASS = "PlayerData+DataObject";
constexpr std::string_view WEAPON_NAME_CLASS = "Weapon+WeaponName";
constexpr std::string_view WEAPON_UPGRADE_ARRAY_CLASS = "PlayerData+WeaponUpgradeData[]";
constexpr std::string_view WEAPON_UPGRADE_CLASS = "PlayerData+WeaponUpgradeData";
constexpr std::string_view SURVIVAL_ARRAY_CLASS = "PlayerData+SurvivalLevelData[]";
constexpr std::string_view SURVIVAL_CLASS = "PlayerData+SurvivalLevelData";
constexpr std::string_view INT32_GRID_CLASS = "System.Int32[,]";
// Follows the simple library name in the stream. It is 55 characters long, so a 15-character name
// such as "Assembly-CSharp" is stored with length 70, and LayoutReader subtracts 55 to get the
// simple name back.
constexpr std::string_view LIBRARY_SUFFIX = ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view ENUM_VALUE_MEMBER = "value__";

// Order matters: the index of a name here is also its index in ROOT_MEMBER_TYPES, its place in the
// type information of RootDescription and in the values of WriteRecord and LayoutReader, and the
// hint passed in BuildRecord. For example levelsUnlocked has index 10, type SystemClass and hint
// 10. StreamParser finds members by name, so it also takes another order.
constexpr std::array<std::string_view, 15> ROOT_MEMBERS = {
    "saveVersion",        "saveAge",           "leftWeaponName",
    "rightWeaponName",    "weaponUpgradeData", "healthUpgradeIndex",
    "playerTextureIndex", "playerXP",          "currXPLevel",
    "upgradesAvailable",  "levelsUnlocked",    "skinsUnlocked",
    "levelWinTypes",      "survivalLevelData", "totalScrapCount",
};
constexpr std::array<std::uint8_t, 15> ROOT_MEMBER_TYPES = {
    Primitive, Primitive, Class,       Class,          Class,       Primitive, Primitive, Primitive,
    Primitive, Primitive, SystemClass, PrimitiveArray, SystemClass, Class,     Primitive,
};

// ---------------------------------------------------------------------------------------------------------
// Writing

std::size_t VarIntSize(std::size_t value) {
    // Each length byte carries seven bits, so 0 to 127 take one byte and 300 takes two. Starting
    // at 1 makes an empty string still count its length byte.
    std::size_t size = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++size;
    }
    return size;
}

std::size_t StringSize(std::size_t length) { return VarIntSize(length) + length; }

// Writes into a buffer sized beforehand by EncodedSize, so no write checks for room. The checking
// variant (Check = true) writes nothing: it compares what it would write with the bytes already there
// and keeps whether all of them were the same.
template <bool Check> class BasicWriter {
  public:
    using Pointer = std::conditional_t<Check, const std::uint8_t*, std::uint8_t*>;

    // out must have room for all that will be written, or in checking mode hold at least that many
    // readable bytes; neither mode tests for the end.
    explicit BasicWriter(Pointer out) : out_(out) {}

    Pointer position() const { return out_; }
    /// Checking: every byte so far matched.
    bool same() const { return same_; }

    [[gnu::always_inline]] void Byte(std::uint8_t value) {
        if constexpr (Check)
            same_ &= *out_ == value;
        else
            *out_ = value;
        ++out_;
    }

    [[gnu::always_inline]] void Int32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                       static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
        if constexpr (Check) {
            same_ &= (out_[0] == bytes[0]) & (out_[1] == bytes[1]) & (out_[2] == bytes[2]) & (out_[3] == bytes[3]);
        } else {
            std::memcpy(out_, bytes, 4);
        }
        out_ += 4;
    }

    [[gnu::always_inline]] void Length(std::size_t value) {
        // Low seven bits first, with the top bit set while more follow. 300 becomes 0xAC 0x02: 300
        // | 0x80 cut to a byte is 0xAC, and 300 >> 7 is 2.
        while (value >= 0x80) {
            Byte(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        Byte(static_cast<std::uint8_t>(value));
    }

    [[gnu::always_inline]] void Text(std::string_view text) { Put(text.data(), text.size()); }

    [[gnu::always_inline]] void String(std::string_view text) {
        Length(text.size());
        Text(text);
    }

    void ClassTypeInfo(std::string_view className) {
        String(className);
        Int32(LIBRARY_ID);
    }

    // The reference written in place of a table member; absent tables are nulls and take no id.
    template <typename Table> std::int32_t TableReference(const std::optional<Table>& table, std::int32_t& nextId) {
        // The id is given out here, among the root's members, and the same number must go into the
        // array record written later. Ids follow the tables present: with all five they are 5 to
        // 9, and without skinsUnlocked levelWinTypes takes 7 and survivalLevelData 8. The 0 for an
        // absent table goes unused, as no body is written for it.
        if (!table) {
            Byte(ObjectNull);
            return 0;
        }
        const std::int32_t id = nextId++;
        Byte(MemberReference);
        Int32(id);
        return id;
    }

    // A one-dimensional array of two-member value records: the first element carries the class
    // description, the others point back to it.
    template <typename Element, typename First, typename Second>
    void RecordArray(std::int32_t id, std::string_view elementClass, std::string_view firstName,
                     std::string_view secondName, const std::vector<Element>& elements, First first, Second second,
                     std::int32_t& nextId) {
        // Record type, id, array shape, rank, length and element type, in the order
        // ReadBinaryArray takes them. An empty table ends after this head, with no class
        // description.
        Byte(BinaryArray);
        Int32(id);
        Byte(Single);
        Int32(1);
        Int32(static_cast<std::int32_t>(elements.size()));
        Byte(Class);
        ClassTypeInfo(elementClass);
        // Zero means no element has been written yet; it cannot clash with an element id, since
        // those are negated values of nextId, which starts at 5.
        std::int32_t metadataId = 0;
        for (const Element& element : elements) {
            // nextId continues after the table ids, so with all five tables present and three
            // weapons the weapon elements get -10, -11 and -12, and the first survival element
            // gets -13.
            const std::int32_t elementId = -(nextId++);
            if (metadataId == 0) {
                metadataId = elementId;
                Byte(ClassWithMembersAndTypes);
                Int32(elementId);
                String(elementClass);
                Int32(2);
                String(firstName);
                String(secondName);
                Byte(Primitive);
                Byte(Primitive);
                Byte(INT32_TYPE);
                Byte(INT32_TYPE);
                Int32(LIBRARY_ID);
            } else {
                Byte(ClassWithId);
                Int32(elementId);
                Int32(metadataId);
            }
            Int32(element.*first);
            Int32(element.*second);
        }
    }

    void Ints(const std::vector<std::int32_t>& values) {
        // On a little-endian host the vector's memory already has the stream's byte order, so it
        // goes out in one piece.
        if constexpr (std::endian::native == std::endian::little) {
            Put(values.data(), values.size() * 4);
        } else {
            for (std::int32_t value : values) Int32(value);
        }
    }

    void Grid(std::int32_t id, const Int32Grid& grid) {
        Byte(BinaryArray);
        Int32(id);
        Byte(Rectangular);
        Int32(2);
        Int32(grid.rows());
        Int32(grid.columns());
        Byte(Primitive);
        Byte(INT32_TYPE);
        Ints(grid.values());
    }

    void PrimitiveInts(std::int32_t id, const std::vector<std::int32_t>& values) {
        Byte(ArraySinglePrimitive);
        Int32(id);
        Int32(static_cast<std::int32_t>(values.size()));
        Byte(INT32_TYPE);
        Ints(values);
    }

  private:
    [[gnu::always_inline]] void Put(const void* from, std::size_t count) {
        // An empty vector may have a null data pointer, which memcpy and memcmp must not be given
        // even for zero bytes.
        if (count == 0) return;
        if constexpr (Check) {
            // Most pieces are short names, cheaper compared in place, eight bytes at a time, than through a call.
            const auto* expected = static_cast<const std::uint8_t*>(from);
            if (count >= 128) {
                same_ &= std::memcmp(out_, expected, count) == 0;
            } else if (count >= 8) {
                std::uint64_t difference = 0;
                std::size_t i = 0;
                for (; i + 8 <= count; i += 8) difference |= Load64(out_ + i) ^ Load64(expected + i);
                // The last block overlaps the one before instead of going byte by byte: for 21
                // bytes the loop covers 0 to 15 and this load covers 13 to 20. It needs count to
                // be at least 8, which the branch ensures.
                if (i < count) difference |= Load64(out_ + count - 8) ^ Load64(expected + count - 8);
                same_ &= difference == 0;
            } else {
                std::uint8_t difference = 0;
                for (std::size_t i = 0; i < count; ++i) difference |= out_[i] ^ expected[i];
                same_ &= difference == 0;
            }
        } else {
            std::memcpy(out_, from, count);
        }
        out_ += count;
    }

    // Uses memcpy because the pieces lie at arbitrary offsets, where reading through a uint64_t
    // pointer would break the alignment and aliasing rules. Byte order does not matter, as both
    // sides are loaded alike.
    static std::uint64_t Load64(const std::uint8_t* at) {
        std::uint64_t value;
        std::memcpy(&value, at, 8);
        return value;
    }

    Pointer out_;
    bool same_ = true;
};

using Writer = BasicWriter<false>;

// The root class description as written after the root record's id: class name, member names, member
// types, their type information and the library id. It is the same in every record the writer makes.
std::string_view RootDescription() {
    // Built once, on first use, and kept for the rest of the run, so the returned view stays valid
    // and both the writer and the readers can share it.
    static const std::vector<std::uint8_t> bytes = [] {
        std::size_t size = StringSize(ROOT_CLASS.size()) + 4;
        for (std::string_view name : ROOT_MEMBERS) size += StringSize(name.size());
        size += ROOT_MEMBER_TYPES.size();
        // The terms follow the writes below one by one; the 5, for example, stands for the type
        // bytes of healthUpgradeIndex to upgradesAvailable. A new member needs its term here, its
        // type information below and the same term in EncodedSize. The position check at the end
        // catches a sum that no longer agrees with the writes.
        size += 2 + 2 * (StringSize(WEAPON_NAME_CLASS.size()) + 4) + StringSize(WEAPON_UPGRADE_ARRAY_CLASS.size()) + 4 +
                5 + 2 * StringSize(INT32_GRID_CLASS.size()) + 1 + StringSize(SURVIVAL_ARRAY_CLASS.size()) + 4 + 1 + 4;
        std::vector<std::uint8_t> out(size);
        Writer w(out.data());
        w.String(ROOT_CLASS);
        w.Int32(static_cast<std::int32_t>(ROOT_MEMBERS.size()));
        for (std::string_view name : ROOT_MEMBERS) w.String(name);
        for (std::uint8_t type : ROOT_MEMBER_TYPES) w.Byte(type);
        w.Byte(INT32_TYPE);                             // saveVersion
        w.Byte(INT32_TYPE);                             // saveAge
        w.ClassTypeInfo(WEAPON_NAME_CLASS);             // leftWeaponName
        w.ClassTypeInfo(WEAPON_NAME_CLASS);             // rightWeaponName
        w.ClassTypeInfo(WEAPON_UPGRADE_ARRAY_CLASS);    // weaponUpgradeData
        for (int i = 0; i < 5; ++i) w.Byte(INT32_TYPE); // healthUpgradeIndex .. upgradesAvailable
        w.String(INT32_GRID_CLASS);                     // levelsUnlocked
        w.Byte(INT32_TYPE);                             // skinsUnlocked
        w.String(INT32_GRID_CLASS);                     // levelWinTypes
        w.ClassTypeInfo(SURVIVAL_ARRAY_CLASS);          // survivalLevelData
        w.Byte(INT32_TYPE);                             // totalScrapCount
        w.Int32(LIBRARY_ID);
        if (w.position() != out.data() + out.size()) throw std::logic_error("Root description size is wrong");
        return out;
    }();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The record's bytes in the writer's one fixed sequence.
template <bool Check>
void WriteRecord(BasicWriter<Check>& w, const DataObject& record, std::string_view librarySimpleName) {
    // The header takes 17 bytes: the type byte and four Int32 values, namely the root id, a header
    // id that the parser reads past, and format version 1.0, which Parse insists on.
    w.Byte(SerializedStreamHeader);
    w.Int32(ROOT_ID);
    w.Int32(-1);
    w.Int32(1);
    w.Int32(0);

    w.Byte(BinaryLibrary);
    w.Int32(LIBRARY_ID);
    w.Length(librarySimpleName.size() + LIBRARY_SUFFIX.size());
    w.Text(librarySimpleName);
    w.Text(LIBRARY_SUFFIX);

    w.Byte(ClassWithMembersAndTypes);
    w.Int32(ROOT_ID);
    // Written with Text and not String, since the description brings its own length bytes with
    // each name inside it.
    w.Text(RootDescription());

    w.Int32(record.saveVersion);
    w.Int32(record.saveAge);

    // The weapon names are stored as objects with the single member value__. The left one carries
    // the class description; the right one below only points back to it by id, so the left must
    // come first.
    w.Byte(ClassWithMembersAndTypes);
    w.Int32(LEFT_WEAPON_ID);
    w.String(WEAPON_NAME_CLASS);
    w.Int32(1);
    w.String(ENUM_VALUE_MEMBER);
    w.Byte(Primitive);
    w.Byte(INT32_TYPE);
    w.Int32(LIBRARY_ID);
    w.Int32(static_cast<std::int32_t>(record.leftWeaponName));

    w.Byte(ClassWithId);
    w.Int32(RIGHT_WEAPON_ID);
    w.Int32(LEFT_WEAPON_ID);
    w.Int32(static_cast<std::int32_t>(record.rightWeaponName));

    // The table bodies come after all the root members. Up to totalScrapCount only references are
    // written, yet nextId already gives each table its number. The bodies must keep the order of
    // the references, because LayoutReader reads them in sequence and does not follow the ids.
    std::int32_t nextId = FIRST_TABLE_ID;
    const std::int32_t weaponsId = w.TableReference(record.weaponUpgradeData, nextId);
    w.Int32(record.healthUpgradeIndex);
    w.Int32(record.playerTextureIndex);
    w.Int32(record.playerXP);
    w.Int32(record.currXPLevel);
    w.Int32(record.upgradesAvailable);
    const std::int32_t levelsId = w.TableReference(record.levelsUnlocked, nextId);
    const std::int32_t skinsId = w.TableReference(record.skinsUnlocked, nextId);
    const std::int32_t winTypesId = w.TableReference(record.levelWinTypes, nextId);
    const std::int32_t survivalId = w.TableReference(record.survivalLevelData, nextId);
    w.Int32(record.totalScrapCount);

    if (record.weaponUpgradeData) {
        w.RecordArray(weaponsId, WEAPON_UPGRADE_CLASS, "fireRateIndex", "damageIndex", *record.weaponUpgradeData,
                      &WeaponUpgradeData::fireRateIndex, &WeaponUpgradeData::damageIndex, nextId);
    }
    if (record.levelsUnlocked) w.Grid(levelsId, *record.levelsUnlocked);
    if (record.skinsUnlocked) w.PrimitiveInts(skinsId, *record.skinsUnlocked);
    if (record.levelWinTypes) w.Grid(winTypesId, *record.levelWinTypes);
    if (record.survivalLevelData) {
        w.RecordArray(survivalId, SURVIVAL_CLASS, "highestBodyCount", "highestWaveLevel", *record.survivalLevelData,
                      &SurvivalLevelData::highestBodyCount, &SurvivalLevelData::highestWaveLevel, nextId);
    }

    w.Byte(MessageEnd);
}

// ---------------------------------------------------------------------------------------------------------
// Reading

[[noreturn, gnu::cold, gnu::noinline]] void Fail(const std::string& text) { throw std::runtime_error(text); }

std::int32_t LoadInt32(const std::uint8_t* at) {
    // Unsigned arithmetic keeps the shift by 24 well defined when the top bit is set; the cast
    // then gives back the negative number.
    const std::uint32_t bits = static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
                               (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
    return static_cast<std::int32_t>(bits);
}

// Little-endian Int32 values stored back to back, copied into values.
void LoadInts(const std::uint8_t* at, std::size_t count, std::int32_t* values) {
    if constexpr (std::endian::native == std::endian::little) {
        if (count > 0) std::memcpy(values, at, count * 4);
    } else {
        for (std::size_t i = 0; i < count; ++i) values[i] = LoadInt32(at + 4 * i);
    }
}

class Reader {
  public:
    // Keeps a view only. The strings it returns point into the same bytes, so the input has to
    // outlive the parser's class and member names.
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    const std::uint8_t* at(std::size_t offset) const { return bytes_.data() + offset; }

    void Need(std::size_t count, const char* what) const {
        if (remaining() < count) [[unlikely]]
            NotEnough(count, what);
    }

    std::uint8_t Byte(const char* what) {
        Need(1, what);
        return bytes_[pos_++];
    }

    std::int32_t Int32(const char* what) {
        Need(4, what);
        const std::int32_t value = LoadInt32(bytes_.data() + pos_);
        pos_ += 4;
        return value;
    }

    void Skip(std::size_t count, const char* what) {
        Need(count, what);
        pos_ += count;
    }

    // A count that must be non-negative, at most limit, and leave room for count items of minItemSize bytes.
    std::int32_t Count(const char* what, std::int64_t limit, std::size_t minItemSize) {
        const std::size_t at = pos_;
        const std::int32_t count = Int32(what);
        if (count < 0 || count > limit) {
            Fail(std::string("Invalid ") + what + " " + std::to_string(count) + " at offset " + std::to_string(at));
        }
        // The product is taken in 64 bits and tested before the caller sets aside memory for the
        // items: a count of 1,000 with 2 bytes each fails at once when fewer than 2,000 bytes are
        // left.
        if (static_cast<std::uint64_t>(count) * minItemSize > remaining()) {
            Fail(std::string(what) + " " + std::to_string(count) + " at offset " + std::to_string(at) +
                 " is longer than the data left");
        }
        return count;
    }

    // A length-prefixed string, viewed in place in the input.
    std::string_view String(const char* what) {
        const std::size_t at = pos_;
        std::uint32_t length = 0;
        // Seven bits per byte, lowest first: 0xAC 0x02 gives 44 + 256 = 300. The fifth byte is
        // read at shift 28; if it also has the top bit set, the next round stops with an error
        // instead of shifting a 32-bit value by 35.
        for (int shift = 0;; shift += 7) {
            if (shift > 28) Fail(std::string("Invalid length of ") + what + " at offset " + std::to_string(at));
            const std::uint8_t part = Byte(what);
            length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0) break;
        }
        if (length > SaveRecordCodec::MAX_STRING_BYTES) {
            Fail(std::string("Length ") + std::to_string(length) + " of " + what + " at offset " + std::to_string(at) +
                 " is too long");
        }
        Need(length, what);
        const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return text;
    }

  private:
    [[noreturn, gnu::cold, gnu::noinline]] void NotEnough(std::size_t count, const char* what) const {
        Fail("Unexpected end of data at offset " + std::to_string(pos_) + " while reading " + what + " (" +
             std::to_string(count) + " bytes needed, " + std::to_string(remaining()) + " left)");
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Byte size of a fixed-size primitive value, or 0 for the kinds this reader does not take.
std::size_t PrimitiveSize(std::uint8_t type) {
    // A result of 0 makes ReadValue fail, because it could not step over a value of unknown
    // length.
    switch (type) {
    case 1:
    case 2:
    case 10:
        return 1; // Boolean, Byte, SByte
    case 7:
    case 14:
        return 2; // Int16, UInt16
    case 8:
    case 11:
    case 15:
        return 4; // Int32, Single, UInt32
    case 6:
    case 9:
    case 12:
    case 13:
    case 16:
        return 8; // Double, Int64, TimeSpan, DateTime, UInt64
    default:
        return 0; // Char, Decimal, Null, String and unknown values
    }
}

// A growable array that keeps its first N elements in place and moves to the heap only past them, so a
// record of the usual shape is read without allocating.
template <typename T, std::size_t N> class SmallVector {
    // Elements are assigned into raw bytes that were never constructed and are dropped without
    // destructors, which only such plain types allow.
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

  public:
    SmallVector() = default;
    // data_ may point into the object's own inline_, so a copied pointer would still refer to the
    // source.
    SmallVector(const SmallVector&) = delete;
    SmallVector& operator=(const SmallVector&) = delete;

    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

    void push_back(const T& value) {
        // value must not be an element of this same vector: Grow may free the storage it lives in
        // before the copy is made. The callers here pass local or temporary objects.
        if (size_ == capacity_) Grow(size_ + 1);
        data_[size_++] = value;
    }

    // Appends count default elements and returns the index of the first.
    std::size_t Append(std::size_t count) {
        if (size_ + count > capacity_) Grow(size_ + count);
        const std::size_t first = size_;
        for (std::size_t i = 0; i < count; ++i) data_[first + i] = T{};
        size_ += count;
        return first;
    }

  private:
    void Grow(std::size_t wanted) {
        // Doubling keeps repeated push_back calls linear overall; wanted wins when one Append asks
        // for more. With a capacity of 48 and 40 elements, an Append of 100 gives max(140, 96) =
        // 140.
        const std::size_t capacity = std::max(wanted, capacity_ * 2);
        std::vector<T> bigger(capacity);
        std::copy(data_, data_ + size_, bigger.begin());
        // data_ is set again after the move, as the elements now live in heap_. Pointers and
        // references taken before a Grow must not be used after it; the parser's nodes therefore
        // link to each other by index.
        heap_ = std::move(bigger);
        data_ = heap_.data();
        capacity_ = capacity;
    }

    alignas(T) std::byte inline_[N * sizeof(T)];
    std::vector<T> heap_;
    T* data_ = reinterpret_cast<T*>(inline_);
    std::size_t size_ = 0;
    std::size_t capacity_ = N;
};

// Object ids to what they name: the first ids in a small table searched in order (a record of the usual
// shape has about fifteen), any further ones in a hash map so a stream of many records stays linear.
template <typename V> class IdMap {
  public:
    // Returned pointers stay valid across later inserts: small_ is not filled beyond its inline
    // capacity, so it does not move, and an unordered_map keeps its elements in place.
    const V* Find(std::int32_t id) const {
        for (const Entry& entry : small_)
            if (entry.id == id) return &entry.value;
        if (!large_.empty()) {
            const auto found = large_.find(id);
            if (found != large_.end()) return &found->second;
        }
        return nullptr;
    }

    // False when id is already in the map.
    bool Insert(std::int32_t id, V value) {
        if (Find(id) != nullptr) return false;
        if (small_.size() < SMALL)
            small_.push_back(Entry{id, value});
        else
            large_.emplace(id, value);
        return true;
    }

  private:
    static constexpr std::size_t SMALL = 32;
    struct Entry {
        std::int32_t id = 0;
        V value{};
    };
    SmallVector<Entry, SMALL> small_;
    std::unordered_map<std::int32_t, V> large_;
};

struct MemberInfo {
    std::string_view name;
    std::uint8_t binaryType = Primitive;
    std::uint8_t primitiveType = 0;
};

struct ClassInfo {
    std::string_view name;
    std::uint32_t firstMember = 0; // into members_
    std::uint32_t memberCount = 0;
};

// A member or array element as found in the stream.
struct Value {
    // OtherPrimitive records only that some value was there: its bytes are skipped, and asking for
    // it as an Int32 fails. Inline is an object read in place, Reference one still to be looked up
    // by id.
    enum class Kind : std::uint8_t { Null, Int32, OtherPrimitive, Reference, Inline };
    Kind kind = Kind::Null;
    std::int32_t number = 0;  // the Int32 value, or the referenced id
    std::uint32_t object = 0; // index into objects for Inline
};

struct ObjectNode {
    std::uint32_t classIndex = 0;
    std::uint32_t firstValue = 0; // into values_, one per member of the class
};

// first changes its meaning with intElements, so code that reads it must test the flag before, as
// RecordTable, GridTable and IntTable do.
struct ArrayNode {
    static constexpr int MAX_RANK = 8;
    std::array<std::int32_t, MAX_RANK> lengths{};
    std::int32_t rank = 0;
    bool intElements = false;
    std::size_t first = 0; // the offset of the first Int32 in the input, or the first element in values_
    std::size_t count = 0; // number of elements
};

// Objects and arrays share one id space but sit in separate vectors, so isArray must be tested
// before index is used.
struct NodeRef {
    bool isArray = false;
    std::uint32_t index = 0;
};

class StreamParser {
  public:
    explicit StreamParser(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    // Works in two phases: reading fills the flat vectors and the id map until the end record,
    // then BuildRecord follows the ids from the root. So the root and the tables may stand in any
    // order, and references may point forward. Bytes after the end record are not looked at.
    DataObject Parse() {
        if (in_.Byte("the header record type") != SerializedStreamHeader)
            Fail("Stream does not start with a header record");
        const std::int32_t rootId = in_.Int32("the root id");
        in_.Int32("the header id");
        const std::int32_t major = in_.Int32("the major version");
        const std::int32_t minor = in_.Int32("the minor version");
        if (major != 1 || minor != 0) {
            Fail("Unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        }
        for (;;) {
            const std::size_t at = in_.offset();
            const std::uint8_t type = in_.Byte("a record type");
            if (type == MessageEnd) break;
            switch (type) {
            case BinaryLibrary:
                ReadLibrary();
                break;
            case ClassWithMembersAndTypes:
            case SystemClassWithMembersAndTypes:
            case ClassWithId:
                ReadObject(type, 0);
                break;
            case BinaryArray:
                ReadBinaryArray();
                break;
            case ArraySinglePrimitive:
                ReadPrimitiveArray();
                break;
            default:
                Fail("Unsupported record type " + std::to_string(type) + " at offset " + std::to_string(at));
            }
        }
        return BuildRecord(rootId);
    }

  private:
    // ----- records

    void ReadLibrary() {
        const std::int32_t id = in_.Int32("a library id");
        in_.String("a library name");
        // Only the presence of the id matters: the stored true is not used, and the library name
        // is not compared with anything.
        if (!libraries_.Insert(id, true)) Fail("Library id " + std::to_string(id) + " is defined twice");
    }

    void CheckLibrary(std::int32_t id) const {
        if (libraries_.Find(id) == nullptr) Fail("Unknown library id " + std::to_string(id));
    }

    void Register(std::int32_t id, NodeRef node) {
        if (!ids_.Insert(id, node)) Fail("Object id " + std::to_string(id) + " is used twice");
    }

    // Reads the extra type information that follows the binary type of a member or array element.
    std::uint8_t ReadTypeInfo(std::uint8_t binaryType) {
        // Must consume exactly what belongs to the kind, or the reads after it would be out of
        // step. The result is the primitive type, or 0 for kinds that have none.
        switch (binaryType) {
        case Primitive:
        case PrimitiveArray:
            return in_.Byte("a primitive type");
        case SystemClass:
            in_.String("a class name");
            return 0;
        case Class:
            in_.String("a class name");
            CheckLibrary(in_.Int32("a library id"));
            return 0;
        case String:
        case Object:
        case ObjectArray:
        case StringArray:
            return 0;
        default:
            Fail("Unknown binary type " + std::to_string(binaryType) + " at offset " +
                 std::to_string(in_.offset() - 1));
        }
    }

    // When the bytes ahead are the writer's own root class description and its library is known, steps
    // over them: reading them one by one would give exactly the class AddRootClass describes.
    bool TakeRootDescription() {
        // Compares the whole description at once instead of decoding fifteen names. It returns
        // false without moving the position, so the caller can go on with the ordinary path. The
        // library test matters because the description ends with that library id, which the
        // ordinary path would check.
        const std::string_view expected = RootDescription();
        if (in_.remaining() < expected.size() || libraries_.Find(LIBRARY_ID) == nullptr) return false;
        if (std::memcmp(in_.at(in_.offset()), expected.data(), expected.size()) != 0) return false;
        in_.Skip(expected.size(), "the root class description");
        return true;
    }

    std::uint32_t AddRootClass() {
        ClassInfo info;
        info.name = ROOT_CLASS;
        info.memberCount = static_cast<std::uint32_t>(ROOT_MEMBERS.size());
        info.firstMember = static_cast<std::uint32_t>(members_.Append(info.memberCount));
        for (std::uint32_t i = 0; i < info.memberCount; ++i) {
            MemberInfo& member = members_[info.firstMember + i];
            member.name = ROOT_MEMBERS[i];
            member.binaryType = ROOT_MEMBER_TYPES[i];
            member.primitiveType =
                member.binaryType == Primitive || member.binaryType == PrimitiveArray ? INT32_TYPE : 0;
        }
        classes_.push_back(info);
        return static_cast<std::uint32_t>(classes_.size() - 1);
    }

    // Reads one object with its member values and returns its index in objects_; the caller has
    // already consumed the record type. Nested objects are finished first and so get lower
    // indexes: in a stream of this writer the left weapon is object 0, the right one 1 and the
    // root 2.
    std::uint32_t ReadObject(std::uint8_t recordType, int depth) {
        // Each level of nesting is a level of recursion here, so the limit also bounds the use of
        // the stack.
        if (depth > SaveRecordCodec::MAX_NESTING)
            Fail("Records nested too deeply at offset " + std::to_string(in_.offset()));
        const std::int32_t id = in_.Int32("an object id");
        std::uint32_t classIndex = 0;
        if (recordType == ClassWithId) {
            const std::int32_t metadataId = in_.Int32("a metadata id");
            const std::uint32_t* found = classesById_.Find(metadataId);
            if (found == nullptr) Fail("Unknown class description id " + std::to_string(metadataId));
            classIndex = *found;
        } else if (recordType == ClassWithMembersAndTypes && TakeRootDescription()) {
            classIndex = AddRootClass();
            // The class is entered under the object's id before its values are read, so records
            // nested among them can already refer to it with ClassWithId.
            if (!classesById_.Insert(id, classIndex)) Fail("Object id " + std::to_string(id) + " is used twice");
        } else {
            ClassInfo info;
            info.name = in_.String("a class name");
            // Each member needs at least its name's length byte and its binary type byte.
            const std::int32_t count = in_.Count("member count", SaveRecordCodec::MAX_MEMBERS, 2);
            info.memberCount = static_cast<std::uint32_t>(count);
            info.firstMember = static_cast<std::uint32_t>(members_.Append(info.memberCount));
            const std::uint32_t end = info.firstMember + info.memberCount;
            // Names, binary types and type information are three separate runs in the stream, not
            // one group per member, hence three loops over the same members.
            for (std::uint32_t i = info.firstMember; i < end; ++i) members_[i].name = in_.String("a member name");
            for (std::uint32_t i = info.firstMember; i < end; ++i) members_[i].binaryType = in_.Byte("a member type");
            for (std::uint32_t i = info.firstMember; i < end; ++i)
                members_[i].primitiveType = ReadTypeInfo(members_[i].binaryType);
            if (recordType == ClassWithMembersAndTypes) CheckLibrary(in_.Int32("a library id"));
            classIndex = static_cast<std::uint32_t>(classes_.size());
            classes_.push_back(info);
            if (!classesById_.Insert(id, classIndex)) Fail("Object id " + std::to_string(id) + " is used twice");
        }

        // The member values take one slot each, in order; nested records read meanwhile go after them.
        const ClassInfo info = classes_[classIndex];
        ObjectNode node;
        node.classIndex = classIndex;
        // Taking all slots before any value is read keeps an object's values side by side. For the
        // writer's root the 15 members get slots 0 to 14, then the left weapon's value__ takes 15
        // and the right one's 16.
        node.firstValue = static_cast<std::uint32_t>(values_.Append(info.memberCount));
        // info was copied above because a nested record may grow classes_ and move its entries
        // while this loop still needs the member count.
        for (std::uint32_t i = 0; i < info.memberCount; ++i) {
            const MemberInfo member = members_[info.firstMember + i];
            ReadValue(member.binaryType, member.primitiveType, depth, node.firstValue + i);
        }
        const auto index = static_cast<std::uint32_t>(objects_.size());
        objects_.push_back(node);
        Register(id, NodeRef{false, index});
        return index;
    }

    // Reads one member or element into values_[slot].
    void ReadValue(std::uint8_t binaryType, std::uint8_t primitiveType, int depth, std::size_t slot) {
        if (binaryType == Primitive) {
            const std::size_t size = PrimitiveSize(primitiveType);
            if (size == 0) Fail("Unsupported primitive type " + std::to_string(primitiveType));
            if (primitiveType == INT32_TYPE) {
                const std::int32_t number = in_.Int32("an Int32 value");
                values_[slot] = Value{Value::Kind::Int32, number, 0};
            } else {
                in_.Skip(size, "a primitive value");
                values_[slot] = Value{Value::Kind::OtherPrimitive, 0, 0};
            }
            return;
        }
        for (;;) {
            const std::size_t at = in_.offset();
            // The record found here decides the result, not the declared binaryType: a Class
            // member may hold a null, a reference or an object in place. A mismatch shows up only
            // when BuildRecord asks for the value.
            const std::uint8_t type = in_.Byte("a member record type");
            switch (type) {
            case BinaryLibrary:
                ReadLibrary();
                continue; // a library may be declared just before its first use
            case ObjectNull:
                values_[slot] = Value{};
                return;
            case MemberReference: {
                const std::int32_t id = in_.Int32("a reference id");
                values_[slot] = Value{Value::Kind::Reference, id, 0};
                return;
            }
            case ClassWithMembersAndTypes:
            case SystemClassWithMembersAndTypes:
            case ClassWithId: {
                // values_ may grow while the nested record is read: the slot is written after.
                const std::uint32_t object = ReadObject(type, depth + 1);
                values_[slot] = Value{Value::Kind::Inline, 0, object};
                return;
            }
            default:
                Fail("Unsupported member record type " + std::to_string(type) + " at offset " + std::to_string(at));
            }
        }
    }

    void ReadBinaryArray() {
        const std::int32_t id = in_.Int32("an array id");
        const std::size_t typeAt = in_.offset();
        const std::uint8_t arrayType = in_.Byte("an array type");
        if (arrayType != Single && arrayType != Rectangular) {
            Fail("Unsupported array type " + std::to_string(arrayType) + " at offset " + std::to_string(typeAt));
        }
        const std::int32_t rank = in_.Count("array rank", arrayType == Single ? 1 : ArrayNode::MAX_RANK, 4);
        if (rank < 1 || (arrayType == Single && rank != 1)) Fail("Invalid array rank " + std::to_string(rank));
        ArrayNode node;
        node.rank = rank;
        std::int64_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            const std::int32_t length = in_.Int32("an array length");
            if (length < 0) Fail("Negative array length " + std::to_string(length));
            node.lengths[static_cast<std::size_t>(i)] = length;
            // Tested after each factor, not after the loop: four lengths of 65,536 would multiply
            // to 2^64, past what an int64 holds. A length of 0 makes an empty array, which is
            // allowed.
            total *= length;
            if (total > SaveRecordCodec::MAX_ARRAY_ELEMENTS)
                Fail("Array of more than " + std::to_string(SaveRecordCodec::MAX_ARRAY_ELEMENTS) + " elements");
        }
        const std::uint8_t elementType = in_.Byte("an array element type");
        const std::uint8_t primitiveType = ReadTypeInfo(elementType);
        if (elementType == Primitive) {
            if (primitiveType != INT32_TYPE) Fail("Unsupported array element type " + std::to_string(primitiveType));
            ReadInts(node, total);
        } else if (elementType == Class || elementType == SystemClass || elementType == Object) {
            // Every element takes at least one byte (a null record).
            if (static_cast<std::uint64_t>(total) > in_.remaining())
                Fail("Array of " + std::to_string(total) + " elements is longer than the data left");
            // The elements get consecutive slots, so element i is values_[first + i] even when the
            // elements hold nested records with slots of their own.
            node.count = static_cast<std::size_t>(total);
            node.first = values_.Append(node.count);
            for (std::size_t i = 0; i < node.count; ++i) ReadValue(elementType, 0, 0, node.first + i);
        } else {
            Fail("Unsupported array element type " + std::to_string(elementType));
        }
        AddArray(id, node);
    }

    void ReadPrimitiveArray() {
        const std::int32_t id = in_.Int32("an array id");
        const std::int32_t length = in_.Int32("an array length");
        if (length < 0 || length > SaveRecordCodec::MAX_ARRAY_ELEMENTS)
            Fail("Invalid array length " + std::to_string(length));
        const std::uint8_t primitiveType = in_.Byte("a primitive type");
        if (primitiveType != INT32_TYPE) Fail("Unsupported array element type " + std::to_string(primitiveType));
        ArrayNode node;
        node.rank = 1;
        node.lengths[0] = length;
        ReadInts(node, length);
        AddArray(id, node);
    }

    // The values stay in the input until the record is built; only their place is kept.
    void ReadInts(ArrayNode& node, std::int64_t count) {
        if (static_cast<std::uint64_t>(count) * 4 > in_.remaining()) {
            Fail("Array of " + std::to_string(count) + " Int32 values is longer than the data left");
        }
        node.intElements = true;
        node.first = in_.offset();
        node.count = static_cast<std::size_t>(count);
        in_.Skip(node.count * 4, "an array value");
    }

    void AddArray(std::int32_t id, const ArrayNode& node) {
        const auto index = static_cast<std::uint32_t>(arrays_.size());
        arrays_.push_back(node);
        Register(id, NodeRef{true, index});
    }

    // ----- building the record

    const NodeRef& Lookup(std::int32_t id, std::string_view what) const {
        const NodeRef* found = ids_.Find(id);
        if (found == nullptr) Fail("Unresolved reference to object " + std::to_string(id) + " in " + std::string(what));
        return *found;
    }

    const ObjectNode& ObjectOf(const Value& value, std::string_view what) const {
        // Takes both ways an object can be stored: in place, as the writer stores the weapon
        // names, or by reference. A null or a primitive falls through to the error, so neither a
        // weapon name nor a table element can be absent.
        if (value.kind == Value::Kind::Inline) return objects_[value.object];
        if (value.kind == Value::Kind::Reference) {
            const NodeRef& node = Lookup(value.number, what);
            if (!node.isArray) return objects_[node.index];
        }
        Fail("'" + std::string(what) + "' is not an object");
    }

    // The array a table member points at, or nullptr for an absent table.
    const ArrayNode* ArrayOf(const Value& value, std::string_view what) const {
        // Null is the one way a table can be absent, matching the single ObjectNull byte of
        // TableReference; an object in place or a number is an error.
        if (value.kind == Value::Kind::Null) return nullptr;
        if (value.kind == Value::Kind::Reference) {
            const NodeRef& node = Lookup(value.number, what);
            if (node.isArray) return &arrays_[node.index];
        }
        Fail("'" + std::string(what) + "' is not an array");
    }

    // Names of the root class taken by AddRootClass are the very strings asked for here.
    static bool SameName(std::string_view a, std::string_view b) {
        return a.size() == b.size() && (a.data() == b.data() || std::memcmp(a.data(), b.data(), a.size()) == 0);
    }

    // The value of the member called name. Members are found by name wherever they stand; hint is where
    // the writer puts it, looked at first.
    const Value& Member(const ObjectNode& object, std::string_view name, std::uint32_t hint = 0) const {
        const ClassInfo& info = classes_[object.classIndex];
        // For the writer's order this first comparison succeeds. A wrong hint costs only the scan
        // below, which takes the first member of that name. Members that are not asked for have no
        // effect; a missing one is an error.
        if (hint < info.memberCount && SameName(members_[info.firstMember + hint].name, name))
            return values_[object.firstValue + hint];
        for (std::uint32_t i = 0; i < info.memberCount; ++i) {
            if (SameName(members_[info.firstMember + i].name, name)) return values_[object.firstValue + i];
        }
        Fail("Member '" + std::string(name) + "' missing from " + std::string(info.name));
    }

    std::int32_t IntMember(const ObjectNode& object, std::string_view name, std::uint32_t hint = 0) const {
        const Value& value = Member(object, name, hint);
        if (value.kind != Value::Kind::Int32) Fail("Member '" + std::string(name) + "' is not an Int32");
        return value.number;
    }

    WeaponName WeaponMember(const ObjectNode& root, std::string_view name, std::uint32_t hint) const {
        // The enum is stored as an object, so this takes two steps: the weapon member's object,
        // then its value__. The number is cast as it stands; RecordShape::Conform is the step that
        // replaces weapons the configuration does not have.
        return static_cast<WeaponName>(IntMember(ObjectOf(Member(root, name, hint), name), ENUM_VALUE_MEMBER));
    }

    template <typename Element, typename First, typename Second>
    std::optional<std::vector<Element>> RecordTable(const ObjectNode& root, std::string_view name, std::uint32_t hint,
                                                    std::string_view firstName, First first,
                                                    std::string_view secondName, Second second) const {
        const ArrayNode* array = ArrayOf(Member(root, name, hint), name);
        if (array == nullptr) return std::nullopt;
        // Without this test, first of an Int32 array, which is an offset into the input, would be
        // taken as an index into values_.
        if (array->rank != 1 || array->intElements) Fail("'" + std::string(name) + "' is not an array of records");
        std::vector<Element> table(array->count);
        for (std::size_t i = 0; i < array->count; ++i) {
            const ObjectNode& element = ObjectOf(values_[array->first + i], name);
            table[i].*first = IntMember(element, firstName, 0);
            table[i].*second = IntMember(element, secondName, 1);
        }
        return table;
    }

    std::optional<Int32Grid> GridTable(const ObjectNode& root, std::string_view name, std::uint32_t hint) const {
        const ArrayNode* array = ArrayOf(Member(root, name, hint), name);
        if (array == nullptr) return std::nullopt;
        if (array->rank != 2 || !array->intElements)
            Fail("'" + std::string(name) + "' is not a two-dimensional Int32 array");
        Int32Grid grid(array->lengths[0], array->lengths[1]);
        // count is the product of the two lengths, and ReadInts has already found that many values
        // to be present in the input, so the copy needs no bounds check here.
        LoadInts(in_.at(array->first), array->count, grid.values().data());
        return grid;
    }

    std::optional<std::vector<std::int32_t>> IntTable(const ObjectNode& root, std::string_view name,
                                                      std::uint32_t hint) const {
        const ArrayNode* array = ArrayOf(Member(root, name, hint), name);
        if (array == nullptr) return std::nullopt;
        if (array->rank != 1 || !array->intElements) Fail("'" + std::string(name) + "' is not an Int32 array");
        std::vector<std::int32_t> values(array->count);
        LoadInts(in_.at(array->first), array->count, values.data());
        return values;
    }

    DataObject BuildRecord(std::int32_t rootId) const {
        const NodeRef& rootNode = Lookup(rootId, "the header");
        if (rootNode.isArray) Fail("Root object is an array, not a " + std::string(ROOT_CLASS));
        const ObjectNode& root = objects_[rootNode.index];
        const std::string_view rootClass = classes_[root.classIndex].name;
        if (rootClass != ROOT_CLASS)
            Fail("Root object is a " + std::string(rootClass) + ", not a " + std::string(ROOT_CLASS));

        DataObject record;
        record.saveVersion = IntMember(root, ROOT_MEMBERS[0], 0);
        record.saveAge = IntMember(root, ROOT_MEMBERS[1], 1);
        record.leftWeaponName = WeaponMember(root, ROOT_MEMBERS[2], 2);
        record.rightWeaponName = WeaponMember(root, ROOT_MEMBERS[3], 3);
        record.weaponUpgradeData =
            RecordTable<WeaponUpgradeData>(root, ROOT_MEMBERS[4], 4, "fireRateIndex", &WeaponUpgradeData::fireRateIndex,
                                           "damageIndex", &WeaponUpgradeData::damageIndex);
        record.healthUpgradeIndex = IntMember(root, ROOT_MEMBERS[5], 5);
        record.playerTextureIndex = IntMember(root, ROOT_MEMBERS[6], 6);
        record.playerXP = IntMember(root, ROOT_MEMBERS[7], 7);
        record.currXPLevel = IntMember(root, ROOT_MEMBERS[8], 8);
        record.upgradesAvailable = IntMember(root, ROOT_MEMBERS[9], 9);
        record.levelsUnlocked = GridTable(root, ROOT_MEMBERS[10], 10);
        record.skinsUnlocked = IntTable(root, ROOT_MEMBERS[11], 11);
        record.levelWinTypes = GridTable(root, ROOT_MEMBERS[12], 12);
        record.survivalLevelData = RecordTable<SurvivalLevelData>(
            root, ROOT_MEMBERS[13], 13, "highestBodyCount", &SurvivalLevelData::highestBodyCount, "highestWaveLevel",
            &SurvivalLevelData::highestWaveLevel);
        record.totalScrapCount = IntMember(root, ROOT_MEMBERS[14], 14);
        return record;
    }

    Reader in_;
    IdMap<bool> libraries_;
    IdMap<std::uint32_t> classesById_;
    IdMap<NodeRef> ids_;
    // A full stream of this writer needs 4 classes, 20 members (15 + 1 + 2 + 2) and 5 arrays,
    // which fit in place. It needs 3 objects plus one per table element, and 17 values plus three
    // per element, so long tables move those two vectors to the heap.
    SmallVector<ClassInfo, 8> classes_;
    SmallVector<MemberInfo, 32> members_;
    SmallVector<ObjectNode, 16> objects_;
    SmallVector<ArrayNode, 8> arrays_;
    SmallVector<Value, 48> values_;
};

// Reads a record laid out exactly as the writer lays it out, taking each value from where the writer puts
// it, then proves the layout by writing that record over the input in checking mode: the record is only
// returned when every byte of the input is the byte the writer would write for it. Such bytes read the
// same way through StreamParser, so taking this path never changes what a stream decodes to; any other
// stream (a foreign writer's, or a damaged one) is left to StreamParser.
class LayoutReader {
  public:
    explicit LayoutReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::optional<DataObject> Read() {
        DataObject record;
        // Steps over the header, the library's record type and its id without examining them;
        // anything unexpected there is found by the comparison at the end.
        Skip(17 + 1 + 4);
        std::size_t libraryLength = 0;
        // The lower bound keeps the subtraction below from wrapping, and Room makes sure the name
        // lies inside the input before a view of it is made.
        if (!VarInt(libraryLength) || libraryLength < LIBRARY_SUFFIX.size() || !Room(libraryLength)) return {};
        const std::string_view library(reinterpret_cast<const char*>(bytes_.data() + pos_),
                                       libraryLength - LIBRARY_SUFFIX.size());
        Skip(libraryLength + 1 + 4 + RootDescription().size());
        record.saveVersion = Int32();
        record.saveAge = Int32();
        // These 41 bytes are the left weapon's record up to its number; the right one needs only
        // 9, a type byte and two ids.
        Skip(1 + 4 + StringSize(WEAPON_NAME_CLASS.size()) + 4 + StringSize(ENUM_VALUE_MEMBER.size()) + 1 + 1 + 4);
        record.leftWeaponName = static_cast<WeaponName>(Int32());
        Skip(1 + 4 + 4);
        record.rightWeaponName = static_cast<WeaponName>(Int32());
        // Only the presence of each table is noted here, as the bodies follow after
        // totalScrapCount, in this same order.
        const bool weapons = Present();
        record.healthUpgradeIndex = Int32();
        record.playerTextureIndex = Int32();
        record.playerXP = Int32();
        record.currXPLevel = Int32();
        record.upgradesAvailable = Int32();
        const bool levels = Present();
        const bool skins = Present();
        const bool winTypes = Present();
        const bool survival = Present();
        record.totalScrapCount = Int32();
        if (weapons) {
            record.weaponUpgradeData =
                RecordArray<WeaponUpgradeData>(WEAPON_UPGRADE_CLASS, "fireRateIndex", "damageIndex",
                                               &WeaponUpgradeData::fireRateIndex, &WeaponUpgradeData::damageIndex);
        }
        if (levels) record.levelsUnlocked = Grid();
        if (skins) record.skinsUnlocked = PrimitiveInts();
        if (winTypes) record.levelWinTypes = Grid();
        if (survival) {
            record.survivalLevelData = RecordArray<SurvivalLevelData>(
                SURVIVAL_CLASS, "highestBodyCount", "highestWaveLevel", &SurvivalLevelData::highestBodyCount,
                &SurvivalLevelData::highestWaveLevel);
        }
        // The length test has to come before the comparison: the checking writer reads without
        // testing for the end, and equal sizes keep it within the input. It also refuses bytes
        // left over after the record. A failed read leaves zeros in record, so ok_ is tested
        // first.
        if (!ok_ || SaveRecordCodec::EncodedSize(record, library) != bytes_.size()) return {};
        BasicWriter<true> check(bytes_.data());
        WriteRecord(check, record, library);
        if (!check.same()) return {};
        return record;
    }

  private:
    // Every read below stops quietly (ok_ false, zeros read) at the first one past the end.
    bool Room(std::size_t count) {
        // Once ok_ is false it stays false, so later calls read nothing and pos_ stays within
        // bytes_. That lets most callers run on without tests of their own until Read checks ok_.
        if (ok_ && bytes_.size() - pos_ < count) ok_ = false;
        return ok_;
    }

    void Skip(std::size_t count) {
        if (Room(count)) pos_ += count;
    }

    std::int32_t Int32() {
        if (!Room(4)) return 0;
        const std::int32_t value = LoadInt32(bytes_.data() + pos_);
        pos_ += 4;
        return value;
    }

    std::uint8_t Byte() {
        if (!Room(1)) return 0;
        return bytes_[pos_++];
    }

    bool VarInt(std::size_t& value) {
        value = 0;
        // An overlong form such as 0xC6 0x00 for 70 is accepted here, but Read then finds that it
        // does not match the writer's short form 0x46 and leaves the stream to StreamParser.
        for (int shift = 0; shift <= 28; shift += 7) {
            const std::uint8_t part = Byte();
            if (!ok_) return false;
            value |= static_cast<std::size_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0) return true;
        }
        ok_ = false;
        return false;
    }

    // A table member: a reference (present) or a null (absent).
    bool Present() {
        const std::uint8_t type = Byte();
        if (type == MemberReference) {
            // The id is not looked at; the final comparison proves that it is the one the writer
            // would give.
            Skip(4);
            return true;
        }
        if (type != ObjectNull) ok_ = false;
        return false;
    }

    // A count that leaves room for count items of itemSize bytes.
    std::size_t Count(std::int32_t count, std::size_t itemSize) {
        // Bounds the vector the caller is about to create by the size of the input. On failure the
        // answer is 0, so that vector is empty.
        if (count < 0 || static_cast<std::uint64_t>(count) * itemSize > bytes_.size() - pos_) ok_ = false;
        return ok_ ? static_cast<std::size_t>(count) : 0;
    }

    template <typename Element, typename First, typename Second>
    std::vector<Element> RecordArray(std::string_view elementClass, std::string_view firstName,
                                     std::string_view secondName, First first, Second second) {
        Skip(1 + 4 + 1 + 4);
        const std::int32_t stored = Int32();
        Skip(1 + StringSize(elementClass.size()) + 4);
        // 17 bytes is the size of each element after the first, which is longer by its class
        // description. So this is a lower bound, and the reads in the loop still check for the
        // end.
        std::vector<Element> elements(Count(stored, 1 + 4 + 4 + 8));
        for (std::size_t i = 0; i < elements.size() && ok_; ++i) {
            if (i == 0)
                Skip(1 + 4 + StringSize(elementClass.size()) + 4 + StringSize(firstName.size()) +
                     StringSize(secondName.size()) + 2 + 2 + 4);
            else
                Skip(1 + 4 + 4);
            elements[i].*first = Int32();
            elements[i].*second = Int32();
        }
        return elements;
    }

    std::vector<std::int32_t> Ints(std::size_t count) {
        std::vector<std::int32_t> values(count);
        if (Room(count * 4)) {
            LoadInts(bytes_.data() + pos_, count, values.data());
            pos_ += count * 4;
        }
        return values;
    }

    Int32Grid Grid() {
        Skip(1 + 4 + 1 + 4);
        const std::int32_t rows = Int32();
        const std::int32_t columns = Int32();
        Skip(2);
        // Both factors are non-negative Int32 values, so their product times 4 stays below 2^64
        // and the test cannot wrap. It runs before the grid is created, so a damaged size does not
        // lead to a huge allocation.
        if (rows < 0 || columns < 0 ||
            static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(columns) * 4 > bytes_.size() - pos_) {
            ok_ = false;
            return {};
        }
        Int32Grid grid(rows, columns);
        if (Room(grid.values().size() * 4)) {
            LoadInts(bytes_.data() + pos_, grid.values().size(), grid.values().data());
            pos_ += grid.values().size() * 4;
        }
        return grid;
    }

    std::vector<std::int32_t> PrimitiveInts() {
        Skip(1 + 4);
        const std::int32_t stored = Int32();
        Skip(1);
        return Ints(Count(stored, 4));
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

} // namespace

std::vector<std::uint8_t> SaveRecordCodec::Encode(const DataObject& record, std::string_view librarySimpleName) {
    std::vector<std::uint8_t> out;
    Encode(record, librarySimpleName, out);
    return out;
}

void SaveRecordCodec::Encode(const DataObject& record, std::string_view librarySimpleName,
                             std::vector<std::uint8_t>& out) {
    const std::size_t size = EncodedSize(record, librarySimpleName);
    // Every byte is written, so a buffer already of this size is reused as it is.
    out.resize(size);
    Writer w(out.data());
    WriteRecord(w, record, librarySimpleName);
    // Reports a mismatch between EncodedSize and WriteRecord, which must agree to the byte for
    // each combination of present and absent tables.
    if (w.position() != out.data() + size) throw std::logic_error("Save record size was computed wrongly");
}

std::size_t SaveRecordCodec::EncodedSize(const DataObject& record, std::string_view librarySimpleName) {
    // Header, library record, root class description.
    std::size_t size = 17 + 1 + 4 + StringSize(librarySimpleName.size() + LIBRARY_SUFFIX.size());
    size += 1 + 4 + StringSize(ROOT_CLASS.size()) + 4;
    for (std::string_view name : ROOT_MEMBERS) size += StringSize(name.size());
    size += ROOT_MEMBER_TYPES.size();
    size += 2 + 2 * (StringSize(WEAPON_NAME_CLASS.size()) + 4) + StringSize(WEAPON_UPGRADE_ARRAY_CLASS.size()) + 4 + 5 +
            2 * StringSize(INT32_GRID_CLASS.size()) + 1 + StringSize(SURVIVAL_ARRAY_CLASS.size()) + 4 + 1;
    size += 4;

    // Member values: eight int32 members, the two weapon values, five table references or nulls.
    size += std::size_t{8} * 4;
    // 45 bytes for the left weapon with its class description, then 13 for the right one, which
    // only refers back to it.
    size += 1 + 4 + StringSize(WEAPON_NAME_CLASS.size()) + 4 + StringSize(ENUM_VALUE_MEMBER.size()) + 1 + 1 + 4 + 4;
    size += 1 + 4 + 4 + 4;
    // A reference is a type byte and a four-byte id; a null is the type byte alone.
    const auto reference = [](bool present) -> std::size_t { return present ? 5 : 1; };
    size += reference(record.weaponUpgradeData.has_value()) + reference(record.levelsUnlocked.has_value()) +
            reference(record.skinsUnlocked.has_value()) + reference(record.levelWinTypes.has_value()) +
            reference(record.survivalLevelData.has_value());

    const auto recordArray = [](std::size_t count, std::string_view elementClass, std::string_view first,
                                std::string_view second) {
        // Mirrors RecordArray in BasicWriter: the head is there even for an empty table, the class
        // description comes only with the first element, and each further element adds 17 bytes.
        std::size_t bytes = 1 + 4 + 1 + 4 + 4 + 1 + StringSize(elementClass.size()) + 4;
        if (count > 0) {
            bytes += 1 + 4 + StringSize(elementClass.size()) + 4 + StringSize(first.size()) +
                     StringSize(second.size()) + 2 + 2 + 4 + 8;
            bytes += (count - 1) * (1 + 4 + 4 + 8);
        }
        return bytes;
    };
    // 20 bytes of head and 4 for each cell, so a grid of 10 rows and 3 columns takes 140 bytes.
    const auto grid = [](const Int32Grid& table) { return 1 + 4 + 1 + 4 + 8 + 1 + 1 + 4 * table.values().size(); };

    if (record.weaponUpgradeData) {
        size += recordArray(record.weaponUpgradeData->size(), WEAPON_UPGRADE_CLASS, "fireRateIndex", "damageIndex");
    }
    if (record.levelsUnlocked) size += grid(*record.levelsUnlocked);
    if (record.skinsUnlocked) size += 1 + 4 + 4 + 1 + 4 * record.skinsUnlocked->size();
    if (record.levelWinTypes) size += grid(*record.levelWinTypes);
    if (record.survivalLevelData) {
        size += recordArray(record.survivalLevelData->size(), SURVIVAL_CLASS, "highestBodyCount", "highestWaveLevel");
    }
    // The added byte is the MessageEnd record.
    return size + 1;
}

DataObject SaveRecordCodec::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) Fail("Stream is empty");
    // An empty result means only that the bytes are not exactly the writer's, not that they are
    // damaged, so StreamParser then decides and gives the error message where there is one.
    if (std::optional<DataObject> record = LayoutReader(bytes).Read()) return std::move(*record);
    return StreamParser(bytes).Parse();
}

DataObject SaveRecordCodec::DecodeAnyLayout(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) Fail("Stream is empty");
    // Goes straight to StreamParser, even for bytes that the layout path would accept.
    return StreamParser(bytes).Parse();
}
