// PipeSecurity: the security descriptor of the server's pipe, which lets the local user that
// runs the server and the system in, and nobody else.
#pragma once

#include <windows.h>

#include <vector>

// Without one, a pipe gets the default descriptor, which lets everyone, the anonymous logon
// included, open it for reading. The descriptor points into the object: it can be neither
// copied nor moved.
class PipeSecurity
{
public:
    PipeSecurity() = default;
    PipeSecurity(const PipeSecurity&) = delete;
    PipeSecurity& operator=(const PipeSecurity&) = delete;

    // Builds the descriptor for the user of this process's token. False, with the reason in
    // GetLastError, when the user cannot be read or the descriptor cannot be made.
    bool Build();

    // For CreateNamedPipe; null until Build has succeeded.
    SECURITY_ATTRIBUTES* Attributes() { return m_built ? &m_attributes : nullptr; }

private:
    std::vector<BYTE> m_acl;
    SECURITY_DESCRIPTOR m_descriptor{};
    SECURITY_ATTRIBUTES m_attributes{};
    bool m_built = false;
};
