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

/* A table of the Unified Ideographs block, U+4E00 to U+9FFF, one bit for each character: all clear. */
#define ORVANE_NO_URO_BITS ((0x9FFF - 0x4E00) / 16 + 1)
/* Each sorted table's first entry is above its last: no character falls in its range. */
#define Z_BIG5_H
static const unsigned short big5_uro_u[ORVANE_NO_URO_BITS];
static const unsigned short big5_uro_mb_ind[1];
static const unsigned short big5_u[] = {0xFFFF, 0};
static const unsigned short big5_mb[1];

#define Z_GB2312_H
static const unsigned short gb2312_uro_u[ORVANE_NO_URO_BITS];
static const unsigned short gb2312_uro_mb_ind[1];
static const unsigned short gb2312_u[] = {0xFFFF, 0};
static const unsigned short gb2312_u_ind[1];
static const unsigned short gb2312_mb[1];

#define Z_GBK_H
static const unsigned short gbk_uro_u[ORVANE_NO_URO_BITS];
static const unsigned short gbk_uro_mb_ind[1];
static const unsigned short gbk_u[] = {0xFFFF, 0};
static const unsigned short gbk_mb[1];

#define Z_KSX1001_H
static const unsigned short ksx1001_uro_u[ORVANE_NO_URO_BITS];
static const unsigned short ksx1001_uro_mb_ind[1];
static const unsigned short ksx1001_u[] = {0xFFFF, 0};
static const unsigned short ksx1001_u_ind[1];
static const unsigned short ksx1001_mb[1];

#endif
