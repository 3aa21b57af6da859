#pragma once
// Times from the backend, shown on the player's own clock. The backend writes UTC (a time
// without a zone is UTC too); the device's zone decides what the player reads (Myanmar is
// UTC+06:30).
#include <string>

#include "net/json/DateTime.h"

// "yyyy-MM-dd HH:mm:ss" in the device's local zone.
std::string LocalTimeText(const net::json::DateTime& time);
