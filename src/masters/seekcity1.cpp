#include "masters/seekcity1.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/cursormodel.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace masters {

namespace {
const QString kListAlias = u"addr_sv"_s;
}

int fillAddressList(engine::DataSession &session, const QString &fatherno)
{
    engine::Database &db = session.database();
    const engine::TableDef *addr = db.table(u"ADDR"_s);
    if (!addr)
        return 0;
    // The list lives in the caller's session: a private in-memory table under the alias ADDR_SV, emptied
    // and filled again for every pick.
    engine::TableCursor *list = session.tableCursor(kListAlias);
    QString name = list ? list->tableName() : QString();
    QString error;
    if (!list || !db.isTempTable(name)) {
        engine::TableDef def = *addr;
        def.name = db.uniqueTempName(u"_AD"_s);
        if (!db.createCursorTable(def, &error)) {
            qWarning().noquote() << "address list:" << error;
            return 0;
        }
        name = def.name;
    } else {
        session.close(kListAlias);
        db.exec(u"DELETE FROM temp.\"%1\""_s.arg(name), {}, &error);
    }
    QStringList cols;
    for (const engine::FieldDef &f : addr->fields)
        cols << u"\""_s + f.name + u"\""_s;
    db.exec(u"INSERT INTO temp.\"%1\" (%2) SELECT %2 FROM main.\"%3\" WHERE fatherno = ? ORDER BY serno"_s.arg(
                name, cols.join(u','), addr->name),
            {engine::big5::rtrim(fatherno)}, &error);
    if (!error.isEmpty())
        qWarning().noquote() << "address list:" << error;
    list = session.useTable(name, kListAlias, &error);
    if (!list)
        return 0;
    list->first();
    return int(list->rowCount());
}

CityPicker::CityPicker(QWidget *parent) : stdforms(u"seekcity1"_s, parent)
{
    setCaption(u"縣市資料瀏覽"_s);
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    m_list = new framework::showgrid(this);
    m_list->setObjectName(u"showgrid1"_s);
    layout->addWidget(m_list);
    m_list->chooseHandler = [this] {
        const int r = m_list->grid1()->activeRow() >= 0 ? m_list->grid1()->activeRow() : m_list->model()->currentRow();
        engine::TableCursor *list = session() ? session()->tableCursor(kListAlias) : nullptr;
        if (!list || r < 0) {
            m_list->baseQuit();
            return;
        }
        // The row's fields at their full widths: the pad cuts the answer by position.
        list->first();
        for (int i = 0; i < r && list->next();)
            ++i;
        if (list->eof()) {
            m_list->baseQuit();
            return;
        }
        setPkeyvalue(engine::big5::pad(list->text(u"name"_s), 16) + engine::big5::pad(list->text(u"serno"_s), 6) +
                     engine::big5::pad(list->text(u"areano"_s), 5));
        release();
    };
}

bool CityPicker::Init(const QVariantList &)
{
    m_list->setColumns({{u"name"_s, u"縣市名稱"_s, false, 160}, {u"scoop"_s, u"備註"_s, false, 300}});
    m_list->setRecordSource(kListAlias);
    setPkeyvalue(u"NOSHOW"_s);
    return true;
}

} // namespace masters
