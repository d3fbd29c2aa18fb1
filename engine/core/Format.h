#pragma once
#include <string>

namespace engine {

/// Formats numbers and flags the way the game's texts show them.
class Format {
public:
    /// A float in the default short form: 7 significant digits, trailing zeros dropped ("16.66667", "5", "1E-05").
    static std::string Float(float value);
    /// A double in the default short form: 15 significant digits.
    static std::string Double(double value);
    /// A boolean as "True" or "False".
    static std::string Bool(bool value);
    /// Whole minutes and remaining seconds as "{0:00}:{1:00}" ("03:07"; more digits when needed).
    static std::string Time(int minutes, int seconds);
    /// An integer in plain decimal.
    static std::string Int(long long value);
};

} // namespace engine
