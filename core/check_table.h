#pragma once
// How a check's source file writes its description: one table row per field,
// binding the field's description to the member of the check's input record
// that holds its text, and one row per group of option buttons, binding it to
// the record's choice. The record's defaults, the generic Check and the
// field a message is about all come from these rows.
//
// A check's input record is a template over the type of its texts: with
// std::string it owns them (what windows and tests fill in), with FieldText
// it sees texts kept elsewhere, which is what the calculation reads (a
// batch's fields are read where they lie, uncopied).
// Its rows are a template too, so that both come from one list.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/check.h"

namespace varnock {

template <class In> struct FieldRow {
    FieldSpec field;
    typename In::Text In::*text = nullptr; // nullptr for a field no calculation reads
};

template <class In> struct ChoiceRow {
    ChoiceSpec group;
    int (*get)(const In&);
    void (*set)(In&, int);
};

// Every field of the record at its default text.
template <class In> void fill_defaults(std::span<const FieldRow<In>> fields, In& in)
{
    for (const FieldRow<In>& row : fields)
        if (row.text)
            in.*(row.text) = typename In::Text(row.field.default_text);
}

// The rows of a check, for the record that owns its texts (Input) and the
// one that sees them (View), the same rows in the same order.
template <template <class> class Record> struct CheckTable {
    using Input = Record<std::string>;
    using View = Record<FieldText>;

    std::string_view name, title, report_title;
    std::span<const ChoiceRow<Input>> choices;
    std::span<const ChoiceRow<View>> view_choices;
    std::span<const FieldRow<Input>> fields;
    std::span<const FieldRow<View>> view_fields;
    std::span<const BoxSpec> boxes;
    Outcome (*run)(const View&, Depth);
    // The same at Depth::Result into a result that was used before.
    void (*run_case)(const View&, CheckResult&);
    void (*settle)(std::vector<int>& choices) = nullptr;

    Check check() const
    {
        Check c{};
        c.name = name;
        c.title = title;
        c.report_title = report_title;
        c.boxes.assign(boxes.begin(), boxes.end());
        c.settle = settle;
        for (const ChoiceRow<Input>& row : choices)
            c.choices.push_back(row.group);
        for (const FieldRow<Input>& row : fields)
            c.fields.push_back(row.field);
        // The members that hold texts, apart from the wide rows that describe
        // them: they are set and looked at for every case of a batch.
        // Only fields read by their leading value can be noted as partly read.
        std::vector<Slot> slots, leading;
        for (std::size_t i = 0; i < view_fields.size(); ++i)
            if (view_fields[i].text) {
                slots.push_back({view_fields[i].text, i});
                if (view_fields[i].field.reading == Reading::Leading)
                    leading.push_back(slots.back());
            }
        if (view_fields.size() <= 64) {
            c.leading_fields = 0;
            for (std::size_t i = 0; i < view_fields.size(); ++i)
                if (view_fields[i].field.reading == Reading::Leading)
                    c.leading_fields |= std::uint64_t{1} << i;
        }
        c.calculate = [table = *this, slots, leading,
                       fresh = View()](const CheckInput& input, Depth depth, std::uint64_t& plain) {
            View in = fresh;
            table.fill(slots, input.texts, input.choices, in);
            Outcome out = table.run(in, depth);
            plain = plain_fields(leading, in);
            return out;
        };
        c.make_cases = [table = *this, slots, leading](const CheckInput& base) {
            return std::unique_ptr<Cases>(new TableCases(table, slots, leading, base));
        };
        return c;
    }

    // A member of the record that holds a text, and its field's place in the
    // description.
    struct Slot {
        FieldText View::*member;
        std::size_t index;
    };

    class TableCases final : public Cases {
    public:
        TableCases(const CheckTable& table, std::vector<Slot> slots, std::vector<Slot> leading,
                   const CheckInput& base)
            : table_(table), slots_(std::move(slots)), leading_(std::move(leading)),
              chosen_(base.choices)
        {
            for (const Slot& slot : leading_)
                leading_members_.push_back(slot.member);
            table_.fill(slots_, base.texts, base.choices, view_);
            chosen_.resize(table_.view_choices.size(), 0);
        }
        FieldText* text(std::size_t field) override
        {
            FieldText View::*member = table_.view_fields[field].text;
            return member ? &(view_.*member) : nullptr;
        }
        void choose(std::size_t group, int item) override
        {
            chosen_[group] = item;
            table_.view_choices[group].set(view_, item);
        }

    private:
        CheckResult& calculate(std::uint64_t& plain) override
        {
            table_.run_case(view_, result_);
            // Most often every field was found plain: asked at once.
            bool all_plain = true;
            for (FieldText View::*member : leading_members_)
                all_plain = (view_.*member).plain && all_plain;
            plain = all_plain ? ~std::uint64_t{0} : plain_fields(leading_, view_);
            return result_;
        }
        void inputs(std::vector<std::string_view>& texts, std::vector<int>& choices) const override
        {
            texts.assign(table_.view_fields.size(), {});
            for (const Slot& slot : slots_)
                texts[slot.index] = view_.*slot.member;
            choices = chosen_;
        }

        const CheckTable table_;
        const std::vector<Slot> slots_, leading_;
        std::vector<FieldText View::*> leading_members_;
        View view_;
        std::vector<int> chosen_;
        CheckResult result_;
    };

    // The input record holding the texts and choices of a generic input.
    Input record(const CheckInput& input) const
    {
        Input in;
        for (std::size_t i = 0; i < fields.size() && i < input.texts.size(); ++i)
            if (fields[i].text)
                in.*(fields[i].text) = input.texts[i];
        for (std::size_t k = 0; k < choices.size() && k < input.choices.size(); ++k)
            choices[k].set(in, input.choices[k]);
        return in;
    }

    // The record seeing the texts of an input record, and its choices.
    View view(const Input& in) const
    {
        View v;
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].text)
                v.*(view_fields[i].text) = std::string_view(in.*(fields[i].text));
        for (std::size_t k = 0; k < choices.size(); ++k)
            view_choices[k].set(v, choices[k].get(in));
        return v;
    }

    // A bit per field (in the order of the description) that a reading found
    // a short plain decimal.
    static std::uint64_t plain_fields(const std::vector<Slot>& slots, const View& in)
    {
        std::uint64_t plain = 0;
        for (const Slot& slot : slots)
            if ((in.*slot.member).plain && slot.index < 64)
                plain |= std::uint64_t{1} << slot.index;
        return plain;
    }

    // Points every text of the record at the texts (a text per field, in the
    // order of the description) and sets its choices; where there are fewer
    // the record keeps what it holds.
    template <class Texts>
    void fill(const std::vector<Slot>& slots, const Texts& texts, std::span<const int> chosen,
              View& in) const
    {
        for (const Slot& slot : slots)
            if (slot.index < texts.size())
                in.*slot.member = std::string_view(texts[slot.index]);
        for (std::size_t k = 0; k < view_choices.size() && k < chosen.size(); ++k)
            view_choices[k].set(in, chosen[k]);
    }
};

// The object name of the field whose text the member holds.
template <class In>
std::string_view object_of(std::span<const FieldRow<In>> fields, typename In::Text In::*member)
{
    for (const FieldRow<In>& row : fields)
        if (row.text == member)
            return row.field.object;
    return {};
}

// The object name of the field whose text the member holds, looked up only
// when it is asked for (a test that passes never asks).
template <class In> struct FieldOf {
    std::span<const FieldRow<In>> fields;
    typename In::Text In::*member;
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
