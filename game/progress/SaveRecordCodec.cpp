/*
 * Converts a save record to and from the .NET binary serialization format, so that the bytes carry
 * the class and member names a .NET reader resolves. Encode writes a fixed layout through Writer:
 * header, library, root object with its weapon values, then the tables the root refers to by id.
 * Decode runs StreamParser over a bounds-checked Reader in two phases: it first collects each
 * object and array under its id, then builds the record by following references and looking
 * members up by name. EncodedSize repeats Encode's layout as arithmetic, so the two have to change
 * together. Malformed input ends in an exception and not in a partly filled record.
 */
#include "game/progress/SaveRecordCodec.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

// Record types, binary types and primitive types of the stream format.
enum RecordType : std::uint8_t {
    // The values are the bytes that open each record in the stream, so they cannot be renumbered.
    // BinaryObjectString is named here, but the parser accepts no record of that type.
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ArraySinglePrimitive = 15,
};

// Says how a member or element is stored. Only Primitive values are written raw; the other kinds
// start with a record type byte. ReadTypeInfo knows which kinds carry extra type information.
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

// The two array shapes handled here: Single has one dimension and is used for the record tables,
// Rectangular is used for the grids.
enum BinaryArrayType : std::uint8_t { Single = 0, Rectangular = 2 };

constexpr std::uint8_t INT32_TYPE = 8;

// Ids must be unique within a stream. The fixed ones use up the magnitudes 1 to 4, and the tables
// count on from 5. Records of value types, meaning the weapon names and the table elements, carry
// negative ids.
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
// Completes the simple library name to a full .NET assembly name. It is 55 characters long, so
// "Assembly-CSharp" with its 15 gives a 70-character name.
constexpr std::string_view LIBRARY_SUFFIX = ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// The name .NET gives to the single field that holds an enum's number. A weapon name is therefore
// stored as an object with this one member.
constexpr std::string_view ENUM_VALUE_MEMBER = "value__";

// The order here is the order of the values in the stream. ROOT_MEMBER_TYPES, the type information
// and the values in Encode all follow it, so a new member has to be placed at the same position in
// each of them.
constexpr std::array<std::string_view, 15> ROOT_MEMBERS = {
    "saveVersion",        "saveAge",           "leftWeaponName",
    "rightWeaponName",    "weaponUpgradeData", "healthUpgradeIndex",
    "playerTextureIndex", "playerXP",          "currXPLevel",
    "upgradesAvailable",  "levelsUnlocked",    "skinsUnlocked",
    "levelWinTypes",      "survivalLevelData", "totalScrapCount",
};
// Entry i is the binary type of ROOT_MEMBERS[i]. The grids count as SystemClass because a
// two-dimensional Int32 array has no primitive-array type of its own, while the flat skin list is
// a PrimitiveArray.
constexpr std::array<std::uint8_t, 15> ROOT_MEMBER_TYPES = {
    Primitive, Primitive, Class,       Class,          Class,       Primitive, Primitive, Primitive,
    Primitive, Primitive, SystemClass, PrimitiveArray, SystemClass, Class,     Primitive,
};

// ---------------------------------------------------------------------------------------------------------
// Writing

std::size_t VarIntSize(std::size_t value) {
    // Counts one byte for each started group of seven bits, matching what Writer::Length emits:
    // 127 takes one byte, 128 takes two and 16384 takes three.
    std::size_t size = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++size;
    }
    return size;
}

std::size_t StringSize(std::size_t length) { return VarIntSize(length) + length; }

// Appends the format's building blocks to a vector owned by the caller, which must outlive the
// writer. Nothing is checked here: the order of calls in Encode is what makes the output a valid
// stream.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

    void Byte(std::uint8_t value) { out_.push_back(value); }

    void Int32(std::int32_t value) {
        // Converting to unsigned first makes the shifts plain bit moves for negative numbers too.
        // The low byte goes first on any machine: 2 becomes 02 00 00 00 and -1 becomes four FF
        // bytes.
        const auto bits = static_cast<std::uint32_t>(value);
        out_.push_back(static_cast<std::uint8_t>(bits));
        out_.push_back(static_cast<std::uint8_t>(bits >> 8));
        out_.push_back(static_cast<std::uint8_t>(bits >> 16));
        out_.push_back(static_cast<std::uint8_t>(bits >> 24));
    }

    void Length(std::size_t value) {
        while (value >= 0x80) {
            // The low seven bits go out first, with the top bit set to say that more follow. 200
            // becomes C8 01: 200 is 0xC8 with its top bit already set, and 200 >> 7 is 1.
            out_.push_back(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        out_.push_back(static_cast<std::uint8_t>(value));
    }

    // Writes no length, so a caller can put one string together from several pieces after a single
    // call to Length.
    void Text(std::string_view text) { out_.insert(out_.end(), text.begin(), text.end()); }

    void String(std::string_view text) {
        Length(text.size());
        Text(text);
    }

    // The type information of a member of kind Class: its class name and the library that defines
    // it. SystemClass members take the name alone, so Encode writes those with String.
    void ClassTypeInfo(std::string_view className) {
        String(className);
        Int32(LIBRARY_ID);
    }

    // The reference written in place of a table member; absent tables are nulls and take no id.
    template <typename Table> std::int32_t TableReference(const std::optional<Table>& table, std::int32_t& nextId) {
        if (!table) {
            Byte(ObjectNull);
            return 0;
        }
        // Ids are handed out in call order. With all five tables present they get 5 to 9; if the
        // second is absent, the remaining four get 5 to 8. The caller keeps the returned id and
        // must later write the table under it, or the reference stays unresolved.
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
        Byte(BinaryArray);
        Int32(id);
        Byte(Single);
        // The rank, followed by the single length.
        Int32(1);
        Int32(static_cast<std::int32_t>(elements.size()));
        Byte(Class);
        ClassTypeInfo(elementClass);
        // Zero means that no element has been written yet. It cannot clash with a real id, because
        // element ids are negated values of a counter that starts at 5.
        std::int32_t metadataId = 0;
        for (const Element& element : elements) {
            // Shares the counter with the tables, so the ids stay distinct. With five tables
            // present and two weapons, the weapon elements get -10 and -11 and the first survival
            // element gets -12.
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
            // The two values follow without type bytes, since the class description has already
            // declared both as Int32. They must come in the order of firstName and secondName.
            Int32(element.*first);
            Int32(element.*second);
        }
    }

    void Grid(std::int32_t id, const Int32Grid& grid) {
        Byte(BinaryArray);
        Int32(id);
        Byte(Rectangular);
        // The rank, followed by one length per dimension, rows first. GridTable relies on that
        // order when it rebuilds the grid.
        Int32(2);
        Int32(grid.rows());
        Int32(grid.columns());
        Byte(Primitive);
        Byte(INT32_TYPE);
        for (std::int32_t value : grid.values()) Int32(value);
    }

    // A flat Int32 array has a shorter record of its own, with neither rank nor array type. An
    // empty vector still produces a record, which keeps it distinct from an absent table.
    void PrimitiveInts(std::int32_t id, const std::vector<std::int32_t>& values) {
        Byte(ArraySinglePrimitive);
        Int32(id);
        Int32(static_cast<std::int32_t>(values.size()));
        Byte(INT32_TYPE);
        for (std::int32_t value : values) Int32(value);
    }

private:
    std::vector<std::uint8_t>& out_;
};

// ---------------------------------------------------------------------------------------------------------
// Reading

[[noreturn]] void Fail(const std::string& text) { throw std::runtime_error(text); }

// A cursor over bytes owned by the caller. pos_ never passes the end, because each read calls Need
// before it advances. The what arguments only serve the error texts.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }

    void Need(std::size_t count, const char* what) const {
        // Compares with what is left and does not add count to pos_, so a huge count cannot wrap
        // around and pass.
        if (remaining() < count) {
            Fail("Unexpected end of data at offset " + std::to_string(pos_) + " while reading " + what + " (" +
                 std::to_string(count) + " bytes needed, " + std::to_string(remaining()) + " left)");
        }
    }

    std::uint8_t Byte(const char* what) {
        Need(1, what);
        return bytes_[pos_++];
    }

    std::int32_t Int32(const char* what) {
        Need(4, what);
        // Assembles the value from its lowest byte upwards, the reverse of Writer::Int32 and
        // independent of the machine's byte order.
        const std::uint32_t bits =
            static_cast<std::uint32_t>(bytes_[pos_]) | (static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 8) |
            (static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 16) | (static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24);
        pos_ += 4;
        return static_cast<std::int32_t>(bits);
    }

    void Skip(std::size_t count, const char* what) {
        Need(count, what);
        pos_ += count;
    }

    // A count that must be non-negative, at most limit, and leave room for count items of minItemSize bytes.
    std::int32_t Count(const char* what, std::int64_t limit, std::size_t minItemSize) {
        // Remembered before the read so that the messages point at the count itself and not at the
        // byte after it.
        const std::size_t at = pos_;
        const std::int32_t count = Int32(what);
        if (count < 0 || count > limit) {
            Fail(std::string("Invalid ") + what + " " + std::to_string(count) + " at offset " + std::to_string(at));
        }
        // Refusing a count the data cannot hold keeps callers from allocating for it. With 10
        // bytes left and 2 bytes per item, 5 passes and 6 fails. The sign was checked above, so
        // the cast to unsigned keeps the value.
        if (static_cast<std::uint64_t>(count) * minItemSize > remaining()) {
            Fail(std::string(what) + " " + std::to_string(count) + " at offset " + std::to_string(at) +
                 " is longer than the data left");
        }
        return count;
    }

    std::string String(const char* what) {
        const std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Shifts of 0, 7, 14, 21 and 28 allow five length bytes; a sixth is refused before it
            // is read.
            if (shift > 28) Fail(std::string("Invalid length of ") + what + " at offset " + std::to_string(at));
            const std::uint8_t part = Byte(what);
            // The reverse of Writer::Length: C8 01 gives 72 from the first byte plus 1 << 7 from
            // the second, which makes 200.
            length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0) break;
        }
        if (length > SaveRecordCodec::MAX_STRING_BYTES) {
            Fail(std::string("Length ") + std::to_string(length) + " of " + what + " at offset " + std::to_string(at) +
                 " is too long");
        }
        // Both limits are checked before the string is built, so a false length causes no
        // allocation.
        Need(length, what);
        std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return text;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Byte size of a fixed-size primitive value, or 0 for the kinds this reader does not take.
std::size_t PrimitiveSize(std::uint8_t type) {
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

// One member of a class description. primitiveType has meaning only for Primitive and
// PrimitiveArray; for the other kinds ReadTypeInfo returns 0.
struct MemberInfo {
    std::string name;
    std::uint8_t binaryType = Primitive;
    std::uint8_t primitiveType = 0;
};

// A class description, stored once and shared by index among the objects that refer to it. The
// order of members is the order of the values in each of those objects.
struct ClassInfo {
    std::string name;
    std::vector<MemberInfo> members;
};

// A member or array element as found in the stream.
struct Value {
    enum class Kind : std::uint8_t { Null, Int32, OtherPrimitive, Reference, Inline };
    Kind kind = Kind::Null;
    std::int32_t number = 0;  // the Int32 value, or the referenced id
    std::uint32_t object = 0; // index into objects for Inline
};

// members[i] is the value of member i of the class at classIndex, so the two lists have the same
// length.
struct ObjectNode {
    std::uint32_t classIndex = 0;
    std::vector<Value> members;
};

// intElements tells which list is filled: ints for Int32 arrays, elements for arrays of records.
// lengths has one entry per dimension, and their product is the number of entries in that list.
struct ArrayNode {
    std::vector<std::int32_t> lengths;
    bool intElements = false;
    std::vector<std::int32_t> ints;
    std::vector<Value> elements;
};

// Objects and arrays share one id space but live in separate vectors, so an id maps to a flag and
// an index. Indexes stay valid when the vectors grow, where pointers would not.
struct NodeRef {
    bool isArray = false;
    std::uint32_t index = 0;
};

// Serves one Parse call on one stream. The records are stored as they are met, and the const
// functions at the end turn them into a DataObject once nothing more is added.
class StreamParser {
public:
    explicit StreamParser(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    DataObject Parse() {
        if (in_.Byte("the header record type") != SerializedStreamHeader)
            Fail("Stream does not start with a header record");
        // Names the object to build from. It is resolved only after the whole stream has been
        // read.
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
            // The only regular way out of the loop. Data that runs out before this byte makes the
            // next read throw, so a truncated stream is not taken as complete.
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
        // Waits until now because the root refers to tables that follow it in the stream.
        return BuildRecord(rootId);
    }

private:
    // ----- records

    void ReadLibrary() {
        const std::int32_t id = in_.Int32("a library id");
        // Read to move past it, but not compared with anything: a stream that names another
        // library is still accepted.
        in_.String("a library name");
        if (!libraries_.insert(id).second) Fail("Library id " + std::to_string(id) + " is defined twice");
    }

    // Requires a library to be declared ahead of the class or type information that uses it.
    void CheckLibrary(std::int32_t id) const {
        if (!libraries_.contains(id)) Fail("Unknown library id " + std::to_string(id));
    }

    void Register(std::int32_t id, NodeRef node) {
        if (!ids_.emplace(id, node).second) Fail("Object id " + std::to_string(id) + " is used twice");
    }

    // Reads the extra type information that follows the binary type of a member or array element.
    std::uint8_t ReadTypeInfo(std::uint8_t binaryType) {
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

    // Reads one object with its members and returns its index in objects_. Two forms arrive here:
    // a record with its own class description, and a ClassWithId that borrows an earlier one.
    // ReadValue calls back into this function for nested records, passing depth + 1.
    std::uint32_t ReadObject(std::uint8_t recordType, int depth) {
        // Bounds the recursion between this function and ReadValue, so a deeply nested stream ends
        // in an error and not in an exhausted stack.
        if (depth > SaveRecordCodec::MAX_NESTING)
            Fail("Records nested too deeply at offset " + std::to_string(in_.offset()));
        const std::int32_t id = in_.Int32("an object id");
        std::uint32_t classIndex = 0;
        if (recordType == ClassWithId) {
            // The id of an earlier object that carried the class description. In an encoded record
            // the right weapon, id -4, points at the left one, id -3.
            const std::int32_t metadataId = in_.Int32("a metadata id");
            const auto found = classesById_.find(metadataId);
            if (found == classesById_.end()) Fail("Unknown class description id " + std::to_string(metadataId));
            classIndex = found->second;
        } else {
            ClassInfo info;
            info.name = in_.String("a class name");
            // Each member needs at least its name's length byte and its binary type byte.
            const std::int32_t count = in_.Count("member count", SaveRecordCodec::MAX_MEMBERS, 2);
            info.members.resize(static_cast<std::size_t>(count));
            // The format stores the description by column: the names of all members, then all
            // their types, then the extra information of each. The three loops cannot be merged.
            for (MemberInfo& member : info.members) member.name = in_.String("a member name");
            for (MemberInfo& member : info.members) member.binaryType = in_.Byte("a member type");
            for (MemberInfo& member : info.members) member.primitiveType = ReadTypeInfo(member.binaryType);
            // System classes belong to no declared library, so their record ends without a library
            // id.
            if (recordType == ClassWithMembersAndTypes) CheckLibrary(in_.Int32("a library id"));
            classIndex = static_cast<std::uint32_t>(classes_.size());
            classes_.push_back(std::move(info));
            // Entered before the members are read, so a nested record can already refer to this
            // description.
            if (!classesById_.emplace(id, classIndex).second)
                Fail("Object id " + std::to_string(id) + " is used twice");
        }

        ObjectNode node;
        node.classIndex = classIndex;
        const std::size_t memberCount = classes_[classIndex].members.size();
        node.members.reserve(memberCount);
        // Values come in the order of the description and carry no names of their own.
        for (std::size_t i = 0; i < memberCount; ++i) {
            // Copied because reading a nested record may grow classes_.
            const MemberInfo member = classes_[classIndex].members[i];
            node.members.push_back(ReadValue(member.binaryType, member.primitiveType, depth));
        }
        // Taken after the members, since nested objects have been appended by then. In an encoded
        // record the left weapon gets index 0, the right weapon 1 and the root 2.
        const auto index = static_cast<std::uint32_t>(objects_.size());
        objects_.push_back(std::move(node));
        Register(id, NodeRef{false, index});
        return index;
    }

    // Reads one member or element. A primitive is stored raw under its declared type, while
    // anything else announces itself with a record type, which here may be a null, a reference or
    // a nested object.
    Value ReadValue(std::uint8_t binaryType, std::uint8_t primitiveType, int depth) {
        Value value;
        if (binaryType == Primitive) {
            const std::size_t size = PrimitiveSize(primitiveType);
            if (size == 0) Fail("Unsupported primitive type " + std::to_string(primitiveType));
            if (primitiveType == INT32_TYPE) {
                value.kind = Value::Kind::Int32;
                value.number = in_.Int32("an Int32 value");
            } else {
                value.kind = Value::Kind::OtherPrimitive;
                // Only the position matters for these. The value is dropped and the kind records
                // that something other than an Int32 stood here.
                in_.Skip(size, "a primitive value");
            }
            return value;
        }
        for (;;) {
            const std::size_t at = in_.offset();
            const std::uint8_t type = in_.Byte("a member record type");
            switch (type) {
            case BinaryLibrary:
                ReadLibrary();
                continue; // a library may be declared just before its first use
            case ObjectNull:
                return value;
            case MemberReference:
                value.kind = Value::Kind::Reference;
                value.number = in_.Int32("a reference id");
                return value;
            case ClassWithMembersAndTypes:
            case SystemClassWithMembersAndTypes:
            case ClassWithId:
                value.kind = Value::Kind::Inline;
                value.object = ReadObject(type, depth + 1);
                return value;
            default:
                Fail("Unsupported member record type " + std::to_string(type) + " at offset " + std::to_string(at));
            }
        }
    }

    // Reads the general array record, used for record tables and grids. The shape comes first,
    // then the element type, then the elements, and each size is checked before memory is taken
    // for it.
    void ReadBinaryArray() {
        const std::int32_t id = in_.Int32("an array id");
        const std::size_t typeAt = in_.offset();
        const std::uint8_t arrayType = in_.Byte("an array type");
        if (arrayType != Single && arrayType != Rectangular) {
            Fail("Unsupported array type " + std::to_string(arrayType) + " at offset " + std::to_string(typeAt));
        }
        // Each dimension is followed by a four-byte length, hence the item size of 4. Count lets a
        // rank of 0 through, so the next line refuses it.
        const std::int32_t rank = in_.Count("array rank", arrayType == Single ? 1 : 8, 4);
        if (rank < 1 || (arrayType == Single && rank != 1)) Fail("Invalid array rank " + std::to_string(rank));
        ArrayNode node;
        std::int64_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            const std::int32_t length = in_.Int32("an array length");
            if (length < 0) Fail("Negative array length " + std::to_string(length));
            node.lengths.push_back(length);
            // Checking after each factor keeps the running product small before the next
            // multiplication. Lengths 3 and 4 give 3 and then 12; a length of 0 makes an empty
            // array, which is allowed.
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
            node.elements.reserve(static_cast<std::size_t>(total));
            // Elements are not primitive here, so the primitive type is passed as 0. Nesting
            // starts again at 0 because arrays are read only at the top level of the stream.
            for (std::int64_t i = 0; i < total; ++i) node.elements.push_back(ReadValue(elementType, 0, 0));
        } else {
            Fail("Unsupported array element type " + std::to_string(elementType));
        }
        AddArray(id, std::move(node));
    }

    // Reads the short record for a flat array. Its length is checked against the limit here and
    // against the remaining data in ReadInts.
    void ReadPrimitiveArray() {
        const std::int32_t id = in_.Int32("an array id");
        const std::int32_t length = in_.Int32("an array length");
        if (length < 0 || length > SaveRecordCodec::MAX_ARRAY_ELEMENTS)
            Fail("Invalid array length " + std::to_string(length));
        const std::uint8_t primitiveType = in_.Byte("a primitive type");
        if (primitiveType != INT32_TYPE) Fail("Unsupported array element type " + std::to_string(primitiveType));
        ArrayNode node;
        node.lengths.push_back(length);
        ReadInts(node, length);
        AddArray(id, std::move(node));
    }

    void ReadInts(ArrayNode& node, std::int64_t count) {
        // Both callers pass a count that is not negative. The test comes before the resize so that
        // a short stream cannot ask for a large allocation.
        if (static_cast<std::uint64_t>(count) * 4 > in_.remaining()) {
            Fail("Array of " + std::to_string(count) + " Int32 values is longer than the data left");
        }
        node.intElements = true;
        node.ints.resize(static_cast<std::size_t>(count));
        for (std::int32_t& value : node.ints) value = in_.Int32("an array value");
    }

    void AddArray(std::int32_t id, ArrayNode node) {
        const auto index = static_cast<std::uint32_t>(arrays_.size());
        // The array is stored even when no member refers to it. Such an array is ignored when the
        // record is built.
        arrays_.push_back(std::move(node));
        Register(id, NodeRef{true, index});
    }

    // ----- building the record

    const NodeRef& Lookup(std::int32_t id, std::string_view what) const {
        const auto found = ids_.find(id);
        if (found == ids_.end())
            Fail("Unresolved reference to object " + std::to_string(id) + " in " + std::string(what));
        return found->second;
    }

    const ObjectNode& ObjectOf(const Value& value, std::string_view what) const {
        // A nested object is reached by its index, a referenced one through its id. Null values
        // and references to arrays fall through to the error.
        if (value.kind == Value::Kind::Inline) return objects_[value.object];
        if (value.kind == Value::Kind::Reference) {
            const NodeRef& node = Lookup(value.number, what);
            if (!node.isArray) return objects_[node.index];
        }
        Fail("'" + std::string(what) + "' is not an object");
    }

    // The array a table member points at, or nullptr for an absent table.
    const ArrayNode* ArrayOf(const Value& value, std::string_view what) const {
        // Null is a regular answer here, unlike in ObjectOf: it is how an encoded record marks an
        // absent table, and the table functions turn it into nullopt.
        if (value.kind == Value::Kind::Null) return nullptr;
        if (value.kind == Value::Kind::Reference) {
            const NodeRef& node = Lookup(value.number, what);
            if (node.isArray) return &arrays_[node.index];
        }
        Fail("'" + std::string(what) + "' is not an array");
    }

    // Searches by name, so the members may stand in another order than ROOT_MEMBERS and extra ones
    // are ignored. A missing one is an error, not a default.
    const Value& Member(const ObjectNode& object, std::string_view name) const {
        const ClassInfo& info = classes_[object.classIndex];
        for (std::size_t i = 0; i < info.members.size(); ++i) {
            if (info.members[i].name == name) return object.members[i];
        }
        Fail("Member '" + std::string(name) + "' missing from " + info.name);
    }

    std::int32_t IntMember(const ObjectNode& object, std::string_view name) const {
        const Value& value = Member(object, name);
        if (value.kind != Value::Kind::Int32) Fail("Member '" + std::string(name) + "' is not an Int32");
        return value.number;
    }

    WeaponName WeaponMember(const ObjectNode& root, std::string_view name) const {
        // Two steps are needed because the enum is an object: the root member leads to that
        // object, and its single field holds the number.
        return static_cast<WeaponName>(IntMember(ObjectOf(Member(root, name), name), ENUM_VALUE_MEMBER));
    }

    // The reading side of Writer::RecordArray. The member pointers say which fields of Element
    // receive the two named values, so one function serves both the weapon and the survival
    // tables.
    template <typename Element, typename First, typename Second>
    std::optional<std::vector<Element>> RecordTable(const ObjectNode& root, std::string_view name,
                                                    std::string_view firstName, First first,
                                                    std::string_view secondName, Second second) const {
        const ArrayNode* array = ArrayOf(Member(root, name), name);
        if (array == nullptr) return std::nullopt;
        // An empty table passes this test and comes back as an empty vector, which stays different
        // from an absent one.
        if (array->lengths.size() != 1 || array->intElements)
            Fail("'" + std::string(name) + "' is not an array of records");
        std::vector<Element> table;
        table.reserve(array->elements.size());
        for (const Value& value : array->elements) {
            // A null element has no object behind it and therefore fails the whole table.
            const ObjectNode& element = ObjectOf(value, name);
            Element& entry = table.emplace_back();
            entry.*first = IntMember(element, firstName);
            entry.*second = IntMember(element, secondName);
        }
        return table;
    }

    std::optional<Int32Grid> GridTable(const ObjectNode& root, std::string_view name) const {
        const ArrayNode* array = ArrayOf(Member(root, name), name);
        if (array == nullptr) return std::nullopt;
        if (array->lengths.size() != 2 || !array->intElements)
            Fail("'" + std::string(name) + "' is not a two-dimensional Int32 array");
        Int32Grid grid(array->lengths[0], array->lengths[1]);
        // The parser read exactly rows times columns values, so replacing the grid's values keeps
        // them in step with its size. A 2 by 3 grid brings 6.
        grid.values() = array->ints;
        return grid;
    }

    // Accepts a one-dimensional Int32 array from either array record, since both readers fill the
    // same ArrayNode fields.
    std::optional<std::vector<std::int32_t>> IntTable(const ObjectNode& root, std::string_view name) const {
        const ArrayNode* array = ArrayOf(Member(root, name), name);
        if (array == nullptr) return std::nullopt;
        if (array->lengths.size() != 1 || !array->intElements)
            Fail("'" + std::string(name) + "' is not an Int32 array");
        return array->ints;
    }

    // Assembles the result once the root's type is confirmed. The first missing or mistyped member
    // throws, so a caller gets a complete record or none. The numbers are copied without checking
    // their range.
    DataObject BuildRecord(std::int32_t rootId) const {
        const NodeRef& rootNode = Lookup(rootId, "the header");
        if (rootNode.isArray) Fail("Root object is an array, not a " + std::string(ROOT_CLASS));
        const ObjectNode& root = objects_[rootNode.index];
        const std::string& rootClass = classes_[root.classIndex].name;
        if (rootClass != ROOT_CLASS) Fail("Root object is a " + rootClass + ", not a " + std::string(ROOT_CLASS));

        DataObject record;
        record.saveVersion = IntMember(root, "saveVersion");
        record.saveAge = IntMember(root, "saveAge");
        record.leftWeaponName = WeaponMember(root, "leftWeaponName");
        record.rightWeaponName = WeaponMember(root, "rightWeaponName");
        record.weaponUpgradeData = RecordTable<WeaponUpgradeData>(root, "weaponUpgradeData", "fireRateIndex",
                                                                  &WeaponUpgradeData::fireRateIndex, "damageIndex",
                                                                  &WeaponUpgradeData::damageIndex);
        record.healthUpgradeIndex = IntMember(root, "healthUpgradeIndex");
        record.playerTextureIndex = IntMember(root, "playerTextureIndex");
        record.playerXP = IntMember(root, "playerXP");
        record.currXPLevel = IntMember(root, "currXPLevel");
        record.upgradesAvailable = IntMember(root, "upgradesAvailable");
        record.levelsUnlocked = GridTable(root, "levelsUnlocked");
        record.skinsUnlocked = IntTable(root, "skinsUnlocked");
        record.levelWinTypes = GridTable(root, "levelWinTypes");
        record.survivalLevelData = RecordTable<SurvivalLevelData>(
            root, "survivalLevelData", "highestBodyCount", &SurvivalLevelData::highestBodyCount, "highestWaveLevel",
            &SurvivalLevelData::highestWaveLevel);
        record.totalScrapCount = IntMember(root, "totalScrapCount");
        return record;
    }

    // Parsing fills these. Indexes link them: ids_ leads to objects_ or arrays_, classesById_
    // leads to classes_, and the vectors only grow, so an index once handed out stays right.
    Reader in_;
    std::unordered_set<std::int32_t> libraries_;
    std::unordered_map<std::int32_t, std::uint32_t> classesById_;
    std::unordered_map<std::int32_t, NodeRef> ids_;
    std::vector<ClassInfo> classes_;
    std::vector<ObjectNode> objects_;
    std::vector<ArrayNode> arrays_;
};

} // namespace

std::vector<std::uint8_t> SaveRecordCodec::Encode(const DataObject& record, std::string_view librarySimpleName) {
    std::vector<std::uint8_t> out;
    Encode(record, librarySimpleName, out);
    return out;
}

// Writes into a buffer the caller can keep between saves. Its old contents are dropped but its
// capacity is reused.
void SaveRecordCodec::Encode(const DataObject& record, std::string_view librarySimpleName,
                             std::vector<std::uint8_t>& out) {
    out.clear();
    // Reserving the exact size first means the many small appends do not have to reallocate.
    out.reserve(EncodedSize(record, librarySimpleName));
    Writer w(out);

    w.Byte(SerializedStreamHeader);
    w.Int32(ROOT_ID);
    // The header id, which Parse reads and ignores. The 1 and 0 after it are the format version
    // that Parse insists on.
    w.Int32(-1);
    w.Int32(1);
    w.Int32(0);

    w.Byte(BinaryLibrary);
    w.Int32(LIBRARY_ID);
    // The name is written in two pieces under one length, which avoids building a joined string.
    // The length must cover both.
    w.Length(librarySimpleName.size() + LIBRARY_SUFFIX.size());
    w.Text(librarySimpleName);
    w.Text(LIBRARY_SUFFIX);

    w.Byte(ClassWithMembersAndTypes);
    w.Int32(ROOT_ID);
    w.String(ROOT_CLASS);
    w.Int32(static_cast<std::int32_t>(ROOT_MEMBERS.size()));
    for (std::string_view name : ROOT_MEMBERS) w.String(name);
    for (std::uint8_t type : ROOT_MEMBER_TYPES) w.Byte(type);
    // Type information for the root members, in the order of ROOT_MEMBERS. Each entry must have
    // the form its binary type calls for: a type byte, a class name, or a class name with the
    // library id.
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

    // From here on the root's values follow in member order, without names or types.
    w.Int32(record.saveVersion);
    w.Int32(record.saveAge);

    // The weapon names are value types, so they stand inline where the member's value belongs and
    // not as references. The first brings the class description.
    w.Byte(ClassWithMembersAndTypes);
    w.Int32(LEFT_WEAPON_ID);
    w.String(WEAPON_NAME_CLASS);
    w.Int32(1);
    w.String(ENUM_VALUE_MEMBER);
    w.Byte(Primitive);
    w.Byte(INT32_TYPE);
    w.Int32(LIBRARY_ID);
    w.Int32(static_cast<std::int32_t>(record.leftWeaponName));

    // Reuses the left weapon's description, which is why the left one has to be written first. The
    // record takes 13 bytes.
    w.Byte(ClassWithId);
    w.Int32(RIGHT_WEAPON_ID);
    w.Int32(LEFT_WEAPON_ID);
    w.Int32(static_cast<std::int32_t>(record.rightWeaponName));

    // Passed by reference through all the calls below, so the table ids and, after them, the
    // element ids come from one sequence.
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

    // The tables follow the root under the ids reserved above. An absent one is skipped here,
    // because its place in the root already holds a null.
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

// Adds up the bytes Encode will write without writing them. Each group of terms mirrors one
// record, so a change to the layout has to be repeated here for the reserved size to stay exact.
std::size_t SaveRecordCodec::EncodedSize(const DataObject& record, std::string_view librarySimpleName) {
    // Header, library record, root class description.
    std::size_t size = 17 + 1 + 4 + StringSize(librarySimpleName.size() + LIBRARY_SUFFIX.size());
    size += 1 + 4 + StringSize(ROOT_CLASS.size()) + 4;
    for (std::string_view name : ROOT_MEMBERS) size += StringSize(name.size());
    size += ROOT_MEMBER_TYPES.size();
    // The terms follow the type information in member order: two type bytes, two weapon classes,
    // the upgrade array, five type bytes, both grids with the skin byte, the survival array and
    // one last type byte.
    size += 2 + 2 * (StringSize(WEAPON_NAME_CLASS.size()) + 4) + StringSize(WEAPON_UPGRADE_ARRAY_CLASS.size()) + 4 + 5 +
            2 * StringSize(INT32_GRID_CLASS.size()) + 1 + StringSize(SURVIVAL_ARRAY_CLASS.size()) + 4 + 1;
    size += 4;

    // Member values: eight int32 members, the two weapon values, five table references or nulls.
    size += std::size_t{8} * 4;
    // The left weapon with its class description, followed by the right weapon, which needs only
    // its two ids and its value.
    size += 1 + 4 + StringSize(WEAPON_NAME_CLASS.size()) + 4 + StringSize(ENUM_VALUE_MEMBER.size()) + 1 + 1 + 4 + 4;
    size += 1 + 4 + 4 + 4;
    // A present table costs a record type byte and a four-byte id, an absent one just the null
    // byte.
    const auto reference = [](bool present) -> std::size_t { return present ? 5 : 1; };
    size += reference(record.weaponUpgradeData.has_value()) + reference(record.levelsUnlocked.has_value()) +
            reference(record.skinsUnlocked.has_value()) + reference(record.levelWinTypes.has_value()) +
            reference(record.survivalLevelData.has_value());

    const auto recordArray = [](std::size_t count, std::string_view elementClass, std::string_view first,
                                std::string_view second) {
        std::size_t bytes = 1 + 4 + 1 + 4 + 4 + 1 + StringSize(elementClass.size()) + 4;
        // Only the first element carries the class description, and each later one takes 17 bytes.
        // Three elements cost the first one plus 34. The guard also keeps count - 1 from wrapping
        // around for an empty table.
        if (count > 0) {
            bytes += 1 + 4 + StringSize(elementClass.size()) + 4 + StringSize(first.size()) +
                     StringSize(second.size()) + 2 + 2 + 4 + 8;
            bytes += (count - 1) * (1 + 4 + 4 + 8);
        }
        return bytes;
    };
    // The fixed part is 20 bytes, so a 2 by 3 grid takes 20 + 24 = 44.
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
    // The extra byte is the MessageEnd that closes the stream.
    return size + 1;
}

DataObject SaveRecordCodec::Decode(std::span<const std::uint8_t> bytes) {
    // Reported separately so that an empty file gives a clearer message than running out of data
    // at offset 0.
    if (bytes.empty()) Fail("Stream is empty");
    // The parser only views bytes, and the returned record owns copies of everything, so the
    // buffer can be released afterwards.
    return StreamParser(bytes).Parse();
}
