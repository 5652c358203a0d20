// A first page: lists the checks and computes each at its default texts.
(async function () {
  "use strict";
  const v = await VarnockApi.load();
  const d = v.describe();
  const app = document.getElementById("app");
  app.textContent = "";
  const h = document.createElement("h1");
  h.textContent = d.program.title + " " + d.version;
  app.appendChild(h);
  for (const check of d.checks) {
    const p = document.createElement("p");
    const input = {
      texts: check.fields.map((f) => f.default_text),
      choices: check.choices.map(() => 0),
    };
    const r = v.run(check.name, input);
    p.textContent = check.title + "：" + (r.error ? r.error.message : r.writes.map((w) => w.text).join(" "));
    app.appendChild(p);
  }
  // Ready to calculate (bench/web_ready.py waits for it).
  window.varnockReadyAt = performance.now();
})();
