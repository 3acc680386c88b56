#pragma once

// Marks the functions that liborvane exports; everything else in the shared library stays hidden.
#if defined(__GNUC__) || defined(__clang__)
#define ORVANE_API __attribute__((visibility("default")))
#else
#define ORVANE_API
#endif
