/*
 * Keeps an ordered list of pending writes in memory and mirrors it to one JSON file. Load comes
 * first: it fills the list and continues the numbering after the last item kept. Adding, removing
 * and counting attempts change memory only and set a dirty flag; nothing reaches the disk until
 * Save, which does nothing while the flag is clear. Reading is strict for the file as a whole but
 * lenient for single entries, so one damaged entry does not cost the others.
 */
#include "sdk/ServiceOutbox.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include <nlohmann/json.hpp>

#include "sdk/PrivateFile.h"
#include "sdk/WallClock.h"

namespace sdk {
namespace {

// Parse accepts exactly this number, so raising it makes Load treat files written before as
// damaged and set them aside.
constexpr int FILE_VERSION = 1;
// Limits each text field on reading; an entry with a longer one is skipped.
constexpr std::size_t MAX_FIELD_BYTES = 1u << 20;

// Parse compares against these same words, so both places must change together.
const char* KindName(ServiceOutbox::Kind kind) { return kind == ServiceOutbox::Kind::Event ? "event" : "request"; }

using wall_clock::Timestamp;

// Accepts printable ASCII without spaces. A blank or line break would split an HTTP request line,
// and '?' or '#' would start a query or fragment.
bool ValidPath(const std::string& path) {
    if (path.empty() || path.size() > 1024 || path.front() != '/') return false;
    for (char c : path)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f || c == '?' || c == '#')
            return false;
    return true;
}

} // namespace

// Only remembers the path; the list stays empty until Load is called.
ServiceOutbox::ServiceOutbox(std::filesystem::path file) : file_(std::move(file)) {}

std::string ServiceOutbox::Serialize(const std::vector<Item>& items) {
    nlohmann::json list = nlohmann::json::array();
    for (const Item& item : items) {
        nlohmann::json j = {{"seq", item.seq},   {"kind", KindName(item.kind)}, {"deviceId", item.deviceId},
                            {"body", item.body}, {"attempts", item.attempts}};
        if (item.kind == Kind::Request) {
            j["method"] = item.method;
            j["path"] = item.path;
        }
        list.push_back(std::move(j));
    }
    return nlohmann::json{{"version", FILE_VERSION}, {"items", std::move(list)}}.dump(
               -1, ' ', false, nlohmann::json::error_handler_t::replace) +
           "\n";
}

// False means that the document as a whole is unusable. A bad entry only raises skipped, and
// reading goes on with the next one.
bool ServiceOutbox::Parse(const std::string& text, std::vector<Item>& items, std::size_t& skipped) {
    items.clear();
    skipped = 0;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return false;
    auto version = doc.find("version");
    auto list = doc.find("items");
    if (version == doc.end() || !version->is_number_integer() || *version != FILE_VERSION || list == doc.end() ||
        !list->is_array())
        return false;
    std::uint64_t lastSeq = 0;
    for (const nlohmann::json& j : *list) {
        // Copies a text field, or returns false when it is missing, not a string or too long.
        auto str = [&j](const char* key, std::string& out) {
            auto it = j.find(key);
            if (it == j.end() || !it->is_string() || it->get_ref<const std::string&>().size() > MAX_FIELD_BYTES)
                return false;
            out = it->get<std::string>();
            return true;
        };
        Item item;
        std::string kind;
        // is_object() stands first because the lookups after it need an object. A negative or
        // fractional seq is not an unsigned number and fails here.
        if (!j.is_object() || !j.contains("seq") || !j["seq"].is_number_unsigned() || !str("kind", kind) ||
            !str("deviceId", item.deviceId) || !str("body", item.body) || (kind != "event" && kind != "request")) {
            ++skipped;
            continue;
        }
        item.seq = j["seq"].get<std::uint64_t>();
        item.kind = kind == "event" ? Kind::Event : Kind::Request;
        // The count is optional and forced into range instead of costing the entry: -3 becomes 0
        // and 5000 becomes 1000.
        if (auto a = j.find("attempts"); a != j.end() && a->is_number_integer())
            item.attempts = std::clamp(a->get<int>(), 0, 1000);
        if (item.kind == Kind::Request &&
            (!str("method", item.method) || (item.method != "POST" && item.method != "PUT") || !str("path", item.path) ||
             !ValidPath(item.path))) {
            ++skipped;
            continue;
        }
        // The body goes to the server as it is: it must still be the JSON object it was made as.
        if (!nlohmann::json::parse(item.body, nullptr, false).is_object()) {
            ++skipped;
            continue;
        }
        // Sequence numbers only grow; a repeated or older one is a damaged entry.
        if (item.seq == 0 || item.seq <= lastSeq) {
            ++skipped;
            continue;
        }
        lastSeq = item.seq;
        items.push_back(std::move(item));
        // Here the oldest item goes whatever its kind, and it does not count as skipped.
        if (items.size() > MAX_ITEMS) items.erase(items.begin());
    }
    return true;
}

std::string ServiceOutbox::Load() {
    items_.clear();
    nextSeq_ = 1;
    dirty_ = false;
    std::string error;
    std::optional<std::string> text = PrivateFile::Read(file_, MAX_FILE_BYTES, &error);
    if (!text) {
        // No text and no error is taken as a file that does not exist yet, which deserves no
        // warning.
        if (error.empty()) return {};
        return "The services' queue " + file_.string() + " cannot be read (" + error + "); it starts empty";
    }
    std::size_t skipped = 0;
    std::vector<Item> items;
    if (!Parse(*text, items, skipped)) {
        std::filesystem::path aside = file_;
        aside += ".corrupt-" + Timestamp();
        std::error_code ec;
        std::filesystem::rename(file_, aside, ec);
        return "The services' queue " + file_.string() + " is damaged; kept as " + aside.filename().string() +
               " and started empty";
    }
    items_ = std::move(items);
    // Goes on after the highest number kept, so with 8 as the last item the next one gets 9 and
    // the file stays in rising order, as Parse demands.
    if (!items_.empty()) nextSeq_ = items_.back().seq + 1;
    if (skipped > 0) {
        // Marks the list as changed so that the next Save writes the file without the damaged
        // entries.
        dirty_ = true;
        return "The services' queue left out " + std::to_string(skipped) + " damaged entries";
    }
    return {};
}

bool ServiceOutbox::Save(std::string* error) {
    if (!dirty_) return true;
    if (!PrivateFile::Write(file_, Serialize(items_), error)) return false;
    // Cleared only after a successful write; a failed one leaves the flag set, so a later call
    // tries again.
    dirty_ = false;
    return true;
}

std::uint64_t ServiceOutbox::Add(Item item, std::size_t* dropped) {
    std::size_t gone = 0;
    while (items_.size() >= MAX_ITEMS) {
        // Events are given up before requests: if a full list starts with requests 1 and 2 and
        // event 3, event 3 goes.
        auto oldest = std::find_if(items_.begin(), items_.end(), [](const Item& i) { return i.kind == Kind::Event; });
        items_.erase(oldest != items_.end() ? oldest : items_.begin());
        ++gone;
    }
    if (dropped) *dropped = gone;
    // Overwrites any seq the caller put in the item.
    item.seq = nextSeq_++;
    items_.push_back(std::move(item));
    dirty_ = true;
    return items_.back().seq;
}

void ServiceOutbox::Remove(std::uint64_t seq) {
    const auto before = items_.size();
    std::erase_if(items_, [seq](const Item& i) { return i.seq == seq; });
    // An absent number leaves the flag alone, which spares the next Save a needless write.
    if (items_.size() != before) dirty_ = true;
}

// Returns 0 when the item is gone; for an item that was found the result is its count after the
// increase.
int ServiceOutbox::CountAttempt(std::uint64_t seq) {
    for (Item& i : items_)
        if (i.seq == seq) {
            dirty_ = true;
            return ++i.attempts;
        }
    return 0;
}

bool ServiceOutbox::Contains(std::uint64_t seq) const {
    return std::any_of(items_.begin(), items_.end(), [seq](const Item& i) { return i.seq == seq; });
}

} // namespace sdk
