/*
 * Turns service status codes into string literals, so the returned views never dangle and nothing
 * is allocated.
 */
#include "sdk/GameServicesTypes.h"

namespace sdk {

std::string_view SavedGameRequestStatusName(SavedGameRequestStatus status) {
    switch (status) {
    case SavedGameRequestStatus::Success:
        return "Success";
    case SavedGameRequestStatus::TimeoutError:
        return "TimeoutError";
    case SavedGameRequestStatus::InternalError:
        return "InternalError";
    case SavedGameRequestStatus::AuthenticationError:
        return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError:
        return "BadInputError";
    }
    // Reached only by a value cast from outside the enumerators; it reads as an internal error,
    // never as success.
    return "InternalError";
}

std::string_view SignInStatusName(SignInStatus status) {
    switch (status) {
    case SignInStatus::Success:
        return "Success";
    case SignInStatus::Canceled:
        return "Canceled";
    case SignInStatus::Failed:
        return "Failed";
    }
    // Likewise, an unknown sign-in value reads as a failure.
    return "Failed";
}

} // namespace sdk
