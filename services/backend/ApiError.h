#pragma once
// A refusal of a request: route code throws it, the server's exception handler answers with
// the status and an error envelope. Anything else thrown becomes a 500.
#include <stdexcept>
#include <string>

namespace services {

class ApiError : public std::runtime_error {
public:
    ApiError(int status, std::string code, const std::string& message)
        : std::runtime_error(message), status(status), code(std::move(code)) {}

    int Status() const { return status; }
    const std::string& Code() const { return code; }

    static ApiError BadRequest(const std::string& message) { return {400, "BAD_REQUEST", message}; }
    static ApiError NotFound(const std::string& message) { return {404, "NOT_FOUND", message}; }
    static ApiError Unauthorized() { return {401, "UNAUTHORIZED", "Missing or invalid token"}; }

private:
    int status;
    std::string code;
};

}  // namespace services
