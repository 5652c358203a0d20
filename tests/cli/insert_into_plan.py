#!/usr/bin/python3
"""A Word report inserted into a lifting plan, as LibreOffice inserts a
document (insertDocumentFromURL, what Word's Insert > Text from File does):
the plan has its own numbered list, a bordered table, Heading 1 and styles
named as the report's, without their rules and indents. After the insertion
every table of the report keeps its rules on every side of every cell, its
steps are numbered 1. to n. apart from the plan's list, which keeps its own
numbers, and its formulas keep their indent; a lift's sections are headings
without typed numbers, so that they take the plan's heading numbers.

    insert_into_plan.py VARNOCK_CLI
"""
import os
import subprocess
import sys
import tempfile
import time

SKIP = 77

try:
    import docx
    from docx.enum.style import WD_STYLE_TYPE
    from docx.shared import Pt
    import uno
    from com.sun.star.beans import PropertyValue
except ImportError as e:
    print("skipped:", e)
    sys.exit(SKIP)

CLI = sys.argv[1]
LUG = ["lug", "--radius", "60", "--thickness", "20", "--hole-diameter", "40", "--load", "5.9"]
failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


def make_plan(path):
    plan = docx.Document()
    plan.add_heading("工程概况", level=1)
    for text in ("吊装概况", "吊装方法", "安全措施"):
        plan.add_paragraph(text, style="List Number")
    table = plan.add_table(rows=2, cols=2)
    table.style = "Table Grid"
    table.cell(0, 0).text = "设备"
    table.cell(0, 1).text = "重量"
    # Styles named as the report's, plain: the report's own must not rely on them.
    plan.styles.add_style("Formula", WD_STYLE_TYPE.PARAGRAPH).paragraph_format.left_indent = Pt(0)
    plan.styles.add_style("Calculation Step", WD_STYLE_TYPE.PARAGRAPH)
    plan.styles.add_style("Report Table", WD_STYLE_TYPE.TABLE)
    plan.add_heading("计算书", level=1)
    plan.save(path)


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def connect(directory):
    pipe = "varnock%d" % os.getpid()
    office = subprocess.Popen(
        ["soffice", "--headless", "--invisible", "--norestore", "--nologo",
         "-env:UserInstallation=file://" + directory + "/profile",
         "--accept=pipe,name=%s;urp;" % pipe],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(240):
        try:
            context = resolver.resolve(
                "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            desktop = context.ServiceManager.createInstanceWithContext(
                "com.sun.star.frame.Desktop", context)
            return office, desktop
        except Exception:
            time.sleep(0.5)
    office.kill()
    raise RuntimeError("LibreOffice did not answer")


def inserted(desktop, plan, report):
    doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(plan), "_blank", 0,
                                       (prop("Hidden", True),))
    text = doc.getText()
    cursor = text.createTextCursor()
    cursor.gotoEnd(False)
    cursor.insertDocumentFromURL(uno.systemPathToFileUrl(report), ())
    return doc


def blocks(doc):
    """The body's paragraphs and tables in order."""
    out = []
    it = doc.getText().createEnumeration()
    while it.hasMoreElements():
        out.append(it.nextElement())
    return out


def ruled(table):
    for name in table.getCellNames():
        cell = table.getCellByName(name)
        for side in ("TopBorder", "BottomBorder", "LeftBorder", "RightBorder"):
            line = cell.getPropertyValue(side)
            if line.OuterLineWidth + line.InnerLineWidth <= 0:
                return "%s %s" % (name, side)
    return None


def check_single(desktop, directory):
    plan = os.path.join(directory, "plan.docx")
    report = os.path.join(directory, "lug.docx")
    make_plan(plan)
    run = subprocess.run([CLI] + LUG + ["--report", report, "--project", "某厂扩建",
                                        "--designer", "张三"], capture_output=True)
    expect(run.returncode in (0, 1), "varnock-cli: %r" % run.stderr)
    steps = sum(p.style.name == "Calculation Step" for p in docx.Document(report).paragraphs)
    expect(steps >= 3, "the report has %d steps" % steps)

    doc = inserted(desktop, plan, report)
    tables = paragraphs = 0
    step_labels, plan_labels, formula_margins = [], [], []
    for block in blocks(doc):
        if block.supportsService("com.sun.star.text.TextTable"):
            tables += 1
            missing = ruled(block)
            expect(missing is None, "table %d has no rule at %s" % (tables, missing))
            continue
        paragraphs += 1
        style = block.ParaStyleName
        if style == "Calculation Step":
            step_labels.append(block.ListLabelString)
        elif style == "List Number":
            plan_labels.append(block.ListLabelString)
        elif style == "Formula":
            formula_margins.append(block.ParaLeftMargin)
    doc.close(True)
    # The plan's table, the report's header block, inputs and signatures.
    expect(tables == 4, "%d tables" % tables)
    expect(plan_labels == ["1.", "2.", "3."], "the plan's list: %r" % plan_labels)
    expect(step_labels == ["%d." % (k + 1) for k in range(steps)],
           "the steps: %r" % step_labels)
    # 340 twips is 6.0 mm, in hundredths of a millimetre.
    expect(len(formula_margins) >= steps, "%d formula lines" % len(formula_margins))
    expect(all(abs(m - 600) <= 5 for m in formula_margins),
           "formula indents: %r" % sorted(set(formula_margins)))


def check_lift(desktop, directory):
    plan = os.path.join(directory, "plan2.docx")
    lift = os.path.join(directory, "lift.json")
    report = os.path.join(directory, "lift.docx")
    make_plan(plan)
    with open(lift, "w", encoding="utf-8") as f:
        f.write('{"format": "varnock-lift", "version": 1, "header": {"project": "扩建"}, '
                '"items": [{"name": "主吊耳", "check": "lug", "inputs": {"radius": "60", '
                '"thickness": "20", "hole-diameter": "40", "load": "5.9"}}, '
                '{"name": "副吊耳", "check": "lug", "inputs": {"radius": "60", '
                '"thickness": "20", "hole-diameter": "40", "load": "3"}}]}')
    run = subprocess.run([CLI, "lift", lift, "--report", report], capture_output=True)
    expect(run.returncode in (0, 1), "varnock-cli lift: %r" % run.stderr)
    doc = inserted(desktop, plan, report)
    headings, steps = [], []
    for block in blocks(doc):
        if block.supportsService("com.sun.star.text.TextTable"):
            missing = ruled(block)
            expect(missing is None, "a lift table has no rule at %s" % missing)
        elif block.ParaStyleName.startswith("Heading"):
            headings.append((block.ParaStyleName, block.String))
        elif block.ParaStyleName == "Calculation Step":
            steps.append(block.ListLabelString)
    doc.close(True)
    # Each item's heading and its parts' headings hold no typed number.
    for name in ("主吊耳 — 吊耳强度计算书", "副吊耳 — 吊耳强度计算书"):
        expect(("Heading 1", name) in headings, "%s in %r" % (name, headings))
    for part in ("输入参数", "计算过程", "结论"):
        expect(sum(h == ("Heading 2", part) for h in headings) == 2,
               "%s twice in %r" % (part, headings))
    # Each item's steps numbered from 1.
    expect(steps.count("1.") == 2 and steps[0] == "1.", "the steps: %r" % steps)


def main():
    if subprocess.run(["which", "soffice"], capture_output=True).returncode != 0:
        print("skipped: LibreOffice is not installed")
        return SKIP
    with tempfile.TemporaryDirectory() as directory:
        office, desktop = connect(directory)
        try:
            check_single(desktop, directory)
            check_lift(desktop, directory)
        finally:
            try:
                desktop.terminate()
            except Exception:
                pass
            try:
                office.wait(timeout=30)
            except subprocess.TimeoutExpired:
                office.kill()
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
