// The package's functions over the WebAssembly module's bindings (js/wasm/Bindings.cpp). Every decision
// about the data and the options is the library's: this file only turns an options object into the
// [name, value] pairs that the library's option parser reads, and a refusal into an exception.

/** `{check_digit: true, bearer: "rectangle"}` as the library's parser takes it; null and undefined leave
 * an option out, false is "0". camelCase names are the library's snake_case ones. */
function optionPairs(options) {
  const pairs = [];
  for (const [key, value] of Object.entries(options ?? {})) {
    if (value === undefined || value === null) continue;
    const name = key.replace(/[A-Z]/g, (c) => "_" + c.toLowerCase());
    pairs.push([name, value === true ? "1" : value === false ? "0" : String(value)]);
  }
  return pairs;
}

function symbologyName(symbology) {
  return typeof symbology === "object" && symbology !== null ? symbology.name : String(symbology);
}

function unwrap(out) {
  if (out && typeof out === "object" && !Array.isArray(out) && "error" in out) {
    throw new RangeError(out.error);
  }
  return out;
}

/** Whether a string has a surrogate without its other half. */
function hasLoneSurrogate(text) {
  return typeof text.isWellFormed === "function" ? !text.isWellFormed()
    : /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?:^|[^\uD800-\uDBFF])[\uDC00-\uDFFF]/.test(text);
}

export function makeApi(module) {
  const api = {
    version: () => module.version(),
    symbologies: () => module.symbologies(),
    encode(symbology, data, options = {}) {
      return unwrap(module.encode(symbologyName(symbology), String(data), optionPairs(options)));
    },
    encodeMany(symbology, data, options = {}) {
      const { results = false, ...rest } = options;
      const items = Array.isArray(data) && data.every((d) => typeof d === "string") ? data : Array.from(data, String);
      if (results) return unwrap(module.encodeResults(symbologyName(symbology), items, optionPairs(rest)));
      // The data cross as one block of UTF-8 and the encoded strings come back as one: a value for each
      // datum would cost more than its encode. UTF-8 cannot carry a lone surrogate, which the library
      // must see as it is, so data with one go the other way. The joined data are well formed when each
      // datum is, unless a datum ends in a high surrogate that the next one's start completes.
      const joined = items.join("");
      let split = false;
      const lengths = new Uint32Array(items.length);
      for (let i = 0; i < items.length; ++i) {
        const item = items[i];
        lengths[i] = item.length;
        const last = item.charCodeAt(item.length - 1);
        split ||= last >= 0xD800 && last <= 0xDBFF;
      }
      if (split || hasLoneSurrogate(joined)) {
        return items.map((item) => api.encode(symbology, item, rest).encoded);
      }
      const bytes = new TextEncoder().encode(joined);
      const input = module.batchInput(bytes.length, items.length);
      input.bytes.set(bytes);
      input.lengths.set(lengths);
      const out = unwrap(module.encodeBatch(symbologyName(symbology), optionPairs(rest)));
      const text = new TextDecoder().decode(out.bytes);
      const encoded = new Array(items.length);
      let begin = 0;
      for (let i = 0; i < items.length; ++i) {
        const end = out.ends[i];
        encoded[i] = text.slice(begin, end);
        begin = end;
      }
      return encoded;
    },
    render(symbology, data, options = {}) {
      const { format = "svg", ...rest } = options;
      const out = unwrap(module.render(symbologyName(symbology), String(data), format, optionPairs(rest)));
      return format === "svg" ? new TextDecoder().decode(out.bytes) : out.bytes;
    },
    encodeCsv(symbology, csv, options = {}) {
      const { column = "1", header = false, formulaGuard = true, ...rest } = options;
      return unwrap(
        module.encodeCsv(symbologyName(symbology), optionPairs(rest), String(csv), String(column), !!header,
                         !formulaGuard),
      );
    },
    /** The first `limit` records of a CSV text, as the command line's CSV reader reads them. */
    csvRecords(csv, limit = Number.MAX_SAFE_INTEGER) {
      return unwrap(module.csvRecords(String(csv), Math.min(limit, 2 ** 32 - 1)));
    },
    /** {values, default} of an option that takes one of a short list (qr_ecc, qr_version, ...). */
    optionChoices: (name) => module.optionChoices(String(name)),
    /** The clipboard's HTML for a result, as the window's Copy writes it. */
    richTextHtml(result) {
      return module.richTextHtml(String(result.encoded), String(result.fontFamily), Number(result.fontSize));
    },
    /** Records as CSV text, each field quoted as orvane-cli encode --csv writes one. */
    csvText(records) {
      return module.csvText(records.map((r) => r.map(String)));
    },
  };
  return api;
}
