#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The middle of a set of timings: robust to the odd sample that the machine's other work delays.
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
