#include "masters/mastercopy.h"

#include "engine/big5.h"
#include "framework/keyboxes.h"
#include "framework/programeditor.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

// The OK button "確定" (`surebtn`) and the way out (`quitbtn`) at the foot of a small dialog.
std::pair<QPushButton *, QPushButton *> addButtonRow(QWidget *dialog, QVBoxLayout *layout, const QString &quitCaption)
{
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(u"確定"_s, dialog);
    ok->setObjectName(u"surebtn"_s);
    auto *quit = new QPushButton(quitCaption, dialog);
    quit->setObjectName(u"quitbtn"_s);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    return {ok, quit};
}

} // namespace

mastercopy::mastercopy(const Kind &kind) : stdforms(kind.name), m_kind(kind)
{
    setCaption(kind.caption);
    setWindowModality(Qt::ApplicationModal);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    m_code = new framework::fgetkey(this);
    m_code->setObjectName(u"fgetkey1"_s);
    m_code->setCaption(kind.label);
    m_code->setPshowform(kind.seekWindow);
    m_code->setPshowselect(kind.table.toLower());
    m_code->setPshoworder(kind.tag);
    m_code->setPshowkey(kind.keyField);
    layout->addWidget(m_code);
    std::tie(m_ok, m_quit) = addButtonRow(this, layout, u"放棄"_s);
    connect(m_ok, &QPushButton::clicked, this, &mastercopy::confirm);
    connect(m_quit, &QPushButton::clicked, this, &mastercopy::quit);
}

bool mastercopy::Init(const QVariantList &)
{
    setPuserright(u"1111111111"_s);
    setPcondflag(framework::CondEditing);
    setPkeyvalue(QString());
    // The goods dialog's box starts as a blank code of full width, the others empty.
    m_code->setValue(m_kind.name == u"goodref"_s ? QString(m_kind.width, u' ') : QString());
    m_code->text1()->setFocus(Qt::OtherFocusReason);
    return true;
}

void mastercopy::confirm()
{
    // The box's check runs first: a code not on file keeps the dialog open.
    if (!m_code->valid())
        return;
    setPkeyvalue(engine::big5::pad(m_code->value(), m_kind.width));
    release();
}

void mastercopy::quit()
{
    setPkeyvalue(QString());
    release();
}

scr_master::scr_master(const QString &name) : stdforms(name)
{
    setCaption(u"調整視窗"_s);
    setWindowModality(Qt::ApplicationModal);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(u"調  整  項  目"_s, this);
    title->setObjectName(u"Label1"_s);
    layout->addWidget(title);
    auto *frame = new QGroupBox(this);
    frame->setObjectName(u"Optiongroup1"_s);
    auto *fl = new QVBoxLayout(frame);
    auto *group = new QButtonGroup(frame);
    for (int i = 1; i <= 2; ++i) {
        auto *option = new QRadioButton(u"欄位名稱調整(Screen)"_s, frame);
        option->setObjectName(u"Option%1"_s.arg(i));
        option->setChecked(i == 1);
        group->addButton(option, i);
        fl->addWidget(option);
    }
    layout->addWidget(frame);
    std::tie(m_ok, m_close) = addButtonRow(this, layout, u"離開"_s);
    connect(m_ok, &QPushButton::clicked, this, &scr_master::confirm);
    connect(m_close, &QPushButton::clicked, this, &scr_master::release);
}

bool scr_master::Init(const QVariantList &)
{
    setPuserright(u"1111111111"_s);
    setPcondflag(framework::CondEditing);
    return true;
}

void scr_master::confirm()
{
    // Either option: the one field-caption program of the master window.
    framework::adjustFieldCaptions(*this);
}

void registerCopyAndAdjustmentWindows()
{
    const QList<mastercopy::Kind> kinds = {
        {u"ctmcopy"_s, u"客戶資料拷貝視窗"_s, u"客戶代號"_s, u"seekctm"_s, u"CTM"_s, u"ctmn"_s, u"ctmno"_s, 10},
        {u"supcopy"_s, u"廠商資料拷貝視窗"_s, u"廠商代號"_s, u"seeksup"_s, u"SUP"_s, u"supn"_s, u"supno"_s, 10},
        {u"goodref"_s, u"貨品基本拷貝資料輸入"_s, u"貨品代號"_s, u"seekgood"_s, u"GOODS"_s, u"goodn"_s, u"goodno"_s,
         20},
    };
    for (const mastercopy::Kind &k : kinds)
        framework::registerWindow(k.name, [k] { return new mastercopy(k); });
    for (const QString &name : {u"scr_ctm"_s, u"scr_goods"_s, u"scr_sup"_s})
        framework::registerWindow(name, [name] { return new scr_master(name); });
}

} // namespace masters
