// The voucher windows' line grid: its columns, the line number, the account completed and looked up in the chart,
// the account picker and the phrase window, the totals followed as amounts are left.

#include "ledger/voucherwindow.h"

#include "database/rules/ledger.h"
#include "documents/headerboxes.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/cursormodel.h"
#include "framework/framebox.h"
#include "framework/sgrid.h"
#include "framework/stdforms.h"
#include "framework/xbrowse.h"
#include "ledger/accountboxes.h"
#include "masters/gridcolumns.h"
#include "runtime/msgbox.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using engine::Decimal;
using framework::CursorModel;
namespace rules = database::rules;

namespace ledger {

void VoucherWindow::buildGrid()
{
    makeLineGrid();
    const auto column = masters::gridColumn;
    // This column has no field of its own: its text is worked out from the row's account code when
    // shown, so it cannot be edited.
    CursorModel::Column name = column(QString(), u"科 目 名 稱"_s, 160);
    name.editable = false;
    name.display = [this](const CursorModel &m, int row) { return accountName(m.value(row, u"itemno"_s).toString()); };
    CursorModel::Column memo = column(u"memo"_s, u"摘     要     說     明"_s, 260);
    memo.toolTip = u"按滑鼠左鍵二下,開片語視窗"_s;
    // The masks and the cell handlers find their cells by ColAccount, ColMemo, ColDebit and
    // ColCredit, so the order here has to agree with those constants.
    m_grid->setColumns({column(u"line_no"_s, u"項次"_s, 50), column(u"itemno"_s, u"科目代號"_s, 90), name, memo,
                        column(u"pricea"_s, m_voucher.debitCaption, 120),
                        column(u"priceb"_s, m_voucher.creditCaption, 120)});
    m_grid->setPbrowmark(u"110111"_s);
    CursorModel *model = m_grid->model();
    model->setColumnInputMask(ColDebit, rules::ledgerAmountMask());
    model->setColumnInputMask(ColCredit, rules::ledgerAmountMask());
    framework::sgrid *g = m_grid->grid1();
    connect(g, &framework::sgrid::afterRowColChange, this, &VoucherWindow::enterCell);
    connect(model, &CursorModel::cellEdited, this, &VoucherWindow::cellEdited);
    // F2 and a double click in the account cell open the account picker; a double click on the memo the phrases.
    setLineGridAids(ColAccount, -1, -1, [this](int row) { cellDoubleClick(row, ColAccount); }, {});
    connect(g, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() == ColMemo)
            cellDoubleClick(i.row(), i.column());
    });
    connect(m_grid, &framework::xbrowse::rowsChanged, this, [this] { recompute(); });
}

// Names are kept by the code without its trailing blanks, so padded and unpadded forms share one
// entry.
QString VoucherWindow::accountName(const QString &code)
{
    const QString key = engine::big5::rtrim(code);
    if (key.isEmpty() || !session())
        return {};
    const auto known = m_names.constFind(key);
    if (known != m_names.cend())
        return *known;
    const QString name = documents::masterText(session()->database(), u"ITEMS"_s, u"itemno"_s, rules::kAccountCodeWidth,
                                               key, u"itemname"_s);
    // An empty answer is kept too, so a code without a name is not looked up again at each
    // repaint.
    m_names.insert(key, name);
    return name;
}

void VoucherWindow::enterCell(int row, int column)
{
    if (m_starting || row < 0)
        return;
    engine::ViewCursor *l = enteredLines(row);
    if (!l || l->eof())
        return;
    // A line gets its number when its number cell is entered while still zero: the third row, row
    // 2, gets 3. A number already there is kept.
    if (column == ColLineNo && l->number(u"line_no"_s).isZero()) {
        l->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(row + 1)));
        m_grid->model()->reload();
    } else if (column == ColDebit || column == ColCredit) {
        amountEntered(*l, column);
    }
}

void VoucherWindow::cellEdited(int row, int column)
{
    engine::ViewCursor *l = enteredLines(row);
    if (!l)
        return;
    if (column == ColAccount)
        checkAccount(row);
    else if (column == ColMemo)
        memoLeft(*l, row);
    // recompute walks the lines and leaves the cursor on the first one, so it has to come after
    // the steps that work on the edited row.
    recompute();
    // The account name is computed when painted, so the grid is repainted to show the name that
    // belongs to the new code.
    m_grid->grid1()->viewport()->update();
}

// Completes the typed code, then looks it up in the chart. A code not on file is cleared from the
// line and the user is kept in the cell, so an unknown account does not stay in the voucher by
// this way.
void VoucherWindow::checkAccount(int row)
{
    engine::ViewCursor *l = enteredLines(row);
    if (!l)
        return;
    QString code = l->text(u"itemno"_s).trimmed();
    // Four digits typed into the mask: the general account of the group.
    static const QRegularExpression fourDigits(u"^\\d{4}$"_s);
    // For example, 1101 becomes 1101- here, and completeAccountCode works on that form.
    if (fourDigits.match(code).hasMatch())
        code += u'-';
    code = rules::completeAccountCode(code);
    // Written back only when it differs from the stored text, so a code that was already complete
    // is not set again.
    if (code != l->text(u"itemno"_s))
        l->setValue(u"itemno"_s, code);
    // A code without its four digits counts as none.
    if (code.left(4).trimmed().isEmpty() ||
        documents::onFile(session()->database(), u"ITEMS"_s, u"itemno"_s, rules::kAccountCodeWidth, code)) {
        m_grid->model()->reload();
        return;
    }
    framework::messageWindow(u"此資料不在檔內"_s, runtime::MessageIcon::Stop);
    // Events handled while the message was open may have moved the cursor, so it is put back on
    // the row before the code is cleared.
    l->goPosition(row);
    l->setValue(u"itemno"_s, QString());
    m_grid->model()->reload();
    m_grid->model()->setCurrentRow(row);
    m_grid->grid1()->keepCell(row, ColAccount);
}

// Opens the picker or the phrase window for the cell. Both paths end by reloading the grid and
// going back to the same cell; a cancelled choice returns earlier and changes nothing.
void VoucherWindow::cellDoubleClick(int row, int column)
{
    engine::ViewCursor *l = enteredLines(row);
    if (!l)
        return;
    if (column == ColAccount) {
        // No answer, a blank one and one starting with NOSHOW leave the line as it was.
        const std::optional<QString> chosen = framework::callDialog(u"seekitem"_s, {l->text(u"itemno"_s), 5, 5}, this);
        if (!chosen || chosen->trimmed().isEmpty() || chosen->startsWith(u"NOSHOW"_s))
            return;
        l->goPosition(row);
        // The chosen code is brought to the key width and stored directly, without the completion
        // and lookup that checkAccount gives a typed code.
        l->setValue(u"itemno"_s, engine::big5::key(*chosen, rules::kAccountCodeWidth));
    } else if (column == ColMemo) {
        if (!appendPhrase(this, *l, row, u"memo"_s))
            return;
    } else {
        return;
    }
    m_grid->model()->reload();
    m_grid->grid1()->activateCell(row, column);
}

} // namespace ledger
