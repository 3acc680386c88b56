# The Orvane sheet functions for LibreOffice Calc: ORVANE, ORVANE.TEXT, ORVANE.ADVICE and ORVANE.ISBN.
#
# A thin binding: it converts Calc's arguments, calls liborvane's C interface (the liborvane.so that
# ships beside this file in the extension) through ctypes, and hands the texts back. Every decision
# about the data is the library's, so a cell gives what `orvane-cli encode` prints for the same data.
# A wrong argument (an unknown symbology or option, a number that is not a whole number Calc holds
# exactly) gives an error value in ORVANE and ORVANE.TEXT, and says what is wrong in ORVANE.ADVICE.
import ctypes
import os

import uno
import unohelper
from com.sun.star.lang import IllegalArgumentException, XLocalizable, XServiceInfo, XServiceName
from com.sun.star.sheet import XAddIn
from org.orvane.calc import XFunctions

IMPLEMENTATION_NAME = "org.orvane.calc.Functions"
SERVICE_NAMES = ("com.sun.star.sheet.AddIn", IMPLEMENTATION_NAME)

# Programmatic name (the method of XFunctions) -> the name a user types, its argument table (a key of
# ARGUMENTS) and what the function gives. make_addin_config.py reads these two tables (as literals) to
# write CalcAddIns.xcu, the names and help texts of the Function Wizard.
FUNCTIONS = {
    "orvane": (
        "ORVANE",
        "encode",
        "The encoded string of the data: set in the symbology's barcode font, it draws the barcode, with the "
        "add-on after it when one is given.",
    ),
    "orvaneText": (
        "ORVANE.TEXT",
        "encode",
        "The human-readable text printed with the barcode, the add-on's digits after it.",
    ),
    "orvaneAdvice": (
        "ORVANE.ADVICE",
        "encode",
        "What encoding did to the data and the add-on (characters dropped, data cut, check digit replaced, "
        'add-on completed), messages joined by "; "; empty when both were taken as they are. For a wrong '
        'argument, where ORVANE gives an error value, the reason: "Error: unknown symbology ...".',
    ),
    "orvaneIsbn": (
        "ORVANE.ISBN",
        "isbn",
        'The book or serial number as printed above an EAN 13 barcode, hyphenated: "ISBN 978-0-201-37962-4", '
        '"ISBN 0-201-37962-7" or "ISSN 0317-8471".',
    ),
}
# The arguments of each kind of function, in order: the name the Function Wizard shows and its help.
# New arguments go at the end, so that formulas written before them keep their meaning.
ARGUMENTS = {
    "encode": (
        (
            "symbology",
            'The symbology, as orvane-cli list names it: "Code 128 Auto", "EAN 13", "UCCEAN (GS1 128)", ...',
        ),
        (
            "data",
            "The data to encode: text, or a whole number up to 9007199254740992, taken as its digits (longer "
            "numbers lose digits in Calc: enter them as text). An empty cell, which Calc passes as 0, is no data.",
        ),
        ("check_digit", "Optional. TRUE adds the check digit; a symbology that fixes it keeps its own state."),
        ("extended", "Optional. TRUE sets UPC/EAN in the extended style, human-readable digits in the font."),
        ("bearer", 'Optional. ITF 14 bearer bars: "top-bottom" (the default) or "rectangle".'),
        (
            "addon",
            'Optional. EAN 13, UPC A, UPC E, EAN 8: the digits of an add-on, two for an EXT 2, five for an EXT 5 '
            '("51995"). Give them as text where zeros lead ("00012"): the number 12 is an EXT 2. 0 or an empty '
            "cell is none.",
        ),
        (
            "options",
            'Optional. More options as orvane-cli takes them, joined by commas: for the 2D symbologies '
            '"qr_ecc=H", "qr_version=5", "dm_size=16x16", "dm_shape=rectangular", "pdf417_columns=4", '
            '"pdf417_security=3", "aztec_ecc=50", "gs1". A 2D result holds its rows on lines of their own: '
            "format the cell with Wrap text automatically, in KvelMatrix_S3.",
        ),
    ),
    "isbn": (
        ("data", "The EAN 13 number of the book or serial: 12 digits, or 13 with the check digit (9780201379624)."),
        (
            "mode",
            'Optional. "isbn13" (the default): "ISBN 978-0-201-37962-4"; "isbn": the ISBN-10 '
            '"ISBN 0-201-37962-7"; "issn": the serial number "ISSN 0317-8471".',
        ),
    ),
}
CATEGORY = "Add-In"

# ORVANE.ISBN's mode when none is given: its whole point is the text, so the ISBN-13 rather than none.
# The library's option parser reads the mode, as it reads bearer.
DEFAULT_ISBN_MODE = "isbn13"
# Every whole number up to this one is a double of its own, so a Calc number up to it is exactly the
# number typed; above it, digits are lost.
EXACT_WHOLE = 2**53


class ArgumentError(Exception):
    """A wrong argument: an error value in ORVANE and ORVANE.TEXT, its message in ORVANE.ADVICE."""

    def __init__(self, message, position):
        super().__init__(message)
        self.position = position


class _Library:
    """liborvane's C interface, loaded once from beside this file."""

    def __init__(self):
        lib = ctypes.CDLL(os.path.join(os.path.dirname(os.path.abspath(__file__)), "liborvane.so"))
        size_p = ctypes.POINTER(ctypes.c_size_t)
        lib.orvane_options_new.restype = ctypes.c_void_p
        lib.orvane_options_new.argtypes = ()
        lib.orvane_options_set.restype = ctypes.c_int
        lib.orvane_options_set.argtypes = (ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p)
        lib.orvane_options_parse.restype = ctypes.c_int
        lib.orvane_options_parse.argtypes = (ctypes.c_void_p, ctypes.c_char_p)
        lib.orvane_options_error.restype = ctypes.c_char_p
        lib.orvane_options_error.argtypes = (ctypes.c_void_p,)
        lib.orvane_options_free.restype = None
        lib.orvane_options_free.argtypes = (ctypes.c_void_p,)
        lib.orvane_encode_with_options.restype = ctypes.c_void_p
        lib.orvane_encode_with_options.argtypes = (ctypes.c_char_p, ctypes.c_char_p, ctypes.c_size_t, ctypes.c_void_p)
        lib.orvane_encode.restype = ctypes.c_void_p
        lib.orvane_encode.argtypes = (ctypes.c_char_p, ctypes.c_char_p, ctypes.c_size_t, ctypes.c_uint)
        lib.orvane_result_isbn_text.restype = ctypes.c_char_p
        lib.orvane_result_isbn_text.argtypes = (ctypes.c_void_p,)
        for name in ("orvane_result_encoded", "orvane_result_human_text"):
            getattr(lib, name).restype = ctypes.c_void_p
            getattr(lib, name).argtypes = (ctypes.c_void_p, size_p)
        lib.orvane_result_diagnostic_count.restype = ctypes.c_size_t
        lib.orvane_result_diagnostic_count.argtypes = (ctypes.c_void_p,)
        lib.orvane_result_diagnostic_message.restype = ctypes.c_char_p
        lib.orvane_result_diagnostic_message.argtypes = (ctypes.c_void_p, ctypes.c_size_t)
        lib.orvane_result_free.restype = None
        lib.orvane_result_free.argtypes = (ctypes.c_void_p,)
        lib.orvane_symbology_count.restype = ctypes.c_size_t
        lib.orvane_symbology_count.argtypes = ()
        lib.orvane_symbology_name.restype = ctypes.c_char_p
        lib.orvane_symbology_name.argtypes = (ctypes.c_size_t,)
        self.lib = lib
        self.symbologies = [
            lib.orvane_symbology_name(i).decode("utf-8") for i in range(lib.orvane_symbology_count())
        ]
        # "did you mean ..." for a name the library does not know, where the library offers it:
        # orvane_did_you_mean(name, buffer, size) writes the text (empty when no name is close) as
        # snprintf does and returns its length.
        self.did_you_mean = getattr(lib, "orvane_did_you_mean", None)
        if self.did_you_mean is not None:
            self.did_you_mean.restype = ctypes.c_size_t
            self.did_you_mean.argtypes = (ctypes.c_char_p, ctypes.c_char_p, ctypes.c_size_t)

    def unknown_symbology(self, symbology):
        """The message for a symbology name the library does not know."""
        guess = ""
        if self.did_you_mean is not None:
            buffer = ctypes.create_string_buffer(512)
            if self.did_you_mean(symbology.encode("utf-8", "surrogatepass"), buffer, len(buffer)) > 0:
                guess = buffer.value.decode("utf-8", "replace")
        # As orvane-cli says it: the question, then the list.
        names = ", ".join(self.symbologies)
        if guess:
            return f'unknown symbology "{symbology}"; {guess} The symbologies are: {names}'
        return f'unknown symbology "{symbology}"; the symbologies are: {names}'

    def _text(self, getter, result):
        length = ctypes.c_size_t(0)
        pointer = getter(result, ctypes.byref(length))
        return ctypes.string_at(pointer, length.value).decode("utf-8")

    def encode(self, symbology, data, options, listed=""):
        """The encoded string, the human-readable text, the diagnostics' messages and the ISBN text.
        `options` are (name, value, argument position) for the library's option parser, `listed` more of
        them as one text ("qr_ecc=H,gs1", the seventh argument); an ArgumentError
        with its sentence for a value it refuses, or for a symbology name the library does not know (it
        takes the names people type, as orvane-cli does)."""
        handle = self.lib.orvane_options_new()
        if not handle:
            raise MemoryError("liborvane gave no options")
        try:
            for name, value, position in options:
                # The C interface takes option values as C strings, which end at a NUL: a cell holding
                # one would lose what follows it without a word.
                if "\0" in value:
                    raise ArgumentError(f"The option {name} cannot hold the character U+0000", position)
                if self.lib.orvane_options_set(handle, name.encode(), value.encode("utf-8", "surrogatepass")) != 0:
                    raise ArgumentError(self.lib.orvane_options_error(handle).decode("utf-8", "replace"), position)
            if "\0" in listed:
                raise ArgumentError("The options cannot hold the character U+0000", 6)
            if listed and self.lib.orvane_options_parse(handle, listed.encode("utf-8", "surrogatepass")) != 0:
                raise ArgumentError(self.lib.orvane_options_error(handle).decode("utf-8", "replace"), 6)
            raw = data.encode("utf-8", "surrogatepass")
            result = self.lib.orvane_encode_with_options(
                symbology.encode("utf-8", "surrogatepass"), raw, len(raw), handle
            )
        finally:
            self.lib.orvane_options_free(handle)
        if not result:
            # No result: an unknown name, or memory ran out, which an empty datum in a symbology the
            # library knows tells apart.
            known = self.lib.orvane_encode(self.symbologies[0].encode("utf-8"), b"", 0, 0)
            if not known:
                raise MemoryError("liborvane gave no result")
            self.lib.orvane_result_free(known)
            raise ArgumentError(self.unknown_symbology(symbology), 0)
        try:
            lib = self.lib
            messages = [
                lib.orvane_result_diagnostic_message(result, i).decode("utf-8")
                for i in range(lib.orvane_result_diagnostic_count(result))
            ]
            return (
                self._text(lib.orvane_result_encoded, result),
                self._text(lib.orvane_result_human_text, result),
                messages,
                lib.orvane_result_isbn_text(result).decode("utf-8"),
            )
        finally:
            self.lib.orvane_result_free(result)


_library = None


def _load():
    global _library
    if _library is None:
        _library = _Library()
    return _library


def _single(value, name, position):
    """A one-cell range arrives as a 1x1 array (an empty cell in it as None); a larger one is wrong."""
    if isinstance(value, tuple):
        if len(value) == 1 and isinstance(value[0], tuple) and len(value[0]) == 1:
            return value[0][0]
        raise ArgumentError(f"{name} takes one cell, not a range", position)
    return value


def _flag(value, name, position):
    """An omitted argument or an empty cell is off; a logical or a number is on when not zero."""
    value = _single(value, name, position)
    if value is None or value == "":
        return False
    if isinstance(value, (bool, int, float)):
        return value != 0
    raise ArgumentError(f"{name} takes TRUE or FALSE, not {value!r}", position)


def _empty(value):
    """An omitted argument, or an empty cell, which Calc passes as 0."""
    return value is None or value == "" or (isinstance(value, float) and value == 0)


def _whole_number(value, name, position):
    """The digits of a Calc number that is exactly a whole number, never the rounded "1.2E+019" that Calc
    would show."""
    # The number as Calc shows it, with 15 significant digits.
    if not value.is_integer():
        raise ArgumentError(f"{name} is the number {value:.15G}, which is not whole: enter it as text", position)
    if abs(value) > EXACT_WHOLE:
        raise ArgumentError(
            f"{name} is the number {value:.15G}, beyond {EXACT_WHOLE}, above which Calc keeps only about 15 "
            "digits: enter it as text",
            position,
        )
    return str(int(value))


def _data(value, position=1):
    """The data as text: a text as it is, a whole number as its digits. An empty cell, which Calc passes
    as the number 0, is no data."""
    value = _single(value, "data", position)
    if _empty(value):
        return ""
    if isinstance(value, str):
        return value
    if isinstance(value, float):
        return _whole_number(value, "data", position)
    raise ArgumentError(f"data takes text or a number, not {value!r}", position)


def _addon(value, position):
    """The add-on's digits as text: a text as it is (the library says what it leaves out of it), a
    whole number as its digits, so that 51995 in a number cell is the add-on 51995."""
    value = _single(value, "addon", position)
    if _empty(value):
        return ""
    if isinstance(value, str):
        return value
    if isinstance(value, float) and value > 0 and value.is_integer():
        return _whole_number(value, "addon", position)
    raise ArgumentError(f'addon takes digits such as "51995", not {value!r}', position)


def _option_text(value):
    """An option's cell as the text the library's option parser reads (a number as Calc shows it), so
    that the parser alone says which values it takes."""
    return value if isinstance(value, str) else f"{value:.15G}"


class Functions(unohelper.Base, XFunctions, XAddIn, XServiceName, XServiceInfo, XLocalizable):
    def __init__(self, ctx, *args):
        self.ctx = ctx
        self.locale = uno.createUnoStruct("com.sun.star.lang.Locale")

    def _encode(self, symbology, data, check_digit, extended, bearer, addon, more=None):
        """What the library gives for the arguments; an ArgumentError for a wrong one."""
        # (name, value, argument position) for the library's option parser; a wrong argument of a kind
        # Calc tells apart (a range, a text for a logical) is said here, in the arguments' order.
        options = [
            ("check_digit", "1" if _flag(check_digit, "check_digit", 2) else "0", 2),
            ("extended", "1" if _flag(extended, "extended", 3) else "0", 3),
        ]
        bearer = _single(bearer, "bearer", 4)
        if not _empty(bearer):
            options.append(("bearer", _option_text(bearer), 4))
        text = _data(data)
        options.append(("addon", _addon(addon, 5), 5))
        more = _single(more, "options", 6)
        listed = "" if _empty(more) else _option_text(more)
        return _load().encode(symbology, text, options, listed)

    def _value(self, index, *arguments):
        """Item `index` of _encode's answer, or an error value (IllegalArgumentException) for a wrong
        argument."""
        try:
            return self._encode(*arguments)[index]
        except ArgumentError as error:
            raise IllegalArgumentException(str(error), self, error.position) from None

    # XFunctions
    def orvane(self, symbology, data, check_digit, extended, bearer, addon, options=None):
        return self._value(0, symbology, data, check_digit, extended, bearer, addon, options)

    def orvaneText(self, symbology, data, check_digit, extended, bearer, addon, options=None):
        return self._value(1, symbology, data, check_digit, extended, bearer, addon, options)

    def orvaneAdvice(self, symbology, data, check_digit, extended, bearer, addon, options=None):
        try:
            return "; ".join(self._encode(symbology, data, check_digit, extended, bearer, addon, options)[2])
        except ArgumentError as error:
            return f"Error: {error}"

    def orvaneIsbn(self, data, mode):
        try:
            mode = _single(mode, "mode", 1)
            mode = DEFAULT_ISBN_MODE if _empty(mode) else _option_text(mode)
            return _load().encode("EAN 13", _data(data, 0), [("isbn", mode, 1)])[3]
        except ArgumentError as error:
            raise IllegalArgumentException(str(error), self, error.position) from None

    # XAddIn ("Funtion" is the interface's own spelling)
    def getProgrammaticFuntionName(self, display_name):
        for name, (shown, _, _) in FUNCTIONS.items():
            if shown == display_name.upper():
                return name
        return ""

    def getDisplayFunctionName(self, name):
        return FUNCTIONS[name][0] if name in FUNCTIONS else ""

    def getFunctionDescription(self, name):
        return FUNCTIONS[name][2] if name in FUNCTIONS else ""

    @staticmethod
    def _argument(name, argument):
        arguments = ARGUMENTS[FUNCTIONS[name][1]] if name in FUNCTIONS else ()
        return arguments[argument] if 0 <= argument < len(arguments) else ("", "")

    def getDisplayArgumentName(self, name, argument):
        return self._argument(name, argument)[0]

    def getArgumentDescription(self, name, argument):
        return self._argument(name, argument)[1]

    def getProgrammaticCategoryName(self, name):
        return CATEGORY

    def getDisplayCategoryName(self, name):
        return CATEGORY

    # XLocalizable
    def setLocale(self, locale):
        self.locale = locale

    def getLocale(self):
        return self.locale

    # XServiceName
    def getServiceName(self):
        return IMPLEMENTATION_NAME

    # XServiceInfo
    def getImplementationName(self):
        return IMPLEMENTATION_NAME

    def supportsService(self, name):
        return name in SERVICE_NAMES

    def getSupportedServiceNames(self):
        return SERVICE_NAMES


g_ImplementationHelper = unohelper.ImplementationHelper()
g_ImplementationHelper.addImplementation(Functions, IMPLEMENTATION_NAME, SERVICE_NAMES)
