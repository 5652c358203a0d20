#!/usr/bin/env python3
"""Writes the one self-contained page: web/page.html with its styles, the
diagrams, the module, the API and the page's script inlined.

make_page.py ROOT MODULE_JS OUT_HTML
"""
import json
import pathlib
import sys


def script(body, node_id, kind=None):
    # An inlined script must not close its own element early.
    if "</script" in body.lower():
        sys.exit(f"make_page.py: {node_id} holds </script")
    kind_attr = f' type="{kind}"' if kind else ""
    return f'<script id="{node_id}"{kind_attr}>\n{body}\n</script>'


def main():
    root = pathlib.Path(sys.argv[1])
    module = pathlib.Path(sys.argv[2]).read_text(encoding="utf-8")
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

    style = "<style>\n" + (web / "page.css").read_text(encoding="utf-8") + "\n</style>"
    scripts = "\n".join(
        [
            script(pictures_json, "varnock-pictures", "application/json"),
            script(module, "varnock-module"),
            script((web / "varnock_api.js").read_text(encoding="utf-8"), "varnock-api"),
            script((web / "page.js").read_text(encoding="utf-8"), "varnock-page"),
        ]
    )
    for marker in ("<!--varnock:style-->", "<!--varnock:scripts-->"):
        if page.count(marker) != 1:
            sys.exit(f"make_page.py: page.html must hold {marker} once")
    page = page.replace("<!--varnock:style-->", style).replace("<!--varnock:scripts-->", scripts)
    out.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
