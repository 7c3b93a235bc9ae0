/*
 * Asks for a quantity on a keypad and replies with it as text. The digit buttons and the keyboard
 * write into the same box, and confirm alone checks what stands there. Init must run first: it
 * puts the starting quantity in the reply, and cancel puts it back, so the caller gets a number
 * either way.
 */
#include "touchkit/choices/tqtyadd.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "runtime/msgbox.h"
#include "touchkit/choices/choicememo.h"

#include <QGridLayout>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace touchkit {

tqtyadd::tqtyadd(bool mobile, QWidget *parent)
    : stdforms(mobile ? u"mtqtyadd"_s : u"tqtyadd"_s, parent), m_mobile(mobile), m_text(new framework::stextbox(this))
{
    setWindowModality(Qt::ApplicationModal);
    setCaption(u"輸入數量"_s);
    auto *column = new QVBoxLayout(this);
    m_text->setObjectName(u"text1"_s);
    m_text->setAlignment(Qt::AlignRight);
    column->addWidget(m_text);
    auto *keys = new QGridLayout;
    const auto key = [&](const QString &name, const QString &caption, int row, int col) {
        auto *b = new framework::scmdbtn(caption, this);
        b->setObjectName(name);
        b->setMinimumSize(56, 44);
        keys->addWidget(b, row, col);
        return b;
    };
    for (int n = 1; n <= 9; ++n) {
        // Puts 7 8 9 at the top: 7 gives row 2 - 6 / 3 = 0 and column 0, while 1 gives row 2 and
        // column 0.
        framework::scmdbtn *b = key(u"num%1"_s.arg(n), QString::number(n), 2 - (n - 1) / 3, (n - 1) % 3);
        // insert writes at the cursor and replaces any selected text.
        connect(b, &QPushButton::clicked, this, [this, n] { m_text->insert(QString::number(n)); });
    }
    framework::scmdbtn *zero = key(u"num0"_s, u"0"_s, 3, 1);
    connect(zero, &QPushButton::clicked, this, [this] { m_text->insert(u"0"_s); });
    m_clear = key(u"clearbtn"_s, u"清除"_s, 3, 0);
    connect(m_clear, &QPushButton::clicked, m_text, &QLineEdit::clear);
    m_ok = key(u"okbtn"_s, u"確定(&O)"_s, 3, 2);
    connect(m_ok, &QPushButton::clicked, this, [this] { confirm(); });
    // The close box presses it.
    m_cancel = key(u"exitbtn"_s, u"取消(&C)"_s, 4, 0);
    keys->addWidget(m_cancel, 4, 0, 1, 3);
    connect(m_cancel, &QPushButton::clicked, this, &tqtyadd::cancel);
    column->addLayout(keys);
    connect(m_text, &QLineEdit::returnPressed, this, [this] { confirm(); });
    // Escape takes the same way as the cancel button, so the starting quantity is the reply here
    // as well.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &tqtyadd::cancel);
}

// Finds the button by its object name; null for a number outside 0 to 9.
framework::scmdbtn *tqtyadd::digit(int n) const
{
    return findChild<framework::scmdbtn *>(u"num%1"_s.arg(n));
}

bool tqtyadd::Init(const QVariantList &args)
{
    const auto arg = [&](int i) { return i < args.size() ? args.at(i) : QVariant(); };
    if (!stdforms::Init({}))
        return false;
    // The arguments come as top, left, quantity, but QPoint takes the horizontal value first,
    // hence the swapped indexes. Missing arguments count as 0.
    move(m_mobile ? QPoint(0, 0) : QPoint(arg(1).toInt(), arg(0).toInt()));
    m_start = QString::number(arg(2).toInt());
    setPkeyvalue(m_start);
    // The keypad takes entries at once.
    setPcondflag(framework::CondEditing);
    m_text->setText(m_start);
    m_text->selectAll();
    m_text->setFocus();
    return true;
}

bool tqtyadd::confirm()
{
    // An entry that does not parse keeps the form open, with the text selected for retyping and
    // the reply unchanged.
    const std::optional<int> quantity = ComboMemo::parseQuantity(m_text->text());
    if (!quantity) {
        runtime::msgbox(u"S數量須為 0 到 %1 的整數"_s.arg(ComboMemo::kMostQuantity));
        m_text->setFocus();
        m_text->selectAll();
        return false;
    }
    // Writes the parsed number rather than the typed text, so the caller gets one plain form.
    setPkeyvalue(QString::number(*quantity));
    release();
    return true;
}

// Ignores what was typed. Unlike the cancel of a choice screen, the reply is not empty.
void tqtyadd::cancel()
{
    setPkeyvalue(m_start);
    release();
}

} // namespace touchkit
