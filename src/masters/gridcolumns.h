#pragma once

#include "framework/cursormodel.h"

namespace masters {

// A read-only column of the master lists: field, caption, width in pixels.
inline framework::CursorModel::Column listColumn(const QString &field, const QString &caption, int width)
{
    framework::CursorModel::Column c;
    c.field = field;
    c.caption = caption;
    c.editable = false;
    c.width = width;
    return c;
}

// An editable column of a document's line grid: field, caption, width in pixels.
inline framework::CursorModel::Column gridColumn(const QString &field, const QString &caption, int width)
{
    framework::CursorModel::Column c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    return c;
}

} // namespace masters
