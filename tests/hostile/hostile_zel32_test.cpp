// zel32.exe against messages from another process (this one) that only the system, or
// nobody, should send it, held to its plain-Win32 twin: what the twin survives, zel32 survives.
#include "hostilechecks.h"

#include "zel32/resource.h"

#include <gtest/gtest.h>

namespace
{

using hostile::HostileMessage;
using hostile::Program;

class Zel32HostileMessage : public testing::TestWithParam<HostileMessage>
{
};

TEST_P(Zel32HostileMessage, SurvivedWhereTheTwinSurvives)
{
    hostile::CheckRow(Program::Zel32, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, Zel32HostileMessage,
                         testing::ValuesIn(hostile::HostileTable(IDC_EDIT_SEND)), hostile::RowName);

TEST(Zel32HostileSweep, RandomMessagesBelowWmUserSurvivedWhereTheTwinSurvives)
{
    hostile::CheckSweep(Program::Zel32);
}

} // namespace
