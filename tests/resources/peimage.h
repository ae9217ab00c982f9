// Classes in this file:
//   PeImage - what the headers of a Windows executable file say about it: the machine, the
//             optional header's kind, the subsystem and the DLLs it imports.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct PeImage
{
    WORD machine;   // IMAGE_FILE_MACHINE_*
    WORD magic;     // IMAGE_NT_OPTIONAL_HDR32_MAGIC (PE32) or ..._HDR64_MAGIC (PE32+)
    WORD subsystem; // IMAGE_SUBSYSTEM_*
    // The import table's DLL names as the file spells them, in the table's order.
    std::vector<std::string> imports;
    // The size of the delay-load import directory; 0 when the file has none.
    DWORD delayImportSize;

    // Reads the file's bytes as the loader would find them. False when they are no PE file of
    // either kind, or an offset or address in them leads outside the file or its sections.
    static bool Parse(const std::vector<BYTE>& file, PeImage& image);
};
