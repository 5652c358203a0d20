#pragma once
// The five checks as the command line sees them: each option names one window
// field (or one group of option buttons), and each result box the caption it
// stands under in the window.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/outcome.h"

namespace varnock::cli {

struct OptionDef {
    std::string name;         // without the leading "--"
    std::string field;        // "Text6", "Combo1", "Option1–Option3"
    std::string caption;      // the caption beside the field in the window
    std::string unit;         // unit label or hint beside the field; may be empty
    std::string default_text; // what the field holds when the window opens
    // For a group of option buttons: the accepted values, the first being the
    // default, and the caption of the button behind each.
    std::vector<std::string> choices;
    std::vector<std::string> choice_captions;
};

struct BoxDef {
    std::string field;   // "Text9"
    std::string caption; // "吊耳允许吊重："
    std::string unit;    // "T", or empty
};

// What one run of a check gives: the core's result, plus what only the
// calculation sheet shows (the beam's largest sampled deflection and its
// warning about the order of the point loads).
struct Outcome {
    CheckResult result;
    std::vector<Quantity> extra;
    std::optional<std::string> warning;
};

struct CheckDef;

// The option texts of one case, in the order of CheckDef::options.
struct Values {
    const CheckDef* def;
    std::vector<std::string> texts;
    const std::string& operator[](std::string_view option) const;
};

struct CheckDef {
    std::string name;  // "lug"
    std::string title; // the window's caption
    std::vector<OptionDef> options;
    std::vector<BoxDef> boxes; // every result box the window may write, in write order
    // Runs one case; the quantities only the sheet shows are computed when
    // `sheet` is set (the beam's 501 samples would slow a batch down).
    Outcome (*run)(const Values&, bool sheet);

    // Index of the option, or -1.
    int option_index(std::string_view option) const;
    // Every option at the text its field holds when the window opens.
    Values defaults() const;
    // The caption and unit of a result box; nullptr for an unknown field.
    const BoxDef* box(std::string_view field) const;
};

const std::vector<CheckDef>& checks();
const CheckDef* find_check(std::string_view name);

// A one-line complaint when the value is not one of a choice option's
// values; nullopt when it is, or when the option takes any text.
std::optional<std::string> choice_error(const OptionDef& option, const std::string& value);

// Exit statuses.
constexpr int kExitPassed = 0;
constexpr int kExitFailed = 1;
constexpr int kExitInputError = 2;
constexpr int kExitUsage = 64;
constexpr int kExitNoInput = 66;

int exit_status(const CheckResult& result);

} // namespace varnock::cli
