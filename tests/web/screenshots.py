#!/usr/bin/python3
"""Not a test: pictures of the built page to look at. The start view and each
calculator with its worked example computed, and the failing cases, at 1366×768 and on a 360-pixel
phone screen (the whole page), and the report's print view as a PDF.

screenshots.py PATH/TO/varnock.html OUT_DIR
"""
import base64
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
page_path = sys.argv[1]
out = pathlib.Path(sys.argv[2])
sys.argv = [sys.argv[0], page_path]
import page_test  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402


def full_page(driver, path, width):
    height = driver.execute_script("return document.documentElement.scrollHeight")
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 500})
    driver.save_screenshot(str(path))
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def main():
    out.mkdir(parents=True, exist_ok=True)
    for width in (1366, 360):
        driver = page_test.chromium(width=None if width > 500 else width)
        page = page_test.Page(driver)
        page.load()
        full_page(driver, out / f"start-{width}.png", width)
        for k, (check, options, _, _) in enumerate(page_test.EXAMPLES):
            page.load()
            desc = page.open(check)
            page.type_options(desc, options)
            page.button("calculate").click()
            if width > 500:
                driver.save_screenshot(str(out / f"{check}-{width}.png"))
            full_page(driver, out / f"{check}-{width}-full.png", width)
            # The reports of the first check and of those with a curve.
            if width > 500 and (k == 0 or desc["curve"]):
                page.button("print-report").click()
                page.focused().send_keys(Keys.ENTER)
                pdf = driver.execute_cdp_cmd("Page.printToPDF", {
                    "paperWidth": 8.27, "paperHeight": 11.69, "preferCSSPageSize": True})
                (out / f"{check}-report.pdf").write_bytes(base64.b64decode(pdf["data"]))
        for check, options in page_test.FAILING:
            page.load()
            page.type_options(page.open(check), options)
            page.button("calculate").click()
            full_page(driver, out / f"{check}-failing-{width}-full.png", width)
        driver.quit()


if __name__ == "__main__":
    main()
