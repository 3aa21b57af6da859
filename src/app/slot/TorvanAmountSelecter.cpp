/*
 * Defines the single button list that every caller of RegistryList shares.
 */
#include "app/slot/TorvanAmountSelecter.h"

std::vector<TorvanAmountSelecter*> TorvanAmountSelecter::torvanButtons;
