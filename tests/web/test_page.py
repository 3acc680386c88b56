"""The page (web/index.html) in headless Chromium, driven through Selenium as a user would use it: opened
from disk and from a static server on 127.0.0.1, its preview read back by zxing-cpp from a screenshot,
the bulk CSV download compared with orvane-cli encode --csv, the clipboard's HTML, and the requests it
makes (none beyond its own files).

Run with Debian's Python, which has Selenium: /usr/bin/python3 -m pytest tests/web. ORVANE_CLI and
ORVANE_ZXING_READ name orvane-cli and orvane-zxing-read (default: the build/ folder's)."""

import functools
import http.server
import json
import os
import random
import subprocess
import tempfile
import threading
import time

import pytest
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WEB = os.path.join(ROOT, "web")
CLI = os.environ.get("ORVANE_CLI", os.path.join(ROOT, "build", "cli", "orvane-cli"))
READER = os.environ.get("ORVANE_ZXING_READ", os.path.join(ROOT, "build", "tests", "orvane-zxing-read"))


@pytest.fixture(scope="module")
def server():
    """A static server of web/ on 127.0.0.1, on a port of its own."""
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=WEB)
    handler.log_message = lambda *args: None
    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=httpd.serve_forever, daemon=True)
    thread.start()
    yield f"http://127.0.0.1:{httpd.server_address[1]}/"
    httpd.shutdown()


@pytest.fixture(scope="module")
def downloads():
    with tempfile.TemporaryDirectory(prefix="orvane-web-") as folder:
        yield folder


@pytest.fixture(scope="module")
def browser(downloads):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1100,900",
                     "--disable-dev-shm-usage", "--force-device-scale-factor=1"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    yield driver
    driver.quit()


def origins(server):
    return {"file": "file://" + WEB + "/", "http": server}


def open_page(browser, base):
    browser.get_log("performance")  # what came before is another test's
    browser.get(base + "index.html")
    WebDriverWait(browser, 20).until(lambda d: d.execute_script("return document.body.dataset.ready"))
    errors = [e for e in browser.get_log("browser") if e["level"] == "SEVERE"]
    assert errors == []


def type_value(browser, symbology, data):
    Select(browser.find_element(By.ID, "symbology")).select_by_value(symbology)
    field = browser.find_element(By.ID, "data")
    field.clear()
    field.send_keys(data)


def read_back(element, folder, name, reader_format):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(element.screenshot_as_png)
    run = subprocess.run([READER, path, reader_format], capture_output=True, text=True,
                         env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
    return run.stdout.strip()


def requests_made(browser):
    urls = []
    for entry in browser.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    return urls


# Data typed into the page, and what a reader of the format must report of its preview: the 2D symbols
# are lines of blocks that meet only when the preview sets them single spaced.
READ_BACK = [
    ("Code 128 Auto", "Web page 42", "Code128", "Web page 42"),
    ("EAN 13", "590123412345", "EAN-13", "5901234123457"),
    ("Code 39", "ORVANE-39", "Code39", "ORVANE-39"),
    ("ITF 14", "15400141288763", "ITF", "15400141288763"),
    ("QR Code", "https://example.com/p/0001", "QRCode", "https://example.com/p/0001"),
    ("Data Matrix", "ABC123", "DataMatrix", "ABC123"),
    ("PDF417", "Typed in the page", "PDF417", "Typed in the page"),
    ("Aztec Code", "Grüße aus dem Browser", "Aztec", "Grüße aus dem Browser"),
]


@pytest.mark.parametrize("origin", ["file", "http"])
def test_typed_data_reads_back_from_the_preview_and_nothing_else_is_requested(browser, server, downloads, origin):
    base = origins(server)[origin]
    open_page(browser, base)
    for symbology, data, reader_format, reading in READ_BACK:
        type_value(browser, symbology, data)
        preview = browser.find_element(By.ID, "preview")
        assert read_back(preview, downloads, f"{origin}-preview.png", reader_format) == reading, symbology
    # Downloads are made in the page (blob:), not fetched.
    browser.find_element(By.ID, "download-svg").click()
    urls = requests_made(browser)
    assert base + "dist/orvane-web.js" in urls  # the log sees the page's own requests
    assert [u for u in urls if not u.startswith((base, "blob:", "data:"))] == []


# A 2D option set in the page, and what the library then says of the symbol; the data of the last row
# fits no symbol of the size typed, which the page says as an error, with nothing to scan.
OPTIONS_2D = [
    ("QR Code", "qr_version", "7", "a version 7 QR Code"),
    ("QR Code", "qr_ecc", "H", "at error correction H"),
    ("PDF417", "pdf417_columns", "5", "of 5 data columns"),
    ("Aztec Code", "aztec_ecc", "50", "at 50 % error correction"),
    ("Data Matrix", "dm_shape", "rectangular", "Data Matrix of"),
    ("Data Matrix", "dm_size", "11x11", "No Data Matrix is 11 x 11 modules"),
]


def test_2d_options_reach_the_library(browser, server, downloads):
    open_page(browser, origins(server)["file"])
    for symbology, option, value, said in OPTIONS_2D:
        type_value(browser, symbology, "Options 2D")
        control = browser.find_element(By.ID, option)
        if control.tag_name == "select":
            Select(control).select_by_value(value)
        else:
            control.clear()
            control.send_keys(value)
        notices = browser.find_element(By.ID, "notices").text
        assert said in notices, (symbology, option, notices)
        badge = browser.find_element(By.ID, "badge").text
        if option == "dm_size":
            assert badge == "Will not scan"
            control.clear()
        else:
            assert badge == "Scannable"
            reading = read_back(browser.find_element(By.ID, "preview"), downloads, "option.png",
                                dict((row[0], row[2]) for row in READ_BACK)[symbology])
            assert reading == "Options 2D", (symbology, option)


def test_use_takes_the_advisor_suggestion(browser, server):
    open_page(browser, origins(server)["file"])
    type_value(browser, "EAN 13", "5901234123458")  # a wrong check digit
    assert browser.find_element(By.ID, "badge").text == "Scans as 5901234123457"  # not as typed
    notices = browser.find_element(By.ID, "notices").text
    use = browser.find_elements(By.CSS_SELECTOR, "#notices button.use")
    assert use, notices
    suggested = use[0].get_attribute("title")
    use[0].send_keys("\n")  # the keyboard's Enter, as a keyboard user presses it
    value = browser.find_element(By.ID, "data").get_attribute("value")
    assert value and value in suggested
    assert not browser.find_elements(By.CSS_SELECTOR, "#notices li.error")
    assert browser.find_element(By.ID, "badge").text == "Scannable"


# A linear string is one run; a 2D one its rows in one single-spaced paragraph, split by line breaks.
COPIED = [
    ("Code 128 Auto", "Copy me", "Kvel128_S3", 0),
    ("QR Code", "https://example.com/p/0001", "KvelMatrix_S3", 8),
]


@pytest.mark.parametrize("symbology, data, family, breaks", COPIED)
def test_copy_as_rich_text_names_the_font_family(browser, server, symbology, data, family, breaks):
    open_page(browser, origins(server)["http"])
    browser.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": server.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    type_value(browser, symbology, data)
    browser.find_element(By.ID, "copy-rich").click()
    WebDriverWait(browser, 10).until(lambda d: d.find_element(By.ID, "copy-status").text)
    html, plain = browser.execute_async_script("""
        const done = arguments[arguments.length - 1];
        navigator.clipboard.read().then(async ([item]) => done([
            await (await item.getType("text/html")).text(), await (await item.getType("text/plain")).text()]),
          (e) => done([String(e), ""]));""")
    encoded = browser.find_element(By.ID, "encoded").get_attribute("textContent")
    assert family in html
    assert html.count("<br>") == breaks
    assert ("line-height:100%" in html) == (breaks > 0)
    assert plain == encoded


def csv_rows(count):
    """A CSV of `count` data rows whose values exercise the CSV rules: quotes, commas, line breaks,
    formulas, empty cells, characters the symbology does not carry."""
    rng = random.Random(26)
    shapes = ["{n}", "ITEM-{n}", '"say ""{n}"""', '"{n}, with a comma"', "=SUM({n})", "+{n}", "", "café {n}",
              '"two\nlines {n}"', "@{n}", "-{n}"]
    lines = ["id,value,note"]
    for i in range(count):
        shape = rng.choice(shapes).format(n=rng.randrange(10**6))
        lines.append(f"{i},{shape},row {i}")
    return "\r\n".join(lines) + "\r\n"


def test_bulk_csv_round_trip_equals_the_command_line(browser, server, downloads):
    text = csv_rows(500)
    path = os.path.join(downloads, "input.csv")
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)
    open_page(browser, origins(server)["file"])
    browser.find_element(By.ID, "tab-bulk").click()
    Select(browser.find_element(By.ID, "bulk-symbology")).select_by_value("Code 128 B")
    browser.find_element(By.ID, "bulk-file").send_keys(path)
    browser.find_element(By.ID, "bulk-header").click()
    WebDriverWait(browser, 10).until(lambda d: len(d.find_elements(By.CSS_SELECTOR, "#bulk-column option")) == 3)
    Select(browser.find_element(By.ID, "bulk-column")).select_by_value("1")
    assert "500 rows encoded" in browser.find_element(By.ID, "bulk-status").text
    target = os.path.join(downloads, "encoded.csv")
    if os.path.exists(target):
        os.remove(target)
    browser.find_element(By.ID, "bulk-csv").click()
    deadline = time.monotonic() + 20
    while not os.path.exists(target) and time.monotonic() < deadline:
        time.sleep(0.1)
    with open(target, "rb") as f:
        got = f.read()
    expected = subprocess.run([CLI, "encode", "--csv", "-s", "Code 128 B", "--header", "--column", "2", "--quiet"],
                              input=text.encode(), capture_output=True, check=True).stdout
    assert got == expected
    # The table shows the same encoded strings as the file.
    first = browser.find_elements(By.CSS_SELECTOR, "#bulk-table tbody tr")[0].find_elements(By.TAG_NAME, "td")
    assert first[3].text.encode() in expected
