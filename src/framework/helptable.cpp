#include "framework/helptable.h"

#include "engine/big5.h"
#include "platform/dbf.h"
#include "runtime/env.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace framework {

QString helpTablePath()
{
    const QDir program(runtime::env().programFolder());
    for (const QString &entry : program.entryList(QDir::Files))
        if (entry.compare(u"helpqv.dbf"_s, Qt::CaseInsensitive) == 0)
            return program.filePath(entry);
    return {};
}

std::optional<QList<HelpTopic>> readHelpTable(QString *error)
{
    const QString path = helpTablePath();
    if (path.isEmpty()) {
        if (error)
            *error = u"no help table HELPQV in the program folder"_s;
        return std::nullopt;
    }
    std::unique_ptr<platform::DbfFile> table = platform::DbfFile::open(path, false, error);
    if (!table)
        return std::nullopt;
    const auto fieldOf = [&](const QString &name, QChar type) {
        const int named = table->fieldIndex(name);
        if (named >= 0)
            return named;
        for (int i = 0; i < table->fields().size(); ++i)
            if (table->fields().at(i).type == type)
                return i;
        return -1;
    };
    const int topic = fieldOf(u"topic"_s, u'C');
    const int details = fieldOf(u"details"_s, u'M');
    QList<HelpTopic> topics;
    const qint64 count = table->recordCount();
    for (qint64 r = 1; r <= count; ++r) {
        if (table->isDeleted(r))
            continue;
        HelpTopic t;
        t.topic = topic >= 0 ? engine::big5::rtrim(table->value(r, topic).toString()) : QString::number(r);
        t.details = details >= 0 ? table->value(r, details).toString() : QString();
        topics << t;
    }
    return topics;
}

const HelpTopic *findHelpTopic(const QList<HelpTopic> &topics, const QString &code)
{
    const QString wanted = code.trimmed();
    if (wanted.isEmpty())
        return nullptr;
    for (const HelpTopic &t : topics)
        if (t.topic.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return &t;
    for (const HelpTopic &t : topics)
        if (t.topic.trimmed().startsWith(wanted, Qt::CaseInsensitive))
            return &t;
    return nullptr;
}

} // namespace framework
