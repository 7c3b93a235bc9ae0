#include "navigation/helpqv.h"

#include "platform/dbf.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"

#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace navigation {

helpqv::helpqv(QWidget *parent) : stdforms(u"helpqv"_s, parent)
{
    setCaption(u"系統操作說明"_s);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    m_topics = new QListWidget(this);
    m_topics->setObjectName(u"topics"_s);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(u"details"_s);
    m_text->setReadOnly(true);
    body->addWidget(m_topics, 1);
    body->addWidget(m_text, 2);
    layout->addLayout(body);
    auto *close = new QPushButton(u"離開"_s, this);
    close->setObjectName(u"closebtn"_s);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &stdforms::release);
    connect(m_topics, &QListWidget::currentRowChanged, this, &helpqv::showTopic);
    resize(720, 480);
}

QString helpqv::tablePath()
{
    const QDir program(runtime::env().programFolder());
    for (const QString &entry : program.entryList(QDir::Files))
        if (entry.compare(u"helpqv.dbf"_s, Qt::CaseInsensitive) == 0)
            return program.filePath(entry);
    return {};
}

bool helpqv::Init(const QVariantList &args)
{
    stdforms::Init(args);
    QString error;
    const QString path = tablePath();
    std::unique_ptr<platform::DbfFile> table = path.isEmpty() ? nullptr : platform::DbfFile::open(path, false, &error);
    if (!table) {
        runtime::msgbox(u"S系統操作說明檔(HELPQV)不存在"_s);
        return false;
    }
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
    const qint64 count = table->recordCount();
    for (qint64 r = 1; r <= count; ++r) {
        if (table->isDeleted(r))
            continue;
        m_topics->addItem(topic >= 0 ? table->value(r, topic).toString() : QString::number(r));
        m_details << (details >= 0 ? table->value(r, details).toString() : QString());
    }
    if (m_topics->count() > 0)
        m_topics->setCurrentRow(0);
    return true;
}

void helpqv::showTopic(int row)
{
    m_text->setPlainText(m_details.value(row));
}

} // namespace navigation
