// LabelledRow: the base of a row of a table of cases, whose label names the row in GoogleTest's
// output and in its test's name; RowLabel: the name generator that gives that label.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testsupport
{

// A row's label comes first in its table: `Case{"Empty", ...}`.
struct LabelledRow
{
    const char* label;
};

inline std::ostream& operator<<(std::ostream& out, const LabelledRow& row)
{
    return out << row.label;
}

// INSTANTIATE_TEST_SUITE_P(..., testsupport::RowLabel()): each test is named after its row.
struct RowLabel
{
    template <class Row> std::string operator()(const testing::TestParamInfo<Row>& info) const
    {
        return info.param.label;
    }
};

} // namespace testsupport
