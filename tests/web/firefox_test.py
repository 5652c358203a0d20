#!/usr/bin/python3
"""The built page in a second engine: Firefox ESR, headless, driven through
its Marionette protocol (tests/web/marionette.py). The worked examples typed
and computed, an input error's message and where the focus goes after it,
saved inputs opened again, and the report printed to PDF.

firefox_test.py PATH/TO/varnock.html [unittest arguments]
FIREFOX names the browser (firefox-esr by default); VARNOCK_REFERENCE the
reference program that gives the worked examples, as for page_test.py.
"""
import os
import pathlib
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import marionette  # noqa: E402
# page_test takes the page's path from the arguments, as this test does.
from page_test import (EXAMPLES, INVALID, LONG_HEADER, PAGE, example, laid_out_apart,  # noqa: E402
                       pdf_pages)

FIREFOX = os.environ.get("FIREFOX", "firefox-esr")
ENTER = "\ue007"


class Firefox(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.downloads = tempfile.TemporaryDirectory()
        cls.ff = marionette.Firefox(FIREFOX, downloads=cls.downloads.name)

    @classmethod
    def tearDownClass(cls):
        cls.ff.quit()
        cls.downloads.cleanup()

    def setUp(self):
        self.load()

    # ---- the page ----

    def load(self):
        # Opened anew: the same address again would be a reload, which
        # shows the view the tab left.
        self.ff.execute_script("history.replaceState(null, '')")
        self.ff.get(PAGE.as_uri())
        self.wait("return document.documentElement.dataset.ready")
        self.ff.execute_script("window.print = () => { window.printed = (window.printed || 0) + 1; }")

    def wait(self, script, *args, seconds=20):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            value = self.ff.execute_script(script, *args)
            if value:
                return value
            time.sleep(0.1)
        self.fail(f"never true: {script}")

    def open(self, check):
        self.ff.find(f'button.opener[data-check="{check}"]').click()
        return self.ff.execute_script(
            "return VarnockPage.description.checks.find(c => c.name === arguments[0])", check)

    def field(self, obj):
        return self.ff.find(f'input.field[data-object="{obj}"]')

    def type_options(self, desc, options):
        """Each option as a user sets it: an option button clicked, a field
        cleared and typed."""
        for option, value in options.items():
            group = next((g for g in desc["choices"] if g["option"] == option), None)
            if group:
                item = next(i for i in group["items"] if i["value"] == value)
                self.ff.find("#choice-" + item["object"]).click()
                continue
            field = self.field(next(f for f in desc["fields"] if f["option"] == option)["object"])
            self.ff.command("WebDriver:ElementClear", {"id": field.id})
            field.send_keys(value)

    def dialog_texts(self):
        return self.ff.execute_script("""
          const box = document.querySelector('.modal');
          return box && [box.querySelector('.modal-title').textContent,
                         box.querySelector('.modal-text') && box.querySelector('.modal-text').textContent]""")

    # ---- the tests ----

    def test_worked_examples_typed_and_computed(self):
        for check, options, shown, verdict in EXAMPLES:
            with self.subTest(check):
                self.load()
                self.type_options(self.open(check), options)
                self.ff.find("#calculate").click()
                self.assertIsNone(self.dialog_texts())
                for obj, text in shown.items():
                    self.assertEqual(self.ff.find(f'.box[data-object="{obj}"]').prop("value"), text, obj)
                if verdict:
                    colour = self.ff.execute_script(
                        "return getComputedStyle(document.querySelector(`.box[data-object='${arguments[0]}']`)).color",
                        verdict[0])
                    self.assertEqual(colour.replace("rgb(", "rgba(").replace(")", ", 1)"), verdict[1])

    def test_input_error_puts_the_focus_on_its_field(self):
        check, options = example("lug")[:2]
        self.type_options(self.open(check), dict(options, radius="6O"))
        self.ff.find("#calculate").click()
        self.assertEqual(self.dialog_texts(), ["错误信息", INVALID])
        self.assertEqual(self.ff.active().prop("textContent"), "确定")
        self.ff.active().send_keys(ENTER)
        self.assertIsNone(self.dialog_texts())
        self.assertEqual(self.ff.execute_script("""
          const e = document.activeElement;
          return [e.dataset.object, e.value.slice(e.selectionStart, e.selectionEnd)]"""), ["Text6", "6O"])

    def test_saved_inputs_open_again(self):
        desc = self.open("lug")
        self.type_options(desc, {"radius": "61", "load": "5,9"})
        folder = pathlib.Path(self.downloads.name)
        before = set(folder.iterdir())
        self.ff.find("#save-input").click()
        saved = None
        for _ in range(100):
            new = [p for p in folder.iterdir()
                   if p not in before and p.suffix == ".csv" and p.stat().st_size > 0]
            if new:
                time.sleep(0.2)
                saved = new[0].read_bytes()
                break
            time.sleep(0.1)
        self.assertIsNotNone(saved, "nothing downloaded")
        self.assertTrue(saved.startswith(b"\xef\xbb\xbf"), saved[:8])
        self.assertIn(b"\r\n", saved)
        self.type_options(desc, {"radius": "70", "load": "1"})
        path = folder / "again.csv"
        path.write_bytes(saved)
        picker = self.ff.find("#open-file")
        self.ff.execute_script("arguments[0].hidden = false", picker)
        picker.send_keys(str(path))
        self.wait("return document.querySelector('input.field[data-object=\"Text6\"]').value === '61'")
        self.assertEqual(self.field("Text11").prop("value"), "5,9")

    def printed(self, check, header):
        """A check's worked example computed, its report given the header and
        printed as Firefox prints it (Marionette's print has no header or
        footer of the browser's own)."""
        self.load()
        self.type_options(self.open(check), example(check)[1])
        self.ff.find("#calculate").click()
        self.ff.find("#print-report").click()
        self.assertEqual(self.dialog_texts()[0], "计算书表头")
        for key, text in zip(["project", "lift", "designer", "checker", "approver"], header):
            field = self.ff.find("#header-" + key)
            self.ff.command("WebDriver:ElementClear", {"id": field.id})
            field.send_keys(text)
        self.ff.find("#header-project").send_keys(ENTER)
        self.wait("return window.printed")
        return self.ff.print_pdf()

    def test_report_printed_with_its_header_on_every_page(self):
        # The lug's worked example on one page; every page of the spreader's
        # headed by the title, 工程名称 and 吊装编号. Firefox prints no page
        # numbers of the page's own.
        self.assertEqual(len(pdf_pages(self.printed("lug", ["二号机组"]))), 1)
        pages = pdf_pages(self.printed("spreader", ["二号机组", "L-7"]))
        self.assertEqual(len(pages), 2)
        for page in pages:
            head = " ".join(page.strip().splitlines()[0].split())
            self.assertTrue(head.startswith("吊梁强度校核计算书 "), head)
            self.assertTrue(head.endswith(" 工程名称：二号机组 吊装编号：L-7"), head)
        self.assertIn("三、结论", pages[-1])

    def test_long_header_printed_without_overprint(self):
        pdf = self.printed("spreader", LONG_HEADER)
        laid_out_apart(self, pdf)
        pages = pdf_pages(pdf)
        self.assertIn("…", pages[1].splitlines()[0])
        self.assertIn("吊装编号：" + LONG_HEADER[1], pages[1].splitlines()[0])
        whole = "".join("".join(pdf_pages(pdf, layout=False)).split())
        self.assertIn("工程名称：" + LONG_HEADER[0], whole)

    def test_report_printed(self):
        check, options = example("lug")[:2]
        self.type_options(self.open(check), options)
        self.ff.find("#calculate").click()
        self.ff.find("#print-report").click()
        self.assertEqual(self.dialog_texts()[0], "计算书表头")
        self.ff.active().send_keys("二号机组")
        self.ff.active().send_keys(ENTER)
        self.wait("return window.printed")
        pdf = self.ff.print_pdf()
        with tempfile.NamedTemporaryFile(suffix=".pdf") as f:
            f.write(pdf)
            f.flush()
            text = subprocess.run(["pdftotext", "-layout", f.name, "-"], capture_output=True,
                                  check=True, text=True).stdout
        first = text.split("\f")[0]
        self.assertIn("吊耳强度计算书", first)
        self.assertIn("工程名称：二号机组", first.replace(" ", ""))
        # The report alone: none of the page's commands or its footer.
        self.assertNotIn("打印计算书", text)
        self.assertNotIn("Varnock 1.", text)


if __name__ == "__main__":
    if not PAGE.exists():
        sys.exit(f"{PAGE}: no such page; build it with scripts/build-web.sh")
    unittest.main(verbosity=2)
