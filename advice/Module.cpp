// liborvane-advice.so: the advice component for programs that load it at run time (orvane-cli).
#include "orvane/Advice.h"

extern "C" __attribute__((visibility("default"))) const orvane::AdviceFunctions* orvane_advice_functions()
{
    static constexpr orvane::AdviceFunctions FUNCTIONS{.version = orvane::ADVICE_FUNCTIONS_VERSION,
                                                       .checkGs1 = &orvane::checkGs1,
                                                       .verify = &orvane::verify};
    return &FUNCTIONS;
}
