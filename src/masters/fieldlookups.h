#pragma once

#include <QString>

namespace engine {
class DataSession;
}

namespace masters {

// The n-th item (from 1) of a text whose items are separated by one character: the text is trimmed and closed
// with a separator when it does not end with one; an item past the last, or n below 1, is empty. Blanks inside
// an item are kept.
QString getspnote(QChar separator, const QString &text, int n);

// Appends 99 numbered sample customers C00001 … C00099 (name: a sample company name followed by the code) to
// the customer table, held exclusively while it writes. It does not look for codes already there. False when
// the table cannot be had exclusively (another user has it open) or a row cannot be written.
bool ctmadd(engine::DataSession &session);

} // namespace masters
