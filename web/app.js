// The page: a thin front end over the orvane package (dist/orvane-web.js, window.orvaneReady). The
// encoding, the advice, the drawing and the CSV reading and writing are the library's; this file reads
// the controls, shows the results and saves files.
"use strict";

const $ = (id) => document.getElementById(id);

/** Saves bytes or text as a file of the user's, without any request. */
function save(name, type, content) {
  const url = URL.createObjectURL(new Blob([content], { type }));
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

/** Puts text/html and text/plain on the clipboard: ClipboardItem where it exists, else a copy event. */
async function copy(html, plain) {
  if (window.ClipboardItem && navigator.clipboard?.write) {
    try {
      await navigator.clipboard.write([new ClipboardItem({
        "text/html": new Blob([html], { type: "text/html" }),
        "text/plain": new Blob([plain], { type: "text/plain" }),
      })]);
      return true;
    } catch {
      // Refused (no permission, no focus): the copy event below still works from a click.
    }
  }
  const put = (event) => {
    event.clipboardData.setData("text/html", html);
    event.clipboardData.setData("text/plain", plain);
    event.preventDefault();
  };
  document.addEventListener("copy", put, { once: true });
  const done = document.execCommand("copy");
  document.removeEventListener("copy", put);
  return done;
}

function fillSymbologies(select, rows) {
  for (const row of rows) select.add(new Option(row.name, row.name));
}

/** The ARIA tab pattern: click, or the arrow keys, Home and End on the tab list. */
function setUpTabs() {
  const tabs = [...document.querySelectorAll('[role="tab"]')];
  const show = (tab) => {
    for (const t of tabs) {
      const on = t === tab;
      t.setAttribute("aria-selected", String(on));
      t.tabIndex = on ? 0 : -1;
      $(t.getAttribute("aria-controls")).hidden = !on;
    }
    tab.focus();
  };
  for (const tab of tabs) {
    tab.addEventListener("click", () => show(tab));
    tab.addEventListener("keydown", (event) => {
      const i = tabs.indexOf(tab);
      const next = { ArrowRight: i + 1, ArrowLeft: i - 1, Home: 0, End: tabs.length - 1 }[event.key];
      if (next === undefined) return;
      event.preventDefault();
      show(tabs[(next + tabs.length) % tabs.length]);
    });
  }
}

function setUpOne(api, rows) {
  const symbology = $("symbology");
  fillSymbologies(symbology, rows);
  const row = () => rows.find((r) => r.name === symbology.value);
  let last = null;

  // The lists of the options that take one of a few values (the 2D ones) hold the library's values, its
  // default chosen.
  for (const select of document.querySelectorAll("#form select:empty")) {
    const choices = api.optionChoices(select.id);
    for (const value of choices.values) select.add(new Option(value, value, false, value === choices.default));
  }

  // Each option the symbology takes, from its control: a check box's state, a field's or a list's value
  // (an empty field leaves the option at the library's default).
  const options = () => {
    const out = {};
    for (const name of row().options) {
      const control = $(name);
      if (control.type === "checkbox") out[name] = control.checked;
      else if (control.value) out[name] = control.value;
    }
    return out;
  };

  const showNotices = (result) => {
    const list = $("notices");
    list.replaceChildren();
    for (const d of result.diagnostics) {
      const li = document.createElement("li");
      li.className = d.severity;
      const label = document.createElement("strong");
      label.textContent = d.severity === "info" ? "Note" : d.severity === "warning" ? "Warning" : "Error";
      li.append(label, " ", d.message);
      if (d.suggestion) {
        const use = document.createElement("button");
        use.type = "button";
        use.className = "use";
        const where = d.suggestion.symbology ? ` in ${d.suggestion.symbology}` : "";
        use.textContent = "Use";
        use.title = `Use ${d.suggestion.data}${where}`;
        use.setAttribute("aria-label", use.title);
        use.addEventListener("click", () => {
          if (d.suggestion.symbology) pick(d.suggestion.symbology, false);
          $("data").value = d.suggestion.data;
          update();
          $("data").focus();
        });
        li.append(" ", use);
      }
      list.append(li);
    }
    if (!result.diagnostics.length) {
      const li = document.createElement("li");
      li.className = "ok";
      li.textContent = "The data was encoded as typed.";
      list.append(li);
    }
  };

  // An option value the library refuses (a Data Matrix size it does not have) is said as an error.
  const encode = () => {
    try {
      return api.encode(symbology.value, $("data").value, options());
    } catch (e) {
      return { encoded: "", humanText: "", fontFamily: row().fontFamily, fontSize: row().fontSize, isbnText: null,
               diagnostics: [{ code: "refused", severity: "error", message: e.message, suggestion: null }] };
    }
  };

  const update = () => {
    const result = encode();
    last = { result, symbology: symbology.value, data: $("data").value, options: options() };
    const preview = $("preview");
    // A 2D symbol's lines of blocks meet at single spacing: the matrix font's line is its block. The
    // break after its last line is left out of the preview, which would show an empty line.
    const matrix = row().dimension === "matrix";
    preview.textContent = matrix ? result.encoded.replace(/\n$/, "") : result.encoded;
    preview.style.fontFamily = `'${result.fontFamily}'`;
    // A 2D symbol at 24 px: its block, four modules tall, one em, puts every module on 6 whole pixels
    // (at 16 pt a module would straddle pixels and blur).
    preview.style.fontSize = matrix ? "24px" : `${result.fontSize * 2}pt`;
    preview.classList.toggle("matrix", matrix);
    $("encoded").classList.toggle("matrix", matrix);
    $("human").textContent = result.humanText;
    $("isbn-text").hidden = !result.isbnText;
    $("isbn-text").textContent = result.isbnText ?? "";
    $("encoded").textContent = result.encoded;
    $("font-line").textContent = `Font: ${result.fontFamily}, ${result.fontSize} pt`;
    // The advisor's verdict: the library says when a symbol will not scan.
    // Nothing encoded (data no symbol holds, an option refused) scans no more than what will not scan.
    const blocked = result.diagnostics.find((d) => d.code === "not-scannable") ??
      (result.encoded ? undefined : result.diagnostics.find((d) => d.severity === "error"));
    // A symbol that scans may still carry other data than typed (characters left out, a check digit
    // replaced): it scans as its human-readable text.
    const changed = !blocked && result.diagnostics.find((d) => d.changesData);
    const badge = $("badge");
    badge.className = `badge ${blocked ? "bad" : changed ? "other" : "good"}`;
    badge.textContent = blocked ? "Will not scan" : changed ? `Scans as ${result.humanText}` : "Scannable";
    badge.title = blocked ? blocked.message
      : changed ? `It scans, but as other data than typed: ${changed.message}`
      : "The advisor found nothing that keeps a reader from reading it.";
    showNotices(result);
    $("copy-status").textContent = "";
  };

  const pick = (name, sample) => {
    symbology.value = name;
    const r = row();
    for (const label of document.querySelectorAll("#form [data-option]")) {
      label.hidden = !r.options.includes(label.dataset.option);
    }
    $("check_digit").checked = r.checkDigitDefault;
    if (sample) $("data").value = r.sampleData;
  };

  symbology.addEventListener("change", () => { pick(symbology.value, true); update(); });
  // Fields and boxes send "input" as they change; a list may send only "change" (some browsers, and a
  // choice made by script). A field's own "change" comes when it loses focus, and an update then would
  // rebuild the notices under a keyboard user tabbing to a Use button.
  $("form").addEventListener("input", (event) => { if (event.target !== symbology) update(); });
  $("form").addEventListener("change", (event) => {
    if (event.target !== symbology && event.target.tagName === "SELECT") update();
  });
  $("form").addEventListener("submit", (event) => event.preventDefault());

  $("copy-rich").addEventListener("click", async () => {
    const { result } = last;
    const done = await copy(api.richTextHtml(result), result.encoded);
    $("copy-status").textContent = done ? `Copied, set in ${result.fontFamily}.` : "The browser refused to copy.";
  });
  const download = (format) => {
    let bytes;
    try {
      bytes = api.render(last.symbology, last.data, { ...last.options, format });
    } catch (e) {
      $("copy-status").textContent = e.message;
      return;
    }
    const name = `${last.symbology.replace(/\W+/g, "-")}.${format}`;
    save(name, format === "svg" ? "image/svg+xml" : "image/png", bytes);
  };
  $("download-svg").addEventListener("click", () => download("svg"));
  $("download-png").addEventListener("click", () => download("png"));

  pick(rows[0].name, true);
  update();
  performance.mark("orvane-first-encode"); // scripts/bench.sh reads it
}

/** Bulk: a pasted column or a CSV file, one column of it encoded; the CSV goes through the library's
 * reader and orvane-cli's CSV encoder, so the download is what `orvane-cli encode --csv` writes. */
function setUpBulk(api, rows) {
  const SHOWN = 1000; // rows drawn in the table; the download and the copy hold them all
  const symbology = $("bulk-symbology");
  fillSymbologies(symbology, rows);
  let source = { csv: null, records: [] }; // csv: the dropped file's text, as it is

  const status = (text) => { $("bulk-status").textContent = text; };
  const header = () => $("bulk-header").checked;
  const columnIndex = () => Number($("bulk-column").value || 0);

  const fillColumns = () => {
    const select = $("bulk-column");
    const kept = select.value;
    select.replaceChildren();
    const first = source.records[0] ?? [];
    first.forEach((name, i) => select.add(new Option(header() ? `${i + 1}: ${name}` : `Column ${i + 1}`, String(i))));
    if ([...select.options].some((o) => o.value === kept)) select.value = kept;
  };

  const csvInput = () => source.csv ?? api.csvText(source.records);

  const refresh = () => {
    const body = $("bulk-table").tBodies[0];
    body.replaceChildren();
    const data = source.records.slice(header() ? 1 : 0);
    if (!data.length) { status(""); return; }
    const column = columnIndex();
    const values = data.map((r) => r[column] ?? "");
    const results = api.encodeMany(symbology.value, values, { results: true });
    const fragment = document.createDocumentFragment();
    results.slice(0, SHOWN).forEach((result, i) => {
      const tr = document.createElement("tr");
      const cells = [String(i + 1 + (header() ? 1 : 0)), values[i], result.encoded, result.encoded,
        result.humanText, result.diagnostics.map((d) => d.message).join("; ")];
      cells.forEach((text, c) => {
        const td = document.createElement("td");
        td.textContent = text;
        if (c === 2) {
          td.className = result.encoded.includes("\n") ? "barcode matrix" : "barcode";
          td.style.fontFamily = `'${result.fontFamily}'`;
        }
        if (c === 5 && result.diagnostics.length) td.className = "advice";
        tr.append(td);
      });
      fragment.append(tr);
    });
    body.append(fragment);
    const advised = results.filter((r) => r.diagnostics.length).length;
    status(`${results.length} rows encoded, ${advised} with advice` +
      (results.length > SHOWN ? `; the first ${SHOWN} are shown.` : "."));
  };

  const load = (csv, records) => {
    source = { csv, records };
    fillColumns();
    refresh();
  };
  const loadCsv = (text) => {
    try {
      load(text, api.csvRecords(text));
    } catch (e) {
      load(null, []);
      status(`The CSV cannot be read: ${e.message}`);
    }
  };

  $("bulk-paste").addEventListener("input", () => {
    const lines = $("bulk-paste").value.split(/\r?\n/);
    if (lines.at(-1) === "") lines.pop();
    load(null, lines.map((line) => [line]));
  });
  const readFile = (file) => file && file.text().then((text) => { $("bulk-paste").value = ""; loadCsv(text); });
  $("bulk-file").addEventListener("change", () => readFile($("bulk-file").files[0]));
  const drop = $("drop");
  drop.addEventListener("dragover", (event) => { event.preventDefault(); drop.classList.add("over"); });
  drop.addEventListener("dragleave", () => drop.classList.remove("over"));
  drop.addEventListener("drop", (event) => {
    event.preventDefault();
    drop.classList.remove("over");
    readFile(event.dataTransfer.files[0]);
  });
  drop.addEventListener("keydown", (event) => {
    if (event.key === "Enter" || event.key === " ") { event.preventDefault(); $("bulk-file").click(); }
  });
  for (const id of ["bulk-symbology", "bulk-column"]) $(id).addEventListener("change", refresh);
  $("bulk-header").addEventListener("change", () => { fillColumns(); refresh(); });

  $("bulk-csv").addEventListener("click", () => {
    if (!source.records.length) { status("Paste a column or drop a CSV first."); return; }
    const out = api.encodeCsv(symbology.value, csvInput(), { column: columnIndex() + 1, header: header() });
    if (out.status !== 0) status(out.messages.split("\n").filter((l) => !/: row \d+: (info|warning|error):/.test(l)).join(" "));
    save("encoded.csv", "text/csv", out.csv);
  });
  $("bulk-copy").addEventListener("click", async () => {
    const data = source.records.slice(header() ? 1 : 0).map((r) => r[columnIndex()] ?? "");
    const results = api.encodeMany(symbology.value, data, { results: true });
    const plain = results.map((r) => r.encoded).join("\n");
    const html = results.map((r) => `<div>${api.richTextHtml(r)}</div>`).join("");
    status(await copy(html, plain) ? `Copied ${results.length} encoded strings.` : "The browser refused to copy.");
  });
}

function setUpFonts(rows) {
  const families = [...new Set(rows.flatMap((r) => [r.fontFamily, r.extendedFontFamily]).filter(Boolean))];
  const list = $("font-list");
  for (const family of families) {
    const li = document.createElement("li");
    const a = document.createElement("a");
    a.href = `dist/fonts/${family}.ttf`;
    a.download = `${family}.ttf`;
    a.textContent = `${family}.ttf`;
    const users = rows.filter((r) => r.fontFamily === family || r.extendedFontFamily === family).map((r) => r.name);
    li.append(a, ` — ${users.join(", ")}`);
    list.append(li);
  }
}

window.orvaneReady.then((api) => {
  const rows = api.symbologies();
  $("version").textContent = api.version();
  setUpTabs();
  setUpOne(api, rows);
  setUpBulk(api, rows);
  setUpFonts(rows);
  document.body.dataset.ready = String(performance.now());
});
