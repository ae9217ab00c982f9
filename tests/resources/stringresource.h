// A string of a string table, read from the RT_STRING block that holds it.
#pragma once

#include "resourcemodule.h"

#include <optional>
#include <string>

// String `id` in exactly this language: block id / 16 + 1, entry id % 16. Nothing when the
// block is missing, ends too soon, or holds no text at that entry.
std::optional<std::wstring> FindStringResource(const ResourceModule& module, UINT id,
                                               WORD language);
