#pragma once
// Numbers as the game's texts write them.

#include <string>

namespace toval {

// "{0:00}": rounded to the nearest whole number, halves away from zero, at least two digits ("04", "-03").
std::string twoDigits(double value);

// The shortest decimal that reads back as the same float: 5 -> "5", 4.5f -> "4.5", 0.1f -> "0.1".
std::string plainNumber(float value);

}  // namespace toval
