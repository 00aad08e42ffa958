#!/usr/bin/python3
"""What a Linux screen reader gets over AT-SPI from the window's lists.

Starts an X server of its own, the accessibility bus and the real program
(inside a private D-Bus session: run it through `dbus-run-session --`),
then asks over AT-SPI, as Orca would, for the list captioned 次选服: it must be
named by its current item 杭州服 at start, offer its five servers as items
while closed, say that it can be expanded, and be labelled by 次选服. The
disabled 防爆 list must still tell its value 无, and the two lists captioned
默认使用 must be labelled by different names.

Usage: atspi_lists.py PROGRAM. Exit status 0 when all holds, 1 when not,
77 when AT-SPI cannot be reached here (the test is then skipped).
"""
import importlib.util
import os
import subprocess
import sys
import tempfile
import time

SKIP = 77


def main():
    program = sys.argv[1]
    if importlib.util.find_spec("pyatspi") is None:
        print("pyatspi is missing")
        return SKIP
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("run under dbus-run-session")
        return SKIP
    # The X server picks a free display itself and says which (other test
    # runs on the same machine may be starting servers of their own), and
    # does not reset when its first client leaves, while the next connects.
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset", "-screen", "0",
                               "1280x1024x24"], pass_fds=[write_end])
    os.close(write_end)
    with os.fdopen(read_end) as said:
        number = said.readline().strip()
    if not number:
        print("the X server did not start")
        return SKIP
    os.environ["DISPLAY"] = ":" + number
    os.environ.pop("XAUTHORITY", None)
    try:
        return run(program)
    finally:
        server.terminate()
        server.wait(10)


def run(program):
    import pyatspi  # after DISPLAY is set: the client looks for its bus there too

    launcher = "/usr/libexec/at-spi-bus-launcher"
    if not os.path.exists(launcher):
        print("the AT-SPI bus (at-spi2-core) is missing")
        return SKIP
    bus = subprocess.Popen([launcher, "--launch-immediately"])
    home = tempfile.TemporaryDirectory()
    # On the X server: the headless platform has no bridge to AT-SPI.
    env = dict(os.environ, HOME=home.name, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1")
    env.pop("XDG_CONFIG_HOME", None)
    window = subprocess.Popen([program, "--export-dir", home.name], env=env)
    try:
        return check(pyatspi, find_window(pyatspi))
    finally:
        window.terminate()
        window.wait(10)
        bus.terminate()
        bus.wait(10)


def find_window(pyatspi):
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        try:
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.name.lower() == "quorvel":
                    lists = pyatspi.findAllDescendants(app, lambda a: a.getRole() == pyatspi.ROLE_COMBO_BOX)
                    if len(lists) == 10:
                        return lists
        except Exception:  # the bus or the program is still starting
            pass
        time.sleep(0.5)
    raise SystemExit("the window's lists did not appear over AT-SPI")


def labelled_by(pyatspi, accessible):
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def items(pyatspi, accessible):
    found = []
    for child in accessible:
        if child.getRole() == pyatspi.ROLE_LIST:
            found += [item.name for item in child]
    return found


def check(pyatspi, lists):
    # Each list is labelled by its caption first, then by its group.
    by_caption = {}
    for accessible in lists:
        captions = labelled_by(pyatspi, accessible)
        if captions:
            by_caption[captions[0]] = accessible
    failures = []

    def expect(what, seen, wanted):
        print(f"{what}: {seen!r}")
        if seen != wanted:
            failures.append(f"{what}: {seen!r}, expected {wanted!r}")

    secondary = by_caption.get("次选服")
    if secondary is None:
        failures.append(f"no list is labelled by 次选服; captions: {sorted(by_caption)}")
    else:
        states = secondary.getState()
        expect("次选服 name", secondary.name, "杭州服")
        expect("次选服 items", items(pyatspi, secondary), ["杭州服", "山东服", "IP分发", "集群服", "自定义"])
        expect("次选服 expandable", states.contains(pyatspi.STATE_EXPANDABLE), True)
        expect("次选服 expanded", states.contains(pyatspi.STATE_EXPANDED), False)
    explosion = by_caption.get("防爆")
    if explosion is None:
        failures.append("no list is labelled by 防爆")
    else:
        expect("防爆 name", explosion.name, "无")
        expect("防爆 enabled", explosion.getState().contains(pyatspi.STATE_ENABLED), False)
    expect("默认使用 lists", sorted(c for c in by_caption if c.startswith("默认使用")), ["默认使用APN", "默认使用服务器"])
    expect("lists with a caption", len(by_caption), 10)
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
