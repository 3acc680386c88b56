/* Encodes its arguments' data in the symbology named first and prints the encoded strings, each with
 * its diagnostics. */
#include <orvane/orvane.h>

#include <stdio.h>
#include <string.h>

int main(int argc, char** argv)
{
    if (argc < 2) {
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        orvane_result* result = orvane_encode(argv[1], argv[i], strlen(argv[i]), ORVANE_CHECK_DIGIT);
        if (result == NULL) {
            fprintf(stderr, "cannot encode in %s\n", argv[1]);
            return 1;
        }
        printf("%s %s %d\n", orvane_result_encoded(result, NULL), orvane_result_font_family(result),
               orvane_result_font_size(result));
        for (size_t d = 0; d < orvane_result_diagnostic_count(result); ++d) {
            printf("  %s: %s\n", orvane_result_diagnostic_code(result, d),
                   orvane_result_diagnostic_message(result, d));
        }
        orvane_result_free(result);
    }
    return 0;
}
