#include "maintenance/core/userprint.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "runtime/tables.h"

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

// The rights rows' own password column: blank by design, and never printed even where an older program left
// something in it.
const QString kPasswordField = u"logid"_s;

} // namespace

const QList<UserPrintValue> &userPrintValues()
{
    static const QList<UserPrintValue> values{
        {u"cLogno"_s, u"logno"_s},       {u"cLogname"_s, u"logname"_s},   {u"cDeptno"_s, u"deptno"_s},
        {u"cAddress"_s, u"address"_s},   {u"cTel"_s, u"tel"_s},           {u"cLogname2"_s, u"logname2"_s},
        {u"cLogname3"_s, u"logname3"_s}, {u"cLogname4"_s, u"logname4"_s}, {u"cLogname5"_s, u"logname5"_s},
        {u"cRem"_s, u"rem"_s},
    };
    return values;
}

QVariantMap userPrintVariables(const engine::Cursor &users)
{
    const bool onRow = !users.eof() && !users.bof();
    QVariantMap out;
    for (const UserPrintValue &v : userPrintValues())
        out.insert(v.name, onRow && users.field(v.field) ? users.text(v.field) : QString());
    return out;
}

engine::TableCursor *copyUserRights(engine::DataSession &session, engine::ViewCursor *rights, const QString &file,
                                    QString *error)
{
    engine::Database &db = session.database();
    const engine::TableDef *source = db.table(u"USERITEM"_s);
    const QString name = runtime::tableNameOf(file);
    auto fail = [&](const QString &why) -> engine::TableCursor * {
        if (error)
            *error = why;
        return nullptr;
    };
    if (!source)
        return fail(u"USERITEM"_s);
    engine::TableDef def;
    def.name = name.toUpper();
    def.fields = source->fields;
    QString err;
    if (name.isEmpty() || db.table(def.name) || !db.createTempTable(def, &err))
        return fail(err.isEmpty() ? name : err);
    engine::TableCursor *out = runtime::openonly(session, name, name, &err);
    if (!out) {
        db.dropTempTable(def.name);
        return fail(err);
    }
    std::vector<int> from;
    for (const engine::FieldDef &f : def.fields)
        from.push_back(f.name == kPasswordField || !rights ? -1 : rights->fieldIndex(f.name));
    const qint64 count = rights ? rights->rowCount() : 0;
    for (int pos = 0; pos < count; ++pos) {
        QVariantList row;
        for (size_t i = 0; i < def.fields.size(); ++i) {
            const QVariant v = from[i] >= 0 ? rights->valueAt(pos, from[i]) : QVariant();
            row << (v.isValid() ? v : engine::emptyValue(def.fields[i]));
        }
        if (!out->append(row, &err)) {
            runtime::erasetemp(session, name);
            return fail(err);
        }
    }
    out->first();
    return out;
}

} // namespace maintenance
