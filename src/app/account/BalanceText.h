#pragma once
// The balance as the lobby shows and stores it: plain decimal digits, a point only before a
// fraction, no group separators, no trailing zeros ("100000", "1234.5", "0").
#include <string>

std::string BalanceText(double amount);
