#pragma once
// The core's texts and colours as Qt takes them, for the windows and for the
// reports Qt draws.
#include <QColor>
#include <QString>

#include <string_view>

#include "core/outcome.h"

namespace varnock {

inline QString ui_text(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline QColor qt_colour(Rgb c) { return {c.r, c.g, c.b}; }
inline QColor qt_colour(Colour colour) { return qt_colour(rgb(colour)); }

} // namespace varnock
