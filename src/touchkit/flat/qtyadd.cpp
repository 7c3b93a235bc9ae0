#include "touchkit/flat/qtyadd.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "runtime/msgbox.h"

#include <QGridLayout>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace touchkit {

qtyadd::qtyadd() : stdforms(u"qtyadd"_s), m_text(new framework::stextbox(this))
{
    setWindowModality(Qt::ApplicationModal);
    setCaption(u"輸入數量"_s);
    auto *column = new QVBoxLayout(this);
    m_text->setObjectName(u"text1"_s);
    m_text->setAlignment(Qt::AlignRight);
    column->addWidget(m_text);
    auto *keys = new QGridLayout;
    // The keys: 7 8 9 / 4 5 6 / 1 2 3 / 0 . 清除, then 確定 and 取消.
    const char16_t *captions[] = {u"7", u"8", u"9", u"4", u"5", u"6", u"1", u"2", u"3", u"0", u"."};
    for (int i = 0; i < 11; ++i) {
        const QString caption = QString::fromUtf16(captions[i]);
        auto *b = new framework::scmdbtn(caption, this);
        b->setObjectName(caption == u"."_s ? u"pointkey"_s : u"num"_s + caption);
        b->setMinimumSize(56, 44);
        keys->addWidget(b, i / 3, i % 3);
        connect(b, &QPushButton::clicked, this, [this, caption] { m_text->insert(caption); });
    }
    const std::pair<const char16_t *, const char16_t *> commands[] = {
        {u"clearbtn", u"清除"}, {u"okbtn", u"確定(&O)"}, {u"exitbtn", u"取消(&C)"}};
    for (int i = 0; i < 3; ++i) {
        auto *b = new framework::scmdbtn(QString::fromUtf16(commands[i].second), this);
        b->setObjectName(QString::fromUtf16(commands[i].first));
        b->setMinimumSize(56, 44);
        keys->addWidget(b, i == 0 ? 3 : 4, i == 0 ? 2 : (i == 1 ? 0 : 1), 1, i == 0 ? 1 : (i == 1 ? 1 : 2));
    }
    connect(key(u"clearbtn"_s), &QPushButton::clicked, m_text, &QLineEdit::clear);
    connect(key(u"okbtn"_s), &QPushButton::clicked, this, [this] { confirm(); });
    // The close box presses exitbtn.
    connect(key(u"exitbtn"_s), &QPushButton::clicked, this, &qtyadd::cancel);
    column->addLayout(keys);
    connect(m_text, &QLineEdit::returnPressed, this, [this] { confirm(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &qtyadd::cancel);
}

framework::scmdbtn *qtyadd::key(const QString &name) const
{
    return findChild<framework::scmdbtn *>(name);
}

std::optional<engine::Decimal> qtyadd::parseQuantity(const QString &text)
{
    const std::optional<engine::Decimal> q = engine::Decimal::parse(text);
    if (!q || !(*q - q->round(3)).isZero() || !q->fits(13, 3) || q->sign() <= 0)
        return std::nullopt;
    return q;
}

bool qtyadd::Init(const QVariantList &args)
{
    if (!stdforms::Init({}))
        return false;
    move(args.value(1).toInt(), args.value(0).toInt());
    setPkeyvalue(u"0"_s);
    // The form takes entries at once.
    setPcondflag(framework::CondEditing);
    m_text->setText(args.value(2).toString());
    m_text->selectAll();
    m_text->setFocus();
    return true;
}

bool qtyadd::confirm()
{
    const std::optional<engine::Decimal> quantity = parseQuantity(m_text->text());
    if (!quantity) {
        runtime::msgbox(u"S數量須大於 0,最多 9 位整數及 3 位小數"_s);
        m_text->setFocus();
        m_text->selectAll();
        return false;
    }
    setPkeyvalue(quantity->toString());
    release();
    return true;
}

void qtyadd::cancel()
{
    setPkeyvalue(u"0"_s);
    release();
}

} // namespace touchkit
