// orvane: barcode-font strings for every symbology of liborvane, with its diagnostics and its drawing,
// from the library's WebAssembly build. The module is ready when this file's import resolves.
import createOrvane from "../dist/orvane-wasm.mjs";
import { makeApi } from "./api.js";

async function wasmBytes() {
  const url = new URL("../dist/orvane.wasm", import.meta.url);
  if (typeof process === "object" && process.versions?.node) {
    const { readFile } = await import("node:fs/promises");
    return readFile(url);
  }
  const response = await fetch(url);
  if (!response.ok) throw new Error(`orvane: ${url} could not be loaded (${response.status})`);
  return new Uint8Array(await response.arrayBuffer());
}

const api = makeApi(await createOrvane({ wasmBinary: await wasmBytes() }));

export const { version, symbologies, encode, encodeMany, render, encodeCsv, csvRecords, csvText, richTextHtml,
  optionChoices } = api;
