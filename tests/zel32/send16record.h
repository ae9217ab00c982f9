// Send16Record: what the stand-in peer records of one "Send16" of a running zel32.exe.
#pragma once

#include "zel16peer.h"
#include "zel32copy.h"

#include <string>

// Types `text` into `copy`, clicks "Send16" and waits for the peer's next record line; the
// line, or "<nothing recorded>" when none comes within the limit.
std::string Send16Record(const Zel32Copy& copy, const Zel16Peer& peer, const std::wstring& text);
