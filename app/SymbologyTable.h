#pragma once

// Moved to the library; this name goes once every includer uses <orvane/Symbology.h>.
#include "orvane/Symbology.h"
