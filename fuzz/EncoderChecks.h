#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The encoder fuzz targets: how a fuzzer's bytes become an encoder's input, and one check per encoder
// that encodes it and aborts when an invariant is broken.
namespace orvane::fuzz {

struct Input
{
    std::u16string data;
    int flag1 = 0; // checkDigit, humanReadableText, linkage or gs1Compliance
    int flag2 = 0; // ITFRectangle
};

/// Byte 0 and byte 1 are the two flags (0xFE and 0xFF give INT_MIN and INT_MAX, any other byte its
/// signed value); bit 0 of byte 2 chooses one unit per byte (clear) or per little-endian byte pair (set)
/// for the rest.
Input readInput(const std::uint8_t* bytes, std::size_t size);

void checkCode39(const Input& in);
void checkCode39ASCII(const Input& in);
void checkCode128A(const Input& in);
void checkCode128B(const Input& in);
void checkCode128C(const Input& in);
void checkCode128Auto(const Input& in);
void checkUCCEAN(const Input& in);
void checkUPCA(const Input& in);
void checkEAN13(const Input& in);
void checkEAN8(const Input& in);
void checkUPCE(const Input& in);
void checkEXT2(const Input& in);
void checkEXT5(const Input& in);
void checkCode93(const Input& in);
void checkCodabar(const Input& in);
void checkI2of5(const Input& in);
void checkIndustrial2of5(const Input& in);
void checkModifiedPlessy(const Input& in);
void checkPOSTNET(const Input& in);
void checkGS1Databar14(const Input& in);

} // namespace orvane::fuzz
