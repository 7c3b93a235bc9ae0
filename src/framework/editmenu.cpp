#include "framework/editmenu.h"

#include "runtime/wording.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

struct EditTarget
{
    std::function<void()> cut, copy, paste, selectAll;
    bool readOnly = true;
};

EditTarget editTargetOf(QWidget *w)
{
    EditTarget t;
    if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit())
        w = combo->lineEdit();
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        t = {[e] { e->cut(); }, [e] { e->copy(); }, [e] { e->paste(); }, [e] { e->selectAll(); }, e->isReadOnly()};
    } else if (auto *e = qobject_cast<QPlainTextEdit *>(w)) {
        t = {[e] { e->cut(); }, [e] { e->copy(); }, [e] { e->paste(); }, [e] { e->selectAll(); }, e->isReadOnly()};
    } else if (auto *e = qobject_cast<QTextEdit *>(w)) {
        t = {[e] { e->cut(); }, [e] { e->copy(); }, [e] { e->paste(); }, [e] { e->selectAll(); }, e->isReadOnly()};
    } else if (auto *e = qobject_cast<QAbstractSpinBox *>(w)) {
        // The spinner's own line edit is not public: its select-all is the one action it offers.
        t.selectAll = [e] { e->selectAll(); };
    }
    return t;
}

} // namespace

QMenu *createEditMenu(QWidget *target, const QList<QAction *> &extra, QWidget *parent)
{
    auto *menu = new QMenu(parent ? parent : target);
    menu->setObjectName(u"editmenu"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const EditTarget t = editTargetOf(target);
    const struct
    {
        const char16_t *name;
        QString chinese, english;
        std::function<void()> act;
        bool writes;
    } entries[] = {
        {u"editcut", u"剪  下"_s, u"Cut"_s, t.cut, true},
        {u"editcopy", u"複  製"_s, u"Copy"_s, t.copy, false},
        {u"editpaste", u"貼 上"_s, u"Paste"_s, t.paste, true},
        {u"editselectall", u"全 選"_s, u"Select all"_s, t.selectAll, false},
    };
    for (const auto &e : entries) {
        QAction *a = menu->addAction(runtime::libraryText(e.chinese, e.english));
        a->setObjectName(QString::fromUtf16(e.name));
        a->setEnabled(bool(e.act) && !(e.writes && t.readOnly));
        if (e.act)
            QObject::connect(a, &QAction::triggered, menu, e.act);
    }
    if (!extra.isEmpty()) {
        menu->addSeparator();
        for (QAction *a : extra)
            menu->addAction(a);
    }
    return menu;
}

void execEditMenu(QWidget *target, const QPoint &globalPos, const QList<QAction *> &extra)
{
    QMenu *menu = createEditMenu(target, extra);
    menu->exec(globalPos);
}

} // namespace framework
