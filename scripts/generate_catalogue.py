#!/usr/bin/env python3
"""Writes options/catalogue.cpp and options/catalogue_options.h from the option table below.

Change an option here, run this script, and commit the three files together; the table
sizes stand once, in options/catalogue.h, and the compiler holds the written tables to them.
tests/options/catalogue_test.cpp checks what the option library needs of the written tables
(sorted unique names, shared objects, lists within their indexes) and the README's counts;
the test catalogue_generated fails when the two files differ from what this script writes.

Usage: generate_catalogue.py [FOLDER]   writes into FOLDER instead of options/

Columns: full name, kind, default ("empty" or "-" when the kind has none), short names
(comma-separated, "-" for none), products (comma-separated ids).
"""

import os
import sys

OPTIONS = """
    align                        textlist  empty     a            ZAR,ZODED
    allowconstconvdeduction      on/off    off       accd         ZODED
    arithrsh                     on/off    off       ar           ZAR
    bitsigned                    on/off    off       bits         ZAR
    calling                      text      empty     -            ZAR
    callpack                     text      empty     -            ZAR
    classpath                    text      empty     -            VID
    closeprec                    text      empty     -            VID
    comment                      text      empty     co           ZAR
    completeclasses              on/off    off       cc           ZODED
    createpph                    on/off    off       cpph         ZODED
    customreport                 textlist  empty     -            ZAR,ZODED,RIZ,VID
    d                            textlist  empty     -            ZAR,ZODED
    debug                        textlist  empty     deb          ZAR,ZODED,RIZ,VID
    declundented                 on/off    off       declu        ZODED
    delayparsefntemplates        on/off    off       dpft         ZODED
    echo                         echo      -         e            ZAR,ZODED,RIZ,VID
    encoding                     text      empty     en           ZAR,ZODED,RIZ,VID
    expandfilenames              on/off    on        ef           ZAR,ZODED,RIZ,VID
    extensions                   textlist  empty     ex           ZAR
    file                         text      empty     -            ZAR,ZODED,RIZ,VID
    foldplainchar                on/off    off       fpc          ZAR
    forceinclude                 text      empty     fi           ZAR,ZODED
    forgetall                    forget    -         f,forget     ZAR,ZODED,RIZ,VID
    format                       text      empty     -            ZAR,ZODED,RIZ,VID
    hdrsuppress                  on/off    on        hdr          ZAR,ZODED,RIZ,VID
    help                         on/off    off       h            ZAR,ZODED,RIZ,VID
    hiddenmessage                on/off    off       hm           ZAR,ZODED,RIZ,VID
    hiddenwarnings               on/off    off       hw           ZAR,ZODED,RIZ,VID
    hidemacrowarnings            on/off    off       hmw          ZODED
    html                         on/off    off       -            ZAR,ZODED,RIZ,VID
    i                            textlist  empty     -            ZAR,ZODED
    indentlevel                  integer   0         il           ZAR
    intrinsictype                textlist  empty     it           ZAR,ZODED
    introducefriendnames         on/off    off       ifn          ZODED
    javadoctag                   textlist  empty     -            VID
    k+r                          text      empty     -            ZAR
    keywords                     textlist  empty     kw           ZODED
    layoutfile                   text      empty     lf           ZODED
    layoutignoreheaders          on/off    off       lih          ZODED
    layoutindentwidth            integer   0         liw          ZODED
    layoutusehangingindent       on/off    off       luhi         ZODED
    libraryusagefile             text      empty     luf          ZODED
    line                         on/off    off       l            ZAR,ZODED,RIZ,VID
    list                         via       -         -            ZAR,ZODED,RIZ,VID
    machine                      text      empty     -            ZODED
    maxcount                     integer   0         max          ZAR,ZODED,RIZ,VID
    maxerrors                    integer   10        maxerr       ZAR,ZODED,RIZ,VID
    messagesonly                 on/off    off       m            ZAR,ZODED,RIZ,VID
    metrics                      on/off    on        met          ZAR,ZODED,RIZ,VID
    msgref                       text      empty     -            ZAR,ZODED,RIZ,VID
    namelength                   integer   31        na           ZAR
    namerulefile                 text      empty     nrf          ZAR,ZODED,RIZ,VID
    nestedcomments               on/off    off       nc           ZODED
    nocache                      on/off    off       -            ZODED
    nocallfrom                   textlist  empty     nocf         ZODED
    nocallto                     textlist  empty     noct         ZODED
    noctlg                       textlist  empty     -            ZODED
    nodecl                       textlist  empty     -            ZODED
    noderivedfrom                textlist  empty     nodf         ZODED
    noderivedto                  textlist  empty     nodt         ZODED
    noinclfrom                   textlist  empty     noif         ZODED
    noinclto                     textlist  empty     noit         ZODED
    nometrics                    textlist  empty     nomet        ZODED
    nomsg                        intlist   empty     n,no         ZAR,ZODED,RIZ,VID
    noreffrom                    textlist  empty     norf         ZODED
    norefto                      textlist  empty     nort         ZODED
    nosort                       on/off    off       -            ZAR,ZODED,RIZ,VID
    onelineonly                  on/off    off       one          ZAR,ZODED,RIZ,VID
    only                         intlist   empty     o            ZAR,ZODED,RIZ,VID
    outputpath                   text      empty     op           ZAR,ZODED,RIZ,VID
    overwrite                    on/off    off       over         ZAR
    ppfilename                   on/off    off       ppf          ZAR,ZODED
    pph                          textlist  empty     -            ZODED
    pphversion                   integer   1         pphv         ZODED
    pplist                       on/off    off       ppl          ZAR,ZODED
    ppmetrics                    on/off    off       ppm          ZAR,ZODED
    pponly                       on/off    off       ppo          ZODED
    propagatetemplateparameter   on/off    off       ptp          ZODED
    quiet                        textlist  empty     q            ZAR,ZODED
    references                   on/off    off       ref          ZAR,ZODED,RIZ,VID
    remark                       textlist  empty     rem          ZAR,ZODED,RIZ,VID
    searchdependentbaseclasses   on/off    off       sdep         ZODED
    settings                     on/off    off       set          ZAR,ZODED,RIZ,VID
    size                         textlist  empty     s            ZAR,ZODED
    skippragma                   textlist  empty     spragma      ZAR
    slashwhite                   on/off    off       sl           ZAR,ZODED
    sql                          on/off    off       -            ZODED
    sqlvendor                    text      empty     sv           ZODED
    standard                     on/off    off       st           ZAR,ZODED,RIZ,VID
    stdisglobal                  on/off    off       sig          ZODED
    strict                       on/off    on        str          ZAR
    style                        text      exdented  sty          ZAR
    summary                      on/off    off       summ         ZAR,ZODED,RIZ,VID
    suppresslvl                  intlist   empty     su           ZAR,ZODED,RIZ,VID
    syntaxreccmds                text      empty     rec          VID
    systemdefine                 textlist  empty     sd           ZODED
    systeminclude                textlist  empty     si           ZODED
    tablesummary                 on/off    off       tsumm        ZAR,ZODED,RIZ,VID
    tabstop                      integer   8         t,tab        ZAR,ZODED,RIZ,VID
    textonly                     on/off    off       text         ZAR,ZODED,RIZ,VID
    threshold                    textlist  empty     thresh       ZAR,ZODED,RIZ,VID
    total                        on/off    off       -            ZAR,ZODED,RIZ,VID
    unsignedchar                 on/off    off       u            ZAR
    usrfile                      text      empty     usr          ZAR,ZODED,RIZ,VID
    usrpath                      text      empty     up           ZAR,ZODED,RIZ,VID
    version                      on/off    off       ver          ZAR,ZODED,RIZ,VID
    via                          via       -         -            ZAR,ZODED,RIZ,VID
    warncall                     textlist  empty     wc           ZAR,ZODED
    xcase                        on/off    off       xc           ZAR
    xnamelength                  integer   6         xn           ZAR
"""

# Product ids in the order of the product table, with the suffix of their table names.
PRODUCTS = [("ZODED", "Zoded"), ("ZAR", "Zar"), ("RIZ", "Riz"), ("VID", "Vid")]

# Options that no product's option list carries, and those that ZODED's leaves out as well.
LEFT_OUT_EVERYWHERE = {"customreport", "msgref"}
LEFT_OUT_OF_ZODED = {
    "completeclasses", "declundented", "keywords", "machine", "nestedcomments", "nocache",
    "nocallfrom", "nocallto", "noctlg", "nodecl", "noderivedfrom", "noderivedto",
    "noinclfrom", "noinclto", "nometrics", "noreffrom", "norefto", "sql", "sqlvendor",
}

CLASSES = {
    "on/off": "C_OptionBool", "integer": "C_OptionInt", "text": "C_OptionString",
    "textlist": "C_OptionStringList", "intlist": "C_OptionIntList", "echo": "C_OptionEcho",
    "forget": "C_OptionForget", "via": "C_OptionVia",
}

class Option:
    def __init__(self, line):
        name, kind, default, shorts, products = line.split()
        self.name = name
        self.kind = kind
        self.default = default
        self.shorts = [] if shorts == "-" else shorts.split(",")
        self.products = products.split(",")
        self.variable = "g_opt" + "".join(
            part[:1].upper() + part[1:] for part in name.replace("+", " plus ").split())

    def constructor_arguments(self):
        quoted = '"%s"' % self.name
        if self.kind == "on/off":
            return "%s, %s" % (quoted, "true" if self.default == "on" else "false")
        if self.kind == "integer":
            return "%s, %s" % (quoted, self.default)
        if self.kind == "text" and self.default != "empty":
            return '%s, "%s"' % (quoted, self.default)
        return quoted


def read_options():
    options = [Option(line) for line in OPTIONS.strip().splitlines()]
    names = [o.name for o in options]
    if names != sorted(names) or len(set(names)) != len(names):
        sys.exit("the option table must be in name order, each name once")
    return options


def option_index(options, product):
    entries = []
    for option in options:
        if product in option.products:
            entries += [(name, option) for name in [option.name] + option.shorts]
    entries.sort(key=lambda entry: entry[0].encode())
    names = [name for name, _ in entries]
    if len(set(names)) != len(names):
        sys.exit("%s: a name stands twice in its option index" % product)
    return entries


def option_list(options, product):
    left_out = LEFT_OUT_EVERYWHERE | (LEFT_OUT_OF_ZODED if product == "ZODED" else set())
    listed = [o for o in options if product in o.products and o.name not in left_out]
    if product == "ZODED":
        names = [o.name for o in listed]
        moved = listed.pop(names.index("stdisglobal"))
        listed.insert(names.index("standard"), moved)
    return listed


def write_header(options, path):
    width = max(len(CLASSES[o.kind]) for o in options)
    with open(path, "w") as out:
        out.write("#pragma once\n\n")
        out.write('#include "options/option_model.h"\n\n')
        out.write("/// The analysers' option objects, one per option, shared by every product that\n")
        out.write("/// accepts it. Written by scripts/generate_catalogue.py.\n\n")
        for o in options:
            out.write("extern %-*s %s;\n" % (width, CLASSES[o.kind], o.variable))


def write_source(options, path):
    width = max(len(CLASSES[o.kind]) for o in options)
    with open(path, "w") as out:
        out.write("// The analysers' option objects with their defaults, and each product's option\n")
        out.write("// index and option list. Written by scripts/generate_catalogue.py from its table.\n\n")
        out.write('#include "options/catalogue.h"\n')
        out.write('#include "options/catalogue_options.h"\n\n')
        out.write("// One object per option, constructed before main with its default.\n")
        for o in options:
            out.write("%-*s %s(%s);\n" % (width, CLASSES[o.kind], o.variable,
                                          o.constructor_arguments()))
        for product, suffix in PRODUCTS:
            index = option_index(options, product)
            listed = option_list(options, product)
            out.write("\n// %s\n\n" % product)
            out.write("const OptionIndexEntry g_optionIndex%s[] = {\n" % suffix)
            for name, o in index:
                out.write('    {"%s", &%s},\n' % (name, o.variable))
            out.write("};\n\n")
            out.write("C_OptionBase* const g_optionList%s[] = {\n" % suffix)
            for o in listed:
                out.write("    &%s,\n" % o.variable)
            out.write("};\n")


def main():
    options = read_options()
    if len(sys.argv) > 1:
        folder = sys.argv[1]
    else:
        folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "options")
    write_header(options, os.path.join(folder, "catalogue_options.h"))
    write_source(options, os.path.join(folder, "catalogue.cpp"))


if __name__ == "__main__":
    main()
