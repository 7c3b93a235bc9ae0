/*
 * Asks for a customer by one of five boxes and hands the customer's code back as the form's key
 * value. Typing in one box disables the others, so a search rests on a single criterion. On OK, a
 * typed code is returned directly, a tax number is looked up, and the remaining boxes open a query
 * from which the user picks in a second window. If nothing is found or picked, the key value stays
 * as Init set it.
 */
#include "documents/outpcsfmt.h"

#include "documents/docsearch.h"
#include "engine/big5.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "runtime/env.h"

#include <QGridLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace documents {

outpcsfmt::outpcsfmt() : stdforms(u"outpcsfmt"_s)
{
    setCaption(u"客戶資料查詢視窗"_s);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    m_code = new framework::fgetkey(this);
    m_code->setObjectName(u"fgetkey1"_s);
    m_code->setCaption(u"客戶代號"_s);
    m_code->setSettings(framework::KeyBoxSettings{}); // the customer box: seekctm over CTM by ctmno
    m_code->core()->keepCase = true;
    m_code->text1()->setMaxLength(kNumberWidth);
    // m_boxes and m_texts run in parallel with the code box at index 0; ok() relies on this order.
    m_boxes << m_code;
    m_texts << m_code->text1();
    const struct
    {
        const char16_t *caption;
        int width;
    } boxes[] = {{u"統一編號", 8}, {u"電        話", 20}, {u"客戶名稱", 50}, {u"公司地址", 60}};
    int n = 1;
    for (const auto &b : boxes) {
        auto *box = new framework::getkey(QString::fromUtf16(b.caption), this);
        box->setObjectName(u"getkey%1"_s.arg(n++));
        box->text1()->setMaxLength(b.width);
        m_boxes << box;
        m_texts << box->text1();
    }
    for (int i = 0; i < m_boxes.size(); ++i) {
        grid->addWidget(m_boxes[i], i, 0);
        QLineEdit *text = m_texts[i];
        // textEdited fires on the user's typing, not on text set by the program.
        connect(text, &QLineEdit::textEdited, this, [this, text] { oneBoxAtATime(text); });
    }
    std::tie(m_ok, m_quit) = framework::addConfirmQuitRow(this, layout, u"command1"_s, u"command2"_s);
    m_ok->setDefault(true); // Enter in a box searches
    connect(m_ok, &QPushButton::clicked, this, &outpcsfmt::ok);
    connect(m_quit, &QPushButton::clicked, this, [this] { release(); });
}

bool outpcsfmt::Init(const QVariantList &args)
{
    // Without an argument the key starts as a full-width blank code.
    setPkeyvalue(args.isEmpty() ? QString(kNumberWidth, u' ') : args.at(0).toString());
    setPcondflag(framework::CondEditing);
    return session() != nullptr;
}

void outpcsfmt::oneBoxAtATime(QLineEdit *edited)
{
    // Blanks alone count as empty, so clearing the box, or leaving just spaces in it, enables the
    // others again.
    const bool free = edited->text().trimmed().isEmpty();
    for (int i = 0; i < m_boxes.size(); ++i)
        if (m_texts[i] != edited)
            m_boxes[i]->setEnabled(free);
}

void outpcsfmt::ok()
{
    if (!checkLeaving()) // a code not on file keeps the focus in its box
        return;
    if (m_code->isEnabled() && !m_code->value().trimmed().isEmpty() && !m_code->valid())
        return;
    CustomerQuery q{m_texts[0]->text(), m_texts[1]->text(), m_texts[2]->text(), m_texts[3]->text(), m_texts[4]->text()};
    engine::DataSession *s = session();
    // The box number also serves as the index into m_texts, as when the query is opened below.
    const int box = customerQueryBox(q);
    if (box == 0) {
        // The code is cut and then padded, so it has the fixed key width whatever was typed.
        setPkeyvalue(engine::big5::pad(engine::big5::cut(q.code, kNumberWidth), kNumberWidth));
    } else if (box == 1 && s) {
        if (const std::optional<QString> code = customerByTaxId(*s, q.taxId))
            setPkeyvalue(*code);
    } else if (box >= 2 && s) {
        // The query gets a temporary alias, closed once the picking window returns, whether or not
        // a customer was chosen.
        const QString alias = runtime::tempfile(u'C');
        if (openCustomerQuery(*s, box, m_texts[box]->text(), alias)) {
            if (const std::optional<QString> code = framework::callWindow(u"lookctm"_s, {alias}, this))
                setPkeyvalue(*code);
            s->close(alias);
        }
    }
    // A search without a result closes the form too; just the two checks at the top keep it open.
    release();
}

} // namespace documents
