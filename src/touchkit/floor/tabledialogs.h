#pragma once

#include "framework/stdforms.h"
#include "touchkit/floor/floorcommands.h"

class QListWidget;
class QTableWidget;

namespace framework {
class scmdbtn;
class stextbox;
} // namespace framework

namespace touchkit {

// The open-table checks `class2` and `class3` "開桌檢查": the salesperson who takes a table's order, one of ST's
// SALES, touched in the list `salelist` (class3 also takes the code typed into `text1`), or none. 確定 replies the
// salesperson's code (an unknown code replies none); 取消, Esc and the close box reply none.
class TableCheck : public framework::stdforms
{
    Q_OBJECT
public:
    TableCheck(const QString &name, bool typed, QWidget *parent = nullptr);
    QListWidget *salelist() const { return m_list; }
    framework::stextbox *text1() const { return m_text; }
    void confirm();
    void cancel();

protected:
    bool Init(const QVariantList &args) override;

private:
    QListWidget *m_list;
    framework::stextbox *m_text = nullptr;
    framework::scmdbtn *m_ok, *m_cancel;
    std::vector<SalesRow> m_sales;
};

// The split window `sptable` "拆桌": the pieces of a table in the grid `piecegrid` (number, top, left, width, height,
// seats), opened with (table number, area, key, work file, alias) and starting with the table's own piece at its
// place. 新增 adds a piece beside the last, 刪除 removes the current one; 確定 replies the pieces once every number
// is filled, fits its field and stands once and every size is above 0 (otherwise a message names the piece and
// the window stays); 放棄, Esc and the close box give the split up (no reply).
class sptable : public framework::stdforms
{
    Q_OBJECT
public:
    explicit sptable(QWidget *parent = nullptr);
    QTableWidget *piecegrid() const { return m_grid; }
    void addPiece();
    void removePiece();
    bool confirm();
    void giveUp();
    // The pieces as the grid holds them; nullopt (with the message) when one is refused.
    std::optional<std::vector<SplitPiece>> pieces(QString *message) const;

protected:
    bool Init(const QVariantList &args) override;

private:
    void setRow(int row, const SplitPiece &piece);
    QTableWidget *m_grid;
    QString m_tableno;
    int m_usetime = 0;
};

} // namespace touchkit
