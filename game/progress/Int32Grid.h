#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

/// A two-dimensional table of int32 values stored row by row, the shape of the save record's level tables.
class Int32Grid {
public:
    /// An empty 0 x 0 table.
    Int32Grid() = default;
    /// A rows x columns table with every entry set to fill. Negative sizes count as 0.
    Int32Grid(std::int32_t rows, std::int32_t columns, std::int32_t fill = 0)
        : rows_(rows < 0 ? 0 : rows), columns_(columns < 0 ? 0 : columns),
          values_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), fill) {}

    /// Number of rows (first dimension).
    std::int32_t rows() const { return rows_; }
    /// Number of columns (second dimension).
    std::int32_t columns() const { return columns_; }
    /// True when [row, column] lies inside the table.
    bool Contains(std::int32_t row, std::int32_t column) const {
        return row >= 0 && column >= 0 && row < rows_ && column < columns_;
    }
    /// Entry [row, column]; the indices must be inside the table (see Contains).
    std::int32_t& at(std::int32_t row, std::int32_t column) { return values_[Index(row, column)]; }
    /// Entry [row, column]; the indices must be inside the table (see Contains).
    std::int32_t at(std::int32_t row, std::int32_t column) const { return values_[Index(row, column)]; }
    /// Every entry, row by row: [0,0], [0,1], ... [0,columns-1], [1,0], ...
    const std::vector<std::int32_t>& values() const { return values_; }
    /// Every entry, row by row, for filling a table of known shape.
    std::vector<std::int32_t>& values() { return values_; }

    bool operator==(const Int32Grid&) const = default;

private:
    std::size_t Index(std::int32_t row, std::int32_t column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }

    std::int32_t rows_ = 0;
    std::int32_t columns_ = 0;
    std::vector<std::int32_t> values_;
};
