#pragma once
// The products and games of outside providers, seeded on first start and read page by page.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace services {

class ServiceDb;

struct PageRequest {
    std::int64_t page = 0;
    std::int64_t size = 20;
};

struct ProductFilter {
    std::string gameTypeId;   // empty: any
    std::string productName;  // empty: any; else contained, ignoring letter case
};

struct GameFilter {
    std::optional<std::int64_t> productCode;
    std::string gameTypeId;  // empty: any
};

struct GameInfo {
    std::string gameCode;
    std::string gameName;
    std::string productName;
};

class Catalogue {
public:
    // baseUrl is read when answering, so it may be set after construction.
    Catalogue(ServiceDb& db, const std::string& baseUrl);

    // Page records in the shape {content, page, size, totalElements, totalPages}.
    nlohmann::ordered_json Products(const ProductFilter& filter, const PageRequest& page);
    nlohmann::ordered_json Games(const GameFilter& filter, const PageRequest& page);

    std::optional<GameInfo> FindGame(const std::string& gameCode);
    bool HasProduct(std::int64_t productCode);

    static std::string Slug(const std::string& text);

private:
    void Seed();
    nlohmann::ordered_json PageOf(nlohmann::ordered_json content, std::int64_t total,
                                  const PageRequest& page) const;

    ServiceDb& db;
    const std::string& baseUrl;
};

}  // namespace services
