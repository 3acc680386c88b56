// encode, encodeMany and encodeCsv against orvane-cli on the core's case table: the WebAssembly build
// must give what the native library gives, diagnostics and their sentences included.
import assert from "node:assert/strict";
import { test } from "node:test";

import * as orvane from "../src/index.js";
import { cases, cli, flagsOf, optionErrors, optionsOf } from "./support.js";

/** orvane-cli encode --json of one case, as the JavaScript Result would read it. */
function cliResult(c) {
  const options = optionsOf(c.options);
  const line = cli(["encode", "--json", "--input", "jsonl", "-s", c.symbology, ...flagsOf(options)],
                   JSON.stringify(c.data) + "\n");
  const json = JSON.parse(line);
  return {
    encoded: json.encoded,
    humanText: json.human_text,
    fontFamily: json.font_family,
    fontSize: json.font_size,
    isbnText: json.isbn_hyphenated || null,
    diagnostics: json.diagnostics.map(({ changes_data: changesData, ...d }) => ({
      ...d,
      changesData,
      // orvane-cli names the symbology of every suggestion; the package leaves out the same one.
      suggestion: d.suggestion && { data: d.suggestion.data,
                                   symbology: d.suggestion.symbology === json.symbology ? null
                                                                                        : d.suggestion.symbology },
    })),
  };
}

test("encode gives orvane-cli's result and the table's, for every case", () => {
  for (const c of cases()) {
    const got = orvane.encode(c.symbology, c.data, optionsOf(c.options));
    assert.deepEqual(got, cliResult(c), `line ${c.number}: ${c.symbology} ${JSON.stringify(c.data)}`);
    assert.deepEqual([got.encoded, got.humanText], [c.encoded, c.human_text], `line ${c.number}`);
    assert.deepEqual(got.diagnostics.map((d) => [d.code, d.severity]),
                     c.codes.map((code, i) => [code, c.severities[i]]), `line ${c.number}`);
    if ("isbn_text" in c) assert.equal(got.isbnText, c.isbn_text, `line ${c.number}`);
  }
});

test("encodeMany gives each datum's encode, on the batch path and off it", () => {
  const bySymbology = new Map();
  for (const c of cases().filter((c) => c.options === "")) {
    if (!bySymbology.has(c.symbology)) bySymbology.set(c.symbology, []);
    bySymbology.get(c.symbology).push(c.data);
  }
  for (const [symbology, data] of bySymbology) {
    // Clean rows of the table take the batch path, the others go through encode; twice each, in turn,
    // and once more beside lone surrogates, which UTF-8 cannot carry.
    const items = [...data, ...data];
    // A lone surrogate inside a datum, and two at the ends of neighbours, which joined would make a pair.
    for (const odd of [["1\uD8002"], ["A\uD83D", "\uDE00B"]]) {
      assert.deepEqual(orvane.encodeMany(symbology, [...data, ...odd]),
                       [...data, ...odd].map((d) => orvane.encode(symbology, d).encoded), symbology);
    }
    const expected = items.map((d) => orvane.encode(symbology, d).encoded);
    assert.deepEqual(orvane.encodeMany(symbology, items), expected, symbology);
    assert.deepEqual(orvane.encodeMany(symbology, items, { results: true }),
                     items.map((d) => orvane.encode(symbology, d)), symbology);
  }
});

test("symbologies are orvane-cli's list, in its order, each taken by encode as a name or a row", () => {
  const names = orvane.symbologies().map((s) => s.name);
  const listed = cli(["list"]);
  assert.deepEqual(names.map((n) => listed.indexOf(n)), names.map((n) => listed.indexOf(n)).sort((a, b) => a - b));
  assert.ok(names.every((n) => listed.includes(n)));
  for (const s of orvane.symbologies()) {
    assert.deepEqual(orvane.encode(s, s.sampleData), orvane.encode(s.name, s.sampleData), s.name);
    assert.equal(orvane.encode(s, s.sampleData).fontFamily, s.fontFamily, s.name);
  }
});

test("encodeCsv writes what orvane-cli encode --csv writes, exit status and messages included", () => {
  const csv = 'sku,number,note\r\nA1,978020137962,"a ""quoted"" note, with a comma"\r\n' +
    "B2,=1+2,formula\r\nC3,97802013796,\r\nD4,12345678901234567,last row without a line end";
  const runs = [
    ["EAN 13", { column: "number", header: true }, ["--column", "number", "--header"]],
    ["EAN 13", { column: 2, header: true, formulaGuard: false }, ["--column", "2", "--header", "--no-formula-guard"]],
    ["Code 128 Auto", { column: 3 }, ["--column", "3"]],
    ["EAN 13", { column: "missing", header: true }, ["--column", "missing", "--header"]],
    ["EAN 13", {}, []],
  ];
  for (const [symbology, options, flags] of runs) {
    const got = orvane.encodeCsv(symbology, csv, options);
    let expected;
    try {
      expected = { csv: cli(["encode", "--csv", "-s", symbology, ...flags], csv), status: 0 };
    } catch (e) {
      expected = { csv: e.stdout, status: e.status };
    }
    assert.deepEqual({ csv: got.csv, status: got.status }, expected, `${symbology} ${flags.join(" ")}`);
  }
  const malformed = orvane.encodeCsv("EAN 13", 'a,"open\n1,2\n');
  assert.equal(malformed.status, 1);
  assert.match(malformed.messages, /row 1/);
});

test("options the library refuses, and unknown symbologies, throw its sentence", () => {
  for (const c of optionErrors()) {
    assert.throws(() => orvane.encode(c.symbology, "1", { [c.option]: c.value }), { message: c.message });
  }
  assert.throws(() => orvane.encode("EAN 14", "1"), /did you mean "EAN 13"/);
  assert.throws(() => orvane.encode("Code 39", "1", { isbn: "isbn" }), /isbn is for "EAN 13" only/);
  assert.throws(() => orvane.render("EAN 13", "1", { format: "gif" }), /format is/);
  assert.throws(() => orvane.render("EAN 13", "1", { xDimension: "wide" }), RangeError);
});
