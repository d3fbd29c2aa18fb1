#pragma once

namespace sdk {

/// The text of an SQL statement, fixed when the program is compiled.
///
/// The constructor is consteval, so a statement cannot be built from values at run time: every outside value
/// (names, ids, bytes) has to be bound as a parameter of a prepared statement.
class SqlText {
  public:
    /// Wraps a string literal.
    consteval SqlText(const char* text) : text_(text) {}
    /// The statement's text.
    const char* c_str() const { return text_; }

  private:
    const char* text_;
};

} // namespace sdk
