#pragma once

#include "documents/docsearch.h"
#include "framework/cursormodel.h"

class QBoxLayout;

namespace framework {
class showgrid;
class stdforms;
} // namespace framework

// The columns of the document search, list and browse windows (docsearchwindows.h) for each kind of document,
// and the small pieces of window set-up the four windows share.
namespace documents {

// The columns of a kind's number search window; `customers`: the count's search window's own alias of CTM.
QList<framework::CursorModel::Column> seekColumns(DocKind kind, const QString &customers);
// The columns of the list of a kind's query result.
QList<framework::CursorModel::Column> listColumns(DocKind kind);
// The columns of a kind's browse grid.
QList<framework::CursorModel::Column> browseColumns(DocKind kind);

// A list with the columns, added to the window's layout.
framework::showgrid *addList(framework::stdforms *w, QBoxLayout *layout,
                             const QList<framework::CursorModel::Column> &columns);
// No tool bar, pointer or command menu: the search windows answer with their own keys.
void noToolbar(framework::stdforms *w);

} // namespace documents
