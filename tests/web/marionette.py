"""A small client of Firefox's Marionette protocol, enough for the page
tests: Debian 12 has no geckodriver, and Firefox speaks the WebDriver
commands itself over a socket.

A message is its length in decimal, a colon and a JSON array: a command
[0, id, name, parameters], answered by [1, id, error, result].
"""
import base64
import json
import pathlib
import shutil
import socket
import subprocess
import tempfile
import time

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


class MarionetteError(Exception):
    pass


class Element:
    def __init__(self, session, ident):
        self.session = session
        self.id = ident

    def click(self):
        self.session.command("WebDriver:ElementClick", {"id": self.id})

    def send_keys(self, text):
        self.session.command("WebDriver:ElementSendKeys", {"id": self.id, "text": text})

    def prop(self, name):
        return self.session.command("WebDriver:GetElementProperty",
                                    {"id": self.id, "name": name})["value"]

    def __eq__(self, other):
        return isinstance(other, Element) and other.id == self.id


class Firefox:
    """Firefox headless in a profile of its own, at a width and height."""

    def __init__(self, binary="firefox-esr", width=1366, height=768, downloads=None):
        self.profile = pathlib.Path(tempfile.mkdtemp(prefix="varnock-firefox-"))
        prefs = {
            "marionette.port": 0,  # any free port, written to MarionetteActivePort
            "browser.shell.checkDefaultBrowser": False,
            "browser.startup.homepage_override.mstone": "ignore",
            "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.reportingpolicy.firstRun": False,
            "app.update.disabledForTesting": True,
            "network.proxy.type": 0,
            "intl.accept_languages": "zh-CN",
            "print.always_print_silent": True,
        }
        if downloads:
            prefs.update({
                "browser.download.folderList": 2,
                "browser.download.dir": str(downloads),
                "browser.download.useDownloadDir": True,
                "browser.download.always_ask_before_handling_new_types": False,
                "browser.helperApps.neverAsk.saveToDisk": "text/csv",
            })
        (self.profile / "user.js").write_text(
            "".join(f"user_pref({json.dumps(k)}, {json.dumps(v)});\n" for k, v in prefs.items()))
        self.process = subprocess.Popen(
            [binary, "--headless", "--marionette", "--no-remote", "--profile", str(self.profile),
             "--width", str(width), "--height", str(height), "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.sock = None
        self.next_id = 0
        try:
            self.connect()
            self.command("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {
                "acceptInsecureCerts": True, "unhandledPromptBehavior": "accept"}}})
            self.command("WebDriver:SetWindowRect", {"width": width, "height": height})
        except BaseException:
            self.quit()
            raise

    def connect(self):
        port_file = self.profile / "MarionetteActivePort"
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise MarionetteError("firefox ended before Marionette answered")
            if port_file.exists() and port_file.read_text().strip():
                try:
                    self.sock = socket.create_connection(
                        ("127.0.0.1", int(port_file.read_text())), timeout=120)
                    self.receive()  # the greeting: application type and protocol
                    return
                except OSError:
                    pass
            time.sleep(0.2)
        raise MarionetteError("Marionette did not answer")

    def receive(self):
        length = b""
        while not length.endswith(b":"):
            byte = self.sock.recv(1)
            if not byte:
                raise MarionetteError("Marionette closed the connection")
            length += byte
        size = int(length[:-1])
        data = b""
        while len(data) < size:
            chunk = self.sock.recv(size - len(data))
            if not chunk:
                raise MarionetteError("Marionette closed the connection")
            data += chunk
        return json.loads(data)

    def command(self, name, params=None):
        self.next_id += 1
        body = json.dumps([0, self.next_id, name, params or {}]).encode()
        self.sock.sendall(str(len(body)).encode() + b":" + body)
        while True:
            kind, ident, error, result = self.receive()
            if kind == 1 and ident == self.next_id:
                break
        if error:
            raise MarionetteError(f"{name}: {error.get('error')}: {error.get('message')}")
        return result

    # ---- what the tests use ----

    def get(self, url):
        self.command("WebDriver:Navigate", {"url": url})

    def execute_script(self, script, *args):
        wrapped = [{ELEMENT: a.id} if isinstance(a, Element) else a for a in args]
        value = self.command("WebDriver:ExecuteScript", {"script": script, "args": wrapped})["value"]
        return self.unwrap(value)

    def unwrap(self, value):
        if isinstance(value, dict) and ELEMENT in value:
            return Element(self, value[ELEMENT])
        if isinstance(value, list):
            return [self.unwrap(v) for v in value]
        return value

    def find(self, css):
        found = self.command("WebDriver:FindElement", {"using": "css selector", "value": css})
        return Element(self, found["value"][ELEMENT])

    def find_all(self, css):
        found = self.command("WebDriver:FindElements", {"using": "css selector", "value": css})
        return [Element(self, f[ELEMENT]) for f in found]

    def active(self):
        return Element(self, self.command("WebDriver:GetActiveElement")["value"][ELEMENT])

    def print_pdf(self):
        """The page printed as the browser prints it, A4, as PDF bytes."""
        result = self.command("WebDriver:Print", {
            "page": {"width": 21.0, "height": 29.7}, "background": True})
        return base64.b64decode(result["value"])

    def quit(self):
        try:
            if self.sock:
                self.command("Marionette:Quit", {"flags": ["eForceQuit"]})
        except (OSError, MarionetteError):
            pass
        finally:
            if self.sock:
                self.sock.close()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)
