#pragma once

#include "runtime/msgbox.h"

#include <QString>

namespace runtime {

// A message or caption of the procedure library in the wording the English switch (0/97 "!") chooses.
inline QString libraryText(const QString &chinese, const QString &english)
{
    return englishCaptions() ? english : chinese;
}

} // namespace runtime
