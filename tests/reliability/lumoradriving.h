// Functions in this file: the steps a person takes in lumora's dialog, as window messages
// through a DialogDriver, and lumora.exe started on its own.
#pragma once

#include "dialogdriver.h"

#include "childprocess.h"

#include <optional>
#include <string>
#include <vector>

namespace reliability
{

// lumora.exe (the one beside the suite, or `program`), started and its dialog found.
struct StartedLumora
{
    testsupport::ChildProcess process;
    DialogDriver dialog;
};
bool StartLumora(StartedLumora& lumora, DWORD milliseconds,
                 const std::wstring& program = testsupport::BinPath(L"lumora.exe"));

// Types the name and applies it with "Set" beside the name edit.
bool ApplyLumoraName(const DialogDriver& lumora, const std::wstring& name);
// Clicks "GetTimer" from stopped; true when the box then shows its mark.
bool StartLumoraTimer(const DialogDriver& lumora);

// The data edit shows a stamped text of a writer lane whose sequence number is at least that
// writer's entry in `firstSequence`.
bool LumoraShowsTextFrom(const DialogDriver& lumora, const std::vector<LONG>& firstSequence);
// The data edit shows a whole text of `writer`, with that sequence number when one is given.
bool LumoraShowsTextOf(const DialogDriver& lumora, unsigned writer,
                       std::optional<unsigned> sequence = std::nullopt);

} // namespace reliability
