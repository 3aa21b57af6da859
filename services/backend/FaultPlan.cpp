/*
 * Keeps a mutex-guarded list of planned failures and answers matching requests from it. Apply uses
 * up one repetition of the first match, so faults for the same route run in the order they were
 * added.
 */
#include "services/backend/FaultPlan.h"

#include "services/backend/Envelope.h"

namespace services {

void FaultPlan::Add(Fault fault) {
    std::lock_guard lock(mutex);
    faults.push_back(std::move(fault));
}

void FaultPlan::Clear() {
    std::lock_guard lock(mutex);
    faults.clear();
}

bool FaultPlan::Apply(const HttpRequest& req, HttpResponse& res) {
    std::lock_guard lock(mutex);
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        if (it->method != req.method || it->path != req.path) {
            continue;
        }
        Envelope::SendFailure(res, it->status, "INJECTED_FAULT", "Planned failure");
        if (--it->times <= 0) {
            // Erasing invalidates the iterator, which is fine only because the loop is left right
            // after.
            faults.erase(it);
        }
        return true;
    }
    return false;
}

}  // namespace services
