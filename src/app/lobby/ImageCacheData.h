#pragma once
// The picture cache's index record: picture key -> the address the stored file came from.
// Two owners keep one each (the provider list and every game list), of the same shape.
#include <map>
#include <string>

#include "net/json/JsonRecord.h"

struct ImageCacheDatas {
    std::map<std::string, std::string> urlCache;
    NET_JSON_FIELDS(urlCache)
};

struct ImageCacheData {
    std::map<std::string, std::string> urlCache;
    NET_JSON_FIELDS(urlCache)
};
