#include "settings/settitle.h"

#include "engine/big5.h"
#include "framework/inputboxes.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "settings/markbinding.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace settings {

namespace {

QString *letterheadValue(const QString &name)
{
    auto &e = runtime::env();
    const std::pair<const char16_t *, QString *> values[] = {{u"_xtitle", &e._xtitle},
                                                             {u"_xaddress", &e._xaddress},
                                                             {u"_xetitle", &e._xetitle},
                                                             {u"_xeaddress1", &e._xeaddress1},
                                                             {u"_xeaddress2", &e._xeaddress2},
                                                             {u"_xtel", &e._xtel},
                                                             {u"_xfax", &e._xfax},
                                                             {u"_xmail", &e._xmail},
                                                             {u"_xip", &e._xip}};
    for (const auto &[n, v] : values)
        if (name == QStringView(n))
            return v;
    return nullptr;
}

} // namespace

const QList<settitle::Field> &settitle::fields()
{
    static const QList<Field> list{
        {u"公司名稱"_s, u"_xtitle"_s, 60},     {u"公司地址"_s, u"_xaddress"_s, 150}, {u"英文名稱"_s, u"_xetitle"_s, 70},
        {u"英文地址"_s, u"_xeaddress1"_s, 70}, {QString(), u"_xeaddress2"_s, 70},    {u"公司電話"_s, u"_xtel"_s, 30},
        {u"傳真"_s, u"_xfax"_s, 30},           {u"電子信箱"_s, u"_xmail"_s, 70},     {u"公司網址 "_s, u"_xip"_s, 70}};
    return list;
}

settitle::settitle(QWidget *parent) : stdforms(u"settitle"_s, parent)
{
    setCaption(u"公司抬頭設定"_s);
    setPcondflag(framework::CondEditing);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    int row = 0;
    for (const Field &f : fields()) {
        auto *box = new framework::getkey(f.label, this);
        box->setObjectName(u"getkey_"_s + f.valueName.mid(2));
        box->text1()->setObjectName(u"Text1"_s);
        framework::limitWidth(box->text1(), f.width);
        box->setValue(engine::big5::pad(*letterheadValue(f.valueName), f.width));
        grid->addWidget(box, row++, 0);
        m_boxes.append(box);
    }
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_confirm = new framework::scmdbtn(u"確定"_s, this);
    m_confirm->setObjectName(u"Scmdbtn1"_s);
    m_quit = new framework::scmdbtn(u"放棄"_s, this);
    m_quit->setObjectName(u"Scmdbtn2"_s);
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_quit);
    layout->addLayout(buttons);
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    connect(m_quit, &QPushButton::clicked, this, [this] { release(); });
}

framework::getkey *settitle::box(const QString &valueName) const
{
    for (int i = 0; i < fields().size(); ++i)
        if (fields()[i].valueName.compare(valueName, Qt::CaseInsensitive) == 0)
            return m_boxes[i];
    return nullptr;
}

void settitle::confirm()
{
    // Each value keeps its box's width, trailing blanks included: the prints place them by width.
    for (int i = 0; i < fields().size(); ++i)
        *letterheadValue(fields()[i].valueName) = engine::big5::pad(m_boxes[i]->value(), fields()[i].width);
    const runtime::SettingsFileResult result = runtime::env().save();
    if (!result.ok()) {
        runtime::msgbox(u"W"_s + result.message);
        return;
    }
    runtime::msgbox(u"S更新完成"_s);
    release();
}

} // namespace settings
