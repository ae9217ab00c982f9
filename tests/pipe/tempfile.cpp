// Implementation of TempFile.
#include "tempfile.h"

#include "childprocess.h"

#include <fstream>
#include <iterator>

// Chooses a path in the temporary folder, writes and reads the file there as unchanged bytes, and
// deletes it at the end.
TempFile::TempFile()
{
    wchar_t folder[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, folder);
    m_path = folder + testsupport::UniqueName(L"pipetest") + L".tmp";
}

TempFile::~TempFile()
{
    // The result is ignored because the file may never have been written.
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
