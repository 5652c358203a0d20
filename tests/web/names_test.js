// The browser edition builds every calculator from the descriptions: no file
// of web/ names a check, an object or a caption of one.
//
// node names_test.js --module build-web/varnock_module.js --api web/varnock_api.js --web web
"use strict";

const fs = require("fs");
const path = require("path");

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];

function namesOf(d) {
  const names = new Set();
  const caption = (c) => {
    // Without the colon and padding a window puts after it.
    const bare = c.replace(/[：:\s]+$/u, "").replace(/\s+/gu, " ").trim();
    if (bare.length >= 2) names.add(bare);
  };
  for (const check of d.checks) {
    names.add(check.name);
    caption(check.title);
    caption(check.report_title);
    for (const c of check.choices) {
      caption(c.caption);
      for (const item of c.items) {
        names.add(item.object);
        caption(item.caption);
      }
    }
    for (const list of [check.fields, check.boxes, check.groups])
      for (const x of list) {
        names.add(x.object);
        caption(x.caption);
      }
    for (const x of check.diagrams) names.add(x.object);
    for (const x of check.notes) {
      names.add(x.object);
      caption(x.text);
    }
    if (check.curve) names.add(check.curve.object);
  }
  return names;
}

function escape(s) {
  return s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

(async () => {
  const VarnockApi = require(path.resolve(args.api));
  const v = await VarnockApi.load(require(path.resolve(args.module)));
  const names = namesOf(v.describe());
  let found = 0;
  for (const file of fs.readdirSync(args.web).sort()) {
    const full = path.join(args.web, file);
    if (!fs.statSync(full).isFile()) continue;
    const text = fs.readFileSync(full, "utf8");
    for (const name of names) {
      // A Latin name as a word of its own ("lug", "Text6"), a caption anywhere.
      const pattern = /^[A-Za-z0-9_-]+$/.test(name)
        ? new RegExp("(^|[^A-Za-z0-9_])" + escape(name) + "($|[^A-Za-z0-9_])")
        : new RegExp(escape(name));
      const m = pattern.exec(text);
      if (m) {
        found++;
        const line = text.slice(0, m.index).split("\n").length;
        console.error(`${full}:${line}: names "${name}"`);
      }
    }
  }
  console.log(`${names.size} names of the descriptions looked for in ${args.web}: ${found} found`);
  process.exit(found === 0 ? 0 : 1);
})();
