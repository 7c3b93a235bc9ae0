#include "masters/sfmt.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "masters/conditions.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

// One box of a condition window and what its search does.
enum class Kind { Code, TaxId, Select, SupplierCode };
struct Box
{
    const char16_t *caption;
    int width;
    Kind kind;
    QStringList fields = {}; // the fields matched (Select) or compared (TaxId, SupplierCode)
    Match match = Match::Contains;
    QStringList order = {};
};

struct Member
{
    QString name, caption, table, key, list, search;
    int keyWidth;
    bool oneBox;
    QList<Box> boxes;
};

const QList<Member> &members_()
{
    static const QList<Member> m = {
        {u"ctmsfmt"_s,
         u"客戶主檔查詢視窗"_s,
         u"CTM"_s,
         u"ctmno"_s,
         u"lookctm"_s,
         u"seekctm"_s,
         10,
         false,
         {{u"客戶代號", 10, Kind::Code, {}},
          {u"統一編號", 8, Kind::TaxId, {u"idno"_s}},
          {u"電        話",
           20,
           Kind::Select,
           {u"tel1"_s, u"tel2"_s, u"fax1"_s, u"fax2"_s, u"mobtel"_s},
           Match::StartsWith,
           {u"tel1"_s, u"tel2"_s, u"fax1"_s, u"fax2"_s, u"mobtel"_s}},
          {u"客戶名稱", 50, Kind::Select, {u"ctmname"_s}, Match::Contains, {u"ctmname"_s}},
          {u"公司地址",
           60,
           Kind::Select,
           {u"addressc"_s, u"addressr"_s, u"addresss"_s, u"addresss2"_s, u"addresss3"_s},
           Match::Contains,
           {u"addressc"_s, u"addressr"_s, u"addresss"_s, u"addresss2"_s, u"addresss3"_s}}}},
        {u"goodsfmt"_s,
         u"貨品查詢視窗"_s,
         u"GOODS"_s,
         u"goodno"_s,
         u"lookgood"_s,
         u"seekgood"_s,
         20,
         true,
         {{u"貨品代號", 20, Kind::Code, {}},
          {u"貨品名稱", 40, Kind::Select, {u"goodname"_s}, Match::Contains, {u"goodname"_s}},
          {u"規        格", 40, Kind::Select, {u"spec"_s}, Match::Contains, {u"spec"_s}},
          {u"主供應商", 10, Kind::SupplierCode, {u"supno"_s}},
          {u"原廠貨號", 25, Kind::Select, {u"sgoodno"_s}, Match::Contains, {u"sgoodno"_s}},
          {u"條碼編號", 25, Kind::Select, {u"gbarcode"_s}, Match::Contains, {u"gbarcode"_s}}}},
        {u"supssfmt"_s,
         u"廠商資料查詢"_s,
         u"SUP"_s,
         u"supno"_s,
         u"looksup"_s,
         u"seeksup"_s,
         10,
         true,
         {{u"廠商代號", 10, Kind::Code, {}},
          {u"統一編號", 8, Kind::TaxId, {u"idno"_s}},
          {u"電        話", 20, Kind::Select, {u"tel1"_s}, Match::StartsWith, {u"tel1"_s}},
          {u"廠商名稱", 50, Kind::Select, {u"supname"_s}, Match::Contains, {u"supname"_s}},
          {u"公司地址", 60, Kind::Select, {u"addressc"_s}, Match::Contains, {u"addressc"_s}}}},
    };
    return m;
}

const Member *memberOf(const QString &name)
{
    for (const Member &m : members_())
        if (m.name == name)
            return &m;
    return nullptr;
}

void bindCodeBox(framework::fgetkey *box, const QString &table, const QString &key, const QString &search)
{
    framework::KeyBoxSettings k;
    k.pshowform = search;
    k.pshowselect = table.toLower();
    k.pshoworder = key.left(key.size() - 1); // ctmn, goodn, supn: the tags on the codes
    k.pshowkey = key;
    box->setSettings(k);
}

} // namespace

sfmtwindow::sfmtwindow(const QString &member) : stdforms(member.toLower()), m_member(member.toLower())
{
    const Member *m = memberOf(m_member);
    setCaption(m ? m->caption : QString());
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    m_code = new framework::fgetkey(this);
    m_code->setObjectName(u"fgetkey1"_s);
    int row = 0;
    for (const Box &b : m ? m->boxes : QList<Box>()) {
        QWidget *w = nullptr;
        QLineEdit *text = nullptr;
        if (b.kind == Kind::Code || b.kind == Kind::SupplierCode) {
            framework::fgetkey *key = b.kind == Kind::Code ? m_code : new framework::fgetkey(this);
            key->setCaption(QString::fromUtf16(b.caption));
            if (b.kind == Kind::Code)
                bindCodeBox(key, m->table, m->key, m->search);
            else {
                key->setObjectName(u"fgetkey2"_s);
                bindCodeBox(key, u"SUP"_s, u"supno"_s, u"seeksup"_s);
            }
            // The goods and supplier windows keep the case of typed codes.
            key->core()->keepCase = m->oneBox;
            w = key;
            text = key->text1();
        } else {
            auto *box = new framework::getkey(QString::fromUtf16(b.caption), this);
            box->setObjectName(u"getkey%1"_s.arg(row));
            w = box;
            text = box->text1();
        }
        text->setMaxLength(b.width);
        if (m->oneBox)
            connect(text, &QLineEdit::textEdited, this, [this, text] { oneBoxAtATime(m_boxes, text); });
        m_boxes << w;
        grid->addWidget(w, row++, 0);
    }
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    // Picture buttons without captions: a tick and a cross.
    m_ok = new framework::scmdbtn(u"√"_s, this);
    m_ok->setObjectName(u"okbtn"_s);
    m_quit = new framework::scmdbtn(u"×"_s, this);
    m_quit->setObjectName(u"quitbtn"_s);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_quit);
    layout->addLayout(buttons);
    m_ok->setDefault(true); // Enter in a box searches
    connect(m_ok, &QPushButton::clicked, this, &sfmtwindow::ok);
    connect(m_quit, &QPushButton::clicked, this, [this] { release(); });
}

QStringList sfmtwindow::members()
{
    QStringList out;
    for (const Member &m : members_())
        out << m.name;
    return out;
}

QLineEdit *conditionText(QWidget *box)
{
    if (auto *k = qobject_cast<framework::fgetkey *>(box))
        return k->text1();
    if (auto *g = qobject_cast<framework::getkey *>(box))
        return g->text1();
    return nullptr;
}

void oneBoxAtATime(const QList<QWidget *> &boxes, QLineEdit *edited)
{
    const bool free = edited->text().trimmed().isEmpty();
    for (QWidget *box : boxes)
        if (conditionText(box) != edited)
            box->setEnabled(free);
}

QLineEdit *sfmtwindow::boxText(int n) const
{
    return conditionText(m_boxes.value(n));
}

bool sfmtwindow::Init(const QVariantList &args)
{
    // The caller's preset comes back unless a search chooses a code.
    setPkeyvalue(args.value(0).toString());
    setPcondflag(framework::CondEditing);
    return session() != nullptr;
}

void sfmtwindow::ok()
{
    if (!checkLeaving()) // a code that is not on file keeps the focus in its box
        return;
    // Also when the focus is elsewhere (a click on OK from another box): a code box holds only codes on file.
    for (QWidget *w : std::as_const(m_boxes))
        if (auto *key = qobject_cast<framework::fgetkey *>(w);
            key && key->isEnabled() && !key->value().trimmed().isEmpty() && !key->valid())
            return;
    for (int i = 0; i < m_boxes.size(); ++i) {
        const QString text = boxText(i) ? boxText(i)->text() : QString();
        if (!text.trimmed().isEmpty()) {
            search(i, text);
            break;
        }
    }
    release();
}

void sfmtwindow::search(int n, const QString &typed)
{
    const Member *m = memberOf(m_member);
    engine::DataSession *s = session();
    if (!m || !s)
        return;
    const Box &b = m->boxes[n];
    engine::Database &db = s->database();
    const engine::TableDef *table = db.table(m->table);
    if (!table)
        return;
    // The caller's own table goes to its first row; its order is left as it is.
    if (engine::TableCursor *own = s->tableCursor(m->table.toLower()))
        own->first();
    switch (b.kind) {
    case Kind::Code:
        setPkeyvalue(fitted(typed, m->keyWidth));
        return;
    case Kind::TaxId: {
        const QString id = engine::big5::rtrim(engine::big5::cut(typed, b.width));
        // Customers: the first in the order of the tax-id tag; suppliers: the first in table order.
        const QString order = m->name == u"ctmsfmt"_s ? u"idno, recno"_s : u"recno"_s;
        const QVariant code =
            db.scalar(u"SELECT \"%1\" FROM %2 WHERE idno = ? ORDER BY %3 LIMIT 1"_s.arg(m->key, m->table, order), {id});
        if (code.isValid())
            setPkeyvalue(fitted(code.toString(), m->keyWidth));
        return;
    }
    case Kind::Select:
    case Kind::SupplierCode:
        break;
    }
    const bool equals = b.kind == Kind::SupplierCode;
    const QString parameter = u"__sfmt_condition"_s;
    s->setVariable(parameter, equals ? engine::big5::rtrim(engine::big5::cut(typed, b.width))
                                     : globPattern(typed.trimmed(), b.match));
    const QString alias = runtime::tempfile(u'C');
    engine::ViewCursor *v = s->useQuery(selectionQuery(*table, b.fields, parameter, b.order, equals), alias);
    s->setVariable(parameter, QVariant());
    if (!v)
        return;
    const bool any = v->first();
    const bool several = any && v->next();
    const bool alwaysList = m->name == u"supssfmt"_s;
    if (!any && !alwaysList) {
        if (m->name == u"goodsfmt"_s)
            runtime::msgbox(u"W查無此資料"_s);
    } else if (!several && !alwaysList) {
        v->first();
        setPkeyvalue(fitted(v->text(m->key), m->keyWidth));
    } else if (const std::optional<QString> code = framework::callWindow(m->list, {alias}, this)) {
        setPkeyvalue(*code);
    }
    s->close(alias);
}

} // namespace masters
