#!/usr/bin/python3
"""The built page in headless Chromium, opened from a file:// URL with the
network off: each check's worked example typed key by key and computed, an
input error and where the focus goes after OK, an option change showing its
fields, the windows' tab order, option rules and notes, saved inputs opened
again, the report view, and a 360-pixel-wide
phone screen with nothing to scroll sideways.

page_test.py PATH/TO/varnock.html [unittest arguments]
"""
import base64
import json
import os
import re
import pathlib
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException, TimeoutException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

PAGE = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else "build-web/varnock.html").resolve()
# The native command line, for the batch's bytes.
CLI = os.environ.get("VARNOCK_CLI")

BLUE, RED = "rgba(0, 0, 255, 1)", "rgba(255, 0, 0, 1)"
INVALID = "输入参数存在字符或空格等\n 非数字数值,请重新输入!"

# The native reference program, which gives the worked examples.
REFERENCE = os.environ.get("VARNOCK_REFERENCE", str(
    pathlib.Path(__file__).resolve().parents[2] / "build/tests/web/varnock_web_reference"))


def worked_examples():
    """The worked examples of tests/cases.h, one of every check in the list's
    order: the check, its inputs by the command line's option names, the result
    boxes' texts and the verdict's box and colour, worked out by hand from the
    formulas (the same cases the native tests compute)."""
    out = subprocess.run([REFERENCE, "--worked-examples"], capture_output=True, check=True,
                         text=True).stdout
    return [(e["check"], dict(e["options"]), dict(e["shown"]),
             (e["verdict"][0], BLUE if e["verdict"][1] == "blue" else RED)
             if e["verdict"] else None)
            for e in json.loads(out)]


EXAMPLES = worked_examples()


def example(check):
    """The worked example of a check."""
    return next(e for e in EXAMPLES if e[0] == check)


# Failing cases whose verdicts end with long figures: the bolts needed, the
# spreader's slenderness.
FAILING = [
    ("bolt", {"count": "2", "load": "60"}),
    ("spreader", {"lower-spacing": "8000", "rope-length": "3000", "upper-spacing": "3000",
                  "h1": "100", "diameter": "219", "wall": "8", "load": "50"}),
    ("weld", {"position": "upright", "form": "fillet", "load": "50", "length": "200", "leg": "8",
              "offset": "100"}),
]

# Each shown result box: its object, its text, and whether the text lies
# wholly inside the box (neither cut nor spilling out of it).
BOXES_WHOLE = """
  return [...document.querySelectorAll('#calculator .box')].filter((b) => b.offsetParent !== null)
    .map((b) => {
      const range = document.createRange();
      range.selectNodeContents(b);
      const t = range.getBoundingClientRect(), o = b.getBoundingClientRect();
      const inside = !b.value || (t.left >= o.left && t.right <= o.right && t.top >= o.top
        && t.bottom <= o.bottom);
      return [b.dataset.object, b.value, inside];
    })"""

# The calculator's shown frames, in the page's order, and what stands beside
# them (diagrams, remarks): each frame's box, whether its content is wider
# than it, and the narrowest field or result box it holds.
FRAMES = """
  const box = (n) => { const r = n.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
  const shown = (sel) => [...document.querySelectorAll(sel)].filter((n) => n.offsetParent !== null);
  return {
    frames: shown('#calculator fieldset.group').map((f) => ({
      box: box(f), cut: f.scrollWidth > f.clientWidth,
      narrowest: Math.min(1e6, ...[...f.querySelectorAll('input.field, .box')]
        .filter((n) => n.offsetParent !== null).map((n) => n.getBoundingClientRect().width)) })),
    beside: shown('#calculator .pictures, #calculator .notes').map(box),
    sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
  };"""


def apart(a, b):
    """Two boxes (left, top, right, bottom) that do not overlap."""
    return a[2] <= b[0] or b[2] <= a[0] or a[3] <= b[1] or b[3] <= a[1]


# A header as long as a realistic one can be: a 200-character 工程名称, a
# 20-character 吊装编号 and names of 20 characters.
LONG_HEADER = [("某某电厂二期扩建工程锅炉钢结构吊装" * 12)[:200], "L-" + "7" * 18,
               "张" * 20, "李" * 20, "王" * 20]
# A4 in points, and its 20 mm margins.
A4, MARGIN = (595.28, 841.89), 56.69


def pdf_pages(pdf, layout=True):
    """Each page's text of a printed PDF, its lines as pdftotext lays them
    out, or in the order they were printed."""
    with tempfile.NamedTemporaryFile(suffix=".pdf") as f:
        f.write(pdf)
        f.flush()
        text = subprocess.run(["pdftotext", "-layout" if layout else "-raw", f.name, "-"],
                              capture_output=True, check=True, text=True).stdout
    return text.split("\f")[:-1]


def pdf_words(pdf):
    """Each page's words with their boxes, in points: (page, text, x0, y0, x1, y1)."""
    with tempfile.NamedTemporaryFile(suffix=".pdf") as f:
        f.write(pdf)
        f.flush()
        xml = subprocess.run(["pdftotext", "-bbox", f.name, "-"], capture_output=True,
                             check=True, text=True).stdout
    words = []
    for page, body in enumerate(re.split(r"<page ", xml)[1:], start=1):
        for x0, y0, x1, y1, text in re.findall(
                r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<',
                body):
            words.append((page, text, float(x0), float(y0), float(x1), float(y1)))
    return words


def laid_out_apart(test, pdf):
    """No two words of a page overlap (a script or an italic's overhang of
    up to a point aside), and every word stands between the page's margins."""
    words = pdf_words(pdf)
    test.assertTrue(words)
    slack = 1.0
    for n, (page, text, x0, y0, x1, y1) in enumerate(words):
        test.assertGreaterEqual(x0, MARGIN - slack, text)
        test.assertLessEqual(x1, A4[0] - MARGIN + slack, text)
        test.assertGreaterEqual(y0, 0, text)
        test.assertLessEqual(y1, A4[1], text)
        for page2, text2, a0, b0, a1, b1 in words[n + 1:]:
            if page2 != page:
                continue
            apart = x1 - slack <= a0 or a1 - slack <= x0 or y1 - slack <= b0 or b1 - slack <= y0
            test.assertTrue(apart, f"page {page}: {text} over {text2}")


# The day a report is made, the only thing in a Word file that differs
# between two days.
DAY = re.compile(rb"\d{4}-\d{2}-\d{2}")


def word_parts(data):
    """A .docx's parts by name, in the order packed; each day masked."""
    with zipfile.ZipFile(__import__("io").BytesIO(data)) as z:
        return {n: DAY.sub(b"DATE", z.read(n)) for n in z.namelist()}


def png_size(data):
    """A PNG's width and height in pixels."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", data[:8]
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def chromium(width=None, downloads=None):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                "--lang=zh-CN"):
        options.add_argument(arg)
    # A page left with inputs not saved asks first: the tests leave it.
    options.set_capability("unhandledPromptBehavior", "accept")
    if width:
        options.add_experimental_option(
            "mobileEmulation",
            {"deviceMetrics": {"width": width, "height": 740, "pixelRatio": 2, "touch": True}})
    else:
        options.add_argument("--window-size=1366,768")
    service = webdriver.ChromeService(executable_path="/usr/bin/chromedriver") \
        if hasattr(webdriver, "ChromeService") else None
    driver = webdriver.Chrome(options=options, service=service) if service \
        else webdriver.Chrome(options=options)
    # No network: the page must need none.
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": True, "latency": 0, "downloadThroughput": 0, "uploadThroughput": 0})
    if downloads:
        driver.execute_cdp_cmd("Page.setDownloadBehavior",
                               {"behavior": "allow", "downloadPath": str(downloads)})
    return driver


class Page:
    def __init__(self, driver):
        self.d = driver

    def load(self):
        # Opened anew: the same address again would be a reload, which
        # shows the view the tab left.
        self.d.execute_script("history.replaceState(null, '');"
                              "try { sessionStorage.clear(); } catch (e) { /* a data: URL */ }")
        self.d.get(PAGE.as_uri())
        WebDriverWait(self.d, 20).until(
            lambda d: d.execute_script("return document.documentElement.dataset.ready"))
        self.d.execute_script("window.print = () => { window.printed = (window.printed || 0) + 1; }")

    def description(self, check):
        return self.d.execute_script(
            "return VarnockPage.description.checks.find(c => c.name === arguments[0])", check)

    def open(self, check):
        self.d.find_element(By.CSS_SELECTOR, f'button.opener[data-check="{check}"]').click()
        return self.description(check)

    def field(self, obj):
        return self.d.find_element(By.CSS_SELECTOR, f'input.field[data-object="{obj}"]')

    def box(self, obj):
        return self.d.find_element(By.CSS_SELECTOR, f'.box[data-object="{obj}"]')

    def button(self, ident):
        return self.d.find_element(By.ID, ident)

    def type_options(self, desc, options):
        """Sets each option as a user would: a click on an option button, a
        field cleared and typed key by key."""
        for option, value in options.items():
            for group in desc["choices"]:
                if group["option"] == option:
                    item = next(i for i in group["items"] if i["value"] == value)
                    self.d.find_element(By.ID, "choice-" + item["object"]).click()
                    break
            else:
                field = next(f for f in desc["fields"] if f["option"] == option)
                element = self.field(field["object"])
                element.clear()
                element.send_keys(value)

    def example_with(self, example, obj, text):
        """A worked example with one field typed anew, computed; that field."""
        check, options = example[0], example[1]
        self.type_options(self.open(check), options)
        field = self.field(obj)
        field.clear()
        field.send_keys(text)
        self.button("calculate").click()
        return field

    def dialog(self):
        return WebDriverWait(self.d, 5).until(
            lambda d: d.find_elements(By.CSS_SELECTOR, ".modal"))[0]

    def no_dialog(self):
        return not self.d.find_elements(By.CSS_SELECTOR, ".modal")

    def focused(self):
        return self.d.switch_to.active_element

    def visible(self, css):
        return self.d.find_element(By.CSS_SELECTOR, css).is_displayed()


class Desktop(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.downloads = tempfile.TemporaryDirectory()
        cls.driver = chromium(downloads=cls.downloads.name)
        cls.page = Page(cls.driver)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.downloads.cleanup()

    def setUp(self):
        self.page.load()

    def download(self, suffix, before):
        for _ in range(100):
            new = [p for p in pathlib.Path(self.downloads.name).iterdir()
                   if p.name.endswith(suffix) and p not in before]
            if new:
                return new[0].read_bytes()
            time.sleep(0.1)
        self.fail("nothing downloaded")

    def test_worked_examples_typed_and_computed(self):
        p = self.page
        for k, (check, options, shown, verdict) in enumerate(EXAMPLES):
            with self.subTest(check):
                p.load()
                desc = p.open(check)
                # Before a calculation the boxes show the colours the windows give them.
                for box in desc["boxes"]:
                    if box["colour"]:
                        self.assertEqual(p.box(box["object"]).value_of_css_property("color"),
                                         BLUE if box["colour"] == "blue" else RED, box["object"])
                p.type_options(desc, options)
                # The keyboard presses the command: Enter on the first, Space on the rest.
                calculate = p.button("calculate")
                calculate.send_keys(Keys.ENTER if k == 0 else Keys.SPACE)
                self.assertTrue(p.no_dialog())
                for obj, text in shown.items():
                    self.assertEqual(p.box(obj).get_attribute("value"), text, obj)
                if verdict:
                    self.assertEqual(p.box(verdict[0]).value_of_css_property("color"), verdict[1])
                if desc["curve"]:
                    # 500 segments over the axes, in the window's twips.
                    segments = self.driver.execute_script(
                        "return document.querySelector('svg.curve path.segment')"
                        ".getAttribute('d').split('M').length - 1")
                    self.assertEqual(segments, 500)
                    # x = 3000 of Lt = 6000 marked at 200 + 3000·(10155 − 400)/6000 twips.
                    mark = self.driver.find_element(By.CSS_SELECTOR, "svg.curve line.mark")
                    self.assertEqual(mark.get_attribute("x1"), "5077.5")

    def test_every_result_shown_whole(self):
        # Long verdicts, after a worked example and after a failing case:
        # each box holds its whole text on screen, never only in a tooltip.
        p = self.page
        for check, options in [(e[0], e[1]) for e in EXAMPLES] + FAILING:
            with self.subTest(check, **options):
                p.load()
                p.type_options(p.open(check), options)
                p.button("calculate").click()
                boxes = self.driver.execute_script(BOXES_WHOLE)
                self.assertTrue(any(text for _, text, _ in boxes))
                for obj, text, inside in boxes:
                    self.assertTrue(inside, f"{obj}: {text}")
                    self.assertFalse(p.box(obj).get_attribute("title"), obj)

    @unittest.skipUnless(CLI, "VARNOCK_CLI names no varnock-cli to compare with")
    def test_partly_read_fields_told_in_the_command_lines_words(self):
        # Beside the results, each field read for less than its text shows,
        # as `varnock-cli --details` tells it: the caption with its blanks,
        # the text quoted, the value taken.
        p = self.page
        beam = dict(example("beam")[1], L1="1000，5", x="3000mm")
        spreader = dict(example("spreader")[1], load="5，5")
        for check, options in [("beam", beam), ("spreader", spreader), ("lug", example("lug")[1])]:
            with self.subTest(check):
                cli = subprocess.run([CLI, check, "--details"] + [a for o, v in options.items()
                                                                   for a in ("--" + o, v)],
                                     capture_output=True, text=True).stdout
                told = [line for line in cli.splitlines()
                        if re.fullmatch(r".*“.*” 按 \S+ 计算", line)]
                p.load()
                p.type_options(p.open(check), options)
                p.button("calculate").click()
                notes = self.driver.find_element(By.ID, "read-notes")
                shown = [li.text for li in notes.find_elements(By.TAG_NAME, "li")]
                self.assertEqual(shown, told)
                self.assertEqual(notes.is_displayed(), bool(told))
                if check == "spreader":
                    self.assertEqual(shown, ["承   载P：“5，5” 按 5 计算"])
                if check == "beam":
                    self.assertEqual(len(shown), 2)

    def test_screen_readers_are_told(self):
        p = self.page
        # Each diagram's text names the quantities it marks.
        for check, obj, quantities in [
            ("spreader", "Image1", ["下吊耳间距L", "钢丝绳长度L1", "上吊耳倾斜尺寸h2", "吊梁臂厚b", "承   载P"]),
            ("beam", "Image1", ["尺寸L1", "尺寸L3", "均布载荷q", "计算点位置x"]),
            ("beam", "Image2", ["尺寸L4", "尺寸L6", "集中载荷p1", "集中载荷p3"]),
            ("bolt", "Image2", ["承载重量W"]),
        ]:
            with self.subTest(obj, check=check):
                p.load()
                p.open(check)
                alt = self.driver.find_element(
                    By.CSS_SELECTOR, f'img.diagram[data-object="{obj}"]').get_attribute("alt")
                for q in quantities:
                    self.assertIn(q, alt)
                if check == "beam" and obj == "Image1":
                    self.assertNotIn("L4", alt)
        # Every diagram has a text; every result box and the lists beside
        # them lie in a region read out when they change; the curve has a name.
        for check in self.driver.execute_script(
                "return VarnockPage.description.checks.map(c => c.name)"):
            with self.subTest(check):
                p.load()
                desc = p.open(check)
                silent = self.driver.execute_script("""
                  return [...document.querySelectorAll('#calculator .box, #read-notes, #warnings')]
                    .filter((n) => !n.closest('[aria-live="polite"]')).map((n) => n.id)""")
                self.assertEqual(silent, [])
                for img in self.driver.find_elements(By.CSS_SELECTOR, "img.diagram"):
                    self.assertTrue(img.get_attribute("alt").startswith("示意图："))
                if desc["curve"]:
                    curve = self.driver.find_element(By.CSS_SELECTOR, "svg.curve")
                    self.assertEqual(curve.get_attribute("aria-label"), desc["title"] + "曲线")
        # The message box is described by its text.
        p.load()
        p.example_with(example("lug"), "Text6", "6O")
        dialog = p.dialog()
        text = self.driver.find_element(By.ID, dialog.get_attribute("aria-describedby"))
        self.assertEqual(text.text, INVALID)

    def test_calculate_in_view_on_a_maximised_window(self):
        # A browser maximised on a 1366×768 screen leaves about 1366×625:
        # every calculator's 计 算 in view without scrolling, under each of
        # its option buttons and after its worked example.
        p = self.page
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 1366, "height": 625, "deviceScaleFactor": 1, "mobile": False})
        in_view = """
          const r = document.getElementById('calculate').getBoundingClientRect();
          return scrollY === 0 && r.bottom <= innerHeight && r.top >= 0"""
        try:
            for check, options, _, _ in EXAMPLES:
                with self.subTest(check):
                    p.load()
                    desc = p.open(check)
                    for group in desc["choices"]:
                        for item in group["items"]:
                            button = self.driver.find_element(By.ID, "choice-" + item["object"])
                            if button.is_displayed():
                                button.click()
                                self.assertTrue(self.driver.execute_script(in_view), item["object"])
                    p.load()
                    p.type_options(p.open(check), options)
                    p.button("calculate").click()
                    self.assertTrue(self.driver.execute_script(in_view))
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def frames_laid_out(self, columns):
        """The shown frames stand in that many columns, read down the left
        one, then the right; none overlaps another frame or what stands
        beside them, none is cut, the page is no wider than the window; side
        by side, each field keeps room for a figure."""
        got = self.driver.execute_script(FRAMES)
        frames = [f["box"] for f in got["frames"]]
        self.assertFalse(got["sideways"])
        self.assertEqual(len({round(f[0]) for f in frames}), min(columns, len(frames)), frames)
        order = sorted(range(len(frames)), key=lambda n: (round(frames[n][0]), frames[n][1]))
        self.assertEqual(order, list(range(len(frames))))
        others = frames + got["beside"]
        for n, frame in enumerate(frames):
            self.assertFalse(got["frames"][n]["cut"], n)
            if columns > 1:
                self.assertGreaterEqual(got["frames"][n]["narrowest"], 90, n)
            for other in others[n + 1:]:
                self.assertTrue(apart(frame, other), (frame, other))

    def test_frames_side_by_side_where_they_fit(self):
        # A browser maximised on a 1366×768 screen: each calculator's frames
        # in two columns beside its diagrams, before and after its worked
        # example; a window just wide enough for frames beside the diagrams
        # keeps them in one column.
        p = self.page
        checks = self.driver.execute_script("return VarnockPage.description.checks.map(c => c.name)")
        try:
            for width, columns in ((1366, 2), (760, 1)):
                self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": 625, "deviceScaleFactor": 1, "mobile": False})
                for check in checks:
                    with self.subTest(check, width=width):
                        p.load()
                        desc = p.open(check)
                        self.frames_laid_out(columns)
                        p.type_options(desc, example(check)[1])
                        p.button("calculate").click()
                        self.frames_laid_out(columns)
                # Made wider, the calculator open takes two columns; narrower, one again.
                self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": 2186 - width, "height": 625, "deviceScaleFactor": 1, "mobile": False})
                lefts = lambda d: {round(f["box"][0]) for f in d.execute_script(FRAMES)["frames"]}
                WebDriverWait(self.driver, 5).until(lambda d: len(lefts(d)) == 3 - columns)
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_fields_read_down_the_windows_columns(self):
        # The beam's sizes stand in two columns, as in its window: read down
        # the left one, then the right one; q and p1 share a place.
        p = self.page
        p.open("beam")
        frame = self.driver.find_element(By.CSS_SELECTOR, 'fieldset[data-object="Frame3"]')
        order = [f.get_attribute("data-object")
                 for f in frame.find_elements(By.CSS_SELECTOR, "input.field")]
        # L1, L2, L3, q, p1, p2, then L4, L5, L6, p3.
        self.assertEqual(order, ["Text4", "Text5", "Text6", "Text3", "Text11", "Text10",
                                 "Text7", "Text8", "Text9", "Text12"])
        left = lambda obj: p.field(obj).rect["x"]
        self.assertEqual(left("Text3"), left("Text4"))
        self.driver.find_element(By.ID, "choice-Option2").click()
        self.assertLess(left("Text11"), left("Text7"))
        self.assertEqual(left("Text11"), left("Text4"))
        self.assertEqual(p.field("Text11").rect["y"], p.field("Text12").rect["y"])
        # A frame with no such alternation stays one column.
        p.load()
        p.open("spreader")
        xs = {f.rect["x"] for f in self.driver.find_elements(
            By.CSS_SELECTOR, 'fieldset[data-object="Frame2"] input.field')}
        self.assertEqual(len(xs), 1)

    def test_start_view_texts_are_the_modules(self):
        # The page stands on its own copy of the start view's texts; it must be
        # what the module it carries describes.
        copy, whole = self.driver.execute_script(
            "return [VarnockApi.startData(), VarnockPage.description]")
        self.assertEqual(copy["version"], whole["version"])
        self.assertEqual(copy["program"], whole["program"])
        self.assertEqual(copy["checks"], [{"name": c["name"], "title": c["title"]}
                                          for c in whole["checks"]])
        openers = self.driver.find_elements(By.CSS_SELECTOR, "button.opener")
        self.assertEqual(len(openers), len(whole["checks"]))
        # Its picture, the drawing of 473 × 342 that the page holds apart
        # from the diagrams, drawn.
        size = WebDriverWait(self.driver, 5).until(lambda d: d.execute_script(
            "const i = document.querySelector('#start img.photo');"
            "return i && i.complete && i.naturalWidth ? [i.naturalWidth, i.naturalHeight] : null"))
        self.assertEqual(size, [473, 342])

    def test_a_browser_that_cannot_unpack_the_module_says_so(self):
        # The module stands in the page gzipped: a browser without
        # DecompressionStream is told why nothing can be calculated.
        hook = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": "delete window.DecompressionStream;"})
        try:
            self.driver.get(PAGE.as_uri())
            status = self.driver.find_element(By.ID, "loading")
            WebDriverWait(self.driver, 20).until(lambda d: "无法" in status.text)
            self.assertEqual(status.text, "无法载入计算模块：此浏览器版本过旧，不能解压计算模块")
            self.assertIsNone(self.driver.execute_script("return window.varnockReadyAt"))
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                        {"identifier": hook["identifier"]})
            self.page.load()

    def test_input_error_puts_the_focus_on_its_field(self):
        p = self.page
        p.example_with(example("lug"), "Text6", "6O")
        dialog = p.dialog()
        self.assertEqual(dialog.find_element(By.CSS_SELECTOR, ".modal-title").text, "错误信息")
        self.assertEqual(dialog.find_element(By.CSS_SELECTOR, ".modal-text").text, INVALID)
        ok = p.focused()
        self.assertEqual(ok.text, "确定")
        # Tab stays in the box; Enter on its button closes it.
        ok.send_keys(Keys.TAB)
        self.assertEqual(p.focused().text, "确定")
        p.focused().send_keys(Keys.ENTER)
        self.assertTrue(p.no_dialog())
        self.assertEqual(p.focused().get_attribute("data-object"), "Text6")
        self.assertEqual(self.driver.execute_script(
            "const e = document.activeElement; return e.value.slice(e.selectionStart, e.selectionEnd)"),
            "6O")

    def test_partly_read_field_marked_until_changed(self):
        p = self.page
        length = p.example_with(example("beam"), "Text4", "1000，5")
        self.assertTrue(p.no_dialog())
        self.assertEqual(length.get_attribute("title"), "按 1000 计算")
        self.assertEqual(length.value_of_css_property("background-color"), "rgba(255, 236, 179, 1)")
        length.send_keys(Keys.BACK_SPACE)
        self.assertFalse(length.get_attribute("title"))
        # The results were computed from another input: grey until recalculated.
        self.assertEqual(p.box("Text14").value_of_css_property("background-color"),
                         "rgba(230, 230, 230, 1)")

    def test_suspicious_field_marked_and_listed(self):
        p = self.page
        # A safety factor of 5 is computed as it stands, and named.
        factor = p.example_with(example("lug"), "Text2", "5")
        self.assertTrue(p.no_dialog())
        self.assertEqual(factor.get_attribute("title"), "超出常用范围 2.5～3")
        self.assertEqual(factor.value_of_css_property("background-color"), "rgba(255, 236, 179, 1)")
        self.assertEqual(self.driver.find_element(By.ID, "warnings").text,
                         "安全系数：超出常用范围 2.5～3")
        factor.send_keys(Keys.BACK_SPACE, "3")
        p.button("calculate").click()
        self.assertFalse(factor.get_attribute("title"))
        self.assertFalse(p.visible("#warnings"))

    def test_option_change_shows_its_fields(self):
        p = self.page
        p.open("weld")
        offset = 'input.field[data-object="Text7"]'
        throat, leg = 'input.field[data-object="Text4"]', 'input.field[data-object="Text5"]'
        # On a plate: no offset; the CJP form with the plate thickness.
        self.assertFalse(p.visible(offset))
        self.assertTrue(p.visible('img[data-object="Image1"]'))
        self.assertFalse(p.visible('img[data-object="Image3"]'))
        self.assertTrue(p.visible(throat))
        self.assertFalse(p.visible(leg))
        p.d.find_element(By.ID, "choice-Option3").click()  # upright
        self.assertTrue(p.visible(offset))
        self.assertTrue(p.visible('img[data-object="Image3"]'))
        self.assertFalse(p.visible('img[data-object="Image1"]'))
        # Lapped: always fillet-welded, whatever the form's buttons showed.
        p.d.find_element(By.ID, "choice-Option2").click()
        self.assertFalse(p.visible(offset))
        self.assertFalse(p.visible(throat))
        self.assertTrue(p.visible(leg))
        self.assertFalse(p.visible("#choice-Option4"))
        self.assertTrue(p.d.find_element(By.ID, "choice-Option5").is_selected())

    def test_keyboard_alone_reaches_every_field_in_order(self):
        p = self.page
        desc = p.open("lug")
        # A calculator opens with the focus on its first field.
        order = []
        for _ in range(40):
            obj = p.focused().get_attribute("data-object")
            if obj and obj not in order:
                order.append(obj)
            p.focused().send_keys(Keys.TAB)
        fields = [f["object"] for f in desc["fields"]]
        self.assertEqual([o for o in order if o in fields], fields)

    def test_saved_inputs_open_again(self):
        p = self.page
        desc = p.open("lug")
        p.type_options(desc, {"radius": "61", "load": "5,9"})
        before = set(pathlib.Path(self.downloads.name).iterdir())
        p.button("save-input").click()
        saved = self.download(".csv", before)
        self.assertTrue(saved.startswith(b"\xef\xbb\xbf"), saved[:8])
        self.assertIn(b"\r\n", saved)
        # Changed, then opened again: the saved texts come back.
        p.type_options(desc, {"radius": "70", "load": "1"})
        path = pathlib.Path(self.downloads.name) / "one.csv"
        path.write_bytes(saved)
        self.open_file(path)
        self.assertEqual(p.field("Text6").get_attribute("value"), "61")
        self.assertEqual(p.field("Text11").get_attribute("value"), "5,9")
        # Two rows: the row choice, the second taken.
        lines = saved.split(b"\r\n")
        two = b"\r\n".join([lines[0], lines[1], lines[1].replace(b"61", b"62")]) + b"\r\n"
        path = pathlib.Path(self.downloads.name) / "two.csv"
        path.write_bytes(two)
        self.open_file(path)
        dialog = p.dialog()
        self.assertEqual(dialog.find_element(By.CSS_SELECTOR, ".modal-title").text, "打开输入")
        options = dialog.find_elements(By.TAG_NAME, "option")
        self.assertEqual([o.text.split("：")[0] for o in options], ["第 2 行", "第 3 行"])
        p.focused().send_keys(Keys.DOWN)
        p.focused().send_keys(Keys.ENTER)
        self.assertTrue(p.no_dialog())
        self.assertEqual(p.field("Text6").get_attribute("value"), "62")
        # A file that is no saved input: the window's message.
        path = pathlib.Path(self.downloads.name) / "bad.csv"
        path.write_bytes(b"\xff\xfe")
        self.open_file(path)
        dialog = p.dialog()
        self.assertEqual(dialog.find_element(By.CSS_SELECTOR, ".modal-title").text, "打开输入")
        self.assertTrue(dialog.find_element(By.CSS_SELECTOR, ".modal-text").text)
        p.focused().send_keys(Keys.ENTER)

    def assert_same_word(self, page, cli):
        """The page's Word file and the command line's: the same parts in the
        same order, each XML part byte for byte, each picture a PNG of the
        same size."""
        ours, theirs = word_parts(page), word_parts(cli)
        self.assertEqual(list(ours), list(theirs))
        for name, data in theirs.items():
            if name.endswith(".png"):
                self.assertEqual(png_size(ours[name]), png_size(data), name)
            else:
                self.assertEqual(ours[name].decode(), data.decode(), name)

    @unittest.skipUnless(CLI, "VARNOCK_CLI names no varnock-cli to compare with")
    def test_word_report_is_the_command_lines(self):
        # Each worked example through the report view's Word command, against
        # varnock-cli's .docx for the same inputs and header.
        p = self.page
        folder = pathlib.Path(self.downloads.name)
        lines = {"project": "二号<机组>", "lift": "DZ-07", "designer": "张三", "checker": "李四",
                 "approver": "王五"}
        for check, options, _, _ in EXAMPLES:
            with self.subTest(check):
                p.load()
                p.type_options(p.open(check), options)
                p.button("calculate").click()
                p.button("print-report").click()
                p.dialog()
                for key, text in lines.items():
                    self.driver.find_element(By.ID, "header-" + key).send_keys(text)
                p.focused().send_keys(Keys.ENTER)
                before = set(folder.iterdir())
                p.button("report-word").click()
                page = self.download(".docx", before)
                out = folder / f"{check}-cli.docx"
                args = [a for o, v in options.items() for a in ("--" + o, v)]
                args += [a for o, v in lines.items() for a in ("--" + o, v)]
                subprocess.run([CLI, check, *args, "--report", out], capture_output=True)
                self.assert_same_word(page, out.read_bytes())

    @unittest.skipUnless(CLI, "VARNOCK_CLI names no varnock-cli to compare with")
    def test_lift_word_is_the_command_lines(self):
        # A lift of every worked example: the module's parts packed by the
        # page, against `varnock-cli lift FILE --report FILE.docx`.
        folder = pathlib.Path(self.downloads.name)
        lift = {"format": "varnock-lift", "version": 1,
                "header": {"project": "某厂 \"扩建\" 工程", "lift": "DZ-07\\2", "designer": "张三",
                           "checker": "", "approver": "李四"},
                "items": [{"name": f"{check} 算例", "check": check, "inputs": dict(options)}
                          for check, options, _, _ in EXAMPLES]}
        text = json.dumps(lift, ensure_ascii=False)
        path = folder / "lift.json"
        path.write_text(text, encoding="utf-8")
        before = set(folder.iterdir())
        name = self.driver.execute_script("""
            const r = VarnockPage.api.liftWord(arguments[0], { date: '2026-01-02' });
            varnockWordDownload(r.parts, r.file_name);
            return r.file_name""", text)
        self.assertEqual(name, "吊装计算书_某厂 _扩建_ 工程_DZ-07_2_2026-01-02.docx")
        page = self.download(".docx", before)
        out = folder / "lift-cli.docx"
        subprocess.run([CLI, "lift", path, "--report", out], check=False, capture_output=True)
        self.assert_same_word(page, out.read_bytes())
        # Not a lift file: the message the desktop gives for it.
        error = self.driver.execute_script("return VarnockPage.api.liftWord('{}', {})")
        self.assertEqual(list(error), ["error"])
        self.assertTrue(error["error"])

    @unittest.skipUnless(CLI, "VARNOCK_CLI names no varnock-cli to compare with")
    def test_batch_gives_the_command_lines_bytes(self):
        p = self.page
        p.open("lug")
        folder = pathlib.Path(self.downloads.name)
        cases = {
            # A row computed, a row with a message, a partly read one, a blank.
            "rows.csv": "\ufeffradius,thickness,hole-diameter,load\r\n60,20,40,5.9\r\n"
                        "60,abc,40,5\r\n61，5,20,40,1\r\n,,,\r\n",
            # A column no option names: no output, the command line's complaint.
            "bad.csv": "radius,bogus\n1,2\n",
        }
        for name, text in cases.items():
            with self.subTest(name):
                path = folder / name
                path.write_bytes(text.encode("utf-8"))
                cli = subprocess.run([CLI, "lug", "--csv", name], cwd=folder, capture_output=True)
                before = set(folder.iterdir())
                picker = self.driver.find_element(By.ID, "batch-file")
                self.driver.execute_script("arguments[0].hidden = false", picker)
                picker.send_keys(str(path))
                WebDriverWait(self.driver, 20).until(
                    lambda d: p.button("batch").is_enabled() and p.button("batch-status").text)
                messages = self.driver.find_element(By.ID, "batch-messages")
                if cli.stdout:
                    self.assertEqual(self.download(".csv", before), cli.stdout)
                # The command line's complaint, in the same Chinese, without
                # the program's name.
                told = cli.stderr.decode()
                self.assertEqual(told[:len("varnock-cli: ")], "varnock-cli: " if told else "")
                self.assertEqual(messages.get_attribute("textContent"),
                                 told[len("varnock-cli: "):])
                self.assertNotIn("varnock", messages.get_attribute("textContent"))
                self.assertEqual(messages.is_displayed(), bool(cli.stderr))

    def open_file(self, path):
        picker = self.driver.find_element(By.ID, "open-file")
        self.driver.execute_script("arguments[0].hidden = false", picker)
        picker.send_keys(str(path))

    def test_report_view(self):
        p = self.page
        desc = p.open("lug")
        p.type_options(desc, dict(example("lug")[1]))
        self.assertFalse(p.button("print-report").is_enabled())
        p.button("calculate").click()
        p.button("print-report").click()
        dialog = p.dialog()
        self.assertEqual(dialog.find_element(By.CSS_SELECTOR, ".modal-title").text, "计算书表头")
        p.focused().send_keys("二号<机组>")
        p.focused().send_keys(Keys.ENTER)
        WebDriverWait(self.driver, 5).until(lambda d: d.execute_script("return window.printed"))
        report = self.driver.find_element(By.CSS_SELECTOR, "#report .varnock-report")
        text = report.text
        self.assertIn("吊耳强度计算书", text)
        self.assertIn("工程名称：二号<机组>", text)
        self.assertIn("A = (2·R − d)·t = (2×60 − 40)×20 = 1600 mm²", text)
        verdict = report.find_element(By.CSS_SELECTOR, ".verdict")
        self.assertEqual(verdict.text, "吊耳强度不合格")
        self.assertEqual(verdict.value_of_css_property("color"), RED)
        # Printing shows the report alone.
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            self.assertFalse(p.visible("#report-print"))
            self.assertFalse(p.visible(".page-footer"))
            self.assertTrue(report.is_displayed())
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
        # Copied: the plain text the windows copy, and the HTML with its tables.
        copied = self.driver.execute_script("""
            document.execCommand = () => {
              const data = new DataTransfer();
              document.dispatchEvent(new ClipboardEvent('copy', { clipboardData: data }));
              window.copied = [data.getData('text/plain'), data.getData('text/html')];
              return true;
            };
            document.getElementById('report-copy').click();
            return window.copied""")
        self.assertTrue(copied[0].startswith("吊耳强度计算书\n\n工程名称：二号<机组>\n"), copied[0][:40])
        self.assertIn("参数\t符号\t输入\t取值\t单位\t说明\n", copied[0])
        self.assertIn("<table class=\"inputs\" border=\"1\"", copied[1])
        self.assertIn("工程名称：<span class=\"blank\">二号&lt;机组&gt;</span>", copied[1])
        p.button("report-back").click()
        self.assertEqual(p.focused().get_attribute("id"), "print-report")


    def printed(self, check, header):
        """A check's worked example computed, its report given the header and
        printed as Chromium prints it, its own header and footer off."""
        p = self.page
        p.load()
        p.type_options(p.open(check), dict(example(check)[1]))
        p.button("calculate").click()
        p.button("print-report").click()
        p.dialog()
        for key, text in zip(["project", "lift", "designer", "checker", "approver"], header):
            field = self.driver.find_element(By.ID, "header-" + key)
            field.clear()
            field.send_keys(text)
        p.focused().send_keys(Keys.ENTER)
        WebDriverWait(self.driver, 5).until(lambda d: d.execute_script("return window.printed"))
        pdf = self.driver.execute_cdp_cmd("Page.printToPDF", {
            "paperWidth": 8.27, "paperHeight": 11.69, "displayHeaderFooter": False})
        return base64.b64decode(pdf["data"])

    def test_report_printed_with_its_header_on_every_page(self):
        # The lug's worked example on one page, as the desktop prints it; the
        # spreader's on two, each page headed by the title, 工程名称 and
        # 吊装编号 above a rule and numbered in its footer.
        lug = pdf_pages(self.printed("lug", ["二号机组"]))
        self.assertEqual(len(lug), 1)
        self.assertIn("吊耳强度不合格", lug[0])
        self.assertIn("第 1 页 共 1 页", lug[0])
        pages = pdf_pages(self.printed("spreader", ["二号机组", "L-7"]))
        self.assertEqual(len(pages), 2)
        for n, page in enumerate(pages, start=1):
            head = re.sub(r"\s+", " ", page.strip().splitlines()[0])
            self.assertTrue(head.startswith("吊梁强度校核计算书 "), head)
            self.assertTrue(head.endswith(" 工程名称：二号机组 吊装编号：L-7"), head)
            self.assertIn(f"第 {n} 页 共 2 页", page)
        # The conclusion with the signatures, never the signatures alone.
        self.assertIn("三、结论", pages[-1])
        self.assertIn("计 算：", re.sub(r"\s+", " ", pages[-1]))

    def test_long_header_printed_without_overprint(self):
        # Each header text wraps in its cell; the running header shortens
        # with "…"; nothing overlaps, nothing passes the margins.
        for check in ("lug", "spreader"):
            with self.subTest(check):
                pdf = self.printed(check, LONG_HEADER)
                laid_out_apart(self, pdf)
                pages = pdf_pages(pdf)
                self.assertGreater(len(pages), 1)
                # Shortened, the running header keeps the lift number.
                head = pages[1].splitlines()[0]
                self.assertIn("…", head)
                self.assertIn("吊装编号：" + LONG_HEADER[1], head)
                whole = re.sub(r"\s+", "", "".join(pdf_pages(pdf, layout=False)))
                self.assertIn("工程名称：" + LONG_HEADER[0], whole)
                for name in LONG_HEADER[2:]:
                    self.assertIn(name, whole)

    def answer(self, key=Keys.ENTER):
        """The box shown: its text, answered by a key."""
        text = self.page.dialog().find_element(By.CSS_SELECTOR, ".modal-text, label").text
        self.page.focused().send_keys(key)
        WebDriverWait(self.driver, 5).until(lambda d: self.page.no_dialog())
        return text

    def lift_cells(self):
        """The lift's table: each row's cells and its conclusion's colour."""
        rows = self.driver.execute_script("""
            return [...document.querySelectorAll('#lift-items tbody tr')].map((tr) => [
              [...tr.cells].map((td) => td.textContent), tr.cells[2]])""")
        return [(cells, cell.value_of_css_property("color")) for cells, cell in rows]

    def save_lift(self):
        """The lift saved under the name suggested: the file's bytes."""
        # The browser writes over a file of the same name.
        for old in pathlib.Path(self.downloads.name).glob("*.json"):
            old.unlink()
        before = set(pathlib.Path(self.downloads.name).iterdir())
        self.page.button("lift-save").click()
        self.assertEqual(self.page.dialog().find_element(By.CSS_SELECTOR, ".modal-title").text,
                         "保存汇总计算书")
        self.page.focused().send_keys(Keys.ENTER)
        return self.download(".json", before)

    @unittest.skipUnless(CLI, "VARNOCK_CLI names no varnock-cli to compare with")
    def test_lift_of_the_worked_examples_as_the_command_line_has_it(self):
        # Each worked example computed and added to the lift under its
        # check's title, its inputs saved; the lift saved is the file
        # varnock-cli makes of those saved inputs, and its rows are those
        # varnock-cli gives for it.
        p = self.page
        folder = pathlib.Path(self.downloads.name)
        sources = []
        for k, (check, options, shown, verdict) in enumerate(EXAMPLES):
            desc = p.open(check)
            self.assertFalse(p.button("add-to-lift").is_enabled())
            p.type_options(desc, options)
            p.button("calculate").click()
            p.button("add-to-lift").click()
            self.assertEqual(p.focused().get_attribute("value"), desc["title"])
            p.focused().send_keys(Keys.ENTER)
            self.assertEqual(self.answer(),
                             f"已将“{desc['title']}”加入汇总计算书（第 {k + 1} 项），共 {k + 1} 项。")
            before = set(folder.iterdir())
            p.button("save-input").click()
            path = folder / f"{desc['title']}.csv"
            path.write_bytes(self.download(".csv", before))
            # The browser would write a later download of that name over it.
            for downloaded in set(folder.iterdir()) - before - {path}:
                downloaded.unlink()
            sources.append(f"{check}={path.name}")
            p.button("back").click()
            WebDriverWait(self.driver, 5).until(lambda d: p.visible("#start"))
        p.button("open-lift").click()
        saved = self.save_lift()
        made = subprocess.run([CLI, "lift", "--from", *sources], cwd=folder, capture_output=True,
                              check=True).stdout
        self.assertEqual(saved, made)
        (folder / "lift.json").write_bytes(saved)
        cli = json.loads(subprocess.run([CLI, "lift", "lift.json", "--json"], cwd=folder,
                                        capture_output=True).stdout)
        rows = self.lift_cells()
        self.assertEqual([cells for cells, _ in rows],
                         [[i["name"], i["title"], i["conclusion"], i["utilisation_text"]]
                          for i in cli["items"]])
        for (cells, colour), (check, _, _, verdict) in zip(rows, EXAMPLES):
            if verdict:
                self.assertEqual(colour, verdict[1], check)
        self.assertEqual(p.button("lift-file").text, "文件：汇总计算书_" + time.strftime("%Y-%m-%d")
                         + ".json")
        # A reload keeps the lift; the saved inputs added anew make the same file.
        self.driver.refresh()
        WebDriverWait(self.driver, 20).until(lambda d: d.find_elements(By.ID, "lift-items"))
        self.assertEqual([cells for cells, _ in self.lift_cells()], [cells for cells, _ in rows])
        p.button("lift-new").click()
        self.assertEqual(self.lift_cells(), [])
        picker = self.driver.find_element(By.ID, "lift-input-file")
        for source in sources:
            picker.send_keys(str(folder / source.split("=", 1)[1]))
            WebDriverWait(self.driver, 5).until(lambda d: d.execute_script(
                "return document.querySelectorAll('#lift-items tbody tr').length")
                == sources.index(source) + 1)
        self.assertEqual(self.save_lift(), made)

    def test_lift_items_edited_and_opened(self):
        p = self.page
        folder = pathlib.Path(self.downloads.name)
        p.type_options(p.open("lug"), example("lug")[1])
        p.button("calculate").click()
        for name in ("甲", "乙"):
            p.button("add-to-lift").click()
            # The name offered is selected whole: what is typed replaces it.
            p.focused().send_keys(name)
            p.focused().send_keys(Keys.ENTER)
            self.answer()
        p.button("back").click()
        WebDriverWait(self.driver, 5).until(lambda d: p.visible("#start"))
        p.button("open-lift").click()
        names = lambda: [cells[0] for cells, _ in self.lift_cells()]
        self.assertEqual(names(), ["甲", "乙"])
        self.assertFalse(p.button("lift-up").is_enabled())
        # Duplicated under a name of its own, moved down, renamed.
        p.button("lift-duplicate").click()
        self.assertEqual(names(), ["甲", "甲 副本", "乙"])
        p.button("lift-down").click()
        self.assertEqual(names(), ["甲", "乙", "甲 副本"])
        self.assertFalse(p.button("lift-down").is_enabled())
        p.button("lift-rename").click()
        p.focused().send_keys("乙")
        p.focused().send_keys(Keys.ENTER)
        self.assertEqual(self.answer(), "汇总计算书中已有“乙”。")
        # Delete asks first: 取消 keeps the item, 确定 removes it.
        self.driver.find_element(By.CSS_SELECTOR, '#lift-items tr[data-row="0"]').click()
        p.button("lift-remove").click()
        self.assertEqual(self.answer(Keys.ESCAPE), "是否删除“甲”？")
        self.assertEqual(names(), ["甲", "乙", "甲 副本"])
        p.button("lift-remove").click()
        self.assertEqual(self.answer(), "是否删除“甲”？")
        self.assertEqual(names(), ["乙", "甲 副本"])
        # An item opens in its calculator with its inputs; Back returns to the lift.
        p.button("lift-open-item").click()
        self.assertTrue(p.visible('#calculator[data-check="lug"]'))
        self.assertEqual(p.field("Text6").get_attribute("value"), example("lug")[1]["radius"])
        self.driver.back()
        WebDriverWait(self.driver, 5).until(lambda d: p.visible("#lift"))
        # A file that is no lift: the message the command line gives.
        for name, text in {"version.json": b'{"format": "varnock-lift", "version": 2, "items": []}',
                           "cut.json": b'{"format": "varnock-lift",\n "version": 1, "items": [',
                           "huge.json": b'{"format": "varnock-lift", "version": 1e999}'}.items():
            with self.subTest(name):
                (folder / name).write_bytes(text)
                cli = subprocess.run([CLI or "false", "lift", name], cwd=folder,
                                     capture_output=True, text=True).stderr if CLI else ""
                self.driver.find_element(By.ID, "lift-open-file").send_keys(str(folder / name))
                told = self.answer()
                if CLI:
                    self.assertEqual(f"varnock-cli: {name}: {told}\n", cli)
                if name == "version.json":
                    self.assertEqual(told, "汇总计算书的版本 2 不受支持，本程序读取版本 1。")
                self.assertEqual(names(), ["乙", "甲 副本"])

    def focused_field(self):
        """The focused field's object name, its text and the part selected;
        None for anything else."""
        return self.driver.execute_script("""
            const e = document.activeElement;
            if (!e.matches('input.field')) return null;
            return [e.dataset.object, e.value, e.value.slice(e.selectionStart, e.selectionEnd)]""")

    def test_typing_after_tab_replaces_the_text_in_every_field(self):
        # Under each option button in turn, every field Tab or Shift+Tab
        # reaches has its text selected whole: a key typed replaces it and
        # never joins it ("8.8S" and "7" are not "78.8S").
        p = self.page
        checks = self.driver.execute_script("return VarnockPage.description.checks.map(c => c.name)")
        for check in checks:
            with self.subTest(check):
                p.load()
                desc = p.open(check)
                opened = self.focused_field()
                if opened:
                    self.assertEqual(opened[2], opened[1], check)
                typed = set()
                radios = [None] + [item["object"] for g in desc["choices"] for item in g["items"]]
                for n, radio in enumerate(radios):
                    if radio:
                        button = self.driver.find_element(By.ID, "choice-" + radio)
                        if not button.is_displayed():
                            continue
                        button.click()
                    key, digit = (Keys.TAB, "7") if n % 2 == 0 else (Keys.SHIFT + Keys.TAB, "8")
                    start = p.focused().id
                    for _ in range(80):
                        field = self.focused_field()
                        if field:
                            self.assertEqual(field[2], field[1], field[0])
                            p.focused().send_keys(digit)
                            self.assertEqual(p.focused().get_attribute("value"), digit, field[0])
                            typed.add(field[0])
                        p.focused().send_keys(key)
                        if p.focused().id == start:
                            break
                    else:
                        self.fail("Tab never came round again")
                self.assertEqual(typed, {f["object"] for f in desc["fields"]})

    def tab_stops(self, count, key=Keys.TAB):
        """The ids of the controls the focus passes through, from where it is."""
        stops = [self.page.focused().get_attribute("id")]
        for _ in range(count):
            self.page.focused().send_keys(key)
            stops.append(self.page.focused().get_attribute("id"))
        return stops

    def test_tab_goes_as_in_the_window(self):
        p = self.page
        p.open("bolt")
        # The bolt window's own order, from its return button, which has the
        # focus first; the page's own commands follow print, and print waits
        # for a calculation. The surfaces are hidden under tension.
        self.assertEqual(self.tab_stops(11), [
            "back", "choice-Option1", "field-Combo1", "field-Combo2", "field-Text1",
            "calculate", "save-input", "open-input", "batch", "field-Text2", "field-Text3",
            "box-Text5"])
        self.assertEqual(self.tab_stops(2), ["box-Text5", "back", "choice-Option1"])
        self.assertEqual(self.tab_stops(2, Keys.SHIFT + Keys.TAB),
                         ["choice-Option1", "back", "box-Text5"])
        p.d.find_element(By.ID, "choice-Option2").click()  # friction: the surfaces
        p.field("Text3").click()
        self.assertEqual(self.tab_stops(2), ["field-Text3", "field-Text4", "box-Text5"])
        # The beam window's command buttons go from the bottom up.
        p.load()
        p.open("beam")
        p.box("Text15").click()
        self.assertEqual(self.tab_stops(5), [
            "box-Text15", "back", "save-input", "open-input", "batch", "calculate"])

    def test_choosing_a_position_sets_the_weld_form(self):
        p = self.page
        p.open("weld")
        click = lambda obj: p.d.find_element(By.ID, "choice-" + obj).click()
        selected = lambda obj: p.d.find_element(By.ID, "choice-" + obj).is_selected()
        click("Option3")  # upright
        click("Option5")  # fillet
        click("Option1")  # on a plate: CJP again
        self.assertTrue(selected("Option4"))
        self.assertTrue(p.visible('input.field[data-object="Text4"]'))
        self.assertFalse(p.field("Text5").is_enabled())
        click("Option5")
        click("Option3")  # upright keeps the form
        self.assertTrue(selected("Option5"))
        self.assertFalse(p.field("Text4").is_enabled())
        click("Option2")  # lapped: fillet, no CJP button
        click("Option1")
        self.assertTrue(selected("Option4"))
        self.assertTrue(p.visible("#choice-Option4"))

    def test_notes_shown_as_in_the_window(self):
        p = self.page
        for check, obj, frame, lines in [
            ("lug", "Label3", None, ["说明：①.以上计算仅仅为吊耳强度计算，不包括焊缝强度计算；"]),
            ("lug", "Label4", None, ["②.若无重镑板则将重镑板直径和厚度输入“0”即可。"]),
            ("bolt", "Label8", "Frame3", ["说明：此软件仅使用于8.8S或10.9S粗牙常规螺栓强度校核！"]),
            ("spreader", "Label13", None, ["使用说明：", "1.若上下吊耳在同一个位置则输入相同尺寸L=L2即可；"]),
        ]:
            with self.subTest(obj):
                p.load()
                p.open(check)
                note = p.d.find_element(By.CSS_SELECTOR, f'p.note[data-object="{obj}"]')
                self.assertTrue(note.is_displayed())
                self.assertEqual(note.text.split("\n")[:len(lines)], lines)
                if frame:
                    self.assertEqual(note.find_element(By.XPATH, "..").get_attribute("data-object"),
                                     frame)


class Phone(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = chromium(width=360)
        cls.page = Page(cls.driver)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def no_sideways_scroll(self):
        width, scroll = self.driver.execute_script(
            "return [window.innerWidth, document.documentElement.scrollWidth]")
        self.assertEqual(width, 360)
        self.assertLessEqual(scroll, width)

    def test_every_calculator_fits_360_pixels(self):
        p = self.page
        p.load()
        self.no_sideways_scroll()
        for check, options, shown, _ in EXAMPLES:
            with self.subTest(check):
                p.load()
                desc = p.open(check)
                p.type_options(desc, options)
                p.button("calculate").click()
                self.no_sideways_scroll()
                self.assertEqual(p.box(next(iter(shown))).get_attribute("value"),
                                 next(iter(shown.values())))
                # Touch targets: every button, field and option at least 40 px high.
                small = self.driver.execute_script("""
                  return [...document.querySelectorAll('#calculator button, #calculator input.field,'
                      + ' #calculator .box, #calculator label.choice')]
                    .filter(e => e.offsetParent !== null && e.getBoundingClientRect().height < 40)
                    .map(e => e.id || e.textContent)""")
                self.assertEqual(small, [])
                # One column of frames.
                frames = self.driver.execute_script(FRAMES)["frames"]
                self.assertEqual(len({round(f["box"][0]) for f in frames}), 1)
                self.results_whole()
        for check, options in FAILING:
            with self.subTest(check, **options):
                p.load()
                p.type_options(p.open(check), options)
                p.button("calculate").click()
                self.no_sideways_scroll()
                self.results_whole()

    def fields(self):
        return {f.get_attribute("data-object"): f.get_attribute("value")
                for f in self.driver.find_elements(By.CSS_SELECTOR, "#calculator input.field")}

    def test_back_forward_and_reload_keep_the_inputs(self):
        p = self.page
        p.load()
        start = self.driver.current_url
        desc = p.open("beam")
        p.type_options(desc, dict(example("beam")[1], case="point", L4="500", L5="2000",
                                        L6="3000", p1="1", p2="7", p3="0"))
        p.button("calculate").click()
        self.assertTrue(p.no_dialog())
        typed = self.fields()
        # Back: the start view, as 返 回 gives it, on the same page.
        self.driver.back()
        self.assertTrue(p.visible("#start"))
        self.assertFalse(p.visible("#calculator"))
        self.assertEqual(self.driver.current_url, start)
        # Forward: the calculator with its inputs as they were.
        self.driver.forward()
        self.assertTrue(p.visible("#calculator"))
        self.assertEqual(self.fields(), typed)
        self.assertTrue(self.driver.find_element(By.ID, "choice-Option2").is_selected())
        # Inputs not saved: leaving asks first.
        self.assertTrue(self.asks_before_leaving())
        # A reload of the tab: the same calculator, inputs and results.
        result = p.box("Text14").get_attribute("value")
        self.assertTrue(result)
        self.driver.execute_script("window.marked = true; location.reload()")
        try:  # where the headless browser shows the question, it is answered
            WebDriverWait(self.driver, 2, ignored_exceptions=[NoAlertPresentException]).until(
                lambda d: d.switch_to.alert).accept()
        except TimeoutException:
            pass
        WebDriverWait(self.driver, 20).until(lambda d: d.execute_script(
            "return !window.marked && document.documentElement.dataset.ready"))
        self.assertTrue(p.visible("#calculator"))
        self.assertEqual(self.fields(), typed)
        self.assertTrue(self.driver.find_element(By.ID, "choice-Option2").is_selected())
        self.assertEqual(p.box("Text14").get_attribute("value"), result)
        # 返 回 and the start view's button: the calculator anew, its defaults.
        p.button("back").click()
        self.assertTrue(p.visible("#start"))
        p.open("beam")
        self.assertEqual(self.fields(), {f["object"]: f["default_text"] for f in desc["fields"]})
        self.assertFalse(self.asks_before_leaving())
        p.field("Text4").send_keys("1")
        self.assertTrue(self.asks_before_leaving())

    def asks_before_leaving(self):
        return self.driver.execute_script("""
          const e = new Event('beforeunload', { cancelable: true });
          window.dispatchEvent(e);
          return e.defaultPrevented""")

    def results_whole(self):
        boxes = self.driver.execute_script(BOXES_WHOLE)
        self.assertTrue(any(text for _, text, _ in boxes))
        for obj, text, inside in boxes:
            self.assertTrue(inside, f"{obj}: {text}")


if __name__ == "__main__":
    if not PAGE.exists():
        sys.exit(f"{PAGE}: no such page; build it with scripts/build-web.sh")
    unittest.main(verbosity=2)
