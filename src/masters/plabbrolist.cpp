#include "masters/plabbrolist.h"

#include "framework/basiccontrols.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace masters {

LabelList::LabelList(const QString &formSetName, const QString &caption, QList<framework::CursorModel::Column> columns)
    : stdforms(formSetName), m_columns(std::move(columns))
{
    setCaption(caption);
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    m_browse = new framework::xbrowse(this);
    m_browse->setObjectName(u"xbrowse1"_s);
    layout->addWidget(m_browse);
    auto *buttons = new QHBoxLayout;
    m_ok = new framework::scmdbtn(u"確  定"_s, this);
    m_quit = new framework::scmdbtn(u"放  棄"_s, this);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_quit);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        setPkeyvalue(u"1"_s);
        release();
    });
    connect(m_quit, &QPushButton::clicked, this, [this] {
        setPkeyvalue(u"2"_s);
        release();
    });
}

bool LabelList::Init(const QVariantList &args)
{
    initRights({});
    setPkeyvalue(u"2"_s);
    setPcondflag(framework::CondEditing);
    m_browse->setPbrowselect(args.value(0).toString());
    m_browse->setPbrowmark(QString(m_columns.size(), u'1'));
    m_browse->setColumns(m_columns);
    showEveryColumn();
    return true;
}

void LabelList::showEveryColumn()
{
    // Each column as wide as its heading and the rows' texts, and the list as wide as its columns, so no count
    // or name is cut; the window is then kept on the screen like every other.
    framework::sgrid *grid = m_browse->grid1();
    // The rows are read again as the list shows: the columns fit them again.
    connect(m_browse->model(), &QAbstractItemModel::modelReset, grid, &QTableView::resizeColumnsToContents);
    grid->resizeColumnsToContents();
    const int columns = grid->horizontalHeader()->length() + grid->verticalHeader()->width() + 2 * grid->frameWidth() +
                        grid->verticalScrollBar()->sizeHint().width();
    const int around = sizeHint().width() - grid->sizeHint().width();
    resize(std::max(sizeHint().width(), around + columns), sizeHint().height());
}

} // namespace masters
