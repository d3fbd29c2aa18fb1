/*
 * Maps an advert result to a string literal; a value outside the enumerators reads as "Failed".
 */
#include "sdk/Adverts.h"

namespace sdk {

std::string_view ShowResultName(ShowResult result) {
    switch (result) {
    case ShowResult::Failed:
        return "Failed";
    case ShowResult::Skipped:
        return "Skipped";
    case ShowResult::Finished:
        return "Finished";
    }
    return "Failed";
}

} // namespace sdk
