// Classes in this file:
//   Bitness     - which build a program of a mixed case comes from.
//   BitnessPair - a row of the mixed cases: the build of the side that acts first and of the
//                 other side.
// The 32-bit programs are the ones beside the suite; the 64-bit ones are in the folder that
// PEER64_DIR names, the x86_64 tree's bin folder.
#pragma once

#include "labelledrow.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>
#include <string>
#include <tuple>

enum class Bitness
{
    k32,
    k64
};

// `program` of that build.
std::wstring ProgramOf(Bitness bitness, const std::wstring& program);

// Whether a started process runs as that build: on 64-bit Windows a 32-bit process runs
// under WoW64 and a 64-bit one does not. Fails, saying which build the process is, when the
// folders do not hold the builds they should. A suite built for x86_64 to try the cases
// natively counts its own programs as the 32-bit side.
testing::AssertionResult RunsAs(HANDLE process, Bitness bitness);

// The verdict on a start of `path`, a program of that build: it started (`started`), and
// `process` runs as that build.
testing::AssertionResult StartedAs(Bitness bitness, const std::wstring& path, bool started,
                                   HANDLE process);

struct BitnessPair : testsupport::LabelledRow
{
    Bitness first;
    Bitness second;
};

// The two rows: 32-bit first with 64-bit second, and 64-bit first with 32-bit second.
extern const BitnessPair kBothWays[2];

// The test name of a row, and of a row with a case of another table (whose `label` it adds).
std::string BitnessPairName(const testing::TestParamInfo<BitnessPair>& info);
template <class Case>
std::string BitnessPairCaseName(const testing::TestParamInfo<std::tuple<BitnessPair, Case>>& info)
{
    return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
}
