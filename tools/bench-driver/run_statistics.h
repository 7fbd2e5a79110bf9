#pragma once

#include <vector>

namespace classdrop::bench {

struct Spread {
    double Min = 0;
    double Median = 0;  // of an even count: the mean of the two middle values
    double Max = 0;
};

// `values` must not be empty.
[[nodiscard]] Spread SpreadOf(std::vector<double> values);

}  // namespace classdrop::bench
