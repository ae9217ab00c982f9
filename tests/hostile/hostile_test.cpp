// A dialog program against messages from another process (this one) that only the system, or
// nobody, should send it, held to its plain-Win32 twin: what the twin survives, the program
// survives. Each suite's executable names its program (SuiteProgram).
#include "hostilechecks.h"

#include <gtest/gtest.h>

namespace
{

using hostile::HostileMessage;
using hostile::Program;

class HostileMessageRow : public testing::TestWithParam<HostileMessage>
{
};

TEST_P(HostileMessageRow, SurvivedWhereTheTwinSurvives)
{
    hostile::CheckRow(hostile::SuiteProgram(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, HostileMessageRow,
                         testing::ValuesIn(hostile::HostileTable(hostile::SuiteProgram())),
                         [](const testing::TestParamInfo<HostileMessage>& info) {
                             return hostile::ProgramName(hostile::SuiteProgram()) + info.param.name;
                         });

class HostileSweep : public testing::TestWithParam<Program>
{
};

TEST_P(HostileSweep, RandomMessagesBelowWmUserSurvivedWhereTheTwinSurvives)
{
    hostile::CheckSweep(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sweep, HostileSweep, testing::Values(hostile::SuiteProgram()),
                         [](const testing::TestParamInfo<Program>& info)
                         { return hostile::ProgramName(info.param); });

} // namespace
