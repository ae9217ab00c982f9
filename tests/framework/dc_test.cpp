// Where a minimised dialog draws its icon.
#include "dc.h"

#include <gtest/gtest.h>

namespace
{

struct OriginCase
{
    const char* label;
    int client;
    int icon;
    int origin;
};

class IconOrigin : public testing::TestWithParam<OriginCase>
{
};

TEST_P(IconOrigin, CentresTheIconTruncatingTowardZero)
{
    EXPECT_EQ(framework::IconOrigin(GetParam().client, GetParam().icon), GetParam().origin);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IconOrigin,
    testing::Values(OriginCase{"Narrower20", 20, 32, -5}, OriginCase{"Narrower31", 31, 32, 0},
                    OriginCase{"Equal", 32, 32, 0}, OriginCase{"OneMore", 33, 32, 1},
                    OriginCase{"TwoMore", 34, 32, 1}, OriginCase{"Wide100", 100, 32, 34}),
    [](const testing::TestParamInfo<OriginCase>& info) { return info.param.label; });

} // namespace
