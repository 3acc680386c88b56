// The package's types, as Python's orvane/__init__.pyi has them (names in camelCase).

export type Severity = "info" | "warning" | "error";

/** One thing the encode did to the data, or a reason the symbol may not serve. */
export interface Diagnostic {
  /** A stable name that programs test: "dropped", "cut", "padded", "check-replaced", ... */
  code: string;
  severity: Severity;
  /** One plain English sentence. */
  message: string;
  /** The half-open range of the data it concerns, as indices of the string passed in. */
  where: [number, number] | null;
  /** Whether the symbol carries other data than was passed in: characters left out or cut, zeros put
   *  in front, a check digit replaced, digits taken otherwise. */
  changesData: boolean;
  /** Data (and another symbology, or null for the same) that encodes what was evidently meant. */
  suggestion: { data: string; symbology: string | null } | null;
}

export interface Result {
  /** Set in fontFamily, draws the whole barcode. */
  encoded: string;
  /** The text printed under or beside the bars. */
  humanText: string;
  fontFamily: string;
  /** Points. */
  fontSize: number;
  /** With isbn: the hyphenated book or serial number text ("ISBN 978-0-201-37962-4"); else null. */
  isbnText: string | null;
  diagnostics: Diagnostic[];
}

export type OptionName = "check_digit" | "extended" | "bearer" | "addon" | "isbn" | "qr_ecc" | "qr_version" |
  "dm_size" | "dm_shape" | "pdf417_columns" | "pdf417_security" | "aztec_ecc" | "gs1";

export interface Symbology {
  name: string;
  fontFamily: string;
  /** The family of the extended style; null where that style keeps fontFamily. */
  extendedFontFamily: string | null;
  fontSize: number;
  sampleData: string;
  /** Whether the check digit is on when nothing is asked. */
  checkDigitDefault: boolean;
  /** The options that change this symbology's encode; the others keep their fixed state. */
  options: OptionName[];
  /** "linear": one line of bars; "matrix": a 2D symbol, its encoded string lines of blocks of the matrix
   * font, each ended by "\n" (set them single spaced, with no paragraph spacing). */
  dimension: "linear" | "matrix";
}

/** Encode options, read by the library's option parser (camelCase or snake_case names). */
export interface EncodeOptions {
  checkDigit?: boolean;
  check_digit?: boolean;
  extended?: boolean;
  bearer?: "top-bottom" | "rectangle";
  /** The digits of an EXT 2 or EXT 5 add-on after an EAN 13, UPC A, UPC E or EAN 8 symbol. */
  addon?: string;
  /** "EAN 13" only: fills Result.isbnText. */
  isbn?: "isbn" | "isbn13" | "issn" | "none";
  // The 2D symbologies' options; each is ignored by the others.
  qrEcc?: "L" | "M" | "Q" | "H";
  qr_ecc?: "L" | "M" | "Q" | "H";
  /** "auto" or 1 to 40. */
  qrVersion?: "auto" | number;
  qr_version?: "auto" | number;
  /** "auto" or a Data Matrix size, ROWSxCOLUMNS: "16x16", "12x36". */
  dmSize?: string;
  dm_size?: string;
  dmShape?: "square" | "rectangular";
  dm_shape?: "square" | "rectangular";
  /** "auto" or 1 to 30. */
  pdf417Columns?: "auto" | number;
  pdf417_columns?: "auto" | number;
  /** "auto" or 0 to 8. */
  pdf417Security?: "auto" | number;
  pdf417_security?: "auto" | number;
  /** Percent of error correction. */
  aztecEcc?: 10 | 23 | 36 | 50;
  aztec_ecc?: 10 | 23 | 36 | 50;
  /** QR Code, Data Matrix, Aztec Code: the data is GS1 element strings, "(01)09501101530003(17)251231". */
  gs1?: boolean;
}

/** Print options for render, as orvane-cli render takes them. */
export interface PrintOptions {
  /** A length: "0.33mm", "13mil", "0.013in". */
  xDimension?: string;
  height?: string;
  /** EAN and UPC: "100%". */
  magnification?: string | number;
  dpi?: number;
  text?: boolean;
  quietZones?: boolean;
  /** Bar-width reduction: dots at the dpi or a length. */
  bwr?: string | number;
  foreground?: string;
  background?: string;
  rotate?: 0 | 90 | 180 | 270;
}

export type SymbologyName = string | Symbology;

/** "MAJOR.MINOR.PATCH" of the library. */
export function version(): string;
/** Every symbology: the linear ones in the order of the window's selector, then the 2D ones. */
export function symbologies(): Symbology[];
/** Encodes one datum; throws RangeError for an unknown symbology or an option value the library
 * refuses, never for the data. */
export function encode(symbology: SymbologyName, data: string, options?: EncodeOptions): Result;
/** Each string's encoded string, or with results: true each whole Result. */
export function encodeMany(symbology: SymbologyName, data: Iterable<string>,
                           options?: EncodeOptions & { results?: false }): string[];
export function encodeMany(symbology: SymbologyName, data: Iterable<string>,
                           options: EncodeOptions & { results: true }): Result[];
/** Encodes one datum and draws it at its physical size: SVG text, or the bytes of a PNG, PDF or EPS file. */
export function render(symbology: SymbologyName, data: string,
                       options?: EncodeOptions & PrintOptions & { format?: "svg" }): string;
export function render(symbology: SymbologyName, data: string,
                       options: EncodeOptions & PrintOptions & { format: "png" | "pdf" | "eps" }): Uint8Array;

export interface CsvOptions extends EncodeOptions {
  /** A number from 1 (default "1") or, with header, a header name. */
  column?: string | number;
  header?: boolean;
  /** Default true: a human_text or advice cell that a spreadsheet would run as a formula starts with '. */
  formulaGuard?: boolean;
}
export interface CsvResult {
  /** Each row with encoded, human_text and advice added, as orvane-cli encode --csv writes it. */
  csv: string;
  /** 0; 1 after a malformed row (the rows before it written); 2 for a column that cannot be chosen. */
  status: number;
  /** What orvane-cli writes on standard error for the same input: each row's diagnostics, the errors. */
  messages: string;
}
/** orvane-cli encode --csv over a CSV text. */
export function encodeCsv(symbology: SymbologyName, csv: string, options?: CsvOptions): CsvResult;

/** The first `limit` records of a CSV text as arrays of fields, read as orvane-cli encode --csv reads
 * them; throws RangeError for malformed CSV. */
export function csvRecords(csv: string, limit?: number): string[][];
/** Records as CSV text, each field quoted as orvane-cli encode --csv writes one (LF line ends). */
export function csvText(records: string[][]): string;
/** The HTML that the window's Copy puts on the clipboard for a result (beside its encoded string as
 * text/plain): the string in its family and size, spaces kept, a 2D symbol's rows as one paragraph,
 * single spaced, with no margins. */
export function richTextHtml(result: Pick<Result, "encoded" | "fontFamily" | "fontSize">): string;
/** The values of an option that takes one of a short list, as every front end takes them, and its
 * default: qr_ecc {values: ["L", "M", "Q", "H"], default: "M"}, qr_version {values: ["auto", "1", ...,
 * "40"], default: "auto"}; no values for an option that takes a flag, digits or a size. */
export function optionChoices(name: OptionName): { values: string[]; default: string };
