// StartZel32: a zel32.exe of one build started for a mixed case, with the verdict on it.
#pragma once

#include "bitness.h"
#include "zel32copy.h"

#include <gtest/gtest.h>

#include <string>

// Starts that build's zel32.exe into `copy`: it started, showed its dialog, and runs as that
// build.
inline testing::AssertionResult StartZel32(Bitness bitness, Zel32Copy& copy)
{
    const std::wstring program = ProgramOf(bitness, L"zel32.exe");
    const bool started = copy.Start(program);
    return StartedAs(bitness, program, started, copy.Process().Handle());
}
