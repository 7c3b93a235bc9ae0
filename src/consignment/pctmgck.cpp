/*
 * Prints a counter's count as a pre-count or a count sheet, in a plain and a matrix variant told
 * apart by the constructor's flag. Init settles the count number first; build then reads the
 * number box and the type choice afresh and hands table, variables and layout back to the base
 * class.
 */
#include "consignment/pctmgck.h"

#include "consignment/consignmentprints.h"
#include "consignment/sizematrix.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace consignment {

pctmgck::pctmgck(bool matrix)
    : ConsignmentPrint(matrix ? u"pctmgckcor"_s : u"pctmgck"_s, u"客戶盤點列印"_s, u"盤點單號"_s), m_matrix(matrix)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new framework::slabel(u"列印型態"_s, this));
    m_type = new framework::opkey(this);
    m_type->setObjectName(u"opkey1"_s);
    m_type->setButtons({u"預盤表"_s, u"實盤表"_s});
    // The choice counts its buttons from 1, so 2 presets "實盤表".
    m_type->setValue(2);
    row->addWidget(m_type);
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
    addPrintBar({countPrintLayout(matrix, 1), countPrintLayout(matrix, 2)});
}

bool pctmgck::Init(const QVariantList &args)
{
    if (!ConsignmentPrint::Init(args))
        return false;
    // The count window also leaves the number in its cCtmgkno.
    if (m_number->value().trimmed().isEmpty())
        m_number->setValue(session()->variable(u"cCtmgkno"_s).toString());
    return true;
}

bool pctmgck::build(documents::PrintRows &table, QVariantMap &values, QString &layout)
{
    engine::Database &db = session()->database();
    const QString number = m_number->value();
    // Anything but 1 counts as 2, so the layout and the branch below agree on the type.
    const int type = m_type->value() == 1 ? 1 : 2;
    values.insert(countVariables(db, number));
    const documents::PrintRows lines = countPrintRows(db, number);
    layout = countPrintLayout(m_matrix, type);
    // Only the matrix variant with type 1 gets past this branch; `pctmgckcor` with type 2 prints
    // the plain lines as `pctmgck` does.
    if (!m_matrix || type == 2) {
        if (lines.rows.empty()) {
            runtime::msgbox(u"S無資料"_s);
            return false;
        }
        table = lines;
        return true;
    }
    const SizeMatrix m = buildSizeMatrix(countMatrixLines(lines), printSeparator(), runtime::quantityDecimals(),
                                         runtime::amountDecimals(), countMatrixDef());
    // Inserted after the count's own variables, so on an equal name the matrix's value replaces
    // the earlier one.
    values.insert(m.variables());
    table = m.table;
    return true;
}

void registerCountPrintWindows()
{
    framework::registerWindow(u"pctmgck"_s, [] { return new pctmgck(false); });
    framework::registerWindow(u"pctmgckcor"_s, [] { return new pctmgck(true); });
}

} // namespace consignment
