#!/usr/bin/python3
"""Pastes HTML clipboard contents into LibreOffice Writer as a user's Ctrl+V does, and saves each result
as a PDF: for every FILE.html, a new document receives the file's bytes as the text/html flavour through
its view (the paste path, which, unlike opening the file, leaves the document's styles alone and reads
into the current paragraph), and OUTDIR/FILE-html.pdf is written.

Usage (Debian's /usr/bin/python3, which has LibreOffice's Python bridge, python3-uno):
    label_paste.py PROFILE_DIR OUTDIR FILE.html...
"""

import os
import subprocess
import sys
import time

import uno
import unohelper
from com.sun.star.beans import PropertyValue
from com.sun.star.datatransfer import DataFlavor, XTransferable


class HtmlClipboard(unohelper.Base, XTransferable):
    """Clipboard contents with one flavour, text/html, as a program that copies HTML offers them."""

    def __init__(self, data):
        self.data = data
        self.flavor = DataFlavor()
        self.flavor.MimeType = "text/html"
        self.flavor.HumanPresentableName = "HTML"
        self.flavor.DataType = uno.getTypeByName("[]byte")

    def getTransferData(self, flavor):
        return uno.ByteSequence(self.data)

    def getTransferDataFlavors(self):
        return (self.flavor,)

    def isDataFlavorSupported(self, flavor):
        return flavor.MimeType == self.flavor.MimeType


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def connect(pipe, office):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.monotonic() + 120
    while True:
        try:
            return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
        except Exception:
            if office.poll() is not None or time.monotonic() > deadline:
                raise
            time.sleep(0.5)


def paste_all(context, outdir, files):
    desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
    for path in files:
        document = desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, (prop("Hidden", True),))
        try:
            with open(path, "rb") as html:
                document.getCurrentController().insertTransferable(HtmlClipboard(html.read()))
            name = os.path.splitext(os.path.basename(path))[0] + "-html.pdf"
            document.storeToURL(uno.systemPathToFileUrl(os.path.join(os.path.abspath(outdir), name)),
                                (prop("FilterName", "writer_pdf_Export"),))
        finally:
            document.close(True)
    try:
        desktop.terminate()
    except Exception:
        pass  # the office may close the connection before it answers


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: label_paste.py PROFILE_DIR OUTDIR FILE.html...")
    profile, outdir, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    pipe = "orvane-label-paste-%d" % os.getpid()
    office = subprocess.Popen(
        ["soffice", "-env:UserInstallation=" + uno.systemPathToFileUrl(os.path.abspath(profile)), "--headless",
         "--invisible", "--norestore", "--nologo", "--accept=pipe,name=%s;urp;" % pipe],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        paste_all(connect(pipe, office), outdir, files)
        office.wait(timeout=60)
    finally:
        if office.poll() is None:
            office.kill()
            office.wait()


if __name__ == "__main__":
    main()
