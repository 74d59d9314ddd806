"""The installed game and its .deb, from a build folder whose programs are built.

  packaging_test.py install CMAKE BUILD SOURCE APP_ID VERSION
      installs into a fresh prefix, checks what a desktop reads there (the entry, the icons, the
      metainfo, each validated), and plays a fixture world with the installed headless program,
      which must read the installed content: broken there, the run fails naming it. The window
      from the prefix starts too, when xvfb-run is there.
  packaging_test.py deb CPACK BUILD SOURCE APP_ID VERSION
      makes the .deb and reads its control data and its files with dpkg-deb.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile

PROGRAMS = ["rollover", "rollover-headless", "rollover-cubes"]
ICON_SIZES = [48, 192, 512]
# Every library the programs link at their core, by the Debian package that ships it.
LINKED_PACKAGES = ["libc6", "libstdc++6", "libglfw3", "libopenal1", "libgles2", "libegl1",
                   "libpugixml1v5"]
FIXTURE_WORLDS = os.path.join("Tests", "Fixtures", "Worlds", "Two.json")


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


def expected_files(source, app_id):
    """What an install holds, relative to its prefix: the programs, the content file by file,
    and what a desktop reads."""
    files = [f"bin/{program}" for program in PROGRAMS]
    content = os.path.join(source, "Content")
    for folder, _, names in os.walk(content):
        for name in names:
            relative = os.path.relpath(os.path.join(folder, name), content)
            files.append(f"share/rollover/Content/{relative}")
    files.append(f"share/applications/{app_id}.desktop")
    files.append(f"share/metainfo/{app_id}.metainfo.xml")
    files += [f"share/icons/hicolor/{size}x{size}/apps/{app_id}.png" for size in ICON_SIZES]
    return sorted(files)


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG")
    return struct.unpack(">II", header[16:24])


def desktop_entry(path):
    entry = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            key, _, value = line.rstrip("\n").partition("=")
            entry.setdefault(key, value)
    return entry


def check_desktop_files(prefix, app_id):
    desktop = os.path.join(prefix, "share", "applications", f"{app_id}.desktop")
    metainfo = os.path.join(prefix, "share", "metainfo", f"{app_id}.metainfo.xml")
    for validator in (["desktop-file-validate", desktop],
                      ["appstreamcli", "validate", "--no-net", metainfo]):
        if shutil.which(validator[0]) is None:
            fail(f"no {validator[0]}: run scripts/install-deps desktop")
        checked = run(validator)
        if checked.returncode != 0:
            fail(f"{' '.join(validator)}:\n{checked.stdout}{checked.stderr}")
    entry = desktop_entry(desktop)
    if entry.get("Icon") != app_id or entry.get("Exec") != "rollover":
        fail(f"the desktop entry names icon {entry.get('Icon')!r} and runs {entry.get('Exec')!r}")
    with open(metainfo, encoding="utf-8") as text:
        if f'<launchable type="desktop-id">{app_id}.desktop</launchable>' not in text.read():
            fail(f"the metainfo does not launch {app_id}.desktop")
    for size in ICON_SIZES:
        icon = os.path.join(prefix, "share", "icons", "hicolor", f"{size}x{size}", "apps",
                            f"{app_id}.png")
        if png_size(icon) != (size, size):
            fail(f"{icon} is {png_size(icon)}, not {size}x{size}")


def installed_environment(home):
    """The environment of a player who set nothing: no content named, the preferences at home."""
    env = {key: value for key, value in os.environ.items()
           if key not in ("ROLLOVER_CONTENT", "ROLLOVER_PREFS", "XDG_DATA_HOME")}
    env["HOME"] = home
    env["ALSOFT_DRIVERS"] = "null"
    # Mesa's and OpenAL's drivers keep allocations the leak checker would report.
    env["ASAN_OPTIONS"] = "detect_leaks=0"
    return env


def test_install(cmake, build, source, app_id, _version):
    with tempfile.TemporaryDirectory(prefix="rollover-install-") as scratch:
        prefix = os.path.join(scratch, "prefix")
        installed = run([cmake, "--install", build, "--prefix", prefix])
        if installed.returncode != 0:
            fail(f"cmake --install:\n{installed.stdout}{installed.stderr}")
        found = sorted(os.path.relpath(os.path.join(folder, name), prefix)
                       for folder, _, names in os.walk(prefix) for name in names)
        expected = expected_files(source, app_id)
        if found != expected:
            fail(f"installed but not expected: {sorted(set(found) - set(expected))}; "
                 f"expected but not installed: {sorted(set(expected) - set(found))}")
        for program in PROGRAMS:
            if not os.access(os.path.join(prefix, "bin", program), os.X_OK):
                fail(f"bin/{program} is not executable")
        check_desktop_files(prefix, app_id)

        home = os.path.join(scratch, "home")
        os.mkdir(home)
        env = installed_environment(home)
        worlds = os.path.join(source, FIXTURE_WORLDS)
        autoplay = [os.path.join(prefix, "bin", "rollover-headless"), "--autoplay",
                    "--worlds", worlds, "--no-dialogues"]
        played = run(autoplay, env=env, cwd=scratch, timeout=120)
        if played.returncode != 0 or '"event":"end"' not in played.stdout:
            fail(f"the installed game did not play to its end (exit {played.returncode}):\n"
                 f"{played.stderr[-3000:]}")

        xvfb = shutil.which("xvfb-run")
        if xvfb:
            window = run([xvfb, "-a", "-s", "-screen 0 1280x1024x24",
                          os.path.join(prefix, "bin", "rollover"), "--trace", "--quit-after", "2"],
                         env=env, cwd=scratch, timeout=120)
            if window.returncode != 0 or '"event":"game_state"' not in window.stdout:
                fail(f"the installed window did not start (exit {window.returncode}):\n"
                     f"{window.stderr[-3000:]}")

        # The run above read the prefix's content, not the source tree's it was built from.
        main_scene = os.path.join(prefix, "share", "rollover", "Content", "Scenes", "Main.json")
        with open(main_scene, "w", encoding="utf-8") as broken:
            broken.write("{")
        broken_run = run(autoplay, env=env, cwd=scratch, timeout=120)
        if broken_run.returncode == 0 or main_scene not in broken_run.stderr:
            fail(f"with the installed main scene broken the run gave exit "
                 f"{broken_run.returncode}, saying:\n{broken_run.stderr[-3000:]}")


def control_fields(text):
    fields = {}
    key = None
    for line in text.splitlines():
        if line.startswith("  ") and key:
            fields[key] += "\n" + line.strip()
        elif ":" in line:
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
    return fields


def test_deb(cpack, build, source, app_id, version):
    with tempfile.TemporaryDirectory(prefix="rollover-deb-") as scratch:
        made = run([cpack, "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"),
                    "-B", scratch], cwd=build, timeout=300)
        if made.returncode != 0:
            fail(f"cpack:\n{made.stdout}{made.stderr}")
        debs = [name for name in os.listdir(scratch) if name.endswith(".deb")]
        if len(debs) != 1:
            fail(f"cpack made {debs}, not one .deb")
        deb = os.path.join(scratch, debs[0])
        architecture = run(["dpkg", "--print-architecture"]).stdout.strip()
        if debs[0] != f"rollover_{version}_{architecture}.deb":
            fail(f"the package is named {debs[0]}")

        control = control_fields(run(["dpkg-deb", "-f", deb]).stdout)
        wanted = {"Package": "rollover", "Version": version, "Architecture": architecture,
                  "Section": "games"}
        for key, value in wanted.items():
            if control.get(key) != value:
                fail(f"{key} is {control.get(key)!r}, not {value!r}")
        for key in ("Maintainer", "Description", "Installed-Size"):
            if not control.get(key):
                fail(f"no {key} in the control data")
        depends = {entry.split()[0] for entry in control.get("Depends", "").split(", ")}
        missing = [package for package in LINKED_PACKAGES if package not in depends]
        if missing:
            fail(f"Depends ({control.get('Depends')}) lacks {missing}")
        info = run(["dpkg-deb", "-I", deb]).stdout
        if "md5sums" not in info:
            fail(f"no md5sums in the control archive:\n{info}")

        listing = run(["dpkg-deb", "-c", deb]).stdout.splitlines()
        files = {}
        for line in listing:
            mode, _, _, _, _, path = line.split(None, 5)
            if not mode.startswith("d"):
                files[path.removeprefix("./")] = mode
        expected = [f"usr/{path}" for path in expected_files(source, app_id)]
        if sorted(files) != expected:
            fail(f"packed but not expected: {sorted(set(files) - set(expected))}; "
                 f"expected but not packed: {sorted(set(expected) - set(files))}")
        for program in PROGRAMS:
            if files[f"usr/bin/{program}"] != "-rwxr-xr-x":
                fail(f"usr/bin/{program} has mode {files[f'usr/bin/{program}']}")


def main():
    if len(sys.argv) != 7 or sys.argv[1] not in ("install", "deb"):
        fail(__doc__)
    mode, *arguments = sys.argv[1:]
    (test_install if mode == "install" else test_deb)(*arguments)


if __name__ == "__main__":
    main()
