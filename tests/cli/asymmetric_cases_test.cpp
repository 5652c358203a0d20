// varnock-cli on one case per option state of every check in which each
// input differs from every other, so that an option read in place of another
// changes the output: the shared cases, whose texts were worked out by hand.
#include <gtest/gtest.h>

#include <string>

#include "tests/cases.h"
#include "tests/cli/case_command.h"
#include "tests/cli/run_cli.h"

namespace {

class AsymmetricCase : public testing::TestWithParam<cases::Case> {};

TEST_P(AsymmetricCase, ShowsTheFiguresWorkedOutByHand)
{
    const cases::Case& c = GetParam();
    const cli_test::Run run = cli_test::run_cli(cli_test::command(c));
    EXPECT_EQ(run.out, cli_test::printed(c));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(EveryInputDistinct, AsymmetricCase,
                         testing::ValuesIn(cases::asymmetric_cases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
