#pragma once
// How a check's source file writes its description: one table row per field,
// binding the field's description to the member of the check's input record
// that holds its text, and one row per group of option buttons, binding it to
// the record's choice. The record's defaults, the generic Check and the
// field a message is about all come from these rows.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/check.h"

namespace varnock {

template <class In> struct FieldRow {
    FieldSpec spec;
    std::string In::*text = nullptr; // nullptr for a field no calculation reads
};

template <class In> struct ChoiceRow {
    ChoiceSpec spec;
    int (*get)(const In&);
    void (*set)(In&, int);
};

template <class In> struct CheckTable {
    std::string_view name, title, report_title;
    std::span<const ChoiceRow<In>> choices;
    std::span<const FieldRow<In>> fields;
    std::span<const BoxSpec> boxes;
    Outcome (*run)(const In&, bool sheet);
    void (*settle)(std::vector<int>& choices) = nullptr;

    Check check() const
    {
        Check c{name, title, report_title, {}, {}, {boxes.begin(), boxes.end()}, {}, settle, {}};
        for (const ChoiceRow<In>& row : choices)
            c.choices.push_back(row.spec);
        for (const FieldRow<In>& row : fields)
            c.fields.push_back(row.spec);
        c.calculate = [table = *this](const CheckInput& input, bool sheet) {
            // One record per thread, kept from run to run: its texts reuse
            // their storage, which a batch of a million cases notices.
            thread_local In in;
            table.fill(input, in);
            return table.run(in, sheet);
        };
        c.calculate_texts = [table = *this](std::span<const std::string_view> texts,
                                            std::span<const int> choices, bool sheet) {
            thread_local In in;
            table.fill(texts, choices, in);
            return table.run(in, sheet);
        };
        return c;
    }

    // The input record holding the texts and choices of a generic input.
    In record(const CheckInput& input) const
    {
        In in;
        fill(input, in);
        return in;
    }

    // Sets every text and choice of the record from the input, or to what a
    // new record holds where the input has none.
    void fill(const CheckInput& input, In& in) const
    {
        static const In fresh;
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].text)
                in.*(fields[i].text) =
                    i < input.texts.size() ? input.texts[i] : fresh.*(fields[i].text);
        fill_choices(input.choices, in);
    }
    void fill(std::span<const std::string_view> texts, std::span<const int> chosen, In& in) const
    {
        static const In fresh;
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].text) {
                if (i < texts.size())
                    in.*(fields[i].text) = texts[i];
                else
                    in.*(fields[i].text) = fresh.*(fields[i].text);
            }
        fill_choices(chosen, in);
    }
    void fill_choices(std::span<const int> chosen, In& in) const
    {
        static const In fresh;
        for (std::size_t k = 0; k < choices.size(); ++k)
            choices[k].set(in, k < chosen.size() ? chosen[k] : choices[k].get(fresh));
    }
};

// Every field of the record at its default text.
template <class In> void fill_defaults(std::span<const FieldRow<In>> fields, In& in)
{
    for (const FieldRow<In>& row : fields)
        if (row.text)
            in.*(row.text) = std::string(row.spec.default_text);
}

// The object name of the field whose text the member holds.
template <class In>
std::string_view object_of(std::span<const FieldRow<In>> fields, std::string In::*member)
{
    for (const FieldRow<In>& row : fields)
        if (row.text == member)
            return row.spec.object;
    return {};
}

// The object name of the field whose text the member holds, looked up only
// when it is asked for (a test that passes never asks).
template <class In> struct FieldOf {
    std::span<const FieldRow<In>> fields;
    std::string In::*member;
    operator std::string_view() const { return object_of(fields, member); }
};

// Validation: every test is evaluated, and the first that failed names the
// field the message is about.
class Tests {
public:
    void require(bool ok, std::string_view field)
    {
        if (!ok && !failed_) {
            failed_ = true;
            field_ = field;
        }
    }
    template <class In> void require(bool ok, const FieldOf<In>& field)
    {
        if (!ok && !failed_) {
            failed_ = true;
            field_ = field;
        }
    }
    bool failed() const { return failed_; }
    std::string_view field() const { return field_; }

private:
    bool failed_ = false;
    std::string_view field_;
};

} // namespace varnock
