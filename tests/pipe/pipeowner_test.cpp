// Who may serve and open the pipe server tool's pipe: a second server on a served name ends
// instead of joining it, and the pipe lets in the user and the system only. The flags of its
// instances are checked in Wine's trace by pipeserver_flags_test.sh.
#include "pipebytes.h"
#include "pipeserverprocess.h"
#include "testpipeclient.h"
#include "labelledrow.h"

#include <aclapi.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace std::string_literals;
using testsupport::RoleArgs;

const DWORD kEndLimitMs = 30000;
const DWORD kAlreadyServed = 3;

struct ServedCase : testsupport::LabelledRow
{
    RoleArgs firstOptions;
    bool clientHeld; // its only instance is busy with a client while the second starts
};

class SecondServer : public testing::TestWithParam<ServedCase>
{
};

// The first serves one client: had the second connected to look, that client would be the
// first's "client 1", with no request.
TEST_P(SecondServer, EndsWithItsStatusWhileTheFirstServesOn)
{
    const ServedCase& row = GetParam();
    const std::wstring name = UniquePipeName();
    PipeServerProcess first;
    RoleArgs firstOptions = row.firstOptions;
    firstOptions.insert(firstOptions.end(), {L"--count", L"1"});
    ASSERT_TRUE(first.Start(name, firstOptions)) << first.Log();
    TestPipeClient client;
    if (row.clientHeld)
    {
        ASSERT_TRUE(client.Open(name)) << GetLastError();
    }

    PipeServerProcess second;
    EXPECT_FALSE(second.Start(name));
    EXPECT_EQ(second.Wait(kEndLimitMs), kAlreadyServed) << second.Log();
    EXPECT_NE(second.Log().find("is already served by another server; this one ends without "
                                "joining it"),
              std::string::npos)
        << second.Log();

    std::string reply;
    const bool exchanged =
        row.clientHeld
            ? client.SetMessageMode() && client.Write(Utf16(L"1\0"s)) && client.ReadMessage(reply)
            : client.Exchange(name, Utf16(L"1\0"s), reply);
    ASSERT_TRUE(exchanged) << GetLastError();
    EXPECT_EQ(reply, Utf16(L"Received 4 bytes: 1\0"s));
    client.Close();
    EXPECT_EQ(first.Wait(kEndLimitMs), 0u) << first.Log();
    EXPECT_NE(first.Log().find("client 1: 4 bytes in"), std::string::npos) << first.Log();
}

INSTANTIATE_TEST_SUITE_P(
    PipeServer, SecondServer,
    testing::Values(ServedCase{"WhileAnInstanceListens", {}, false},
                    ServedCase{"WhileEveryInstanceIsBusy", {L"--max-instances", L"1"}, true}),
    testsupport::RowLabel());

// A server whose predecessor on the name has ended serves it, however recently that was.
TEST(PipeServer, ServesANameWhoseLastServerHasEnded)
{
    const std::wstring name = UniquePipeName();
    for (int round = 0; round < 3; ++round)
    {
        PipeServerProcess server;
        ASSERT_TRUE(server.Start(name, {L"--count", L"1"})) << "round " << round << server.Log();
        TestPipeClient client;
        std::string reply;
        ASSERT_TRUE(client.Exchange(name, Utf16(L"x\0"s), reply)) << GetLastError();
        EXPECT_EQ(server.Wait(kEndLimitMs), 0u) << server.Log();
    }
}

std::vector<BYTE> ThisProcessUser()
{
    std::vector<BYTE> buffer;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return buffer;
    const win32::UniqueHandle owned(token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    buffer.assign(size, 0);
    if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
        buffer.clear();
    return buffer;
}

// Wine keeps the pipe's descriptor, and gives it for a client's handle too.
TEST(PipeServer, PipeLetsInTheUserAndTheSystemOnly)
{
    const std::wstring name = UniquePipeName();
    PipeServerProcess server;
    ASSERT_TRUE(server.Start(name)) << server.Log();
    TestPipeClient client;
    ASSERT_TRUE(client.Open(name)) << GetLastError();

    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(GetSecurityInfo(client.Handle(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &dacl, nullptr, &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    const std::unique_ptr<void, decltype(&LocalFree)> freed(descriptor, &LocalFree);
    ASSERT_NE(dacl, nullptr) << "no DACL: everyone may open the pipe";
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_TRUE(GetSecurityDescriptorControl(descriptor, &control, &revision));
    EXPECT_TRUE(control & SE_DACL_PROTECTED);

    const std::vector<BYTE> user = ThisProcessUser();
    ASSERT_FALSE(user.empty());
    BYTE system[SECURITY_MAX_SID_SIZE];
    DWORD systemSize = sizeof(system);
    ASSERT_TRUE(CreateWellKnownSid(WinLocalSystemSid, nullptr, system, &systemSize));
    const PSID expected[] = {system, reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid};
    ASSERT_EQ(dacl->AceCount, 2u);
    for (DWORD index = 0; index < dacl->AceCount; ++index)
    {
        void* ace = nullptr;
        ASSERT_TRUE(GetAce(dacl, index, &ace));
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
        EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE) << "entry " << index;
        EXPECT_TRUE(EqualSid(const_cast<DWORD*>(&allowed->SidStart), expected[index]))
            << "entry " << index;
    }
}

} // namespace
