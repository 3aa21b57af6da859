#pragma once
// Why a JSON text could not be read into a record: the problem and where it was met, as in
// "expected int32, got null at 'data.amount'".
#include <exception>
#include <string>
#include <string_view>

namespace net::json {

class ReadError : public std::exception {
public:
    explicit ReadError(std::string problem);

    // Called on the way out of each level so that the path needs no work unless reading fails.
    void PrependKey(std::string_view key);
    void PrependIndex(std::size_t index);

    const std::string& Problem() const { return problem; }
    const std::string& Path() const { return path; }
    const char* what() const noexcept override { return text.c_str(); }

private:
    void Compose();

    std::string problem;
    std::string path;
    std::string text;
};

}  // namespace net::json
