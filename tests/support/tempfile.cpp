// Implementation of TempFile.
#include "tempfile.h"

#include "childprocess.h"

#include <fstream>
#include <iterator>

namespace testsupport
{

TempFile::TempFile(const wchar_t* prefix)
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length != 0 && length <= MAX_PATH)
        m_path = std::wstring(folder, length) + UniqueName(prefix) + L".tmp";
}

TempFile::~TempFile()
{
    if (!m_path.empty())
        DeleteFileW(m_path.c_str());
}

bool TempFile::Write(const std::string& bytes) const
{
    std::ofstream file(m_path.c_str(), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.good();
}

std::string TempFile::Read() const
{
    std::ifstream file(m_path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace testsupport
