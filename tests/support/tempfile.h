// TempFile: a file under a name no other test uses, in the temporary folder.
#pragma once

#include <string>

namespace testsupport
{

// Only the name is made; whoever writes the file creates it. Deleted with the object. The path
// is empty when the system names no temporary folder.
class TempFile
{
public:
    // `prefix` tells whose file it is, to whoever looks into the folder.
    explicit TempFile(const wchar_t* prefix = L"suite");
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::wstring& Path() const { return m_path; }
    bool Write(const std::string& bytes) const;
    // The whole file; empty when it does not exist.
    std::string Read() const;

private:
    std::wstring m_path;
};

} // namespace testsupport
