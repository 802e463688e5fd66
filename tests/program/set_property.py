#!/usr/bin/env python3
"""Sets a window's property as a window manager sets it, through libX11.

Usage: set_property.py WINDOW NAME ATOM|CARDINAL [VALUE ...]

WINDOW is a window id or "root"; the values are atom names for ATOM and
numbers for CARDINAL; none leaves the property empty. xprop -set writes at
most one atom, and only atoms that exist already: _NET_WM_STATE of a
maximised window holds two.
"""
import ctypes
import sys

XA_ATOM, XA_CARDINAL = 4, 6
PROP_MODE_REPLACE = 0

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]


def main(window, name, kind, *values):
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("set_property: cannot open the display")
    target = x11.XDefaultRootWindow(display) if window == "root" else int(window, 0)
    if kind == "ATOM":
        words = [x11.XInternAtom(display, v.encode(), 0) for v in values]
        type_ = XA_ATOM
    elif kind == "CARDINAL":
        words = [int(v) for v in values]
        type_ = XA_CARDINAL
    else:
        sys.exit("set_property: the type is ATOM or CARDINAL, not " + kind)
    # Xlib takes format-32 data as an array of longs.
    data = (ctypes.c_ulong * len(words))(*words)
    x11.XChangeProperty(display, target, x11.XInternAtom(display, name.encode(), 0), type_, 32,
                        PROP_MODE_REPLACE, data, len(words))
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
