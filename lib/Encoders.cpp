/*
 * Turns a symbology id into one call on the matching linear encoder class and gathers what that
 * call leaves behind. The switch in encodeWith picks the class and the flags it receives, and the
 * run template creates the encoder, makes the call and moves the results out. The encoded string
 * comes from the call's return value, while the human-readable text and the facts are read from
 * the encoder's members afterwards. No encoder outlives its call, so nothing set on one carries
 * over to the next.
 */
#include "Encoders.h"

// Encoders of the Code 39 family.
#include "Code39.h"
#include "Code39ASCII.h"
// Encoders of the Code 128 family.
#include "Code128A.h"
#include "Code128Auto.h"
#include "Code128B.h"
#include "Code128C.h"
#include "UCCEAN.h"
// Encoders of the UPC/EAN family.
#include "EAN13.h"
#include "EAN8.h"
#include "EXT2.h"
#include "EXT5.h"
#include "UPCA.h"
#include "UPCE.h"
// Encoders of the other symbologies.
#include "Code93.h"
#include "CodeCodabar.h"
#include "EncodeFacts.h"
#include "GS1Databar14.h"
#include "I2of5.h"
#include "Industrial2of5.h"
#include "ModifiedPlessy.h"
#include "POSTNET.h"

#include <string>
#include <utility>

namespace orvane {
namespace {

/// A fresh encoder for one call: make the call, keep the encoded string, humanText and the facts.
template <typename Encoder, typename Call> EncodeResult run(EncodeFacts& facts, Call call)
{
    Encoder encoder;
    // The call has to come before the two moves below, which read members of the encoder as the
    // call left them.
    std::u16string encoded = call(encoder);
    // Replaces the caller's facts as a whole, so nothing from an earlier encoding stays in them.
    facts = std::move(encoder.facts);
    return {std::move(encoded), std::move(encoder.humanText)};
}

} // namespace

namespace detail {

EncodeResult encodeWith(SymbologyId id, const std::u16string& d, const EncodeFlags& f, EncodeFacts& facts)
{
    switch (id) {
    case SymbologyId::Code39:
        return run<Code39>(facts, [&](Code39& e) { return e.encode(d, f.checkDigit); });
    case SymbologyId::Code39Ascii:
        return run<Code39ASCII>(facts, [&](Code39ASCII& e) { return e.encode(d, f.checkDigit); });
    case SymbologyId::Code128Auto:
        return run<Code128Auto>(facts, [&](Code128Auto& e) { return e.encode(d); });
    case SymbologyId::Code128A:
        return run<Code128A>(facts, [&](Code128A& e) { return e.encode(d); });
    case SymbologyId::Code128B:
        return run<Code128B>(facts, [&](Code128B& e) { return e.encode(d); });
    case SymbologyId::Code128C:
        return run<Code128C>(facts, [&](Code128C& e) { return e.encode(d); });
    case SymbologyId::Gs1128:
        return run<UCCEAN>(facts, [&](UCCEAN& e) {
            // Set before encode runs, as a member rather than an argument; the encoder is new each
            // time, so this has to be repeated on every call.
            e.gs1Compliance = 1;
            return e.encode(d);
        });
    case SymbologyId::Gs1DataBar14:
        return run<GS1Databar14>(facts, [&](GS1Databar14& e) { return e.encode(d, 0); });
    case SymbologyId::Code93:
        return run<Code93>(facts, [&](Code93& e) { return e.encode(d, f.checkDigit); });
    case SymbologyId::Codabar:
        return run<CodeCodabar>(facts, [&](CodeCodabar& e) { return e.encode(d); });
    case SymbologyId::Ean13:
        // The UPC/EAN cases pass on only the extended flag, so changing checkDigit makes no
        // difference to them here.
        return run<EAN13>(facts, [&](EAN13& e) { return e.encode(d, f.extended); });
    case SymbologyId::Ean8:
        return run<EAN8>(facts, [&](EAN8& e) { return e.encode(d, f.extended); });
    case SymbologyId::UpcA:
        return run<UPCA>(facts, [&](UPCA& e) { return e.encode(d, f.extended); });
    case SymbologyId::UpcE:
        return run<UPCE>(facts, [&](UPCE& e) { return e.encode(d, f.extended); });
    case SymbologyId::Ext2:
        return run<EXT2>(facts, [&](EXT2& e) { return e.encode(d, f.extended); });
    case SymbologyId::Ext5:
        return run<EXT5>(facts, [&](EXT5& e) { return e.encode(d, f.extended); });
    case SymbologyId::I2of5:
        return run<I2of5>(facts, [&](I2of5& e) { return e.encode(d, f.checkDigit, 0); });
    case SymbologyId::Itf14:
        // Same class as I2of5 above, but the third argument follows the bearer option: with
        // Bearer::Rectangle, I2of5 still passes 0.
        return run<I2of5>(facts, [&](I2of5& e) { return e.encode(d, f.checkDigit, f.itfRectangle); });
    case SymbologyId::Industrial2of5:
        return run<Industrial2of5>(facts, [&](Industrial2of5& e) { return e.encode(d, f.checkDigit); });
    case SymbologyId::ModifiedPlessey:
        return run<ModifiedPlessy>(facts, [&](ModifiedPlessy& e) { return e.encode(d, f.checkDigit); });
    case SymbologyId::Postnet:
        return run<POSTNET>(facts, [&](POSTNET& e) { return e.encode(d, f.checkDigit); });
    case SymbologyId::QrCode: // libzint encodes the 2D symbologies (Matrix.cpp)
    case SymbologyId::DataMatrix:
    case SymbologyId::Pdf417:
    case SymbologyId::Aztec:
        break;
    }
    // Reached by the 2D ids: both strings are empty and facts keeps whatever the caller had in it.
    // orvane::encode sends Dimension::Matrix rows to encodeMatrix before it would get here.
    return {};
}

// Runs the overload above with local facts that are discarded on return.
EncodeResult encodeWith(SymbologyId id, const std::u16string& data, const EncodeFlags& flags)
{
    EncodeFacts facts;
    return encodeWith(id, data, flags, facts);
}

} // namespace detail

} // namespace orvane
