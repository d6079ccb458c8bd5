#pragma once
// The banner picture that the choice window shows: picture resource 168 of the application.

#include <memory>

#include "framework/services.h"

// The banner picture, or nullptr when the application has none. Read from the resources on
// first use and kept from then on; while it is missing nothing is kept, so every call tries again.
std::shared_ptr<const fw::Picture> afi();

// Empties the cache and lets the picture go (when the program ends).
void ReleaseBanner();
