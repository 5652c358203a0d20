/*
 * Turns a check's choice groups and option-named fields into one list of options, finds one by
 * name, and reads or sets an input through it. An Option's index points into Check::choices when
 * choice is set and into Check::fields otherwise, so option_text and set_option expect options
 * built by options() for the same check.
 */
#include "io/options.h"

namespace varnock::io {

std::vector<Option> options(const Check& check)
{
    std::vector<Option> all;
    for (std::size_t k = 0; k < check.choices.size(); ++k)
        all.push_back({check.choices[k].option, &check.choices[k], k});
    for (std::size_t i = 0; i < check.fields.size(); ++i)
        if (!check.fields[i].option.empty())
            all.push_back({check.fields[i].option, nullptr, i});
    return all;
}

const Option* find_option(const std::vector<Option>& all, std::string_view name)
{
    for (const Option& o : all)
        if (o.name == name)
            return &o;
    return nullptr;
}

std::string option_text(const Option& option, const CheckInput& input)
{
    // A field keeps its typed text in input.texts; a choice group keeps the position of its chosen
    // item in input.choices.
    if (!option.choice)
        return input.texts.at(option.index);
    const auto item = static_cast<std::size_t>(input.choices.at(option.index));
    return std::string(option.choice->items[item].value);
}

std::optional<std::string> set_option(const Check& check, const Option& option,
                                      const std::string& value, CheckInput& input)
{
    if (check.set(input, option.name, value))
        return std::nullopt;
    const auto& items = option.choice->items;
    std::string list;
    // Joins the values as "x, y or z": no separator before the first, " or " before the last, ", "
    // before the rest.
    for (std::size_t i = 0; i < items.size(); ++i)
        list += std::string(i == 0                  ? ""
                            : i + 1 == items.size() ? " or "
                                                    : ", ") +
                std::string(items[i].value);
    return "--" + std::string(option.name) + " must be " + list + ", not '" + value + "'";
}

} // namespace varnock::io
