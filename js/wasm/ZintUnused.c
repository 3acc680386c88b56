/* The symbologies of libzint that the WebAssembly build leaves out. liborvane asks libzint for GS1-128
 * and Data Matrix (lib/Gs1Rules.cpp checks GS1 data with them) and for the 2D symbologies (lib/Matrix.cpp:
 * QR Code, Data Matrix, PDF417 and Aztec Code), so scripts/build-wasm.sh compiles libzint's common code,
 * its character set conversions, code128.c, dmatrix.c, qr.c, pdf417.c and aztec.c (with the others of
 * those files: Micro QR, rMQR, UPNQR, MicroPDF417, Aztec Runes), and these stand in for every other
 * symbology that library.c dispatches to: each refuses, and says why. The page's module is half the size
 * for it. When the library asks libzint for another symbology, move its source file into the script's
 * list and its functions out of this file: the Node tests compare every case with the native build. */
#include <stdio.h>
#include <zint.h>

struct zint_seg;

static int leftOut(struct zint_symbol* symbol)
{
    snprintf(symbol->errtxt, sizeof symbol->errtxt, "Symbology %d is not in the WebAssembly build",
             symbol->symbology);
    return ZINT_ERROR_INVALID_OPTION;
}

#define LEFT_OUT(name)                                                                                       \
    int name(struct zint_symbol* symbol, unsigned char source[], int length);                                \
    int name(struct zint_symbol* symbol, unsigned char source[], int length)                                 \
    {                                                                                                        \
        (void)source;                                                                                        \
        (void)length;                                                                                        \
        return leftOut(symbol);                                                                              \
    }
#define LEFT_OUT_SEGS(name)                                                                                  \
    int name(struct zint_symbol* symbol, struct zint_seg segs[], const int seg_count);                       \
    int name(struct zint_symbol* symbol, struct zint_seg segs[], const int seg_count)                        \
    {                                                                                                        \
        (void)segs;                                                                                          \
        (void)seg_count;                                                                                     \
        return leftOut(symbol);                                                                              \
    }
LEFT_OUT(auspost)
LEFT_OUT(bc412)
LEFT_OUT(c25iata)
LEFT_OUT(c25ind)
LEFT_OUT(c25inter)
LEFT_OUT(c25logic)
LEFT_OUT(c25standard)
LEFT_OUT(channel)
LEFT_OUT(codabar)
LEFT_OUT(codablockf)
LEFT_OUT(code11)
LEFT_OUT(code16k)
LEFT_OUT(code32)
LEFT_OUT(code39)
LEFT_OUT(code49)
LEFT_OUT(code93)
LEFT_OUT(composite)
LEFT_OUT(daft)
LEFT_OUT(dbar_exp)
LEFT_OUT(dbar_ltd)
LEFT_OUT(dbar_omn)
LEFT_OUT(dpident)
LEFT_OUT(dpleit)
LEFT_OUT(eanx)
LEFT_OUT(excode39)
LEFT_OUT(fim)
LEFT_OUT(flat)
LEFT_OUT(itf14)
LEFT_OUT(japanpost)
LEFT_OUT(kix)
LEFT_OUT(koreapost)
LEFT_OUT(mailmark)
LEFT_OUT(msi_plessey)
LEFT_OUT(pharma)
LEFT_OUT(pharma_two)
LEFT_OUT(planet)
LEFT_OUT(plessey)
LEFT_OUT(postnet)
LEFT_OUT(pzn)
LEFT_OUT(rm4scc)
LEFT_OUT(telepen)
LEFT_OUT(telepen_num)
LEFT_OUT(usps_imail)
LEFT_OUT(vin)
LEFT_OUT_SEGS(codeone)
LEFT_OUT_SEGS(dotcode)
LEFT_OUT_SEGS(gridmatrix)
LEFT_OUT_SEGS(hanxin)
LEFT_OUT_SEGS(maxicode)
LEFT_OUT_SEGS(ultra)

/* No drawing is made by libzint here, so there is none to free. */
void vector_free(struct zint_symbol* symbol);
void vector_free(struct zint_symbol* symbol)
{
    (void)symbol;
}
