"""A headless LibreOffice in a throwaway profile, driven over UNO, for the Calc add-in's tests.

The profile, HOME and fontconfig setup live in the test's work folder, so the tests see only the fonts
of the build folder and the extension installed by `install`, never the user's own.
"""
import os
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException

# Comma-separated, double quotes, UTF-8 (76), from line 1; cells written as shown.
CSV_FILTER_OPTIONS = "44,34,76,1,,0,false,true,true,false,false"


def properties(**values):
    out = []
    for name, value in values.items():
        prop = PropertyValue()
        prop.Name, prop.Value = name, value
        out.append(prop)
    return tuple(out)


class Office:
    def __init__(self, work, fonts_conf):
        self.work = os.path.abspath(work)
        self.profile_url = "file://" + os.path.join(self.work, "profile")
        self.pipe = f"orvane-office-test-{os.getpid()}"
        self.env = dict(os.environ, HOME=self.work, FONTCONFIG_FILE=os.path.abspath(fonts_conf))
        self.process = None
        self.desktop = None

    def _log(self, name):
        return open(os.path.join(self.work, name), "ab")

    def install(self, oxt):
        """`unopkg add` into the throwaway profile, as a user installs the extension."""
        # unopkg refuses a user installation to root; in a user namespace it runs as an ordinary user
        # while the profile's files stay the caller's.
        as_user = ["unshare", "--user", "--map-user=1000", "--map-group=1000"] if os.geteuid() == 0 else []
        with self._log("unopkg.log") as log:
            subprocess.run(
                [*as_user, "unopkg", "add", "--suppress-license", f"-env:UserInstallation={self.profile_url}", oxt],
                env=self.env, stdout=log, stderr=subprocess.STDOUT, check=True, timeout=180,
            )

    def start(self):
        with self._log("soffice.log") as log:
            self.process = subprocess.Popen(
                ["soffice", "--headless", "--invisible", "--nologo", "--norestore", "--nodefault",
                 f"-env:UserInstallation={self.profile_url}", f"--accept=pipe,name={self.pipe};urp;"],
                env=self.env, stdout=log, stderr=subprocess.STDOUT,
            )
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + 120
        while True:
            try:
                ctx = resolver.resolve(f"uno:pipe,name={self.pipe};urp;StarOffice.ComponentContext")
                break
            except NoConnectException:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("LibreOffice did not start; see soffice.log")
                time.sleep(0.5)
        self.desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        return self

    def open(self, path):
        doc = self.desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
                                                properties(Hidden=True))
        if doc is None:
            raise RuntimeError(f"LibreOffice could not open {path}")
        return doc

    @staticmethod
    def store(doc, path, filter_name, filter_options=None):
        args = {"FilterName": filter_name}
        if filter_options is not None:
            args["FilterOptions"] = filter_options
        doc.storeToURL(uno.systemPathToFileUrl(os.path.abspath(path)), properties(**args))

    def calculated_pdf(self, sheet, pdf):
        """Opens `sheet`, recalculates every formula and writes it as `pdf`, as File > Export as PDF does."""
        doc = self.open(sheet)
        doc.calculateAll()
        self.store(doc, pdf, "calc_pdf_Export")
        doc.close(True)

    def stop(self):
        if self.desktop is not None:
            try:
                self.desktop.terminate()
            except Exception:  # the bridge goes away as LibreOffice exits
                pass
        if self.process is not None:
            try:
                return self.process.wait(timeout=60)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
                raise RuntimeError("LibreOffice did not exit")
        return 0

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()


def zbar_read(pdf, stem, dpi=300, first_page_only=False, addons=False):
    """Renders `pdf` with pdftoppm at `dpi` and returns every symbol zbarimg reads, as "TYPE:text";
    with `addons`, EXT 2 and EXT 5 add-ons too (zbarimg leaves them out unless asked)."""
    pages = ["-f", "1", "-l", "1"] if first_page_only else []
    subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", "-png", *pages, pdf, stem], check=True)
    directory, prefix = os.path.split(stem)
    images = sorted(os.path.join(directory, f) for f in os.listdir(directory)
                    if f.startswith(os.path.basename(prefix) + "-") and f.endswith(".png"))
    symbols = []
    for image in images:
        symbols += _zbar_symbols(image, ["-Sean2.enable", "-Sean5.enable"] if addons else [])
    return symbols


def finish(failures, summary):
    """Prints each failure and the summary line; the test's exit status."""
    for failure in failures:
        print("FAILED", failure, file=sys.stderr)
    print(summary)
    return 1 if failures else 0


def zbar_image(image):
    """Every symbol zbarimg reads in one picture, as "TYPE:text"."""
    return _zbar_symbols(image, [])


def _zbar_symbols(image, settings):
    """zbarimg's XML output, which keeps data holding a line feed in one piece."""
    run = subprocess.run(["zbarimg", "-q", "--xml", *settings, image], capture_output=True)
    if run.returncode not in (0, 4):  # 4: no symbol found
        raise RuntimeError(f"zbarimg failed on {image}: {run.stderr.decode(errors='replace')}")
    ns = {"z": "http://zbar.sourceforge.net/2008/barcode"}
    root = ET.fromstring(run.stdout)
    return [f"{s.get('type')}:{s.find('z:data', ns).text or ''}" for s in root.iter(f"{{{ns['z']}}}symbol")]
