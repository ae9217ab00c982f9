// Entry of every test executable: a child role when started as one, else the suites.
#include "childprocess.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    int exitCode = 0;
    if (testsupport::RunChildRoleIfAsked(exitCode))
        return exitCode;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
