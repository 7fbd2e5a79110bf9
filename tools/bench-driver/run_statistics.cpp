/*
 * Sorts the copy and reads its ends and middle. Example: {3,1,2,4} sorts to {1,2,3,4}, and the
 * median is (2+3)/2 = 2.5.
 */
#include "run_statistics.h"

#include <algorithm>

namespace classdrop::bench {

Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    const double median = values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {values.front(), median, values.back()};
}

}  // namespace classdrop::bench
