// The encoder fuzz target: byte 0 picks the symbology (its SymbologyId, modulo the count), the rest is
// the input of that symbology's check in EncoderFuzz.cpp.
#include "EncoderChecks.h"

#include "orvane/Symbology.h"

namespace orvane::fuzz {
namespace {

void checkFor(SymbologyId id, const Input& in)
{
    switch (id) {
    case SymbologyId::Code39:
        return checkCode39(in);
    case SymbologyId::Code39Ascii:
        return checkCode39ASCII(in);
    case SymbologyId::Code128Auto:
        return checkCode128Auto(in);
    case SymbologyId::Code128A:
        return checkCode128A(in);
    case SymbologyId::Code128B:
        return checkCode128B(in);
    case SymbologyId::Code128C:
        return checkCode128C(in);
    case SymbologyId::Gs1128:
        return checkUCCEAN(in);
    case SymbologyId::Gs1DataBar14:
        return checkGS1Databar14(in);
    case SymbologyId::Code93:
        return checkCode93(in);
    case SymbologyId::Codabar:
        return checkCodabar(in);
    case SymbologyId::Ean13:
        return checkEAN13(in);
    case SymbologyId::Ean8:
        return checkEAN8(in);
    case SymbologyId::UpcA:
        return checkUPCA(in);
    case SymbologyId::UpcE:
        return checkUPCE(in);
    case SymbologyId::Ext2:
        return checkEXT2(in);
    case SymbologyId::Ext5:
        return checkEXT5(in);
    case SymbologyId::I2of5:
    case SymbologyId::Itf14: // the same encoder class; ITF 14 is its check digit and bearer flags
        return checkI2of5(in);
    case SymbologyId::Industrial2of5:
        return checkIndustrial2of5(in);
    case SymbologyId::ModifiedPlessey:
        return checkModifiedPlessy(in);
    case SymbologyId::Postnet:
        return checkPOSTNET(in);
    case SymbologyId::QrCode: // libzint's, not an encoder class: LibraryFuzz covers them
    case SymbologyId::DataMatrix:
    case SymbologyId::Pdf417:
    case SymbologyId::Aztec:
        return;
    }
}

} // namespace
} // namespace orvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const auto id = static_cast<orvane::SymbologyId>(bytes[0] % orvane::LINEAR_SYMBOLOGY_COUNT);
    orvane::fuzz::checkFor(id, orvane::fuzz::readInput(bytes + 1, size - 1));
    return 0;
}
