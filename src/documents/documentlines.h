#pragma once

#include "framework/savedelete.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

namespace engine {
class DataSession;
class ViewCursor;
} // namespace engine

// What every document window does alike to its views before the save unit takes them: opening the header view
// and its line views as the unit reads them, giving a new document the number it took, and dropping the lines the
// save does not keep.
namespace documents {

// The views of a document in `session`: the header view (row-buffered) and its line views as detail views 1, 2 …
// (table-buffered), each a (view, alias) pair, opened when the header's alias is not yet; `mainField` finds the row
// again after a delete.
framework::DocumentViews documentViews(engine::DataSession &session, const std::pair<QString, QString> &header,
                                       std::initializer_list<std::pair<QString, QString>> details,
                                       const QString &mainField = QStringLiteral("tradeno"));

// After the number was taken: `keyField` of the header and of every line of every detail view gets it; each
// detail view is left on its first line.
void setDocumentNumber(const framework::DocumentViews &views, const QString &keyField, const QString &number);

// Deletes every line of `lines` for which `drop` holds; the view is left on its first line.
void dropLines(engine::ViewCursor &lines, const std::function<bool(engine::ViewCursor &)> &drop);

// Whether the current line names no goods.
bool hasNoGoods(engine::ViewCursor &lines);

} // namespace documents
