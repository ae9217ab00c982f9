// The security descriptor of the pipe server tool's pipe.
#include "pipesecurity.h"

#include "win32/uniquehandle.h"

namespace
{

// The token's user, as TOKEN_USER in `buffer`; false with GetLastError when it cannot be read.
bool ReadTokenUser(std::vector<BYTE>& buffer)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    win32::UniqueHandle owned(token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size == 0)
        return false;
    buffer.assign(size, 0);
    return GetTokenInformation(token, TokenUser, buffer.data(), size, &size) != FALSE;
}

} // namespace

bool PipeSecurity::Build()
{
    m_built = false;
    std::vector<BYTE> user;
    if (!ReadTokenUser(user))
        return false;
    const PSID userSid = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
    BYTE systemSid[SECURITY_MAX_SID_SIZE];
    DWORD systemSize = sizeof(systemSid);
    if (!CreateWellKnownSid(WinLocalSystemSid, nullptr, systemSid, &systemSize))
        return false;

    // An ACE is its header and access mask, then the SID in place of the mask's SidStart.
    const DWORD aceBase = sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD);
    const DWORD aclSize =
        sizeof(ACL) + 2 * aceBase + GetLengthSid(userSid) + GetLengthSid(systemSid);
    m_acl.assign(aclSize, 0);
    auto* acl = reinterpret_cast<PACL>(m_acl.data());
    // The DACL is protected: nothing is inherited from elsewhere.
    if (!InitializeAcl(acl, aclSize, ACL_REVISION) ||
        !AddAccessAllowedAce(acl, ACL_REVISION, GENERIC_ALL, systemSid) ||
        !AddAccessAllowedAce(acl, ACL_REVISION, GENERIC_ALL, userSid) ||
        !InitializeSecurityDescriptor(&m_descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&m_descriptor, TRUE, acl, FALSE) ||
        !SetSecurityDescriptorControl(&m_descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
        return false;
    m_attributes.nLength = sizeof(m_attributes);
    m_attributes.lpSecurityDescriptor = &m_descriptor;
    m_attributes.bInheritHandle = FALSE;
    m_built = true;
    return true;
}
