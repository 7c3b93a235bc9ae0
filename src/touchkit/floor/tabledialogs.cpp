/*
 * Two modal dialogs that answer through pkeyvalue: TableCheck with a salesperson's code, sptable
 * with the pieces a table is split into. Both empty the reply in Init, so a cancelled dialog
 * answers nothing, and set it just before release. The constructors only build the widgets; Init
 * reads the database. In sptable the grid text is the working data: setRow writes it, and pieces
 * reads and checks it all on confirming.
 */
#include "touchkit/floor/tabledialogs.h"

#include "engine/big5.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QSet>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace touchkit {

namespace {

framework::scmdbtn *button(QWidget *parent, QBoxLayout *row, const QString &name, const QString &caption)
{
    auto *b = new framework::scmdbtn(caption, parent);
    b->setObjectName(name);
    b->setMinimumSize(72, 44);
    row->addWidget(b);
    return b;
}

} // namespace

TableCheck::TableCheck(const QString &name, bool typed, QWidget *parent)
    : stdforms(name, parent), m_list(new QListWidget(this))
{
    setWindowModality(Qt::ApplicationModal);
    setCaption(u"開桌檢查"_s);
    auto *column = new QVBoxLayout(this);
    if (typed) {
        m_text = new framework::stextbox(this);
        m_text->setObjectName(u"text1"_s);
        m_text->setPlaceholderText(u"業務員代號"_s);
        column->addWidget(m_text);
        connect(m_text, &QLineEdit::returnPressed, this, &TableCheck::confirm);
    }
    m_list->setObjectName(u"salelist"_s);
    column->addWidget(m_list, 1);
    connect(m_list, &QListWidget::itemActivated, this, &TableCheck::confirm);
    auto *row = new QHBoxLayout;
    m_ok = button(this, row, u"okbtn"_s, u"確定(&O)"_s);
    m_cancel = button(this, row, u"exitbtn"_s, u"取消(&C)"_s);
    column->addLayout(row);
    connect(m_ok, &QPushButton::clicked, this, &TableCheck::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &TableCheck::cancel);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &TableCheck::cancel);
}

bool TableCheck::Init(const QVariantList &)
{
    if (!stdforms::Init({}))
        return false;
    setPkeyvalue(QString());
    setPcondflag(framework::CondEditing);
    TouchData data(*framework::currentDatabase());
    QString error;
    const auto sales = data.salespeople(&error);
    if (!sales) {
        runtime::msgbox(u"W"_s + error);
        return false;
    }
    // The list shows m_sales in the same order, and confirm uses the row number as index into it;
    // sorting or filtering the list alone would pick the wrong person.
    m_sales = *sales;
    for (const SalesRow &s : m_sales)
        m_list->addItem(s.salesno + u"  "_s + s.salesname);
    if (m_text)
        m_text->setFocus();
    else
        m_list->setFocus();
    return true;
}

void TableCheck::confirm()
{
    QString code;
    // Typed text wins over the marked row. A typed code that is not on file does not fall back to
    // the row: with A9 typed and unknown, the dialog still closes, with an empty reply.
    if (m_text && !m_text->text().trimmed().isEmpty())
        code = m_text->text().trimmed();
    else if (m_list->currentRow() >= 0)
        code = m_sales.at(std::size_t(m_list->currentRow())).salesno;
    // Only a salesperson on file takes the table.
    const bool known =
        std::any_of(m_sales.begin(), m_sales.end(), [&](const SalesRow &s) { return s.salesno == code; });
    setPkeyvalue(known ? code : QString());
    release();
}

void TableCheck::cancel()
{
    setPkeyvalue(QString());
    release();
}

sptable::sptable(QWidget *parent) : stdforms(u"sptable"_s, parent), m_grid(new QTableWidget(0, 6, this))
{
    setWindowModality(Qt::ApplicationModal);
    setCaption(u"拆桌"_s);
    auto *column = new QVBoxLayout(this);
    m_grid->setObjectName(u"piecegrid"_s);
    m_grid->setHorizontalHeaderLabels({u"桌號"_s, u"上"_s, u"左"_s, u"寬"_s, u"高"_s, u"座位"_s});
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    column->addWidget(m_grid, 1);
    auto *row = new QHBoxLayout;
    connect(button(this, row, u"addbtn"_s, u"新增(&A)"_s), &QPushButton::clicked, this, &sptable::addPiece);
    connect(button(this, row, u"delbtn"_s, u"刪除(&D)"_s), &QPushButton::clicked, this, &sptable::removePiece);
    connect(button(this, row, u"okbtn"_s, u"確定(&O)"_s), &QPushButton::clicked, this, &sptable::confirm);
    connect(button(this, row, u"exitbtn"_s, u"放棄(&U)"_s), &QPushButton::clicked, this, &sptable::giveUp);
    column->addLayout(row);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &sptable::giveUp);
    resize(520, 320);
}

// Takes the table number, the area and the table key, in this order, and shows the table itself as
// the first piece. A failed read ends the dialog; a table that is not found starts as a piece of
// 60 by 60 at 0, 0 without seats.
bool sptable::Init(const QVariantList &args)
{
    if (!stdforms::Init({}))
        return false;
    setPkeyvalue(QString());
    setPcondflag(framework::CondEditing);
    m_tableno = args.value(0).toString().trimmed();
    const QString area = args.value(1).toString();
    TouchData data(*framework::currentDatabase());
    QString error;
    const auto row = data.tableByKey(area, args.value(2).toInt(), &error);
    if (!row) {
        runtime::msgbox(u"W"_s + error);
        return false;
    }
    SplitPiece own{m_tableno, {}, {}, engine::Decimal::fromInt(60), engine::Decimal::fromInt(60), 0, 0, 0};
    if (*row) {
        const TableRow &r = **row;
        own = {m_tableno, r.tbtop, r.tbleft, r.tbwidth, r.tbheight, r.tbpamt, r.usetime, r.prncond};
        // The grid has no column for the planned time, so it is kept aside for addPiece and
        // pieces.
        m_usetime = r.usetime;
    }
    setRow(0, own);
    m_grid->setCurrentCell(0, 0);
    m_grid->setFocus();
    return true;
}

void sptable::setRow(int row, const SplitPiece &p)
{
    // A row number equal to the count appends. Numbers are shown without decimals, and pieces
    // later reads this text, not the piece given here.
    if (row >= m_grid->rowCount())
        m_grid->setRowCount(row + 1);
    const QString cells[] = {p.tableno,           p.top.toString(0),    p.left.toString(0),
                             p.width.toString(0), p.height.toString(0), QString::number(p.seats)};
    // setItem hands the item to the grid, which deletes the one it replaces.
    for (int c = 0; c < 6; ++c)
        m_grid->setItem(row, c, new QTableWidgetItem(cells[c]));
}

void sptable::addPiece()
{
    const int n = m_grid->rowCount();
    QString message;
    // The row count becomes the suffix: with only A5 in the grid the next piece is A5-1.
    SplitPiece next{m_tableno + u"-"_s + QString::number(n),
                    {},
                    {},
                    engine::Decimal::fromInt(60),
                    engine::Decimal::fromInt(60),
                    0,
                    m_usetime,
                    0};
    if (n > 0) {
        // A cell can lack an item or hold text that is no number; both count as 0 here, since
        // pieces checks the input on confirming.
        const auto cell = [&](int c) {
            return engine::Decimal::parse(m_grid->item(n - 1, c) ? m_grid->item(n - 1, c)->text() : QString())
                .value_or(engine::Decimal());
        };
        // Beside the last piece, of its size.
        next.top = cell(1);
        // With the last piece at left 20 and 60 wide the next starts at 85, leaving a gap of 5.
        next.left = cell(2) + cell(3) + engine::Decimal::fromInt(5);
        next.width = cell(3);
        next.height = cell(4);
        next.seats = int(cell(5).unitsAt(0));
    }
    setRow(n, next);
    m_grid->setCurrentCell(n, 0);
}

void sptable::removePiece()
{
    if (m_grid->currentRow() >= 0)
        m_grid->removeRow(m_grid->currentRow());
}

// Stops at the first bad cell, counting pieces from 1 in most messages, and sets the message
// whenever it returns nothing. All rows must pass before the list is handed out, so no partial
// split leaves here.
std::optional<std::vector<SplitPiece>> sptable::pieces(QString *message) const
{
    std::vector<SplitPiece> out;
    QSet<QString> numbers;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const auto text = [&](int c) { return m_grid->item(r, c) ? m_grid->item(r, c)->text().trimmed() : QString(); };
        const QString number = text(0);
        const QString which = u"第 %1 塊"_s.arg(r + 1);
        if (number.isEmpty()) {
            *message = u"W"_s + which + u"的桌號不可空白"_s;
            return std::nullopt;
        }
        // Counted in Big5, where a Chinese character takes two places: ten of them reach the limit
        // of 20.
        if (engine::big5::width(number) > 20) {
            *message = u"W"_s + which + u"的桌號超過 20 位:"_s + number;
            return std::nullopt;
        }
        if (numbers.contains(number)) {
            *message = u"W桌號重覆:"_s + number;
            return std::nullopt;
        }
        numbers.insert(number);
        SplitPiece p{number, {}, {}, {}, {}, 0, m_usetime, 0};
        // The pointers stand in column order, so fields[c] and names[c] belong to grid column c +
        // 1.
        engine::Decimal *fields[] = {&p.top, &p.left, &p.width, &p.height};
        const char16_t *names[] = {u"上", u"左", u"寬", u"高"};
        for (int c = 0; c < 4; ++c) {
            const auto v = engine::Decimal::parse(text(c + 1));
            if (!v || !v->fits(14, 4)) {
                *message = u"W"_s + which + u"的"_s + QString::fromUtf16(names[c]) + u"不是正確的數字:"_s + text(c + 1);
                return std::nullopt;
            }
            *fields[c] = *v;
        }
        // Top and left have no such rule; a piece may lie at 0.
        if (p.width <= engine::Decimal() || p.height <= engine::Decimal()) {
            *message = u"W"_s + which + u"的寬及高須大於 0"_s;
            return std::nullopt;
        }
        bool seatsOk = false;
        // A blank cell means no seats; text that is no whole number, such as 4.5, leaves seatsOk
        // false and is refused.
        p.seats = text(5).isEmpty() ? 0 : text(5).toInt(&seatsOk);
        if (!text(5).isEmpty() && (!seatsOk || p.seats < 0 || p.seats > 999)) {
            *message = u"W"_s + which + u"的座位須為 0 到 999 的整數"_s;
            return std::nullopt;
        }
        out.push_back(p);
    }
    if (out.empty())
        *message = u"W沒有要拆的桌位"_s;
    return out.empty() ? std::nullopt : std::optional(out);
}

// On bad input the dialog stays open with the reply still empty, so the user can correct the grid.
bool sptable::confirm()
{
    QString message;
    const auto list = pieces(&message);
    if (!list) {
        runtime::msgbox(message);
        return false;
    }
    setPkeyvalue(splitReply(*list));
    release();
    return true;
}

void sptable::giveUp()
{
    setPkeyvalue(QString());
    release();
}

} // namespace touchkit
