#pragma once

#include "framework/cursormodel.h"
#include "framework/stdforms.h"

namespace framework {
class scmdbtn;
class xbrowse;
} // namespace framework

namespace masters {

// The modal count lists of the label and envelope windows (`plabbroc`, `penvelopc`, `plabbrog`): an editable
// grid over the work table the caller names in the opening argument (a buffered view of the caller's
// session), with OK and Quit. Returns "1" to go on, "2" when quit (the caller's `cOkmark`).
class LabelList : public framework::stdforms
{
    Q_OBJECT
public:
    LabelList(const QString &formSetName, const QString &caption, QList<framework::CursorModel::Column> columns);
    framework::xbrowse *browse() const { return m_browse; }
    framework::scmdbtn *okButton() const { return m_ok; }
    framework::scmdbtn *quitButton() const { return m_quit; }

protected:
    bool Init(const QVariantList &args) override;

private:
    void showEveryColumn();

    framework::xbrowse *m_browse;
    framework::scmdbtn *m_ok, *m_quit;
    QList<framework::CursorModel::Column> m_columns;
};

} // namespace masters
