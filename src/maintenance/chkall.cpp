#include "maintenance/chkall.h"

#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <tuple>

using namespace Qt::StringLiterals;

namespace maintenance {

chkall::chkall(QWidget *parent) : stdforms(u"chkall"_s, parent)
{
    setCaption(u"資料檢核處理"_s);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    m_receivables = new framework::scmdbtn(u"應收沖帳檢核"_s, this);
    m_receivables->setObjectName(u"Scmdbtn1"_s);
    m_payables = new framework::scmdbtn(u"應付沖帳檢核"_s, this);
    m_payables->setObjectName(u"Scmdbtn2"_s);
    m_close = new framework::scmdbtn(QString(), this);
    m_close->setObjectName(u"Scmdbtn3"_s);
    m_close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    layout->addWidget(m_receivables);
    layout->addWidget(m_payables);
    layout->addWidget(m_close);
    connect(m_receivables, &QPushButton::clicked, this, [this] { framework::callWindow(u"chkcashin"_s, {}, this); });
    connect(m_payables, &QPushButton::clicked, this, [this] { framework::callWindow(u"chkcashout"_s, {}, this); });
    connect(m_close, &QPushButton::clicked, this, [this] { release(); });
}

namespace {

struct Panel
{
    QString first, table, search;
};

std::array<Panel, 2> panelsFor(SettlementSide side)
{
    if (side == SettlementSide::Receivables)
        return {{{u"銷貨單號 從"_s, u"OUTP"_s, u"seekoutp"_s}, {u"銷退單號 從"_s, u"OUTBACK"_s, u"seekoutpback"_s}}};
    return {{{u"進貨單號 從"_s, u"INP"_s, u"seekinp"_s}, {u"進退單號 從"_s, u"INPBACK"_s, u"seekibp"_s}}};
}

} // namespace

chkcash::chkcash(SettlementSide side, QWidget *parent)
    : stdforms(side == SettlementSide::Receivables ? u"chkcashin"_s : u"chkcashout"_s, parent), m_side(side)
{
    setCaption(side == SettlementSide::Receivables ? u"客戶應收沖帳檢核"_s : u"廠商應付沖帳檢核"_s);
    setPcondflag(framework::CondEditing);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    const auto panels = panelsFor(side);
    for (int p = 0; p < 2; ++p) {
        grid->addWidget(new framework::slabel(panels[size_t(p)].first, this), p, 0);
        grid->addWidget(new framework::slabel(u"至"_s, this), p, 2);
        for (int k = 0; k < 2; ++k) {
            auto *box = new framework::bgetkey(this);
            box->setObjectName(u"pchoice_w%1_text%2"_s.arg(p + 1).arg(k + 1));
            box->setMaxLength(10);
            box->setPshowform(panels[size_t(p)].search);
            box->setPdispvalue(k + 1);
            box->acceptMissingCodes(true);
            m_bounds[size_t(p * 2 + k)] = box;
            grid->addWidget(box, p, k == 0 ? 1 : 3);
        }
    }
    layout->addLayout(grid);
    std::tie(m_ok, m_quit) = framework::addConfirmQuitRow(this, layout, u"Scmdbtn1"_s, u"Scmdbtn2"_s);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        engine::Database *db = session() ? &session()->database() : framework::currentDatabase();
        if (!db)
            return;
        runSettlementCheck(*db, m_side,
                           {m_bounds[0]->text(), m_bounds[1]->text(), m_bounds[2]->text(), m_bounds[3]->text()});
    });
    connect(m_quit, &QPushButton::clicked, this, [this] { release(); });
}

void chkcash::load()
{
    engine::DataSession *s = usePrivateSession();
    if (!s)
        return;
    // The boxes open on the smallest and the largest number on file.
    const auto panels = panelsFor(m_side);
    for (int p = 0; p < 2; ++p) {
        const QString table = panels[size_t(p)].table;
        m_bounds[size_t(p * 2)]->setText(
            s->database().scalar(u"SELECT min(tradeno) FROM %1"_s.arg(table)).toString().trimmed());
        m_bounds[size_t(p * 2 + 1)]->setText(
            s->database().scalar(u"SELECT max(tradeno) FROM %1"_s.arg(table)).toString().trimmed());
    }
}

} // namespace maintenance
