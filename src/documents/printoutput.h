#pragma once

#include "documents/printtable.h"

#include <QString>
#include <QVariantMap>

namespace framework {
class ReportBatch;
class stdforms;
} // namespace framework

namespace documents {

// Hands one document's print table and layout variables to the report output: the table made in the window's
// session under a unique alias, `xReport2` with the output mode, the layout, the page range and the export
// program, the page count by a run to a scratch file (`nTotpage` -1), then the table erased again, also when the
// output fails.
void outputPrintRows(framework::stdforms *form, const PrintRows &rows, const QVariantMap &values, const QString &layout,
                     int mode, int first, int last, const QString &exportProgram);
// The same over a print table already in the window's session (`alias`), left there; a document of a batch goes
// out with the batch (one printer job for all of them).
void outputPrintAlias(framework::stdforms *form, const QString &alias, const QVariantMap &values, const QString &layout,
                      int mode, int first, int last, const QString &exportProgram,
                      framework::ReportBatch *batch = nullptr);

} // namespace documents
