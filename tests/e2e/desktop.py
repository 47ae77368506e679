"""A desktop of our own for the end-to-end suite: an X server (Xvfb) on a free display with a window
manager (openbox), the programs started as processes in a scratch folder, driven by xdotool and read
back through the window manager's properties (xprop, xwininfo, xdotool), the screen and the files.

Every wait is on a condition with a generous timeout, never on a fixed delay, so that the suite is
steady on a loaded machine. A Desktop cleans up (programs, window manager, X server, scratch folder)
when it is closed, also when a check failed; its processes die with the test process in any case.

    with Desktop() as desk:
        app = desk.start("register")
        main = desk.wait_window("Uzskaites sistēma")
        desk.key("alt+u", "s")

ctest runs each program's tests (label e2e); by hand, from this folder:
    VIDREL_BUILD=../../build python3 -m unittest -v test_register
VIDREL_E2E_TIMEOUT sets how long a wait may take (30 seconds).
"""

import ctypes
import ctypes.util
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

BUILD = os.environ.get("VIDREL_BUILD", os.path.join(os.path.dirname(__file__), "..", "..", "build"))
TIMEOUT = float(os.environ.get("VIDREL_E2E_TIMEOUT", "30"))
SCREEN = (1024, 768)

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    # Runs in the child before exec: it gets SIGKILL when the test process goes, however it goes.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def wait_for(condition, what, timeout=TIMEOUT):
    """Polls condition() until it returns something true and returns that; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.02)


def fifo_instead_of(name):
    """A setup for Desktop.start: the file of that name in the program's folder becomes a FIFO."""
    def setup(folder):
        os.remove(os.path.join(folder, name))
        os.mkfifo(os.path.join(folder, name))
    return setup


def put_back(folder, source):
    """Replaces whatever stands in the folder under the source file's name by a copy of it."""
    target = os.path.join(folder, os.path.basename(source))
    os.remove(target)
    shutil.copy(source, target)


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class _X:
    """The few Xlib calls that no command-line tool offers: the screen's pixels and a close request."""

    def __init__(self, display):
        x = ctypes.CDLL(ctypes.util.find_library("X11"))
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.c_void_p
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._x = x
        self._d = x.XOpenDisplay(display.encode())
        if not self._d:
            raise RuntimeError("cannot open display " + display)
        self._root = x.XDefaultRootWindow(self._d)

    def close(self):
        if self._d:
            self._x.XCloseDisplay(self._d)
            self._d = None

    def pixels(self, x, y, width, height):
        """The screen's pixels in a rectangle: rows of (r, g, b)."""
        ZPIXMAP, ALL_PLANES = 2, 0xFFFFFFFF
        address = self._x.XGetImage(self._d, self._root, x, y, width, height, ALL_PLANES, ZPIXMAP)
        if not address:
            raise RuntimeError("cannot read the screen")
        image = ctypes.cast(address, ctypes.POINTER(_XImage)).contents
        if image.bits_per_pixel != 32:
            raise RuntimeError("the screen must have 32 bits per pixel")
        raw = ctypes.string_at(image.data, image.bytes_per_line * height)
        stride = image.bytes_per_line
        rows = [[(raw[r * stride + 4 * c + 2], raw[r * stride + 4 * c + 1], raw[r * stride + 4 * c])
                 for c in range(width)] for r in range(height)]
        # XDestroyImage is a macro: free the data, then the structure.
        self._x.XFree(ctypes.cast(image.data, ctypes.c_void_p))
        self._x.XFree(ctypes.c_void_p(address))
        return rows

    def request_close(self, window):
        """Asks the window manager to close a window, as its close box does (_NET_CLOSE_WINDOW)."""
        event = _XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = self._x.XInternAtom(self._d, b"_NET_CLOSE_WINDOW", 0)
        event.xclient.format = 32
        event.xclient.data[0] = 0  # time
        event.xclient.data[1] = 2  # from a pager or a tool: the user's request
        mask = (1 << 19) | (1 << 20)  # SubstructureNotify | SubstructureRedirect
        self._x.XSendEvent(self._d, self._root, 0, mask, ctypes.byref(event))
        self._x.XFlush(self._d)


class Program:
    """A program started on the desktop in its own scratch folder."""

    def __init__(self, process, folder):
        self.process = process
        self.folder = folder

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=TIMEOUT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end")


class Desktop:
    def __init__(self):
        self._scratch = tempfile.TemporaryDirectory(prefix="vidrel-e2e-")
        self.scratch = self._scratch.name
        self._processes = []
        self._x = None
        self.display = None
        try:
            self._start_server()
            self._start_window_manager()
        except BaseException:
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- the server, the window manager, the programs -----------------------------------------------

    def _spawn(self, argv, **kw):
        log = open(os.path.join(self.scratch, os.path.basename(argv[0]) + ".log"), "ab")
        try:
            process = subprocess.Popen(argv, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                       preexec_fn=_die_with_parent, **kw)
        finally:
            log.close()
        self._processes.append(process)
        return process

    def _start_server(self):
        for tool in ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo"):
            if not shutil.which(tool):
                raise RuntimeError(tool + " is missing: tools/setup installs it")
        # Xvfb picks a free display itself and writes its number to the pipe.
        read_end, write_end = os.pipe()
        try:
            self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN, "-dpi", "96",
                         "-nolisten", "tcp"], pass_fds=(write_end,))
            os.close(write_end)
            write_end = None
            number = b""
            deadline = time.monotonic() + TIMEOUT
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    raise RuntimeError("Xvfb did not start")
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        self.display = ":" + number.decode().strip()
        home = os.path.join(self.scratch, "home")
        runtime = os.path.join(self.scratch, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": self.display, "HOME": home,
                    "XDG_CONFIG_HOME": os.path.join(home, ".config"), "XDG_RUNTIME_DIR": runtime,
                    "QT_QPA_PLATFORM": "xcb", "LANG": "C.UTF-8"}
        self._x = _X(self.display)

    def _start_window_manager(self):
        # openbox with its default configuration (no user's rc.xml under the scratch HOME).
        self._spawn(["openbox", "--sm-disable"], env=self.env)
        wait_for(lambda: "window id" in self._run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"),
                 "openbox to manage the screen")

    def start(self, program, files=(), setup=None, folder=None):
        """Starts a built program in a fresh folder holding copies of the given files; setup(folder)
        may change the folder first. With folder, it starts in that folder as it is (a second program
        on the files of a first one)."""
        if folder is None:
            folder = os.path.join(self.scratch, program + "-%d" % len(self._processes))
            os.makedirs(folder)
            for f in files:
                shutil.copy(f, folder)
            if setup:
                setup(folder)
        process = self._spawn([os.path.join(BUILD, program, program)], cwd=folder, env=self.env)
        return Program(process, folder)

    def close(self):
        if self._x:
            self._x.close()
            self._x = None
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self._processes = []
        self._scratch.cleanup()

    # --- reading the desktop -------------------------------------------------------------------------

    def _run(self, *argv, check=False):
        result = subprocess.run(argv, env=self.env, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise RuntimeError(" ".join(argv) + ": " + result.stderr.strip())
        return result.stdout

    def windows(self, name):
        """The ids of the mapped windows whose name is exactly name."""
        out = self._run("xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(name) + "$")
        return [int(w) for w in out.split()]

    def names(self):
        """The names of all mapped top-level windows with a name."""
        out = self._run("xdotool", "search", "--onlyvisible", "--name", ".")
        return sorted(self.name(int(w)) for w in out.split())

    def name(self, window):
        return self._run("xdotool", "getwindowname", str(window)).strip()

    def wait_window(self, name, timeout=TIMEOUT):
        """Waits until a window of that name is mapped; returns its id."""
        return wait_for(lambda: (self.windows(name) or [None])[0], "a window named " + repr(name), timeout)

    def wait_gone(self, name):
        wait_for(lambda: not self.windows(name), "the window " + repr(name) + " to go")

    def active(self):
        out = self._run("xdotool", "getactivewindow").strip()
        return int(out) if out else None

    def wait_active(self, name):
        """Waits until the window of that name is the active one; returns its id."""
        return wait_for(lambda: self.active() if self.active() in self.windows(name) else None,
                        repr(name) + " to be the active window")

    def geometry(self, window):
        """The window's inside on the screen: x, y, width, height."""
        out = self._run("xwininfo", "-id", str(window), check=True)
        field = lambda label: int(re.search(label + r":\s+(-?\d+)", out).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"))

    def frame_extents(self, window):
        """The window manager's frame around the window: left, right, top, bottom (None before it has one)."""
        out = self._run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
        m = re.search(r"=\s*(\d+), (\d+), (\d+), (\d+)", out)
        return tuple(int(v) for v in m.groups()) if m else None

    def frame(self, window):
        """The whole window on the screen, frame and title bar included: x, y, width, height."""
        x, y, w, h = self.geometry(window)
        left, right, top, bottom = self.frame_extents(window) or (0, 0, 0, 0)
        return (x - left, y - top, w + left + right, h + top + bottom)

    def wm_state(self, window):
        """The atoms of the window's _NET_WM_STATE."""
        out = self._run("xprop", "-id", str(window), "_NET_WM_STATE")
        return set(re.findall(r"_NET_WM_STATE_\w+", out))

    def pixels(self, x, y, width=1, height=1):
        return self._x.pixels(x, y, width, height)

    # --- driving it -----------------------------------------------------------------------------------

    def key(self, *keys):
        """Presses keys one after the other, as xdotool names them ("alt+t", "Escape", "Return")."""
        self._run("xdotool", "key", "--delay", "20", *keys, check=True)

    def type(self, text):
        self._run("xdotool", "type", "--delay", "20", text, check=True)

    def click(self, x, y):
        """A left click at a point of the screen. (The server takes the move before the click; waiting
        for the move, xdotool's --sync, would wait for ever when the pointer is there already.)"""
        self._run("xdotool", "mousemove", str(x), str(y), "click", "1", check=True)

    def click_in(self, window, x, y):
        """A left click at a point of a window's inside."""
        left, top, _, _ = self.geometry(window)
        self.click(left + x, top + y)

    def activate(self, window):
        self._run("xdotool", "windowactivate", "--sync", str(window), check=True)

    def minimise(self, window):
        self._run("xdotool", "windowminimize", "--sync", str(window), check=True)

    def close_window(self, window):
        """Closes a window as its close box does."""
        self._x.request_close(window)


class DesktopTest(unittest.TestCase):
    """A test with a fresh desktop of its own, closed after the test however it ends."""

    def setUp(self):
        self.desk = Desktop()
        self.addCleanup(self.desk.close)

    def assertCentred(self, window):
        """The whole window, frame included, comes to sit centred on the screen within a pixel."""
        def off_centre():
            if not self.desk.frame_extents(window):
                return None  # not framed yet
            x, y, w, h = self.desk.frame(window)
            return (x - (SCREEN[0] - w) // 2, y - (SCREEN[1] - h) // 2)

        try:
            wait_for(lambda: (lambda d: d and abs(d[0]) <= 1 and abs(d[1]) <= 1)(off_centre()),
                     "the window to be centred")
        except AssertionError:
            self.fail("%s is off centre by %s (frame %s)" % (self.desk.name(window), off_centre(),
                                                               self.desk.frame(window)))

    def assertShowing(self, names):
        """Exactly these windows are mapped now."""
        self.assertEqual(self.desk.names(), sorted(names))
