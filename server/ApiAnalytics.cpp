// Analytics: events arrive in batches and are kept as they came, append-only.
#include <cmath>
#include <pqxx/pqxx>

#include "server/Api.h"
#include "server/ApiSupport.h"
#include "server/Database.h"

namespace server {

namespace {

// The game's own limits on an event (sdk::Analytics).
constexpr std::size_t MAX_EVENTS = 500;
constexpr std::size_t MAX_NAME_LENGTH = 40;
// The refusal messages below spell out these limits as text, so a changed limit needs its message
// changed too.
constexpr std::size_t MAX_PARAMETERS = 25;
constexpr std::size_t MAX_STRING_VALUE = 100;

bool EventName(const std::string& s) {
    // PlainName runs first and refuses an empty text, so s[0] is a real character. "level_1"
    // passes, while "1level" and "_level" do not.
    return PlainName(s, MAX_NAME_LENGTH) && ((s[0] >= 'a' && s[0] <= 'z') || (s[0] >= 'A' && s[0] <= 'Z'));
}

} // namespace

ApiResponse Api::AppendEvents(std::int64_t player, const nlohmann::json& body) {
    RequireObject(body);
    const auto list = body.find("events");
    if (list == body.end()) throw BadRequest("missing field \"events\"");
    if (!list->is_array()) throw BadRequest("\"events\" must be a list");
    if (list->empty() || list->size() > MAX_EVENTS) throw BadRequest("a batch holds 1 to 500 events");

    // Every event is checked before any is kept: a batch is stored whole or not at all.
    nlohmann::json rows = nlohmann::json::array();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& e = (*list)[i];
        // The index counts from 0, so the second event of a batch is reported as "event 1".
        const std::string where = "event " + std::to_string(i) + ": ";
        if (!e.is_object()) throw BadRequest(where + "must be an object");
        try {
            const std::string& name = TextField(e, "name", MAX_NAME_LENGTH);
            if (!EventName(name)) throw BadRequest("\"name\" must be 1 to 40 of A-Z a-z 0-9 _, starting with a letter");
            const std::int64_t timeMs = IntField(e, "timeMs", 0, std::numeric_limits<std::int64_t>::max());
            // An event without "params" is stored with an empty object, not with null.
            nlohmann::json params = nlohmann::json::object();
            if (const auto p = e.find("params"); p != e.end()) {
                if (!p->is_object()) throw BadRequest("\"params\" must be an object");
                if (p->size() > MAX_PARAMETERS) throw BadRequest("at most 25 parameters");
                for (const auto& [key, value] : p->items()) {
                    // Unlike an event name, a parameter name may start with a digit or an
                    // underscore.
                    if (!PlainName(key, MAX_NAME_LENGTH)) throw BadRequest("a parameter name must be 1 to 40 of A-Z a-z 0-9 _");
                    // Booleans, nulls, lists and nested objects match none of these cases and are
                    // refused. The text limit counts bytes, so accented letters use up more than
                    // one.
                    const bool ok = (value.is_string() && value.get_ref<const std::string&>().size() <= MAX_STRING_VALUE) ||
                                    value.is_number_integer() ||
                                    (value.is_number_float() && std::isfinite(value.get<double>()));
                    if (!ok) throw BadRequest("parameter \"" + key + "\" must be a text of at most 100 bytes or a number");
                    params[key] = value;
                }
            }
            // The row is built from checked fields only; any other field the sender put in the
            // event is dropped here.
            rows.push_back({{"name", name}, {"time_ms", timeMs}, {"params", std::move(params)}});
        } catch (const ApiError& bad) {
            // The field readers do not know which event they are reading, so the refusal is thrown
            // again with the index in front and its status and code kept.
            throw ApiError(bad.status, bad.code, where + bad.what());
        }
    }
    // The whole batch travels as one JSON parameter of one statement. With a statement per event,
    // a failure halfway would leave part of the batch stored, as a nontransaction does not roll
    // back.
    const std::string batch = rows.dump();
    const std::int64_t now = NowMs();
    database_.Primary().Run([&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        tx.exec_prepared("events_append", player, now, batch);
        tx.commit();
    });
    return ApiResponse{202, nlohmann::json{{"accepted", rows.size()}}.dump(), {}};
}

} // namespace server
