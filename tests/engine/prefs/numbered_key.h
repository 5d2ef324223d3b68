#pragma once
// Keys like "k3" for tests that store many values. Appended, not `"k" + std::to_string(n)`: GCC 12
// at -O3 raises a false -Wrestrict on that.

#include <cstddef>
#include <string>
#include <string_view>

inline std::string NumberedKey(std::string_view prefix, std::size_t n) {
    std::string key(prefix);
    key.append(std::to_string(n));
    return key;
}
