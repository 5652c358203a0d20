// Writes the manual page of varnock-cli in roff, from the checks' own
// descriptions: every check with its options (caption, unit or hint,
// default) and every exit status. Run by the build; not installed.
//
//   varnock-man-page VERSION FILE
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/help.h"
#include "io/options.h"
#include "io/output_stream.h"

using namespace varnock::cli;
using namespace varnock::io;

namespace {

// Text as roff shows it: backslashes and dashes escaped, and no line that
// starts with a control character.
std::string roff(std::string_view text)
{
    // Escapes text for roff. Each backslash becomes \e, roff's printable backslash, and each '-'
    // becomes \-, so it shows as a minus and is not broken as a hyphen.
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        // A zero-width \& follows every newline, so a line of the text that starts with '.' or
        // '\'' is not read as a request: "a\n.b" gives "a\n\&.b".
        if (c == '\n')
            out += "\\&";
    }
    // The first line has no newline before it and is checked on its own. An empty text also gets
    // \&, so that it still yields a character.
    return (out.empty() || out[0] == '.' || out[0] == '\'') ? "\\&" + out : out;
}

std::string option_line(const Option& o)
{
    // The type is TEXT for a field. For an option-button group it is the values joined by '|', so
    // values a and b give "a|b".
    std::string type = "TEXT";
    if (o.choice) {
        type.clear();
        for (const varnock::ChoiceItem& item : o.choice->items)
            type += (type.empty() ? "" : "|") + std::string(item.value);
    }
    // .TP starts a tagged paragraph. .BI sets its arguments alternately in bold and italic with no
    // space between them, so the quoted argument begins with a space to keep the option name and
    // its type apart.
    return ".TP\n.BI " + roff("--" + std::string(o.name)) + " \" " + roff(type) + "\"\n";
}

// The name, synopsis and description, up to the heading of the checks.
std::string introduction()
{
    std::string page;
    // The raw text is roff as written, and it ends with the .SH CHECKS heading that the sections
    // from checks() follow.
    page += R"(.SH NAME
varnock\-cli \- strength checks for a heavy lift, from the command line
.SH SYNOPSIS
.B varnock\-cli
.I check
.RI [ option " " value "]... [" \-\-details " | " \-\-json ]
.br
.B varnock\-cli
.I check
.B \-\-csv
.I file
.RI [ option " " value ]...
.br
.B varnock\-cli lift
.I file
.RB [ \-\-json " | " \-\-report
.IR out.pdf ]
.br
.B varnock\-cli lift \-\-from
.RI [ check =] file ...
.br
.B varnock\-cli
.RB [ \-\-help " | " \-\-version " | " \-\-list\-checks ]
.SH DESCRIPTION
.B varnock\-cli
runs the checks of the Varnock windows, each listed under
.B CHECKS
below. Each
option gives the text of one window field, passed on unchanged, as the window
would read it; an option not given takes the field's default text. The output
is what the window writes into its result boxes, one line per box: caption,
text and unit. An input error prints the texts of the window's message box on
standard error.
.PP
With
.B \-\-details
the output adds every quantity computed, one per line; with
.B \-\-json
it is one JSON object. A value taken although it makes no physical or
customary sense (a factor outside the range shown beside its field, a load not
above 0, a bolt count that is no whole number) changes neither the result nor
the exit status; it is named with a line in the details, in the JSON's
.IR warnings ,
and in a batch's
.I notes
column.
.SS CSV batches
With
.BI \-\-csv " file"
(or
.B \-
for standard input) every record of a CSV file is one case. The header row
names options without their dashes, in any order; options on the command line
stand for the columns the file lacks. Quoted fields may span lines; a UTF\-8
byte\-order mark and CRLF line ends are kept in the output. The output repeats
the input columns and adds the columns
.IR outcome " (" passed ", " failed ", " input\-error ", " done " or " bad\-row "),"
one per result box,
.I message
and
.IR notes .
A record that cannot be taken as a case (a character after a closing quote, a
quote still open at the end of the input, a record over 1 MiB, the wrong number
of fields, bytes that are not UTF\-8, a value no option button has) is one
.I bad\-row
whose message, in Chinese, names the line it begins on (\(lq第 7 行：有 3 个字段，表头有 5 个\(rq),
and reading goes on at the line after that one.
A header with an unknown or repeated column is told on standard error, in Chinese.
Records are read in bounded memory.
.SS Lifts
.B varnock\-cli lift
.I file
runs every item of a lift file: UTF\-8 JSON with the keys
.IR format " (" varnock\-lift "), " version " (1), " header
(\fIproject\fR, \fIlift\fR, \fIdesigner\fR, \fIchecker\fR, \fIapprover\fR) and
.IR items ,
each item an object with its
.IR name ,
its
.I check
and its
.I inputs
by option name, every value a text as typed. It prints the summary table, a
row per item with tabs between the columns 序号, 名称, 校核项目, the comparison
that decides, the utilisation and the conclusion (注意 too when an item has
a warning); with
.B \-\-json
one JSON object. With
.BI \-\-report " out.pdf"
it writes the lift's calculation report instead: a cover, the summary table,
each item's report as a numbered section, and the signature block.
.BR \-\-project ", " \-\-lift ", " \-\-designer " and " \-\-checker
replace the file's header lines. An item with an input error keeps its row,
with its message. The status is 2 when an item has an input error, else 1 when
one fails, else 0 (a beam counts as passed).
.PP
.B varnock\-cli lift \-\-from
.RI [ check =] file ...
prints a lift file made of saved input files, one item per row, named after
the file (and the line of the row, when the file has several); without
.IB check =
the file's columns must fit exactly one check.
.SH CHECKS
)";
    return page;
}

// A section per check with its options, from its description.
std::string checks()
{
    std::string page;
    for (const varnock::Check* check : varnock::all_checks()) {
        // The quotes keep the name, \(em (roff's em dash) and the title together as a single .SS
        // argument, spaces and all.
        page += ".SS \"" + roff(check->name) + " \\(em " + roff(check->title) + "\"\n";
        for (const Option& o : options(*check))
            page += option_line(o) + roff(describe(*check, o)) + "\n";
    }
    return page;
}

// The options every check has, the exit statuses and the examples.
std::string closing()
{
    std::string page;
    // This section is written out by hand and not generated from the checks. It lists --details,
    // --json, --csv and --help, but not the --report or header options every check also takes.
    page += R"(.SS "Every check"
.TP
.B \-\-details
add the calculation sheet: every quantity computed
.TP
.B \-\-json
print one JSON object instead
.TP
.BI \-\-csv " file"
run every record of a CSV file (\- for standard input)
.TP
.BR \-h ", " \-\-help
show the options of the check
.SH "EXIT STATUS"
)";
    // The exit statuses come from the same table as the --help footer, so both list the same codes
    // with the same meanings.
    for (const ExitStatus& s : exit_statuses())
        page += ".TP\n.B " + std::to_string(s.code) + "\n" + roff(s.meaning) + "\n";
    // .nf turns filling off, so each example keeps its own line as typed.
    page += R"(.SH EXAMPLES
.nf
varnock\-cli lug \-\-radius 60 \-\-thickness 20 \-\-hole\-diameter 40 \-\-load 5.9
varnock\-cli bolt \-\-case friction \-\-count 4 \-\-load 10 \-\-surfaces 1 \-\-details
varnock\-cli beam \-\-csv cases.csv > results.csv
varnock\-cli lift \-\-from lug=lug.csv weld.csv > lift.json
varnock\-cli lift lift.json \-\-report lift.pdf
.fi
.SH "SEE ALSO"
.BR varnock (1)
)";
    return page;
}

} // namespace

int main(int argc, char** argv)
{
    // With no VERSION argument the header shows "Varnock" with an empty version.
    const std::string version = argc > 1 ? argv[1] : "";
    // .TH takes the title, section 1, an empty date, the source line and the manual's name, in
    // that order.
    const std::string page = ".TH VARNOCK\\-CLI 1 \"\" \"Varnock " + roff(version) +
                             "\" \"User Commands\"\n" + introduction() + checks() + closing();
    // Without FILE the page goes to standard output, which is never closed here.
    std::FILE* out = argc > 2 ? std::fopen(argv[2], "wb") : stdout;
    if (!out) {
        // argv[2] exists here, because fopen is only tried when argc > 2.
        std::fprintf(stderr, "varnock-man-page: %s: %s\n", argv[2], std::strerror(errno));
        return kExitIoError;
    }
    write_all(out, page);
    const int status = finish_output(out, stderr, 0);
    // A failing fclose is reported only when the writes had succeeded, so an error is not reported
    // twice.
    if (out != stdout && std::fclose(out) != 0 && status == 0) {
        report_write_error(stderr);
        return kExitIoError;
    }
    return status;
}
