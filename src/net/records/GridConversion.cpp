#include "net/records/GridConversion.h"

#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "net/json/ReadError.h"

namespace net {

Grid GridConversion::ConvertListToMatrix(const WireGrid& list, bool subtractOne) {
    if (list.empty()) throw json::ReadError("the grid has no reels");
    const std::size_t rows = list.front().size();
    if (rows == 0) throw json::ReadError("the grid's first reel has no rows");
    Grid grid(static_cast<int>(list.size()), static_cast<int>(rows));
    for (std::size_t reel = 0; reel < list.size(); ++reel) {
        const auto& column = list[reel];
        if (column.size() < rows)
            throw json::ReadError("reel " + std::to_string(reel) + " has " + std::to_string(column.size()) +
                                  " rows where the first has " + std::to_string(rows));
        for (std::size_t row = 0; row < rows; ++row)
            grid(static_cast<int>(reel), static_cast<int>(row)) = column[row] - (subtractOne ? 1 : 0);
    }
    return grid;
}

std::string GridConversion::RotatedText(const Grid& matrix) {
    std::string text = "📊 Rotated Matrix Data:\n";
    for (int row = 0; row < matrix.Rows(); ++row) {
        std::string line;
        for (int reel = 0; reel < matrix.Reels(); ++reel) {
            char cell[16];
            std::snprintf(cell, sizeof cell, "%2d ", matrix(reel, row));
            line += cell;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += line + "\n";
    }
    return text;
}

void GridConversion::PrintMatrixRotated(const Grid& matrix) { engine::Log::Info(RotatedText(matrix)); }

}  // namespace net
