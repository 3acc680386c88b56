/* liborvane's C interface: encode one datum in one barcode font symbology. UTF-8 in and out; every
 * result is freed with orvane_result_free. No call throws or aborts on any input.
 *
 *     orvane_result* r = orvane_encode("EAN 13", "590123412345", 12, 0);
 *     if (r) { puts(orvane_result_encoded(r, NULL)); orvane_result_free(r); }
 */
#ifndef ORVANE_ORVANE_H
#define ORVANE_ORVANE_H

#include <stddef.h>

#if defined(__GNUC__) || defined(__clang__)
#define ORVANE_C_API __attribute__((visibility("default")))
#else
#define ORVANE_C_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Options, or-ed together. A symbology that fixes an option keeps its fixed state. */
#define ORVANE_CHECK_DIGIT 1u
#define ORVANE_EXTENDED 2u         /* UPC/EAN: human-readable digits in the font */
#define ORVANE_BEARER_RECTANGLE 4u /* ITF 14: a bearer rectangle instead of top and bottom bars */
/* EAN 13: the book or serial number text, for orvane_result_isbn_text (at most one of the three). */
#define ORVANE_ISBN10 8u
#define ORVANE_ISBN13 16u
#define ORVANE_ISSN 32u

/* Diagnostic severities. */
#define ORVANE_INFO 0
#define ORVANE_WARNING 1
#define ORVANE_ERROR 2

typedef struct orvane_result orvane_result;
typedef struct orvane_options orvane_options;

/* Options by name, so that a new option needs no new function: "check_digit" and "extended" ("1" or
 * "0", "true" or "false", ...), "bearer" ("top-bottom" or "rectangle"), "addon" (the digits of an
 * EXT 2 or EXT 5 add-on), "isbn" ("none", "isbn", "isbn13" or "issn") and the 2D symbologies' "qr_ecc",
 * "qr_version", "dm_size", "dm_shape", "pdf417_columns", "pdf417_security", "aztec_ecc" and "gs1"
 * (orvane/Encode.h, setOption); bearer and isbn values are
 * taken as written here. orvane_options_set returns 0, or -1 with orvane_options_error saying why (the
 * options keep their previous values). */
ORVANE_C_API orvane_options* orvane_options_new(void);
ORVANE_C_API int orvane_options_set(orvane_options* options, const char* name, const char* value);
/* A list of encode options as orvane-cli and Calc take it, "qr_ecc=H,gs1": each item as
 * orvane_options_set; 0, or -1 at the first refused one (and none is set). */
ORVANE_C_API int orvane_options_parse(orvane_options* options, const char* text);
ORVANE_C_API const char* orvane_options_error(const orvane_options* options);
ORVANE_C_API void orvane_options_free(orvane_options* options);

/* Encodes `length` bytes of UTF-8 `data` in the symbology named `symbology` (a display name as
 * orvane_symbology_name gives it, or a common name such as "EAN-13"), with `options` (NULL: none).
 * Returns NULL for an unknown symbology, a NULL argument or when memory runs out. */
ORVANE_C_API orvane_result* orvane_encode_with_options(const char* symbology, const char* data, size_t length,
                                                       const orvane_options* options);

/* orvane_encode_with_options with the options as flags. */
ORVANE_C_API orvane_result* orvane_encode(const char* symbology, const char* data, size_t length,
                                          unsigned options);

/* The same with an add-on: `addon_length` bytes of UTF-8 digits, 2 for an EXT 2 add-on, 5 for an
 * EXT 5, drawn after an EAN 13, UPC A, UPC E or EAN 8 symbol (other lengths are fitted and other
 * symbologies leave it out, as the diagnostics say). An empty add-on is none. */
ORVANE_C_API orvane_result* orvane_encode_with_addon(const char* symbology, const char* data, size_t length,
                                                     unsigned options, const char* addon,
                                                     size_t addon_length);

/* The encoded string and the human-readable text, NUL-terminated UTF-8; `length`, when not NULL, gets
 * the byte count (the texts may hold a NUL of their own). Valid until the result is freed. */
ORVANE_C_API const char* orvane_result_encoded(const orvane_result* result, size_t* length);
ORVANE_C_API const char* orvane_result_human_text(const orvane_result* result, size_t* length);
/* The barcode font family and its point size. */
ORVANE_C_API const char* orvane_result_font_family(const orvane_result* result);
ORVANE_C_API int orvane_result_font_size(const orvane_result* result);
/* The hyphenated ISBN-10, ISBN-13 or ISSN text ("ISBN 978-0-201-37962-4") that ORVANE_ISBN10,
 * ORVANE_ISBN13 or ORVANE_ISSN asked for; "" when none was asked for or the symbology is not EAN 13. */
ORVANE_C_API const char* orvane_result_isbn_text(const orvane_result* result);

/* What the encode did to the data: stable codes ("dropped", "cut", ...), severities and sentences. */
ORVANE_C_API size_t orvane_result_diagnostic_count(const orvane_result* result);
ORVANE_C_API const char* orvane_result_diagnostic_code(const orvane_result* result, size_t index);
ORVANE_C_API int orvane_result_diagnostic_severity(const orvane_result* result, size_t index);
ORVANE_C_API const char* orvane_result_diagnostic_message(const orvane_result* result, size_t index);
/* 1 when the diagnostic says the symbol carries other data than was passed in (characters left out or
 * cut, zeros put in front, a check digit replaced, digits taken otherwise), 0 when not, -1 for no such
 * diagnostic. A result with none of these reads back as the data, its check characters aside. */
ORVANE_C_API int orvane_result_diagnostic_changes_data(const orvane_result* result, size_t index);

ORVANE_C_API void orvane_result_free(orvane_result* result);

/* Drawing. The options object takes the print options by name too (orvane_options_set): "x_dimension"
 * and "height" (lengths such as "0.33mm", "13mil", "0.013in"), "magnification" ("100%", EAN and UPC),
 * "dpi" (50 to 4800, default 300), "text" and "quiet_zones" (flags, default on), "bwr" (dots at the dpi
 * or a length), "foreground" and "background" ("#rrggbb", "#rrggbbaa", "black", "white", "none") and
 * "rotate" (0, 90, 180 or 270).
 *
 * orvane_draw draws the result, as encoded, at its physical size in `format` ("svg", "png", "pdf" or
 * "eps") and returns the file's bytes, `*size` of them, to be freed with orvane_draw_free; the UPC/EAN
 * digits under the bars come from the extended style, so encode those with "extended" set. Returns NULL
 * (and `*size` 0) when the result cannot be drawn so; orvane_draw_error then says why, into `buffer` as
 * orvane_did_you_mean writes (an empty text when it can be drawn). */
ORVANE_C_API unsigned char* orvane_draw(const orvane_result* result, const orvane_options* options,
                                        const char* format, size_t* size);
ORVANE_C_API void orvane_draw_free(unsigned char* bytes);
ORVANE_C_API size_t orvane_draw_error(const orvane_result* result, const orvane_options* options,
                                      const char* format, char* buffer, size_t size);

/* Every symbology, the linear ones in the window's order, then the 2D ones; NULL past the end. */
ORVANE_C_API size_t orvane_symbology_count(void);
ORVANE_C_API const char* orvane_symbology_name(size_t index);

/* For a symbology name orvane_encode does not know: "did you mean "EAN 13"?" with the closest names,
 * or "" when none is close. Writes it into `buffer` as snprintf does (cut to size - 1 bytes, always
 * NUL-terminated when size > 0) and returns its whole length. */
ORVANE_C_API size_t orvane_did_you_mean(const char* name, char* buffer, size_t size);

/* "MAJOR.MINOR.PATCH" */
ORVANE_C_API const char* orvane_version(void);

#ifdef __cplusplus
}
#endif

#endif
