#!/usr/bin/python3
"""How soon the browser edition can calculate: the time from navigation to
the moment varnock.html can run a calculation, beside a page that holds only
the same inlined module, as the page inlines, starts and loads it (the
yardstick: no page can be ready before its module is), in headless Chromium
from file://, each run in a fresh browser. Also the file's size, raw and
gzipped. Not a test.

    /usr/bin/python3 bench/web_ready.py [BUILD_WEB_DIR] [RUNS]   (build-web, 3)
    /usr/bin/python3 bench/web_ready.py PAGE.html [RUNS]         (another build's page)

A page tells it is ready by setting window.varnockReadyAt to
performance.now() (milliseconds since navigation began).
"""
import gzip
import pathlib
import re
import statistics
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

BARE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>module only</title></head><body>
{module}
<script>
VarnockApi.load().then(function () {{ window.varnockReadyAt = performance.now(); }});
</script>
</body></html>
"""

# The page's module: its script, its WebAssembly, the script that starts it
# and the API that loads it.
MODULE_SCRIPTS = re.compile(
    r'<script id="varnock-(?:module|wasm|start-module|api)"[^>]*>.*?</script>', re.S)


def ready_ms(url):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-extensions",
                "--window-size=1366,768"):
        options.add_argument(arg)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.get(url)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            at = driver.execute_script("return window.varnockReadyAt")
            if at is not None:
                return float(at)
            time.sleep(0.01)
        raise SystemExit(f"web_ready.py: {url} never became ready")
    finally:
        driver.quit()


def main():
    given = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build-web").resolve()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    page = given if given.suffix == ".html" else given / "varnock.html"
    module = "\n".join(MODULE_SCRIPTS.findall(page.read_text(encoding="utf-8")))
    raw = page.read_bytes()
    print(f"varnock.html: {len(raw)} bytes, {len(gzip.compress(raw, 9))} gzipped")

    with tempfile.TemporaryDirectory() as tmp:
        bare = pathlib.Path(tmp) / "module_only.html"
        bare.write_text(BARE.format(module=module), encoding="utf-8")
        times = {"varnock.html": [], "module only": []}
        for run in range(runs):
            # Alternating which goes first, so neither always meets a warmer cache.
            order = [("varnock.html", page), ("module only", bare)]
            if run % 2:
                order.reverse()
            for name, path in order:
                times[name].append(ready_ms(path.as_uri()))
            page_ms = times["varnock.html"][-1]
            bare_ms = times["module only"][-1]
            print(f"run {run + 1}: varnock.html {page_ms:.0f} ms, module only {bare_ms:.0f} ms, "
                  f"ratio {page_ms / bare_ms:.2f}")
        page_median = statistics.median(times["varnock.html"])
        bare_median = statistics.median(times["module only"])
        print(f"median: varnock.html {page_median:.0f} ms, module only {bare_median:.0f} ms, "
              f"ratio {page_median / bare_median:.2f}")
        # Each run's two pages met the same load: on a busy machine the
        # median of their ratios says more than the ratio of the medians.
        ratios = [p / b for p, b in zip(times["varnock.html"], times["module only"])]
        print(f"median of the runs' ratios: {statistics.median(ratios):.2f}")


if __name__ == "__main__":
    main()
