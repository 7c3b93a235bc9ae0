#pragma once

#include <QString>

namespace runtime {

// A snapshot of the settings strings 1 to 9 and 0 and, later, the list of every position that has changed
// since (for the site-editable programs, e.g. around a settings window).
//
// "INIT" copies the ten strings into their snapshots (`_ysysmark` …) and returns "INIT". "COMP" returns the
// difference list, string by string in the order 1 … 9, 0: a label ("<參 >", "<參2>" …; "<Parameter4>" …
// in English mode from string 4 on), when the lengths differ "原長:" old "新長:" new ",", then for each
// position p that differs p right-aligned in four, ":", the old character, "/", the new one and "," ("^"
// beyond a string's end). Positions are byte positions of the Big5 text, as the settings readers count them.
// When position 107 of the first string is "!" the list is shown (kind S), and an empty list becomes
// "參數無異動". Any other kind does nothing and returns "INIT".
QString chksysMark(const QString &kind);

} // namespace runtime
