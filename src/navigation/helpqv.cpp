#include "navigation/helpqv.h"

#include "framework/helptable.h"
#include "runtime/msgbox.h"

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

bool helpqv::Init(const QVariantList &args)
{
    stdforms::Init(args);
    const std::optional<QList<framework::HelpTopic>> topics = framework::readHelpTable();
    if (!topics) {
        runtime::msgbox(u"S系統操作說明檔(HELPQV)不存在"_s);
        return false;
    }
    for (const framework::HelpTopic &t : *topics) {
        m_topics->addItem(t.topic);
        m_details << t.details;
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
