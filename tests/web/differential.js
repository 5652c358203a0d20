// The browser module against the native command line, case by case: every
// result text, colour, message, note and report text must be the same; the
// full-precision quantities (--json details) are counted where they differ
// (the browser's C library computes acos, tan and pow in its own way).
//
// node differential.js --module build-web/varnock_module.js --api web/varnock_api.js
//   --reference build/tests/varnock_web_reference --cli build/cli/varnock-cli
//   --corpus tests/fuzz/corpus [--cases 10000] [--seed 1] [--check NAME] [--work DIR]
//
// Cases per check: the fuzz seeds (worked examples, one case per option
// state, the edge cases) as they are, then random ones made from them with
// texts read by their leading value, blanks, full-width forms, '1e400',
// empty fields and other values. Every case also goes, as one CSV file per
// check, through `varnock-cli CHECK --csv` and the module's batch, which must
// give the same bytes.
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawnSync } = require("child_process");

function options() {
  const a = process.argv.slice(2);
  const o = { cases: 10000, seed: 1, check: null, work: null, spot: 25 };
  for (let i = 0; i < a.length; i += 2) {
    const name = a[i].replace(/^--/, "");
    o[name] = ["cases", "seed", "spot"].includes(name) ? Number(a[i + 1]) : a[i + 1];
  }
  for (const need of ["module", "api", "reference", "cli", "corpus"])
    if (!o[need]) {
      console.error("differential.js: --" + need + " is required");
      process.exit(2);
    }
  return o;
}

// A small seeded generator (mulberry32): the same cases on every machine.
function generator(seed) {
  let s = seed >>> 0;
  const next = () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    next,
    below: (n) => Math.floor(next() * n),
    pick: (list) => list[Math.floor(next() * list.length)],
  };
}

const EDGE_TEXTS = [
  "", " ", "  ", "0", "-0", "-1", "+5", ".5", "5.", "1e3", "1E3", "1e400", "-1e400", "1e-400",
  "1e-310", "1e308", "1.7976931348623157e308", "１２", "５", "２.５", "5５", "5，5", "12abc",
  " 5", "5 ", "\t5", "abc", "5e", "1.5.5", "1,000", "0x10", "nan", "inf", "0.0001",
  "99999999999999999999", "5\"", "\"5\"", "-", "+", "e5", "5e-", "0.000e999", "1e22", "1e23",
  "123456789012345678", "0.1", "0.2", "0.3",
];
const SUFFIXES = ["，5", "mm", " kg", "abc", "。", "５", ",5", "e", " ", "T"];

// The seeds of the checks' fuzz harness for a check: the check's byte, an
// options byte, then the texts of the fields a calculation reads, between
// NUL bytes.
function seedInputs(check, corpus) {
  const dir = path.join(corpus, "check_fuzzer", check.name);
  const reads = check.fields.map((f, i) => (f.option ? i : -1)).filter((i) => i >= 0);
  const inputs = [];
  const files = fs.existsSync(dir) ? fs.readdirSync(dir).sort() : [];
  for (const file of files) {
    const bytes = fs.readFileSync(path.join(dir, file)).subarray(1);
    const input = defaults(check);
    if (bytes.length > 0) {
      let byte = bytes[0];
      check.choices.forEach((c, k) => {
        input.choices[k] = byte % c.items.length;
        byte = Math.floor(byte / c.items.length);
      });
      const texts = bytes.subarray(1).toString("utf8").split("\0");
      if (bytes.length > 1)
        texts.forEach((t, n) => {
          if (n < reads.length) input.texts[reads[n]] = t;
        });
    }
    inputs.push(input);
  }
  return inputs;
}

function defaults(check) {
  return { texts: check.fields.map((f) => f.default_text), choices: check.choices.map(() => 0) };
}

function numberNear(rng, base) {
  const value = Number.isFinite(base) && base !== 0 ? base : 1 + rng.below(500);
  const scaled = value * (0.2 + 4 * rng.next());
  return scaled.toFixed(rng.below(4));
}

function randomText(rng, field, base) {
  if (field.items.length > 0 && rng.next() < 0.7) {
    const item = rng.pick(field.items);
    return rng.next() < 0.8 ? item : item.toLowerCase();
  }
  const r = rng.next();
  const baseValue = parseFloat(base);
  if (r < 0.45) return numberNear(rng, baseValue);
  if (r < 0.6) return String(rng.below(2000));
  if (r < 0.85) return rng.pick(EDGE_TEXTS);
  return numberNear(rng, baseValue) + rng.pick(SUFFIXES);
}

function makeCases(check, seeds, count, rng) {
  const cases = seeds.slice(0, count).map((s) => ({ texts: s.texts.slice(), choices: s.choices.slice() }));
  const bases = seeds.length > 0 ? seeds : [defaults(check)];
  while (cases.length < count) {
    const base = rng.pick(bases);
    const input = { texts: base.texts.slice(), choices: base.choices.slice() };
    check.choices.forEach((c, k) => {
      if (rng.next() < 0.5) input.choices[k] = rng.below(c.items.length);
    });
    const change = 0.1 + 0.5 * rng.next();
    check.fields.forEach((f, i) => {
      if (f.option && rng.next() < change) input.texts[i] = randomText(rng, f, base.texts[i]);
    });
    cases.push(input);
  }
  return cases;
}

function csvField(text) {
  return /[",\r\n]/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
}

// The cases as a batch file: a column per option, a row per case, and a
// few rows the batch must report as bad.
function batchFile(check, cases, rng) {
  const columns = [];
  check.choices.forEach((c, k) => columns.push({ choice: k, name: c.option }));
  check.fields.forEach((f, i) => {
    if (f.option) columns.push({ field: i, name: f.option });
  });
  const lines = [columns.map((c) => c.name).join(",")];
  cases.forEach((input, n) => {
    const row = columns.map((c) =>
      csvField(
        c.choice !== undefined ? check.choices[c.choice].items[input.choices[c.choice]].value : input.texts[c.field]
      )
    );
    lines.push(row.join(","));
    if (n % 997 === 5) lines.push(row.slice(1).join(",")); // a field short
    if (n % 1499 === 7) lines.push('"' + row.join(",")); // a quote left open till the next line
  });
  const eol = rng.next() < 0.5 ? "\r\n" : "\n";
  return Buffer.from("\ufeff" + lines.join(eol) + eol, "utf8");
}

// JSON with the keys of every object in order: equal values, equal texts.
function canonical(value) {
  if (Array.isArray(value)) return "[" + value.map(canonical).join(",") + "]";
  if (value !== null && typeof value === "object")
    return "{" + Object.keys(value).sort().map((k) => JSON.stringify(k) + ":" + canonical(value[k])).join(",") + "}";
  return JSON.stringify(value);
}

function same(a, b) {
  return canonical(a) === canonical(b);
}

// A number shown with 14 or more significant digits ("7.71298269711924E+16"),
// as it would read with 12: where the module's acos or tan differs from the
// native one in the last bit, such a figure may differ in its last digit.
function withoutLastDigits(text) {
  return text.replace(/-?\d+(?:\.\d+)?(?:E[+-]\d+)?/g, (n) => {
    const digits = n.replace(/^-/, "").replace(/E.*$/, "").replace(".", "").replace(/^0+/, "");
    return digits.length >= 14 ? Number(n).toPrecision(12) : n;
  });
}

async function main() {
  const o = options();
  const VarnockApi = require(path.resolve(o.api));
  const v = await VarnockApi.load(require(path.resolve(o.module)));
  const work = o.work || fs.mkdtempSync(path.join(os.tmpdir(), "varnock-differential-"));
  const rng = generator(o.seed);
  const header = { project: "工程", lift: "L-1", designer: "甲", checker: "乙", date: "2026-12-13" };
  let failures = 0;
  const shown = [];
  const fail = (what) => {
    failures++;
    if (failures <= 20) console.error("DIFFERENT: " + what);
  };

  for (const check of v.describe().checks) {
    if (o.check && check.name !== o.check) continue;
    const started = Date.now();
    const cases = makeCases(check, seedInputs(check, o.corpus), o.cases, rng);

    // The native side, in one process.
    const requests = cases.map((c) => JSON.stringify({ check: check.name, texts: c.texts, choices: c.choices }));
    const ref = spawnSync(o.reference, [], { input: requests.join("\n") + "\n", maxBuffer: 1 << 30 });
    if (ref.status !== 0) throw new Error("the reference failed: " + ref.stderr);
    const native = ref.stdout.toString("utf8").trimEnd().split("\n").map((l) => JSON.parse(l));
    if (native.length !== cases.length) throw new Error("the reference gave " + native.length + " lines");

    let details = 0;
    let reports = 0;
    let lastDigits = 0;
    cases.forEach((input, n) => {
      const label = check.name + " " + JSON.stringify(input);
      const moduleJson = v.json(check.name, input);
      const nj = JSON.parse(native[n].json);
      const mj = JSON.parse(moduleJson);
      const detailsDiffer = !same(nj.details, mj.details);
      if (detailsDiffer) details++;
      const rest = (j) => Object.assign({}, j, { details: null });
      if (!same(rest(nj), rest(mj))) {
        // Counted apart, not failed: a figure shown at 15 significant digits
        // that differs only in its last digits, in a case whose quantities
        // differ in their last bits.
        const near = (j) => withoutLastDigits(JSON.stringify(rest(j)));
        if (detailsDiffer && near(nj) === near(mj)) {
          lastDigits++;
          if (lastDigits <= 3) console.error("last digits: " + label + "\n  native " + native[n].json + "  module " + moduleJson);
        } else {
          fail(label + "\n  native " + native[n].json + "  module " + moduleJson);
        }
      }

      // What the page shows, from the window's run: the boxes, colours,
      // message, notes and warnings of that JSON.
      const run = v.run(check.name, input);
      for (const key of ["check", "results", "message", "notes", "warnings"])
        if (!same(run[key], mj[key])) fail(label + ": the page's " + key + " " + JSON.stringify(run[key]));
      const onField = check.fields.some((f) => f.object === run.message_field);
      if (run.message_field !== "" && (run.message === null || !onField))
        fail(label + ": the page's message field " + JSON.stringify(run.message_field));

      // The saved input file, byte for byte, and the case again on opening it.
      const saved = v.saveInputs(check.name, input);
      if (Buffer.compare(Buffer.from(saved), Buffer.from(native[n].saved, "utf8")) !== 0)
        fail(label + ": saved file " + Buffer.from(saved).toString("utf8"));
      const opened = v.openInputs(check.name, saved);
      if (opened.error || opened.rows.length !== 1 || !same(opened.rows[0].input, input))
        fail(label + ": opened again as " + JSON.stringify(opened));

      const report = v.report(check.name, input, header);
      if (native[n].report === null) {
        if (!report.error) fail(label + ": a report after an input error");
      } else {
        reports++;
        const lastBits = detailsDiffer && withoutLastDigits(report.text) === withoutLastDigits(native[n].report);
        if (report.text !== native[n].report && !lastBits)
          fail(label + ": report\n" + native[n].report + "\n---\n" + report.text);
      }
    });

    // A few cases through the real program, to show the reference is it.
    for (let n = 0; n < Math.min(o.spot, cases.length); n++) {
      const input = cases[n];
      const args = [check.name, "--json"];
      check.choices.forEach((c, k) => args.push("--" + c.option + "=" + c.items[input.choices[k]].value));
      check.fields.forEach((f, i) => {
        if (f.option) args.push("--" + f.option + "=" + input.texts[i]);
      });
      const cli = spawnSync(o.cli, args);
      if (cli.stdout.toString("utf8") !== native[n].json) fail(check.name + " varnock-cli --json " + args.join(" "));
    }

    // The batch, byte for byte, with the status and the complaints.
    const file = path.join(work, check.name + ".csv");
    const bytes = batchFile(check, cases, rng);
    fs.writeFileSync(file, bytes);
    const cli = spawnSync(o.cli, [check.name, "--csv", file], { maxBuffer: 1 << 30 });
    const batch = v.batchSync(check.name, new Uint8Array(bytes), null, file);
    if (cli.status !== batch.status) fail(check.name + " batch status " + cli.status + " / " + batch.status);
    let batchLastDigits = 0;
    if (Buffer.compare(cli.stdout, Buffer.from(batch.output)) !== 0) {
      const want = cli.stdout.toString("utf8").split("\n");
      const got = Buffer.from(batch.output).toString("utf8").split("\n");
      if (want.length !== got.length) fail(check.name + " batch output: " + got.length + " lines, not " + want.length);
      else
        want.forEach((line, k) => {
          if (line === got[k]) return;
          if (withoutLastDigits(line) === withoutLastDigits(got[k])) batchLastDigits++;
          else fail(check.name + " batch line " + (k + 1) + ":\n  native " + line + "\n  module " + got[k]);
        });
    }
    if (cli.stderr.toString("utf8") !== batch.messages) fail(check.name + " batch messages " + batch.messages);

    // Files opened as a window opens them: the batch file (many rows, some
    // bad), bytes that are no CSV, and another check's saved file.
    const others = v.describe().checks.filter((c) => c.name !== check.name);
    const other = others[rng.below(others.length)];
    const files = [
      [file, bytes],
      [path.join(work, "noise.csv"), Buffer.from(Array.from({ length: 300 }, () => rng.below(256)))],
      [path.join(work, "other.csv"), Buffer.from(v.saveInputs(other.name, defaults(other)))],
    ];
    for (const [name, content] of files) {
      fs.writeFileSync(name, content);
      const r = spawnSync(o.reference, [], { input: JSON.stringify({ check: check.name, open: name }) + "\n" });
      const want = JSON.parse(r.stdout.toString("utf8")).open;
      const got = v.openInputs(check.name, new Uint8Array(content));
      if (!same(got, want)) fail(check.name + " opening " + path.basename(name) + ": " + JSON.stringify(got).slice(0, 300));
    }

    shown.push({
      check: check.name,
      cases: cases.length,
      reports,
      lastDigits,
      batchLastDigits,
      detailsDiffering: details,
      rate: (100 * details) / cases.length,
      seconds: (Date.now() - started) / 1000,
    });
  }
  for (const s of shown)
    console.log(
      `${s.check}: ${s.cases} cases (${s.reports} with a report), ` +
        `full-precision details differing in ${s.detailsDiffering} (${s.rate.toFixed(3)} %), ` +
        `of which ${s.lastDigits} show a 15-digit figure differing in its last digits ` +
        `(batch rows: ${s.batchLastDigits}), ${s.seconds.toFixed(1)} s`
    );
  console.log(failures === 0 ? "no differences in texts, colours, messages, notes, reports or batches" : failures + " differences");
  if (!o.work) fs.rmSync(work, { recursive: true, force: true });
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(String(e && e.stack ? e.stack : e).slice(0, 2000));
  process.exit(2);
});
