// Implementation of ReadFileBytes.
#include "filebytes.h"

#include <fstream>

// Opens the file at its end so that the position gives its size, then rewinds and reads everything
// at once; an empty file gives the same result as an unreadable one.
std::vector<BYTE> ReadFileBytes(const std::wstring& path)
{
    std::ifstream file(path.c_str(), std::ios::binary | std::ios::ate);
    const std::streamoff size = file.tellg();
    if (!file || size <= 0)
        return std::vector<BYTE>();
    std::vector<BYTE> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size))
        return std::vector<BYTE>();
    return bytes;
}
