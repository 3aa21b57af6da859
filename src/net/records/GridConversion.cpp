/*
 * Checks a wire grid and copies it into a Grid, then renders a Grid as text for the log. Both
 * sides index by reel first, and only the text output swaps the loops to go row by row.
 */
#include "net/records/GridConversion.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "net/json/ReadError.h"

namespace net {
namespace {

// The decimal value right-aligned in two characters, then a blank.
void AppendCell(std::string& text, int value) {
    if (value >= 0 && value < 100) {  // every symbol index takes this path
        // For example, 7 becomes " 7 " and 12 becomes "12 ".
        const char cell[3] = {value < 10 ? ' ' : static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10), ' '};
        text.append(cell, 3);
        return;
    }
    // Negative values and those from 100 up come here; 16 characters hold any 32-bit int, the
    // longest being the 11 of -2147483648.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    auto length = static_cast<std::size_t>(end - digits);
    if (length < 2) text.append(2 - length, ' ');
    text.append(digits, length);
    text.push_back(' ');
}

}  // namespace

Grid GridConversion::ConvertListToMatrix(const WireGrid& list, bool subtractOne) {
    if (list.empty()) throw json::ReadError("the grid has no reels");
    const std::size_t rows = list.front().size();
    if (rows == 0) throw json::ReadError("the grid's first reel has no rows");
    Grid grid(static_cast<int>(list.size()), static_cast<int>(rows));
    for (std::size_t reel = 0; reel < list.size(); ++reel) {
        const auto& column = list[reel];
        // Checked before copying, since the loop below reads exactly `rows` entries and would run
        // past the end of a shorter reel.
        if (column.size() < rows)
            throw json::ReadError("reel " + std::to_string(reel) + " has " + std::to_string(column.size()) +
                                  " rows where the first has " + std::to_string(rows));
        // With subtractOne, wire id 1 is stored as 0.
        for (std::size_t row = 0; row < rows; ++row)
            grid(static_cast<int>(reel), static_cast<int>(row)) = column[row] - (subtractOne ? 1 : 0);
    }
    return grid;
}

std::string GridConversion::RotatedText(const Grid& matrix) {
    static constexpr std::string_view header = "📊 Rotated Matrix Data:\n";
    // One buffer for the whole text: this runs for every grid of every spin result.
    std::string text;
    // Allows four bytes per cell, though a usual one takes three, plus the line break: 5 reels by
    // 3 rows reserve 3 * (5 * 4 + 1) = 63 bytes beyond the header.
    text.reserve(header.size() + static_cast<std::size_t>(matrix.Rows()) * (static_cast<std::size_t>(matrix.Reels()) * 4 + 1));
    text.append(header);
    for (int row = 0; row < matrix.Rows(); ++row) {
        // Trimming the blanks afterwards stops at the previous line break, so it cannot eat into
        // the header or an earlier row.
        for (int reel = 0; reel < matrix.Reels(); ++reel) AppendCell(text, matrix(reel, row));
        while (!text.empty() && text.back() == ' ') text.pop_back();
        text.push_back('\n');
    }
    return text;
}

void GridConversion::PrintMatrixRotated(const Grid& matrix) { engine::Log::Info(RotatedText(matrix)); }

}  // namespace net
