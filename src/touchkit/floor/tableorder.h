#pragma once

#include "framework/savedelete.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace framework {
class getkey;
}

namespace touchkit {

class tsorder;

// The ordering window of a table: `tsorder` opened as `output4` with (5, 1, table number, open time HH:MM, area,
// salesperson, add mode). It shows the table's open order (the first TOUTP row of the table's number), or starts
// one for the table with the salesperson, and asks the guests in `getkey12`. Its save writes, in the order's own
// transaction, the order's deskno and the table's row: "用餐中" (a table awaiting payment keeps its state), the open
// time (the one it has, else the time it was opened with), the people and the order's amount; a failed save
// changes neither and keeps every entry. A saved order closes the window.
class TableOrder
{
public:
    // Nothing unless the arguments are the seven of a table's ordering.
    static std::unique_ptr<TableOrder> fromArgs(const QVariantList &args);

    QString tableno, opentime, area, salesperson;
    bool addmode = false;

    framework::getkey *people() const { return m_people; }
    // Places the people box and shows the table's order; false (with the message) when it cannot be read.
    bool open(tsorder &host);
    // Puts the table's number and salesperson into the order before its save; the hooks that write the table.
    bool prepare(tsorder &host);
    framework::SaveHooks hooks(tsorder &host);

private:
    framework::getkey *m_people = nullptr;
};

} // namespace touchkit
