#include "masters/addredit.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/xbrowse.h"
#include "runtime/msgbox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

QString tableSql(engine::Database &db, const QString &table)
{
    const QString base = db.databaseOf(table);
    const QString schema = base.isEmpty() ? u"xtemp"_s : engine::Database::schemaFor(base);
    return schema + u".\""_s + table + u'"';
}

} // namespace

QString createAddressWorkTable(engine::Database &db, QString *error)
{
    const engine::TableDef *addr = db.table(u"ADDR"_s);
    if (!addr)
        return {};
    engine::TableDef work;
    work.name = db.uniqueTempName(u"_addr"_s).toUpper();
    work.fields = addr->fields;
    work.fields.push_back({u"tranmk"_s, engine::FieldType::Numeric, 1, 0});
    return db.createTempTable(work, error) ? work.name : QString();
}

qint64 loadAddressLevel(engine::Database &db, const QString &workTable, const QString &parent)
{
    const QString work = tableSql(db, workTable);
    db.exec(u"DELETE FROM %1"_s.arg(work));
    db.exec(u"INSERT INTO %1 (serno, fatherno, name, areano, type, scoop, tranmk) "
            "SELECT serno, fatherno, name, areano, type, scoop, 0 FROM %2 WHERE fatherno = ? ORDER BY serno"_s.arg(
                work, tableSql(db, u"ADDR"_s)),
            {parent});
    return db.scalar(u"SELECT count(*) FROM %1"_s.arg(work)).toLongLong();
}

bool saveAddressLevel(engine::Database &db, const QString &workTable, const QString &parent)
{
    const QString addr = tableSql(db, u"ADDR"_s);
    engine::Transaction tx(db, {db.databaseOf(u"ADDR"_s)});
    if (!tx.ok())
        return false;
    QString error;
    const QString levelType =
        db.scalar(u"SELECT type FROM %1 WHERE fatherno = ? ORDER BY serno DESC LIMIT 1"_s.arg(addr), {parent})
            .toString();
    // The level's first digit: one more than the parent's, 1 for the cities.
    const int digit = parent.trimmed().isEmpty() ? 1 : parent.trimmed().left(1).toInt() + 1;
    if (digit < 1 || digit > 9)
        return false;
    engine::Statement rows = db.prepare(
        u"SELECT serno, name, areano, scoop FROM %1 WHERE tranmk <> 0 ORDER BY recno"_s.arg(tableSql(db, workTable)),
        &error);
    if (!rows)
        return false;
    struct Row
    {
        QString serno, name, areano, scoop;
    };
    std::vector<Row> ticked;
    const auto col = [&](int i) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(rows.get(), i)));
    };
    while (rows.step())
        ticked.push_back({col(0), col(1), col(2), col(3)});
    if (!rows.ok())
        return false;
    for (const Row &r : ticked) {
        runtime::msgbox(u"C存檔中,請稍候!!!!"_s);
        const bool exists =
            !r.serno.trimmed().isEmpty() &&
            db.scalar(u"SELECT count(*) FROM %1 WHERE serno = ?"_s.arg(addr), {r.serno}).toLongLong() > 0;
        if (exists) {
            if (!db.exec(u"UPDATE %1 SET name = ?, areano = ?, scoop = ? WHERE serno = ?"_s.arg(addr),
                         {r.name, r.areano, r.scoop, r.serno}, &error))
                return false;
            continue;
        }
        const QString highest =
            db.scalar(u"SELECT max(serno) FROM %1 WHERE substr(serno, 1, 1) = ?"_s.arg(addr), {QString::number(digit)})
                .toString();
        bool numeric = true;
        const qint64 next = highest.isEmpty() ? qint64(digit) * 100000 + 1 : highest.toLongLong(&numeric) + 1;
        if (!numeric || next >= qint64(digit + 1) * 100000)
            return false; // the level's range of codes is used up
        if (!db.exec(
                u"INSERT INTO %1 (serno, fatherno, name, areano, type, scoop) VALUES (?, ?, ?, ?, ?, ?)"_s.arg(addr),
                {QString::number(next), parent, r.name, r.areano, levelType, r.scoop}, &error))
            return false;
    }
    return tx.commit();
}

addredit::addredit(QWidget *parent) : stdforms(u"addredit"_s, parent)
{
    setCaption(u"全省地址維護處理"_s);
    setPcondflag(framework::CondEditing);
    auto *layout = new QVBoxLayout(this);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(new framework::slabel(u"縣  市"_s, this));
    m_city = new framework::stextbox(this);
    m_city->setObjectName(u"Stextbox1"_s);
    boxes->addWidget(m_city);
    boxes->addWidget(new framework::slabel(u"鄉鎮市區"_s, this));
    m_district = new framework::stextbox(this);
    m_district->setObjectName(u"Stextbox2"_s);
    boxes->addWidget(m_district);
    for (auto *b : {m_city, m_district}) {
        b->setToolTip(u"按滑鼠二下可瀏覽資料"_s);
        b->installEventFilter(this);
    }
    layout->addLayout(boxes);
    layout->addWidget(new framework::slabel(u"代入資料說明：1.當[縣市][鄉鎮市區]空白,則代入[縣市]。"_s, this));
    layout->addWidget(
        new framework::slabel(u"2.當[縣市]有輸入,而[鄉鎮市區]空白,則代入此[縣市]項下的[鄉鎮市區]。"_s, this));
    layout->addWidget(
        new framework::slabel(u"3.當[縣市]及[鄉鎮市區]皆有輸入,則代入此[縣市]及[鄉鎮市區]項下的[路村街]。"_s, this));
    m_list = new framework::xbrowse(this);
    m_list->setObjectName(u"xbrowse1"_s);
    layout->addWidget(m_list, 1);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &caption, const QString &name) {
        auto *b = new framework::scmdbtn(caption, this);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    m_load = button(u"代入資料"_s, u"Scmdbtn1"_s);
    m_save = button(u"存檔"_s, u"Scmdbtn2"_s);
    m_import = button(u"匯入地址"_s, u"Scmdbtn3"_s);
    m_convert = button(u"地址轉檔"_s, u"Scmdbtn4"_s);
    m_quit = button(u"離開"_s, u"Scmdbtn5"_s);
    m_save->setEnabled(false);
    layout->addLayout(buttons);
    connect(m_load, &QPushButton::clicked, this, [this] { loadLevel(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_import, &QPushButton::clicked, this, [this] { openImport(); });
    connect(m_convert, &QPushButton::clicked, this, [this] { framework::callWindow(u"addrtran2"_s, {}, this); });
    connect(m_quit, &QPushButton::clicked, this, [this] { release(); });
}

void addredit::load()
{
    engine::DataSession *s = usePrivateSession();
    QString error;
    m_work = createAddressWorkTable(s->database(), &error);
    if (m_work.isEmpty())
        return;
    engine::ViewCursor *v = s->useBufferedTable(m_work, u"addrwork"_s, engine::Buffering::Table);
    if (v)
        v->appendRow();
    m_list->setPbrowselect(u"addrwork"_s);
    m_list->setPbrowmark(u"111111"_s);
    m_list->setColumns({{u"serno"_s, u"序號"_s},
                        {u"fatherno"_s, u"上層代號"_s},
                        {u"name"_s, u"名稱"_s},
                        {u"areano"_s, u"區域號碼"_s},
                        {u"tranmk"_s, u"更新"_s},
                        {u"scoop"_s, u"備註"_s}});
}

void addredit::unload()
{
    if (!session() || m_work.isEmpty())
        return;
    session()->close(u"addrwork"_s);
    session()->database().dropTempTable(m_work);
}

QString addredit::currentParent() const
{
    if (!m_districtCode.trimmed().isEmpty())
        return m_districtCode;
    return m_cityCode;
}

bool addredit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_city)
            pickCity();
        else if (watched == m_district)
            pickDistrict();
    }
    return stdforms::eventFilter(watched, event);
}

// The picker lists the children of `parent` and hands back the chosen serno, or "NOSHOW".
bool addredit::pick(const QString &parent, QString *code, framework::stextbox *box)
{
    const std::optional<QString> chosen = framework::callWindow(u"seekcity1"_s, {parent}, this);
    if (chosen && chosen->trimmed() != u"NOSHOW"_s && !chosen->trimmed().isEmpty()) {
        *code = chosen->trimmed();
        engine::Database &db = session()->database();
        box->setText(db.scalar(u"SELECT name FROM %1 WHERE serno = ?"_s.arg(tableSql(db, u"ADDR"_s)), {*code})
                         .toString()
                         .trimmed());
    }
    m_district->setFocus();
    m_district->end(false);
    return chosen.has_value();
}

void addredit::pickCity()
{
    pick(QString(), &m_cityCode, m_city);
}

void addredit::pickDistrict()
{
    pick(m_cityCode, &m_districtCode, m_district);
}

void addredit::loadLevel()
{
    engine::ViewCursor *v = session() ? session()->viewCursor(u"addrwork"_s) : nullptr;
    if (!v)
        return;
    const qint64 n = loadAddressLevel(session()->database(), m_work, currentParent());
    v->requery();
    if (n == 0) {
        runtime::msgbox(u"W無此期間資料"_s);
        m_city->setFocus();
    } else {
        m_save->setEnabled(true);
    }
    v->first();
    m_list->model()->reload();
}

void addredit::save()
{
    engine::ViewCursor *v = session() ? session()->viewCursor(u"addrwork"_s) : nullptr;
    if (!v)
        return;
    QString error;
    const bool written =
        v->tableUpdate(true, true, &error) && saveAddressLevel(session()->database(), m_work, currentParent());
    if (!written) {
        runtime::msgbox(u"S存檔不成功,請重存!"_s);
        v->first();
        return;
    }
    if (runtime::msgbox(u"Y存檔完成,是否繼續"_s) == runtime::AnswerYes) {
        session()->database().exec(u"DELETE FROM %1"_s.arg(tableSql(session()->database(), m_work)));
        v->requery();
        m_list->model()->reload();
        m_save->setEnabled(false);
    } else {
        release();
    }
}

void addredit::openImport()
{
    session()->setVariable(u"lnExitmark"_s, 0);
    framework::callWindow(u"addrtran"_s, {}, this);
    if (session()->variable(u"lnExitmark"_s).toInt() == 1)
        release();
}

} // namespace masters
