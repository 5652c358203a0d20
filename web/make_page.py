#!/usr/bin/env python3
"""Writes the one self-contained page: web/page.html with its styles, the
diagrams, the module, the API and the page's script inlined.

make_page.py ROOT MODULE_JS OUT_HTML
"""
import json
import pathlib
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
    # The start view's picture, from its drawing rather than the pixels.
    source = root / "resources" / "source" / "main_picture.svg"
    if source.exists():
        pictures[source.name] = source.read_text(encoding="utf-8")
    # "<" escaped: the JSON sits inside a script element.
    pictures_json = json.dumps(pictures, ensure_ascii=False, sort_keys=True).replace("<", "\\u003c")

    description = described(module_path, web / "varnock_api.js")
    # The stylesheet names each verdict's colour as var(--colour-NAME).
    colours = "".join(f" --colour-{name}: {value};" for name, value in description["colours"].items())
    style = (
        "<style>\n:root {" + colours + " }\n"
        + (web / "page.css").read_text(encoding="utf-8") + "\n</style>"
    )
    start_json = json.dumps(description["start"], ensure_ascii=False).replace("<", "\\u003c")
    # The module first of all, and started at once: its WebAssembly compiles
    # while the rest of the page is read.
    head = "\n".join(
        [
            script(module, "varnock-module"),
            script("window.varnockModule = VarnockModule();", "varnock-start-module"),
        ]
    )
    scripts = "\n".join(
        [
            script(start_json, "varnock-start", "application/json"),
            script(pictures_json, "varnock-pictures", "application/json"),
            script((web / "varnock_api.js").read_text(encoding="utf-8"), "varnock-api"),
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
