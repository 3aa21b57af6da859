/*
 * Storage for the shared values, empty until something assigns them.
 */
#include "app/shell/GlobalValueManager.h"

std::string GlobalValueManager::apiUrl;
std::string GlobalValueManager::product_id;
std::string GlobalValueManager::gameType;
