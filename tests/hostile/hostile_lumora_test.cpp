// lumora.exe against messages from another process (this one) that only the system, or
// nobody, should send it, held to its plain-Win32 twin: what the twin survives, lumora survives.
#include "hostilechecks.h"

#include "lumora/resource.h"

#include <gtest/gtest.h>

namespace
{

using hostile::HostileMessage;
using hostile::Program;

class LumoraHostileMessage : public testing::TestWithParam<HostileMessage>
{
};

TEST_P(LumoraHostileMessage, SurvivedWhereTheTwinSurvives)
{
    hostile::CheckRow(Program::Lumora, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, LumoraHostileMessage,
                         testing::ValuesIn(hostile::HostileTable(IDC_EDIT_DATA)), hostile::RowName);

TEST(LumoraHostileSweep, RandomMessagesBelowWmUserSurvivedWhereTheTwinSurvives)
{
    hostile::CheckSweep(Program::Lumora);
}

} // namespace
