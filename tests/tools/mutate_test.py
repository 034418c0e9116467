#!/usr/bin/env python3
"""Checks tools/mutate on a small fixture: which mutants it makes, that their ids hold when
lines move, and that a fake build and test classify a killed and a surviving mutant."""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "tools", "mutate")
FIXTURE = "mutate_fixture.cpp"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def mutate(root, *args):
    result = subprocess.run([sys.executable, TOOL, "--root", root, *args], capture_output=True,
                            text=True)
    return result.returncode, result.stdout + result.stderr


def listed(root):
    _, out = mutate(root, "--list", FIXTURE)
    lines = out.splitlines()
    return {(lines[i].split(": ", 1)[1], lines[i + 1].strip()) for i in range(0, len(lines), 2)}


work = tempfile.mkdtemp(prefix="mutate-test-")
try:
    root = os.path.join(work, "repo")
    os.makedirs(root)
    shutil.copy(os.path.join(HERE, FIXTURE), root)
    mutants = listed(root)
    changes = {change for change, _ in mutants}
    for expected in ["REL < -> <=", "REL >= -> >", "EQ == -> !=", "LOG && -> ||",
                     "NEG if (c) -> if (!(c))", "CONST 10 -> 9", "CONST 10 -> 11",
                     "BOOL true -> false", "DROP call dropped",
                     "SWAP swapped with the next statement", "RET return; at the top"]:
        check(expected in changes, f"no mutant {expected}")
    ids = {mutant_id for _, mutant_id in mutants}
    for expected in [f"{FIXTURE}:REL:< -> <=:1:return a < b;",
                     f"{FIXTURE}:SWAP:swapped with the next statement:1:Value += 2;",
                     f"{FIXTURE}:RET:return; at the top:1:void Reset(int& Value) {{"]:
        check(expected in ids, f"no mutant with the id {expected}")
    # Comments, literals and preprocessor lines give none.
    check(not any("LIMIT" in i or "Sample =" in i or "CONST 4 ->" in c for c, i in mutants),
          "a mutant in a literal or a preprocessor line")
    check(sum(c == "REL < -> <=" for c, _ in mutants) == 1, "a mutant inside a comment")
    check(not any(i.endswith("return 9;") and c.startswith("SWAP") for c, i in mutants),
          "a return swapped")

    # Ids hold when lines above move.
    path = os.path.join(root, FIXTURE)
    with open(path) as f:
        text = f.read()
    with open(path, "w") as f:
        f.write("// one more line\n\n" + text)
    check(ids == {i for _, i in listed(root)}, "the ids changed when lines moved")
    with open(path, "w") as f:
        f.write(text)

    # By default the code folders' sources, without the tests' stand-ins unless named.
    for name in ["ui/Grid.cpp", "ui/RecordingCanvas.cpp"]:
        os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
        with open(os.path.join(root, name), "w") as f:
            f.write("bool Less(int a, int b) { return a < b; }\n")
    _, out = mutate(root, "--list")
    check("ui/Grid.cpp:1:" in out and "ui/RecordingCanvas.cpp" not in out,
          "the default files: " + out)
    _, out = mutate(root, "--list", "ui/RecordingCanvas.cpp")
    check("ui/RecordingCanvas.cpp:1:" in out, "a stand-in named is not mutated")
    shutil.rmtree(os.path.join(root, "ui"))

    # A fake test that fails only when "return a < b;" changed: its mutant is killed, the
    # one of another line survives, and one listed as equivalent is skipped.
    equivalents = os.path.join(work, "equivalents.txt")
    with open(equivalents, "w") as f:
        f.write(f"{FIXTURE}:CONST:3 -> 4:1:Value *= 3;  # only here to be skipped\n")
    code, out = mutate(root, "--scratch", os.path.join(work, "scratch"), "--equivalents",
                       equivalents, "--build-cmd", "true", "--test-cmd",
                       f"grep -q 'return a < b;' {FIXTURE}", "--only", f"{FIXTURE}:9:1",
                       "--only", f"{FIXTURE}:16:3", "--only", f"{FIXTURE}:17:2", FIXTURE)
    check(code == 1, f"exit status {code} with a survivor")
    check("killed     mutate_fixture.cpp:9: REL < -> <=" in out, "the killed mutant")
    check("survived   mutate_fixture.cpp:16: CONST 2 -> 3" in out, "the survivor")
    check(f"--only {FIXTURE}:16:3]" in out, "the survivor's command")
    check("skipped 1: equivalent" in out and "3 -> 4" not in out, "the equivalent one ran")
    check(" 1/2  50%" in out, "the score")
    with open(os.path.join(work, "scratch", FIXTURE)) as f:
        check(f.read() == text, "the scratch copy was not restored")
    if failures:
        print(out)
finally:
    shutil.rmtree(work)

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
