// Backend answers as the client reads them: every envelope and record type, through the
// one-pass reader and the parsed document. The first byte picks the record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RecordAgreement.h"
#include "net/records/BackendRecords.h"
#include "net/records/CatalogueRecords.h"
#include "net/records/LaunchRecords.h"
#include "net/records/WalletRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 10) {
        case 0: fuzz::CheckRecordAgreement<net::GeneratedUserRes>(text); break;
        case 1: fuzz::CheckRecordAgreement<net::UserRes>(text); break;
        case 2: fuzz::CheckRecordAgreement<net::AllinfoRes>(text); break;
        case 3: fuzz::CheckRecordAgreement<net::ProductRes>(text); break;
        case 4: fuzz::CheckRecordAgreement<net::SlotGameRes>(text); break;
        case 5: fuzz::CheckRecordAgreement<net::SlotitemRes>(text); break;
        case 6: fuzz::CheckRecordAgreement<net::LauchGameRes>(text); break;
        case 7: fuzz::CheckRecordAgreement<net::AosGameRes>(text); break;
        case 8: fuzz::CheckRecordAgreement<net::DepositRes>(text); break;
        default: fuzz::CheckRecordAgreement<net::TransactionRes>(text); break;
    }
    return 0;
}
