// The packed package, installed offline into a scratch project as a user would install it: what it
// holds, and that it works from there (the module, the drawing, the fonts and their CSS).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

const PACKAGE = fileURLToPath(new URL("..", import.meta.url));

test("npm pack makes a package that installs offline and works in a scratch project", (t) => {
  const scratch = mkdtempSync(join(tmpdir(), "orvane-pack-"));
  t.after(() => rmSync(scratch, { recursive: true, force: true }));
  const npm = (args, cwd) => execFileSync("npm", [...args, "--offline", "--no-audit", "--no-fund"],
                                          { cwd, encoding: "utf8", env: { ...process.env, npm_config_cache: join(scratch, "cache") } });
  const [packed] = JSON.parse(npm(["pack", "--json", "--pack-destination", scratch], PACKAGE));
  const files = packed.files.map((f) => f.path).sort();
  for (const wanted of ["src/index.js", "src/index.d.ts", "dist/orvane.wasm", "dist/orvane-wasm.mjs",
                        "dist/fonts/orvane-fonts.css", "dist/fonts/OFL.txt"]) {
    assert.ok(files.includes(wanted), `${wanted} in ${files.join(", ")}`);
  }
  assert.deepEqual(files.filter((f) => f.startsWith("test/") || f.endsWith(".cpp")), []);

  const project = join(scratch, "app");
  execFileSync("mkdir", ["-p", project]);
  writeFileSync(join(project, "package.json"), JSON.stringify({ name: "app", private: true, type: "module" }));
  npm(["install", join(scratch, packed.filename)], project);
  writeFileSync(join(project, "main.js"), `
    import { encode, render, symbologies } from "orvane";
    import { readFileSync } from "node:fs";
    import { createRequire } from "node:module";
    const css = readFileSync(createRequire(import.meta.url).resolve("orvane/fonts.css"), "utf8");
    const r = encode("EAN 13", "978020137962");
    console.log(JSON.stringify({ encoded: r.encoded, family: r.fontFamily, count: symbologies().length,
                                 svg: render("EAN 13", "978020137962").startsWith("<?xml"),
                                 familyInCss: css.includes('"' + r.fontFamily + '"') }));`);
  const out = JSON.parse(execFileSync("node", ["main.js"], { cwd: project, encoding: "utf8" }));
  const here = JSON.parse(execFileSync("node", ["--input-type=module", "-e", `
    import { encode, symbologies } from ${JSON.stringify(join(PACKAGE, "src/index.js"))};
    console.log(JSON.stringify({ encoded: encode("EAN 13", "978020137962").encoded, count: symbologies().length }));`],
    { encoding: "utf8" }));
  assert.deepEqual(out, { ...here, family: "KvelUPCEAN_S3", svg: true, familyInCss: true });
  for (const font of readFileSync(join(PACKAGE, "dist/fonts/orvane-fonts.css"), "utf8").matchAll(/url\("([^"]+)"\)/g)) {
    assert.equal(readFileSync(join(project, "node_modules/orvane/dist/fonts", font[1])).subarray(0, 4).toString(), "wOF2");
  }
});
