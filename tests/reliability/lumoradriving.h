// Functions in this file: the steps a person takes in lumora's dialog, as window messages
// through a window prober, and lumora.exe started on its own.
#pragma once

#include "childprocess.h"
#include "win32/executablefolder.h"
#include "win32/windowprober.h"

#include <optional>
#include <string>
#include <vector>

namespace reliability
{

// lumora.exe (the one beside the suite, or `program`), started and its dialog found. A copy
// that still runs at the end is closed as a person closes it, so that it ends through the
// program's own end (and writes what an instrumented build counted); one that does not end
// within a limit is killed.
struct StartedLumora
{
    StartedLumora() = default;
    ~StartedLumora();
    StartedLumora(const StartedLumora&) = delete;
    StartedLumora& operator=(const StartedLumora&) = delete;

    win32::ChildProcess process;
    win32::WindowProber dialog;
};
bool StartLumora(StartedLumora& lumora, DWORD milliseconds,
                 const std::wstring& program = win32::BesideExecutable(L"lumora.exe"));

// Types the name and applies it with "Set" beside the name edit.
bool ApplyLumoraName(const win32::WindowProber& lumora, const std::wstring& name);
// Clicks "GetTimer" from stopped; true when the box then shows its mark.
bool StartLumoraTimer(const win32::WindowProber& lumora);

// The data edit shows a stamped text of a writer lane whose sequence number is at least that
// writer's entry in `firstSequence`.
bool LumoraShowsTextFrom(const win32::WindowProber& lumora, const std::vector<LONG>& firstSequence);
// The data edit shows a whole text of `writer`, with that sequence number when one is given.
bool LumoraShowsTextOf(const win32::WindowProber& lumora, unsigned writer,
                       std::optional<unsigned> sequence = std::nullopt);

} // namespace reliability
