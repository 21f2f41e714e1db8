#!/usr/bin/env python3
"""orvane-inspect.exe under wine and orvane-inspect here make the same of a table of saver files.

usage: inspect_same_on_both_systems.py LINUX_BIN WINDOWS_BIN

Every saver is made once, by orvane-pack here with the Windows runtime (--runtime
orvanesaver.scr), and both programs start that same file with the same arguments. Their JSON
must agree, except where a value is a path: there each side's own folders (work, data, system,
the saver's) stand for each other, and either separator for the other. Registry overrides go
into each side's store: the registry of the wine prefix (regedit) and the current user's file
here. Runs with the wine prefix of scripts/test-windows.sh (WINEPREFIX and a running wineserver).
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import uuid
import zipfile

LINUX_BIN, WINDOWS_BIN = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
WINE = "/usr/lib/wine/wine64"
RUNTIME = os.path.join(WINDOWS_BIN, "orvanesaver.scr")
RUN = uuid.uuid4().hex[:8]  # keys in the wine prefix's registry and data folder are this run's


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def pack(out, settings, members=(), extras=()):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    command = [os.path.join(LINUX_BIN, "orvane-pack"), "--runtime", RUNTIME, "--settings", settings,
               "--out", out]
    for kind, path in members:
        command += ["--" + kind, path]
    for path in extras:
        command += ["--extra", path]
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return out


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(content if isinstance(content, bytes) else content.encode())
    return path


class Sides:
    """The environment of each side: here a private user, under wine the prefix's user."""

    def __init__(self, root):
        self.root = root
        self.env = dict(os.environ, HOME=f"{root}/home", XDG_RUNTIME_DIR=f"{root}/run",
                        XDG_DATA_HOME=f"{root}/data", XDG_CONFIG_HOME=f"{root}/config")
        os.makedirs(f"{root}/run", mode=0o700)
        self.keys = {}

    def set_overrides(self, saver_file_name, values):
        """values: (name, "dword:0000000a" or a quoted string) in REGEDIT4 form."""
        key = f"Software\\Quillant\\{saver_file_name}"
        self.keys[key] = [f'"{n}"={v}' for n, v in values]
        lines = ["REGEDIT4"]
        for name, entries in self.keys.items():
            lines += ["", f"[HKEY_CURRENT_USER\\{name}]"] + entries
        text = "\r\n".join(lines) + "\r\n"
        write(f"{self.root}/config/orvane/user.reg", text)
        reg = write(f"{self.root}/import.reg", text)
        subprocess.run([WINE, "regedit", "/s", windows_path(reg)], check=True)

    def remove_keys(self):
        for key in self.keys:
            subprocess.run([WINE, "reg", "delete", f"HKCU\\{key}", "/f"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)

    def inspect_here(self, saver, args):
        out = subprocess.run([os.path.join(LINUX_BIN, "orvane-inspect"), saver] + args, env=self.env,
                             check=True, capture_output=True, timeout=60).stdout
        return json.loads(out)

    def inspect_wine(self, saver, args):
        out = subprocess.run([WINE, os.path.join(WINDOWS_BIN, "orvane-inspect.exe"), windows_path(saver)]
                             + args, check=True, capture_output=True, timeout=60).stdout
        return json.loads(out)


def normalised(state):
    """Paths under the side's own folders as <name>/..., with '/' throughout."""
    folders = [(state.get(name), f"<{name}>/") for name in
               ("WorkTmpFolder", "WorkFolder", "DataFolder", "SystemFolder", "ExeFolder", "SampleFolder")]
    folders = sorted([(f, p) for f, p in folders if f], key=lambda fp: -len(fp[0]))

    def walk(value):
        if isinstance(value, dict):
            return {k: walk(v) for k, v in value.items()}
        if isinstance(value, list):
            return [walk(v) for v in value]
        if isinstance(value, str):
            for folder, placeholder in folders:
                if value.startswith(folder):
                    return placeholder + value[len(folder):].replace("\\", "/")
        return value

    return walk(state)


def differences(here, there, path=""):
    if isinstance(here, dict) and isinstance(there, dict):
        for key in sorted(set(here) | set(there)):
            yield from differences(here.get(key), there.get(key), f"{path}.{key}")
    elif isinstance(here, list) and isinstance(there, list) and len(here) == len(there):
        for i, (a, b) in enumerate(zip(here, there)):
            yield from differences(a, b, f"{path}[{i}]")
    elif here != there:
        yield f"{path}: here {here!r}, under wine {there!r}"


def main():
    root = tempfile.mkdtemp(prefix="orvane-agreement-")
    sides = Sides(root)
    failures = []
    try:
        content = f"{root}/content"
        picture = write(f"{content}/a.jpg", b"JPEG" * 100)
        write(f"{content}/b.png", b"PNG!" * 50)
        write(f"{content}/readme.txt", "hello")
        settings = write(f"{content}/Show.ini",
                         "[Set]\nImageInterval=7\nScrName=Die Schau \u00fc\nuseeffects=5,6,7,\n"
                         "BlogInterval=20\n[Caption]\nPosition=3\n[Pictures]\na.jpg=1\nb.png=1\n"
                         "off.jpg=0\nC:\\Author\\c.jpg=1\n[Music]\nsong.mp3=1\n[captions]\na.jpg=Alpha\n"
                         "[feeds]\nNews=http://news.invalid/rss\n")
        members = [("zip", picture), ("plain", f"{content}/b.png")]
        packaged = pack(f"{root}/savers/Show.scr", settings, members, [f"{content}/readme.txt"])

        # Unpackaged: the runtime itself with its settings beside it and a sample folder.
        plain = f"{root}/plain/Plain {RUN}.scr"
        os.makedirs(os.path.dirname(plain))
        shutil.copy(RUNTIME, plain)
        write(f"{root}/plain/Plain {RUN}.002", "[Set]\nImageSequence=0\n[Pictures]\nx.jpg=1\nmissing.jpg=1\n")
        write(f"{root}/plain/sample/x.jpg", "x")

        # (what, saver, arguments, values both must show, by their place in the JSON)
        cases = [
            ("unpackaged saver, settings beside it", plain, ["/s"],
             {"Packaged": False, "SettingsFile": f"<ExeFolder>/Plain {RUN}.002",
              "Resolved.PictureList.0": {"entry": "x.jpg", "exists": True, "path": "<ExeFolder>/sample/x.jpg"},
              "Resolved.PictureList.1.exists": False}),
            ("packaged, zipped and plain members", packaged, ["/c"],
             {"RunMode": 2, "PackagedExe": False, "SettingsFile": "<WorkFolder>/Show.ini",
              "SaverSetting.ImageInterval": 7, "SaverSetting.ScrName": "Die Schau \u00fc",
              "PictureList": ["a.jpg", "b.png", "C:\\Author\\c.jpg"],
              "Resolved.PictureList.0": {"entry": "a.jpg", "exists": True, "path": "<WorkFolder>/a.jpg"},
              "Resolved.PictureList.1.path": "<WorkFolder>/b.png", "Resolved.PictureList.2.exists": False,
              "Resolved.MusicList.0.exists": False, "FeedList": ["News"]}),
            ("the same named .EXE", pack(f"{root}/savers/Show.EXE", settings, members), ["/c"],
             {"PackagedExe": True, "RunMode": 2}),
            ("a name of another script", pack(f"{root}/savers/\u0424\u043e\u0442\u043e \u2603.scr", settings, members),
             ["/p", "5555"], {"SaverName": "\u0424\u043e\u0442\u043e \u2603", "RunMode": 4, "HostWindow": 5555}),
            ("a folder that names video", pack(f"{root}/My Video/Show.scr", settings, members), ["-S"],
             {"SaverKind": 2, "RunMode": 3}),
            ("password request", packaged, ["/a", "1234"], {"RunMode": 5, "HostWindow": 1234}),
        ]

        # The same package made by orvane-pack.exe under wine, with the runtime beside it.
        made_there = f"{root}/savers/Made There.scr"
        subprocess.run([WINE, os.path.join(WINDOWS_BIN, "orvane-pack.exe"), "--settings", windows_path(settings),
                        "--zip", windows_path(picture), "--plain", windows_path(f"{content}/b.png"),
                        "--out", windows_path(made_there)], check=True, stdout=subprocess.DEVNULL)
        cases.append(("made by orvane-pack.exe", made_there, ["/s"],
                      {"Packaged": True, "SaverSetting.ImageInterval": 7,
                       "Resolved.PictureList.0": {"entry": "a.jpg", "exists": True, "path": "<WorkFolder>/a.jpg"},
                       "Resolved.PictureList.1.path": "<WorkFolder>/b.png"}))

        # And one made by orvane-pack.exe from a folder whose names are of another script.
        folder = f"{root}/\u0424\u043e\u0442\u043e \u2603"
        write(f"{folder}/\u00dcn\u00ef \u2603.jpg", b"JPEG")
        write(f"{folder}/sub/b.png", b"PNG!")
        from_folder = f"{root}/savers/From Folder.scr"
        subprocess.run([WINE, os.path.join(WINDOWS_BIN, "orvane-pack.exe"), "--pictures", windows_path(folder),
                        "--name", "Sch\u00f6ne Bilder", "--out", windows_path(from_folder)], check=True,
                       stdout=subprocess.DEVNULL)
        cases.append(("made by orvane-pack.exe from a folder", from_folder, ["/s"],
                      {"SaverSetting.ScrName": "Sch\u00f6ne Bilder",
                       "Resolved.PictureList.0": {"entry": "\u00dcn\u00ef \u2603.jpg", "exists": True,
                                                  "path": "<WorkFolder>/\u00dcn\u00ef \u2603.jpg"},
                       "Resolved.PictureList.1.path": "<WorkFolder>/b.png"}))

        # Overrides in each side's registry: applied; and stopped at a value of the wrong type.
        applied = f"Applied {RUN}.scr"
        sides.set_overrides(applied, [("ImageInterval", "dword:0000000a"), ("ImageSize", "dword:00000101"),
                                      ("CaptionForceHide", "dword:00000000"), ("MouseMoveExit", "dword:00000001")])
        cases.append(("overrides in the registry", pack(f"{root}/savers/{applied}", settings, members), ["/s"],
                      {"SaverSetting.ImageInterval": 10, "SaverSetting.ImageSize": 1,
                       "SaverSetting.ForceHide": True, "SaverSetting.MouseMove": True}))
        stopped = f"Stopped {RUN}.scr"
        sides.set_overrides(stopped, [("UseFeed", "dword:00000001"), ("BlogInterval", '"30"'),
                                      ("MouseMoveExit", "dword:00000001")])
        cases.append(("an override of the wrong type", pack(f"{root}/savers/{stopped}", settings, members), ["/s"],
                      {"SaverSetting.UseFeed": True, "SaverSetting.BlogInterval": 20,
                       "SaverSetting.MouseMove": False}))

        # Malformed packages.
        with open(packaged, "rb") as f:
            whole = f.read()
        marker = whole.rfind(b"#" + b"orvane#")
        with open(RUNTIME, "rb") as f:
            runtime = f.read()
        cases += [
            ("marker without separator", write(f"{root}/bad/NoSeparator.scr",
                                               runtime + b"#" + b"orvane#Show.ini" + b"PK\x05\x06" + b"\0" * 18),
             ["/s"], {"Packaged": False}),
            ("trailer that is not a zip", write(f"{root}/bad/NotZip.scr", runtime + b"#" + b"orvane#Show.ini**garbage"),
             ["/s"], {"Packaged": True, "SaverSetting.ImageInterval": 3, "PictureList": []}),
            ("truncated trailer", write(f"{root}/bad/Truncated.scr", whole[:marker + (len(whole) - marker) // 2]),
             ["/s"], {"Packaged": True, "SaverSetting.ImageInterval": 3}),
            ("member offsets beyond the file",
             write(f"{root}/bad/Offsets.scr", runtime + b"#" + b"orvane#S.ini**" + zip_bytes(
                 f"{root}/bad/s.zip", "S.ini", "[Pictures]\nbig.jpg=1\n[zippos]\nbig.jpg_1=10\n"
                 "big.jpg_2=999999999\n[notzip]\nbig.jpg=1\n")), ["/s"],
             {"Packaged": True, "Resolved.PictureList.0.exists": False}),
        ]

        # The builder's hand-off, then the unpackaged saver finds the folder it recorded.
        handoff_saver = f"{root}/handoff/Handoff {RUN}.scr"
        os.makedirs(os.path.dirname(handoff_saver))
        shutil.copy(RUNTIME, handoff_saver)
        sample = f"{root}/handoff-sample/"
        write(f"{sample}Handoff {RUN}.002", "[Set]\nImageInterval=11\n[Pictures]\nh.jpg=1\n")
        write(f"{sample}h.jpg", "h")
        cases += [("hand-off", handoff_saver, ["path", None, f"Handoff {RUN}.002"], {"InstallHandOff": True}),
                  ("after the hand-off", handoff_saver, ["/s"],
                   {"SettingsFile": f"<DataFolder>/Handoff {RUN}.002", "SaverSetting.ImageInterval": 11,
                    "Resolved.PictureList.0.path": "<SampleFolder>/h.jpg"})]
        for name, saver, args, expected in cases:
            here_args = [sample if a is None else a for a in args]
            wine_args = [windows_path(sample) if a is None else a for a in args]
            here = sides.inspect_here(saver, here_args)
            there = sides.inspect_wine(saver, wine_args)
            if name == "after the hand-off" and (here["SampleFolder"], there["SampleFolder"]) != (
                    sample, windows_path(sample)):
                failures.append(f"{name}: the folder the hand-off recorded is not the sample folder: "
                                f"{here['SampleFolder']}, {there['SampleFolder']}")
            found = list(differences(normalised(here), normalised(there)))
            found += [f"{place}: {value!r} expected, here {got!r}" for place, value in expected.items()
                      if (got := at(normalised(here), place)) != value]
            print(f"{'ok  ' if not found else 'FAIL'} {name}: Packaged={here.get('Packaged')} "
                  f"RunMode={here.get('RunMode')}")
            failures += [f"{name}: {d}" for d in found]
    finally:
        sides.remove_keys()
        shutil.rmtree(root, ignore_errors=True)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


def at(state, place):
    """The value at a dotted place: "Resolved.PictureList.0.path"."""
    for part in place.split("."):
        if isinstance(state, list):
            state = state[int(part)] if int(part) < len(state) else None
        elif isinstance(state, dict):
            state = state.get(part)
    return state


def zip_bytes(path, name, text):
    with zipfile.ZipFile(path, "w") as z:
        z.writestr(name, text)
    with open(path, "rb") as f:
        return f.read()


if __name__ == "__main__":
    sys.exit(main())
