#include "services/backend/CatalogueSeed.h"

namespace services {

const std::vector<SeedProduct>& CatalogueSeed() {
    static const std::vector<SeedProduct> seed = {
        {1001, "Live22", "Live22", "SLOT", "1",
         {"Golden Dragon", "Lucky Koi", "Panda Fortune", "Jungle King", "Ocean Pearl", "Silk Road"}},
        {1002, "PG Soft", "PG Soft", "SLOT", "1",
         {"Mahjong Ways", "Fortune Tiger", "Lucky Neko", "Wild Bandito", "Treasures of Aztec",
          "Ganesha Gold", "Dragon Hatch"}},
        {1003, "JDB", "JDB", "SLOT", "1",
         {"Lucky Seven", "Kong", "Fortune Treasure", "Birds Party", "Dragon Warrior"}},
        {1004, "JILI", "JILI", "SLOT", "1",
         {"Super Ace", "Fortune Gems", "Money Coming", "Golden Empire", "Boxing King", "Crazy777"}},
        {1005, "Pragmatic Play", "Pragmatic Play", "SLOT", "1",
         {"Gates of Olympus", "Sweet Bonanza", "Starlight Princess", "The Dog House",
          "Sugar Rush", "Big Bass Bonanza"}},
        {1006, "JILI", "JILI Fishing", "FISHING", "8",
         {"Jackpot Fishing", "Dinosaur Tycoon", "Mega Fishing", "Happy Fishing"}},
        {1007, "JDB", "JDB Fishing", "FISHING", "8", {"Dragon Fishing", "Fishing Disco", "Cai Shen Fishing"}},
        {1008, "Pragmatic Play", "Pragmatic Live", "LIVE_CASINO", "2",
         {"Baccarat Live", "Mega Roulette", "Sic Bo Live"}},
        {1009, "Spade Gaming", "Spade Gaming", "SLOT", "1", {"Gold Panther", "Brothers Kingdom", "Fafafa"}},
        {1010, "Joker", "Joker", "SLOT", "1", {"Roma", "Lucky God", "Fish Hunter Joker"}},
    };
    return seed;
}

}  // namespace services
