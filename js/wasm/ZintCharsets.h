/* Force-included into libzint's files by scripts/build-wasm.sh, for the WebAssembly build only. libzint's
 * tables of the Chinese and Korean character sets (Big5, GB 2312, GBK and KS X 1001: ECIs 28 to 31, and
 * Han Xin and Grid Matrix, which ZintUnused.c leaves out) are a third of the page's module, and
 * liborvane never asks libzint for them: it encodes with ECI 0, or 26 (UTF-8) for text beyond ASCII.
 * The guards of their headers are set here, so eci.c reads these tables instead, in which every lookup
 * finds nothing: a conversion to one of these sets fails, as for a character the set lacks (and one to
 * GB 18030, ECI 32, which starts from GBK, gives four-byte forms only). Shift JIS stays: QR Code's
 * default mode reads it for a backslash or a tilde. */
#ifndef ORVANE_ZINT_CHARSETS_H
#define ORVANE_ZINT_CHARSETS_H

/* The tables eci.c reads of one set: its bits of the Unified Ideographs block, U+4E00 to U+9FFF (all
 * clear), and a sorted table whose first entry is above its last, so that no character is in its range. */
#define ORVANE_NO_CHARSET(set)                                                                               \
    static const unsigned short set##_uro_u[(0x9FFF - 0x4E00) / 16 + 1];                                     \
    static const unsigned short set##_uro_mb_ind[1];                                                         \
    static const unsigned short set##_u[] = {0xFFFF, 0};                                                     \
    static const unsigned short set##_mb[1];

#define Z_BIG5_H
ORVANE_NO_CHARSET(big5)
#define Z_GB2312_H
ORVANE_NO_CHARSET(gb2312)
static const unsigned short gb2312_u_ind[1];
#define Z_GBK_H
ORVANE_NO_CHARSET(gbk)
#define Z_KSX1001_H
ORVANE_NO_CHARSET(ksx1001)
static const unsigned short ksx1001_u_ind[1];

#endif
