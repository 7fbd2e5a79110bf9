// Readable failure messages for the launch plan's records (GoogleTest finds PrintTo by ADL).
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "dropped_path.h"
#include "environment_entry.h"

namespace classdrop {

inline void PrintTo(const EnvironmentEntry& entry, std::ostream* out) {
    *out << ::testing::PrintToString(entry.Name) << " = " << ::testing::PrintToString(entry.Value);
}

inline void PrintTo(const LaunchTarget& target, std::ostream* out) {
    *out << "{Directory " << ::testing::PrintToString(target.Directory) << ", ClassName "
         << ::testing::PrintToString(target.ClassName) << "}";
}

}  // namespace classdrop
