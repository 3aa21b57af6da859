#pragma once
// Turning a wire grid into the Grid the reels show, and writing a Grid to the log as the
// screen shows it.
#include <string>

#include "net/records/Grid.h"
#include "net/records/SpinMessages.h"

namespace net {

class GridConversion {
public:
    // Reels = number of inner lists, rows = length of the first one. Longer inner lists are
    // cut to that length; a shorter one, or no lists at all, throws json::ReadError, which
    // fails the whole message.
    static Grid ConvertListToMatrix(const WireGrid& list, bool subtractOne);

    // "📊 Rotated Matrix Data:" and a line break, then one line per row from the top: every
    // reel's value right-aligned in two characters and a blank, trailing blanks removed.
    static std::string RotatedText(const Grid& matrix);
    // Writes RotatedText to the information log.
    static void PrintMatrixRotated(const Grid& matrix);
};

}  // namespace net
