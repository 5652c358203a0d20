// The page's way into the calculation module (web/api.cpp): every check's
// description, a calculation, its report, saved inputs and CSV batches,
// exactly as the windows and varnock-cli give them. The page uses only this.
//
//   const v = await VarnockApi.load();   // resolves once the module is ready
//   v.describe()  -> { version, program: {...start view and box texts},
//                    colours: {blue: "#0000ff", red: ...} (the verdicts'), checks: [...] }
//                    (each check: name, title, report_title, choices, fields,
//                    boxes, groups, diagrams, rules, warns, curve: {object,
//                    width, height} in twips, or null)
//   v.run(check, input, depth?) -> the object `varnock-cli CHECK --json` prints:
//                    { check, results: [{field, text, colour?: "blue"|"red"}],
//                      message: [first, second|null] | null, details: {symbol: value},
//                      warning?, notes: [{field, option, text, value, note /* "按 5 计算" */}],
//                      warnings: [{field, text}] },
//                    and what the window shows besides:
//                    message_field: the field the message is about ("" for none),
//                    read_lines: a line per field read partly, as
//                    `varnock-cli --details` words it,
//                    curve: {axes: [[x1,y1,x2,y2], ...], segments: [...]} | null.
//                    depth: "result", "picture" (the default: the window's
//                    run, with the curve), "quantities" or "sheet".
//                    curve coordinates are twips of the check's curve box
//                    (describe().checks[i].curve), y downward.
//   v.report(check, input, {project, lift, designer, checker, approver, date})
//                 -> { text, html, style, printed, file_name } or { error }
//                    (html: the article a clipboard takes; printed: it with
//                    the running header the browser repeats on every page)
//   v.word(check, input, header) -> { parts, file_name } or { error }: the Word
//                    file of the report, as its parts in the order they are
//                    packed: { name, text } for an XML part (the same bytes
//                    as `varnock-cli CHECK ... --report FILE.docx` writes),
//                    { name, base64 } for other bytes, { name, svg, width,
//                    height } for a picture the page draws as a PNG of
//                    width × height pixels. varnockWordDownload(parts,
//                    file_name) packs and offers them.
//   v.liftWord(liftFile, header) -> the same for the report of a lift, from its
//                    lift file (a string or bytes, as `varnock-cli lift` reads
//                    it); a header line given replaces the file's; header.date
//                    is the day of the export. { error } for a file that is
//                    no lift file.
//   v.saveInputs(check, input) -> Uint8Array   the window's saved file, BOM and CRLF
//   v.openInputs(check, bytes) -> { rows: [{line, head, input}], error: string|null }
//   v.batch(check, bytes, onProgress?, fileName?) -> Promise of
//                    { output: Uint8Array /* = varnock-cli CHECK --csv */,
//                      status /* its exit status */, messages /* its stderr */ }
//                    In a page it runs in a Worker made from a Blob URL;
//                    onProgress(doneBytes, totalBytes) is told as the file is read.
//   v.batchSync(...)  the same, on this thread.
//   v.json(check, input) -> string: what `varnock-cli CHECK --json` prints
//   A lift: { header: {project, lift, designer, checker, approver},
//             items: [{ name, check, input }] }, as io/lift_file reads it.
//   v.openLift(bytes) -> { lift, error: string|null }  a lift file's bytes read
//   v.saveLift(lift) -> Uint8Array   the lift file, as the windows and varnock-cli write it
//   v.liftRows(lift, date) -> { rows: [{ cells: [名称, 校核项目, 结论, 利用率] as the
//                    windows' table shows them, colour: "blue"|"red"|null,
//                    input_error }], file_name /* the file suggested */ }
//   v.liftReport(lift, date) -> { html, style, file_name }  the lift's report
//   v.addInputFileToLift(lift, bytes, stem) -> { lift, error: string|null }:
//                    the rows of a saved input file added, named after `stem`
//   v.freeItemName(lift, name) -> the name, told apart from the items' names
//   v.picture(name) -> the diagram's SVG text (resources/NAME), or null
//   v.pictureUrl(name) -> a data: URL of it, or null
//   VarnockApi.startPictureUrl() -> a data: URL of the start view's picture
//                    the page holds, or null
//   VarnockApi.startData() -> { version, program, checks: [{name, title}] } as
//                    describe() gives them, from the page itself; null outside it
//   v.texts        = describe().program: the start view's and the boxes' texts
//   v.messageTitle = the input-error box's title; v.ok, v.cancel its buttons
//
// The page sets window.varnockReadyAt = performance.now() once a calculation
// can be run (bench/web_ready.py measures the time to it).
//
// `input` = { texts: [a string per field, in description order],
//             choices: [an item index per group of option buttons] }.
// `check` = a check's name from describe(). Files cross as bytes (a BOM kept).
(function (root) {
  "use strict";

  const OP = {
    describe: 0, run: 1, report: 2, saveInputs: 3, openInputs: 4, batch: 5, json: 6,
    word: 7, liftWord: 8,
    liftOpen: 20, liftSave: 21, liftRows: 22, liftReport: 23, liftAddFile: 24, liftFreeName: 25,
  };
  const encoder = new TextEncoder();
  const decoder = new TextDecoder("utf-8");

  // The diagrams the page holds, read when first asked for.
  let pictureTexts = null;
  function pictures() {
    if (pictureTexts) return pictureTexts;
    const node = typeof document === "undefined" ? null : document.getElementById("varnock-pictures");
    pictureTexts = node ? JSON.parse(node.textContent) : {};
    return pictureTexts;
  }

  function picture(name) {
    const all = pictures();
    return Object.prototype.hasOwnProperty.call(all, name) ? all[name] : null;
  }

  function pictureUrl(name) {
    const svg = picture(name);
    return svg === null ? null : svgUrl(svg);
  }

  // btoa() takes Latin-1: the UTF-8 bytes as characters, made a slice at a
  // time (a character a byte, one string each, costs the page's start
  // several milliseconds).
  function svgUrl(svg) {
    const bytes = encoder.encode(svg);
    let binary = "";
    for (let i = 0; i < bytes.length; i += 8192) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return "data:image/svg+xml;base64," + btoa(binary);
  }

  function Api(module) {
    this.module = module;
    this.progress = null;
    module.onBatchProgress = (done, total) => {
      if (this.progress) this.progress(done, total);
    };
    // Asked for when first needed: the first call into the module is its
    // slowest, and a page can stand without it (see startData()).
    this.description = null;
  }

  Object.defineProperties(Api.prototype, {
    texts: { get() { return this.describe().program; } },
    messageTitle: { get() { return this.texts.input_error_title; } },
    ok: { get() { return this.texts.ok; } },
    cancel: { get() { return this.texts.cancel; } },
  });

  // Calls the module with a JSON request and bytes; the status, the output
  // bytes (a copy) and the messages.
  Api.prototype.call = function (op, request, bytes) {
    const m = this.module;
    const req = encoder.encode(JSON.stringify(request));
    const data = bytes || new Uint8Array(0);
    const reqPtr = m._malloc(req.length + 1);
    const dataPtr = m._malloc(data.length + 1);
    m.HEAPU8.set(req, reqPtr);
    m.HEAPU8.set(data, dataPtr);
    const status = m._varnock_call(op, reqPtr, req.length, dataPtr, data.length);
    m._free(reqPtr);
    m._free(dataPtr);
    // Read after the call: memory may have grown during it.
    const out = m.HEAPU8.slice(m._varnock_output(), m._varnock_output() + m._varnock_output_size());
    const msg = m.HEAPU8.slice(
      m._varnock_messages(),
      m._varnock_messages() + m._varnock_messages_size()
    );
    return { status, output: out, messages: decoder.decode(msg) };
  };

  Api.prototype.callText = function (op, request, bytes) {
    return decoder.decode(this.call(op, request, bytes).output);
  };

  Api.prototype.callJson = function (op, request, bytes) {
    return JSON.parse(this.callText(op, request, bytes));
  };

  function request(check, input, more) {
    return Object.assign({ check, texts: input.texts, choices: input.choices }, more || {});
  }

  Api.prototype.describe = function () {
    if (!this.description) this.description = JSON.parse(this.callText(OP.describe, {}));
    return this.description;
  };

  Api.prototype.run = function (check, input, depth) {
    return this.callJson(OP.run, request(check, input, { depth: depth || "picture" }));
  };

  Api.prototype.report = function (check, input, header) {
    return this.callJson(OP.report, request(check, input, { header: header || {} }));
  };

  Api.prototype.word = function (check, input, header) {
    return this.callJson(OP.word, request(check, input, { header: header || {} }));
  };

  Api.prototype.liftWord = function (liftFile, header) {
    const bytes = typeof liftFile === "string" ? encoder.encode(liftFile) : liftFile;
    return this.callJson(OP.liftWord, { header: header || {} }, bytes);
  };

  Api.prototype.saveInputs = function (check, input) {
    return this.call(OP.saveInputs, request(check, input)).output;
  };

  Api.prototype.openInputs = function (check, bytes) {
    return this.callJson(OP.openInputs, { check }, bytes);
  };

  Api.prototype.json = function (check, input) {
    return this.callText(OP.json, request(check, input));
  };

  Api.prototype.openLift = function (bytes) {
    return this.callJson(OP.liftOpen, {}, bytes);
  };

  Api.prototype.saveLift = function (lift) {
    return this.call(OP.liftSave, { lift }).output;
  };

  Api.prototype.liftRows = function (lift, date) {
    return this.callJson(OP.liftRows, { lift, date: date || '' });
  };

  Api.prototype.liftReport = function (lift, date) {
    return this.callJson(OP.liftReport, { lift, date: date || '' });
  };

  Api.prototype.addInputFileToLift = function (lift, bytes, stem) {
    return this.callJson(OP.liftAddFile, { lift, stem }, bytes);
  };

  Api.prototype.freeItemName = function (lift, name) {
    return this.callJson(OP.liftFreeName, { lift, name }).name;
  };

  Api.prototype.batchSync = function (check, bytes, onProgress, fileName) {
    this.progress = onProgress || null;
    try {
      const r = this.call(OP.batch, { check, source: fileName || "input.csv" }, bytes);
      return { output: r.output, status: r.status, messages: r.messages };
    } finally {
      this.progress = null;
    }
  };

  // The worker: the module and this file, run from a Blob URL (a file://
  // page may start no worker from a file), on the WebAssembly the page
  // compiled (window.varnockWasm).
  Api.prototype.batch = function (check, bytes, onProgress, fileName) {
    const moduleNode = typeof document !== "undefined" && document.getElementById("varnock-module");
    const apiNode = typeof document !== "undefined" && document.getElementById("varnock-api");
    if (!moduleNode || !apiNode || !root.varnockWasm || typeof Worker === "undefined")
      return Promise.resolve(this.batchSync(check, bytes, onProgress, fileName));
    const body =
      moduleNode.textContent +
      "\n" +
      apiNode.textContent +
      "\nself.onmessage = async (e) => {" +
      "  const v = await VarnockApi.load(VarnockModule, e.data.wasm);" +
      "  const r = v.batchSync(e.data.check, e.data.bytes," +
      "    (done, total) => self.postMessage({ progress: [done, total] }), e.data.fileName);" +
      "  self.postMessage({ result: r }, [r.output.buffer]);" +
      "};\n";
    return root.varnockWasm.then((wasm) => new Promise((resolve, reject) => {
      const url = URL.createObjectURL(new Blob([body], { type: "text/javascript" }));
      const worker = new Worker(url);
      worker.onmessage = (e) => {
        if (e.data.progress) {
          if (onProgress) onProgress(e.data.progress[0], e.data.progress[1]);
          return;
        }
        worker.terminate();
        URL.revokeObjectURL(url);
        resolve(e.data.result);
      };
      worker.onerror = (e) => {
        worker.terminate();
        URL.revokeObjectURL(url);
        reject(e);
      };
      worker.postMessage({ check, bytes, fileName, wasm });
    }));
  };

  Api.prototype.picture = picture;
  Api.prototype.pictureUrl = pictureUrl;

  // The module on its WebAssembly compiled already.
  function instantiated(factory, compiled) {
    return new Promise((resolve, reject) => {
      factory({
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance), reject);
          return {};
        },
      }).then(resolve, reject);
    });
  }

  // Resolves with the API once the module is ready; `factory` is the
  // module's (VarnockModule in a page or worker, require()d under node),
  // `compiled` its WebAssembly.Module where a page compiled it early
  // (window.varnockWasm, a promise, in the page).
  function load(factory, compiled) {
    factory = factory || root.VarnockModule;
    compiled = compiled || root.varnockWasm;
    const made = compiled
      ? Promise.resolve(compiled).then((c) => instantiated(factory, c))
      : factory();
    return made.then((module) => new Api(module));
  }

  // What the start view shows, written into the page when it was built from
  // the same module's describe(): { version, program, checks: [{name, title}] },
  // or null outside such a page. It lets the page stand before its first call.
  function startData() {
    if (typeof document === "undefined") return null;
    const node = document.getElementById("varnock-start");
    return node ? JSON.parse(node.textContent) : null;
  }

  // The start view's picture as a data: URL, from the page itself; null
  // where it holds none.
  function startPictureUrl() {
    const node = typeof document === "undefined" ? null : document.getElementById("varnock-start-picture");
    const svg = node ? JSON.parse(node.textContent) : null;
    return svg === null ? null : svgUrl(svg);
  }

  const VarnockApi = { load, startData, startPictureUrl, picture, pictureUrl };
  root.VarnockApi = VarnockApi;
  if (typeof module !== "undefined" && module.exports) module.exports = VarnockApi;
})(typeof globalThis !== "undefined" ? globalThis : this);
