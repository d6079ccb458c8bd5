#pragma once
// The one file type the program registers: plain text files ending in ".txt". Every save and
// open dialog of the program names it by its name, "text/plain".

#include <optional>

#include "framework/files.h"

namespace FileTypes {

// The registered type, held from start-up until the program ends; empty outside that time.
inline std::optional<fw::FileType> pTextPlain;

// Creates the type, fills in its name, extension, type and creator codes, and registers it.
void Initialize();
// Unregisters the type and empties pTextPlain.
void Release();

}  // namespace FileTypes
