#pragma once
// Dev control: make the next N requests to one method and path fail with a chosen status, so
// client tests can see a refused deposit or an unreachable catalogue.
#include <mutex>
#include <string>
#include <vector>

#include "services/backend/HttpRequest.h"
#include "services/backend/HttpResponse.h"

namespace services {

struct Fault {
    std::string method;
    std::string path;
    int status = 500;
    int times = 1;
};

class FaultPlan {
public:
    void Add(Fault fault);
    void Clear();
    // Answers the request with its fault and returns true when one is planned.
    bool Apply(const HttpRequest& req, HttpResponse& res);

private:
    std::mutex mutex;
    std::vector<Fault> faults;
};

}  // namespace services
