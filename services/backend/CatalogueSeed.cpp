/*
 * Builds the list of products and game titles once, on first use, and hands out a reference to it.
 * Names lengthens a hand-written title list with generated two-word titles. Nothing here is
 * random, so each run gives the same titles in the same order.
 */
#include "services/backend/CatalogueSeed.h"

#include <set>
#include <string>

namespace services {
namespace {

// Names beyond the well-known titles are made of two words, in an order that differs per
// provider, so each provider has a list long enough to page through.
const char* const kFirst[] = {"Golden", "Lucky", "Wild",  "Mighty", "Royal",  "Fortune", "Jade",    "Crystal",
                              "Dragon", "Tiger", "Lotus", "Sunny",  "Mystic", "Ruby",    "Emerald", "Thunder"};
// With 16 words in each list there are 256 possible pairs.
const char* const kSecond[] = {"Temple", "Riches", "Palace", "Gems",   "Reels",  "Legend", "Treasure", "Empire",
                               "Spirit", "Dream",  "Fever",  "Rush",   "Quest",  "Nights", "Garden",   "Voyage"};

// Returns the known titles first, then generated ones until the list holds total entries. The
// total includes the known titles, and a list already that long comes back unchanged.
std::vector<std::string> Names(std::vector<std::string> known, std::size_t total, std::size_t salt) {
    // Known titles count as seen because some can also be generated, such as "Golden Empire". A
    // repeat would produce the same game code twice within one product.
    std::set<std::string> seen(known.begin(), known.end());
    const std::size_t firsts = std::size(kFirst), seconds = std::size(kSecond);
    // The bound on i ends the loop after every pair was tried, even if total was not reached.
    for (std::size_t i = 0; known.size() < total && i < firsts * seconds; ++i) {
        // 7 shares no factor with 256, so k takes each value once. For salt 1 and i = 0, k is 13:
        // the first word is number 13, "Ruby", and the second is number 0 + 1, "Riches".
        std::size_t k = (i * 7 + salt * 13) % (firsts * seconds);
        std::string name = std::string(kFirst[k % firsts]) + " " + kSecond[(k / firsts + salt) % seconds];
        if (seen.insert(name).second) known.push_back(name);
    }
    return known;
}

}  // namespace

// The static list is built on the first call and lives until the program ends, so callers may keep
// the reference. Product codes must be unique here, as the products table demands. The order
// matters too, because rows are inserted in it and listed by id.
const std::vector<SeedProduct>& CatalogueSeed() {
    // The numbers after a title list are total and salt: 44 with six known titles means 38
    // generated ones. Fishing and live products list just their own titles.
    static const std::vector<SeedProduct> seed = {
        {1001, "Live22", "Live22", "SLOT", "1",
         Names({"Golden Dragon", "Lucky Koi", "Panda Fortune", "Jungle King", "Ocean Pearl", "Silk Road"}, 44, 1)},
        {1002, "PG Soft", "PG Soft", "SLOT", "1",
         Names({"Mahjong Ways", "Fortune Tiger", "Lucky Neko", "Wild Bandito", "Treasures of Aztec", "Ganesha Gold",
                "Dragon Hatch"},
               48, 2)},
        {1003, "JDB", "JDB", "SLOT", "1",
         Names({"Lucky Seven", "Kong", "Fortune Treasure", "Birds Party", "Dragon Warrior"}, 41, 3)},
        {1004, "JILI", "JILI", "SLOT", "1",
         Names({"Super Ace", "Fortune Gems", "Money Coming", "Golden Empire", "Boxing King", "Crazy777"}, 64, 4)},
        {1005, "Pragmatic Play", "Pragmatic Play", "SLOT", "1",
         Names({"Gates of Olympus", "Sweet Bonanza", "Starlight Princess", "The Dog House", "Sugar Rush",
                "Big Bass Bonanza"},
               45, 5)},
        {1006, "JILI", "JILI Fishing", "FISHING", "8",
         {"Jackpot Fishing", "Dinosaur Tycoon", "Mega Fishing", "Happy Fishing", "Ocean King", "Bombing Fishing",
          "Royal Fishing", "All-star Fishing"}},
        {1007, "JDB", "JDB Fishing", "FISHING", "8",
         {"Dragon Fishing", "Fishing Disco", "Cai Shen Fishing", "Fishing YiLuFa", "Five Dragons Fishing"}},
        {1008, "Pragmatic Play", "Pragmatic Live", "LIVE_CASINO", "2",
         {"Baccarat Live", "Mega Roulette", "Sic Bo Live", "Mega Wheel", "Dragon Tiger Live"}},
        {1009, "Spade Gaming", "Spade Gaming", "SLOT", "1",
         Names({"Gold Panther", "Brothers Kingdom", "Fafafa"}, 24, 6)},
        {1010, "Joker", "Joker", "SLOT", "1", Names({"Roma", "Lucky God", "Fish Hunter Joker"}, 20, 7)},
    };
    return seed;
}

}  // namespace services
