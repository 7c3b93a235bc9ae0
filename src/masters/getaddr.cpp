#include "masters/getaddr.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "masters/seekcity1.h"
#include "runtime/tables.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace masters {

QString postalCodeOf(const QString &address)
{
    const QString first = address.left(3);
    // The number the three characters begin with, read as the language reads a number from text.
    int i = 0;
    while (i < first.size() && first.at(i) == u' ')
        ++i;
    QString digits;
    while (i < first.size() && first.at(i).isDigit() && first.at(i).unicode() < 128)
        digits += first.at(i++);
    return !digits.isEmpty() && digits.toInt() != 0 ? first : QString();
}

const QStringList &AddressPad::words()
{
    static const QStringList w{u"縣"_s, u"市"_s, u"鄉"_s, u"鎮"_s, u"區"_s, u"村"_s, u"里"_s, u"街"_s, u"路"_s,
                               u"段"_s, u"巷"_s, u"弄"_s, u"號"_s, u"樓"_s, u"室"_s, u"一"_s, u"二"_s, u"三"_s,
                               u"四"_s, u"五"_s, u"六"_s, u"七"_s, u"八"_s, u"九"_s, u"十"_s, u"佰"_s, u"仟"_s,
                               u"零"_s, u"拾"_s, u"萬"_s, u"之"_s, u"0"_s,  u"1"_s,  u"2"_s,  u"3"_s,  u"4"_s,
                               u"5"_s,  u"6"_s,  u"7"_s,  u"8"_s,  u"9"_s};
    return w;
}

AddressPad::AddressPad(QWidget *parent) : stdforms(u"getaddr"_s, parent)
{
    setCaption(u"地址輸入法"_s);
    setWindowModality(Qt::ApplicationModal);
    auto *grid = new QGridLayout(this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(u"text1"_s);
    grid->addWidget(m_text, 0, 0, 1, 10);
    const QStringList levels{u"縣   市"_s, u"鄉鎮市區"_s, u"路 村 街"_s};
    for (int i = 0; i < 3; ++i) {
        auto *b = new framework::scmdbtn(this);
        b->setObjectName(u"levelbtn%1"_s.arg(i + 1));
        b->setText(levels.at(i));
        connect(b, &QPushButton::clicked, this, [this, i] { pickLevel(i + 1); });
        grid->addWidget(b, 1, i * 3, 1, 3);
    }
    const QStringList &w = words();
    for (int i = 0; i < w.size(); ++i) {
        auto *b = new framework::scmdbtn(this);
        b->setObjectName(u"wordbtn%1"_s.arg(i + 1));
        b->setText(w.at(i));
        const QString word = w.at(i);
        connect(b, &QPushButton::clicked, this, [this, word] { appendWord(word); });
        grid->addWidget(b, 2 + i / 10, i % 10);
    }
    auto *ok = new framework::scmdbtn(this);
    ok->setObjectName(u"okbtn"_s);
    ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ok->setText(QString());
    connect(ok, &QPushButton::clicked, this, [this] { this->ok(); });
    auto *quitButton = new framework::scmdbtn(this);
    quitButton->setObjectName(u"quitbtn"_s);
    quitButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    quitButton->setText(QString());
    connect(quitButton, &QPushButton::clicked, this, [this] { quit(); });
    grid->addWidget(ok, 7, 8);
    grid->addWidget(quitButton, 7, 9);
}

bool AddressPad::Init(const QVariantList &)
{
    // The pad is a dialog in the editing state, so its address box takes typing.
    setPcondflag(framework::CondEditing);
    setPkeyvalue(QString());
    return true;
}

QString AddressPad::address() const
{
    return m_text->text();
}

void AddressPad::focusText()
{
    m_text->setFocus();
    m_text->end(false);
}

void AddressPad::appendWord(const QString &word)
{
    m_text->setText(m_text->text().trimmed() + word);
    focusText();
}

void AddressPad::pickLevel(int level)
{
    if (!session())
        return;
    const QString blank(6, u' ');
    QString parent = blank;
    if (level == 2 && !m_city.trimmed().isEmpty())
        parent = m_city;
    if (level == 3 && !m_district.trimmed().isEmpty())
        parent = m_district;
    fillAddressList(*session(), parent);
    const QString answer = framework::callWindow(u"seekcity1"_s, {}, this).value_or(u"NOSHOW"_s);
    if (answer != u"NOSHOW"_s) {
        // Cut by stored width: the name takes sixteen bytes however many characters they hold.
        const QString name = engine::big5::mid(answer, 1, 16).trimmed();
        const QString serno = engine::big5::mid(answer, 17, 6);
        const QString areano = engine::big5::pad(engine::big5::mid(answer, 23, 5), 5);
        if (level == 1) {
            m_text->setText(m_text->text().trimmed() + name);
            m_city = serno;
        } else if (level == 2) {
            m_text->setText(m_text->text().trimmed() + name);
            m_district = serno;
        } else {
            // A road's five-digit postal code goes in front of the whole text.
            m_text->setText(areano + m_text->text().trimmed() + name);
        }
    }
    // The list is discarded after every pick.
    if (engine::TableCursor *list = session()->tableCursor(u"addr_sv"_s)) {
        const QString table = list->tableName();
        session()->close(u"addr_sv"_s);
        session()->database().dropTempTable(table);
    }
    focusText();
}

void AddressPad::ok()
{
    setPkeyvalue(m_text->text());
    release();
}

void AddressPad::quit()
{
    setPkeyvalue(QString());
    release();
}

} // namespace masters
