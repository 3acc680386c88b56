// What the tests share: the core's case table and orvane-cli, which every front end is compared with.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

const ROOT = fileURLToPath(new URL("../../", import.meta.url));

/** orvane-cli of the native build: ORVANE_CLI, or build/cli/orvane-cli of the tree. */
export const CLI = process.env.ORVANE_CLI ?? `${ROOT}build/cli/orvane-cli`;
if (!existsSync(CLI)) throw new Error(`no orvane-cli at ${CLI}: build the tree, or set ORVANE_CLI`);

function table(name) {
  return readFileSync(`${ROOT}tests/cases/${name}`, "utf8")
    .split("\n")
    .map((line, i) => ({ line, number: i + 1 }))
    .filter(({ line }) => line.trim() && !line.startsWith("#"))
    .map(({ line, number }) => ({ ...JSON.parse(line), number }));
}

export const cases = () => table("encode_cases.jsonl");
export const optionErrors = () => table("option_errors.jsonl");

/** A case's options text ("check_digit,addon=51995") as encode's options object. */
export function optionsOf(text) {
  const out = {};
  for (const item of text.split(",").filter(Boolean)) {
    const [name, value] = item.split("=");
    out[name] = value ?? true;
  }
  return out;
}

/** The same as orvane-cli encode flags. */
export function flagsOf(options) {
  return Object.entries(options).flatMap(([name, value]) => {
    const flag = `--${name.replaceAll("_", "-")}`;
    return value === true ? [flag] : [flag, value];
  });
}

export function cli(args, input) {
  return execFileSync(CLI, args, { input, encoding: "utf8", stdio: ["pipe", "pipe", "pipe"] });
}
