// Classes in this file:
//   IconDirectory - the directory of an icon: of a group icon resource (images named by
//                   RT_ICON id) or of an .ico file (images at offsets in the file).
//   IconImageHeader - the bitmap header that starts each image.
#pragma once

#include <windows.h>

#include <vector>

struct IconDirectoryEntry
{
    BYTE width;
    BYTE height;
    BYTE colorCount;
    WORD planes;
    WORD bitCount;
    DWORD bytesInRes;
    // Group icon: the RT_ICON id of the image. File: the image's offset in the file.
    DWORD idOrOffset;
};

struct IconDirectory
{
    WORD type; // 1 for icons
    std::vector<IconDirectoryEntry> entries;

    // GRPICONDIR with its packed GRPICONDIRENTRY records (a WORD id each).
    static bool ParseGroup(const std::vector<BYTE>& bytes, IconDirectory& directory);
    // ICONDIR with its ICONDIRENTRY records (a DWORD offset each).
    static bool ParseFile(const std::vector<BYTE>& bytes, IconDirectory& directory);
};

struct IconImageHeader
{
    DWORD headerSize;
    LONG width;
    LONG height; // colour bitmap and AND mask together: twice the icon's height
    WORD planes;
    WORD bitCount;
    DWORD compression;

    // The BITMAPINFOHEADER at the start of an image; false when it is shorter.
    static bool Parse(const std::vector<BYTE>& image, IconImageHeader& header);
};

// The bytes of the image an .ico file's entry points at; empty when they lie outside the file.
std::vector<BYTE> IconFileImage(const std::vector<BYTE>& file, const IconDirectoryEntry& entry);
