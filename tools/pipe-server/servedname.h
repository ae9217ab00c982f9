// IsPipeNameServed: whether a server already has an instance of a pipe name.
#pragma once

#include <string>

// True when an instance of `name` exists, listening or busy with a client. A server that is
// ending lets its name go within moments, so a name still served is looked at again for up to
// two seconds before it counts as served. A name that does not exist, or is not valid, is not
// served: creating the pipe then says what is wrong with it.
bool IsPipeNameServed(const std::wstring& name);
