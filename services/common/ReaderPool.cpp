#include "services/common/ReaderPool.h"

namespace services {

ReaderPool::Lease ReaderPool::Take() {
    {
        std::lock_guard lock(mutex);
        if (!idle.empty()) {
            std::unique_ptr<SqlConnection> reader = std::move(idle.back());
            idle.pop_back();
            return Lease(*this, std::move(reader));
        }
    }
    return Lease(*this, open());
}

void ReaderPool::Give(std::unique_ptr<SqlConnection> reader) {
    if (!reader) return;
    std::lock_guard lock(mutex);
    idle.push_back(std::move(reader));
}

}  // namespace services
