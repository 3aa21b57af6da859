// Game-server messages as the dispatch takes them: classified, read into the record of
// their kind, grids converted and written out as the log shows them.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "RecordAgreement.h"
#include "net/json/ReadError.h"
#include "net/records/GridConversion.h"
#include "net/records/IncomingMessage.h"

namespace {

// A ReadError is an accepted way to refuse a grid, while any other exception escapes and counts as
// a crash. Each grid has its own try, so a refused main grid does not keep the free ones from
// being converted.
void ConvertGrids(const net::SpinResponse& spin) {
    try {
        net::Grid grid = net::GridConversion::ConvertListToMatrix(spin.grid, true);
        FUZZ_CHECK(grid.Reels() >= 0 && grid.Rows() >= 0);
        (void)net::GridConversion::RotatedText(grid);
    } catch (const net::json::ReadError&) {
    }
    // The free grids are optional in the record, so their absence has to be ruled out before the
    // loop dereferences them.
    if (!spin.freeGrids) return;
    for (const auto& free : *spin.freeGrids) {
        try {
            (void)net::GridConversion::RotatedText(net::GridConversion::ConvertListToMatrix(free.grid, true));
        } catch (const net::json::ReadError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Runs on every input before classification, so texts of the other kinds and plain garbage
    // also go through both spin readers.
    fuzz::CheckRecordAgreement<net::SpinResponse>(text);
    try {
        // Both the classification and the typed read picked by its kind may refuse the text with a
        // ReadError, which ends the input normally.
        auto message = net::IncomingMessage::Classify(text);
        switch (message.Kind()) {
            case net::ServerMessageKind::SpinResult: ConvertGrids(message.ReadSpinResponse()); break;
            case net::ServerMessageKind::BalanceUpdate: (void)message.ReadBalanceUpdate(); break;
            case net::ServerMessageKind::ErrorReport: (void)message.ErrorText(); break;
            case net::ServerMessageKind::Unknown: break;
        }
    } catch (const net::json::ReadError&) {
    }
    return 0;
}
