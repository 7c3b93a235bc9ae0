#pragma once

#include "runtime/numbering.h"

#include <QString>
#include <QStringList>

class QEvent;
class QObject;

namespace framework {
class fgetkey;
class getkey;
class stdforms;
} // namespace framework

// What the document windows' own code shares beside the header boxes and the save sequence: the date box that
// takes today when it is entered empty, the number previewed into the number box, the move to a document found.
namespace documents {

// In a window's event filter: the focus entering `date` while the document is entered and the box is empty puts
// the working date into it. True when it did (the window then writes the box into its field).
bool takeTodayOnEntry(const framework::stdforms &form, framework::getkey *date, const QObject *watched,
                      const QEvent *e);

// The number a new document of `kind` dated as its header (`dateField`) would get, previewed into the header's
// `keyField` and the number box, which is disabled (the save takes the number again). A typed numbering or a
// number that cannot be formed leaves both as they are.
void previewDocumentNumber(framework::stdforms &form, const QString &header, const QString &keyField,
                           const QString &dateField, runtime::DocumentKind kind, const runtime::StyleChoice &numbering,
                           framework::fgetkey *numberBox);

// The calendar button of a document's date box (while the document is entered): the perpetual calendar opened on
// the header's `dateField` of `header`, the picked day written into it. True when a day was picked (the window then
// previews a date-numbered number and shows the header).
bool pickDocumentDate(framework::stdforms &form, const QString &header, const QString &dateField);

// The header view read again and moved to `number` in `keyField` (`keyWidth` wide), to its first row when the
// number is gone; the line views read again and the form shown again. Whether the number was found.
bool goToDocument(framework::stdforms &form, const QString &header, const QString &keyField, int keyWidth,
                  const QString &number, const QStringList &lineViews);

} // namespace documents
