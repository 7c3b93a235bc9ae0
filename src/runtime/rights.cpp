/*
 * Answers what the logged-in user may do and which windows are open. fillRights turns function
 * codes into cells through funnoCell, and isgetright later reads those cells. setPublicObject and
 * isnullobj share one map keyed by trimmed lower-case name, while isSenabled starts from the
 * window the installed provider returns. The map and the provider are static and last for the
 * whole process.
 */
#include "runtime/rights.h"

#include "runtime/env.h"
#include "runtime/settings.h"

#include <QMetaProperty>
#include <QPointer>

#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

// The number at the start of a text, as VAL reads it.
int valNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    qint64 n = 0;
    // The cap applies after each digit, so a long run of digits stays at 1000000 instead of
    // overflowing.
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i)
        n = qMin<qint64>(n * 10 + (text.at(i).unicode() - u'0'), 1000000);
    return int(negative ? -n : n);
}

std::map<QString, QPointer<QObject>> &publicObjects()
{
    static std::map<QString, QPointer<QObject>> objects; // by lower-case form-set name
    return objects;
}

std::function<QObject *()> &activeWindowProvider()
{
    static std::function<QObject *()> provider;
    return provider;
}

QObject *childNamed(QObject *parent, const QString &name)
{
    // Direct children are tried first, so a near object wins over a deeper one of the same name.
    for (QObject *child : parent->children())
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    const QList<QObject *> below = parent->findChildren<QObject *>(Qt::FindChildrenRecursively);
    for (QObject *o : below)
        if (o->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return o;
    return nullptr;
}

std::optional<QVariant> propertyNamed(const QObject *object, const QString &name)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (QString::fromLatin1(p.name()).compare(name, Qt::CaseInsensitive) == 0)
            return p.read(object);
    }
    for (const QByteArray &dynamic : object->dynamicPropertyNames())
        if (QString::fromLatin1(dynamic).compare(name, Qt::CaseInsensitive) == 0)
            return object->property(dynamic.constData());
    return std::nullopt;
}

} // namespace

bool loginOn()
{
    return namedMark(Named::LoginSwitch) == u"1"_s;
}

bool isgetright(int pad, int bar)
{
    if (!loginOn())
        return false;
    const QString cell = env().ur(pad, bar);
    // True means denied. A filled cell with empty text does not start with "0", so it allows, as a
    // null one does.
    return !cell.isNull() && cell.startsWith(u'0');
}

bool costsVisible()
{
    // valNumber gives 0 for a blank mark too, so blank is tested apart: it leaves the costs
    // visible, while "0" hides them.
    return !(loginOn() && valNumber(env()._xcostmark) == 0 && !env()._xcostmark.trimmed().isEmpty());
}

std::pair<int, int> funnoCell(const QString &funno)
{
    // For "03-12" left(2) gives 3 and mid(3, 2), counted from 0, gives 12: the cell is {3, 12}.
    return {valNumber(QStringView(funno).left(2)), valNumber(QStringView(funno).mid(3, 2))};
}

void fillRights(const std::vector<RightsRow> &rows)
{
    Env &e = env();
    // Without this, cells of an earlier user would survive wherever the new rows name none.
    e.clearRights();
    for (const RightsRow &row : rows) {
        const auto [pad, bar] = funnoCell(row.funno);
        if (pad < 1 || pad > Env::kRightsRows || bar < 1 || bar > Env::kRightsColumns)
            continue;
        // A filled cell always holds text, also when the stored string is empty.
        e.setUr(pad, bar, row.usright.isNull() ? u""_s : row.usright);
    }
}

void setPublicObject(const QString &formSetName, QObject *object)
{
    const QString key = formSetName.trimmed().toLower();
    if (key.isEmpty())
        return;
    if (object)
        publicObjects()[key] = object;
    else
        publicObjects().erase(key);
}

QObject *publicObject(const QString &formSetName)
{
    auto &objects = publicObjects();
    auto it = objects.find(formSetName.trimmed().toLower());
    // A destroyed object leaves its key with a null QPointer, so the answer is nullptr as for an
    // unknown name.
    return it == objects.end() ? nullptr : it->second.data();
}

bool isnullobj(const QString &path)
{
    const qsizetype dot = path.indexOf(u'.');
    return publicObject(dot < 0 ? path : path.left(dot)) != nullptr;
}

void setActiveWindowProvider(std::function<QObject *()> provider)
{
    activeWindowProvider() = std::move(provider);
}

QVariant isSenabled(const QString &path)
{
    const auto &provider = activeWindowProvider();
    QObject *object = provider ? provider() : nullptr;
    if (!object)
        return false;
    QStringList parts = path.trimmed().split(u'.');
    // split gives at least one part even for an empty path, so takeLast has something to take.
    // "text1.enabled" leaves "text1" to walk.
    const QString property = parts.takeLast().trimmed();
    for (const QString &part : parts) {
        object = childNamed(object, part.trimmed());
        if (!object)
            return false;
    }
    return propertyNamed(object, property).value_or(QVariant(false));
}

} // namespace runtime
