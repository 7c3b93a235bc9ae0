#pragma once

#include <QString>
#include <QVariant>

namespace engine {
struct FieldDef;
} // namespace engine

// The small pieces the files of the master windows share (masterform.h, partner.h): a name quoted for SQL, and
// the text a box shows for a field's value and the value a box's text stores.
namespace masters::detail {

QString quoted(const QString &name);
// The value a box shows for a field of the row.
QString shownText(const QVariant &v, const engine::FieldDef *def);
QVariant storedValue(const QString &text, const engine::FieldDef *def);

} // namespace masters::detail
