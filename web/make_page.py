#!/usr/bin/env python3
"""Writes the one self-contained page: web/page.html with its styles, the
diagrams, the module (its WebAssembly gzipped, beside MODULE_JS), the API and
the page's script inlined.

make_page.py ROOT MODULE_JS OUT_HTML
"""
import base64
import gzip
import json
import os
import pathlib
import re
import subprocess
import sys

# Runs the module under node: what the start view needs of describe(), and
# the verdicts' colours.
START_DATA = """
const [modulePath, apiPath] = process.argv.slice(1);
require(apiPath).load(require(modulePath)).then((v) => {
  const d = v.describe();
  const checks = d.checks.map((c) => ({ name: c.name, title: c.title }));
  const start = { version: d.version, program: d.program, checks };
  process.stdout.write(JSON.stringify({ start, colours: d.colours }));
});
"""


def described(module_path, api_path):
    run = subprocess.run(
        ["node", "-e", START_DATA, str(module_path.resolve()), str(api_path.resolve())],
        check=True, capture_output=True, text=True, encoding="utf-8",
    )
    return json.loads(run.stdout)


# The Word file's zip container: Debian's JSZip, as its CommonJS files, with
# pako for deflate. The browser has what its other dependencies stand in
# for: Promise for lie, and no Node streams (support.js then uses none).
NODEJS = pathlib.Path("/usr/share/nodejs")
ZIP_ENTRY = "jszip/lib/index.js"
ZIP_PACKAGES = {
    # Deflate alone: the page writes zip files and reads none.
    "pako": "pako/dist/pako_deflate.min.js",
    "setimmediate": "setimmediate/setImmediate.js",
}
ZIP_STUBS = {
    "lie": "module.exports = Promise;",
    "readable-stream": "module.exports = {};",
    "stream": "module.exports = {};",
}
REQUIRE = re.compile(r"""require\((["'])([^"']+)\1\)""")


def zip_library():
    """JSZip and what it requires, each file a function of (require, module,
    exports) under its path, with a require() that finds them: the files
    read here, so that the page needs no bundler and no network."""
    modules = {}
    todo = [ZIP_ENTRY]
    while todo:
        key = todo.pop()
        if key in modules:
            continue
        text = (NODEJS / key).read_text(encoding="utf-8") if key not in ZIP_STUBS \
            else ZIP_STUBS[key]
        links = {}
        # Comments name requires that do not run.
        code = "\n".join(line for line in text.splitlines()
                         if not line.lstrip().startswith(("//", "*", "/*")))
        for _, request in REQUIRE.findall(code):
            if request in ZIP_STUBS:
                target = request
            elif request in ZIP_PACKAGES:
                target = ZIP_PACKAGES[request]
            elif request.startswith("."):
                base = (NODEJS / key).parent / request
                found = [c for c in (base.with_name(base.name + ".js"), base / "index.js")
                         if c.is_file()]
                if not found:
                    sys.exit(f"make_page.py: {key} requires {request}, which is not there")
                target = str(found[0].resolve().relative_to(NODEJS))
            else:
                sys.exit(f"make_page.py: {key} requires {request}, which the page lacks")
            links[request] = target
            todo.append(target)
        modules[key] = (text, links)
    parts = []
    for key in sorted(modules):
        text, links = modules[key]
        parts.append(f"{json.dumps(key)}: [{json.dumps(links, sort_keys=True)}, "
                     f"function (require, module, exports) {{\n{text}\n}}]")
    return (
        "// JSZip " + json.loads((NODEJS / "jszip/package.json").read_text())["version"]
        + " and pako from Debian, as their CommonJS files.\n"
        "(function () {\n'use strict';\nconst files = {\n" + ",\n".join(parts) + "\n};\n"
        "const loaded = {};\n"
        "function load(key) {\n"
        "  if (loaded[key]) return loaded[key].exports;\n"
        "  const [links, body] = files[key];\n"
        "  const module = loaded[key] = { exports: {} };\n"
        "  body.call(globalThis, (request) => {\n"
        "    if (!(request in links)) throw new Error('no module ' + request);\n"
        "    return load(links[request]);\n"
        "  }, module, module.exports);\n"
        "  return module.exports;\n"
        "}\n"
        f"globalThis.JSZip = load({json.dumps(ZIP_ENTRY)});\n"
        "})();"
    )


# Debian's terser, which makes the library's files a third of their size.
MINIFY = """
const fs = require("fs");
require("terser").minify(fs.readFileSync(0, "utf8"), { compress: true, mangle: true,
  format: { comments: /^!/ } }).then((r) => process.stdout.write(r.code));
"""


def minified(text):
    env = dict(os.environ, NODE_PATH=str(NODEJS))
    return subprocess.run(["node", "-e", MINIFY], input=text, check=True, capture_output=True,
                          text=True, encoding="utf-8", env=env).stdout


# Unpacks and compiles the page's WebAssembly as it is read, at once, while
# the rest of the page is parsed; window.varnockWasm is the compiled module
# (VarnockApi.load() instantiates it, and hands it to the batch's worker).
START_MODULE = """window.varnockWasm = typeof DecompressionStream === 'undefined'
  ? Promise.reject(new Error('此浏览器版本过旧，不能解压计算模块'))
  : fetch('data:application/octet-stream;base64,' +
          document.getElementById('varnock-wasm').textContent.trim())
      .then((packed) => WebAssembly.compileStreaming(new Response(
        packed.body.pipeThrough(new DecompressionStream('gzip')),
        { headers: { 'Content-Type': 'application/wasm' } })));"""


def script(body, node_id, kind=None):
    # An inlined script must not close its own element early.
    if "</script" in body.lower():
        sys.exit(f"make_page.py: {node_id} holds </script")
    kind_attr = f' type="{kind}"' if kind else ""
    return f'<script id="{node_id}"{kind_attr}>\n{body}\n</script>'


def main():
    root = pathlib.Path(sys.argv[1])
    module_path = pathlib.Path(sys.argv[2])
    module = module_path.read_text(encoding="utf-8")
    out = pathlib.Path(sys.argv[3])
    web = root / "web"
    page = (web / "page.html").read_text(encoding="utf-8")

    pictures = {}
    for svg in sorted((root / "resources").glob("*.svg")):
        pictures[svg.name] = svg.read_text(encoding="utf-8")
    # "<" escaped: the JSON sits inside a script element.
    pictures_json = json.dumps(pictures, ensure_ascii=False, sort_keys=True).replace("<", "\\u003c")
    # The start view's picture, from its drawing rather than the pixels, in
    # an element of its own: the page starts without reading the diagrams.
    source = root / "resources" / "source" / "main_picture.svg"
    start_picture = source.read_text(encoding="utf-8") if source.exists() else None
    start_picture_json = json.dumps(start_picture, ensure_ascii=False).replace("<", "\\u003c")

    description = described(module_path, web / "varnock_api.js")
    # The stylesheet names each verdict's colour as var(--colour-NAME).
    colours = "".join(f" --colour-{name}: {value};" for name, value in description["colours"].items())
    style = (
        "<style>\n:root {" + colours + " }\n"
        + (web / "page.css").read_text(encoding="utf-8") + "\n</style>"
    )
    start_json = json.dumps(description["start"], ensure_ascii=False).replace("<", "\\u003c")
    # The module first of all, and started at once: its WebAssembly compiles
    # while the rest of the page is read. Gzipped, its base64 text is two
    # fifths of the plain one's; the browser unpacks it.
    wasm = module_path.with_suffix(".wasm").read_bytes()
    packed = base64.b64encode(gzip.compress(wasm, 9, mtime=0)).decode("ascii")
    head = "\n".join(
        [
            script(module, "varnock-module"),
            script(packed, "varnock-wasm", "application/octet-stream"),
            script(START_MODULE, "varnock-start-module"),
        ]
    )
    scripts = "\n".join(
        [
            script(start_json, "varnock-start", "application/json"),
            script(start_picture_json, "varnock-start-picture", "application/json"),
            script(pictures_json, "varnock-pictures", "application/json"),
            script((web / "varnock_api.js").read_text(encoding="utf-8"), "varnock-api"),
            # Run when the first Word file is packed, not while the page starts.
            script(minified(zip_library()), "varnock-zip", "text/plain"),
            script((web / "page.js").read_text(encoding="utf-8"), "varnock-page"),
        ]
    )
    for marker in ("<!--varnock:module-->", "<!--varnock:style-->", "<!--varnock:scripts-->"):
        if page.count(marker) != 1:
            sys.exit(f"make_page.py: page.html must hold {marker} once")
    page = (
        page.replace("<!--varnock:module-->", head)
        .replace("<!--varnock:style-->", style)
        .replace("<!--varnock:scripts-->", scripts)
    )
    out.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
