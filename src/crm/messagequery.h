#pragma once

#include "framework/cursormodel.h"
#include "framework/keyboxes.h"
#include "framework/stdforms.h"

#include <QList>

class QLineEdit;

namespace engine {
struct ViewDef;
}

namespace framework {
class fgetkey;
class showgrid;
class getkey;
class scmdbtn;
} // namespace framework

namespace crm {

// A query window of four boxes, one at a time (typing into one disables the others, emptying it frees them): two
// code boxes, then two text boxes of 40 characters, "確定" and "放棄". The one box holding text chooses (`ok`).
class OneBoxQuery : public framework::stdforms
{
    Q_OBJECT
public:
    struct CodeBox
    {
        QString caption;
        framework::KeyBoxSettings settings;
        int maxLength = -1; // -1: the key box's own
    };
    OneBoxQuery(const QString &formSet, const QString &caption, const CodeBox &first, const CodeBox &second,
                const QStringList &texts);
    QLineEdit *boxText(int n) const;
    framework::scmdbtn *okButton() const { return m_ok; }
    virtual void ok() = 0;

protected:
    virtual void quit() = 0;
    // The rows of `view` (its one parameter `parameter` bound to `value`) listed in the result window `list`, whose
    // choice is handed back (empty when the rows cannot be read).
    QString chooseFrom(const engine::ViewDef &view, const QString &parameter, const QVariant &value,
                       const QString &list);

    QList<QWidget *> m_boxes;

private:
    framework::scmdbtn *m_ok;
};

// `svevsfmt` "留言記錄查詢視窗": the message log's query window, in the log window's data session. Four boxes,
// one at a time (typing into one disables the others, emptying it frees them): the message number (handed back
// as typed, ten characters), the customer code (equal), the name and the telephone (contained in the stored
// text as typed: letter case counts, "%" and "_" are plain characters). A selection is shown in `looksvev` and
// its choice handed back; all four blank, or quit, hand back an empty text.
class svevsfmt : public OneBoxQuery
{
    Q_OBJECT
public:
    svevsfmt();
    void ok() override;

protected:
    bool Init(const QVariantList &args) override;
    void quit() override;

private:
    QString select(int n, const QString &typed);
};

// The result list of a query window (`looksvev`, `lookwkmsg`): the rows the query selected, opened with the
// cursor's alias, by the columns given; the chosen row's number handed back, quit hands back `keyWidth` blanks.
class QueryList : public framework::stdforms
{
    Q_OBJECT
public:
    QueryList(const QString &formSet, const QString &caption, const QList<framework::CursorModel::Column> &columns,
              int keyWidth);
    framework::showgrid *list() const { return m_list; }

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::showgrid *m_list;
    int m_keyWidth;
};

// A list column of the name of the salesperson whose code is the row's `field`; blank when none is on file.
framework::CursorModel::Column salesNameColumn(const QString &field, const QString &caption, int width);

// The first 100 bytes of the trimmed message text, cut at a whole character: the "問題" column of `looksvev`.
QString questionOf(const QString &askmemo);

// Registers `svevsfmt`, `looksvev`, `looksvevbrs` and `scr_svevent`.
void registerMessageQueryWindows();

} // namespace crm
