#pragma once
// A check's input as tests write it: fields and groups of option buttons by
// the command line's option names ("radius", "position"), starting from the
// defaults.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/check.h"

namespace testing_input {

class Input {
public:
    explicit Input(
        const varnock::Check& check,
        std::initializer_list<std::pair<std::string_view, std::string_view>> options = {})
        : m_check(&check), m_values(check.defaults())
    {
        for (const auto& [option, value] : options)
            set(option, value);
    }

    // The options of a shared case (tests/cases.h).
    Input(const varnock::Check& check,
          const std::vector<std::pair<std::string, std::string>>& options)
        : m_check(&check), m_values(check.defaults())
    {
        for (const auto& [option, value] : options)
            set(option, value);
    }

    // The text of a field, to read or to change.
    std::string& operator[](std::string_view option) { return m_values.texts[index(option)]; }
    const std::string& operator[](std::string_view option) const
    {
        return m_values.texts[index(option)];
    }
    // A field's text or a group's item, by its value ("lapped").
    Input& set(std::string_view option, std::string_view value)
    {
        if (!m_check->set(m_values, option, value))
            fail(option);
        return *this;
    }

    const varnock::Check& check() const { return *m_check; }
    operator const varnock::CheckInput&() const { return m_values; }
    const varnock::CheckInput& values() const { return m_values; }

private:
    std::size_t index(std::string_view option) const
    {
        const std::optional<std::size_t> i = m_check->field(option);
        if (!i)
            fail(option);
        return *i;
    }
    [[noreturn]] static void fail(std::string_view option)
    {
        std::fprintf(stderr, "no option %.*s\n", int(option.size()), option.data());
        std::abort();
    }

    const varnock::Check* m_check;
    varnock::CheckInput m_values;
};

} // namespace testing_input
