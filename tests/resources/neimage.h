// Classes in this file:
//   NeImage - what the headers of a 16-bit Windows executable (NE) file say about it, as the
//             system's loader reads them: the header fields it acts on, the segments with
//             their relocations, and the modules imported.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct NeRelocation
{
    BYTE sourceType; // 3: a far address (selector:offset)
    BYTE flags;      // low two bits 1: imported by ordinal; 4: additive
    WORD offset;     // in the segment
    WORD module;     // for an import: index into the module references, from 1
    WORD ordinal;    // for an import by ordinal
};

struct NeSegment
{
    DWORD fileOffset; // 0: no data in the file
    DWORD fileLength;
    WORD flags; // 0x0001: data; 0x0100: relocations follow the data
    DWORD minimumSize;
    std::vector<BYTE> data;
    std::vector<NeRelocation> relocations;
};

struct NeImage
{
    BYTE targetOs; // 2: Windows
    WORD flags;    // 0x8000: a library
    WORD autoDataSegment;
    WORD heapSize;
    WORD stackSize;
    WORD ip, cs;
    WORD sp, ss;
    WORD expectedVersion;             // 0x030A: 3.10
    std::vector<NeSegment> segments;  // segment N is segments[N - 1]
    std::vector<std::string> modules; // the module references' names, in their order
    std::string moduleName;           // the resident names table's first entry

    // Reads the file as the loader would. False when it is no NE file: no DOS header marking
    // a new-format file, no NE header where it points, or a table, a segment's data or its
    // relocations lying outside the file.
    static bool Parse(const std::vector<BYTE>& file, NeImage& image);
};
