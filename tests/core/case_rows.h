#pragma once
// A check's messages and warnings as a table: each row a shared case
// (tests/cases.h) with some of its inputs changed, and what the check gives.
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/check.h"
#include "tests/cases.h"
#include "tests/check_input.h"

namespace case_rows {

// The result of a shared case with some of its inputs changed.
inline varnock::CheckResult run(const char* example, const cases::Options& change)
{
    const cases::Case& c = cases::named(example);
    const varnock::Check& check = *varnock::find_check(c.check);
    return check.run(testing_input::Input(check, cases::with(c.options, change))).result;
}

struct Row {
    const char* what;
    const char* example;
    cases::Options change;
    std::optional<varnock::InputError> error;
    std::string_view field; // of the message
    std::vector<varnock::Warning> warnings;
    varnock::Verdict verdict;
};

inline void expect(std::span<const Row> rows)
{
    for (const Row& row : rows) {
        const varnock::CheckResult r = run(row.example, row.change);
        EXPECT_EQ(r.error, row.error) << row.what;
        EXPECT_EQ(r.error_field, row.field) << row.what;
        EXPECT_EQ(r.warnings, row.warnings) << row.what;
        EXPECT_EQ(r.verdict, row.verdict) << row.what;
    }
}

} // namespace case_rows
